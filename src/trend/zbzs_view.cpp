/*
 * Turns an indicator formula into two linked charts, the indicator in zb and a feature derived
 * from it in tz, and keeps their windows, value ranges and dialog settings in step.
 * calc_zbzs_series fills the points, place_zbzs_charts sets the rectangles, and
 * prepare_zbzs_charts then works out ranges and scales from both. zb leads: window, zoom and
 * statistics range are decided on it and copied to tz. Zooming or applying settings changes stored
 * state without rescaling, so prepare_zbzs_charts has to run again before painting. Points are
 * numbered from 1 and slot 0 is unused.
 */
#include "trend/zbzs_view.h"

#include <algorithm>
#include <cstdlib>

#include "core/convert.h"
#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/text_list.h"
#include "formula/compile/compiler.h"
#include "formula/support/number_class.h"
#include "formula/tree/cursor.h"

namespace {
// Labels are written by index, without growing the container. The first text belongs to value 1,
// because label_of reads labels[v - 1]; features with labels therefore yield values from 1 up.
void set_labels(t_s_zsd& chart, std::initializer_list<const char*> texts) {
    chart.use_labels = true;
    chart.label_count = static_cast<int32_t>(texts.size());
    size_t i = 0;
    for (const char* t : texts)
        chart.labels[i++] = t;
}

std::string feature_name(const zbzs_feature& f) {
    switch (f.kind) {
    case zbzs_feature::dx:
        return "大小";
    case zbzs_feature::ys:
        return "除" + f.divisor_text + "余数";
    default:
        return f.tz_text;
    }
}

// Feature value g of point i; omissions come from one pass over the finished indicator series.
int32_t feature_value(const zbzs_feature& f, const t_s_zsd& zb, int32_t i, int32_t sj,
                      const zsd_omissions& om) {
    const int32_t v = zb.value(i);
    // With middle 17, a value of 16 gives 1 (小) and 17 itself gives 2 (大).
    if (f.kind == zbzs_feature::dx)
        return v < f.middle ? 1 : 2;
    // A zero divisor passes the value through, since the modulo would be undefined.
    if (f.kind == zbzs_feature::ys)
        return f.divisor == 0 ? v : v % f.divisor;
    switch (f.tz_index) {
    case 0:
        // Maps an sj result of 1 to 1 (降) and of 0 to 2 (升), the values the two labels stand for.
        return std::abs(sj - 2);
    case 1:
        // The +1 shifts the result onto the labels: 7 gives 2 (奇), 8 gives 1 (偶).
        return v % 2 + 1;
    case 2:
        return is_prime(v) + 1;
    case 3:
        return v % 3 + 1;
    case 4:
        return v % 10;
    case 5:
        return zb.zf_at(i);
    case 6:
        // om has entries just for indexes 6 and 7; the caller leaves it empty for the other
        // features.
        return om.ylz[size_t(i)];
    case 7:
        return om.ylz_zf[size_t(i)];
    default:
        return 0;
    }
}

// The value range of one chart by its y_mode; the raw minimum and maximum it saw.
zsd_min_max set_value_range(t_s_zsd& c, int32_t window_last, int32_t numbers_per_draw) {
    // A flat series gets an artificial height, because prepare_scale divides by y_max - y_min.
    // With six numbers per draw and every value 5, the range becomes 5..10.
    const int32_t widen = std::max(numbers_per_draw - 1, 1);
    const zsd_min_max all = c.get_min_max(1, c.last_index);
    zsd_min_max raw = all;
    if (c.y_mode == 1)
        raw = c.get_min_max(c.first_index, window_last);
    c.y_min = raw.min;
    c.y_max = raw.max == raw.min ? raw.min + widen : raw.max;
    // A limit not above the minimum leaves the regular range.
    if (c.y_mode == 2 && c.y_limit > all.min) {
        // The limit is compared with the minimum of the whole series, not of the window, so the
        // axis stays put while scrolling.
        c.y_min = all.min;
        c.y_max = c.y_limit;
    }
    return raw;
}

// Brings both ends into 1..last and then into order. For an empty series both become 1.
void clamp_range(int32_t& from, int32_t& to, int32_t last) {
    from = std::clamp(from, 1, std::max(last, 1));
    to = std::clamp(to, 1, std::max(last, 1));
    if (from > to)
        std::swap(from, to);
}

std::string stats_line(const t_s_zsd& c) {
    const zsd_min_max mm = c.get_min_max(c.stat_from, c.stat_to);
    const zsd_runs same = c.same_runs(c.stat_from, c.stat_to);
    const zsd_runs rise = c.rise_runs(c.stat_from, c.stat_to);
    const zsd_runs fall = c.fall_runs(c.stat_from, c.stat_to);
    auto n = [](int32_t v) { return std::to_string(v); };
    auto group = [&](const char* kind, const zsd_runs& r) {
        return std::string("（最小") + kind + "：" + n(r.shortest) + "；最大" + kind + "：" + n(r.longest) +
               "；当前" + kind + "：" + n(r.current) + "）；";
    };
    // The middle value is the midpoint of the extremes in integer division, not a median: 3 and 10
    // give 6.
    return c.title + "统计结果：" + "（最小值：" + n(mm.min) + "；最大值：" + n(mm.max) + "；中间值：" +
           n((mm.max + mm.min) / 2) + "）；" + group("遗传", same) + group("升序", rise) +
           group("降序", fall);
}
} // namespace

bool calc_zbzs_series(t_s_zsd& zb, t_s_zsd& tz, const std::string& code, const std::string& caption,
                      const zbzs_feature& feature) {
    // Evaluation moves the table's current record; the guard puts it back on every way out,
    // including an exception.
    const cursor_guard back;
    const int32_t count = work_dm->record_count();
    if (count == 0) {
        // Nothing to evaluate on: both charts are empty.
        for (t_s_zsd* c : {&zb, &tz}) {
            // One blank point keeps slot 0 present, so code that counts from 1 sees the same
            // layout as with data.
            c->points.assign(1, zsd_point{});
            c->last_index = 0;
        }
        return true;
    }
    tbtree_handle tree = compile_or_empty(code);
    if (!tree) {
        show_message("无权限使用该指标，或指标有误");
        return false;
    }
    // Only 升降 needs this second formula, so its failure to compile matters for that feature alone.
    tbtree_handle sj_tree = compile_or_empty("sj(" + code + ")");
    const bool rise_fall = feature.kind == zbzs_feature::tz && feature.tz_index == 0;
    if (rise_fall && !sj_tree) {
        show_message("无权限使用该指标，或指标有误");
        return false;
    }

    // Values are gathered in local vectors and moved into the charts after the loop. An evaluation
    // that throws halfway thus leaves both charts untouched.
    std::vector<zsd_point> values(size_t(count) + 1);
    std::vector<int32_t> sj(size_t(count) + 1, 0);
    for (int32_t i = 1; i <= count; ++i) {
        work_dm->set_rec_no(i);
        // Point i belongs to record i and takes its period from field 0. The absolute value keeps
        // the remainders in feature_value from going negative.
        values[size_t(i)] = {work_dm->field(0), std::abs(walk_value(*tree))};
        if (rise_fall)
            sj[size_t(i)] = walk_value(*sj_tree);
    }

    zb.points = std::move(values);
    zb.last_index = count;
    zb.title = caption;
    // The copy gives tz the same periods; its values are overwritten at the end. feature_value
    // reads neighbours from zb, so overwriting tz point by point does not disturb it.
    tz.points = zb.points;
    tz.last_index = count;
    tz.title = caption + "的" + feature_name(feature);
    // Labels of a previously chosen feature must go, or a plain numeric feature would be drawn
    // with them.
    tz.use_labels = false;
    tz.label_count = 0;
    if (feature.kind == zbzs_feature::dx) {
        set_labels(tz, {"小", "大"});
    } else if (feature.kind == zbzs_feature::tz) {
        switch (feature.tz_index) {
        case 0:
            set_labels(tz, {"降", "升"});
            break;
        case 1:
            set_labels(tz, {"偶", "奇"});
            break;
        case 2:
            set_labels(tz, {"合", "质"});
            break;
        case 3:
            set_labels(tz, {"0", "1", "2"});
            break;
        default:
            break;
        }
    }
    const bool omissions =
        feature.kind == zbzs_feature::tz && (feature.tz_index == 6 || feature.tz_index == 7);
    // Computed once for all points; asking ylz_at for each point would rescan the series every
    // time.
    const zsd_omissions om = omissions ? omission_series(zb) : zsd_omissions{};
    for (int32_t i = 1; i <= count; ++i)
        tz.points[size_t(i)].value = feature_value(feature, zb, i, sj[size_t(i)], om);
    return true;
}

void place_zbzs_charts(t_s_zsd& zb, t_s_zsd& tz, int show_mode, int32_t w, int32_t h, int32_t text_height,
                       int32_t digit_width) {
    tz.mark_color = tz.line_color = rgb(255, 0, 0);
    zb.line_color = rgb(0, 0, 255);
    zb.mark_radius = tz.mark_radius = 3;
    // The top margin holds one text line, or two when label_pos is 2.
    const int32_t m = zb.label_pos == 2 ? 2 * text_height + 15 : text_height + 10;
    zb.visible = show_mode != zbzs_show_feature;
    tz.visible = show_mode != zbzs_show_indicator;
    if (show_mode == zbzs_show_both) {
        // At h = 600 the upper frame spans 10..280 and the lower one 310..580.
        zb.frame_rect = {10, 10, w - 20, h / 2 - 20};
        tz.frame_rect = {10, h / 2 + 10, w - 20, h - 20};
    } else {
        (zb.visible ? zb : tz).frame_rect = {10, 10, w - 20, h - 20};
    }
    for (t_s_zsd* c : {&zb, &tz})
        if (c->visible)
            c->plot_rect = {std::max(30, 5 * digit_width + 15), m,
                            c->frame_rect.width() - std::max(20, 7 * digit_width / 2 + 6),
                            c->frame_rect.height() - text_height - 10};
}

bool prepare_zbzs_charts(t_s_zsd& zb, t_s_zsd& tz, int32_t numbers_per_draw) {
    // The window comes first: a compact range is taken over what the charts show.
    if (zb.first_index == 0)
        zb.first_index = std::max(zb.last_index - zb.window + 1, 1);
    // Also catches a window start left over from a longer series.
    zb.first_index = std::clamp(zb.first_index, 1, std::max(zb.last_index, 1));
    tz.first_index = zb.first_index;
    tz.window = zb.window;
    const int32_t window_last = std::min(zb.first_index + zb.window - 1, zb.last_index);
    const zsd_min_max raw = set_value_range(zb, window_last, numbers_per_draw);
    set_value_range(tz, window_last, numbers_per_draw);
    const bool inaccessible = raw.min == 999 && raw.max == 999;
    if (inaccessible)
        zb.y_min = 0;
    // Overrides the computed range: with labels 1..n the axis runs 0..n + 1, leaving one free unit
    // below and above. It has to come before prepare_scale, which uses these limits.
    if (tz.use_labels) {
        tz.y_min = 0;
        tz.y_max = tz.label_count + 1;
    }
    zb.prepare_scale();
    tz.prepare_scale();
    return inaccessible;
}

bool zbzs_zoom_in(t_s_zsd& zb, t_s_zsd& tz) {
    // A window of 7 may shrink to 2; from 6 it would reach 1, and prepare_scale divides by window
    // - 1. The start must also stay within the series.
    if (zb.first_index + 5 > zb.last_index || zb.window <= 6)
        return false;
    // Both change by five, so the right end, first_index + window - 1, stays where it is.
    zb.window -= 5;
    zb.first_index += 5;
    tz.window = zb.window;
    tz.first_index = zb.first_index;
    return true;
}

bool zbzs_zoom_out(t_s_zsd& zb, t_s_zsd& tz) {
    // The smallest start that may still move is 7, which becomes 2.
    if (zb.first_index <= 6)
        return false;
    zb.window += 5;
    zb.first_index -= 5;
    tz.window = zb.window;
    tz.first_index = zb.first_index;
    return true;
}

std::vector<std::string> zbzs_stats_lines(t_s_zsd& zb, t_s_zsd& tz) {
    if (zb.last_index < 1)
        return {};
    // Modes 0 and 1 recompute the range on each call, so it follows new records and scrolling. Any
    // other mode keeps the stored range.
    if (zb.stat_mode == 0) {
        zb.stat_from = 1;
        zb.stat_to = zb.last_index;
    } else if (zb.stat_mode == 1) {
        zb.stat_from = zb.first_index;
        zb.stat_to = std::min(zb.first_index + zb.window - 1, zb.last_index);
    }
    // A set range may outlive records deleted since.
    clamp_range(zb.stat_from, zb.stat_to, zb.last_index);
    // tz takes the range from zb, so both lines cover the same periods.
    tz.stat_from = zb.stat_from;
    tz.stat_to = zb.stat_to;
    return {stats_line(zb), stats_line(tz),
            "（统计范围：从" + std::to_string(zb.period(zb.stat_from)) + "至" +
                std::to_string(zb.period(zb.stat_to)) + "）（在走势图上右键菜单中可进行转至过滤等操作）"};
}

zsdset_fill fill_zsdset(const t_s_zsd& zb, int item_count) {
    zsdset_fill f;
    f.grid = zb.show_grid;
    f.values = zb.show_values;
    const int last = std::max(item_count - 1, 0);
    if (zb.stat_mode == 2) {
        // Dialog items count from 0 and points from 1; apply_zsdset adds the 1 back.
        f.from_item = std::clamp(zb.stat_from - 1, 0, last);
        f.to_item = std::clamp(zb.stat_to - 1, 0, last);
    } else {
        // Without a set range, the last 100 periods are proposed: 250 items give 150..249, and
        // fewer than 100 start at 0.
        f.from_item = std::max(item_count - 100, 0);
        f.to_item = last;
    }
    if (zb.y_mode == 2)
        f.y_limit = zb.y_limit;
    return f;
}

void apply_zsdset(const zsdset_choice& choice, t_s_zsd& zb, t_s_zsd& tz) {
    zb.show_grid = tz.show_grid = choice.grid;
    zb.show_values = tz.show_values = choice.values;
    zb.stat_mode = choice.stat_mode;
    // For the other modes the dialog's items are ignored, and zbzs_stats_lines sets the range
    // itself.
    if (choice.stat_mode == 2) {
        zb.stat_from = std::min(choice.from_item, choice.to_item) + 1;
        zb.stat_to = std::max(choice.from_item, choice.to_item) + 1;
    }
    zb.y_mode = tz.y_mode = choice.y_mode;
    if (choice.y_mode == 2)
        if (const std::optional<int32_t> limit = try_str_to_int(trim_text(choice.y_limit_text)))
            zb.y_limit = tz.y_limit = *limit;
}
