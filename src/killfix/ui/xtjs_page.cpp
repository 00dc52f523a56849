#include "killfix/ui/xtjs_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/globals.h"
#include "killfix/scheme_files.h"

xtjs_page::xtjs_page(QWidget* parent) : tdsh_page(tab, parent) {
    combo_xtjs_zb = add_chooser(QStringLiteral("combo_xtjs_zb"), QStringLiteral("指标"), false);
    combo_xtjs_zb->setMinimumContentsLength(12);
    b_xtjs_zbchoose = add_button("b_xtjs_zbchoose", "编辑");
    b_xtjs_zbchoose->setEnabled(false);
    grid->addWidget(b_xtjs_zbchoose, 2, next_column - 1);
    grid->removeWidget(e_edit);
    grid->addWidget(e_edit, 2, 1, 1, next_column - 2);
    m_hm->setPlainText(QStringLiteral("形态在这里是指前三个号码尾数的组合\n形态。\n"
                                      "单击上面表格中的某一行，在这里便可\n"
                                      "显示相应期的杀号列表。单击预测期一\n"
                                      "行，便可显示对未来的杀号情况。"));
    b_start->setEnabled(false);

    pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    auto item = [this](const char* name, const char* caption) { return add_menu_item(pm1, name, caption); };
    n_gsss = item("n_gsss", "单个公式搜索");
    n_yhfa = item("n_yhfa", "优化当前方案");
    pm1->addSeparator();
    N14 = item("N14", "当前行频率统计");
    N16 = item("N16", "公式按准确率排序");
    N17 = item("N17", "公式按频率排序");
    pm1->addSeparator();
    n_dcsj = item("n_dcsj", "导出杀号数据");
    n_collectgs = item("n_collectgs", "收集当前公式");
    n_savegsz = item("n_savegsz", "保存公式组");
    n_drgs = item("n_drgs", "导入公式文件");
    pm1->addSeparator();
    n_randfa1 = item("n_randfa1", "随机所有方案");
    N10 = pm1->addSeparator();
    N10->setObjectName(QStringLiteral("N10"));
    n_yctogl = item("n_yctogl", "预测转至过滤");
    n_glcond = item("n_glcond", "过滤条件");
    // The conversions are offered nowhere.
    for (QAction* hidden : {N10, n_yctogl, n_glcond})
        hidden->setVisible(false);
    grid_menu = pm1;
    add_result_buttons({.more = "b_xtjs_more", .more_by_run = true});
    // Beside 开始分析, where the other tabs have their searches.
    extra_row->removeWidget(b_more);
    grid->addWidget(b_more, 3, 3);
}

xtjs_choice xtjs_page::choice() const {
    xtjs_choice c;
    c.item = combo_xtjs_zb->currentText().toStdString();
    return c;
}

bool xtjs_page::store_formula(int32_t s, int32_t n, const std::string& text) {
    info.table->slot(s, n - 1) = text;
    const std::optional<xtjs_target> target = get_xtjs_target(choice(), cur_cp_index);
    if (!target)
        return false;
    write_scheme_file(target->path, *info.table, info.capacity);
    return true;
}
