/*
 * Deletes a folder depth first, emptying each level before removing it, and carries on past
 * entries that fail.
 */
#include "core/shell/folder_tree.h"

#include <filesystem>
#include <system_error>

void delete_folder_tree(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Reads the link itself, so a path that is a link to a folder is left alone.
    const fs::file_status self = fs::symlink_status(path, ec);
    if (ec || !fs::is_directory(self))
        return;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::file_status status = it->symlink_status(ec);
        if (ec)
            continue;
        if (fs::is_directory(status))
            delete_folder_tree(it->path().string());
        else if (fs::is_regular_file(status) || fs::is_symlink(status))
            fs::remove(it->path(), ec);
    }
    fs::remove(path, ec);
}
