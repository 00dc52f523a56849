/*
 * Moves the table of kinds between memory and its fixed-size file records, and publishes the
 * current kind to the globals the rest of the program reads. Loading lays defaults under whatever
 * the file supplies, replaces records that fail the soundness check, settles the current index and
 * applies that kind last. The globals are copies, so apply_cur_cp must run again after the index
 * or the current record changes. Problems found in the file are shown to the user and mended only
 * in memory.
 */
#include "core/draw/cp_styles.h"

#include <algorithm>
#include <cstring>

#include "core/draw/datainfo.h"
#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"

cp_style_table cp_styles;
uint8_t cp_start_kind = 0;

namespace {

// A UTF-8 text as a GBK short string of at most 50 bytes.
void put_text(const std::string& text, uint8_t& len, char* bytes) {
    std::string gbk = utf8_to_gbk(text);
    // The cut is made on the GBK bytes, since the limit is 50 stored bytes and not characters; the
    // prefix length keeps a two-byte character whole.
    size_t n = gbk_prefix_length(gbk, CPS_TEXT_MAX);
    len = static_cast<uint8_t>(n);
    std::memcpy(bytes, gbk.data(), n);
}

std::string get_text(uint8_t len, const char* bytes) {
    // The length byte comes from the file and can be as high as 255, so it is held to the field's
    // 50 bytes to avoid reading into the members that follow.
    size_t n = len > CPS_TEXT_MAX ? CPS_TEXT_MAX : len;
    return gbk_to_utf8_lenient(std::string_view(bytes, n));
}

} // namespace

std::string encode_cp_styles(const cp_style_table& table, uint8_t start_kind) {
    std::string out;
    out.reserve(CPS_FILE_SIZE);
    for (const tcpstyle& s : table) {
        cps_rec r;
        // Zeroing first gives the bytes behind short texts a fixed value, so equal tables encode
        // to equal files.
        std::memset(&r, 0, sizeof r);
        r.start_kind = start_kind;
        put_text(s.name, r.name_len, r.name);
        r.main_count = s.main_count;
        r.main_min = s.main_min;
        r.main_max = s.main_max;
        r.sub_count = s.sub_count;
        r.sub_min = s.sub_min;
        r.sub_max = s.sub_max;
        r.has_sub = s.has_sub;
        r.lotto_type = s.lotto_type;
        put_text(s.main_caption, r.main_caption_len, r.main_caption);
        put_text(s.sub_caption, r.sub_caption_len, r.sub_caption);
        // The struct can be written as raw memory because all its members are single bytes, which
        // leaves no padding or byte order to settle. Adding a wider member would change that.
        out.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    return out;
}

int decode_cp_styles(std::string_view bytes, cp_style_table& table) {
    // Whole records only: 500 bytes give 3, and the 14 left over are ignored.
    int n = static_cast<int>(std::min<size_t>(CP_KIND_COUNT, bytes.size() / CPS_REC_SIZE));
    for (int k = 0; k < n; ++k) {
        cps_rec r;
        std::memcpy(&r, bytes.data() + k * CPS_REC_SIZE, sizeof r);
        tcpstyle& s = table[k];
        s.name = get_text(r.name_len, r.name);
        s.main_count = r.main_count;
        s.main_min = r.main_min;
        s.main_max = r.main_max;
        s.sub_count = r.sub_count;
        s.sub_min = r.sub_min;
        s.sub_max = r.sub_max;
        s.has_sub = r.has_sub;
        s.lotto_type = r.lotto_type;
        s.main_caption = get_text(r.main_caption_len, r.main_caption);
        s.sub_caption = get_text(r.sub_caption_len, r.sub_caption);
    }
    return n;
}

bool cp_style_sound(const tcpstyle& s) {
    // The numbers are counted and drawn from their ranges; a lottery-type kind draws distinct
    // numbers, so its range must hold them all.
    auto area_sound = [&](int count, int lo, int hi) {
        // An unused area passes whatever its range says. A lottery-type 6 of 1..5 fails because 6
        // > 5, while another type may draw more numbers than its range holds, since they can
        // repeat.
        return count == 0 || (lo <= hi && hi <= CP_NUMBER_MAX && (s.lotto_type != 1 || count <= hi - lo + 1));
    };
    // One field of a draw record is taken by the period, so both areas together must fit in the
    // rest.
    return s.main_count >= 1 && s.main_count + s.sub_count <= DM_FIELD_COUNT - 1 &&
           area_sound(s.main_count, s.main_min, s.main_max) && area_sound(s.sub_count, s.sub_min, s.sub_max);
}

std::string cp_styles_path() {
    return data_path("database/cps.typ");
}

void save_cp_styles() {
    write_file_atomic(cp_styles_path(), encode_cp_styles(cp_styles, cp_start_kind));
}

void load_cp_styles() {
    std::string path = cp_styles_path();
    if (!file_exists(path)) {
        cp_style_table defaults;
        default_cp_styles(defaults);
        write_file_atomic(path, encode_cp_styles(defaults, 0));
    }
    // Filling the table first matters because decoding touches only the records it finds; the
    // others keep these defaults.
    default_cp_styles(cp_styles);
    int n = decode_cp_styles(read_file_bytes(path), cp_styles);
    if (n < CP_KIND_COUNT)
        show_message("彩种文件 database\\cps.typ 不完整，只读到 " + std::to_string(n) +
                     " 个彩种；其余彩种暂用默认设置，该文件保持不变。");

    // A damaged record whose numbers cannot fit a draw record would stop every start; it is
    // reported and stands in for the default kind until the user fixes it.
    cp_style_table defaults;
    default_cp_styles(defaults);
    std::string damaged;
    for (int k = 0; k < n; ++k)
        if (!cp_style_sound(cp_styles[k])) {
            cp_styles[k] = defaults[k];
            damaged += (damaged.empty() ? "" : "、") + std::to_string(k);
        }
    if (!damaged.empty())
        show_message("彩种文件 database\\cps.typ 中第 " + damaged +
                     " 号彩种的号码个数或号码范围不合理（超出开奖记录的容量、最小号大于最大号或号码大于 " +
                     std::to_string(CP_NUMBER_MAX) + "）；这些彩种暂用默认设置，该文件保持不变。");

    // The settings must already be loaded into cp_datainfo at this point.
    cur_cp_index = cp_datainfo.b_cur_cpindex;
    if (cur_cp_index >= CP_KIND_COUNT) {
        show_message("设置文件中的当前彩种序号 " + std::to_string(cur_cp_index) +
                     " 超出范围 0..20，改用彩种 0。");
        cur_cp_index = 0;
        // The setting is corrected too, so that it agrees with the kind actually in use.
        cp_datainfo.b_cur_cpindex = 0;
    }
    apply_cur_cp();
}

void set_area_captions() {
    tcpstyle& s = cp_styles[cur_cp_index];
    // Names are tested before the type, so a named kind keeps its own captions even when its type
    // is 1.
    if (s.name == "双色球") {
        s.main_caption = "红号";
        s.sub_caption = "蓝号";
    } else if (s.name == "超级大乐透") {
        s.main_caption = "主号";
        s.sub_caption = "副号";
    } else if (s.name == "香港六合彩") {
        s.main_caption = "主号";
        s.sub_caption = "特码";
    } else if (s.lotto_type == 1) {
        s.main_caption = "奖号";
        s.sub_caption = "飞盘";
    } else {
        s.main_caption = "位";
        // second_zone_tabs compares against this exact text to hide the two-zone tab, so the two
        // must change together.
        s.sub_caption = "特别号";
    }
}

void apply_cur_cp() {
    // Checked before set_area_captions, which indexes the table without a test of its own.
    if (cur_cp_index < 0 || cur_cp_index >= CP_KIND_COUNT)
        throw range_error();
    set_area_captions();
    const tcpstyle& s = cp_styles[cur_cp_index];
    cp_main_count = s.main_count;
    cp_sub_count = s.sub_count;
    main_min = s.main_min;
    main_max = s.main_max;
    sub_min = s.sub_min;
    sub_max = s.sub_max;
    // Only a stored 1 counts as having a second area; any other byte value gives false.
    cp_has_sub = s.has_sub == 1;
}
