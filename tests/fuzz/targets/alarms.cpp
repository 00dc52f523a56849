// The alarm files read at start: the alarm set of the layout and the ring of fired alarms.

#include "core/shell/alarm_files.h"
#include "fuzz_support.h"
#include "fuzz_target.h"

FUZZ_TARGET(alarms) {
    fuzz_session();
    const fuzz_choice in = choose_file(input, 2);
    if (in.which == 0) {
        put_file(default_alarm_set_path(), in.bytes);
        check_round_trip(
            default_alarm_set_path(), [] { load_alarm_set(""); }, [] { save_alarm_set(""); });
    } else {
        put_file(alarm_calc_xml_path(), in.bytes);
        check_round_trip(alarm_calc_xml_path(), load_alarm_calc_xml, save_alarm_calc_xml);
    }
}
