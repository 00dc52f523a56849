// Every fuzz target's body over its corpus (tests/data/fuzz/corpus/<target>/): the seeds and
// every input a fuzzing run once found. Built in the ordinary build, so the targets never rot; the
// sanitizer build runs the same inputs under its checks.

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

#include "core/text/atomic_file.h"
#include "fuzz_target.h"
#include "test_env.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> corpus_files(const std::string& target) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(test_data_path("fuzz/corpus/" + target), ec))
        if (e.is_regular_file())
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

TEST(fuzz_replay, every_target_reads_each_input_of_its_corpus) {
    for_each_fuzz_target([](const std::string& target, fuzz_body body) {
        const std::vector<fs::path> files = corpus_files(target);
        EXPECT_FALSE(files.empty()) << "no corpus for " << target;
        for (const fs::path& file : files) {
            SCOPED_TRACE(target + ": " + file.filename().string());
            const std::string bytes = read_file_bytes(file.string());
            try {
                body(bytes);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        }
    });
}

TEST(fuzz_replay, every_corpus_folder_belongs_to_a_target) {
    std::set<std::string> targets;
    for_each_fuzz_target([&](const std::string& target, fuzz_body) { targets.insert(target); });
    for (const auto& e : fs::directory_iterator(test_data_path("fuzz/corpus")))
        EXPECT_TRUE(targets.count(e.path().filename().string())) << e.path();
}
