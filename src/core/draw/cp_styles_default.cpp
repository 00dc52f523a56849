// The kind tables the program writes itself: the fallback for a folder without a kind file, and
// the table shipped as data/database/cps.typ (a test keeps the shipped file equal to it).
#include <string>

#include "core/draw/cp_styles.h"

void default_cp_styles(cp_style_table& table) {
    for (int k = 0; k < CP_KIND_COUNT; ++k) {
        tcpstyle& s = table[k];
        s = tcpstyle{};
        s.name = "自定义彩种" + std::to_string(k);
        s.main_count = 6;
        s.main_min = 1;
        s.main_max = 33;
        s.sub_count = 1;
        s.sub_min = 1;
        s.sub_max = 16;
        s.has_sub = 1;
        s.lotto_type = 1;
    }
}

void shipped_cp_styles(cp_style_table& table) {
    default_cp_styles(table);
    struct row {
        const char* name;
        uint8_t main_count, main_min, main_max, sub_count, sub_min, sub_max, has_sub, lotto_type;
    };
    static const row rows[] = {
        {"北京快乐8", 20, 1, 80, 0, 0, 0, 0, 1},
        {"双色球", 6, 1, 33, 1, 1, 16, 1, 1},
        {"超级大乐透", 5, 1, 35, 2, 1, 12, 1, 1},
        {"福彩3D", 3, 0, 9, 0, 0, 0, 0, 0},
    };
    int k = 0;
    for (const row& r : rows) {
        tcpstyle& s = table[k++];
        s = tcpstyle{};
        s.name = r.name;
        s.main_count = r.main_count;
        s.main_min = r.main_min;
        s.main_max = r.main_max;
        s.sub_count = r.sub_count;
        s.sub_min = r.sub_min;
        s.sub_max = r.sub_max;
        s.has_sub = r.has_sub;
        s.lotto_type = r.lotto_type;
    }
}
