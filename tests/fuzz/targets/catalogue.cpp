// The indicator sets: the custom set (read, saved, read back) and the system set of the layout.

#include "core/zb_collect.h"
#include "fuzz_support.h"
#include "fuzz_target.h"

FUZZ_TARGET(catalogue) {
    fuzz_session();
    const fuzz_choice in = choose_file(input, 2);
    if (in.which == 0) {
        put_file(self_zb_collect_path(), in.bytes);
        zb_collect.self_groups.clear();
        check_round_trip(self_zb_collect_path(), load_self_zb_collect, save_self_zb_collect);
    } else {
        put_file(sys_zb_collect_path(), in.bytes);
        load_sys_zb_collect();
    }
}
