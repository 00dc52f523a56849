#include "killfix/ui/ddtj_page.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/globals.h"
#include "killfix/scheme_files.h"

ddtj_page::ddtj_page(QWidget* parent) : tdsh_page(tab, parent) {
    cb_ddtj_style = add_chooser(QStringLiteral("cb_ddtj_style"), QStringLiteral("大底类型"), false);
    for (int32_t s = 0; s < DDTJ_STYLE_COUNT; ++s)
        cb_ddtj_style->addItem(QString::fromUtf8(ddtj_style(s).name));
    m_hm->setReadOnly(false);
    m_hm->setPlainText(QStringLiteral("单击上面表格中的某一行，在这里便可显示相\n"
                                      "应期的大底数据；单击预测期一行，便可显示\n"
                                      "对未来的大底推荐。"));
    b_start->setEnabled(false);
    b_ddtj_zztz = add_extra_button("b_ddtj_zztz", "转至投注");
    add_result_buttons({.convtocond = "b_ddtj_convtocond",
                        .convtocond_caption = "形成条件   ",
                        .convtocond_shown = true,
                        .dcsj = "b_ddtj_dcddsj",
                        .dcsj_caption = "导出大底数据",
                        .collect = "b_ddtj_collect",
                        .dr = "Button16",
                        .savegsz = "Button18",
                        .more = "b_ddtj_more",
                        .more_by_run = true,
                        .jq = "b_ddtj_jq",
                        .jq_caption = "频率统计",
                        .jq_shown = true});
}

bool ddtj_page::store_formula(int32_t s, int32_t n, const std::string& text) {
    info.table->slot(s, n - 1) = text;
    const int32_t style = cb_ddtj_style->currentIndex();
    write_scheme_file(ddtj_path(style, cur_cp_index), *info.table, ddtj_style(style).lines);
    return true;
}

void ddtj_page::row_listed() {
    // Both work on the memo's codes.
    b_convtocond->setEnabled(true);
    b_ddtj_zztz->setEnabled(true);
}
