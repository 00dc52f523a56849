/*
 * Moves indicator lines between memos, list boxes, text files and the catalogue zb_collect.
 * Loading from a file and picking catalogue groups both end in append_memo_lines, so they add to
 * the memo's lines, and a cancelled dialog returns before the memo is touched. The count hints
 * work apart from this, through an event filter that asks for the number at the moment the mouse
 * arrives.
 */
#include "predict/ui/indicator_lists.h"

#include <QEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "core/messages.h"
#include "core/zb_collect.h"
#include "predict/derived_indicators.h"
#include "predict/indicator_list_file.h"
#include "widgets/file_dialogs.h"
#include "widgets/form_builder.h"

module_variable<Tf_loadsyszb> f_loadsyszb;

namespace {

QString count_hint(int lines) {
    return QStringLiteral("共%1条").arg(lines);
}

// Sets the hint from the list's count whenever the mouse enters or moves over it.
class count_hint_filter : public QObject {
public:
    // The watched widget becomes the filter's parent, so the filter dies with it and the raw
    // pointers held here and in the count function do not outlive their target.
    count_hint_filter(QWidget* shown, std::function<int()> count)
        : QObject(shown), shown(shown), count(std::move(count)) {}

protected:
    // Only sets the tip and then hands the event on, so the widget still handles its mouse input
    // as usual.
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
            shown->setToolTip(count_hint(count()));
        return QObject::eventFilter(target, event);
    }

private:
    QWidget* shown;
    std::function<int()> count;
};

void watch_for_hint(QAbstractScrollArea* area, std::function<int()> count) {
    auto* filter = new count_hint_filter(area, std::move(count));
    // Without tracking, Qt reports mouse moves only while a button is held down.
    area->viewport()->setMouseTracking(true);
    // Events over the content go to the viewport and those over the frame to the area itself,
    // hence the filter on both.
    area->viewport()->installEventFilter(filter);
    area->installEventFilter(filter);
}

} // namespace

std::vector<std::string> list_lines(const QListWidget* list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list->count(); ++i)
        lines.push_back(ss(list->item(i)->text()));
    return lines;
}

void set_list_lines(QListWidget* list, const std::vector<std::string>& lines) {
    list->clear();
    QStringList texts;
    for (const std::string& line : lines)
        texts << qs(line);
    list->addItems(texts);
}

void show_count_hint(QPlainTextEdit* memo) {
    watch_for_hint(memo, [memo] { return static_cast<int>(memo_lines(memo).size()); });
}

void show_count_hint(QListWidget* list) {
    watch_for_hint(list, [list] { return list->count(); });
}

void load_list_file(QWidget* parent, QPlainTextEdit* memo) {
    const QString path =
        open_file_dialog(parent, QStringLiteral(" 载入条件"), QStringLiteral("载入条件(*.txt)|*.txt"));
    if (path.isEmpty())
        return;
    // A file that yields no list leaves the memo as it was, without a message from here.
    if (const std::optional<std::vector<std::string>> lines = read_indicator_list(ss(path)))
        append_memo_lines(memo, *lines);
}

void save_list_file(QWidget* parent, const std::vector<std::string>& lines) {
    const QString path =
        save_file_dialog(parent, QStringLiteral("保存条件"), QStringLiteral("保存条件(*.txt)|*.txt"));
    if (path.isEmpty())
        return;
    // Called from the window's event handling, where an exception must not escape into Qt's event
    // loop, so a failed write ends as a message.
    try {
        write_indicator_list(ss(path), lines);
    } catch (const std::exception& e) {
        show_message(e.what());
    }
}

Tf_loadsyszb::Tf_loadsyszb() : shared_dialog(QStringLiteral("f_loadsyszb"), QStringLiteral("追加系统指标")) {
    CheckListBox1 = named<QListWidget>(this, "CheckListBox1");
    // Three columns: the items flow down and wrap into the next column.
    CheckListBox1->setFlow(QListView::TopToBottom);
    CheckListBox1->setWrapping(true);
    CheckListBox1->setResizeMode(QListView::Adjust);
    CheckListBox1->setUniformItemSizes(true);
    b_ok = make_ok_button();
    b_cancel = make_cancel_button();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckListBox1, 1);
    layout->addLayout(button_row(b_ok, b_cancel));
    resize(620, 420);
}

// The dialog object is reused, so the list is rebuilt from the catalogue at each call and old
// ticks are gone. An empty optional means cancelled, which differs from 确定 with nothing ticked.
std::optional<std::vector<std::string>> Tf_loadsyszb::choose_lines() {
    CheckListBox1->clear();
    const std::vector<std::string> captions = zb_group_captions(zb_collect);
    for (const std::string& caption : captions) {
        auto* item = new QListWidgetItem(qs(caption), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    CheckListBox1->scrollToTop();
    // A third of the viewport less a small margin, but at least 120 pixels: a width of 608 gives
    // (608 - 8) / 3 = 200, and one of 300 gives 97, raised to 120.
    const int column_width = std::max(120, (CheckListBox1->viewport()->width() - 8) / 3);
    CheckListBox1->setGridSize(QSize(column_width, CheckListBox1->fontMetrics().height() + 6));
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // One flag per list row in caption order; zb_group_lines matches them to groups by position,
    // so the list must not be sorted or filtered in between.
    std::vector<bool> ticked;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        ticked.push_back(CheckListBox1->item(i)->checkState() == Qt::Checked);
    return zb_group_lines(zb_collect, ticked);
}

Tf_loadsyszb& loadsyszb_dialog() {
    if (!f_loadsyszb)
        f_loadsyszb = new Tf_loadsyszb;
    return *f_loadsyszb;
}

void append_system_indicators(QPlainTextEdit* memo) {
    if (const std::optional<std::vector<std::string>> lines = loadsyszb_dialog().choose_lines())
        append_memo_lines(memo, *lines);
}
