/*
 * Builds three play-mode dialogs that hand their results over in different ways. Tf_playsel turns
 * its checked button into the playsel index just before it accepts. Tf_playway uses its list box
 * as the working copy of the play-mode list: the constructor fills it, the buttons change it, and
 * done writes it back, so the file is touched only at loading and closing. Tf_perm_style is just a
 * pair of radio buttons with OK and cancel.
 */
#include "core/ui/play_dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

#include "core/draw/datainfo.h"
#include "core/draw/play_modes.h"
#include "core/globals.h"
#include "core/messages.h"
#include "widgets/form_builder.h"

module_variable<Tf_playsel> f_playsel;
module_variable<Tf_playway> f_playway;
module_variable<Tf_perm_style> f_perm_style;

Tf_playsel::Tf_playsel() : shared_dialog(QStringLiteral("f_playsel"), QStringLiteral("玩法选择")) {
    auto* grid = new QGridLayout;
    // Two buttons to a row: type 5 lands in row 2, column 1.
    for (uint8_t i = 0; i < PLAY_TYPE_COUNT; ++i) {
        const play_type_row& row = play_type(i);
        buttons[i] = named<QRadioButton>(this, row.button, QString::fromUtf8(row.caption));
        grid->addWidget(buttons[i], i / 2, i % 2);
    }
    b_ok = make_ok_button();
    // Drops whatever b_ok was connected to on this dialog, so that a click runs b_okClick alone
    // and playsel is set before the dialog closes. It must come before the connect below, which it
    // would otherwise remove too.
    disconnect(b_ok, nullptr, this, nullptr);
    connect(b_ok, &QPushButton::clicked, this, &Tf_playsel::b_okClick);
    b_cancel = make_cancel_button();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(button_row(b_ok, b_cancel));
}

void Tf_playsel::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    // A playsel outside the table checks nothing and leaves the buttons as they were.
    if (playsel < PLAY_TYPE_COUNT)
        buttons[playsel]->setChecked(true);
}

void Tf_playsel::b_okClick() {
    // 9 is the answer unless one of the first nine buttons is checked, so it covers both the tenth
    // button and no choice at all.
    playsel = 9;
    for (uint8_t i = 0; i < 9; ++i)
        if (buttons[i]->isChecked()) {
            playsel = i;
            break;
        }
    accept();
}

Tf_playway::Tf_playway()
    : shared_dialog(QStringLiteral("f_playway"), QStringLiteral("玩法设置(双击列表可进行快速选择)")) {
    ListBox1 = named<QListWidget>(this, "ListBox1");
    e_name = named<QLineEdit>(this, "e_name");
    e_site = named<QLineEdit>(this, "e_site");
    b_add = named<QPushButton>(this, "b_add", QStringLiteral("添加"));
    b_modify = named<QPushButton>(this, "b_modify", QStringLiteral("修改"));
    b_delete = named<QPushButton>(this, "b_delete", QStringLiteral("删除"));
    b_up = named<QPushButton>(this, "b_up", QStringLiteral("上移"));
    b_down = named<QPushButton>(this, "b_down", QStringLiteral("下移"));
    b_ok = named<QPushButton>(this, "b_ok", QStringLiteral("确定"));
    b_cancel = make_cancel_button();

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("玩法名称"), this), 0, 0);
    fields->addWidget(e_name, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("数据位置"), this), 1, 0);
    fields->addWidget(e_site, 1, 1);
    auto* edits = new QHBoxLayout;
    for (QPushButton* b : {b_add, b_modify, b_delete, b_up, b_down})
        edits->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1);
    layout->addLayout(fields);
    layout->addLayout(edits);
    layout->addLayout(button_row(b_ok, b_cancel));

    try {
        for (const std::string& line : load_playway_list())
            ListBox1->addItem(QString::fromStdString(line));
        // Reached only when the whole list was read. After an exception it stays false and done
        // skips the save, so an empty list box cannot overwrite the file.
        list_loaded = true;
    } catch (const std::exception& e) {
        show_message(std::string(e.what()) + "\n" + playway_list_path());
    }

    connect(ListBox1, &QListWidget::itemClicked, this, &Tf_playway::ListBox1Click);
    // Loads the fields first, then goes through the OK button so that the check for an empty
    // position applies to a double click too.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
        ListBox1Click();
        b_ok->click();
    });
    // Joins both fields into one list line at the moment of the click; adding and modifying share
    // it, and each slot keeps its own copy of the lambda.
    auto line = [this] {
        return QString::fromStdString(
            playway_line(e_name->text().toStdString(), e_site->text().toStdString()));
    };
    connect(b_add, &QPushButton::clicked, this, [this, line] { ListBox1->addItem(line()); });
    connect(b_modify, &QPushButton::clicked, this, [this, line] {
        if (!ListBox1->currentItem())
            return show_message("请先在左边列表中选中要修改的条目！");
        ListBox1->currentItem()->setText(line());
    });
    connect(b_delete, &QPushButton::clicked, this, [this] {
        if (!ListBox1->currentItem())
            return show_message("请先在左边列表中选中要删除的条目！");
        // takeItem removes the item from the list and passes ownership to the caller, so it has to
        // be deleted here.
        delete ListBox1->takeItem(ListBox1->currentRow());
    });
    connect(b_up, &QPushButton::clicked, this,
            [this] { move_selected(-1, "请先在左边列表中选中要上移的条目！"); });
    connect(b_down, &QPushButton::clicked, this,
            [this] { move_selected(1, "请先在左边列表中选中要下移的条目！"); });
    // Only checks the position field and accepts; the list itself is written in done.
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (e_site->text().trimmed().isEmpty())
            return show_message("数据位置文本框内不能为空!");
        accept();
    });
}

// Splits the current line back into name and position, the reverse of what the add and modify
// buttons do with playway_line.
void Tf_playway::ListBox1Click() {
    if (!ListBox1->currentItem())
        return;
    playway_parts parts = split_playway_line(ListBox1->currentItem()->text().toStdString());
    e_name->setText(QString::fromStdString(parts.name));
    e_site->setText(QString::fromStdString(parts.site));
}

// Moves the current item by step, -1 for up and 1 for down; message is shown when nothing is
// selected.
void Tf_playway::move_selected(int step, const char* message) {
    const int row = ListBox1->currentRow();
    if (row < 0 || !ListBox1->currentItem())
        return show_message(message);
    const int target = row + step;
    // The first item cannot go up nor the last one down; such a click does nothing.
    if (target < 0 || target >= ListBox1->count())
        return;
    // The target index still holds after the removal: with 5 items, moving row 3 down takes it
    // out, leaves 4, and inserting at 4 appends it. Selecting the target again lets repeated
    // clicks carry the same item along.
    QListWidgetItem* item = ListBox1->takeItem(row);
    ListBox1->insertItem(target, item);
    ListBox1->setCurrentRow(target);
}

void Tf_playway::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    ListBox1->setFocus();
}

// Runs for cancel as well as OK, so list edits are kept either way. If saving fails, the message
// appears and the dialog still closes.
void Tf_playway::done(int result) {
    if (list_loaded) {
        std::vector<std::string> lines;
        for (int i = 0; i < ListBox1->count(); ++i)
            lines.push_back(ListBox1->item(i)->text().toStdString());
        try {
            save_playway_list(lines);
        } catch (const std::exception& e) {
            show_message(e.what());
        }
    }
    shared_dialog::done(result);
}

Tf_perm_style::Tf_perm_style()
    : shared_dialog(QStringLiteral("f_perm_style"), QStringLiteral("开奖号码排列顺序设置")) {
    auto* group = new QGroupBox(QStringLiteral("排列方式"), this);
    // Both buttons share the group box as parent, which makes Qt treat them as mutually exclusive.
    rb_dx = named<QRadioButton>(group, "rb_dx", QStringLiteral("单选排列方式，即按开奖号码实际顺序排列"));
    rb_zx = named<QRadioButton>(group, "rb_zx", QStringLiteral("组选排列方式，即按从小到大方式排列"));
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(rb_dx);
    inner->addWidget(rb_zx);
    b_ok = make_ok_button();
    b_cancel = make_cancel_button();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(button_row(b_ok, b_cancel));
}
