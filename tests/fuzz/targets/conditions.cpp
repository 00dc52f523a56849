// The combination workbench's condition files: the whole set (.zh) and the second-area files
// (.lzh, .fzh). A refused file changes nothing; a loaded one saves back as it reads.

#include "combination/cond_file.h"
#include "combination/globals.h"
#include "combination/second_area_files.h"
#include "core/globals.h"
#include "fuzz_support.h"
#include "fuzz_target.h"

FUZZ_TARGET(conditions) {
    fuzz_session();
    const fuzz_choice in = choose_file(input, 3);
    const std::string path = app_dir + "save/fuzz_cond" +
                             (in.which == 0   ? ".zh"
                              : in.which == 1 ? ".lzh"
                                              : ".fzh");
    put_file(path, in.bytes);
    switch (in.which) {
    case 0:
        check_round_trip(
            path, [&] { load_cond_file(path, zh_zq); }, [&] { save_cond_file(path, zh_zq); });
        break;
    case 1:
        check_round_trip(
            path, [&] { load_lzh_file(path); }, [&] { save_lzh_file(path); });
        break;
    default:
        check_round_trip(
            path, [&] { load_fzh_file(path); }, [&] { save_fzh_file(path); });
        break;
    }
}
