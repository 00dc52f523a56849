// The user-configuration archive (.sst): a whole folder tree packed into one file that users
// exchange. Layout, all integers little-endian:
//   byte 3, the characters "zsf", version byte 1, index length N (int32), N bytes of GBK index
//   text, then the file data.
// Each index line is "relative path|compressed size" ending in CR LF (the last one too), with "\"
// between folder levels; the data holds one complete zlib stream per line, in index order.
//
// Archives come from other people, so unpacking trusts nothing: every entry must name a file
// inside the target folder, sizes are capped, every stream must end exactly where its line says,
// and nothing reaches the folder until the whole archive has been inflated and checked.
#pragma once

#include <cstdint>
#include <string>

// Chunk size of the compressor's input (kept for byte-for-byte equal archives).
constexpr int32_t SST_CHUNK = 16534;

// Caps of an unpack: the index text, the number of entries, one inflated file and all of them.
constexpr int64_t SST_MAX_INDEX = 64ll << 20;
constexpr int64_t SST_MAX_ENTRIES = 65536;
// Folders one index path may go down: far deeper than any data folder, and short of the paths
// the system can still open.
constexpr size_t SST_MAX_DEPTH = 64;
constexpr int64_t SST_MAX_FILE = 64ll << 20;
constexpr int64_t SST_MAX_TOTAL = 256ll << 20;

// Result of unpack_archive_to_folder for an archive refused by a check; the reason says why.
constexpr int32_t SST_REFUSED = -3;

// Packs every file below folder (a trailing "/" or "\" is ignored) into a new archive at
// archive_path, walking each folder in name order so equal folders give equal archives. An
// archive lying inside the folder is not packed into itself. Returns the number of files
// packed; 0 and no archive when the folder does not exist. The archive replaces an old one only
// once it is complete; file_error when a file cannot be read or the archive cannot be written.
int32_t pack_folder_to_archive(const std::string& folder, const std::string& archive_path);

// Restores the archive's files below folder: the number of entries restored; 0 when the archive
// does not exist or is shorter than 5 bytes; -1 for another signature; -2 for another version;
// SST_REFUSED when a check fails. Whenever the result is not above 0, reason (when given) says
// why in words for the user, and the folder is left exactly as it was. Files of the folder that are not in
// the archive stay.
int32_t unpack_archive_to_folder(const std::string& folder, const std::string& archive_path,
                                 std::string* reason = nullptr);

// Appends the level-9 zlib stream of one file to target; the number of bytes appended, or -1
// when the file does not exist or cannot be read.
int32_t zip_file_to_stream(const std::string& path, std::string& target);

// The text before, and after, the first occurrence of sep; text_after gives "" without one.
std::string text_before(const std::string& text, const std::string& sep);
std::string text_after(const std::string& text, const std::string& sep);
