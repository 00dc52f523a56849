// The fix/kill workbench's files: the control file and a tab's scheme file.

#include <map>

#include "fuzz_support.h"
#include "fuzz_target.h"
#include "killfix/globals.h"
#include "killfix/scheme_files.h"
#include "killfix/tdsh_control.h"

FUZZ_TARGET(killfix) {
    fuzz_session();
    const fuzz_choice in = choose_file(input, 2);
    if (in.which == 0) {
        // Stands in for the program's controls: the load fills it and the save reads it back by
        // key.
        std::map<std::string, int32_t> values;
        put_file(tdsh_control_path(), in.bytes);
        check_round_trip(
            tdsh_control_path(),
            [&] {
                // Emptied on each load, so the second save can only write what the first one put
                // in the file.
                values.clear();
                load_tdsh_control([&](const tdsh_control_key& k, int32_t v) { values[k.key] = v; });
            },
            [&] {
                save_tdsh_control([&](const tdsh_control_key& k) {
                    const auto it = values.find(k.key);
                    // A key the file did not give is saved as -1, which the reload must then carry
                    // through unchanged.
                    return it == values.end() ? -1 : it->second;
                });
            });
    } else {
        const std::string path = scheme_file_path("hmsh", 0);
        put_file(path, in.bytes);
        // The table's width and the count given to the reader and writer are the same 80.
        ttdsh_fa_table table(80);
        check_round_trip(
            path, [&] { read_scheme_file(path, table, 80, [] { return std::string(); }); },
            [&] { write_scheme_file(path, table, 80); });
    }
}
