/*
 * Prepares a data folder from a shipped one inside temporary directories: missing files arrive, a
 * file the user already has stays, and app_dir becomes the data path with a closing slash. The
 * steps build on each other, because the second start must find the files left by the first.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/shell/data_folder.h"
#include "core/text/atomic_file.h"
#include "test_env.h"

namespace fs = std::filesystem;

TEST(data_folder, prepare_makes_folders_and_copies_only_missing_files) {
    temp_folder shipped;
    fs::create_directories(shipped.file("save"));
    fs::create_directories(shipped.file("pic/sub"));
    write_file_atomic(shipped.file("save/a.ini"), "shipped a");
    write_file_atomic(shipped.file("save/b.ini"), "shipped b");
    write_file_atomic(shipped.file("pic/sub/c.bmp"), "shipped c");

    temp_folder home;
    fs::create_directories(home.file("save"));
    write_file_atomic(home.file("save/a.ini"), "user a");

    // prepare_data_folder changes the global app_dir, so the old value is put back at the end for
    // later tests in the same process.
    const std::string saved_app_dir = app_dir;
    prepare_data_folder(home.path(), shipped.path());
    EXPECT_EQ(app_dir, home.path() + "/");
    for (const char* sub : {"database", "save", "pic", "sound"})
        EXPECT_TRUE(fs::is_directory(home.file(sub))) << sub;
    EXPECT_EQ(read_file_bytes(home.file("save/a.ini")), "user a");
    EXPECT_EQ(read_file_bytes(home.file("save/b.ini")), "shipped b");
    EXPECT_EQ(read_file_bytes(home.file("pic/sub/c.bmp")), "shipped c");

    // A second start copies nothing over the user's changes; a missing shipped folder is no error.
    write_file_atomic(home.file("save/b.ini"), "user b");
    // This time the path already ends in a slash; app_dir must still end in one, not two.
    prepare_data_folder(home.path() + "/", shipped.path());
    EXPECT_EQ(read_file_bytes(home.file("save/b.ini")), "user b");
    EXPECT_EQ(app_dir, home.path() + "/");
    prepare_data_folder(home.path(), shipped.file("nothing_here"));
    prepare_data_folder(home.path(), "");
    app_dir = saved_app_dir;
}
