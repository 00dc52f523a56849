// Writes the keno history the program ships as kind 0's draw file:
//   write_keno_history tests/data/kl8/kuaile8.csv data/database/basedata0.rec
// One record per draw of the csv, the record text the draw date. The tests read the csv with the
// same reader and compare the bytes.
#include <cstdio>
#include <exception>

#include "test_env.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s history.csv basedata0.rec\n", argv[0]);
        return 2;
    }
    try {
        int n = write_draw_file_from_csv(argv[1], argv[2]);
        std::printf("%d draws written to %s\n", n, argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
