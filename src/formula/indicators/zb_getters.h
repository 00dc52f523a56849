// The indicator getters: one function per indicator name, each computing one value from the
// current record of work_dm (source is 0 on every call). Getters read only work_dm and read-only
// globals, so a thread that points work_dm at its own copy of the working table gets the same
// values. Getters of earlier draws leave the cursor, its flags and the table state as found.
#pragma once

#include <cstdint>

#include "formula/tree/tree.h"

// Identity and position.
int32_t zqs(uint8_t source);
int32_t jgf(uint8_t source);
int32_t z_num1(uint8_t source);
int32_t z_num2(uint8_t source);
int32_t z_num3(uint8_t source);
int32_t z_num4(uint8_t source);
int32_t z_num5(uint8_t source);
int32_t z_num6(uint8_t source);
int32_t z_num7(uint8_t source);
int32_t z_num8(uint8_t source);
int32_t z_num9(uint8_t source);
int32_t z_num10(uint8_t source);
int32_t z_num11(uint8_t source);
int32_t z_num12(uint8_t source);
int32_t z_num13(uint8_t source);
int32_t z_num14(uint8_t source);
int32_t z_num15(uint8_t source);
int32_t z_num16(uint8_t source);
int32_t z_num17(uint8_t source);
int32_t z_num18(uint8_t source);
int32_t z_num19(uint8_t source);
int32_t z_num20(uint8_t source);
int32_t f_num1(uint8_t source);
int32_t f_num2(uint8_t source);
int32_t test(uint8_t source);

// Sums.
int32_t z_hz(uint8_t source);
int32_t z_hw(uint8_t source);
int32_t z_wh(uint8_t source);
int32_t z_jshe(uint8_t source);
int32_t z_oshe(uint8_t source);
int32_t z_zshe(uint8_t source);
int32_t z_hshe(uint8_t source);
int32_t z_dxqdshe(uint8_t source);
int32_t z_dxqxshe(uint8_t source);
int32_t z_dzxqdshe(uint8_t source);
int32_t z_dzxqzshe(uint8_t source);
int32_t z_dzxqxshe(uint8_t source);
int32_t z_c3yshe(uint8_t source);
int32_t z_c4yshe(uint8_t source);
int32_t z_c5yshe(uint8_t source);
int32_t z_0lhe(uint8_t source);
int32_t z_1lhe(uint8_t source);
int32_t z_2lhe(uint8_t source);
int32_t z_gwhe(uint8_t source);
int32_t z_xjhe(uint8_t source);
int32_t z_djhe(uint8_t source);
int32_t z_xohe(uint8_t source);
int32_t z_dohe(uint8_t source);
int32_t z_xzhe(uint8_t source);
int32_t z_dzhe(uint8_t source);
int32_t z_xhhe(uint8_t source);
int32_t z_dhhe(uint8_t source);
int32_t z_wjh(uint8_t source);
int32_t z_fwjh(uint8_t source);
int32_t z_jwh(uint8_t source);
int32_t z_js(uint8_t source);
int32_t z_aver(uint8_t source);
int32_t f_hz(uint8_t source);   // by code only
int32_t f_aver(uint8_t source); // by code only
int32_t f_cz(uint8_t source);   // by code only

// Counts.
int32_t z_jsgs(uint8_t source);
int32_t z_zsgs(uint8_t source);
int32_t z_dsgs(uint8_t source);
int32_t z_gwgs(uint8_t source);
int32_t z_ymgs(uint8_t source);
int32_t z_wzgs(uint8_t source);
int32_t z_c3y0(uint8_t source);
int32_t z_c3y1(uint8_t source);
int32_t z_c3y2(uint8_t source);
int32_t z_c4y0(uint8_t source);
int32_t z_c4y1(uint8_t source);
int32_t z_c4y2(uint8_t source);
int32_t z_c4y3(uint8_t source);
int32_t z_c5y0(uint8_t source);
int32_t z_c5y1(uint8_t source);
int32_t z_c5y2(uint8_t source);
int32_t z_c5y3(uint8_t source);
int32_t z_c5y4(uint8_t source);
int32_t z_3fq_1qgs(uint8_t source); // by code only
int32_t z_3fq_2qgs(uint8_t source); // by code only
int32_t z_3fq_3qgs(uint8_t source); // by code only

// Extremes, shape and gaps.
int32_t z_zds(uint8_t source);
int32_t z_zxs(uint8_t source);
int32_t z_kd(uint8_t source);
int32_t z_zjs(uint8_t source);
int32_t z_sd(uint8_t source);
int32_t z_dxhm(uint8_t source);
int32_t z_zxhm(uint8_t source);
int32_t z_c3ys(uint8_t source);
int32_t z_c4ys(uint8_t source);
int32_t z_c6ys(uint8_t source);
int32_t z_c7ys(uint8_t source);
int32_t z_c8ys(uint8_t source);
int32_t z_c9ys(uint8_t source);
int32_t z_dds(uint8_t source);
int32_t z_dxmj(uint8_t source);
int32_t z_zxmj(uint8_t source);
int32_t z_zdjj(uint8_t source);
int32_t z_zxjj(uint8_t source);
int32_t z_jjgs(uint8_t source);
int32_t z_lmzs(uint8_t source);
int32_t z_maxlh(uint8_t source);
int32_t z_jhlx(uint8_t source);
int32_t z_ohlx(uint8_t source);
int32_t z_zhlx(uint8_t source);
int32_t z_hhlx(uint8_t source);
int32_t z_ac(uint8_t source);

// Against the previous draw (record r - 1).
int32_t z_cmgs(uint8_t source);
int32_t z_nmzs(uint8_t source);
int32_t z_twycgs(uint8_t source);
int32_t z_szycgs(uint8_t source);
int32_t z_zxlgs(uint8_t source);
int32_t z_yxlgs(uint8_t source);
int32_t z_xlgs(uint8_t source);
int32_t z_pd(uint8_t source);
int32_t f_pd(uint8_t source); // by code only

// Cold, warm and hot numbers and tails over the window of earlier draws.
int32_t z_lwr_lmgs(uint8_t source);
int32_t z_lwr_wmgs(uint8_t source);
int32_t z_lwr_rmgs(uint8_t source);
int32_t z_whlwr_lmgs_0(uint8_t source);
int32_t z_whlwr_wmgs_0(uint8_t source);
int32_t z_whlwr_rmgs_0(uint8_t source);
int32_t z_whlwr_lmgs_1(uint8_t source);
int32_t z_whlwr_wmgs_1(uint8_t source);
int32_t z_whlwr_rmgs_1(uint8_t source);

// Omissions over the whole history.
int32_t z_ylhz(uint8_t source);
int32_t f_num1yl_toall(uint8_t source);
int32_t f_num2yl_toall(uint8_t source);
int32_t z_num1yl_toall(uint8_t source);
int32_t z_num2yl_toall(uint8_t source);
int32_t z_num3yl_toall(uint8_t source);
int32_t z_num4yl_toall(uint8_t source);
int32_t z_num5yl_toall(uint8_t source);
int32_t z_num6yl_toall(uint8_t source);
int32_t z_num7yl_toall(uint8_t source);
int32_t z_num1wsyl_toall(uint8_t source);
int32_t z_num2wsyl_toall(uint8_t source);
int32_t z_num3wsyl_toall(uint8_t source);
int32_t z_num4wsyl_toall(uint8_t source);
int32_t z_num5wsyl_toall(uint8_t source);
int32_t z_num6wsyl_toall(uint8_t source);
int32_t z_num7wsyl_toall(uint8_t source);

// Any getter turned into its omission and amplitude indicators (the codes ending in yl, ylzf
// and zf). Each leaves the cursor, its flags and the table state as found.
int32_t call_zb_getter(zb_getter getter, uint8_t source);
// Records passed walking back from the previous record to the first one where the getter gives
// its current value: 0 when the previous record does, r - 1 when none does, 0 at record 1.
int32_t zb_ylz(uint8_t source, zb_getter getter);
// |zb_ylz now - zb_ylz at the previous record|, that one taken as 0 at record 1.
int32_t zb_ylz_zf(uint8_t source, zb_getter getter);
// |value now - value at the previous record|, that one taken as 0 at record 1.
int32_t zb_zf(uint8_t source, zb_getter getter);
