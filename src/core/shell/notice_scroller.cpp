/*
 * Advances two notice texts by one step per tick and returns where to draw them. Each tick first
 * fills empty lists, which current and advance need: they index by count and divide by it. The
 * frame copies its texts before any advance, so a new notice shows from the next tick.
 */
#include "core/shell/notice_scroller.h"

namespace {
// An index left past the end by a shorter refill starts the list again.
const std::string& current(tnoticeinfo& list) {
    if (list.index < 0 || list.index >= list.count)
        list.index = 0;
    return list.entries[list.index].text;
}
void advance(tnoticeinfo& list) {
    list.index = (list.index + 1) % list.count;
}
} // namespace

const std::string& notice_scroller::current_text1() {
    fill_default_notices(first, second);
    return current(first);
}

const std::string& notice_scroller::current_text2() {
    fill_default_notices(first, second);
    return current(second);
}

notice_frame notice_scroller::tick(const notice_measures& m) {
    notice_frame f;
    f.text1 = current_text1();
    f.text2 = current_text2();

    if (notice_horizontal) {
        --tag1;
        f.x1 = tag1;
        f.y1 = 1;
        if (tag1 < -m.text1_width) {
            notice_horizontal = false;
            tag1 = -m.label1_height;
            advance(first);
        }
    } else {
        // With a label 20 high, tag1 climbs from -20 to 0 in 20 ticks and waits there; the step to
        // 1 ends the wait.
        if (tag1 != 0) {
            ++tag1;
        } else if (++notice_pause_ticks >= pause_ticks) {
            notice_pause_ticks = 0;
            if (m.text1_width > m.label1_width)
                notice_horizontal = true;
            else
                ++tag1;
        }
        f.x1 = 1;
        f.y1 = tag1;
        if (tag1 > m.text1_height) {
            tag1 = -m.label1_height;
            advance(first);
        }
    }

    --tag2;
    f.x2 = tag2;
    if (tag2 < -m.text2_width) {
        tag2 = m.label2_width;
        advance(second);
    }
    return f;
}
