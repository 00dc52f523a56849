/*
 * Finds random formulas for the items of a fix/kill scheme by drawing attempts until one meets the
 * accuracy and wrong-run limits. run_mlszh_search first reads all that does not depend on the
 * formulas into a prepared_search, which the attempts share read-only. Magic mode then judges four
 * formulas together for the whole scheme, while the other mode settles the items one after
 * another, each judged along with those already kept. Both modes take their texts from a
 * formula_stream and hand them to find_first, which runs attempts on several threads yet settles
 * on the lowest-numbered one with a verdict. The outcome therefore follows drawing order, not
 * thread timing.
 */
#include "predict/mlszh_search.h"

#include <atomic>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <optional>

#include "core/convert.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/random_source.h"
#include "formula/compile/compiler.h"
#include "formula/interpreter/interpreter.h"
#include "formula/tree/cursor.h"
#include "formula/walks/formula_columns.h"
#include "predict/magic.h"
#include "predict/mlszh.h"

const std::vector<std::string>& random_gs_pool() {
    // The function-local static is built once on the first call, and the returned reference stays
    // valid until the program ends. make_random_gs picks entries by index, so adding, removing or
    // reordering lines changes which text a given random number yields.
    static const std::vector<std::string> pool{
        "z_num1",
        "z_num2",
        "z_num3",
        "z_dxhm",
        "z_zxhm",
        "z_pd",
        "z_sd",
        "z_aver",
        "z_zds",
        "z_zxs",
        "z_zjs",
        "z_dsgs",
        "z_jsgs",
        "z_zsgs",
        "z_ymgs",
        "z_twycgs",
        "z_szycgs",
        "z_wzgs",
        "z_dds",
        "z_ac",
        "z_c3ys",
        "z_c4ys",
        "z_c6ys",
        "z_c7ys",
        "z_c8ys",
        "z_c9ys",
        "((z_num1+z_num2)%10+(z_num2+z_num3)%10)%10",
        "abs(abs(z_num1-z_num2)-abs(z_num2-z_num3))",
        "abs((z_num1+z_num2)%10-(z_num2+z_num3)%10)",
        "(abs(z_num1-z_num2)+abs(z_num2-z_num3))%10",
        "(z_num1+z_num2)%10*10+(z_num2+z_num3)%10",
        "abs(z_num1-z_num2)*10+abs(z_num2-z_num3)",
        "z_num1%5*100+z_num2%5*10+z_num3%5",
        "z_dxmj",
        "z_zxmj",
        "z_zdjj",
        "z_zxjj",
        "z_jhlx",
        "z_ohlx",
        "z_zhlx",
        "z_hhlx",
        "z_whlwr_lmgs_0",
        "z_whlwr_wmgs_0",
        "z_whlwr_rmgs_0",
        "z_whlwr_lmgs_1",
        "z_whlwr_wmgs_1",
        "z_whlwr_rmgs_1",
        "z_xlgs",
        "z_zxlgs",
        "z_yxlgs",
        "z_hw+z_kd",
        "abs(z_hw-z_kd)",
        "z_num1%3",
        "z_num2%3",
        "z_num3%3",
        "z_num1%4",
        "z_num2%4",
        "z_num3%4",
        "z_num1%5",
        "z_num2%5",
        "z_num3%5",
        "z_hz",
        "z_js",
        "z_wjh",
        "z_fwjh",
        "aver(z_wjh,z_fwjh)",
        "z_jwh",
        "z_jshe",
        "z_oshe",
        "z_zshe",
        "z_hshe",
        "z_dxqdshe",
        "z_dxqxshe",
        "z_dzxqdshe",
        "z_dzxqzshe",
        "z_dzxqxshe",
        "z_c3yshe",
        "z_c4yshe",
        "z_c5yshe",
        "z_0lhe",
        "z_1lhe",
        "z_2lhe",
        "z_xjhe",
        "z_djhe",
        "z_xohe",
        "z_dohe",
        "z_xzhe",
        "z_dzhe",
        "z_xhhe",
        "z_dhhe",
        "zf(z_num1)",
        "zf(z_num2)",
        "zf(z_num3)",
        "zf(z_pd)",
        "zf(z_sd)",
        "zf(z_aver)",
        "zf(z_zds)",
        "zf(z_zxs)",
        "zf(z_zjs)",
        "zf(z_dsgs)",
        "zf(z_jsgs)",
        "zf(z_zsgs)",
        "zf(z_ymgs)",
        "zf(z_twycgs)",
        "zf(z_szycgs)",
        "zf(z_wzgs)",
        "zf(z_dds)",
        "zf(z_ac)",
        "zf(z_c3ys)",
        "zf(z_c4ys)",
        "zf(z_c6ys)",
        "zf(z_c7ys)",
        "zf(z_c8ys)",
        "zf(z_c9ys)",
        "zf(((z_num1+z_num2)%10+(z_num2+z_num3)%10)%10)",
        "zf(abs(abs(z_num1-z_num2)-abs(z_num2-z_num3)))",
        "zf(abs((z_num1+z_num2)%10-(z_num2+z_num3)%10))",
        "zf((abs(z_num1-z_num2)+abs(z_num2-z_num3))%10)",
        "zf((z_num1+z_num2)%10*10+(z_num2+z_num3)%10)",
        "zf(abs(z_num1-z_num2)*10+abs(z_num2-z_num3))",
        "zf(z_num1%5*100+z_num2%5*10+z_num3%5)",
        "zf(z_dxmj)",
        "zf(z_zxmj)",
        "zf(z_zdjj)",
        "zf(z_zxjj)",
        "zf(z_jhlx)",
        "zf(z_ohlx)",
        "zf(z_zhlx)",
        "zf(z_hhlx)",
        "zf(z_whlwr_lmgs_0)",
        "zf(z_whlwr_wmgs_0)",
        "zf(z_whlwr_rmgs_0)",
        "zf(z_whlwr_lmgs_1)",
        "zf(z_whlwr_wmgs_1)",
        "zf(z_whlwr_rmgs_1)",
        "zf(z_xlgs)",
        "zf(z_zxlgs)",
        "zf(z_yxlgs)",
        "zf(z_hw+z_kd)",
        "zf(abs(z_hw-z_kd))",
        "zf(z_num1%3)",
        "zf(z_num2%3)",
        "zf(z_num3%3)",
        "zf(z_num1%4)",
        "zf(z_num2%4)",
        "zf(z_num3%4)",
        "zf(z_num1%5)",
        "zf(z_num2%5)",
        "zf(z_num3%5)",
        "zf(z_hz)",
        "zf(z_js)",
        "zf(z_wjh)",
        "zf(z_fwjh)",
        "zf(round(z_wjh+z_fwjh,2))",
        "zf(z_jwh)",
        "zf(z_jshe)",
        "zf(z_oshe)",
        "zf(z_zshe)",
        "zf(z_hshe)",
        "zf(z_dxqdshe)",
        "zf(z_dxqxshe)",
        "zf(z_dzxqdshe)",
        "zf(z_dzxqzshe)",
        "zf(z_dzxqxshe)",
        "zf(z_c3yshe)",
        "zf(z_c4yshe)",
        "zf(z_c5yshe)",
        "zf(z_0lhe)",
        "zf(z_1lhe)",
        "zf(z_2lhe)",
        "zf(z_xjhe)",
        "zf(z_djhe)",
        "zf(z_xohe)",
        "zf(z_dohe)",
        "zf(z_xzhe)",
        "zf(z_dzhe)",
        "zf(z_xhhe)",
        "zf(z_dhhe)",
        "zf(z_num1+z_num2)",
        "zf(abs(z_num1-z_num2))",
        "zf(z_num1*z_num2)",
        "zf(z_num2+z_num3)",
        "zf(abs(z_num2-z_num3))",
        "zf(z_num2*z_num3)",
        "zf(z_num1+z_num3)",
        "zf(abs(z_num1-z_num3))",
        "zf(z_num1*z_num3)",
        "zf(z_kd)",
        "zf(z_zds+z_zxs)",
        "zf(z_zds*z_zxs)",
        "zf(z_zds-z_zjs)",
        "zf(z_zds+z_zjs)",
        "zf(z_zds*z_zjs)",
        "zf(z_zjs-z_zxs)",
        "zf(z_zjs+z_zxs)",
        "zf(z_zjs*z_zxs)",
        "zf(round((z_num1+z_num3)*z_num2,2))",
        "zf(round((z_zds+z_zxs)*z_zjs,2))",
        "zf(z_hw)",
        "zf(z_js%10)",
        "zf(z_wjh%10)",
        "zf(z_fwjh%10)",
        "zf(round(z_wjh+z_fwjh,2)%10)",
        "zf(z_jwh%10)",
        "z_num1yl_toall",
        "z_num2yl_toall",
        "z_num3yl_toall",
        "z_ylhz",
        "ylz_limit(z_num1,30)",
        "ylz_limit(z_num2,30)",
        "ylz_limit(z_num3,30)",
        "ylz(z_num1)+ylz(z_num2)+ylz(z_num3)",
        "ylz_limit(z_dxhm,2000)",
        "ylz_limit(z_zxhm,1000)",
        "ylz_limit(z_pd,30)",
        "ylz_limit(z_sd,30)",
        "ylz_limit(z_aver,30)",
        "ylz_limit(z_zds,30)",
        "ylz_limit(z_zxs,30)",
        "ylz_limit(z_zjs,30)",
        "ylz_limit(z_dsgs,20)",
        "ylz_limit(z_jsgs,20)",
        "ylz_limit(z_zsgs,20)",
        "ylz_limit(z_ymgs,20)",
        "ylz_limit(z_twycgs,10)",
        "ylz_limit(z_szycgs,20)",
        "ylz_limit(z_wzgs,10)",
        "ylz_limit(z_dds,20)",
        "ylz_limit(z_ac,10)",
        "ylz_limit(z_c3ys,30)",
        "ylz_limit(z_c4ys,30)",
        "ylz_limit(z_c6ys,30)",
        "ylz_limit(z_c7ys,30)",
        "ylz_limit(z_c8ys,30)",
        "ylz_limit(z_c9ys,30)",
        "ylz_limit(((z_num1+z_num2)%10+(z_num2+z_num3)%10)%10,30)",
        "ylz_limit(abs(abs(z_num1-z_num2)-abs(z_num2-z_num3)),30)",
        "ylz_limit(abs((z_num1+z_num2)%10-(z_num2+z_num3)%10),30)",
        "ylz_limit((abs(z_num1-z_num2)+abs(z_num2-z_num3))%10,30)",
        "ylz_limit(z_dxmj,30)",
        "ylz_limit(z_zxmj,30)",
        "ylz_limit(z_zdjj,30)",
        "ylz_limit(z_zxjj,30)",
        "ylz_limit(z_jhlx,20)",
        "ylz_limit(z_ohlx,20)",
        "ylz_limit(z_zhlx,20)",
        "ylz_limit(z_hhlx,20)",
        "ylz_limit(z_whlwr_lmgs_0,20)",
        "ylz_limit(z_whlwr_wmgs_0,20)",
        "ylz_limit(z_whlwr_rmgs_0,20)",
        "ylz_limit(z_whlwr_lmgs_1,20)",
        "ylz_limit(z_whlwr_wmgs_1,20)",
        "ylz_limit(z_whlwr_rmgs_1,20)",
        "ylz_limit(z_xlgs,20)",
        "ylz_limit(z_zxlgs,20)",
        "ylz_limit(z_yxlgs,20)",
        "ylz_limit(z_hw+z_kd,30)",
        "ylz_limit(abs(z_hw-z_kd),30)",
        "ylz_limit(z_num1%3,20)",
        "ylz_limit(z_num2%3,20)",
        "ylz_limit(z_num3%3,20)",
        "ylz_limit(z_num1%4,20)",
        "ylz_limit(z_num2%4,20)",
        "ylz_limit(z_num3%4,20)",
        "ylz_limit(z_num1%5,20)",
        "ylz_limit(z_num2%5,20)",
        "ylz_limit(z_num3%5,20)",
        "ylz_limit(z_hz,50)",
        "ylz_limit(z_js,50)",
        "ylz_limit(z_wjh,50)",
        "ylz_limit(z_fwjh,50)",
        "ylz_limit(round(z_wjh+z_fwjh,2),30)",
        "ylz_limit(z_jwh,30)",
        "ylz_limit(z_jshe,30)",
        "ylz_limit(z_oshe,30)",
        "ylz_limit(z_zshe,30)",
        "ylz_limit(z_hshe,30)",
        "ylz_limit(z_dxqdshe,30)",
        "ylz_limit(z_dxqxshe,30)",
        "ylz_limit(z_dzxqdshe,30)",
        "ylz_limit(z_dzxqzshe,30)",
        "ylz_limit(z_dzxqxshe,30)",
        "ylz_limit(z_c3yshe,30)",
        "ylz_limit(z_c4yshe,30)",
        "ylz_limit(z_c5yshe,30)",
        "ylz_limit(z_0lhe,30)",
        "ylz_limit(z_1lhe,30)",
        "ylz_limit(z_2lhe,30)",
        "ylz_limit(z_xjhe,30)",
        "ylz_limit(z_djhe,30)",
        "ylz_limit(z_xohe,30)",
        "ylz_limit(z_dohe,30)",
        "ylz_limit(z_xzhe,30)",
        "ylz_limit(z_dzhe,30)",
        "ylz_limit(z_xhhe,30)",
        "ylz_limit(z_dhhe,30)",
        "ylz_limit(z_num1+z_num2,30)",
        "ylz_limit(abs(z_num1-z_num2),30)",
        "ylz_limit(z_num1*z_num2,50)",
        "ylz_limit(z_num2+z_num3,30)",
        "ylz_limit(abs(z_num2-z_num3),30)",
        "ylz_limit(z_num2*z_num3,50)",
        "ylz_limit(z_num1+z_num3,30)",
        "ylz_limit(abs(z_num1-z_num3),30)",
        "ylz_limit(z_num1*z_num3,50)",
        "ylz_limit(z_kd,30)",
        "ylz_limit(z_zds+z_zxs,30)",
        "ylz_limit(z_zds*z_zxs,50)",
        "ylz_limit(z_zds-z_zjs,30)",
        "ylz_limit(z_zds+z_zjs,30)",
        "ylz_limit(z_zds*z_zjs,50)",
        "ylz_limit(z_zjs-z_zxs,30)",
        "ylz_limit(z_zjs+z_zxs,30)",
        "ylz_limit(z_zjs*z_zxs,50)",
        "ylz_limit(round((z_num1+z_num3)*z_num2,2),50)",
        "ylz_limit(round((z_zds+z_zxs)*z_zjs,2),50)",
        "ylz_limit(z_hw,30)",
        "ylz_limit(z_js%10,30)",
        "ylz_limit(z_wjh%10,30)",
        "ylz_limit(z_fwjh%10,30)",
        "ylz_limit(round(z_wjh+z_fwjh,2)%10,30)",
        "ylz_limit(z_jwh%10,30)",
        "z_num1+z_num2",
        "abs(z_num1-z_num2)",
        "z_num1*z_num2",
        "z_num2+z_num3",
        "abs(z_num2-z_num3)",
        "z_num2*z_num3",
        "z_num1+z_num3",
        "abs(z_num1-z_num3)",
        "z_num1*z_num3",
        "z_kd",
        "z_zds+z_zxs",
        "z_zds*z_zxs",
        "z_zds-z_zjs",
        "z_zds+z_zjs",
        "z_zds*z_zjs",
        "z_zjs-z_zxs",
        "z_zjs+z_zxs",
        "z_zjs*z_zxs",
        "round((z_num1+z_num3)*z_num2,2)",
        "round((z_zds+z_zxs)*z_zjs,2)",
        "z_hw",
        "z_js%10",
        "z_wjh%10",
        "z_fwjh%10",
        "aver(z_wjh,z_fwjh)%10",
        "z_jwh%10",
        "(z_num1+z_num2)%10",
        "(z_num1*z_num2)%10",
        "(z_num2+z_num3)%10",
        "(z_num2*z_num3)%10",
        "(z_num1+z_num3)%10",
        "(z_num1*z_num3)%10",
        "(z_zds+z_zxs)%10",
        "(z_zds*z_zxs)%10",
        "(z_zds+z_zjs)%10",
        "(z_zds*z_zjs)%10",
        "(z_zjs+z_zxs)%10",
        "(z_zjs*z_zxs)%10",
        "(round((z_num1+z_num3)*z_num2,2))%10",
        "(round((z_zds+z_zxs)*z_zjs,2))%10",
        "z_num1yl_toall%10",
        "z_num2yl_toall%10",
        "z_num3yl_toall%10",
        "ylz(z_num1)%10",
        "ylz(z_num2)%10",
        "ylz(z_num3)%10",
        "zf(z_num1yl_toall)%10",
        "zf(z_num2yl_toall)%10",
        "zf(z_num3yl_toall)%10",
        "zf(ylz(z_num1))%10",
        "zf(ylz(z_num2))%10",
        "zf(ylz(z_num3))%10",
        "ylz(zf(z_num1))%10",
        "ylz(zf(z_num2))%10",
        "ylz(zf(z_num3))%10",
        "z_ylhz%10",
        "e_fq(0,3,1)",
        "e_fq(0,3,2)",
        "e_fq(0,3,3)",
        "e_fq(0,4,1)",
        "e_fq(0,4,2)",
        "e_fq(0,4,3)",
        "e_fq(0,4,4)",
        "e_fq(1,4,1)",
        "e_fq(1,4,2)",
        "e_fq(1,4,3)",
        "e_fq(1,4,4)",
        "e_fq(0,5,1)",
        "e_fq(0,5,2)",
        "e_fq(0,5,3)",
        "e_fq(0,5,4)",
        "e_fq(0,5,5)",
        "e_fq(1,5,1)",
        "e_fq(1,5,2)",
        "e_fq(1,5,3)",
        "e_fq(1,5,4)",
        "e_fq(1,5,5)",
        "e_ys(0,3,0)",
        "e_ys(0,3,1)",
        "e_ys(0,3,2)",
        "e_ys(0,4,0)",
        "e_ys(0,4,1)",
        "e_ys(0,4,2)",
        "e_ys(0,4,3)",
        "e_ys(0,5,0)",
        "e_ys(0,5,1)",
        "e_ys(0,5,2)",
        "e_ys(0,5,3)",
        "e_ys(0,5,4)",
        "e_cz(1)",
        "e_cz(2)",
        "e_hz(9)",
        "e_hz(10)",
        "e_ylz(0,1,1)",
        "e_ylz(0,2,2)",
        "e_ylz(0,3,3)",
        "e_ylz(0,1,3)",
        "e_ylz(1,1,1)",
        "e_ylz(1,2,2)",
        "e_ylz(1,3,3)",
        "e_ylz(1,1,3)",
        "e_same(10,2)",
        "e_same(10,3)",
        "e_same(20,2)",
        "e_same(20,3)",
        "e_same(50,2)",
        "e_same(50,3)",
        "e_cs(10,0,1)",
        "e_cs(30,1,8)",
        "e_cs(50,6,15)",
        "e_cs(100,30,40)",
        "e_gqch(0,1,1)",
        "e_gqch(0,2,2)",
        "e_gqch(0,3,3)",
        "e_gqch(0,1,3)",
        "e_gqch(1,1,1)",
        "e_gqch(1,2,2)",
        "e_gqch(1,3,3)",
        "e_gqch(1,1,3)",
        "e_twyc(0,0,0)",
        "e_twyc(0,1,0)",
        "e_twyc(0,2,0)",
        "e_twyc(0,3,0)",
        "e_twyc(0,4,0)",
        "e_twyc(0,0,1)",
        "e_twyc(0,1,1)",
        "e_twyc(0,2,1)",
        "e_twyc(0,3,1)",
        "e_twyc(0,4,2)",
        "e_twyc(0,0,2)",
        "e_twyc(0,1,2)",
        "e_twyc(0,2,2)",
        "e_twyc(0,3,2)",
        "e_twyc(0,4,2)",
        "e_twyc(1,0,0)",
        "e_twyc(1,1,0)",
        "e_twyc(1,2,0)",
        "e_twyc(1,3,0)",
        "e_twyc(1,4,0)",
        "e_twyc(1,0,1)",
        "e_twyc(1,1,1)",
        "e_twyc(1,2,1)",
        "e_twyc(1,3,1)",
        "e_twyc(1,4,2)",
        "e_twyc(1,0,2)",
        "e_twyc(1,1,2)",
        "e_twyc(1,2,2)",
        "e_twyc(1,3,2)",
        "e_twyc(1,4,2)",
        "e_zblwr(z_pd,10,1,3)",
        "e_zblwr(z_sd,8,0,2)",
        "e_zblwr(z_num1,20,1,4)",
        "e_zblwr(z_num2,20,1,4)",
        "e_zblwr(z_num3,20,1,4)",
        "e_zbfq_custom(z_hz,4,8,12,17,22)",
        "e_zbfq_custom(z_hz,5,10,15,20)",
    };
    return pool;
}

// Builds a weighted sum of random terms as text. The simple form has a fixed shape,
// "(417*ref(z_hw,1))+(52*ref(z_hw,2))+..." up to ref(z_hw,6), with only the six weights random.
// The other form takes its terms from the pool and gives something like
// "ref(417*(z_kd)+52*(z_num1%3)+8*(z_hw),1)".
std::string make_random_gs(bool simple) {
    std::string t;
    if (simple) {
        for (int i = 1; i <= 6; ++i)
            t += std::string(i > 1 ? "+" : "") + "(" + std::to_string(random_between(0, 999)) + "*ref(z_hw," +
                 std::to_string(i) + "))";
        return t;
    }
    const std::vector<std::string>& pool = random_gs_pool();
    // At least 3 and at most 8 terms. The same pool line can come up more than once, and a weight
    // can be 0.
    const int32_t terms = 3 + random_between(0, 5);
    for (int32_t k = 0; k < terms; ++k) {
        // The weight and the pool index are drawn in separate statements, so their order is fixed.
        // Inside one expression the language would leave the order of the two draws open, and the
        // same random sequence could give different texts.
        const int32_t r = random_between(0, 999);
        const std::string& line = pool[size_t(random_between(0, int32_t(pool.size()) - 1))];
        // Pool lines are bare expressions such as z_num1+z_num2, so the brackets are needed for
        // the weight to multiply the whole line and not just its first operand.
        t += std::string(k > 0 ? "+" : "") + std::to_string(r) + "*(" + line + ")";
    }
    // The lag of 1 wraps the whole sum here, whereas the simple form lags each term by itself, by
    // 1 to 6. Neither form has an outermost term without a lag.
    return "ref(" + t + ",1)";
}

namespace {

// Folds a formula into an item's value range by remainder and offset. For a range of 1 to 80 the
// text is "(...)%80+1", so a value of 85 becomes 5+1 = 6; for 0 to 9 it is "(...)%10+0". The mark
// in front of a simple text sends it to the interpreter, so simple must be the same flag that
// random_gs was drawn with.
std::string item_gs_of(const std::string& random_gs, bool simple, int32_t from, int32_t to) {
    return std::string(simple ? INTERPRETED_MARK : "") + "(" + random_gs + ")%" +
           std::to_string(to - from + 1) + "+" + std::to_string(from);
}

} // namespace

// Draws a fresh formula on each call, outside any formula_stream. The searches below call
// item_gs_of directly, because their texts must come from the stream.
std::string make_item_gs(bool simple, int32_t from, int32_t to) {
    return item_gs_of(make_random_gs(simple), simple, from, to);
}

namespace {

// What the limits of one item read from its wrong flags.
struct item_figures {
    int32_t right = 0;
    int32_t longest_wrong = 0;
    int32_t last_wrong = 0; // wrong periods at the end, counted back from the last
};

// Reads column i of the flags in one pass from the oldest period to the newest. With flags
// 0,1,1,0,1 it gives right = 2, longest_wrong = 2 and last_wrong = 1.
item_figures figures_of(const mlszh_judgement& j, size_t i) {
    item_figures f;
    int32_t run = 0;
    for (int32_t p = 0; p < j.periods; ++p) {
        const bool wrong = j.wrong[size_t(p)][i] != 0;
        f.right += wrong ? 0 : 1;
        run = wrong ? run + 1 : 0;
        f.longest_wrong = std::max(f.longest_wrong, run);
    }
    // After the loop, run is the streak still open at the newest period, and it is 0 when that
    // period was right.
    f.last_wrong = run;
    return f;
}

// Tests the limits that concern one item alone. Both accuracy bounds are inclusive, and a longest
// wrong run equal to item_run still passes.
bool item_ok(const item_figures& f, int32_t periods, const mlszh_limits& l) {
    const double accuracy = double(accuracy_tenths(f.right, periods)) / 10.0;
    // The accuracy comes from a division by 10 and may differ from an equal limit in its last
    // binary digit. The small tolerance keeps a value that sits exactly on a bound from being
    // refused.
    if (accuracy < l.accuracy_from - 1e-9 || accuracy > l.accuracy_to + 1e-9)
        return false;
    return !(l.item_run_on && f.longest_wrong > l.item_run);
}

// The scheme run and per-period limits over the wrong items of each period.
bool periods_ok(const std::vector<int32_t>& wrong_count, const mlszh_limits& l) {
    // Counts consecutive periods with at least one wrong item, whichever item it was. Counts of
    // 1,2,0,1 give a longest run of 2 and a per-period peak of 2; limits of 2 accept that and
    // limits of 1 refuse it.
    int32_t run = 0;
    for (int32_t w : wrong_count) {
        run = w >= 1 ? run + 1 : 0;
        if (l.scheme_run_on && run > l.scheme_run)
            return false;
        if (l.per_period_on && w > l.per_period)
            return false;
    }
    return true;
}

// Sums only the first items columns of each period. The flags are 0 or 1, so the sum is the number
// of wrong items. The formula search relies on the cut-off to leave out columns of items it has
// not reached yet.
std::vector<int32_t> wrong_counts(const mlszh_judgement& j, size_t items) {
    std::vector<int32_t> count(size_t(j.periods), 0);
    for (int32_t p = 0; p < j.periods; ++p)
        for (size_t i = 0; i < items; ++i)
            count[size_t(p)] += j.wrong[size_t(p)][i];
    return count;
}

} // namespace

// Judges all items of an attempt at once, since they share the four magic formulas and cannot be
// accepted separately. The per-item limits come first, then the limits over whole periods, then
// the required losing streak at the end.
bool magic_attempt_accepted(const mlszh_judgement& j, const mlszh_limits& l) {
    const size_t items = j.wrong.empty() ? 0 : j.wrong[0].size();
    if (items == 0)
        return true; // no item can fail
    for (size_t i = 0; i < items; ++i)
        if (!item_ok(figures_of(j, i), j.periods, l))
            return false;
    const std::vector<int32_t> count = wrong_counts(j, items);
    if (!periods_ok(count, l))
        return false;
    // This limit is a minimum, unlike the run limits above: the newest last_wrong periods must
    // have every item wrong. With 3 items and counts ending in 1,3,3 the streak is 2, so a limit
    // of 2 accepts and a limit of 3 refuses.
    if (l.last_wrong_on) {
        int32_t all_wrong = 0;
        for (int32_t p = j.periods - 1; p >= 0 && count[size_t(p)] == int32_t(items); --p)
            ++all_wrong;
        if (all_wrong < l.last_wrong)
            return false;
    }
    return true;
}

// Judges item s on top of items 0 to s-1, whose columns of j must already hold the flags of their
// kept formulas. Only item s is tested against the per-item limits, because the earlier ones
// passed them when they were kept.
bool formula_item_accepted(const mlszh_judgement& j, int32_t s, const mlszh_limits& l) {
    const item_figures f = figures_of(j, size_t(s));
    if (!item_ok(f, j.periods, l))
        return false;
    // Asking each item for its own losing streak amounts to the scheme-wide test of the magic
    // mode: once every item was wrong in the last n periods, those n periods have all items wrong.
    if (l.last_wrong_on && f.last_wrong < l.last_wrong)
        return false;
    // Another item can only raise the wrong counts of the periods, so a combination that breaks
    // these limits now could not be mended by later items.
    return periods_ok(wrong_counts(j, size_t(s) + 1), l);
}

namespace {

// What every attempt of a search reads: per test period the draw, and per item its indicator's
// values (indicator categories) and, in magic mode, its ranking.
struct prepared_search {
    // Record number of the first test period. The period index k used in the vectors below stands
    // for record first + k.
    int32_t first = 1;
    int32_t periods = 0;
    std::vector<std::vector<int32_t>> draws;               // [period]
    std::vector<std::vector<int32_t>> actual;              // [item][period]
    std::vector<std::vector<std::vector<int32_t>>> ranked; // [item][period]
    // Which of the four magic formulas at least one item refers to, set in magic mode only. The
    // others are drawn and returned like these, but never compiled or evaluated.
    std::array<bool, 4> kinds_used{};
};

// Does the work that is the same for every attempt, so that an attempt costs only its own
// formulas. A test span that is empty or reaches outside the table raises range_error before any
// formula is drawn.
prepared_search prepare(t_s_dm& dm, const mlszh_search& s) {
    prepared_search p;
    p.first = s.first_rec;
    p.periods = s.periods;
    if (s.periods < 1 || s.first_rec < 1 || s.first_rec + s.periods - 1 > dm.record_count())
        throw range_error();
    for (int32_t k = 0; k < s.periods; ++k) {
        const tdm_rec& rec = dm.record(s.first_rec + k);
        // The draw is fields 1 to main_count; field 0 is skipped.
        p.draws.emplace_back(rec.fields + 1, rec.fields + 1 + main_count);
    }
    // Items often share an indicator, so its column is evaluated once per distinct text. values_of
    // hands out references into this map, which stay valid while further texts are added because
    // std::map does not move its elements.
    std::map<std::string, std::vector<int32_t>> values;
    const auto values_of = [&](const std::string& text) -> const std::vector<int32_t>& {
        auto at = values.find(text);
        if (at == values.end())
            at = values.emplace(text, formula_values_per_record(dm, text)).first;
        return at->second;
    };
    for (const tmlszh_fa_data& d : s.items) {
        // Every item gets an entry in actual and in ranked, even when it stays at zeros or empty,
        // so that both can be indexed by the item's position in the scheme.
        std::vector<int32_t>& actual = p.actual.emplace_back(size_t(s.periods), 0);
        if (!is_whole_number_category(d.b_category)) {
            const std::vector<int32_t>& v = values_of(d.str_zb);
            // The columns are indexed by record number while actual is indexed by period: with
            // first_rec 101, period 0 takes v[101].
            for (int32_t k = 0; k < s.periods; ++k)
                actual[size_t(k)] = v[size_t(s.first_rec + k)];
        }
        auto& ranked = p.ranked.emplace_back();
        // Rankings serve only the magic pick. In the other mode an item predicts through its own
        // formula, so the index check below does not apply to it either.
        if (s.mode != 0)
            continue;
        if (d.i_ms_index < 0 || d.i_ms_index > 3)
            throw range_error();
        p.kinds_used[size_t(d.i_ms_index)] = true;
        const std::vector<int32_t>& base =
            values_of(is_whole_number_category(d.b_category) ? MLSZH_WHOLE_NUMBER_BASE : d.str_zb);
        for (int32_t k = 0; k < s.periods; ++k)
            ranked.push_back(magic_ranking(base, s.first_rec + k, d.i_from, d.i_to, d.i_ms_index));
    }
    return p;
}

// The wrong flags of one magic attempt; nothing when one of its formulas does not compile, raises
// or gives a negative value.
std::optional<mlszh_judgement> judge_magic(const prepared_search& p, const mlszh_search& s,
                                           const std::array<std::string, 4>& gs) {
    t_s_dm& dm = *work_dm;
    // No walk is marked around a search or an attempt: the walks' store keeps values by tree, and
    // the trees of one attempt are freed before the next one's are made.
    const cursor_guard back(dm, cursor_guard::walk_mark::unmarked);
    // The columns are evaluated from the record before the first test period up to the one before
    // the last. For first 101 and 50 periods that is records 100 to 149, and slot 150 stays 0.
    const int32_t last = p.first + p.periods - 1;
    const int32_t low = std::max(p.first - 1, 1);
    std::array<std::vector<int32_t>, 4> magic;
    try {
        for (size_t k = 0; k < 4; ++k) {
            if (!p.kinds_used[k])
                continue;
            dm.set_rec_no(low);
            tbtree_handle root = compile_or_empty(gs[k]);
            if (!root)
                return std::nullopt;
            magic[k].assign(size_t(last) + 1, 0);
            {
                // One walk over the whole column while its tree lives, so what the walks inside
                // the formula read (omissions, counts) serves the next records too. It ends
                // before the tree goes: the store keeps values by tree.
                const cursor_guard column(dm);
                // The second condition forces one evaluation when low equals last, which happens
                // when the only test period is record 1, having no record before it.
                for (int32_t rec = low; rec < last || rec == low; ++rec)
                    magic[k][size_t(rec)] = eval_on(dm, *root, rec);
            }
            root.reset();
        }
        mlszh_judgement j;
        j.periods = p.periods;
        j.wrong.assign(size_t(p.periods), std::vector<uint8_t>(s.items.size(), 0));
        for (size_t i = 0; i < s.items.size(); ++i) {
            const tmlszh_fa_data& d = s.items[i];
            for (int32_t k = 0; k < p.periods; ++k) {
                const int32_t v = magic_pick(p.ranked[i][size_t(k)], magic[size_t(d.i_ms_index)], p.first + k,
                                             d.i_ms_index);
                // Flags are stored as 1 for wrong, so that wrong_counts can simply add them up.
                j.wrong[size_t(k)][i] =
                    mlszh_item_right(d, v, p.draws[size_t(k)], p.actual[i][size_t(k)]) ? 0 : 1;
            }
        }
        return j;
    } catch (const std::exception&) {
        // A formula that raises makes the attempt refused, and search_magic goes on to the next
        // one. The formula search differs: there a failing formula ends the search with an error.
        return std::nullopt;
    }
}

// The random formulas of a search in the order they are drawn from the one random source, drawn
// as the attempts ask for them. Attempts are handed out in order, so what attempt i reads is the
// same however many run at once; an entry goes once its attempt and all before it are judged,
// but never one after the first accepted attempt (the next item's search starts there).
class formula_stream {
public:
    explicit formula_stream(bool simple) : simple(simple) {}

    // Draws entries up to i in order under the lock, so entry i is the i-th drawn whichever thread
    // asks first. The text is returned as a copy, because the entry may be dropped once the lock
    // is released. An entry must not be asked for again after it was dropped, since i - base would
    // be negative.
    std::string at(int64_t i) {
        const std::lock_guard lock(m);
        while (base + int64_t(entries.size()) <= i)
            entries.push_back({make_random_gs(simple), false});
        return entries[size_t(i - base)].text;
    }
    // Entries first..last are judged; keep_from() and after stay. It is asked under the stream's
    // lock: an attempt is accepted before its entries are marked judged, so an entry is never let
    // go past one that an accepted attempt has read, however the judging threads interleave.
    void judged(int64_t first, int64_t last, const std::function<int64_t()>& keep_from) {
        const std::lock_guard lock(m);
        for (int64_t i = std::max(first, base); i <= last && i - base < int64_t(entries.size()); ++i)
            entries[size_t(i - base)].done = true;
        const int64_t keep = keep_from();
        // Only the finished front is dropped, so an entry still being judged holds back all
        // entries behind it. base moves with each removal, which keeps entry number i at position
        // i - base.
        while (!entries.empty() && entries.front().done && base < keep) {
            entries.pop_front();
            ++base;
        }
    }
    // The next search starts at entry i: the entries before it go, and those after it, drawn
    // ahead by the last search's threads, are that search's to judge.
    void forget_before(int64_t i) {
        const std::lock_guard lock(m);
        while (!entries.empty() && base < i) {
            entries.pop_front();
            ++base;
        }
        for (entry& e : entries)
            e.done = false;
    }

private:
    struct entry {
        std::string text;
        bool done;
    };
    bool simple;
    std::mutex m;
    int64_t base = 0;
    std::deque<entry> entries;
};

// The first attempt in drawing order with a verdict (1 accepted, 2 its formula failed), attempt
// i reading per entries of the stream from start + i * per. The workers live for the whole search.
struct first_verdict {
    int64_t index = -1; // -1: stopped first
    int verdict = 0;
    std::vector<std::string> texts; // of that attempt, or of the last one judged when stopped
    int64_t judged = 0;
};

// Runs judge over successive groups of per entries until one returns a nonzero verdict or the user
// cancels. An attempt numbered above the best so far is skipped, while a lower one that is already
// under way may still replace it. This makes the result the first verdict in drawing order.
first_verdict find_first(formula_stream& stream, int64_t start, int per, int threads, walk_control& user,
                         const walk_wait_hook& wait, const search_progress& progress,
                         const std::function<int(const std::vector<std::string>&)>& judge) {
    constexpr int64_t none = std::numeric_limits<int64_t>::max();
    std::atomic<int64_t> best{none};
    std::atomic<int64_t> judged{0};
    std::mutex lock;
    first_verdict out;
    // A control of its own lets a verdict stop the workers without setting the caller's cancel
    // flag. Setting that flag would look like a stop by the user and would also end the searches
    // of the items that follow.
    walk_control inner;
    // The largest int32_t as task count means practically without end; cancellation is what ends
    // the run.
    run_ordered_tasks(
        threads, std::numeric_limits<int32_t>::max(),
        [&](int32_t i, int) {
            if (user.cancel.load()) {
                inner.cancel = true;
                return;
            }
            // A skipped attempt neither reads nor marks its entries, so they stay in the stream
            // for the next item's search.
            if (i > best.load())
                return;
            // The multiplication is done in 64 bits, since the attempt number times four can
            // exceed 32 bits.
            const int64_t first = start + int64_t(i) * per;
            std::vector<std::string> texts;
            for (int k = 0; k < per; ++k)
                texts.push_back(stream.at(first + k));
            const int v = judge(texts);
            {
                const std::lock_guard guard(lock);
                // The comparison is repeated under the lock, because another thread may have set a
                // lower best while this attempt was being judged.
                if (v != 0 && i < best.load()) {
                    best = i;
                    out.verdict = v;
                    out.texts = texts;
                    inner.cancel = true;
                } else if (best.load() == none) {
                    // Until there is a verdict, the texts judged last are remembered, so a stopped
                    // search still has a formula to show.
                    out.texts = texts;
                }
            }
            stream.judged(first, first + per - 1, [&] {
                const int64_t b = best.load();
                // With start 10, one entry per attempt and attempt 5 accepted, entry 16 is the
                // first to keep.
                return b == none ? none : start + (b + 1) * per;
            });
            const int64_t n = judged.fetch_add(1) + 1;
            // One thread works on the window thread itself: the caller's window paints here.
            if (threads == 1 && progress && n % 16 == 0)
                progress(n);
        },
        &inner, wait);
    out.judged = judged.load();
    // A cancel by the user wins even when an attempt was accepted in the meantime: index stays -1
    // and the callers treat the search as stopped.
    if (best.load() != none && !user.cancel.load())
        out.index = best.load();
    return out;
}

void search_magic(const prepared_search& p, const mlszh_search& s, int threads, walk_control& ctl,
                  const walk_wait_hook& wait, const search_progress& progress, mlszh_search_result& result) {
    // Magic formulas are drawn in the form that is not simple, whatever s.simple says. Attempt i
    // uses entries 4i to 4i+3, one for each of the four formulas.
    formula_stream stream(false);
    const auto to_gs = [](const std::vector<std::string>& t) {
        return std::array<std::string, 4>{t[0], t[1], t[2], t[3]};
    };
    // Without limits to test, or without items to test them on, the first four formulas are taken
    // unjudged.
    if (s.random_only || s.items.empty()) {
        result.gs = {stream.at(0), stream.at(1), stream.at(2), stream.at(3)};
        result.attempts = 1;
        return;
    }
    const first_verdict f =
        find_first(stream, 0, 4, threads, ctl, wait, progress, [&](const std::vector<std::string>& t) {
            const std::optional<mlszh_judgement> j = judge_magic(p, s, to_gs(t));
            return j && magic_attempt_accepted(*j, s.limits) ? 1 : 0;
        });
    if (!f.texts.empty())
        result.gs = to_gs(f.texts);
    if (f.index < 0) {
        result.stopped = true;
        result.attempts = f.judged;
        return;
    }
    // Counts attempts in drawing order up to the accepted one. Extra attempts judged by other
    // threads are left out, so the number does not depend on the thread count; after a stop it is
    // the number judged.
    result.attempts = f.index + 1;
}

void search_formulas(const prepared_search& p, const mlszh_search& s, int threads, walk_control& ctl,
                     const walk_wait_hook& wait, const search_progress& progress,
                     mlszh_search_result& result) {
    // Flags of the items settled so far; columns of later items are still 0. It changes only
    // between two searches, while no attempt is reading it.
    mlszh_judgement kept;
    kept.periods = p.periods;
    kept.wrong.assign(size_t(p.periods), std::vector<uint8_t>(s.items.size(), 0));
    formula_stream stream(s.simple);
    int64_t pos = 0;
    const auto flags_of = [&](const tmlszh_fa_data& d, size_t item, const formula_column& c,
                              std::vector<std::vector<uint8_t>>& wrong) {
        for (int32_t q = 0; q < p.periods; ++q)
            wrong[size_t(q)][item] =
                mlszh_item_right(d, c.values[size_t(q)], p.draws[size_t(q)], p.actual[item][size_t(q)]) ? 0
                                                                                                        : 1;
    };
    for (size_t item = 0; item < result.items.size(); ++item) {
        tmlszh_fa_data& d = result.items[item];
        if (s.random_only) {
            // Each item takes the next entry of the stream without any judging, and kept is not
            // touched.
            d.str_gs = item_gs_of(stream.at(pos++), s.simple, d.i_from, d.i_to);
            continue;
        }
        const first_verdict f =
            find_first(stream, pos, 1, threads, ctl, wait, progress, [&](const std::vector<std::string>& t) {
                // Each attempt makes an interpreter of its own, so attempts running at the same
                // time share no interpreter state.
                tgs interp;
                const formula_column c = evaluate_formula_column(item_gs_of(t[0], s.simple, d.i_from, d.i_to),
                                                                 p.first, p.periods, interp);
                // One failed row is enough for verdict 2, which ends the item's search just as an
                // acceptance does.
                if (c.first_failed_row >= 0)
                    return 2;
                // Works on a copy, because several threads fill the same item column with the
                // flags of different formulas at once.
                mlszh_judgement j = kept;
                flags_of(d, item, c, j.wrong);
                return formula_item_accepted(j, int32_t(item), s.limits) ? 1 : 0;
            });
        if (f.index < 0) {
            // The item keeps the formula under test.
            if (!f.texts.empty())
                d.str_gs = item_gs_of(f.texts[0], s.simple, d.i_from, d.i_to);
            result.stopped = true;
            result.attempts += f.judged;
            return;
        }
        result.attempts += f.index + 1;
        // d.str_gs is set only after the verdict is checked, so on a failed formula the item keeps
        // its earlier text, and items settled before it keep their new ones.
        const std::string gs = item_gs_of(f.texts[0], s.simple, d.i_from, d.i_to);
        if (f.verdict == 2) {
            // A formula that cannot be read is never kept.
            result.error = s.simple ? "简易公式有误！" : "公式有误！";
            result.stopped = true;
            return;
        }
        d.str_gs = gs;
        // f.index counts from pos, so the accepted attempt and those before it used f.index + 1
        // entries. Entries drawn beyond that open the next item's search, which keeps the result
        // the same for any number of threads.
        pos += f.index + 1;
        stream.forget_before(pos);
        // The kept item's flags count for the items after it.
        tgs interp;
        // The column is evaluated a second time because the one computed while judging stayed
        // inside the worker's attempt; find_first hands back only the text.
        flags_of(d, item, evaluate_formula_column(d.str_gs, p.first, p.periods, interp), kept.wrong);
        if (progress)
            progress(result.attempts);
    }
}

} // namespace

// In magic mode the answer is in result.gs and the items come back as they were given; otherwise
// the formulas are written into the str_gs of result.items. The caller's search is not modified,
// and a null control just means that nothing can cancel the run.
mlszh_search_result run_mlszh_search(const mlszh_search& search, int threads, walk_control* control,
                                     const walk_wait_hook& wait, const search_progress& progress) {
    mlszh_search_result result;
    result.items = search.items;
    t_s_dm& dm = *work_dm;
    // No walk is marked around a search or an attempt: the walks' store keeps values by tree, and
    // the trees of one attempt are freed before the next one's are made.
    const cursor_guard back(dm, cursor_guard::walk_mark::unmarked);
    const prepared_search p = prepare(dm, search);
    walk_control own;
    walk_control& ctl = control ? *control : own;
    threads = std::max(1, threads);
    if (search.mode == 0)
        search_magic(p, search, threads, ctl, wait, progress, result);
    else
        search_formulas(p, search, threads, ctl, wait, progress, result);
    return result;
}
