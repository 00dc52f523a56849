// Indicator names of the formula language and their getters.
#pragma once

#include <cstdint>
#include <string_view>

#include "formula/tree/tree.h"

struct zb_name_entry {
    const char* name;
    zb_getter getter;
};

// The 135 indicator names.
constexpr int ZB_NAME_COUNT = 135;
extern const zb_name_entry zb_names[ZB_NAME_COUNT];

// Getter of names that are none of the table: always -999999999.
constexpr int32_t ZB_UNKNOWN_VALUE = -999999999;
int32_t zb_unknown(uint8_t source);

// The getter of a name (exact, case-sensitive), zb_unknown when there is none.
zb_getter find_zb_getter(std::string_view name);

// The getter of a name of the table or of a code that only evaluation by code knows (f_hz, f_cz,
// f_aver, f_pd, z_3fq_1qgs .. z_3fq_3qgs); zb_unknown when there is none.
zb_getter find_code_getter(std::string_view name);

// jgf: separates argument groups in function calls.
constexpr int32_t JGF_VALUE = 2000000000;
