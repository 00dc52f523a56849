/*
 * Packs a settings folder into one archive and unpacks it again, with archives made by the code
 * and archives put together by hand. The layout is a 5-byte head, a 4-byte index length with the
 * low byte first, an index with one "path|compressed size" line per file in GBK, then the zlib
 * streams in index order. Unpacking returns the number of files or a code for refusal. The tests
 * compare the folder before and after, since a refused archive must leave its files untouched.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <zlib.h>

#include "core/shell/config_archive.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "test_env.h"

namespace fs = std::filesystem;

namespace {

// Every file below dir with its bytes, keyed by the path below dir.
std::map<std::string, std::string> snapshot(const std::string& dir) {
    // Only regular files are recorded, so empty folders do not show. The iterator does not follow
    // links to folders, which matters where a link points back to a parent of the folder being
    // walked.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file())
            out[fs::relative(e.path(), dir).string()] = read_file_bytes(e.path().string());
    return out;
}

void put(const std::string& path, const std::string& bytes) {
    // Writing a file does not create missing folders, so the parents are made first.
    fs::create_directories(fs::path(path).parent_path());
    write_file_atomic(path, bytes);
}

std::string pattern_bytes(size_t n) {
    std::string s(n, '\0');
    // The i / 251 term shifts the pattern, which would otherwise repeat every 256 bytes and hide
    // blocks that were swapped or repeated.
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    return s;
}

std::string zlib_stream(const std::string& bytes) {
    // n goes in as the room available and comes back as the real length, so the buffer starts at
    // the worst-case size and is cut afterwards.
    uLongf n = compressBound(bytes.size());
    std::string out(n, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(bytes.data()),
              bytes.size(), 9);
    out.resize(n);
    return out;
}

std::string header_and_index(const std::string& index) {
    std::string s("\3zsf\1", 5);
    // The length counts the bytes of the index as stored, so a GBK name has to be converted before
    // it is passed in.
    uint32_t n = static_cast<uint32_t>(index.size());
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
    return s + index;
}

class archive_test : public ::testing::Test {
protected:
    // dir must be declared before save and sst, because members are initialised in that order and
    // both take their paths from it. The archive lies beside the save folder, not in it.
    temp_folder dir;
    std::string save = dir.file("save");
    std::string sst = dir.file("user.sst");
    void SetUp() override { fs::create_directories(save); }
};

} // namespace

TEST_F(archive_test, round_trip_is_byte_for_byte_with_subfolder_and_gbk_name) {
    put(save + "/datainfo.ini", "[a]\r\nb=1\r\n");
    put(save + "/tdsh/杀a21.txt", "01 02 03\r\n");
    put(save + "/one_chunk.bin", pattern_bytes(16534));
    put(save + "/chunk_and_one.bin", pattern_bytes(16535));
    put(save + "/empty.txt", "");
    // A folder without files gets no entry, so the count stays at 5.
    fs::create_directories(save + "/nothing_here");

    EXPECT_EQ(pack_folder_to_archive(save + "/", sst), 5);
    std::string bytes = read_file_bytes(sst);
    ASSERT_GT(bytes.size(), 9u);
    EXPECT_EQ(bytes.substr(0, 5), std::string("\3zsf\1", 5));
    // Name order, a subfolder where its name sorts, "\" between levels, GBK text.
    size_t n = 0;
    // The cast to unsigned char stops a byte of 0x80 or more from being sign-extended and setting
    // all the higher bits.
    for (int i = 0; i < 4; ++i)
        n |= size_t(static_cast<unsigned char>(bytes[5 + i])) << (8 * i);
    std::string index = gbk_to_utf8(bytes.substr(9, n));
    std::vector<std::string> names;
    // Each line ends with two bytes, so the next one starts at end + 2. The part before the bar is
    // the path.
    for (size_t at = 0; at < index.size();) {
        size_t end = index.find("\r\n", at);
        if (end == std::string::npos)
            break;
        names.push_back(text_before(index.substr(at, end - at), "|"));
        at = end + 2;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"chunk_and_one.bin", "datainfo.ini", "empty.txt",
                                               "one_chunk.bin", "tdsh\\杀a21.txt"}));
    EXPECT_NE(bytes.find(utf8_to_gbk("tdsh\\杀a21.txt|")), std::string::npos);

    // Packing the same folder again gives the same archive.
    std::string again = dir.file("again.sst");
    pack_folder_to_archive(save, again);
    EXPECT_EQ(read_file_bytes(again), bytes);

    std::string target = dir.file("restored");
    fs::create_directories(target);
    EXPECT_EQ(unpack_archive_to_folder(target, sst), 5);
    std::map<std::string, std::string> want = snapshot(save);
    EXPECT_EQ(snapshot(target), want);
}

TEST_F(archive_test, empty_and_missing_folders) {
    EXPECT_EQ(pack_folder_to_archive(save, sst), 0);
    // The explicit length of 9 keeps the four zero bytes, which a plain C string would lose. An
    // empty folder thus still gives a complete archive with an index of length 0.
    EXPECT_EQ(read_file_bytes(sst), std::string("\3zsf\1\0\0\0\0", 9));
    EXPECT_EQ(unpack_archive_to_folder(save, sst), 0);

    std::string none = dir.file("none.sst");
    // A missing folder also returns 0 but creates no archive, so the return value alone does not
    // tell it from an empty one.
    EXPECT_EQ(pack_folder_to_archive(dir.file("no_such_folder"), none), 0);
    EXPECT_FALSE(file_exists(none));
    EXPECT_EQ(unpack_archive_to_folder(save, none), 0);
}

TEST_F(archive_test, an_archive_inside_the_folder_is_not_packed_into_itself) {
    put(save + "/a.txt", "a");
    std::string inside = save + "/mine.sst";
    EXPECT_EQ(pack_folder_to_archive(save, inside), 1);
    // On this second call the archive from the first one already lies in the folder, and the count
    // must still be 1.
    EXPECT_EQ(pack_folder_to_archive(save, inside), 1);
}

TEST_F(archive_test, signature_and_version_are_checked_before_anything_is_written) {
    put(save + "/keep.txt", "keep");
    // An index length of zero makes the archives complete apart from their heads, so the result
    // depends on the head alone.
    std::string body = std::string("\0\0\0\0", 4);
    struct row {
        std::string head;
        int32_t result;
    } rows[] = {
        {std::string("\3zsg\1", 5), -1}, {std::string("\4zsf\1", 5), -1}, {std::string("\3zsf\2", 5), -2},
        {std::string("\3abc\2", 5), -2}, {std::string("\3zs", 3), 0},
    };
    for (const row& r : rows) {
        write_file_atomic(sst, r.head + (r.head.size() == 5 ? body : ""));
        EXPECT_EQ(unpack_archive_to_folder(save, sst), r.result) << r.head;
        EXPECT_EQ(snapshot(save), (std::map<std::string, std::string>{{"keep.txt", "keep"}}));
    }
}

TEST_F(archive_test, an_archive_built_from_the_layout_with_zlib_unpacks_over_the_folder) {
    put(save + "/alarm_calc.xml", "old");
    put(save + "/other.txt", "stays");
    std::string a = zlib_stream("<xml/>\r\n");
    std::string b = zlib_stream(pattern_bytes(40000));
    // The sizes are those of the compressed streams, which is how the start of the next stream is
    // found. This index uses "/" between levels, while packing writes "\"; unpacking takes both.
    std::string index = "alarm_calc.xml|" + std::to_string(a.size()) + "\r\n" +
                        utf8_to_gbk("tdsh/杀a21.txt") + "|" + std::to_string(b.size()) + "\r\n";
    write_file_atomic(sst, header_and_index(index) + a + b);

    EXPECT_EQ(unpack_archive_to_folder(save, sst), 2);
    // A file in both places is replaced, one that is only in the folder stays, and the missing
    // subfolder is created.
    EXPECT_EQ(snapshot(save), (std::map<std::string, std::string>{{"alarm_calc.xml", "<xml/>\r\n"},
                                                                  {"other.txt", "stays"},
                                                                  {"tdsh/杀a21.txt", pattern_bytes(40000)}}));
}

TEST_F(archive_test, hostile_archives_are_refused_and_leave_the_folder_as_it_was) {
    put(save + "/good.txt", "mine\r\n");
    put(save + "/tdsh/x", "kept");
    // This file lies one level above the save folder, where a path that climbs out of it would
    // land.
    put(dir.file("x"), "outside");
    const std::map<std::string, std::string> before = snapshot(save);
    for (const char* name :
         {"broken_dotdot.sst", "broken_absolute.sst", "broken_drive.sst", "broken_empty_part.sst",
          "broken_inflate_cap.sst", "broken_truncated_stream.sst", "broken_sizes.sst"}) {
        std::string reason;
        EXPECT_EQ(unpack_archive_to_folder(save, test_data_path(name), &reason), SST_REFUSED) << name;
        EXPECT_FALSE(reason.empty()) << name;
        EXPECT_EQ(snapshot(save), before) << name;
        EXPECT_EQ(read_file_bytes(dir.file("x")), "outside");
        // No staging folder is left behind.
        for (const auto& e : fs::directory_iterator(dir.path()))
            EXPECT_EQ(e.path().filename().string().rfind(".sst_load", 0), std::string::npos);
    }
}

TEST_F(archive_test, entries_that_clash_with_the_folder_or_trail_extra_bytes_are_refused) {
    put(save + "/good.txt", "mine");
    fs::create_directories(save + "/dir");
    // The link leads to the parent folder, so following it would put escape.txt beside the save
    // folder, where the loop looks for it.
    fs::create_symlink(dir.path(), save + "/link");
    const std::map<std::string, std::string> before = snapshot(save);
    std::string s = zlib_stream("new");
    struct row {
        std::string path;
        std::string stream;
    } rows[] = {
        {"dir", s},                   // a file over a folder
        {"good.txt\\x", s},           // a folder over a file
        {"link\\escape.txt", s},      // through a link out of the folder
        {"fine.txt", s + "extra"},    // data after the stream's end
        {"fine.txt", s.substr(0, 2)}, // a stream cut short
    };
    for (const row& r : rows) {
        // The index gives the true length of the stream, extra or missing bytes included, so the
        // refusal has to come from the stream's content and not from a size that does not add up.
        std::string index = r.path + "|" + std::to_string(r.stream.size()) + "\r\n";
        write_file_atomic(sst, header_and_index(index) + r.stream);
        EXPECT_EQ(unpack_archive_to_folder(save, sst), SST_REFUSED) << r.path;
        EXPECT_EQ(snapshot(save), before) << r.path;
        EXPECT_FALSE(file_exists(dir.file("escape.txt")));
    }
}

TEST_F(archive_test, a_path_nested_200000_folders_deep_is_refused_as_too_deep) {
    const std::map<std::string, std::string> before = snapshot(save);
    std::string path;
    // The path grows to 400,000 characters, far beyond the 64 levels named in the expected reason.
    for (int i = 0; i < 200000; ++i)
        path += "a\\";
    const std::string s = zlib_stream("x");
    write_file_atomic(sst, header_and_index(path + "x|" + std::to_string(s.size()) + "\r\n") + s);
    std::string reason;
    EXPECT_EQ(unpack_archive_to_folder(save, sst, &reason), SST_REFUSED);
    EXPECT_EQ(reason, "文件夹层次过深（超过64层）的路径");
    EXPECT_EQ(snapshot(save), before);
}

TEST(archive_text, text_before_and_after) {
    // Both functions split at the first separator. Without one, the whole text counts as before it
    // and nothing as after it.
    EXPECT_EQ(text_before("a|b|c", "|"), "a");
    EXPECT_EQ(text_after("a|b|c", "|"), "b|c");
    EXPECT_EQ(text_after("abc", "|"), "");
    EXPECT_EQ(text_before("abc", "|"), "abc");
}
