// Writes the shipped system indicator sets into a folder (data/database of the source tree):
//   build/tools/write_system_zb_sets data/database
#include <cstdio>
#include <exception>
#include <string>

#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/zb_collect.h"
#include "formula/indicators/system_zb_sets.h"

// Walks the shipped layouts and writes one GBK file for each, the main and sub counts choosing
// both the file name and the groups inside.
int main(int argc, char** argv) {
    // argv[0] is counted too, so 2 means exactly one folder argument.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    try {
        for (const system_zb_layout& l : shipped_zb_layouts()) {
            const std::string path =
                std::string(argv[1]) + "/" + system_zb_file_name(l.main_count, l.sub_count);
            write_file_atomic(path,
                              utf8_to_gbk(format_zb_collect(system_zb_groups(l.main_count, l.sub_count))));
            std::printf("%s\n", path.c_str());
        }
    } catch (const std::exception& e) {
        // The first exception ends the loop: earlier layouts are already written and listed, later
        // ones are not attempted.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
