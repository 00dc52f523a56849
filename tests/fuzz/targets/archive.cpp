// The configuration archive (.sst) of someone else: unpacked into a folder of its own (never
// outside it), packed again and unpacked once more to the same files.

#include <filesystem>

#include "core/globals.h"
#include "core/shell/config_archive.h"
#include "fuzz_support.h"
#include "fuzz_target.h"

namespace fs = std::filesystem;

FUZZ_TARGET(archive) {
    fuzz_session();
    const std::string sst = app_dir + "fuzz.sst";
    const std::string folder = app_dir + "unpacked";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    put_file(sst, input);
    if (unpack_archive_to_folder(folder, sst) <= 0)
        return;
    const std::string again = app_dir + "again.sst";
    const int32_t packed = pack_folder_to_archive(folder, again);
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    fuzz_check(unpack_archive_to_folder(folder, again) == packed, "a packed archive does not unpack whole");
}
