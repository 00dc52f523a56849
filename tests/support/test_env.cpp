/*
 * Gives tests their paths, temporary folders, message log and draw files. The folders of the test
 * data and the shipped data come from environment variables, read on each call. The temporary
 * folder and the message log are tied to the life of an object: the constructor sets them up and
 * the destructor undoes it. A csv history is parsed completely in memory and then written as
 * fixed-size draw records.
 */
#include "test_env.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/draw/draw_table.h"
#include "core/messages.h"
#include "core/shell/data_folder.h"
#include "core/text/atomic_file.h"

namespace fs = std::filesystem;

namespace {
std::string env_path(const char* name, const std::string& relative) {
    const char* base = std::getenv(name);
    if (!base)
        throw std::runtime_error(std::string(name) + " is not set (run the tests through ctest)");
    return std::string(base) + "/" + relative;
}
} // namespace

std::string test_data_path(const std::string& relative) {
    return env_path("RUDE8ZOZU_TEST_DATA", relative);
}
std::string source_data_path(const std::string& relative) {
    return env_path("RUDE8ZOZU_SOURCE_DATA", relative);
}

// The handler holds this, so the object must stay where it is while it listens; that is why the
// class cannot be copied.
message_log::message_log() {
    set_message_handler([this](const std::string& text) { texts.push_back(text); });
}
message_log::~message_log() {
    // Sets no handler rather than the one before, so two logs should not overlap in life.
    set_message_handler(nullptr);
}

temp_folder::temp_folder() {
    std::string pattern = (fs::temp_directory_path() / "rude8zozu-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the name of the folder made afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    dir = pattern;
}

temp_folder::~temp_folder() {
    std::error_code ec;
    // The form with an error code does not throw for a file system error, which a destructor must
    // not let out.
    fs::remove_all(dir, ec);
}

std::string temp_folder::file(const std::string& relative) const {
    return dir + "/" + relative;
}

temp_data_folder::temp_data_folder() {
    prepare_data_folder(path(), "");
}

int write_draw_file_from_csv(const std::string& csv_path, const std::string& rec_path) {
    std::ifstream in(csv_path);
    if (!in)
        throw std::runtime_error("cannot read " + csv_path);
    std::string line;
    std::getline(in, line); // header
    std::string out;
    int n = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        // period,date,"a,b,c"[,"x,y"]
        tdm_rec rec{};
        std::vector<std::string> cols;
        std::string cur;
        bool quoted = false;
        // Commas inside quotes stay in the column: 2020001,2020-01-01,"1,2,3" gives three columns,
        // the last one 1,2,3.
        for (char c : line) {
            if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted) {
                cols.push_back(cur);
                cur.clear();
            } else
                cur += c;
        }
        cols.push_back(cur);
        rec.fields[0] = std::stoi(cols[0]);
        // k runs on over the columns, so the second area follows the first directly: 5+2 numbers
        // fill fields 1..7.
        int k = 1;
        for (size_t c = 2; c < cols.size(); ++c) {
            std::stringstream ss(cols[c]);
            std::string item;
            while (std::getline(ss, item, ','))
                rec.fields[k++] = std::stoi(item);
        }
        const std::string& date = cols[1];
        rec.text_len = static_cast<uint8_t>(date.size());
        date.copy(rec.text, date.size());
        unsigned char buf[DM_REC_SIZE];
        encode_dm_rec(rec, buf);
        out.append(reinterpret_cast<const char*>(buf), DM_REC_SIZE);
        ++n;
    }
    // Written once, after the last row: a number that cannot be parsed throws before this and no
    // file is written.
    write_file_atomic(rec_path, out);
    return n;
}
