/*
 * Sorts the formulas of a page's current scheme by accuracy or by frequency and gives each page
 * the popup that offers this. `install_formula_sorts` prepares the menus first and then hangs them
 * on each page's button and grid. A sort asks for the direction, reruns the back-test except on
 * 自定义杀, computes an order from the grid and passes it to `apply_order`, which rewrites the scheme
 * and saves it. The order must be computed before the scheme changes, since the grid describes the
 * formulas in their old places.
 */
#include "killfix/ui/tdsh_sorts.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "core/convert.h"
#include "core/messages.h"
#include "killfix/formula_order.h"
#include "killfix/ui/code_tabs.h"
#include "killfix/ui/killfix_form.h"
#include "killfix/ui/tdsh_grid_view.h"
#include "killfix/ui/tdsh_page.h"
#include "widgets/questions.h"

namespace {

// In page order.
constexpr const char* more_buttons[TDSH_TAB_COUNT] = {"b_hmsh_more",   "b_lmsh_sort_1",  "b_hmtd_more",
                                                      "b_fqtd_sort_1", "b_hmsw_sort_1",  "b_ddtj_more",
                                                      "b_xtjs_more",   "b_selfsh_sort_1"};

// Enabled by the tab's back-test; the others from the start.
bool more_starts_disabled(tdsh_tab tab) {
    // The tabs not named here, 蓝码杀号, 副区定胆 and 红码杀尾, have the button enabled from the start.
    return tab == tdsh_tab::hmsh || tab == tdsh_tab::hmtd || tab == tdsh_tab::ddtj || tab == tdsh_tab::xtjs ||
           tab == tdsh_tab::selfsh;
}

// Opens a popup with its top-left corner at the bottom-left corner of the pressed button.
class popup_on_press : public QObject {
public:
    // The button becomes the parent and deletes the filter along with itself, so the caller keeps
    // no pointer.
    popup_on_press(QPushButton* button, QMenu* menu) : QObject(button), button(button), menu(menu) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The enabled test is needed because an event filter sees the press before the widget
        // does, even when the widget is disabled.
        if (watched == button && event->type() == QEvent::MouseButtonPress && button->isEnabled()) {
            // The point is in the button's own coordinates: for a button 24 pixels high it is (0,
            // 24), mapped to the screen. Returning true then swallows the press, so the button
            // does not go down and emits no `clicked`.
            menu->popup(button->mapToGlobal(QPoint(0, button->height())));
            return true;
        }
        return false;
    }

private:
    QPushButton* button;
    QMenu* menu;
};

// `findChild` searches the whole tree below the form, so a menu of that name owned by a page
// inside it is taken instead of a second one being made.
QMenu* menu_of(Tf_tdsh& form, const char* name) {
    if (auto* m = form.findChild<QMenu*>(QString::fromLatin1(name)))
        return m;
    auto* m = new QMenu(&form);
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

// The menu owns the action. The object name is what other code can find it by, as the caption is
// only for display.
QAction* item(QMenu* menu, const char* name, const char* caption) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

int32_t used_count(const tdsh_page& p) {
    return str_to_int(p.cb_gsgs->currentText().toStdString());
}

// Yes descending, No ascending, nothing on Cancel.
std::optional<bool> ask_order(tdsh_page& p, const char* what) {
    // %1 appears twice and `arg` fills both places with the same word.
    const QString text =
        QStringLiteral("选择\"是\"则按%1从高到低的顺序排列，选择\"否\"则按%1从低到高的顺序排列")
            .arg(QString::fromUtf8(what));
    switch (ask_yes_no_cancel(&p, QStringLiteral("选择"), text)) {
    case question_answer::yes:
        return true;
    case question_answer::no:
        return false;
    default:
        return std::nullopt;
    }
}

// The new order into the scheme, then the number chooser's handler and 确认修改.
void apply_order(tdsh_page& p, const std::vector<int32_t>& order) {
    // The three steps depend on their order: the table gets the new sequence, then the editor is
    // refreshed from it, then saving takes over what the editor shows. Saving first could put the
    // old text of the current formula back into the reordered scheme.
    reorder_scheme(*p.info.table, p.cb_fa->currentIndex(), order);
    p.number_changed();
    p.save_clicked();
}

} // namespace

const char* more_button_name(tdsh_tab tab) {
    // Indexed by the enum value, so `more_buttons` has to keep the order of `tdsh_tab`.
    return more_buttons[static_cast<size_t>(tab)];
}

// Needs `form.pages` complete, because it walks them all and keeps the pointer to the 常用指标荐杀 page
// in its connections.
void install_formula_sorts(Tf_tdsh& form) {
    QMenu* pm = menu_of(form, "pm");
    QMenu* pm1 = menu_of(form, "pm1");
    // Finds the page when an item is triggered, since one menu serves several tabs. It gives null
    // while no tab is current. The lambdas below copy `active` because it is a local, and what it
    // holds is a reference to the form.
    auto active = [&form]() -> tdsh_page* {
        const int index = form.pc_tdsh->currentIndex();
        return index < 0 ? nullptr : form.pages[static_cast<size_t>(index)];
    };
    QObject::connect(item(pm, "n_gszqlsort", "公式按准确率排序"), &QAction::triggered, &form, [active] {
        if (tdsh_page* p = active(); p && p->info.tab != tdsh_tab::xtjs)
            sort_gs_by_accuracy(*p);
    });
    QObject::connect(item(pm, "n_gsplsort", "公式按频率排序"), &QAction::triggered, &form, [active] {
        if (tdsh_page* p = active(); p && p->info.tab != tdsh_tab::xtjs)
            sort_gs_by_frequency(*p);
    });
    tdsh_page* xtjs = form.page(tdsh_tab::xtjs);
    QObject::connect(item(pm1, "N16", "公式按准确率排序"), &QAction::triggered, &form,
                     [xtjs] { sort_gs_by_accuracy(*xtjs); });
    QObject::connect(item(pm1, "N17", "公式按频率排序"), &QAction::triggered, &form,
                     [xtjs] { sort_gs_by_frequency(*xtjs); });

    for (tdsh_page* p : form.pages) {
        QMenu* menu = p->info.tab == tdsh_tab::xtjs ? pm1 : pm;
        auto* more = new QPushButton(QStringLiteral("更多操作"), p->gb);
        more->setObjectName(QString::fromLatin1(more_button_name(p->info.tab)));
        more->setEnabled(!more_starts_disabled(p->info.tab));
        more->installEventFilter(new popup_on_press(more, menu));
        // The cast is unchecked: the group box must have a grid layout.
        static_cast<QGridLayout*>(p->gb->layout())->addWidget(more, 5, 5);
        // Without this policy the grid does not emit `customContextMenuRequested`. For a scrolling
        // view the signal's position is relative to the viewport, hence the mapping through
        // `viewport()`.
        p->sg->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(p->sg, &QWidget::customContextMenuRequested, p,
                         [p, menu](const QPoint& at) { menu->popup(p->sg->viewport()->mapToGlobal(at)); });
    }
}

void sort_gs_by_accuracy(tdsh_page& p) {
    const std::optional<bool> descending = ask_order(p, "准确率");
    if (!descending)
        return;
    // The rerun makes the grid match the current formulas before they are ranked. It follows the
    // question, so Cancel costs no back-test.
    if (p.info.tab != tdsh_tab::selfsh)
        p.run_engine();
    apply_order(p, accuracy_order(p.info.tab, p.sg->grid_model()->grid(), used_count(p), *descending));
}

void sort_gs_by_frequency(tdsh_page& p) {
    const int row = p.sg->currentIndex().row();
    // Row 0 and the -1 of a missing selection are refused. With 10 periods, rows 1 to 11 are
    // accepted.
    if (row < 1 || row > p.sg->grid_model()->grid().periods + 1) {
        show_message("请先在上面图表中选中排序要依据的那一期所在行。");
        return;
    }
    const std::optional<bool> descending = ask_order(p, "频率");
    if (!descending)
        return;
    // Row and column are remembered because a rerun can move the selection; the 常用指标荐杀 page, for
    // one, selects its last row after a run. The cell is then selected again, so the user still
    // sees the row the sort was based on.
    const int col = p.sg->currentIndex().column();
    if (p.info.tab != tdsh_tab::selfsh) {
        p.run_engine();
        p.sg->setCurrentIndex(p.sg->model()->index(row, std::max(col, 0)));
    }
    // Stays empty for the other tabs; on 常用指标荐杀 the names belong to the current choice.
    std::vector<std::string> names;
    if (p.info.tab == tdsh_tab::xtjs)
        names = get_xtjs_value_names(xtjs_choice_of(p));
    apply_order(
        p, frequency_order(p.info.tab, p.sg->grid_model()->grid(), row, used_count(p), *descending, names));
}
