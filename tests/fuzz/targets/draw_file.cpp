// The draw file of a kind (.rec): read as far as it goes, saved sorted, read back as saved.

#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "fuzz_support.h"
#include "fuzz_target.h"

FUZZ_TARGET(draw_file) {
    fuzz_session();
    const std::string path = app_dir + "database/fuzz.rec";
    put_file(path, input);
    t_s_dm dm;
    dm.set_file_name(path);
    check_round_trip(
        path, [&] { dm.load_from_file(); }, [&] { dm.save_to_file(); });
}
