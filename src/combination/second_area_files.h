// The condition files of the two second-area filters: ".lzh" (blue number) and ".fzh" (second
// zone). A file is a plain sequence of 8767-byte records, no header, integers little-endian,
// texts GBK ended by a zero byte:
//
//   offset size  field
//        0  201  formula text (custom records): at most 200 bytes, then a zero byte
//      201  201  name (custom records): at most 200 bytes, then a zero byte
//      402    1  1 = the record holds a 200-byte piece of a longer formula, continued in the next
//      407    4  number of custom records (first custom record only)
//      411    4  condition on: -1 on, 0 off
//      415  324  int32 entries 0..80 at 415 + 4n (pool and fixed numbers); otherwise entry 1
//                (419) is a choice index or a range's lower end and entry 2 (423) its upper end
//      739 8008  a value list: 2001 int32 values, then at 8743 their count
//     8747    8  float64 lower end of a mean range
//     8755    8  float64 upper end
//     8763    4  fault-tolerant: -1 on, 0 off
//
// A ".lzh" holds 14 fixed records (the 13 blue rows in run order, then the fault range); a ".fzh"
// holds 8 (pool, fixed numbers, the 5 rows, the fault range). Then come the custom records: each
// entry's formula cut into 200-byte pieces of its GBK bytes (a cut may split a character: the
// pieces are joined as bytes before decoding), every piece but the last in a record of its own,
// the last in the entry's final record with its name, values and fault flag. Without custom
// conditions one record holds only the count 0. Fields a record does not use are written 0.
//
// Files pass between users, so a load checks every field it reads before it changes anything: a
// file of another length than its records, counts or texts out of bounds make it malformed; it
// is then named in one message and nothing changes, not even the reset.
#pragma once

#include <cstddef>
#include <string>

constexpr size_t AREA_FILE_RECORD = 8767;
constexpr int32_t LZH_FIXED_RECORDS = 14;
constexpr int32_t FZH_FIXED_RECORDS = 8;

// The chosen name with ".lzh" (".fzh") appended when it does not contain it.
std::string lzh_file_name(const std::string& name);
std::string fzh_file_name(const std::string& name);

// The bytes of a file of the current state: zh_blue, zh_blue_cond_values, zh_blue_selfzb (lzh);
// zh_fq, zh_zq's second-area marks, zh_fq_cond_values, zh_fq_selfzb (fzh). A range text that is
// not an integer or a checked mean text that is not a number raises convert_error before any
// byte is written.
void save_lzh_file(const std::string& path);
void save_fzh_file(const std::string& path);

// Loads a file into the state after the filter's reset (the blue reset also empties the results).
// A malformed or unreadable file shows one message naming it, changes nothing and returns false.
bool load_lzh_file(const std::string& path);
bool load_fzh_file(const std::string& path);
