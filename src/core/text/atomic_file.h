// Every save in the program goes through here: the bytes go to a temporary file in the same
// folder, are flushed to disk and then renamed over the old file, so an interruption never
// leaves a truncated file behind.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Does nothing when the file already holds exactly these bytes.
void write_file_atomic(const std::string& path, std::string_view bytes);

// Streaming form for large outputs. Nothing replaces the target until commit(); a writer
// destroyed without commit() removes its temporary file.
class atomic_file_writer {
public:
    explicit atomic_file_writer(const std::string& path);
    ~atomic_file_writer();
    atomic_file_writer(const atomic_file_writer&) = delete;
    atomic_file_writer& operator=(const atomic_file_writer&) = delete;

    void write(std::string_view bytes);
    void commit();

private:
    std::string path;
    std::string temp_path;
    std::FILE* file = nullptr;
};

// Whole file as bytes; raises file_error when it cannot be read.
std::string read_file_bytes(const std::string& path);
bool file_exists(const std::string& path);
