/*
 * Moves an indicator, its value range and its formulas between the page, the shared formula table
 * and a custom kill file. Loading reads such a file; generating asks for an indicator, a range and
 * a path, and writes a file of placeholder formulas. Both then set the members and fields, copy
 * the formulas with take_formulas, open the buttons with enable_tab and run the engine; generating
 * goes on to randomise the formulas and save. has_engine is true only once selfsh_fa_file is set,
 * so both set the path before run_engine.
 */
#include "killfix/ui/selfsh_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "core/convert.h"
#include "core/messages.h"
#include "formula/interpreter/interpreter.h"
#include "killfix/formula_generators.h"
#include "killfix/scheme_files.h"
#include "killfix/scs_file.h"
#include "killfix/ui/formula_openers.h"
#include "killfix/ui/sh_pltj_dialog.h"
#include "killfix/ui/tdsh_results.h"
#include "widgets/file_dialogs.h"
#include "widgets/module_services.h"
#include "widgets/value_dialogs.h"

namespace {

const QString scs_filter = QStringLiteral("自定义杀号(*.scs)|*.scs");

} // namespace

selfsh_page::selfsh_page(QWidget* parent) : tdsh_page(tab, parent) {
    connect_formula_buttons(this);
    set_memo_hint("杀号");
    // Off until enable_tab is called. page_shown reads the state of b_save as the sign that a kill
    // file is in use, so enabling it elsewhere would also start the engine on showing the page.
    b_save->setEnabled(false);
    b_start->setEnabled(false);
    add_result_buttons({.convtocond = "b_selfsh_convtocond",
                        .dcsj = "b_selfsh_dcsj",
                        .dcsj_caption = "导出杀值数据",
                        .collect = "b_selfsh_collectgs",
                        .dr = "b_selfsh_dr",
                        .savegsz = "b_selfsh_savegsz",
                        .more = "b_selfsh_sort_1",
                        .more_by_run = true,
                        .jq = "b_selfsh_jq",
                        .jq_caption = "交集统计",
                        .filter = "b_selfsh_filter"});
    b_selfsh_tj = add_extra_button("b_selfsh_tj", "多方案统计");
    b_selfsh_tj->setEnabled(true);
    // The lambda reads the members at the click, so the dialog gets the indicator and range in use
    // then; before a file is generated or loaded these are an empty code and 0 to 0.
    connect(b_selfsh_tj, &QPushButton::clicked, this,
            [this] { show_sh_pltj(selfsh_zb, selfsh_qzfrom, selfsh_qzto); });
    connect_filter([this] { services().addforselfzb(selfsh_zb, selfsh_zb); });

    // One row: the indicator's code and name, its range around its caption, the file buttons.
    auto* row = new QHBoxLayout;
    grid->addLayout(row, 6, 0, 1, 9);
    // label and field append to the row, so the order of the calls below is the order on screen.
    auto label = [&](const char* text) { row->addWidget(new QLabel(QString::fromUtf8(text), gb)); };
    auto field = [&](const char* name, int stretch) {
        auto* e = new QLineEdit(gb);
        e->setObjectName(QString::fromLatin1(name));
        // The user can't type here: the load and generate handlers set the text. store_formula
        // reads it back for the file, so the fields must match the file in use.
        e->setReadOnly(true);
        e->setEnabled(false);
        row->addWidget(e, stretch);
        return e;
    };
    label("指标代码");
    e_selfsh_zb = field("e_selfsh_zb", 3);
    label("指标名称");
    e_selfsh_zb_caption = field("e_selfsh_zb_caption", 2);
    e_qzfrom = field("e_qzfrom", 1);
    label("<=指标取值范围<=");
    e_qzto = field("e_qzto", 1);
    b_selfgs_gene = add_button("b_selfgs_gene", "产生指标杀值");
    row->addWidget(b_selfgs_gene);
    b_selfsh_load = add_button("b_selfsh_load", "载入指标杀值");
    row->addWidget(b_selfsh_load);
    connect(b_selfgs_gene, &QPushButton::clicked, this, &selfsh_page::selfgs_gene_clicked);
    connect(b_selfsh_load, &QPushButton::clicked, this, &selfsh_page::selfsh_load_clicked);
}

void selfsh_page::page_shown() {
    // Nothing to analyse before a custom kill file is generated or loaded.
    if (b_save->isEnabled())
        run_engine();
}

// Writes the whole file again with one formula exchanged, which is why the formulas of every
// scheme are collected first. s counts schemes from 0, n counts formulas from 1.
bool selfsh_page::store_formula(int32_t s, int32_t n, const std::string& text) {
    scs_content c;
    c.indicator = e_selfsh_zb->text().toStdString();
    c.name = e_selfsh_zb_caption->text().toStdString();
    c.from_text = e_qzfrom->text().toStdString();
    c.to_text = e_qzto->text().toStdString();
    for (int32_t scheme = 0; scheme < TDSH_SCHEMES; ++scheme)
        for (int32_t i = 0; i < info.capacity; ++i)
            c.formulas.push_back(info.table->slot(scheme, i));
    // The formulas lie scheme after scheme, in the order the loops pushed them. With a capacity of
    // 100, s = 2 and n = 5 give 2 * 100 + 4 = 204.
    c.formulas[static_cast<size_t>(s) * info.capacity + (n - 1)] = text;
    // The slot takes the text once the file holds it.
    write_scs_file(selfsh_fa_file, c);
    info.table->slot(s, n - 1) = text;
    return true;
}

// Needs at least TDSH_SCHEMES * info.capacity formulas, in the same scheme-by-scheme order that
// store_formula writes, because the index isn't checked. It overwrites every slot of the table.
void selfsh_page::take_formulas(const std::vector<std::string>& formulas) {
    for (int32_t scheme = 0; scheme < TDSH_SCHEMES; ++scheme)
        for (int32_t i = 0; i < info.capacity; ++i)
            info.table->slot(scheme, i) = formulas[static_cast<size_t>(scheme) * info.capacity + i];
    show_first_formula();
}

void selfsh_page::selfsh_load_clicked() {
    const QString path = open_file_dialog(this, QStringLiteral(" 打开自定义杀号存储文件"), scs_filter,
                                          QString::fromStdString(tdsh_folder()));
    if (path.isEmpty())
        return;
    // Read whole first: a file that fails leaves the tab as it was.
    const scs_content c = read_scs_file(path.toStdString());
    selfsh_fa_file = path.toStdString();
    selfsh_zb = c.indicator;
    selfsh_qzfrom = c.from;
    selfsh_qzto = c.to;
    e_selfsh_zb_caption->setText(QString::fromStdString(c.name));
    take_formulas(c.formulas);
    enable_tab();
    e_selfsh_zb->setText(QString::fromStdString(selfsh_zb));
    e_qzfrom->setText(QString::number(selfsh_qzfrom));
    e_qzto->setText(QString::number(selfsh_qzto));
    // Comes last because has_engine and run_indicator answer from the path and the indicator set
    // above, and the formulas must already be in the table.
    run_engine();
}

// Called once a file's formulas are in the table. Nothing here turns a button off, so a second
// load or generation just repeats it.
void selfsh_page::enable_tab() {
    b_save->setEnabled(true);
    b_start->setEnabled(true);
    b_gsss->setEnabled(true);
    b_rebuildfa->setEnabled(true);
    enable_selfsh_results(*this);
    enable_connected();
}

void selfsh_page::selfgs_gene_clicked() {
    // Every answer is kept aside until the last dialog: a cancel anywhere leaves the tab, its
    // schemes and its file as they were.
    const std::optional<chosen_indicator> picked = services().choose_indicator();
    if (!picked)
        return;
    // The code without spaces is used from here on: for the range lookup, in the file and as
    // selfsh_zb.
    const std::string code = strip_spaces(picked->code.toStdString());
    int32_t min = 0, max = 0;
    if (!scs_indicator_range(code, min, max)) {
        show_message("公式有误");
        return;
    }
    // Created on first use and kept, so the title and both ends of the range are set again before
    // each showing.
    if (!f_selfsh_set)
        f_selfsh_set = new Tf_selfsh_set;
    f_selfsh_set->setWindowTitle(QStringLiteral("取值范围"));
    // The indicator's own limits are only the preset; the texts left in the two lists on accepting
    // are what goes into the file.
    f_selfsh_set->cb_qzfrom->setCurrentText(QString::number(min));
    f_selfsh_set->cb_qzto->setCurrentText(QString::number(max));
    if (f_selfsh_set->exec() != QDialog::Accepted)
        return;
    const QString from_text = f_selfsh_set->cb_qzfrom->currentText();
    const QString to_text = f_selfsh_set->cb_qzto->currentText();
    const scs_content c =
        scs_placeholder(code, picked->name.toStdString(), from_text.toStdString(), to_text.toStdString());
    const QString path = save_file_dialog(this, QStringLiteral("自定义杀号"), scs_filter,
                                          QString::fromStdString(tdsh_folder()));
    if (path.isEmpty())
        return;
    // Written before any member or field changes, so an exception from the write leaves the tab on
    // its former indicator, formulas and path.
    write_scs_file(path.toStdString(), c);

    selfsh_zb = code;
    // The ends are taken over from c unsorted. The randomising call below orders them itself: 9
    // and 2 go in as 2 and 9.
    selfsh_qzfrom = c.from;
    selfsh_qzto = c.to;
    selfsh_fa_file = path.toStdString();
    e_selfsh_zb->setText(QString::fromStdString(selfsh_zb));
    e_selfsh_zb_caption->setText(picked->name);
    e_qzfrom->setText(from_text);
    e_qzto->setText(to_text);
    take_formulas(c.formulas);
    enable_tab();
    run_engine();

    // Random formulas over the range, lowest end first so no modulus is zero or negative; quick ones
    // when the formula dialog's 精简算法 is on. The edit box takes the new formula 1, so 确认修改 keeps it
    // rather than a placeholder.
    randomize_all_fa(info.tab, quick_formulas(), 0, std::min(selfsh_qzfrom, selfsh_qzto),
                     std::max(selfsh_qzfrom, selfsh_qzto));
    show_formula();
    save_clicked();
}
