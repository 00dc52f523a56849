// Writes the shipped starter chart system into a folder (data/save of the source tree):
//   build/tools/write_starter_charts data/save
#include <cstdio>
#include <exception>
#include <string>

#include "trend/starter_charts.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string path = std::string(argv[1]) + "/" + starter_chart_file_name();
    try {
        write_vergrid_file(path, starter_chart_system(), {0});
        std::printf("%s\n", path.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
