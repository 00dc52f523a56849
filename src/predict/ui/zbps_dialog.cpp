/*
 * Builds new indicator lines from the source lines in m_searchcond and puts them in m_fitcond,
 * using the method of the tab page that is showing. The constructor creates the widgets, lays them
 * out and wires the buttons; b_scClick then does the work: it cleans the source through
 * source_lines, copies the page's controls into an options struct and replaces the result list
 * with what the generator returns. The widgets hold the whole state, so saving and the opener both
 * read the results back through result_lines. Callers reach the shared instance through
 * zbps_dialog.
 */
#include "predict/ui/zbps_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/messages.h"
#include "formula/functions/combine_features.h"
#include "predict/extreme_search.h"
#include "predict/ui/indicator_lists.h"
#include "widgets/form_builder.h"

// Filled by zbps_dialog on first use, so code that reads it directly may find it empty.
module_variable<Tf_zbps> f_zbps;

namespace {

// Position is meaning here: box i sets o.ticked[i] in b_scClick, and the constructor picks a box
// by its zbps_wrap value. A new row must therefore go where the enum puts it, or a tick would
// switch on another wrap.
constexpr std::array<check_box_text, ZBPS_WRAP_COUNT> wrap_box_texts{{
    {"cb_zf", "振幅"},
    {"cb_yl", "遗漏"},
    {"cb_ylzf", "遗漏振幅"},
    {"cb_zfyl", "振幅遗漏"},
    {"cb_ws", "尾数"},
    {"cb_zfws", "振幅的尾数"},
    {"cb_ylws", "遗漏的尾数"},
    {"cb_ylzfws", "遗漏振幅的尾数"},
    {"cb_zfylws", "振幅遗漏的尾数"},
    {"cb_wszf", "尾数的振幅"},
    {"cb_wsyl", "尾数的遗漏"},
    {"cb_wsylzf", "尾数的遗漏振幅"},
    {"cb_wszfyl", "尾数的振幅遗漏"},
    {"cb_codepc", "代码拼凑"},
}};

// The range is set before the value because QSpinBox clamps to its current range, 0 to 99 by
// default. With the two calls swapped, e_zs would start at 99 instead of 100.
QSpinBox* spin(QWidget* parent, const char* name, int low, int high, int value) {
    auto* box = named<QSpinBox>(parent, name);
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

} // namespace

// Buttons are created ahead of the layouts because the column helper below takes them as
// arguments, and the signals are connected last, when every widget they touch exists.
Tf_zbps::Tf_zbps() : shared_dialog(QStringLiteral("f_zbps"), QStringLiteral("指标派生")) {
    m_searchcond = named<QPlainTextEdit>(this, "m_searchcond");
    m_searchcond->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_fitcond = named<QListWidget>(this, "m_fitcond");
    show_count_hint(m_searchcond);
    show_count_hint(m_fitcond);
    Button1 = named_button(this, "Button1", QStringLiteral("追加系统指标"));
    Button2 = named_button(this, "Button2", QStringLiteral("追加载入"));
    Button3 = named_button(this, "Button3", QStringLiteral("清除"));
    b_sc = named_button(this, "b_sc", QStringLiteral("开始生成"));
    Button5 = named_button(this, "Button5", QStringLiteral("清除"));
    Button4 = named_button(this, "Button4", QStringLiteral("保存"));
    b_ok = named_button(this, "b_ok", QStringLiteral("确定追加"));
    b_cancel = named_button(this, "b_cancel", QStringLiteral("取消"));

    PageControl1 = named<QTabWidget>(this, "PageControl1");
    // The three pages are made without a parent; addTab hands each one to PageControl1, which then
    // owns it. b_scClick compares currentWidget with these pointers, so the tabs can be reordered
    // without changing it.
    ts_cgf = named<QWidget>("ts_cgf");
    auto* cgf = new QGridLayout(ts_cgf);
    wrap_boxes = check_box_grid(ts_cgf, cgf, wrap_box_texts);
    // One wrap is ticked from the start, so 常规法 has something to apply before the user chooses.
    wrap_boxes[static_cast<size_t>(zbps_wrap::zf)]->setChecked(true);
    e_yllimitqs = spin(ts_cgf, "e_yllimitqs", 1, 9999, 30);
    e_codefront = named<QLineEdit>(ts_cgf, "e_codefront");
    e_codeafter = named<QLineEdit>(ts_cgf, "e_codeafter");
    // First grid row below the boxes when they stand three to a row: 14 boxes take rows 0 to 4,
    // and 14 / 3 + 1 gives 5.
    const int row = ZBPS_WRAP_COUNT / 3 + 1;
    cgf->addWidget(new QLabel(QStringLiteral("限定遗漏期数"), ts_cgf), row, 0);
    cgf->addWidget(e_yllimitqs, row, 1);
    cgf->addWidget(new QLabel(QStringLiteral("指标前接："), ts_cgf), row + 1, 0);
    cgf->addWidget(e_codefront, row + 1, 1, 1, 2);
    cgf->addWidget(new QLabel(QStringLiteral("指标后接："), ts_cgf), row + 2, 0);
    cgf->addWidget(e_codeafter, row + 2, 1, 1, 2);
    PageControl1->addTab(ts_cgf, QStringLiteral("常规法"));

    ts_zhf = named<QWidget>("ts_zhf");
    e_zhf_zbcount = spin(ts_zhf, "e_zhf_zbcount", 1, 50, 3);
    cb_zhf_ws = named<QCheckBox>(ts_zhf, "cb_zhf_ws", QStringLiteral("指标取尾数"));
    rb_zhf_zdtz = named<QRadioButton>(ts_zhf, "rb_zhf_zdtz", QStringLiteral("指定特征"));
    // The two radio buttons share ts_zhf as parent, so Qt keeps them exclusive and checking one
    // clears the other.
    rb_zhf_zdtz->setChecked(true);
    combo_zhf_zdtz = named<QComboBox>(ts_zhf, "combo_zhf_zdtz");
    // Items go in caption order because b_scClick passes the item index on as the feature number;
    // sorting or filtering this combo would select other features.
    for (const char* caption : combine_feature_captions)
        combo_zhf_zdtz->addItem(QString::fromUtf8(caption));
    rb_zhf_randtz = named<QRadioButton>(ts_zhf, "rb_zhf_randtz", QStringLiteral("特征随机"));
    e_zhf_sczs = spin(ts_zhf, "e_zhf_sczs", 1, 5000, 20);
    // Choosing a random feature greys out the fixed one. The combo starts enabled, which fits the
    // initial choice of 指定特征, so no first call is needed.
    connect(rb_zhf_randtz, &QRadioButton::toggled, combo_zhf_zdtz, &QWidget::setDisabled);
    auto* zhf = new QGridLayout(ts_zhf);
    zhf->addWidget(new QLabel(QStringLiteral("组合中指标的个数"), ts_zhf), 0, 0);
    zhf->addWidget(e_zhf_zbcount, 0, 1);
    zhf->addWidget(cb_zhf_ws, 0, 2);
    zhf->addWidget(rb_zhf_zdtz, 1, 0);
    zhf->addWidget(combo_zhf_zdtz, 1, 1);
    zhf->addWidget(rb_zhf_randtz, 1, 2);
    zhf->addWidget(new QLabel(QStringLiteral("产生个数"), ts_zhf), 2, 0);
    zhf->addWidget(e_zhf_sczs, 2, 1);
    zhf->setRowStretch(3, 1);
    PageControl1->addTab(ts_zhf, QStringLiteral("指标组合法"));

    ts_hmz = named<QWidget>("ts_hmz");
    e_zs = spin(ts_hmz, "e_zs", 1, 10000, 100);
    // Both bounds of the group size share one range; the defaults ask for groups of 2 to 5
    // numbers.
    e_hm_from = spin(ts_hmz, "e_hm_from", 1, CP_NUMBER_MAX + 1, 2);
    e_hm_to = spin(ts_hmz, "e_hm_to", 1, CP_NUMBER_MAX + 1, 5);
    auto* hmz = new QGridLayout(ts_hmz);
    hmz->addWidget(new QLabel(QStringLiteral("随机产生"), ts_hmz), 0, 0);
    hmz->addWidget(e_zs, 0, 1);
    hmz->addWidget(new QLabel(QStringLiteral("条"), ts_hmz), 0, 2);
    hmz->addWidget(e_hm_from, 1, 0);
    hmz->addWidget(new QLabel(QStringLiteral("<=每条指标包含号码的个数<="), ts_hmz), 1, 1);
    hmz->addWidget(e_hm_to, 1, 2);
    hmz->setRowStretch(2, 1);
    PageControl1->addTab(ts_hmz, QStringLiteral("号码组法"));

    // A list under its label, with its buttons in a row below it.
    auto column = [this](const QString& label, QWidget* list, std::initializer_list<QPushButton*> buttons) {
        // The box has no parent yet; it gets one when lists->addLayout takes it. The stretch of 1
        // gives spare height to the list, not to the label or the buttons.
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(label, this));
        box->addWidget(list, 1);
        auto* row = new QHBoxLayout;
        for (QPushButton* b : buttons)
            row->addWidget(b);
        box->addLayout(row);
        return box;
    };
    auto* lists = new QHBoxLayout;
    // Equal stretch factors keep the source and result lists the same width when the dialog is
    // resized.
    lists->addLayout(column(QStringLiteral("源指标："), m_searchcond, {Button1, Button2, Button3}), 1);
    lists->addLayout(column(QStringLiteral("新产生指标："), m_fitcond, {Button5, Button4}), 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(b_sc);
    bottom->addStretch(1);
    bottom->addWidget(b_ok);
    bottom->addWidget(b_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(PageControl1);
    layout->addLayout(bottom);
    resize(820, 600);

    connect(Button1, &QPushButton::clicked, this, [this] { append_system_indicators(m_searchcond); });
    connect(Button2, &QPushButton::clicked, this, [this] { load_list_file(this, m_searchcond); });
    connect(Button3, &QPushButton::clicked, m_searchcond, &QPlainTextEdit::clear);
    connect(b_sc, &QPushButton::clicked, this, &Tf_zbps::b_scClick);
    connect(Button5, &QPushButton::clicked, m_fitcond, &QListWidget::clear);
    // Saves what the list shows at the moment of the click, so lines cleared with Button5 are not
    // written.
    connect(Button4, &QPushButton::clicked, this, [this] { save_list_file(this, result_lines()); });
    // Accepting only closes the dialog with the accepted result. The lines stay in m_fitcond,
    // where the opener fetches them with result_lines.
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Read from the widget at each call; there is no second copy of the results to keep in step.
std::vector<std::string> Tf_zbps::result_lines() const {
    return list_lines(m_fitcond);
}

// The memo is rewritten only when the number of lines differs, which means some were dropped:
// three lines with a blank one among them give two, and the memo then shows those two. With equal
// counts the user's text is left alone.
std::vector<std::string> Tf_zbps::source_lines() {
    const std::vector<std::string> lines = extreme_search_lines(memo_lines(m_searchcond));
    if (lines.size() != memo_lines(m_searchcond).size())
        set_memo_lines(m_searchcond, lines);
    return lines;
}

// The source is cleaned on each click, even for 号码组法, which does not use it. Each generator runs
// as an argument of set_list_lines, so it has finished before the list is touched; that is why an
// exception leaves the old results in place.
void Tf_zbps::b_scClick() {
    const std::vector<std::string> source = source_lines();
    try {
        if (PageControl1->currentWidget() == ts_cgf) {
            zbps_regular_options o;
            // The boxes and the flags share one index, so the tick of box i lands in ticked[i].
            for (size_t i = 0; i < wrap_boxes.size(); ++i)
                o.ticked[i] = wrap_boxes[i]->isChecked();
            o.limit = e_yllimitqs->value();
            o.code_front = ss(e_codefront->text());
            o.code_back = ss(e_codeafter->text());
            set_list_lines(m_fitcond, zbps_regular(source, o));
        } else if (PageControl1->currentWidget() == ts_zhf) {
            zbps_combine_options o;
            o.indicator_count = e_zhf_zbcount->value();
            o.line_count = e_zhf_sczs->value();
            o.random_feature = rb_zhf_randtz->isChecked();
            // currentIndex is -1 when nothing is selected; the floor of 0 then means the first
            // feature. With random_feature set, the combo is disabled but its index is still
            // passed.
            o.feature = std::max(0, combo_zhf_zdtz->currentIndex());
            o.tail = cb_zhf_ws->isChecked();
            set_list_lines(m_fitcond, zbps_combine(source, o));
        } else {
            // Any page other than the first two ends here. Groups are drawn from the current
            // number range main_min to main_max, not from the source lines.
            set_list_lines(m_fitcond, zbps_number_groups(e_zs->value(), e_hm_from->value(), e_hm_to->value(),
                                                         main_min, main_max));
        }
    } catch (const std::exception& e) {
        // 指标组合法 with too few source lines: the result list stays as it was.
        show_message(e.what());
    }
}

// Must run on the GUI thread once the application object exists, since the first call constructs
// widgets. While f_zbps is set, later calls return the same dialog, which is how both lists
// survive between showings.
Tf_zbps& zbps_dialog() {
    if (!f_zbps)
        f_zbps = new Tf_zbps;
    return *f_zbps;
}
