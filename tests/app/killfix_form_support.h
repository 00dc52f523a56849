// Set-up of the fix/kill workbench's window tests: a small history as the current kind, the form
// shown on its own, and typing and clicking as a user does.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "killfix/ui/killfix_form.h"
#include "killfix/ui/tdsh_grid_view.h"
#include "widgets/change_messages.h"

// A history of n periods of a layout (its twelve spread draws over and over) as the current kind.
inline void use_history(const kind_layout& layout, int periods, bool lotto) {
    create_formula_engine();
    use_spread_history(layout, periods);
    tcpstyle& kind = cp_styles[cur_cp_index];
    kind.lotto_type = lotto ? 1 : 0;
    kind.main_caption = "红码";
    kind.sub_caption = "蓝码";
}

// The form shown on its own, after the data change the main window sends at start.
inline std::unique_ptr<Tf_tdsh> open_form() {
    auto form = std::make_unique<Tf_tdsh>();
    f_tdsh = form.get();
    form->resize(1200, 800);
    form->show();
    form->deliver(WM_DATA_CHANGED);
    return form;
}

// Typed key by key, also characters outside ASCII.
inline void type_text(QWidget* w, const QString& text) {
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

inline void retype(QComboBox* box, const QString& text) {
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(box->lineEdit(), text);
}

inline void retype(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

inline void click_cell(tdsh_grid_view* grid, int row, int col) {
    grid->scrollTo(grid->model()->index(row, col));
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}
