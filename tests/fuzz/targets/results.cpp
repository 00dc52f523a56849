// Result files: 载入组号 then 保存组号 and a reload, the removal list of 滤除组号 applied to the
// table, and a text of bets.

#include "combination/globals.h"
#include "combination/result_file.h"
#include "combination/result_ops.h"
#include "core/globals.h"
#include "fuzz_support.h"
#include "fuzz_target.h"

FUZZ_TARGET(results) {
    fuzz_session();
    const fuzz_choice in = choose_file(input, 3);
    const std::string path = app_dir + "save/fuzz_result.txt";
    put_file(path, in.bytes);
    zh_result_count = 0;
    switch (in.which) {
    case 0:
        check_round_trip(
            path, [&] { load_zh_result(path, true); }, [&] { save_zh_result(path, true, 10); });
        break;
    case 1: {
        const std::vector<std::string> lines = read_removal_list(path);
        save_removal_list(path, lines);
        fuzz_check(read_removal_list(path) == lines, "a removal list read back differs");
        load_zh_result(path, true);
        zh_remove_listed(lines);
        break;
    }
    default:
        load_zh_bet_lines(in.bytes, true);
        break;
    }
}
