/*
 * Packs a folder tree into one archive and restores it. Packing gathers the files in sorted order,
 * deflates each onto a shared data string, notes its compressed size in the index, then writes
 * header, index and data through one atomic writer. Unpacking goes in stages that rely on each
 * other: header bytes, index lines, path parts, targets on disk, inflation into a staging folder,
 * then renames into place. Those renames and the folders made for them are logged as steps, so a
 * failure can be rolled back. Failure texts travel up in a why string to the optional reason
 * pointer.
 */
#include "core/shell/config_archive.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>
#include <zlib.h>

#include "core/errors.h"
#include "core/shell/folder_tree.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"

namespace fs = std::filesystem;

namespace {

const char SST_SIGNATURE[] = {3, 'z', 's', 'f', 1};
// Five signature bytes and the four-byte index length, so the index text starts at offset 9.
constexpr size_t SST_HEADER = 9;

std::string strip_trailing_separator(std::string folder) {
    // Stops at one character, so the root folder "/" survives.
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

void put_int32_le(std::string& out, int32_t v) {
    // Shifting the unsigned value gives the same bytes on every machine: 300 is 0x12C and is
    // stored as 2C 01 00 00.
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

// The caller must make sure that four bytes exist from at on. The cast to unsigned char keeps a
// byte such as 0xF0 from being sign-extended over the higher ones. The result can be negative, so
// a length needs a range check before use.
int32_t get_int32_le(const std::string& in, size_t at) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return static_cast<int32_t>(u);
}

struct packed_file {
    std::string index_path; // UTF-8, "\" between levels
    fs::path source;
};

// Each folder in name order, a subfolder walked where it stands among the files, so the
// archive of a folder is the same on every machine.
void collect_files(const fs::path& dir, const std::string& prefix, const fs::path& skip,
                   std::vector<packed_file>& out) {
    std::vector<fs::directory_entry> entries;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        entries.push_back(e);
    std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
        return a.path().filename().string() < b.path().filename().string();
    });
    for (const fs::directory_entry& e : entries) {
        std::string name = e.path().filename().string();
        std::error_code ec;
        // A linked folder could lead back up the tree; its files are not the user's settings.
        if (e.is_symlink(ec) && e.is_directory(ec))
            continue;
        if (e.is_directory(ec)) {
            collect_files(e.path(), prefix + name + "\\", skip, out);
            continue;
        }
        // skip is already canonical, so the file's own path is resolved before the comparison; an
        // empty skip turns the test off.
        if (!skip.empty() && fs::weakly_canonical(e.path(), ec) == skip)
            continue;
        out.push_back({prefix + name, e.path()});
    }
}

void refuse(std::string* reason, const std::string& why) {
    if (reason)
        *reason = why;
}

// Splits the index text as a list of lines: CR, LF or CR LF ends a line; the last end adds no
// empty line. Stops after one line more than max_lines, which is enough to refuse the index
// without building the rest.
std::vector<std::string> index_lines(const std::string& text, size_t max_lines) {
    std::vector<std::string> lines;
    size_t i = 0;
    // With max_lines 3, a text of ten lines yields four, and the caller sees that the limit is
    // passed. A blank line yields an empty string, which the caller refuses for its missing size.
    while (i < text.size() && lines.size() <= max_lines) {
        size_t j = i;
        while (j < text.size() && text[j] != '\r' && text[j] != '\n')
            ++j;
        lines.push_back(text.substr(i, j - i));
        if (j < text.size() && text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n')
            ++j;
        i = j + 1;
    }
    return lines;
}

// The parts of an index path, or empty with why when the path could lead outside the folder.
std::vector<std::string> safe_parts(const std::string& path, std::string& why) {
    // An empty result always means refusal, since a path that passes has at least one part.
    std::vector<std::string> parts;
    why.clear();
    if (path.empty()) {
        why = "空的文件路径";
        return {};
    }
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
        why = "带盘符的路径 " + path;
        return {};
    }
    if (path[0] == '\\' || path[0] == '/') {
        why = "绝对路径 " + path;
        return {};
    }
    size_t i = 0;
    while (true) {
        // Tested before each part is added, so 64 parts pass and a 65th is refused.
        if (parts.size() == SST_MAX_DEPTH) {
            why = "文件夹层次过深（超过" + std::to_string(SST_MAX_DEPTH) + "层）的路径";
            return {};
        }
        size_t j = path.find_first_of("\\/", i);
        std::string part = path.substr(i, j == std::string::npos ? std::string::npos : j - i);
        // An empty part comes from a doubled or trailing separator, as in "a//b" or "a/".
        if (part.empty() || part == "." || part == "..") {
            why = "不安全的路径 " + path;
            return {};
        }
        for (unsigned char c : part)
            if (c < 0x20) {
                why = "路径中含有控制字符";
                return {};
            }
        parts.push_back(part);
        if (j == std::string::npos)
            break;
        i = j + 1;
    }
    return parts;
}

// Inflates one stream into a file; the stream must end exactly at the end of data.
bool inflate_to_file(const char* data, size_t size, const std::string& target, int64_t& total,
                     std::string& why) {
    // A failure leaves the partial file behind; the caller removes the whole staging folder.
    std::FILE* out = std::fopen(target.c_str(), "wb");
    if (!out) {
        why = "无法写入临时文件";
        return false;
    }
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        std::fclose(out);
        why = "解压失败";
        return false;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.avail_in = static_cast<uInt>(size);
    int64_t written = 0;
    unsigned char buf[SST_CHUNK];
    int rc = Z_OK;
    bool ok = true;
    while (rc != Z_STREAM_END) {
        z.next_out = buf;
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        // inflate returns Z_BUF_ERROR when it can make no progress; with no input left, the stream
        // was cut short. Z_NEED_DICT also lands here, as no dictionary is ever supplied.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            why = z.avail_in == 0 && rc == Z_BUF_ERROR ? "数据不完整" : "数据已损坏";
            ok = false;
            break;
        }
        size_t got = sizeof buf - z.avail_out;
        written += int64_t(got);
        total += int64_t(got);
        // total runs on across all entries of the archive. Both caps are tested before the chunk
        // is written, so a small stream that expands enormously stops within one buffer of the
        // limit.
        if (written > SST_MAX_FILE || total > SST_MAX_TOTAL) {
            why = "解压后的文件过大";
            ok = false;
            break;
        }
        if (got > 0 && std::fwrite(buf, 1, got, out) != got) {
            why = "无法写入临时文件";
            ok = false;
            break;
        }
        if (rc == Z_OK && got == 0 && z.avail_in == 0) {
            why = "数据不完整";
            ok = false;
            break;
        }
    }
    // Input left after the end of the stream means that the index claimed more bytes than the
    // stream has.
    if (ok && z.avail_in != 0) {
        why = "数据长度与索引不符";
        ok = false;
    }
    inflateEnd(&z);
    // Buffered bytes may reach the disk only at the close, so its failure counts too; an earlier
    // reason is kept.
    if (std::fclose(out) != 0 && ok) {
        why = "无法写入临时文件";
        ok = false;
    }
    return ok;
}

// The moves that put the inflated files in place, undone in reverse order when one fails.
class placement {
public:
    explicit placement(const fs::path& stash) : stash(stash) {}

    // Recurses up to the nearest existing folder and creates on the way back, so steps holds outer
    // folders before inner ones and undo removes the inner ones first.
    bool make_dirs(const fs::path& dir) {
        std::error_code ec;
        if (fs::is_directory(dir, ec))
            return true;
        if (!make_dirs(dir.parent_path()))
            return false;
        if (!fs::create_directory(dir, ec) || ec)
            return false;
        steps.push_back({step::made_dir, dir, {}});
        return true;
    }

    bool put(const fs::path& staged, const fs::path& target) {
        std::error_code ec;
        // symlink_status looks at the link itself, so a link at the target, even a dangling one,
        // is moved aside like a file.
        if (fs::exists(fs::symlink_status(target, ec))) {
            // steps grows after each file set aside, which keeps the names unique, and the "old"
            // prefix keeps them apart from the staged files, whose names are plain numbers.
            fs::path kept = stash / ("old" + std::to_string(steps.size()));
            fs::rename(target, kept, ec);
            if (ec)
                return false;
            steps.push_back({step::kept_old, target, kept});
        }
        fs::rename(staged, target, ec);
        if (ec)
            return false;
        steps.push_back({step::placed, target, {}});
        return true;
    }

    // The order matters: a placed file goes first, the old one then returns to the freed name, and
    // a folder made here has lost the files placed in it before its own removal.
    void undo() {
        std::error_code ec;
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
            switch (it->kind) {
            case step::placed:
                fs::remove(it->target, ec);
                break;
            case step::kept_old:
                fs::rename(it->kept, it->target, ec);
                break;
            case step::made_dir:
                fs::remove(it->target, ec);
                break;
            }
        }
        steps.clear();
    }

private:
    struct step {
        enum kind_t { made_dir, kept_old, placed } kind;
        fs::path target;
        fs::path kept;
    };
    fs::path stash;
    std::vector<step> steps;
};

// One checked index line: its path parts and the span of its zlib stream within the archive bytes.
struct archive_entry {
    std::vector<std::string> parts;
    size_t offset;
    size_t size;
};

int32_t unpack_checked(const fs::path& folder, const std::string& bytes, std::string& why) {
    if (bytes.size() < SST_HEADER) {
        why = "文件不完整";
        return SST_REFUSED;
    }
    int32_t n = get_int32_le(bytes, 5);
    // The sign is tested before the cast to size_t, which would turn a negative length into a huge
    // one.
    if (n < 0 || n > SST_MAX_INDEX || SST_HEADER + size_t(n) > bytes.size()) {
        why = "索引长度不正确";
        return SST_REFUSED;
    }
    std::string index;
    try {
        index = gbk_to_utf8(std::string_view(bytes).substr(SST_HEADER, size_t(n)));
    } catch (const convert_error&) {
        why = "索引不是有效的文本";
        return SST_REFUSED;
    }
    std::vector<std::string> lines = index_lines(index, size_t(SST_MAX_ENTRIES));
    if (int64_t(lines.size()) > SST_MAX_ENTRIES) {
        why = "文件个数过多";
        return SST_REFUSED;
    }

    std::vector<archive_entry> entries;
    // The streams lie end to end. With an index of 13 bytes the data starts at 22, and a first
    // stream of 120 bytes puts the second at 142.
    size_t offset = SST_HEADER + size_t(n);
    for (const std::string& line : lines) {
        size_t bar = line.find('|');
        std::string size_text = bar == std::string::npos ? "" : line.substr(bar + 1);
        // Ten digits at most keep the number well inside the 64-bit range of strtoull.
        if (size_text.empty() || size_text.size() > 10 ||
            !std::all_of(size_text.begin(), size_text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            why = "索引中的长度不正确：" + line;
            return SST_REFUSED;
        }
        size_t size = std::strtoull(size_text.c_str(), nullptr, 10);
        // offset never passes bytes.size(), so this subtraction cannot wrap; offset grows only
        // after the size has passed.
        if (size > bytes.size() - offset) {
            why = "各文件长度之和与配置文件不符";
            return SST_REFUSED;
        }
        archive_entry e{safe_parts(line.substr(0, bar), why), offset, size};
        if (e.parts.empty())
            return SST_REFUSED;
        entries.push_back(std::move(e));
        offset += size;
    }
    if (offset != bytes.size()) {
        why = "各文件长度之和与配置文件不符";
        return SST_REFUSED;
    }

    std::error_code ec;
    // weakly_canonical accepts a folder that does not exist yet; make_dirs creates it when the
    // first file is placed.
    fs::path root = fs::weakly_canonical(folder, ec);
    if (ec) {
        why = "无法访问文件夹 " + folder.string();
        return SST_REFUSED;
    }
    // The last entry of a path wins, as when the files are written one after another.
    std::map<std::string, size_t> last_of;
    std::vector<fs::path> targets;
    for (size_t i = 0; i < entries.size(); ++i) {
        fs::path target = root;
        for (const std::string& p : entries[i].parts)
            target /= p;
        // A linked folder inside could still lead outside.
        fs::path real = fs::weakly_canonical(target, ec);
        // The added "/" makes the prefix end at a whole name: without it, root /data/save would
        // also accept /data/save2/x.
        std::string r = real.string(), base = root.string() + "/";
        if (ec || r.compare(0, base.size(), base) != 0) {
            why = "路径指向文件夹之外：" + target.string();
            return SST_REFUSED;
        }
        // The walk ends because target was built by appending parts to root. It looks at links
        // themselves, so a linked folder on the way is refused even when it leads back inside.
        for (fs::path up = target.parent_path(); up != root; up = up.parent_path())
            if (fs::exists(fs::symlink_status(up, ec)) && !fs::is_directory(fs::symlink_status(up, ec))) {
                why = "与已有文件重名的文件夹：" + up.string();
                return SST_REFUSED;
            }
        if (fs::is_directory(fs::symlink_status(target, ec))) {
            why = "与已有文件夹重名的文件：" + target.string();
            return SST_REFUSED;
        }
        targets.push_back(target);
        // Duplicates are all inflated and counted, but only the last is placed: if entries 0 and 2
        // name the same file, entry 2 lands there and the result still counts both.
        last_of[target.string()] = i;
    }

    // Everything is inflated beside the folder first, so a bad entry leaves the folder untouched.
    std::string pattern = (root.parent_path() / ".sst_load_XXXXXX").string();
    // The stage lies in the parent folder, which must exist. Being next to the targets, it
    // normally shares their file system, and rename cannot cross from one to another.
    if (!mkdtemp(pattern.data())) {
        why = "无法建立临时文件夹";
        return SST_REFUSED;
    }
    fs::path stage = pattern;
    int64_t total = 0;
    // The entry count stands as the result until a step fails; an empty index gives 0.
    int32_t result = static_cast<int32_t>(entries.size());
    for (size_t i = 0; i < entries.size() && result >= 0; ++i) {
        std::string w;
        if (!inflate_to_file(bytes.data() + entries[i].offset, entries[i].size,
                             (stage / std::to_string(i)).string(), total, w)) {
            why = w + "：" + lines[i];
            result = SST_REFUSED;
        }
    }
    if (result >= 0) {
        placement moves(stage);
        // Entries that clash with each other show up only here: with "a" and "a\b" in one archive,
        // "a" sorts first and is placed, then make_dirs fails on it and everything is undone.
        for (const auto& [target, i] : last_of) {
            fs::path t = target;
            if (!moves.make_dirs(t.parent_path()) || !moves.put(stage / std::to_string(i), t)) {
                moves.undo();
                why = "无法写入文件 " + target;
                result = SST_REFUSED;
                break;
            }
        }
    }
    // Must come after undo, because the replaced originals lie in the stage until then. On success
    // this discards them.
    delete_folder_tree(stage.string());
    return result;
}

} // namespace

// "a|b|c" split at "|" gives "a" here and "b|c" from text_after; without the separator the whole
// text comes back.
std::string text_before(const std::string& text, const std::string& sep) {
    size_t p = text.find(sep);
    return p == std::string::npos ? text : text.substr(0, p);
}

std::string text_after(const std::string& text, const std::string& sep) {
    size_t p = text.find(sep);
    return p == std::string::npos ? std::string() : text.substr(p + sep.size());
}

int32_t zip_file_to_stream(const std::string& path, std::string& target) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return -1;
    z_stream z{};
    if (deflateInit(&z, 9) != Z_OK) {
        std::fclose(in);
        return -1;
    }
    // target may already hold the streams of earlier files; a read error cuts it back to this
    // point.
    size_t start = target.size();
    unsigned char chunk[SST_CHUNK];
    unsigned char out[SST_CHUNK];
    bool ok = true;
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH) {
        size_t got = std::fread(chunk, 1, sizeof chunk, in);
        if (std::ferror(in)) {
            ok = false;
            break;
        }
        // A short read marks the end of the file. A file of exactly 16534 bytes takes a second,
        // empty read to finish, and an empty file still yields a complete stream.
        flush = got < sizeof chunk ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = chunk;
        z.avail_in = static_cast<uInt>(got);
        // A full output buffer means that deflate may hold more, so it is called again until it
        // leaves room.
        do {
            z.next_out = out;
            z.avail_out = sizeof out;
            deflate(&z, flush);
            target.append(reinterpret_cast<char*>(out), sizeof out - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    std::fclose(in);
    if (!ok) {
        target.resize(start);
        return -1;
    }
    return checked_narrow(int64_t(target.size() - start));
}

int32_t pack_folder_to_archive(const std::string& folder_path, const std::string& archive_path) {
    fs::path folder = strip_trailing_separator(folder_path);
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return 0;
    fs::path self = fs::weakly_canonical(archive_path, ec);
    std::vector<packed_file> files;
    // If the archive's path cannot be resolved, the empty path switches the self-exclusion off.
    collect_files(folder, "", ec ? fs::path() : self, files);

    std::string index, data;
    for (const packed_file& f : files) {
        int32_t size = zip_file_to_stream(f.source.string(), data);
        if (size < 0)
            throw file_error("无法读取文件 " + f.source.string());
        index += utf8_to_gbk(f.index_path) + "|" + std::to_string(size) + "\r\n";
    }
    std::string head(SST_SIGNATURE, sizeof SST_SIGNATURE);
    put_int32_le(head, checked_narrow(int64_t(index.size())));
    atomic_file_writer w(archive_path);
    w.write(head);
    w.write(index);
    w.write(data);
    w.commit();
    return static_cast<int32_t>(files.size());
}

int32_t unpack_archive_to_folder(const std::string& folder, const std::string& archive_path,
                                 std::string* reason) {
    std::error_code ec;
    if (!fs::is_regular_file(archive_path, ec)) {
        refuse(reason, "文件不存在");
        return 0;
    }
    uintmax_t length = fs::file_size(archive_path, ec);
    if (ec || length < 5) {
        refuse(reason, "文件不完整");
        return 0;
    }
    // The limit is 576 MiB plus the header, tested before the file is read into memory.
    if (length > uintmax_t(SST_HEADER + SST_MAX_INDEX + 2 * SST_MAX_TOTAL)) {
        refuse(reason, "配置文件过大");
        return SST_REFUSED;
    }
    std::string bytes;
    try {
        bytes = read_file_bytes(archive_path);
    } catch (const file_error& e) {
        refuse(reason, e.what());
        return SST_REFUSED;
    }
    // The file may have changed since its size was taken, and bytes[4] below needs five bytes.
    // Lengths of 5 to 8 pass here and are refused by unpack_checked.
    if (bytes.size() < 5) {
        refuse(reason, "文件不完整");
        return 0;
    }
    // With both wrong the answer is the version's.
    if (bytes[4] != 1) {
        refuse(reason, "用户配置文件的版本不符");
        return -2;
    }
    if (bytes.compare(0, 4, SST_SIGNATURE, 4) != 0) {
        refuse(reason, "不是用户配置文件");
        return -1;
    }
    std::string why;
    int32_t result = unpack_checked(fs::path(strip_trailing_separator(folder)), bytes, why);
    if (result == 0)
        why = "配置文件中没有文件";
    if (result <= 0)
        refuse(reason, why);
    return result;
}
