// What every fuzz target shares: one data folder per process on the keno layout with a small
// history in the working table, messages swallowed, the input written where a loader looks, and
// the checks that stop a run at a broken promise.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Prepares the process once (data folder, layout, history, formula engine) and empties the save
// folder's leftovers of the previous input (.bad copies, temporary files).
void fuzz_session();

// The input split into a choice among `choices` files of a family (its first byte) and the file's
// bytes (the rest); an empty input chooses 0 with no bytes.
struct fuzz_choice {
    int which = 0;
    std::string_view bytes;
};
fuzz_choice choose_file(std::string_view input, int choices);

// Writes bytes to path whole (the folders made as needed).
void put_file(const std::string& path, std::string_view bytes);
std::string file_bytes(const std::string& path);

// Stops the run when a promise is broken: a save that a reload does not give back, memory that
// changed on a refused load. Throws, so a fuzzer reports a crash and the replay test a failure.
void fuzz_check(bool ok, const std::string& what);

// The loader-save-reload promise: load, save, load again and save again; the two saves must give
// the same bytes at path (what a save wrote reads back as itself). The first load may refuse
// the file with the engine's raised error; any other exception is a finding.
void check_round_trip(const std::string& path, const std::function<void()>& load,
                      const std::function<void()>& save);
