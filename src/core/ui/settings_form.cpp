/*
 * Builds the settings page and keeps its visible tab in step with the current kind and the global
 * settings. Texts are not kept up to date in the background: show_tab refills the tab in front
 * when the page is shown, the tab changes or the kind changes. Tabs derived from settings_sheet
 * refresh themselves through sheet_show instead. The cold/warm/hot buttons edit global triples
 * through one shared dialog, and the system parameters are loaded from and stored to cp_datainfo
 * around a modal dialog.
 */
#include "core/ui/settings_form.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/draw/lwr_settings.h"
#include "core/draw/property_files.h"
#include "core/draw/settings_texts.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/ui/system_params_dialog.h"
#include "widgets/form_builder.h"
#include "widgets/memo_lines.h"
#include "widgets/shell_state.h"
#include "widgets/value_dialogs.h"

module_variable<Tf_set> f_set;

namespace {
// A read-only text in a fixed-pitch font, so the blanks line the columns up.
QPlainTextEdit* text_view(QWidget* parent, const char* name) {
    auto* memo = named(new QPlainTextEdit(parent), name);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return memo;
}

// Formats one triple in the same way for the tab's refresh and for the line updated after an edit.
QString lwr_text(int32_t periods, int32_t cold, int32_t hot) {
    return QString::fromStdString(lwr_description(periods, cold, hot));
}

// cur_cp_index must be a valid index into cp_styles. The reference sees later edits of that
// record, but does not follow a switch to another kind.
const tcpstyle& cur_kind() {
    return cp_styles[cur_cp_index];
}
} // namespace

Tf_set::Tf_set(QWidget* parent) : module_form(QStringLiteral("f_set"), QStringLiteral("设置"), parent) {
    // Registers the page for the message that leads to wm_kind_changed.
    set_handled_messages({WM_KIND_CHANGED});
    // The alarm settings tab goes in front of these, at index 0.
    pc_set = named(new QTabWidget(this), "pc_set");
    pc_set->addTab(build_other_tab(), QStringLiteral("系统参数设置"));
    pc_set->addTab(build_zone_tab(), QStringLiteral("分区说明"));
    pc_set->addTab(build_shape_tab(), QStringLiteral("形态取值说明"));
    pc_set->addTab(build_lwr_tab(), QStringLiteral("冷温热设置"));
    pc_set->addTab(build_property_tab(), QStringLiteral("五行及生肖设置"));
    // Nothing shows the property editors' tab.
    pc_set->setTabVisible(pc_set->indexOf(ts_whandsx), false);
    (new QVBoxLayout(this))->addWidget(pc_set);
    // Connected last on purpose: adding the first tab already emits currentChanged, and show_tab
    // would then compare against tab pointers that are not set yet.
    connect(pc_set, &QTabWidget::currentChanged, this, [this] { show_tab(); });
}

QWidget* Tf_set::build_other_tab() {
    ts_other_set = named(new QWidget(this), "ts_other_set");
    b_gx = named_button(ts_other_set, "b_gx", QStringLiteral("更新设置"));
    b_fs = named_button(ts_other_set, "b_fs", QStringLiteral("计划群发设置"));
    b_enterset = named_button(ts_other_set, "b_enterset", QStringLiteral("进入设置"));
    b_enterset->setVisible(false);
    auto* layout = new QHBoxLayout(ts_other_set);
    layout->addWidget(b_gx, 0, Qt::AlignTop);
    layout->addWidget(b_fs, 0, Qt::AlignTop);
    layout->addWidget(b_enterset, 0, Qt::AlignTop);
    layout->addStretch(1);
    // Takes a pointer to a member of Tf_sysparamset, so one lambda can bring either page to the
    // front before the dialog opens. Without a dialog object the click does nothing.
    auto open_at = [this](QWidget* Tf_sysparamset::*tab) {
        if (!f_sysparamset)
            return;
        f_sysparamset->PageControl1->setCurrentWidget(f_sysparamset->*tab);
        b_entersetClick();
    };
    connect(b_gx, &QPushButton::clicked, this, [open_at] { open_at(&Tf_sysparamset::ts_gx); });
    connect(b_fs, &QPushButton::clicked, this, [open_at] { open_at(&Tf_sysparamset::ts_fs); });
    connect(b_enterset, &QPushButton::clicked, this, [this] { b_entersetClick(); });
    return ts_other_set;
}

QWidget* Tf_set::build_zone_tab() {
    ts_fqsm = named(new QWidget(this), "ts_fqsm");
    Memo1 = text_view(ts_fqsm, "Memo1");
    Button1 = named_button(ts_fqsm, "Button1", QStringLiteral("刷新"));
    auto* layout = new QVBoxLayout(ts_fqsm);
    layout->addWidget(Memo1, 1);
    layout->addWidget(Button1, 0, Qt::AlignLeft);
    // The button runs the same refill as switching to the tab, so the text can be renewed without
    // leaving it.
    connect(Button1, &QPushButton::clicked, this, [this] { ts_fqsmShow(); });
    return ts_fqsm;
}

QWidget* Tf_set::build_shape_tab() {
    TabSheet1 = named(new QWidget(this), "TabSheet1");
    m_xtsm = text_view(TabSheet1, "m_xtsm");
    (new QVBoxLayout(TabSheet1))->addWidget(m_xtsm);
    return TabSheet1;
}

QWidget* Tf_set::build_lwr_tab() {
    ts_lwrset = named(new QWidget(this), "ts_lwrset");
    auto* grid = new QGridLayout;
    int row = 0;
    // Creates one row, a button and its read-only description. The references to the member
    // pointers let the lambda fill in the class fields, and row moves on with each call.
    auto add = [&](QPushButton*& button, const char* button_name, const QString& caption, QLineEdit*& edit,
                   const char* edit_name) {
        button = named_button(ts_lwrset, button_name, caption);
        edit = named(new QLineEdit(ts_lwrset), edit_name);
        edit->setReadOnly(true);
        grid->addWidget(button, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    };
    add(b_redlwr, "b_redlwr", QStringLiteral("冷温热设置"), e_redlwr, "e_redlwr");
    add(b_bluelwr, "b_bluelwr", QStringLiteral("冷温热设置"), e_bluelwr, "e_bluelwr");
    add(b_whlwr, "b_whlwr", QStringLiteral("尾号冷温热设置"), e_whlwr, "e_whlwr");
    add(b_zbwlwr, "b_zbwlwr", QStringLiteral("指标尾数的冷温热设置"), e_zbwlwr, "e_zbwlwr");
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(ts_lwrset);
    layout->addLayout(grid);
    layout->addStretch(1);

    // The caption is read at click time because showEvent renames this button for the current
    // kind. The three globals go in by reference, so edit_lwr changes the settings themselves; the
    // other three buttons differ only in their triple and text field.
    connect(b_redlwr, &QPushButton::clicked, this,
            [this] { edit_lwr(b_redlwr->text(), lwr_red_qs, lwr_red_cold, lwr_red_hot, e_redlwr); });
    connect(b_bluelwr, &QPushButton::clicked, this,
            [this] { edit_lwr(b_bluelwr->text(), lwr_blue_qs, lwr_blue_cold, lwr_blue_hot, e_bluelwr); });
    connect(b_whlwr, &QPushButton::clicked, this,
            [this] { edit_lwr(b_whlwr->text(), lwr_ws_qs, lwr_ws_cold, lwr_ws_hot, e_whlwr); });
    connect(b_zbwlwr, &QPushButton::clicked, this,
            [this] { edit_lwr(b_zbwlwr->text(), lwr_zb_qs, lwr_zb_cold, lwr_zb_hot, e_zbwlwr); });
    return ts_lwrset;
}

QWidget* Tf_set::build_property_tab() {
    ts_whandsx = named(new QWidget(this), "ts_whandsx");
    // Builds one editor box: memo, hint, and OK and cancel buttons. The file name and the reload
    // function are parameters, so both property kinds share the code.
    auto editor = [this](const QString& title, QPlainTextEdit*& memo, const char* memo_name, QPushButton*& ok,
                         const char* ok_name, QPushButton*& cancel, const char* cancel_name,
                         const QString& hint, const char* file, void (*reload)()) {
        auto* box = new QGroupBox(title, ts_whandsx);
        memo = named(new QPlainTextEdit(box), memo_name);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        ok = named_button(box, ok_name, QStringLiteral("确定"));
        cancel = named_button(box, cancel_name, QStringLiteral("取消"));
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(memo, 1);
        layout->addWidget(new QLabel(hint, box));
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        layout->addLayout(buttons);
        // The slot runs long after this lambda has returned, so it keeps its own copy of the memo
        // pointer.
        QPlainTextEdit* edited = memo;
        // The file is written before reload runs, so that reloading can pick up the new lines.
        connect(ok, &QPushButton::clicked, this, [edited, file, reload] {
            write_property_lines(file, memo_lines(edited));
            reload();
        });
        connect(cancel, &QPushButton::clicked, this, [reload] { reload(); });
        return box;
    };
    auto* layout = new QHBoxLayout(ts_whandsx);
    layout->addWidget(editor(
        QStringLiteral("五行设置"), m_property_wh, "m_property_wh", Button3, "Button3", Button4, "Button4",
        QStringLiteral("请按照以上格式增加相应的年份的五行属性即可。"), PROPERTY_WH_FILE, &load_property_wh));
    layout->addWidget(editor(
        QStringLiteral("生肖设置"), m_property_sx, "m_property_sx", Button5, "Button5", Button6, "Button6",
        QStringLiteral("请按照以上格式增加相应的年份的生肖属性即可。"), PROPERTY_SX_FILE, &load_property_sx));
    return ts_whandsx;
}

// Renames the kind-dependent buttons before the page appears, then makes sure the front tab is
// refreshed exactly once.
void Tf_set::showEvent(QShowEvent* event) {
    module_form::showEvent(event);
    const tcpstyle& kind = cur_kind();
    b_redlwr->setText(QString::fromStdString(kind.main_caption) + QStringLiteral("冷温热设置"));
    // A kind without special numbers has no second area, so its button and description are hidden
    // and the old caption is left alone.
    const bool second_area = cp_sub_count != 0;
    b_bluelwr->setVisible(second_area);
    e_bluelwr->setVisible(second_area);
    if (second_area)
        b_bluelwr->setText(QString::fromStdString(kind.sub_caption) + QStringLiteral("冷温热设置"));
    // The first tab (the alarm settings once they are there) comes to the front.
    if (pc_set->currentIndex() != 0)
        pc_set->setCurrentIndex(0);
    else
        show_tab();
}

// Qt sends this event when the sheet comes to the front and when the page around it is shown
// again, so both cases refresh the sheet.
void settings_sheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    sheet_show();
}

// The tab showing refreshes itself for the new kind.
void Tf_set::wm_kind_changed() {
    // A hidden page needs no work now, since showEvent refreshes it when it is next shown.
    if (!isVisible())
        return;
    // A sheet that is already visible gets no new show event, so its handler is called directly.
    // The tabs built in this class are plain widgets, fail the cast and go through show_tab.
    if (auto* sheet = dynamic_cast<settings_sheet*>(pc_set->currentWidget()))
        sheet->sheet_show();
    else
        show_tab();
}

// Refills only the tab in front. The system parameter tab has nothing to refresh, and a
// settings_sheet matches no branch because its own showEvent does the work.
void Tf_set::show_tab() {
    QWidget* tab = pc_set->currentWidget();
    if (tab == ts_fqsm)
        ts_fqsmShow();
    else if (tab == TabSheet1)
        TabSheet1Show();
    else if (tab == ts_lwrset)
        ts_lwrsetShow();
    else if (tab == ts_whandsx)
        ts_whandsxShow();
}

void Tf_set::ts_fqsmShow() {
    set_memo_lines(Memo1, zone_text_lines());
}

void Tf_set::TabSheet1Show() {
    set_memo_lines(m_xtsm, shape_value_lines());
}

// Rebuilds all four descriptions from the globals, so changes made elsewhere show up when the tab
// is opened.
void Tf_set::ts_lwrsetShow() {
    e_redlwr->setText(lwr_text(lwr_red_qs, lwr_red_cold, lwr_red_hot));
    e_bluelwr->setText(lwr_text(lwr_blue_qs, lwr_blue_cold, lwr_blue_hot));
    e_whlwr->setText(lwr_text(lwr_ws_qs, lwr_ws_cold, lwr_ws_hot));
    e_zbwlwr->setText(lwr_text(lwr_zb_qs, lwr_zb_cold, lwr_zb_hot));
}

void Tf_set::ts_whandsxShow() {
    set_memo_lines(m_property_wh, read_property_lines(PROPERTY_WH_FILE));
    set_memo_lines(m_property_sx, read_property_lines(PROPERTY_SX_FILE));
}

// Edits one triple in the shared f_coldhotset dialog. periods, cold and hot are references to the
// caller's settings and change only after a valid set has been accepted; description is the text
// field beside the button.
void Tf_set::edit_lwr(const QString& caption, int32_t& periods, int32_t& cold, int32_t& hot,
                      QLineEdit* description) {
    f_coldhotset->setWindowTitle(caption);
    f_coldhotset->e_qsfield->setText(QString::number(periods));
    f_coldhotset->e_cold->setText(QString::number(cold));
    f_coldhotset->e_hot->setText(QString::number(hot));
    // A triple the loader would refuse is never stored: the dialog comes back with what was typed.
    Tf_coldhotset::values v{};
    // Repeats until the values pass or the user cancels. Cancelling returns before anything is
    // assigned, so neither the settings nor the description change.
    for (;;) {
        if (f_coldhotset->exec() != QDialog::Accepted)
            return;
        std::string fault;
        // Text that cannot be converted and numbers that do not fit together both end up in fault,
        // so a single message and retry path serves them. An empty fault means the triple is
        // accepted.
        try {
            v = f_coldhotset->read_values();
            fault = lwr_triple_fault(v.periods, v.cold, v.hot);
        } catch (const convert_error& e) {
            fault = e.what();
        }
        if (fault.empty())
            break;
        show_message(fault);
    }
    // save_lwrset takes no arguments, so the new values have to be in the globals before it is
    // called.
    periods = v.periods;
    cold = v.cold;
    hot = v.hot;
    save_lwrset();
    description->setText(lwr_text(periods, cold, hot));
}

// Loads cp_datainfo into the dialog and writes it back only on OK, so a cancelled dialog leaves
// the settings untouched.
void Tf_set::b_entersetClick() {
    if (!f_sysparamset)
        return;
    f_sysparamset->load(cp_datainfo);
    if (f_sysparamset->exec() != QDialog::Accepted)
        return;
    f_sysparamset->store(cp_datainfo);
    // The hook may be unset, hence the test. It runs after store so that a restarted watch finds
    // the new settings.
    if (restart_new_draw_watch)
        restart_new_draw_watch();
}
