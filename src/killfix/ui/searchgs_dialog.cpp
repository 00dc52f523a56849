/*
 * Reads the search limits from a modal form, runs a formula search with them and shows the formula
 * found with its accuracy. One button both starts and stops: its click goes to start_run or to the
 * base class's stop_run, depending on whether a run is going on. start_run reads the controls
 * before set_running disables them, hands the work to run_search, which returns once the run has
 * ended, and only then fills the result fields. The opener has to set the tab and the target
 * formula beforehand, since start_run copies both into the settings.
 */
#include "killfix/ui/searchgs_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "core/convert.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "killfix/formula_search.h"
#include "killfix/ui/search_run.h"
#include "widgets/combo_items.h"

module_variable<Tf_searchgs> f_searchgs;

Tf_searchgs::Tf_searchgs(QWidget* parent) : search_dialog(parent) {
    setObjectName(QStringLiteral("f_searchgs"));
    setWindowTitle(QStringLiteral("公式搜索"));
    setModal(true);
    auto edit = [this](const char* name, const char* text, int width, bool read_only = false) {
        auto* e = new QLineEdit(QString::fromUtf8(text), this);
        e->setObjectName(QString::fromLatin1(name));
        // A width of 0 leaves the field free to stretch; only e_ssgs asks for that and gets a
        // minimum width instead.
        if (width)
            e->setFixedWidth(width);
        e->setReadOnly(read_only);
        return e;
    };
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    auto list = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    cb_gszb = list("cb_gszb");
    fill_combo_quietly(cb_gszb, searchgs_indicator_items(), -1);
    // findText compares the whole item text, spaces included. Without a match it returns -1 and
    // the list starts with nothing selected.
    cb_gszb->setCurrentIndex(cb_gszb->findText(QStringLiteral("z_hw                 主区和尾")));
    e_hsqs = edit("e_hsqs", "6", 48);
    e_qzfrom = edit("e_qzfrom", "1", 48);
    e_qzto = edit("e_qzto", "10", 48);
    e_mbzql = edit("e_mbzql", "80", 48);
    e_mbzqlto = edit("e_mbzqlto", "100", 48);
    cb_ssfw_from = list("cb_ssfw_from");
    cb_ssfw_to = list("cb_ssfw_to");
    cb_contwrong = new QCheckBox(QStringLiteral("允许最大连错"), this);
    cb_contwrong->setObjectName(QStringLiteral("cb_contwrong"));
    combo_contwrong = list("combo_contwrong");
    for (int i = 1; i <= 20; ++i)
        combo_contwrong->addItem(QString::number(i));
    combo_contwrong->setCurrentText(QStringLiteral("3"));
    // Agrees with the check box, which starts unticked; the toggled connection below then keeps
    // the two in step.
    combo_contwrong->setEnabled(false);
    e_contwrong = edit("e_contwrong", "", 160, true);
    cb_quick = new QCheckBox(QStringLiteral("加速"), this);
    cb_quick->setObjectName(QStringLiteral("cb_quick"));
    cb_quick->setChecked(true);
    e_xdzql = edit("e_xdzql", "", 100, true);
    e_ssgs = edit("e_ssgs", "", 0, true);
    e_ssgs->setMinimumWidth(460);
    b_beginss = button("b_beginss", "开始搜索");
    b_apply = button("b_apply", "应用");
    b_cancel = button("b_cancel", "取消");

    auto* grid = new QGridLayout;
    auto row = [&](int r, std::initializer_list<QWidget*> widgets) {
        int c = 0;
        for (QWidget* w : widgets)
            grid->addWidget(w, r, c++);
    };
    row(0, {label("公式所用指标："), cb_gszb, label("回溯期数："), e_hsqs});
    row(1, {e_qzfrom, label("=<取值范围<="), e_qzto});
    row(2, {e_mbzql, label("%<=目标准确率<="), e_mbzqlto, label("%")});
    row(3, {cb_ssfw_from, label("期=<搜索范围<="), cb_ssfw_to, label("期")});
    // The field writes its own "实际最大连错：" before the number.
    row(4, {cb_contwrong, combo_contwrong, e_contwrong});
    row(5, {cb_quick, label("新的准确率："), e_xdzql, label("%")});
    // Placed by hand because the formula field spans five columns, while row gives each widget
    // one.
    grid->addWidget(label("搜索到的公式："), 6, 0);
    grid->addWidget(e_ssgs, 6, 1, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {b_beginss, b_apply, b_cancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(cb_contwrong, &QCheckBox::toggled, combo_contwrong, &QWidget::setEnabled);
    connect(b_beginss, &QPushButton::clicked, this, &Tf_searchgs::b_beginssClick);
    connect(b_apply, &QPushButton::clicked, this, &QDialog::accept);
    // The call is virtual, so search_dialog's reject answers it, not the plain QDialog one.
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Each showing drops the last accuracy and formula and sets the search range anew; the other
// inputs keep what the user entered.
void Tf_searchgs::showEvent(QShowEvent* event) {
    e_xdzql->clear();
    e_ssgs->clear();
    fill_search_range(cb_ssfw_from, cb_ssfw_to);
    QDialog::showEvent(event);
}

// During a run the click arrives while start_run is still waiting in run_search, so the test also
// keeps a second run from nesting in the first.
void Tf_searchgs::b_beginssClick() {
    if (running())
        stop_run();
    else
        start_run();
}

void Tf_searchgs::start_run() {
    lag_search_settings s;
    s.form = lag_text::offset_form;
    s.tab = tdsh_tab;
    s.target = target_gs;
    s.from = read_int(e_qzfrom);
    s.to = read_int(e_qzto);
    const int32_t from = read_int(e_mbzql);
    const int32_t to = read_int(e_mbzqlto);
    s.terms = read_int(e_hsqs);
    const std::string code = cb_gszb->currentText().trimmed().toStdString();
    // The item text is a code, spaces and a caption, so "z_hw                 主区和尾" gives "z_hw".
    // Without a space, find returns npos and the whole text is taken.
    s.indicator = code.substr(0, code.find(' '));
    s.start_period = read_int(cb_ssfw_from);
    s.end_period = read_int(cb_ssfw_to);
    const bool limited = cb_contwrong->isChecked();
    const int32_t limit = read_int(combo_contwrong);
    // 加速 is read once: a run evaluates every candidate the same way.
    s.interpreted = !cb_quick->isChecked();
    // 0 and 1000 are both accepted. This check and the construction of lag_search come before
    // set_running(true), so an exception from either leaves the controls enabled with nothing to
    // undo.
    if (s.terms < 0 || s.terms > 1000)
        throw range_error();
    const lag_search search(s);

    set_running(true);
    std::optional<searchgs_found> found;
    search_outcome out;
    try {
        run_search(
            b_beginss, [](int32_t) {},
            [&](const dialog_search_run& current) {
                out = run_searchgs(search, from, to, limited, limit, found, current.hooks());
            });
    } catch (...) {
        // The controls must come back before the exception leaves, or the form would stay disabled
        // with its button still reading 停止搜索.
        set_running(false);
        throw;
    }
    set_running(false);
    if (found) {
        if (limited)
            e_contwrong->setText(QStringLiteral("实际最大连错：%1").arg(found->longest));
        e_xdzql->setText(QString::fromStdString(float_to_str(found->accuracy)));
        e_ssgs->setText(QString::fromStdString(found->text));
        // setText leaves the cursor at the end; moving it to 0 shows a long formula from its
        // beginning.
        e_ssgs->setCursorPosition(0);
    }
    if (!out.failure.empty())
        show_message(out.failure);
}

// b_beginss is left out of the list because it has to stay clickable to stop the run.
void Tf_searchgs::set_running(bool on) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{cb_contwrong, cb_ssfw_from, cb_ssfw_to, e_mbzqlto, cb_gszb, e_mbzql,
                                         e_hsqs, b_apply, b_cancel, cb_quick, e_qzfrom, e_qzto})
        w->setEnabled(!on);
    // Follows its check box as well: enabling it with the others would open the limit while 允许最大连错
    // is off.
    combo_contwrong->setEnabled(!on && cb_contwrong->isChecked());
    b_beginss->setText(on ? QStringLiteral("停止搜索") : QStringLiteral("开始搜索"));
    setWindowTitle(on ? QStringLiteral("正在搜索中，请稍候") : QStringLiteral("公式搜索"));
}
