// Lottery kinds: the 21 kinds of database/cps.typ, the current kind and its area captions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int CP_KIND_COUNT = 21;
constexpr int CPS_TEXT_MAX = 50;
// The largest number any kind may draw; counting tables cover 0 .. CP_NUMBER_MAX.
constexpr int CP_NUMBER_MAX = 80;

// One kind in memory; texts are UTF-8.
struct tcpstyle {
    std::string name;
    uint8_t main_count = 0;
    uint8_t main_min = 0;
    uint8_t main_max = 0;
    uint8_t sub_count = 0;
    uint8_t sub_min = 0;
    uint8_t sub_max = 0;
    uint8_t has_sub = 0;
    uint8_t lotto_type = 0; // 1 "乐透型", 0 "数字型"
    std::string main_caption;
    std::string sub_caption;
};

// One record of database/cps.typ as on disk: 162 bytes, texts as GBK short strings.
struct cps_rec {
    uint8_t start_kind; // written by the kind editor, ignored when read
    uint8_t name_len;
    char name[CPS_TEXT_MAX];
    uint8_t main_count;
    uint8_t main_min;
    uint8_t main_max;
    uint8_t sub_count;
    uint8_t sub_min;
    uint8_t sub_max;
    uint8_t has_sub;
    uint8_t lotto_type;
    uint8_t main_caption_len;
    char main_caption[CPS_TEXT_MAX];
    uint8_t sub_caption_len;
    char sub_caption[CPS_TEXT_MAX];
};
static_assert(sizeof(cps_rec) == 162, "kind record must be 162 bytes");
static_assert(offsetof(cps_rec, main_count) == 52 && offsetof(cps_rec, main_caption_len) == 60 &&
                  offsetof(cps_rec, sub_caption_len) == 111,
              "kind record layout");
constexpr size_t CPS_REC_SIZE = sizeof(cps_rec);
constexpr size_t CPS_FILE_SIZE = CPS_REC_SIZE * CP_KIND_COUNT; // 3402

using cp_style_table = tcpstyle[CP_KIND_COUNT];

extern cp_style_table cp_styles;
// The start-kind byte of the kind file (the editor writes it into every record).
extern uint8_t cp_start_kind;

// The 21 kinds written when the kind file is missing: "自定义彩种" + k, 6 of 1..33 plus 1 of 1..16.
void default_cp_styles(cp_style_table& table);
// The kinds the program ships in data/database/cps.typ: 0 "北京快乐8", 1 "双色球",
// 2 "超级大乐透", 3 "福彩3D", 4..20 as the defaults.
void shipped_cp_styles(cp_style_table& table);

// The whole file image: 21 records, texts cut to 50 bytes (never inside a character), unused
// bytes zero.
std::string encode_cp_styles(const cp_style_table& table, uint8_t start_kind);
// Reads the first min(21, size / 162) records into table and returns how many were read; the
// other entries are left as they were.
int decode_cp_styles(std::string_view bytes, cp_style_table& table);

// app_dir + "database/cps.typ".
std::string cp_styles_path();
// Whether a kind's counts and ranges fit what the analyses index with: at least one main number,
// all numbers within a draw record, min <= max <= CP_NUMBER_MAX in each used area, and enough
// numbers in the range for a lottery-type kind's distinct numbers.
bool cp_style_sound(const tcpstyle& s);
// Writes the table into the kind file (atomically).
void save_cp_styles();
// Start-up: creates the default kind file when it is missing, reads the 21 kinds, makes the kind
// stored in the settings current and applies it. A short kind file or a stored kind above 20 is
// reported; the program then goes on with default kinds for the missing records, or kind 0,
// and leaves the file as it is.
void load_cp_styles();
// Copies the current kind (cur_cp_index) into the kind globals, after setting its area captions.
void apply_cur_cp();
// Area captions of the current kind from its name and type; replaces the stored captions in
// memory.
void set_area_captions();
