// The number matrix file (.jz): read and checked, written back plain and read again.

#include <algorithm>

#include "core/globals.h"
#include "fuzz_support.h"
#include "fuzz_target.h"
#include "trend/hns_matrix.h"

FUZZ_TARGET(matrix) {
    fuzz_session();
    const std::string path = app_dir + "save/fuzz.jz";
    put_file(path, input);
    const jz_read_result read = read_jz_file(path);
    if (!read.file)
        return;
    const jz_file& f = *read.file;
    hns_matrix m;
    apply_jz(m, f);
    fuzz_check(write_jz_file(path, jz_text_plain(f.name, f.cols, f.rows, m.cells)),
               "a matrix was not written");
    const jz_read_result again = read_jz_file(path);
    // The cells of the matrix's size come back; values past them are not part of the matrix.
    const size_t shown = std::min(f.values.size(), size_t(f.cols) * size_t(f.rows));
    fuzz_check(
        again.file && again.file->cols == f.cols && again.file->rows == f.rows &&
            again.file->values.size() >= shown &&
            std::equal(f.values.begin(), f.values.begin() + ptrdiff_t(shown), again.file->values.begin()),
        "a matrix written back reads otherwise: " + again.error);
}
