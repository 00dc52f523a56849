/*
 * Three modal dialogs that edit a value range, a list of components and the rows of a field chart.
 * The first two override done so that closing them in whatever way keeps the result: Tf_fqfw
 * returns the bounds applied last, and Tf_zj1 rebuilds the component list from its left list box.
 * Tf_tyzsd_modify keeps the usual accept and reject, so its caller has to look at the dialog's
 * result before using rows().
 */
#include "viewer/ui/viewer_dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/convert.h"
#include "core/messages.h"
#include "core/text/number_text.h"
#include "viewer/components.h"
#include "viewer/value_statistics.h"

module_variable<Tf_fqfw> f_fqfw;
module_variable<Tf_zj1> f_zj1;
module_variable<Tf_tyzsd_modify> f_tyzsd_modify;

namespace {
QPushButton* named_button(const char* name, const char* caption, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Zone counts the dialog lists for one choice, at most this many.
constexpr int32_t max_listed_zones = 1000;
} // namespace

Tf_fqfw::Tf_fqfw(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("f_fqfw"));
    setWindowTitle(QStringLiteral("取值范围及分区"));
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    me_zbqzfrom = new QLineEdit(QStringLiteral("  1"), this);
    me_zbqzfrom->setObjectName(QStringLiteral("me_zbqzfrom"));
    me_zbqzto = new QLineEdit(QStringLiteral(" 16"), this);
    me_zbqzto->setObjectName(QStringLiteral("me_zbqzto"));
    top->addWidget(new QLabel(QStringLiteral("取值范围"), this));
    top->addWidget(me_zbqzfrom);
    top->addWidget(new QLabel(QStringLiteral("--"), this));
    top->addWidget(me_zbqzto);
    rb_regu_fq = new QRadioButton(QStringLiteral("显示常用分区"), this);
    rb_regu_fq->setObjectName(QStringLiteral("rb_regu_fq"));
    rb_zd_fq = new QRadioButton(QStringLiteral("显示指定分区"), this);
    rb_zd_fq->setObjectName(QStringLiteral("rb_zd_fq"));
    cb_zd_fq = new QComboBox(this);
    cb_zd_fq->setObjectName(QStringLiteral("cb_zd_fq"));
    cb_zd_fq->setEditable(true);
    cb_zd_fq->setInsertPolicy(QComboBox::NoInsert);
    QStringList counts;
    // The list starts at 2, but the box is editable and b_applyClick also accepts a typed 1.
    for (int z = 2; z <= max_listed_zones; ++z)
        counts << QString::number(z);
    cb_zd_fq->addItems(counts);
    cb_zd_fq->setCurrentText(QStringLiteral("20"));
    top->addWidget(rb_regu_fq);
    top->addWidget(rb_zd_fq);
    top->addWidget(cb_zd_fq);
    top->addStretch(1);
    v->addLayout(top);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    v->addWidget(Memo1, 1);
    auto* buttons = new QHBoxLayout;
    b_apply = named_button("b_apply", "应用", this);
    b_close = named_button("b_close", "关闭", this);
    // Push buttons in a dialog are auto-default, so Enter in one of the fields would press one of
    // them; with both switched off it does not.
    b_apply->setAutoDefault(false);
    b_close->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(b_apply);
    buttons->addWidget(b_close);
    v->addLayout(buttons);
    resize(640, 420);

    // setChecked does not emit clicked, so nothing is applied during construction; the first
    // listing comes from showEvent.
    rb_regu_fq->setChecked(true);
    connect(b_apply, &QPushButton::clicked, this, &Tf_fqfw::b_applyClick);
    connect(rb_regu_fq, &QRadioButton::clicked, this, &Tf_fqfw::b_applyClick);
    connect(rb_zd_fq, &QRadioButton::clicked, this, &Tf_fqfw::b_applyClick);
    connect(cb_zd_fq, &QComboBox::activated, this, &Tf_fqfw::b_applyClick);
    connect(b_close, &QPushButton::clicked, this, &QDialog::accept);
}

// Runs the dialog modally. The members are set before exec, so if none of the entered bounds can
// be used, the caller gets its own range back.
std::pair<int32_t, int32_t> Tf_fqfw::edit_range(int32_t from, int32_t to) {
    range_from = from;
    range_to = to;
    me_zbqzfrom->setText(QString::number(from));
    me_zbqzto->setText(QString::number(to));
    // Showing the dialog applies the range once through showEvent. Text that was edited but not
    // applied is lost on closing, since the result comes from the members and not from the fields.
    exec();
    return {range_from, range_to};
}

void Tf_fqfw::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each opening starts with the usual zone counts, whatever was chosen last time, and lists
    // them at once for the range now in the fields.
    rb_regu_fq->setChecked(true);
    b_applyClick();
}

// accept and reject both end here, including Escape and the window's close button, so replacing
// the result makes them all alike.
void Tf_fqfw::done(int) {
    QDialog::done(QDialog::Accepted);
}

void Tf_fqfw::b_applyClick() {
    const fqfw_bounds b =
        parse_fqfw_bounds(me_zbqzfrom->text().toStdString(), me_zbqzto->text().toStdString());
    // Both checks return before range_from and range_to are touched, so a refused entry leaves the
    // last bounds and the listing in place.
    if (!b.error.empty()) {
        show_message(b.error);
        return;
    }
    // The usual view lists every count from 2 to 15. A chosen count narrows both ends to itself:
    // 20 lists the division into 20 zones alone.
    int32_t z_from = 2, z_to = 15;
    if (rb_zd_fq->isChecked()) {
        const std::optional<int32_t> z = try_str_to_int(cb_zd_fq->currentText().trimmed().toStdString());
        // The text is free input, so it may be no number at all or lie outside the listed counts.
        if (!z || *z < 1 || *z > max_listed_zones) {
            show_message("分区数必须是1到1000之间的整数");
            return;
        }
        z_from = z_to = *z;
    }
    range_from = b.from;
    range_to = b.to;
    QStringList lines;
    for (const std::string& line : fqfw_zone_lines(b.from, b.to, z_from, z_to))
        lines << QString::fromStdString(line);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    Memo1->setFocus();
    // Puts the cursor at the top so that a long listing shows its beginning.
    Memo1->moveCursor(QTextCursor::Start);
}

Tf_zj1::Tf_zj1(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("f_zj1"));
    setWindowTitle(QStringLiteral("组件"));
    auto* grid = new QGridLayout(this);
    lb_using = new QListWidget(this);
    lb_using->setObjectName(QStringLiteral("lb_using"));
    lb_usable = new QListWidget(this);
    lb_usable->setObjectName(QStringLiteral("lb_usable"));
    const std::vector<std::string>& names = component_names();
    // The split goes by position: as many names as there are defaults go to the left list and the
    // rest to the right. component_names() must therefore begin with the default components.
    const size_t defaults = default_component_names().size();
    for (size_t i = 0; i < names.size(); ++i)
        (i < defaults ? lb_using : lb_usable)->addItem(QString::fromStdString(names[i]));
    b_left = named_button("b_left", "<<", this);
    b_right = named_button("b_right", ">>", this);
    b_close = named_button("b_close", "关闭", this);
    grid->addWidget(new QLabel(QStringLiteral("当前使用组件:"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("可使用组件:"), this), 0, 2);
    grid->addWidget(lb_using, 1, 0, 3, 1);
    grid->addWidget(b_left, 1, 1);
    grid->addWidget(b_right, 2, 1);
    grid->addWidget(lb_usable, 1, 2, 3, 1);
    grid->addWidget(b_close, 4, 2, Qt::AlignRight);
    connect(b_left, &QPushButton::clicked, this, &Tf_zj1::b_leftClick);
    connect(b_right, &QPushButton::clicked, this, &Tf_zj1::b_rightClick);
    connect(b_close, &QPushButton::clicked, this, &QDialog::accept);
}

void Tf_zj1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The lists keep their contents between openings, but a selection left from last time would
    // let an arrow button move an item the user has not picked now. Both the selection and the
    // current row have to go.
    for (QListWidget* list : {lb_using, lb_usable}) {
        list->clearSelection();
        list->setCurrentRow(-1);
    }
}

void Tf_zj1::b_leftClick() {
    QListWidgetItem* item = lb_usable->currentItem();
    // An item can be current without being selected, for example after the selection was cleared,
    // so both are checked.
    if (!item || !item->isSelected())
        return;
    // takeItem releases the item without deleting it and addItem takes it over. It goes to the
    // end, so the order in lb_using follows the order of the clicks.
    lb_using->addItem(lb_usable->takeItem(lb_usable->row(item)));
}

void Tf_zj1::b_rightClick() {
    QListWidgetItem* item = lb_using->currentItem();
    // The last component in use stays, so that the list rebuilt in done does not become empty.
    if (!item || !item->isSelected() || lb_using->count() <= 1)
        return;
    lb_usable->addItem(lb_using->takeItem(lb_using->row(item)));
}

void Tf_zj1::done(int) {
    std::vector<std::string> names;
    for (int i = 0; i < lb_using->count(); ++i)
        names.push_back(lb_using->item(i)->text().toStdString());
    // Rebuilt before the base class closes the dialog, so the caller finds the new list when exec
    // returns. The components follow the order of lb_using.
    rebuild_zj1_list(names);
    QDialog::done(QDialog::Accepted);
}

Tf_tyzsd_modify::Tf_tyzsd_modify(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("f_tyzsd_modify"));
    setWindowTitle(QStringLiteral("田野走势图修改"));
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < FIELD_ROWS; ++i) {
        std::string numeral;
        // chinese_numeral writes into its second argument; rows are counted from 0 here but from 1
        // in the captions and object names.
        chinese_numeral(i + 1, numeral);
        grid->addWidget(new QLabel(QStringLiteral("第%1行：").arg(QString::fromStdString(numeral)), this), i,
                        0);
        e_tyd[size_t(i)] = new QLineEdit(this);
        e_tyd[size_t(i)]->setObjectName(QStringLiteral("e_tyd_%1").arg(i + 1));
        grid->addWidget(e_tyd[size_t(i)], i, 1);
    }
    auto* buttons = new QHBoxLayout;
    b_ok = named_button("b_ok", "确认修改", this);
    b_cancel = named_button("b_cancel", "取消", this);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    // The button row sits below the last field, at grid row FIELD_ROWS, across both columns.
    grid->addLayout(buttons, FIELD_ROWS, 0, 1, 2);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_tyzsd_modify::set_rows(const field_chart& rows) {
    for (size_t i = 0; i < rows.size(); ++i)
        e_tyd[i]->setText(QString::fromStdString(rows[i]));
}

// Gives the fields as they stand, untrimmed and also after a cancel. A fresh field_chart must
// already have all its rows, since the loop takes its length from out.
field_chart Tf_tyzsd_modify::rows() const {
    field_chart out;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = e_tyd[i]->text().toStdString();
    return out;
}
