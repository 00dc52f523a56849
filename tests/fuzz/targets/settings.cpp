// The settings files read at every start: the kind file, datainfo.ini, the version file, the
// cold/warm/hot settings and the per-year property files.

#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/draw/lwr_settings.h"
#include "core/draw/property_files.h"
#include "core/globals.h"
#include "fuzz_support.h"
#include "fuzz_target.h"

FUZZ_TARGET(settings) {
    fuzz_session();
    // The first byte modulo 5 picks the file: a byte of 7 gives 2, the version file.
    const fuzz_choice in = choose_file(input, 5);
    switch (in.which) {
    case 0:
        put_file(cp_styles_path(), in.bytes);
        // Nothing is reset before the load, so a refused file leaves earlier settings in memory
        // and the first save writes those. The check still holds, as it compares only the two
        // saves.
        check_round_trip(cp_styles_path(), load_cp_styles, save_cp_styles);
        break;
    case 1:
        put_file(datainfo_path(), in.bytes);
        check_round_trip(datainfo_path(), load_datainfo, save_datainfo);
        break;
    case 2:
        put_file(procinfo_path(), in.bytes);
        check_round_trip(procinfo_path(), load_procinfo, save_procinfo);
        break;
    case 3:
        put_file(lwrset_path(), in.bytes);
        check_round_trip(lwrset_path(), load_lwrset, save_lwrset);
        break;
    default: {
        // The load takes no path and the save passes the bare file name, while this test needs the
        // full path to place and compare the file. The save rereads the lines from disk, so it
        // does not depend on what load_property_wh kept.
        const std::string path = app_dir + PROPERTY_WH_FILE;
        put_file(path, in.bytes);
        check_round_trip(
            path, [] { load_property_wh(); },
            [] { write_property_lines(PROPERTY_WH_FILE, read_property_lines(PROPERTY_WH_FILE)); });
        break;
    }
    }
}
