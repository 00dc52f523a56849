// The indicator-line lists of the condition search and the derived-indicator generator: reading
// and filling their memos and list boxes, the "共n条" hint over them, their list files and the
// group picker "追加系统指标" that both dialogs offer.
#pragma once

#include <QCheckBox>
#include <QGridLayout>
#include <QPointer>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "widgets/form_builder.h"
#include "widgets/memo_lines.h"
#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The list box's lines.
std::vector<std::string> list_lines(const QListWidget* list);
void set_list_lines(QListWidget* list, const std::vector<std::string>& lines);

// A check box's component name and caption.
struct check_box_text {
    const char* name;
    const char* caption;
};
// The check boxes of the table, in its order, three to a row of the grid from its top.
template <size_t N>
std::array<QCheckBox*, N> check_box_grid(QWidget* parent, QGridLayout* grid,
                                         const std::array<check_box_text, N>& texts) {
    std::array<QCheckBox*, N> boxes{};
    for (size_t i = 0; i < N; ++i) {
        boxes[i] = named<QCheckBox>(parent, texts[i].name, QString::fromUtf8(texts[i].caption));
        grid->addWidget(boxes[i], static_cast<int>(i / 3), static_cast<int>(i % 3));
    }
    return boxes;
}

// Moving the mouse over the list shows "共" + its number of lines + "条".
void show_count_hint(QPlainTextEdit* memo);
void show_count_hint(QListWidget* list);

// 追加载入: the lines of a chosen text file appended to the memo.
void load_list_file(QWidget* parent, QPlainTextEdit* memo);
// 保存: the lines written to a chosen text file (".txt" added when the name lacks it).
void save_list_file(QWidget* parent, const std::vector<std::string>& lines);

// "追加系统指标": the groups of the indicator catalogue, system groups first, in three columns.
class Tf_loadsyszb : public shared_dialog {
    Q_OBJECT
public:
    Tf_loadsyszb();

    // Lists every group unticked and shows the dialog; after 确定 the lines of every entry of the
    // ticked groups, in group order.
    std::optional<std::vector<std::string>> choose_lines();

    QListWidget* CheckListBox1;
    QPushButton* b_ok;
    QPushButton* b_cancel;
};

extern module_variable<Tf_loadsyszb> f_loadsyszb;
// The picker, made when first needed.
Tf_loadsyszb& loadsyszb_dialog();
// The picker's lines appended to the memo.
void append_system_indicators(QPlainTextEdit* memo);
