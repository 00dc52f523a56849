/*
 * Three small modal choices for the condition menu, each built once in code and then shown again
 * and again. The batch filter collects paths of condition files in a list box, the period choice
 * offers the periods stored in the working table, and the display choice picks one of three ways
 * to show a report. None of them runs anything itself: a caller executes the dialog and afterwards
 * reads files(), the combo or the radio buttons. Only the period choice renews its contents on
 * showing; the other two keep what the user left.
 */
#include "combination/ui/condition_dialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "widgets/file_dialogs.h"

module_variable<Tf_groupfilter> f_groupfilter;
module_variable<Tf_qh> f_qh;
module_variable<Tf_condchoice> f_condchoice;

namespace {

// QListWidget and QComboBox have no setText, so the requires test drops the caption branch for
// them at compile time and one helper serves each widget kind used here.
template <class W> W* named_child(QWidget* parent, const char* name, const QString& caption = {}) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    if constexpr (requires { w->setText(caption); })
        if (!caption.isEmpty())
            w->setText(caption);
    return w;
}

} // namespace

Tf_groupfilter::Tf_groupfilter()
    : shared_dialog(QStringLiteral("f_groupfilter"), QStringLiteral("批量过滤")) {
    lb_cond = named_child<QListWidget>(this, "lb_cond");
    b_add = named_child<QPushButton>(this, "b_add", QStringLiteral("添加条件"));
    Button1 = named_child<QPushButton>(this, "Button1", QStringLiteral("删除条件"));
    Button2 = named_child<QPushButton>(this, "Button2", QStringLiteral("开始过滤"));
    Button3 = named_child<QPushButton>(this, "Button3", QStringLiteral("返回"));
    Button4 = named_child<QPushButton>(this, "Button4", QStringLiteral("清除"));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {b_add, Button1, Button4, Button2, Button3})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lb_cond, 1);
    layout->addLayout(buttons);
    resize(520, 300);

    connect(b_add, &QPushButton::clicked, this, &Tf_groupfilter::b_addClick);
    // Deleting a QListWidgetItem also takes it out of its list, and with no current item the
    // delete acts on null and does nothing.
    connect(Button1, &QPushButton::clicked, this, [this] { delete lb_cond->currentItem(); });
    connect(Button4, &QPushButton::clicked, lb_cond, &QListWidget::clear);
    // Starting the filter only closes the dialog with Accepted; the list stays filled so that
    // files() can be read after exec().
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
}

// The order of the list box is the order of the result, and a path added twice appears twice.
QStringList Tf_groupfilter::files() const {
    QStringList list;
    for (int i = 0; i < lb_cond->count(); ++i)
        list << lb_cond->item(i)->text();
    return list;
}

void Tf_groupfilter::b_addClick() {
    // "save" is appended without a separator, so app_dir has to end with its own. A cancelled
    // dialog gives an empty path, which adds no line.
    const QString file =
        open_file_dialog(this, QStringLiteral(" 加入过滤条件文件"), QStringLiteral("过滤条件文件|*.zh"),
                         QString::fromStdString(app_dir + "save"));
    if (!file.isEmpty())
        lb_cond->addItem(file);
}

Tf_qh::Tf_qh() : shared_dialog(QStringLiteral("f_qh"), QStringLiteral("选择期号")) {
    cb_qh = named_child<QComboBox>(this, "cb_qh");
    cb_qh->setEditable(false); // only stored periods can be chosen
    b_ok = make_ok_button();
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("期号"), this));
    row->addWidget(cb_qh, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(b_ok, 0, Qt::AlignHCenter);
}

void Tf_qh::showEvent(QShowEvent* event) {
    // The table may have changed since the last showing, so the combo is rebuilt here and not in
    // the constructor. Records count from 1 while combo rows count from 0: record r sits at row r
    // - 1.
    cb_qh->clear();
    const t_s_dm& dm = *work_dm;
    for (int32_t r = 1; r <= dm.record_count(); ++r)
        cb_qh->addItem(QString::number(dm.record(r).fields[0]));
    // With 5 records this selects row 4, the last record. With an empty table it passes -1, which
    // Qt takes as no selection.
    cb_qh->setCurrentIndex(cb_qh->count() - 1);
    shared_dialog::showEvent(event);
}

Tf_condchoice::Tf_condchoice() : shared_dialog(QStringLiteral("f_condchoice"), QStringLiteral("选择")) {
    rb_1 = named_child<QRadioButton>(this, "rb_1", QStringLiteral("全部显示"));
    rb_2 = named_child<QRadioButton>(this, "rb_2", QStringLiteral("只显示对"));
    rb_3 = named_child<QRadioButton>(this, "rb_3", QStringLiteral("只显示错"));
    // Set only at construction, so a later showing starts from the user's previous choice. The
    // three buttons share one parent and so exclude each other without a button group.
    rb_1->setChecked(true);
    b_ok = make_ok_button();
    auto* layout = new QVBoxLayout(this);
    for (QRadioButton* rb : {rb_1, rb_2, rb_3})
        layout->addWidget(rb);
    layout->addWidget(b_ok, 0, Qt::AlignHCenter);
}
