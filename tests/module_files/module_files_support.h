// Shared set-up of the module-file tests: a temporary data folder on the keno layout (kind 0,
// 20 positions, no second area), the messages shown, and whole-file helpers.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/text/atomic_file.h"
#include "history_fixture.h"
#include "kind_state.h"
#include "test_env.h"

class module_files_test : public ::testing::Test {
protected:
    void SetUp() override {
        use_layout(keno_layout);
        cur_cp_index = 0;
    }
    temp_data_folder folder;
    message_log log;
};

inline std::string bytes_of(const std::string& path) {
    return read_file_bytes(path);
}

// Copies a fixture of tests/data into the data folder.
inline void install_fixture(const std::string& fixture, const std::string& target) {
    write_file_atomic(target, read_file_bytes(test_data_path(fixture)));
}
