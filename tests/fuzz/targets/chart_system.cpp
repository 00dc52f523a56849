// The chart classes of the layout (.vg): loaded, saved, read back.

#include "trend/chart_system.h"

#include "fuzz_support.h"
#include "fuzz_target.h"

FUZZ_TARGET(chart_system) {
    fuzz_session();
    put_file(vergrid_path(), input);
    grid_admin = {};
    check_round_trip(vergrid_path(), load_vergrid, save_vergrid);
}
