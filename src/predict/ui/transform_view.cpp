/*
 * Shows the working table in a number grid under a chosen transform and parameter, and runs two
 * kill searches over those transforms. A change of style or parameter ends in cb_bhstyleChange,
 * which rebuilds work_dm through apply_transform_to_work, stores the applied style in the global
 * bh_style and refills the grid. A search takes its range from a settings dialog, works on a table
 * cut from work_dm, writes a text report and then rebuilds the view. The applying flag keeps the
 * handlers quiet while code writes the controls, and the work_dm cursor is put back after each
 * rebuild.
 */
#include "predict/ui/transform_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>
#include <chrono>
#include <exception>

#include "core/draw/cp_styles.h"
#include "core/draw/prediction_row.h"
#include "core/draw/working_table.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/zb_collect.h"
#include "killfix/globals.h"
#include "predict/plan_page.h"
#include "predict/ui/number_grid.h"
#include "widgets/form_builder.h"
#include "widgets/questions.h"
#include "widgets/text_report.h"
#include "widgets/wait_box.h"

module_variable<Tf_bh> f_bh;

namespace {

const QString not_drawn = QStringLiteral("未开奖期");

QLabel* label(QWidget* parent, const char* text) {
    return new QLabel(QString::fromUtf8(text), parent);
}

QComboBox* zone_box(QWidget* parent) {
    QComboBox* box = number_box(parent, "cb_fq", 2, 15);
    box->setCurrentIndex(1); // "3"
    return box;
}

// Every period of the working table, then "未开奖期".
void fill_period_box(QComboBox* box) {
    box->clear();
    for (int32_t r = 1; r <= work_dm->record_count(); ++r)
        box->addItem(QString::number(work_dm->record(r).fields[0]));
    // Items count from 0 and records from 1, so item i is record i + 1. This last item's index
    // equals the record count and has no record behind it; code that takes an index from these
    // boxes must allow for that.
    box->addItem(not_drawn);
}

// Writes a report into the data folder and shows it; a message when it cannot be written.
void write_and_open_report(const char* name, const std::vector<std::string>& lines) {
    const std::string path = data_path(name);
    try {
        write_file_atomic(path, plan_text_bytes(lines));
    } catch (const std::exception& e) {
        show_message(e.what());
        // Leaving here keeps a report that failed to write from being opened, which could
        // otherwise show an older file of the same name.
        return;
    }
    open_text_report(qs(path));
}

} // namespace

Tf_bh::Tf_bh(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("f_bh"));
    setWindowTitle(QStringLiteral("数据变换及荐杀"));
    sg_bhdb = new number_grid("sg_bhdb", false, this);
    cb_bhstyle = named<QComboBox>(this, "cb_bhstyle");
    cb_bh_accord = number_box(this, "cb_bh_accord", 1, 800);
    UpDown1 = named<QSpinBox>(this, "UpDown1");
    UpDown1->setRange(1, 1000);
    cb_fq = zone_box(this);
    b_dyz = named_button(this, "b_dyz", QStringLiteral("对应值"));
    b_dc = named_button(this, "b_dc", QStringLiteral("导出"));
    b_zntj = named_button(this, "b_zntj", QStringLiteral("变换荐杀"));
    b_wjjs = named_button(this, "b_wjjs", QStringLiteral("胆变荐杀"));
    Button1 = named_button(this, "Button1", QStringLiteral("复原"));
    b_ok = named_button(this, "b_ok", QStringLiteral("关闭"));
    cb_yshm = named<QCheckBox>(this, "cb_yshm", QStringLiteral("显示原始号码"));
    rb_show_zh = named<QRadioButton>(this, "rb_show_zh", QStringLiteral("红号"));
    rb_show_zhspec = named<QRadioButton>(this, "rb_show_zhspec", QStringLiteral("红号和蓝号"));
    rb_show_zh->setChecked(true);
    for (QWidget* hidden : std::initializer_list<QWidget*>{cb_yshm, rb_show_zh, rb_show_zhspec})
        hidden->hide();

    auto* row = new QHBoxLayout;
    row->addWidget(label(this, "变换方式"));
    row->addWidget(cb_bhstyle);
    row->addWidget(label(this, "变换参数"));
    row->addWidget(cb_bh_accord);
    row->addWidget(UpDown1);
    row->addWidget(label(this, "分区"));
    row->addWidget(cb_fq);
    for (QPushButton* b : {b_dyz, b_dc, b_zntj, b_wjjs, Button1, b_ok})
        row->addWidget(b);
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sg_bhdb, 1);
    layout->addLayout(row);

    connect(cb_bhstyle, &QComboBox::currentIndexChanged, this, [this] {
        if (!applying)
            cb_bhstyleChange();
    });
    // The list and the spin box hold the same parameter. Each handler sets the other control with
    // applying raised, so one user change causes one rebuild instead of two.
    connect(cb_bh_accord, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (applying)
            return;
        applying = true;
        UpDown1->setValue(i + 1);
        applying = false;
        cb_bhstyleChange();
    });
    // The up-down reaches parameters past the list's 800 (the formula "1" beyond the indicators).
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int v) {
        if (applying)
            return;
        applying = true;
        // A value past the end of the list stays on its last entry: 900 gives min(900, 800) - 1 =
        // index 799, while the spin box keeps 900.
        cb_bh_accord->setCurrentIndex(std::min(v, cb_bh_accord->count()) - 1);
        applying = false;
        cb_bhstyleChange();
    });
    // The zone count only goes to the grid; the working table needs no rebuild for it.
    connect(cb_fq, &QComboBox::currentIndexChanged, this,
            [this] { sg_bhdb->set_zone_count(cb_fq->currentText().toInt()); });
    connect(b_dyz, &QPushButton::clicked, this, &Tf_bh::b_dyzClick);
    connect(b_dc, &QPushButton::clicked, this, &Tf_bh::b_dcClick);
    connect(b_zntj, &QPushButton::clicked, this, [this] { run_search(false); });
    connect(b_wjjs, &QPushButton::clicked, this, [this] { run_search(true); });
    connect(Button1, &QPushButton::clicked, this, [this] {
        applying = true;
        cb_bhstyle->setCurrentIndex(0);
        applying = false;
        // Called directly because the guarded index change above starts nothing, and because an
        // index that is already 0 would send no signal. The data are therefore rebuilt on every
        // click.
        cb_bhstyleChange();
    });
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void Tf_bh::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. The list and the data are left as they are then.
    if (event->spontaneous())
        return;
    // The transforms offered depend on the kind, which may have changed since the last time.
    const int32_t offered = transform_count(current_transform_shape());
    applying = true;
    cb_bhstyle->clear();
    cb_bhstyle->addItem(QStringLiteral("原始数据"));
    for (int32_t k = 1; k <= offered; ++k)
        cb_bhstyle->addItem(QStringLiteral("变换") + QString::number(k));
    // A style applied under another kind may not be offered by this one; the list then falls back
    // to item 0, the raw data.
    cb_bhstyle->setCurrentIndex(bh_style <= offered ? bh_style : 0);
    applying = false;
    sg_bhdb->clear_selection_row();
    sg_bhdb->set_zone_count(cb_fq->currentText().toInt());
    cb_bhstyleChange();
}

int32_t Tf_bh::parameter() const {
    // The spin box is the one to read, since the list cannot show a parameter above 800.
    return UpDown1->value();
}

void Tf_bh::apply_transform_to_work(int32_t style) {
    const transform_shape shape = current_transform_shape();
    const int32_t cursor = work_dm->rec_no();
    // Must come before prepare_working_data: the numbers of the prediction row are worked out from
    // the table and map as they stand, which still belong to the old bh_style. The new style is
    // passed separately as an argument, and bh_style itself changes only after this method
    // returns.
    const auto prediction = prediction_numbers(*work_dm, *bh_map_dm, shape, bh_style);
    prepare_working_data();
    const auto value = formula_parameter_source(zb_collect, main_count)(parameter(), *work_dm);
    // A formula without a value is reported, but the transform still runs with a default
    // parameter_value, so the table does not stay merely prepared while the list shows another
    // style.
    if (!value)
        show_message(PARAMETER_FORMULA_ERROR);
    apply_transform(*work_dm, *bh_map_dm, shape, style, value ? *value : parameter_value{}, prediction);
    work_dm->set_rec_no(cursor);
}

void Tf_bh::cb_bhstyleChange() {
    const int32_t cursor = work_dm->rec_no();
    // The selected cells are turned into plain numbers with the old style and map before the
    // transform replaces that map. Afterwards they are turned back into flags with the new one, so
    // the user's selection stays on the same numbers although their columns may move. Reading the
    // flags after the transform would mix two mappings.
    const std::vector<int32_t> numbers = selection_numbers(sg_bhdb->flags(), *bh_map_dm, bh_style);
    // An empty list reports index -1, which is treated as the raw data.
    const int32_t style = std::max(cb_bhstyle->currentIndex(), 0);
    apply_transform_to_work(style);
    bh_style = static_cast<uint8_t>(style);
    sg_bhdb->set_flags(selection_from_numbers(numbers, *bh_map_dm, bh_style));
    fill_bh_grid();
    work_dm->set_rec_no(cursor);
}

void Tf_bh::fill_bh_grid() {
    sg_bhdb->fill();
}

void Tf_bh::b_dyzClick() {
    if (cb_bhstyle->currentIndex() <= 0) {
        show_message("现在开奖数据类型仍旧是“原始数据”，无需查看对应值。");
        return;
    }
    Tf_dyz d(this);
    d.fill_periods();
    d.exec();
}

void Tf_bh::b_dcClick() {
    // The lines are built inside the callback, so the question about the second area is asked only
    // when export_text_lines calls it.
    export_text_lines(this, [this] {
        // The question names the second area; a kind without one has nothing to ask.
        const bool with_second =
            sub_count > 0 && ask_yes_no(this, QStringLiteral("选择"),
                                        QStringLiteral("是否有") + qs(cp_styles[cur_cp_index].sub_caption) +
                                            QStringLiteral("？"),
                                        true);
        return export_lines(*work_dm, main_count, sub_count, with_second);
    });
}

void Tf_bh::run_search(bool dan) {
    const int remembered_style = cb_bhstyle->currentIndex();
    const int remembered_parameter = UpDown1->value();
    const int32_t cursor = work_dm->rec_no();
    // Done before the settings dialog is filled, because its period lists and default range are
    // taken from the record count. The rebuild at the end of this method also runs when the dialog
    // is cancelled.
    if (dan)
        remove_prediction_row(*work_dm);
    Tf_bh_search_set set(this);
    set.cb_zx->setVisible(!dan);
    set.cb_yx->setVisible(!dan);
    set.fill_periods();
    if (set.exec() == QDialog::Accepted) {
        // The clock starts after the dialog is accepted, so the time spent choosing settings is
        // not part of the elapsed line.
        const auto start = std::chrono::steady_clock::now();
        // Prepares the table afresh before the span is cut, so that the search does not start from
        // the transform on view.
        prepare_working_data();
        const transform_search_settings settings = set.settings();
        const int32_t records = work_dm->record_count();
        t_s_dm span =
            span_table(*work_dm, search_span(records, settings.first_index), main_count + sub_count);
        // The draws searched, kept on disk as before; the search itself works on its own copy.
        try {
            // A copy takes the file name, which leaves span itself untouched. A failed save is
            // only reported and the search goes on, since it does not read this file.
            t_s_dm file = span;
            file.set_file_name(data_path("database/temp.rec"));
            file.save_to_file();
        } catch (const std::exception& e) {
            show_message(e.what());
        }
        const transform_shape shape = current_transform_shape();
        // Both ends count: indices 95 to 100 give 6 periods, and parameters 1 to 20 give 20.
        const int32_t n_pred = settings.last_index - settings.first_index + 1;
        const int32_t p_count = settings.p_to - settings.p_from + 1;
        // Widened to 64 bits before multiplying, with a reversed parameter range counted as zero
        // pairs.
        const int64_t pairs = int64_t(std::max(p_count, 0)) * shape.main_max;
        auto progress = [](int32_t t, int32_t n, int32_t p, int32_t pc) {
            show_wait_box(
                QStringLiteral("总进度：%1 / %2，子进度：%3 / %4      ").arg(t).arg(n).arg(p).arg(pc));
            // This callback never asks for a stop; a cancel is passed on through the control flag
            // in the wait hook below.
            return true;
        };
        // Every period is worked on by each (parameter, transform) pair at once; the sub-progress
        // counts the parameters whose pairs are done.
        walk_wait_hook wait = [&](walk_control& c) {
            wait_in_event_loop([&c] { return c.finished.load(); },
                               [&] {
                                   // Adding 1 points at the pair in progress, and the division
                                   // rounds up to its parameter. With main_max 33 and 20
                                   // parameters, 33 finished pairs give 34, so (34 + 32) / 33 = 2,
                                   // the second parameter. The cap at pairs keeps the finished run
                                   // at 20 instead of 21.
                                   const int64_t done = std::min<int64_t>(c.done.load() + 1, pairs);
                                   const int64_t p =
                                       (done + shape.main_max - 1) / std::max(shape.main_max, 1);
                                   return QStringLiteral("总进度：%1 / %2，子进度：%3 / %4      ")
                                       .arg(n_pred)
                                       .arg(n_pred)
                                       .arg(std::max<int64_t>(p, 1))
                                       .arg(p_count);
                               },
                               [&c] { c.cancel = true; });
        };
        const parameter_source source = formula_parameter_source(zb_collect, main_count);
        std::optional<std::vector<std::string>> lines;
        // The inner block ends the wait box's lifetime before a message or the report is shown.
        std::string error;
        {
            wait_box_scope box(QStringLiteral("正在计算中，请耐心等候..."));
            walk_control control;
            if (dan) {
                std::vector<std::string> formulas;
                // The formulas are listed scheme by scheme, all slots of one scheme before the
                // next.
                for (int32_t x = 0; x < TDSH_SCHEMES; ++x)
                    for (int32_t y = 0; y < DAN_FORMULAS_PER_SCHEME; ++y)
                        formulas.push_back(hmtd_fa_texts.slot(x, y));
                dan_kill_result r = dan_kill_report(span, records, shape, settings, source, formulas,
                                                    progress, default_worker_threads(), &control, wait);
                lines = std::move(r.lines);
                error = r.error;
            } else {
                lines = transform_kill_report(span, records, shape, settings, source, progress,
                                              default_worker_threads(), &control, wait);
            }
        }
        // An error takes precedence over any lines. With neither an error nor lines, nothing is
        // written and no message appears.
        if (!error.empty()) {
            show_message(error);
        } else if (lines) {
            const auto seconds =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)
                    .count();
            lines->push_back(elapsed_line(seconds));
            write_and_open_report(dan ? "胆变荐杀结果（源于数据变换及胆变挖掘）.txt"
                                      : "智能荐杀结果（源于数据变换）.txt",
                                  *lines);
        }
    }
    // The view as it was before the run, rebuilt from the draws as stored.
    applying = true;
    // All three controls are written under the guard and followed by one explicit rebuild. A
    // remembered parameter of 900 returns to the spin box in full, while the list shows its last
    // entry.
    cb_bhstyle->setCurrentIndex(remembered_style);
    UpDown1->setValue(remembered_parameter);
    cb_bh_accord->setCurrentIndex(std::min(remembered_parameter, cb_bh_accord->count()) - 1);
    applying = false;
    cb_bhstyleChange();
    setWindowTitle(QStringLiteral("数据变换"));
    work_dm->set_rec_no(cursor);
}

Tf_dyz::Tf_dyz(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("f_dyz"));
    setWindowTitle(QStringLiteral("数据变换对应原始值"));
    Memo1 = named<QPlainTextEdit>(this, "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    ComboBox1 = named<QComboBox>(this, "ComboBox1");
    b_ok = named_button(this, "b_ok", QStringLiteral("返回"));
    auto* row = new QHBoxLayout;
    row->addWidget(label(this, "要计算对应原始值的期数："));
    row->addWidget(ComboBox1);
    row->addStretch();
    row->addWidget(b_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addLayout(row);
    resize(900, 200);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &Tf_dyz::ComboBox1Change);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void Tf_dyz::fill_periods() {
    const QSignalBlocker quiet(ComboBox1);
    fill_period_box(ComboBox1);
    // Starts on the undrawn period. Signals are blocked here, so the text has to be filled by the
    // direct call that follows.
    ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
    ComboBox1Change();
}

void Tf_dyz::ComboBox1Change() {
    // The item count goes along with the index so that the last item, which has no drawn record,
    // can be told apart. Without a matching map row, the identity correspondence is shown.
    const auto row = correspondence_row(*bh_map_dm, ComboBox1->currentIndex(), ComboBox1->count());
    const std::vector<std::string> lines =
        row ? correspondence_lines(*bh_map_dm, *row, main_max) : identity_correspondence_lines(main_max);
    QStringList texts;
    for (const std::string& l : lines)
        texts << qs(l);
    Memo1->setPlainText(texts.join(QLatin1Char('\n')));
}

Tf_bh_search_set::Tf_bh_search_set(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("f_bh_search_set"));
    setWindowTitle(QStringLiteral("变换搜索条件设置"));
    cb_repeat = named<QCheckBox>(this, "cb_repeat", QStringLiteral("重复"));
    cb_repeat->setChecked(true);
    cb_zx = named<QCheckBox>(this, "cb_zx", QStringLiteral("左斜"));
    cb_yx = named<QCheckBox>(this, "cb_yx", QStringLiteral("右斜"));
    combo_cs = number_box(this, "combo_cs", 1, 20);
    // The lists start at 1, so index 4 means a limit of 5, and index 19 below means an upper
    // parameter of 20.
    combo_cs->setCurrentIndex(4);
    combo_param_from = number_box(this, "combo_param_from", 1, 800);
    combo_param = number_box(this, "combo_param", 1, 800);
    combo_param->setCurrentIndex(19);
    combo_qsfrom = named<QComboBox>(this, "combo_qsfrom");
    combo_qsto = named<QComboBox>(this, "combo_qsto");
    Button1 = named_button(this, "Button1", QStringLiteral("确定"));
    Button2 = named_button(this, "Button2", QStringLiteral("取消"));

    auto* features = new QHBoxLayout;
    features->addWidget(label(this, "分析特性："));
    for (QCheckBox* b : {cb_repeat, cb_zx, cb_yx})
        features->addWidget(b);
    features->addStretch();
    auto* limits = new QHBoxLayout;
    limits->addWidget(label(this, "次数极限"));
    limits->addWidget(combo_cs);
    limits->addWidget(combo_param_from);
    limits->addWidget(label(this, "<=可用变换参数<="));
    limits->addWidget(combo_param);
    limits->addStretch();
    auto* periods = new QHBoxLayout;
    periods->addWidget(label(this, "要预测的范围从"));
    periods->addWidget(combo_qsfrom);
    periods->addWidget(label(this, "期至"));
    periods->addWidget(combo_qsto);
    periods->addWidget(label(this, "期"));
    periods->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(features);
    layout->addLayout(limits);
    layout->addLayout(periods);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &Tf_bh_search_set::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_bh_search_set::fill_periods() {
    fill_period_box(combo_qsfrom);
    fill_period_box(combo_qsto);
    const int32_t n = work_dm->record_count();
    // With 100 records the range starts at index 95, which is record 96, and ends at index 100,
    // the undrawn period: five drawn periods and the coming one. With five records or fewer it
    // starts at the first.
    combo_qsfrom->setCurrentIndex(n > 5 ? n - 5 : 0);
    combo_qsto->setCurrentIndex(combo_qsto->count() - 1);
}

transform_search_settings Tf_bh_search_set::settings() const {
    transform_search_settings s;
    s.repeat = cb_repeat->isChecked();
    // Uses isHidden because the settings are read after exec has returned: isVisible would be
    // false for every child of the closed dialog, whereas isHidden is true only for a box hidden
    // explicitly, as run_search does for the dan search. A hidden box counts as unchecked.
    s.left = !cb_zx->isHidden() && cb_zx->isChecked();
    s.right = !cb_yx->isHidden() && cb_yx->isChecked();
    s.limit = combo_cs->currentText().toInt();
    s.p_from = combo_param_from->currentText().toInt();
    s.p_to = combo_param->currentText().toInt();
    s.first_index = combo_qsfrom->currentIndex();
    s.last_index = combo_qsto->currentIndex();
    return s;
}

void Tf_bh_search_set::Button1Click() {
    // An unacceptable range leaves the dialog open for correction, so run_search goes on only with
    // a range that passed this check.
    const std::string error = search_range_error(combo_qsfrom->currentIndex(), combo_qsto->currentIndex());
    if (!error.empty()) {
        show_message(error);
        return;
    }
    accept();
}
