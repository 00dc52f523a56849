/*
 * Holds the table of target bodies and the groundwork they share: process setup, splitting the
 * input, placing files and checks that throw. FUZZ_TARGET statics fill the table through
 * register_fuzz_target before main, and for_each_fuzz_target walks it later. A body calls
 * fuzz_session first, then puts its file in place and hands a load and a save to check_round_trip.
 */
#include "fuzz_support.h"

#include <filesystem>
#include <map>
#include <stdexcept>

#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "formula/globals.h"
#include "fuzz_target.h"
#include "history_fixture.h"
#include "test_env.h"

namespace fs = std::filesystem;

namespace {

// A function-local static is built on first use, so registrations from other files' static
// initialisers find it whatever order they run in.
std::map<std::string, fuzz_body>& targets() {
    static std::map<std::string, fuzz_body> table;
    return table;
}

} // namespace

bool register_fuzz_target(const char* name, fuzz_body body) {
    // emplace keeps the first body under a name; a later one with the same name is dropped.
    targets().emplace(name, body);
    return true;
}

void for_each_fuzz_target(const std::function<void(const std::string&, fuzz_body)>& visit) {
    for (const auto& [name, body] : targets())
        visit(name, body);
}

void fuzz_session() {
    // A fuzzing program is started without ctest's environment: the fixtures' folder is built in.
    static const bool prepared = [] {
        // The final 0 keeps a value already in the environment, so ctest's setting wins.
        setenv("RUDE8ZOZU_TEST_DATA", RUDE8ZOZU_TEST_DATA_DIR, 0);
        setenv("RUDE8ZOZU_SOURCE_DATA", RUDE8ZOZU_SOURCE_DATA_DIR, 0);
        static temp_data_folder folder;
        set_message_handler([](const std::string&) {});
        use_layout(keno_layout);
        cur_cp_index = 0;
        create_formula_engine();
        use_spread_history(keno_layout, 40);
        return true;
    }();
    (void)prepared;
    // From here on the code runs for each input; a subfolder that does not exist just gives an
    // empty walk.
    std::error_code ec;
    for (const char* sub : {"save", "database", "unpacked"})
        for (auto it = fs::recursive_directory_iterator(app_dir + sub, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (it->is_regular_file() && (name.ends_with(".bad") || name.find(".tmp") != std::string::npos))
                fs::remove(it->path(), ec);
        }
}

fuzz_choice choose_file(std::string_view input, int choices) {
    if (input.empty())
        return {};
    // Without the unsigned cast a byte above 127 could give a negative choice; 200 with 3 choices
    // gives 2. The returned view points into input.
    return {static_cast<unsigned char>(input[0]) % choices, input.substr(1)};
}

void put_file(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    write_file_atomic(path, bytes);
}

std::string file_bytes(const std::string& path) {
    return fs::exists(path) ? read_file_bytes(path) : std::string();
}

void fuzz_check(bool ok, const std::string& what) {
    if (!ok)
        throw std::logic_error("fuzz check failed: " + what);
}

void check_round_trip(const std::string& path, const std::function<void()>& load,
                      const std::function<void()>& save) {
    // A loader may refuse a file with the engine's raised error, as the program shows it; what
    // is saved after that must still read back.
    try {
        load();
    } catch (const engine_error&) {
    }
    save();
    const std::string first = file_bytes(path);
    // Outside the try on purpose: a refusal of what save just wrote must escape as a failure.
    load();
    save();
    fuzz_check(file_bytes(path) == first, "a saved file read back and saved again changed: " + path);
}
