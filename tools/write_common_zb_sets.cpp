// Writes the shipped common-indicator catalogues and the advanced rows into a folder
// (data/database of the source tree):
//   build/tools/write_common_zb_sets data/database
#include <cstdio>
#include <exception>
#include <string>

#include "combination/common_indicator_sets.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "formula/indicators/system_zb_sets.h"

// Formats each catalogue as text, converts it from UTF-8 to GBK and hands it to the atomic writer:
// one file per shipped layout, then the rx catalogue and the row names. Exits with 2 on a wrong
// argument count, 1 on a standard exception, 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    auto write = [&](const std::string& name, const std::string& text) {
        write_file_atomic(folder + name, utf8_to_gbk(text));
        // Reached only once the write has returned without throwing, so a file that failed is not
        // listed.
        std::printf("%s%s\n", folder.c_str(), name.c_str());
    };
    try {
        for (const system_zb_layout& l : shipped_zb_layouts())
            write(common_zb_file_name(l.main_count, l.sub_count),
                  format_zb_collect(common_zb_groups(l.main_count, l.sub_count)));
        write(common_zb_file_name_rx(), format_zb_collect(common_zb_groups_rx()));
        write("funcpart.fp", format_adv_row_names(shipped_adv_row_names()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
