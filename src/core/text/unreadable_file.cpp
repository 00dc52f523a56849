/*
 * Remembers which files failed to load and moves such a file aside before it is overwritten.
 * load_guarded or mark_unreadable records a path, and keep_unreadable, called before a save,
 * renames the file and drops the record. The record lives in one map shared by the whole process
 * and keyed by the path text as given, so load and save must spell a path alike. Start steps use
 * the same catch-and-report helper but mark nothing.
 */
#include "core/text/unreadable_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>

#include "core/errors.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"

namespace {

// The remembered paths, each with why it is kept (empty: it could not be read).
std::map<std::string, std::string>& unreadable_paths() {
    // A static inside the function is built on first use, so the map is ready even for a call made
    // during static initialisation.
    static std::map<std::string, std::string> paths;
    return paths;
}

std::string free_bad_name(const std::string& path) {
    std::string name = path + ".bad";
    for (int n = 1; file_exists(name); ++n)
        name = path + ".bad" + std::to_string(n);
    return name;
}

// Runs work; when it raises, shows the message made from the reason and returns false.
bool run_reported(const std::function<void()>& work,
                  const std::function<std::string(const std::string& reason)>& message) {
    try {
        // Only exceptions derived from std::exception are turned into a message; others pass
        // through to the caller.
        work();
    } catch (const std::exception& e) {
        show_message(message(e.what()));
        return false;
    }
    return true;
}

} // namespace

std::string unreadable_message(const std::string& path, const std::string& reason) {
    return "文件 " + path + " 无法读入：" + reason + "\n其中的内容没有载入；保存时原文件会先改名保留为 " +
           path + ".bad，不会被覆盖。";
}

bool load_guarded(const std::string& path, const std::function<void()>& load) {
    // This callback runs before show_message is called, so the path is already marked while the
    // user reads the message.
    const bool done = run_reported(load, [&](const std::string& reason) {
        mark_unreadable(path);
        return unreadable_message(path, reason);
    });
    if (done)
        unreadable_paths().erase(path);
    return done;
}

void mark_unreadable(const std::string& path, const std::string& kept_because) {
    // Marking a path again replaces the earlier reason.
    unreadable_paths()[path] = kept_because;
}

bool is_unreadable(const std::string& path) {
    return unreadable_paths().count(path) > 0;
}

std::string keep_unreadable(const std::string& path) {
    if (!is_unreadable(path))
        return {};
    // With the file gone there is nothing to keep. The mark goes too, or a later save would rename
    // the new file.
    if (!file_exists(path)) {
        unreadable_paths().erase(path);
        return {};
    }
    const std::string kept = free_bad_name(path);
    // The mark is still set when this raises, so the next save tries the rename again.
    if (std::rename(path.c_str(), kept.c_str()) != 0)
        throw file_error("无法将文件 " + path + " 改名为 " + kept + "：" + std::strerror(errno));
    // Copied first, because the erase destroys the stored text that the message needs.
    const std::string because = unreadable_paths()[path];
    unreadable_paths().erase(path);
    show_message("文件 " + path + (because.empty() ? std::string(" 未能读入") : because) +
                 "，原文件已保留为 " + kept + "。");
    return kept;
}

std::string start_step_message(const std::string& what, const std::string& reason) {
    return "启动时处理 " + what + " 出错：" + reason + "\n其余部分照常启动，请修正后重新启动。";
}

bool run_start_step(const std::string& what, const std::function<void()>& step) {
    return run_reported(step, [&](const std::string& reason) { return start_step_message(what, reason); });
}

std::string unsaved_on_close_message(const std::string& failures) {
    return "以下文件未能保存：" + failures +
           "\n\n是否不保存这些文件直接退出？选择“是”将丢失这些文件中本次运行所做的修改；选择“否”则返回软件。";
}
