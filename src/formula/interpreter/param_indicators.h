// The parameterised indicators: families of draw statistics whose members differ by their
// parameters (pairs with a given difference, numbers back after a given omission, the pattern
// two or three formula values fall into, ...). Evaluation by code decodes the parameters from
// codes such as "c_cz_3" and calls these. Each reads the current record of work_dm and puts the
// cursor back, also when an error leaves it early.
//
// mode 0 counts the qualifying main numbers, any other mode adds them up. The first ten return
// a byte: a count or sum above 255 raises range_error instead of wrapping.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Pairs of current numbers whose difference is d (0..80).
uint8_t eval_c_cz(uint8_t source, uint8_t d);
// Pairs of current numbers whose sum is s (0..160).
uint8_t eval_c_hz(uint8_t source, uint8_t s);
// (previous number, current number) combinations whose difference is d; at the first record
// the previous draw is the current one.
uint8_t eval_c_xw_cz(uint8_t source, uint8_t d);
// The same combinations whose sum is s.
uint8_t eval_c_xw_hz(uint8_t source, uint8_t s);
// Current numbers whose omission before this draw lies in lo..hi.
uint8_t eval_c_ylz(uint8_t source, uint8_t mode, uint8_t lo, uint8_t hi);
// Current numbers drawn in any of the draws from + 1 .. to + 1 periods back.
uint8_t eval_c_gqch(uint8_t source, uint8_t mode, int32_t from, int32_t to);
// Positions whose current number shares a class (type 0 parity, 1 prime, 2 remainder of 3,
// 3 big tail, 4 tail class 0-2/3-6/7-9) with the number at the same position gap + 1 periods back.
uint8_t eval_c_twyc(uint8_t source, uint8_t mode, uint8_t type, int32_t gap);
// Current numbers in zone k of 1..main_max cut into zones equal zones (0 for k past the last zone).
uint8_t eval_c_fq(uint8_t source, uint8_t mode, uint8_t zones, uint8_t k);
// Current numbers n with n mod div = rem.
uint8_t eval_c_ys(uint8_t source, uint8_t mode, uint8_t div, uint8_t rem);
// Current numbers drawn min..max times over the previous periods draws.
uint8_t eval_c_lwr(uint8_t source, int32_t periods, int32_t min, int32_t max);
// Of the previous periods draws, those sharing at least min numbers with the current one. x is
// part of the code but not read.
int32_t eval_c_same(uint8_t source, uint8_t x, int32_t periods, uint8_t min);
// Pattern code of two formula values (types 0..13); 0 when a formula fails.
int32_t eval_c_2zbzh(uint8_t source, const std::string& x, const std::string& y, uint8_t type);
// Pattern code or statistic of three formula values (types 0..13, 22..38); 0 when a formula fails.
int32_t eval_c_3zbzh(uint8_t source, const std::string& x, const std::string& y, const std::string& z,
                     uint8_t type);
// Statistic of 1..20 formula values (types 0..29); -1 when a formula fails or is negative.
int32_t eval_c_zhfx(uint8_t source, const std::vector<std::string>& formulas, uint8_t type);
