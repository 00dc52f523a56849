/*
 * Dialogs around the single-bet recommendation: two ways to get a lucky number, a choice of the
 * periods to check, and an optimiser with its condition editor. The optimiser keeps a list of
 * conditions, each read from a Tf_dztj_set after it is accepted, and gives them with its own
 * settings to search_offset. What the search finds stays in found_offset. The period lists are
 * refilled from the working table whenever their dialog is shown, so they follow the current data.
 */
#include "predict/ui/recommend_dialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "core/draw/cp_styles.h"
#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/random_source.h"
#include "core/text/atomic_file.h"
#include "widgets/combo_items.h"
#include "widgets/file_dialogs.h"
#include "widgets/questions.h"
#include "widgets/text_dialogs.h"
#include "widgets/wait_box.h"

// A QPointer turns null by itself when its dialog is destroyed, so test it before use.
QPointer<Tf_luckyparam> f_luckyparam;
QPointer<Tf_qqq> f_qqq;
QPointer<Tf_history_check_fw> f_history_check_fw;
QPointer<Tf_dztj_yh> f_dztj_yh;

namespace {
constexpr int LUCKY_MAX = 100;

// The periods of every drawn record of the working table (the prediction row is none), read in
// place so its cursor stays.
std::vector<std::string> work_periods() {
    // Records count from 1, and the list keeps the table's order. The range dialogs rely on that:
    // a combo position is a place in this list, and the difference of two positions counts
    // periods. Without a working table the list is empty.
    std::vector<std::string> periods;
    if (work_dm)
        for (int32_t r = 1; r <= work_dm->record_count(); ++r)
            if (work_dm->record(r).fields[0] != PREDICT_QH)
                periods.push_back(std::to_string(work_dm->record(r).fields[0]));
    return periods;
}
} // namespace

// The text field and the spin box show one number and update each other, but lucky() reads the
// text alone, so the text is what counts on accept.
Tf_luckyparam::Tf_luckyparam() : shared_dialog(QStringLiteral("f_luckyparam"), QStringLiteral("幸运数字")) {
    e_lucky = new QLineEdit(QStringLiteral("2"), this);
    e_lucky->setObjectName(QStringLiteral("e_lucky"));
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setRange(1, LUCKY_MAX);
    UpDown1->setValue(2);
    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button3 = new QPushButton(QStringLiteral("取消"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button2 = new QPushButton(QStringLiteral("提示"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("幸运数字"), this));
    row->addWidget(e_lucky);
    row->addWidget(UpDown1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button3);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);

    connect(e_lucky, &QLineEdit::textChanged, this, &Tf_luckyparam::e_luckyChange);
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int v) {
        if (lucky() != v)
            e_lucky->setText(QString::number(v));
    });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button2, &QPushButton::clicked, this, &Tf_luckyparam::Button2Click);
}

int Tf_luckyparam::lucky() const {
    // Empty text or text that is no number reads as 0, which lies below the allowed range.
    return e_lucky->text().trimmed().toInt();
}

void Tf_luckyparam::e_luckyChange() {
    if (lucky() > LUCKY_MAX) {
        // setText calls this handler again through textChanged. Typing 250 sets the text to 100,
        // the inner call moves the spin box to 100, and then the outer call shows the message and
        // returns.
        e_lucky->setText(QString::number(LUCKY_MAX));
        show_message("幸运数字取值范围是1~100");
        return;
    }
    // Values below 1 leave the spin box where it was, so the field can be emptied while a new
    // number is typed.
    if (lucky() >= 1) {
        // Without the blocker the spin box would signal back into the text field in the middle of
        // typing.
        const QSignalBlocker quiet(UpDown1);
        UpDown1->setValue(lucky());
    }
}

void Tf_luckyparam::Button2Click() {
    // The hint window is created on first use and then reused, so its title and text are set again
    // on each click.
    if (!f_hint)
        f_hint = new Tf_hint;
    f_hint->setWindowTitle(QStringLiteral("提示"));
    f_hint->m_hint->setPlainText(QStringLiteral(
        "用幸运数字对当前单注推荐方案进行整合修改，从而得出你想要的幸运组号。取值范围为1~100。"));
    f_hint->exec();
}

Tf_qqq::Tf_qqq() : shared_dialog(QStringLiteral("f_qqq"), QStringLiteral("幸运敲敲敲")) {
    auto* text = new QLabel(
        QStringLiteral(
            "现在可任意在键盘上按键（即敲键盘），按键任意次后，最后按回车键进行确定，或者按Esc键取消操作。"
            "系统通过统计你的按键信息得出你的幸运组号结果。"),
        this);
    text->setWordWrap(true);
    text->setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    // The dialog itself has to take the keyboard focus, since it has no input field and reads the
    // keys in keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
}

void Tf_qqq::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    // A dialog shown again starts from 0. The value is still 0 if Enter is pressed before any key
    // with a character.
    lucky_value = 0;
    setFocus();
}

void Tf_qqq::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // Enter and Escape end the dialog before the text is looked at, because they carry a character
    // too and would change the value.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        break;
    }
    // Keys without a character (shift, arrows, ...) leave the value as it is.
    const QString text = event->text();
    if (text.isEmpty())
        return;
    // Each key adds its character code and 1, wrapped to stay within 1 to 100. From 0, "a" (97)
    // gives 98, then "b" (98) gives 196 % 100 + 1 = 97. Typing "b" before "a" also ends at 97: the
    // keys matter, their order does not.
    lucky_value = (static_cast<int>(text.at(0).unicode()) + lucky_value) % 100 + 1;
}

Tf_history_check_fw::Tf_history_check_fw()
    : shared_dialog(QStringLiteral("f_history_check_fw"), QStringLiteral("历史验证范围（预测期）")) {
    cb_from = new QComboBox(this);
    cb_from->setObjectName(QStringLiteral("cb_from"));
    cb_to = new QComboBox(this);
    cb_to->setObjectName(QStringLiteral("cb_to"));
    l_zs = new QLabel(this);
    l_zs->setObjectName(QStringLiteral("l_zs"));
    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("期数范围：从"), this));
    row->addWidget(cb_from);
    row->addWidget(new QLabel(QStringLiteral("到"), this));
    row->addWidget(cb_to);
    row->addWidget(l_zs);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(button_row(Button1, Button2));

    connect(cb_from, &QComboBox::currentIndexChanged, this, &Tf_history_check_fw::range_changed);
    connect(cb_to, &QComboBox::currentIndexChanged, this, &Tf_history_check_fw::range_changed);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_history_check_fw::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    const std::vector<std::string> periods = work_periods();
    const int last = static_cast<int>(periods.size()) - 1;
    fill_combo_quietly(cb_to, periods, last);
    // Preselects the last five periods: with 30 periods last is 29 and the range starts at
    // position 25. With fewer than five it starts at the first one.
    fill_combo_quietly(cb_from, periods, std::max(0, last - 4));
    // Called directly so that the count label matches the refilled lists without relying on a
    // signal from the combos.
    range_changed();
}

void Tf_history_check_fw::range_changed() {
    // Both ends belong to the range, hence the 1: positions 25 to 29 are five periods.
    l_zs->setText(QStringLiteral("（共%1期）").arg(cb_to->currentIndex() - cb_from->currentIndex() + 1));
}

// Returns the period number shown, not its position in the list; an empty list gives 0.
int Tf_history_check_fw::from_period() const {
    return cb_from->currentText().toInt();
}
int Tf_history_check_fw::to_period() const {
    return cb_to->currentText().toInt();
}

// Takes a snapshot of the current game's globals, so call it again after the game changes. A game
// has to be selected, as cur_cp_index is used directly as an index. A sub_count of 0 is how the
// callers recognise a game without a second number group.
recommend_layout current_recommend_layout() {
    recommend_layout l;
    l.main_min = ::main_min;
    l.main_max = ::main_max;
    l.main_count = ::main_count;
    l.sub_count = cp_has_sub ? ::sub_count : 0;
    l.sub_min = ::sub_min;
    l.sub_max = ::sub_max;
    const tcpstyle& style = cp_styles[static_cast<size_t>(cur_cp_index)];
    l.main_name = style.main_caption;
    l.sub_name = style.sub_caption;
    return l;
}

namespace {

// Position and hit count are the same for the numbers, and the no-limit entry comes last. A count
// of 5 gives seven entries: 0 to 5 at positions 0 to 5, then no limit at position 6.
std::vector<std::string> hit_items(int32_t count) {
    std::vector<std::string> items;
    for (int32_t i = 0; i <= count; ++i)
        items.push_back(std::to_string(i));
    items.emplace_back("不限定");
    return items;
}

// The no-limit entry is no number, so its conversion fails and it becomes -1, apart from a real 0
// hits.
int32_t hit_value(const QComboBox* box) {
    bool ok = false;
    const int v = box->currentText().toInt(&ok);
    return ok ? v : -1;
}

} // namespace

Tf_dztj_set::Tf_dztj_set() : shared_dialog(QStringLiteral("f_dztj_set"), QStringLiteral("条件设置")) {
    auto combo = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    cb_from = combo("cb_from");
    cb_to = combo("cb_to");
    cb_hmzc = combo("cb_hmzc");
    cb_lmzc = combo("cb_lmzc");
    cb_tj_sign = combo("cb_tj_sign");
    cb_tj_sign->addItems({QStringLiteral(">="), QStringLiteral("<=")});
    l_qs = new QLabel(QStringLiteral("（共  期）"), this);
    l_qs->setObjectName(QStringLiteral("l_qs"));
    l_hmzc = new QLabel(this);
    l_lmzc = new QLabel(this);
    l_lmzc_g = new QLabel(QStringLiteral("个"), this);
    e_tj_zs = new QSpinBox(this);
    e_tj_zs->setObjectName(QStringLiteral("e_tj_zs"));
    e_tj_zs->setRange(0, 1000000);
    e_tj_zs->setValue(2);
    b_add = new QPushButton(QStringLiteral("确定"), this);
    b_add->setObjectName(QStringLiteral("b_add"));
    b_add->setDefault(true);
    b_delete = new QPushButton(QStringLiteral("取消"), this);
    b_delete->setObjectName(QStringLiteral("b_delete"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("期数范围：从"), this), 0, 0);
    grid->addWidget(cb_from, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("到"), this), 0, 2);
    grid->addWidget(cb_to, 0, 3);
    grid->addWidget(l_qs, 0, 4);
    grid->addWidget(l_hmzc, 1, 0);
    grid->addWidget(cb_hmzc, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("个"), this), 1, 2);
    grid->addWidget(l_lmzc, 2, 0);
    grid->addWidget(cb_lmzc, 2, 1);
    grid->addWidget(l_lmzc_g, 2, 2);
    auto* count_row = new QHBoxLayout;
    count_row->addWidget(new QLabel(QStringLiteral("符合以上条件的组号注数"), this));
    count_row->addWidget(cb_tj_sign);
    count_row->addWidget(e_tj_zs);
    count_row->addWidget(new QLabel(QStringLiteral("注"), this));
    auto* group = new QGroupBox(QStringLiteral("条件"), this);
    auto* inner = new QVBoxLayout(group);
    inner->addLayout(grid);
    inner->addLayout(count_row);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(button_row(b_add, b_delete));

    connect(cb_from, &QComboBox::currentIndexChanged, this, &Tf_dztj_set::range_changed);
    connect(cb_to, &QComboBox::currentIndexChanged, this, &Tf_dztj_set::range_changed);
    // The confirm button goes through b_addClick instead of straight to accept, so that the chosen
    // range is remembered first.
    connect(b_add, &QPushButton::clicked, this, &Tf_dztj_set::b_addClick);
    connect(b_delete, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_dztj_set::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    const recommend_layout l = current_recommend_layout();
    const std::vector<std::string> periods = work_periods();
    const int last = static_cast<int>(periods.size()) - 1;
    int from = std::max(0, last - 4);
    int to = last;
    // A range_from of -1 means that no range is remembered. A remembered range is used only if
    // both of its periods are still listed; otherwise both ends fall back to the last five
    // periods, so old and new ends never mix.
    if (range_from != -1) {
        const auto at = [&](int period) {
            const auto it = std::find(periods.begin(), periods.end(), std::to_string(period));
            return it == periods.end() ? -1 : static_cast<int>(it - periods.begin());
        };
        if (at(range_from) >= 0 && at(range_to) >= 0) {
            from = at(range_from);
            to = at(range_to);
        }
    }
    fill_combo_quietly(cb_from, periods, from);
    fill_combo_quietly(cb_to, periods, to);
    range_changed();
    const std::vector<std::string> main_items = hit_items(l.main_count);
    // Position 3 is also the value 3, so games with three or more main numbers start at 3 hits.
    // Smaller ones start at the last entry, no limit.
    fill_combo_quietly(cb_hmzc, main_items, l.main_count >= 3 ? 3 : static_cast<int>(main_items.size()) - 1);
    const std::vector<std::string> sub_items = hit_items(l.sub_count);
    fill_combo_quietly(cb_lmzc, sub_items, static_cast<int>(sub_items.size()) - 1);
    l_hmzc->setText(QString::fromStdString("中出" + l.main_name));
    l_lmzc->setText(QString::fromStdString(l.sub_name + "中出"));
    // The second group's row is hidden for games without one. Its combo is filled all the same,
    // which is why condition() must not read it then.
    const bool has_sub = l.sub_count > 0;
    l_lmzc->setVisible(has_sub);
    cb_lmzc->setVisible(has_sub);
    l_lmzc_g->setVisible(has_sub);
}

void Tf_dztj_set::range_changed() {
    l_qs->setText(QStringLiteral("（共%1期）").arg(cb_to->currentIndex() - cb_from->currentIndex() + 1));
}

// Reads the widgets directly, so call it after the dialog is accepted and before it is destroyed.
tdztj_yh_cond Tf_dztj_set::condition() const {
    tdztj_yh_cond c;
    c.from_qh = cb_from->currentText().toInt();
    c.to_qh = cb_to->currentText().toInt();
    // Counts list positions rather than subtracting period numbers, so the count holds even where
    // the numbering skips.
    c.qs = cb_to->currentIndex() - cb_from->currentIndex() + 1;
    c.main_hits = hit_value(cb_hmzc);
    // Without a second group this is a fixed 0; the hidden combo stands at no limit and would give
    // -1.
    c.sub_hits = current_recommend_layout().sub_count > 0 ? hit_value(cb_lmzc) : 0;
    // 0 means at least this many bets, 1 means at most.
    c.sign = cb_tj_sign->currentText() == QStringLiteral(">=") ? 0 : 1;
    c.bets = e_tj_zs->value();
    return c;
}

void Tf_dztj_set::b_addClick() {
    range_from = cb_from->currentText().toInt();
    range_to = cb_to->currentText().toInt();
    accept();
}

Tf_dztj_yh::Tf_dztj_yh() : shared_dialog(QStringLiteral("f_dztj_yh"), QStringLiteral("单注推荐方案优化")) {
    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    l_info = new QLabel(this);
    l_info->setObjectName(QStringLiteral("l_info"));
    b_add = button("b_add", "添加条件");
    b_delete = button("b_delete", "删除条件");
    b_clear = button("b_clear", "清空");
    Button1 = button("Button1", "保存条件  ");
    Button2 = button("Button2", "载入条件  ");
    l_tjcs = new QListWidget(this);
    l_tjcs->setObjectName(QStringLiteral("l_tjcs"));
    l_tjcs->setMinimumSize(520, 200);
    b_yh = button("b_yh", "开始优化  ");
    b_stopyh = button("b_stopyh", "停止优化  ");
    b_stopyh->setEnabled(false);
    b_ok = button("b_ok", "确定");
    b_cancel = button("b_cancel", "返回");

    auto* group = new QGroupBox(QStringLiteral("条件设置"), this);
    auto* tools = new QHBoxLayout;
    for (QWidget* w :
         {static_cast<QWidget*>(l_info), static_cast<QWidget*>(b_add), static_cast<QWidget*>(b_delete),
          static_cast<QWidget*>(b_clear), static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2)})
        tools->addWidget(w);
    auto* inner = new QVBoxLayout(group);
    inner->addLayout(tools);
    inner->addWidget(l_tjcs);
    auto* run = new QHBoxLayout;
    for (QPushButton* b : {b_yh, b_stopyh, b_ok, b_cancel})
        run->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(run);

    connect(b_add, &QPushButton::clicked, this, &Tf_dztj_yh::b_addClick);
    connect(b_delete, &QPushButton::clicked, this, &Tf_dztj_yh::b_deleteClick);
    connect(b_clear, &QPushButton::clicked, this, [this] {
        conds.clear();
        list_conditions();
    });
    connect(Button1, &QPushButton::clicked, this, &Tf_dztj_yh::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tf_dztj_yh::Button2Click);
    connect(b_yh, &QPushButton::clicked, this, &Tf_dztj_yh::b_yhClick);
    connect(b_stopyh, &QPushButton::clicked, this, [this] {
        // running points to the control of a search only while b_yhClick is inside it. The flag is
        // a request: the search ends when search_offset returns.
        if (running)
            running->cancel = true;
    });
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_dztj_yh::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    // -1 means nothing found, so a result from an earlier showing is not taken for a new one. The
    // conditions stay from one showing to the next.
    found_offset = -1;
}

// Rebuilds the whole list in the order of conds. Every change to conds must be followed by this
// call, because b_deleteClick uses the selected row as the index into conds.
void Tf_dztj_yh::list_conditions() {
    const recommend_layout l = current_recommend_layout();
    l_tjcs->clear();
    for (const tdztj_yh_cond& c : conds)
        l_tjcs->addItem(QString::fromStdString(condition_text(l, c)));
}

void Tf_dztj_yh::b_addClick() {
    // A full list is refused before the editor opens, so nobody fills in a condition that can't be
    // kept.
    if (static_cast<int32_t>(conds.size()) >= DZTJ_COND_CAPACITY) {
        show_message("最多只能设置20个条件！");
        return;
    }
    Tf_dztj_set set;
    if (set.exec() != QDialog::Accepted)
        return;
    conds.push_back(set.condition());
    list_conditions();
}

void Tf_dztj_yh::b_deleteClick() {
    const int row = l_tjcs->currentRow();
    // The row is -1 when nothing is selected.
    if (row < 0 || row >= static_cast<int>(conds.size())) {
        show_message("请先在下面列表中选择要删除的项");
        return;
    }
    conds.erase(conds.begin() + row);
    list_conditions();
}

namespace {
const QString DYT_FILTER = QStringLiteral("单注推荐优化条件(*.dyt)|*.dyt");
QString save_folder() {
    // app_dir has to end with a separator, as the folder name is appended directly.
    return QString::fromStdString(app_dir + "save/");
}
} // namespace

void Tf_dztj_yh::Button1Click() {
    const QString path =
        save_file_dialog(this, QStringLiteral("保存单注推荐优化条件"), DYT_FILTER, save_folder());
    if (path.isEmpty())
        return;
    try {
        write_file_atomic(path.toStdString(), encode_conditions(conds));
    } catch (const std::exception& e) {
        show_message(e.what());
    }
}

void Tf_dztj_yh::Button2Click() {
    const QString path =
        open_file_dialog(this, QStringLiteral("载入单注推荐方案配置文件"), DYT_FILTER, save_folder());
    if (path.isEmpty())
        return;
    try {
        std::string error;
        const auto loaded = decode_conditions(read_file_bytes(path.toStdString()), error);
        if (!loaded) {
            show_message(error);
            return;
        }
        // Replaces the current conditions instead of adding to them, and only after the whole file
        // has decoded. An unreadable or rejected file leaves the list as it was.
        conds = *loaded;
        list_conditions();
    } catch (const std::exception& e) {
        show_message(e.what());
    }
}

// Runs one search from start to end: it copies the settings, refuses games that can't be played
// this way before touching any button, searches while keeping the window responsive, then restores
// the buttons and reports. The call returns only when the search is over.
void Tf_dztj_yh::b_yhClick() {
    offset_search search;
    search.layout = current_recommend_layout();
    const std::string refusal = recommend_play_refusal(search.layout);
    if (!refusal.empty()) {
        show_message(refusal);
        return;
    }
    // Without a working table the search gets no draws.
    if (work_dm)
        search.draws = recommend_draws_of(*work_dm, search.layout, cp_main_count);
    search.conds = conds;
    search.lucky = lucky;
    search.mode = mode;
    search.bets_per_issue = bets_per_issue;
    search.fstj_count = fstj_count;
    search.fstj_sub_count = fstj_sub_count;
    setWindowTitle(QStringLiteral("正在优化，请稍候..."));
    // Confirm and return are off during the search, because the control lives in this function and
    // the dialog must not close under it.
    for (QPushButton* b : {b_yh, b_ok, b_cancel})
        b->setEnabled(false);
    b_stopyh->setEnabled(true);
    found_offset = -1;
    walk_control control;
    running = &control;
    // The search starts from a random row between 1 and the number of main rows, so a repeated run
    // need not start at the same place.
    const int64_t first = random_between(1, static_cast<int32_t>(main_rows(search.layout)));
    // Declared outside the block because the gate must end with it: the messages and the question
    // below need input again.
    offset_search_result result;
    {
        // Only 停止优化 takes input while the workers search.
        const input_gate gate(b_stopyh, [&control] { control.cancel = true; });
        // The last argument is the waiting loop: it handles events for up to 50 ms at a time until
        // the control reports the end. Without it a click on the stop button would not be handled
        // until the search was over.
        result = search_offset(search, first, default_worker_threads(), &control, [](walk_control& c) {
            while (!c.finished.load())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        });
    }
    // control goes out of scope when this function returns, so the stop button must not keep a
    // pointer to it.
    running = nullptr;
    for (QPushButton* b : {b_yh, b_ok, b_cancel})
        b->setEnabled(true);
    b_stopyh->setEnabled(false);
    setWindowTitle(result.stopped ? QStringLiteral("停止优化") : QStringLiteral("优化完毕!"));
    // A stopped search leaves found_offset at -1, with only the title to tell of it.
    if (result.stopped)
        return;
    if (result.found < 0) {
        show_message("搜索不出符合以上条件的方案！");
        return;
    }
    // Stored before the question, so answering no keeps the dialog open with the result still in
    // place. Confirming later hands it back, unless another search has replaced it.
    found_offset = result.found;
    if (ask_yes_no(this, QStringLiteral("选择"),
                   QStringLiteral("搜索成功，现在是否用新搜索到的结果优化当前方案？"), true))
        accept();
}
