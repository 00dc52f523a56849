#include "core/text/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/errors.h"

namespace {

// The reasons a user can act on, in the program's language; others as the C library words them.
std::string system_reason() {
    switch (errno) {
    case ENOENT:
        return "文件或文件夹不存在";
    case EACCES:
    case EPERM:
        return "没有访问权限";
    case EROFS:
        return "文件系统为只读";
    case EISDIR:
        return "这是一个文件夹";
    case ENOSPC:
        return "磁盘空间不足";
    default:
        return std::strerror(errno);
    }
}

} // namespace

atomic_file_writer::atomic_file_writer(const std::string& target) : path(target) {
    std::string pattern = target + ".tmpXXXXXX";
    int fd = mkstemp(pattern.data());
    if (fd < 0)
        throw file_error("无法写入文件 " + target + "：" + system_reason());
    // A replaced file keeps its permissions; a new one gets those an ordinary new file would get.
    struct stat old_file;
    if (::stat(target.c_str(), &old_file) == 0 && S_ISREG(old_file.st_mode)) {
        fchmod(fd, old_file.st_mode & 07777);
    } else {
        mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    temp_path = pattern;
    file = fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        std::remove(temp_path.c_str());
        throw file_error("无法写入文件 " + target + "：" + system_reason());
    }
}

atomic_file_writer::~atomic_file_writer() {
    if (file) {
        std::fclose(file);
        std::remove(temp_path.c_str());
    }
}

void atomic_file_writer::write(std::string_view bytes) {
    if (!file)
        throw file_error("文件已关闭：" + path);
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        throw file_error("无法写入文件 " + path + "：" + system_reason());
}

void atomic_file_writer::commit() {
    if (!file)
        throw file_error("文件已关闭：" + path);
    bool ok = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    ok = std::fclose(file) == 0 && ok;
    file = nullptr;
    if (!ok || std::rename(temp_path.c_str(), path.c_str()) != 0) {
        std::string reason = system_reason();
        std::remove(temp_path.c_str());
        throw file_error("无法写入文件 " + path + "：" + reason);
    }
}

void write_file_atomic(const std::string& path, std::string_view bytes) {
    // A file that already holds these bytes is left alone: closing without changes writes
    // nothing, and so works in a folder that cannot be written.
    if (file_exists(path)) {
        try {
            if (read_file_bytes(path) == bytes)
                return;
        } catch (const file_error&) {
            // Unreadable: replace it like any other.
        }
    }
    atomic_file_writer w(path);
    w.write(bytes);
    w.commit();
}

std::string read_file_bytes(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        throw file_error("无法读取文件 " + path + "：" + system_reason());
    std::string out;
    struct stat st;
    if (::fstat(fileno(f), &st) == 0 && st.st_size > 0)
        out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    bool bad = std::ferror(f);
    std::fclose(f);
    if (bad)
        throw file_error("无法读取文件 " + path);
    return out;
}

bool file_exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
