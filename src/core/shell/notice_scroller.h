// The notice scroller: every tick moves the first notice list's text in its strip label and the
// second list's marquee. A notice of the first list slides in from above, stands for 400 ticks,
// then either slides down out of the label or, when it is wider than the label, runs sideways
// until its end has left it; the next notice follows. The marquee runs right to left without
// stopping. The window measures the texts and labels and paints where a tick says.
#pragma once

#include <string>

#include "core/shell/online_notice.h"

// The sizes of one tick, in pixels: the current text of each list and its label.
struct notice_measures {
    int text1_width = 0, text1_height = 0, label1_width = 0, label1_height = 0;
    int text2_width = 0, label2_width = 0;
};

// Where to draw each list's text this tick.
struct notice_frame {
    std::string text1;
    int x1 = 1, y1 = 0;
    std::string text2;
    int x2 = 0, y2 = 1;
};

class notice_scroller {
public:
    static constexpr int pause_ticks = 400;

    notice_scroller(tnoticeinfo& first, tnoticeinfo& second) : first(first), second(second) {}

    // The strip was laid out again: the first text starts above its label.
    void strip_laid_out(int label1_height) { tag1 = -label1_height; }
    // Fills empty lists with their defaults; the texts the next tick shows.
    const std::string& current_text1();
    const std::string& current_text2();
    notice_frame tick(const notice_measures& m);

    int tag1 = 0; // vertical offset while sliding, horizontal while running sideways
    int tag2 = 0; // horizontal offset of the marquee
    int notice_pause_ticks = 0;
    bool notice_horizontal = false;

private:
    tnoticeinfo& first;
    tnoticeinfo& second;
};
