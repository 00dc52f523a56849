// A file that could not be read is never overwritten: its load leaves memory as it was, the user
// is told which file failed, and the next save over it first keeps the old bytes as
// <name>.bad (<name>.bad1, <name>.bad2, ... when that name is taken), so whatever the damaged
// file still holds can be recovered by hand. Every loader and saver of a user file goes through
// here.
#pragma once

#include <functional>
#include <string>

// Runs load, which reads path. When it raises, memory must be as before the call (loaders build
// their result aside and commit it last): the user is told, the file is remembered as unreadable
// and false is returned. A load that succeeds forgets an earlier failure of the same path.
bool load_guarded(const std::string& path, const std::function<void()>& load);

// For loaders that stop early by their own rule (a bad line) and keep what they read before it:
// tells the user nothing more, only remembers path so its save keeps the file. A file that was
// read, but whose save would change what it holds, names why in kept_because ("末尾有不足一条
// 记录的字节"); the save then says that instead of "未能读入".
void mark_unreadable(const std::string& path, const std::string& kept_because = {});
bool is_unreadable(const std::string& path);

// Call before writing path. When path is remembered as unreadable and still exists, it is renamed
// to the first free <name>.bad name and the user is told; the mark is dropped. Returns the name
// the old file was kept under, or empty. A failing rename raises file_error, so the caller writes
// nothing.
std::string keep_unreadable(const std::string& path);

// The message a failed load shows.
std::string unreadable_message(const std::string& path, const std::string& reason);

// One step of the program's start. When it raises, the user is told which file (or what) the
// step was working on and why, and false is returned; the caller goes on with the next step, so
// one bad value never leaves the window half set up and the user can reach the editors to mend
// the file.
bool run_start_step(const std::string& what, const std::function<void()>& step);
std::string start_step_message(const std::string& what, const std::string& reason);

// The question a close asks when saves failed; failures holds one line per failed file.
std::string unsaved_on_close_message(const std::string& failures);
