// Set-up shared by the fix/kill engine tests: a temporary data folder, a fresh scheme store, a
// fixed random seed and a small history in the working table.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/random_source.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "killfix/backtest.h"
#include "killfix/globals.h"
#include "killfix/prediction_conditions.h"
#include "test_env.h"

class killfix_test : public ::testing::Test {
protected:
    void SetUp() override {
        create_formula_engine();
        reset_killfix_state();
        seed_random_source(20240601);
        use_small_dlt_history();
        cur_cp_index = 0;
    }
    void TearDown() override { reset_killfix_state(); }

    // The file's lines as UTF-8, and whether every line ends in CRLF.
    static std::vector<std::string> file_lines(const std::string& path, bool* crlf = nullptr) {
        const std::string bytes = read_file_bytes(path);
        if (crlf)
            *crlf =
                bytes.size() >= 2 && bytes.ends_with("\r\n") && bytes.find('\n') == bytes.find("\r\n") + 1;
        const std::string text = gbk_to_utf8(bytes);
        std::vector<std::string> lines;
        for (std::string_view l : text_lines(text))
            lines.emplace_back(l);
        return lines;
    }

    temp_data_folder data;
    message_log messages;
};

// A result grid laid out as a back-test lays it out, from its period rows and prediction row (the
// last of rows): each a period text and the cells of formulas 1..n.
struct hand_row {
    std::string period;
    std::vector<std::string> cells;
};
inline tdsh_grid hand_grid(tdsh_tab tab, const std::vector<hand_row>& rows) {
    tdsh_grid g;
    const int32_t n = rows.empty() ? 0 : static_cast<int32_t>(rows.front().cells.size());
    g.periods = static_cast<int32_t>(rows.size()) - 1;
    g.rows = g.periods + 4;
    g.cols = tdsh_formula_column(tab, n) + 3;
    g.cells.resize(static_cast<size_t>(g.rows) * g.cols);
    g.at(0, 1) = g.at(g.rows - 2, 1) = "期号";
    for (size_t r = 0; r < rows.size(); ++r) {
        g.at(static_cast<int32_t>(r) + 1, 1) = rows[r].period;
        for (size_t i = 0; i < rows[r].cells.size(); ++i)
            g.at(static_cast<int32_t>(r) + 1, tdsh_formula_column(tab, static_cast<int32_t>(i) + 1)) =
                rows[r].cells[i];
    }
    g.at(g.rows - 1, 1) = "正确率";
    return g;
}

// The same with the kind a 乐透型 one whose main area is called "前区": numbers read as two digits.
class killfix_lotto_test : public killfix_test {
protected:
    void SetUp() override {
        killfix_test::SetUp();
        kept = cp_styles[0];
        cp_styles[0].lotto_type = 1;
        cp_styles[0].main_caption = "前区";
    }
    void TearDown() override {
        cp_styles[0] = kept;
        killfix_test::TearDown();
    }
    tcpstyle kept;
};
