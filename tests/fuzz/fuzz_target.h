// One fuzz target: a body that reads the input bytes as a file or a formula a user could hand the
// program. With RUDE8ZOZU_FUZZ each target is a libFuzzer program of its own; in the ordinary
// build every body is linked into the replay test, which runs the corpus under tests/data/fuzz.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

using fuzz_body = void (*)(std::string_view input);

// Adds a body to the replay test's table; returns true so a static can hold the call.
bool register_fuzz_target(const char* name, fuzz_body body);
// The registered bodies by target name, in name order.
void for_each_fuzz_target(const std::function<void(const std::string& name, fuzz_body body)>& visit);

#ifdef RUDE8ZOZU_FUZZ_PROGRAM
#define FUZZ_TARGET(name)                                                                                    \
    static void fuzz_body_##name(std::string_view input);                                                    \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {                                \
        fuzz_body_##name(std::string_view(reinterpret_cast<const char*>(data), size));                       \
        return 0;                                                                                            \
    }                                                                                                        \
    static void fuzz_body_##name(std::string_view input)
#else
#define FUZZ_TARGET(name)                                                                                    \
    static void fuzz_body_##name(std::string_view input);                                                    \
    [[maybe_unused]] static const bool fuzz_registered_##name =                                              \
        register_fuzz_target(#name, fuzz_body_##name);                                                       \
    static void fuzz_body_##name(std::string_view input)
#endif
