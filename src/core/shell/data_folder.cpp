/*
 * Chooses the data folder and fills it at startup: prepare_data_folder makes the subfolders,
 * publishes the path in app_dir, then copies in shipped files. A file already present is left
 * alone, so the user's changes survive later runs.
 */
#include "core/shell/data_folder.h"

#include <cstdlib>
#include <filesystem>

#include "core/errors.h"
#include "core/globals.h"

namespace fs = std::filesystem;

std::string choose_data_folder(const std::string& fallback) {
    const char* env = std::getenv("RUDE8ZOZU_HOME");
    // A variable set to an empty string counts as unset.
    if (env && *env)
        return env;
    return fallback;
}

void prepare_data_folder(const std::string& folder, const std::string& shipped_dir) {
    std::string dir = folder;
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    std::error_code ec;
    for (const char* sub : {"database", "save", "pic", "sound"}) {
        fs::create_directories(dir + sub, ec);
        if (ec)
            throw file_error("无法建立数据文件夹 " + dir + sub + "：" + ec.message());
    }
    // Set only once all four subfolders exist; a failure above throws and leaves app_dir as it
    // was.
    app_dir = dir;
    if (shipped_dir.empty() || !fs::is_directory(shipped_dir, ec))
        return;
    for (auto it = fs::recursive_directory_iterator(shipped_dir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file())
            continue;
        fs::path target = fs::path(dir) / fs::relative(it->path(), shipped_dir);
        if (fs::exists(target))
            continue;
        fs::create_directories(target.parent_path());
        fs::copy_file(it->path(), target);
    }
}
