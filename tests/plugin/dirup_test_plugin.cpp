// A stand-in for the new-draw plug-in: answers what the test told it (or, without a test, the
// draw in DIRUP_TEST_REPLY while it is newer), can be held inside a call, and records how it was
// called.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace {
std::mutex m;
std::string reply;
bool reply_set = false;
std::string last_kind;
int32_t last_period = -1;
std::atomic<int> calls{0};
std::atomic<bool> hold{false};
} // namespace

extern "C" {

// reply: the buffer text for a newer draw, or nullptr for "no newer draw".
__attribute__((visibility("default"))) void dirup_test_configure(const char* text, int hold_call) {
    std::lock_guard g(m);
    reply_set = true;
    reply = text ? text : std::string(1, '\0');
    hold = hold_call != 0;
}

__attribute__((visibility("default"))) void dirup_test_release() {
    hold = false;
}

__attribute__((visibility("default"))) int dirup_test_calls() {
    return calls;
}

__attribute__((visibility("default"))) int32_t dirup_test_last_period() {
    std::lock_guard g(m);
    return last_period;
}

__attribute__((visibility("default"))) void dirup_test_last_kind(char* out, int size) {
    std::lock_guard g(m);
    std::snprintf(out, static_cast<size_t>(size), "%s", last_kind.c_str());
}

__attribute__((visibility("default"))) int CreateDLLForm(void*, void*, char* buffer, const char* kind_name,
                                                         int32_t period, uint8_t) {
    while (hold)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::string text;
    {
        std::lock_guard g(m);
        last_kind = kind_name;
        last_period = period;
        if (reply_set) {
            text = reply;
        } else if (const char* env = std::getenv("DIRUP_TEST_REPLY")) {
            // Outside the tests it behaves like a real source: only a later period is news.
            if (std::atol(env) > period)
                text = env;
        }
    }
    ++calls;
    if (text.empty() || text[0] == '\0')
        return 0;
    // Written exactly as given, even past 254 bytes without a NUL, as a careless plug-in would.
    std::memcpy(buffer, text.data(), std::min<size_t>(text.size() + 1, 255));
    return 1;
}
}
