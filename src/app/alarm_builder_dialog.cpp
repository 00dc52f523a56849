/*
 * Turns a few control settings into alarm conditions. The constructor builds the controls in code;
 * read_choices copies them into a plain alarm_builder_choices and show_choices writes such a
 * record back, so the two must cover the same fields. On 确定, Button1Click passes the record to
 * build_alarm_conditions and leaves the joined texts in the public str_ members, which the caller
 * reads once exec() has returned Accepted. To modify a stored condition, refill must be called
 * before exec(). One dialog is reused through alarm_builder, so whatever was set last time is
 * still there at the next opening.
 */
#include "app/alarm_builder_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/application.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"
#include "widgets/choice_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/indicator_dialogs.h"
#include "widgets/module_services.h"

// A QPointer goes back to null when the dialog is destroyed, so alarm_builder can test it instead
// of keeping a dangling pointer.
QPointer<Tf_alarm_set> f_alarm_set;

// The dialog gets no parent here, so no other widget deletes it, and showEvent leaves its placing
// to Qt as long as that stays so.
Tf_alarm_set* alarm_builder() {
    if (!f_alarm_set)
        f_alarm_set = new Tf_alarm_set;
    return f_alarm_set;
}

namespace {

// The comparison and count controls show for every type but 遗漏.
void show_count_controls(const QComboBox* style, std::initializer_list<QWidget*> controls) {
    // The test is on the displayed text, so it must stay equal to the first entry of styles in the
    // constructor. Renaming one without the other would show the count controls for both types.
    const bool counts = style->currentText() != QStringLiteral("遗漏");
    for (QWidget* w : controls)
        w->setVisible(counts);
}

// Shared by b_dd_saveClick and b_dd_loadClick, so that a saved file shows up again in the open
// dialog.
const QString big_base_filter = QStringLiteral("组号结果文件(*.txt)");

} // namespace

// The controls are made first, the signals connected next and the starting state set last, because
// the handlers touch controls that must exist by then.
Tf_alarm_set::Tf_alarm_set(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("f_alarm_set"));
    setWindowTitle(QStringLiteral("警报设置（统计期包含当前分析期在内）"));
    // The text arrives as UTF-8 bytes and is the starting value of the edit; read_choices later
    // takes it as text, not as a number.
    auto edit = [this](const QString& name, const char* text) {
        return named(new QLineEdit(QString::fromUtf8(text), this), name);
    };
    // The first item becomes current, so index 0 is the starting choice unless the code below sets
    // another.
    auto combo = [this](const QString& name, QStringList items) {
        QComboBox* c = named(new QComboBox(this), name);
        c->addItems(items);
        return c;
    };
    const QStringList compare = {QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("=")};
    const QStringList styles = {QStringLiteral("遗漏"), QStringLiteral("出现次数")};
    auto radio = [this](const char* name, const QString& caption) {
        return named(new QRadioButton(caption, this), name);
    };
    auto group = [this](const QString& name) { return named(new QGroupBox(this), name); };
    // The cast requires a QVBoxLayout, which each call below passes. Adding a control to the
    // layout of a group box also makes it a child of that box, so hiding the box hides its
    // controls. The closing stretch keeps the row packed to one side.
    auto row = [](QLayout* layout, std::initializer_list<QWidget*> widgets) {
        auto* r = new QHBoxLayout;
        for (QWidget* w : widgets)
            r->addWidget(w);
        r->addStretch();
        static_cast<QVBoxLayout*>(layout)->addLayout(r);
    };
    auto label = [this](const QString& text) { return new QLabel(text, this); };

    rb_dm = radio("rb_dm", QStringLiteral("单码报警"));
    rb_fs = radio("rb_fs", QStringLiteral("号码组报警"));
    rb_whz = radio("rb_whz", QStringLiteral("尾号组报警"));
    rb_xt = radio("rb_xt", QStringLiteral("尾形态报警"));
    rb_zb = radio("rb_zb", QStringLiteral("指标报警"));
    rb_dd = radio("rb_dd", QStringLiteral("大底报警"));
    // The kind radios and the indicator sub-kind radios sit in several group boxes; each set is
    // one exclusive group of its own.
    auto* kinds = new QButtonGroup(this);
    for (QRadioButton* r : {rb_dm, rb_fs, rb_whz, rb_xt, rb_zb, rb_dd})
        kinds->addButton(r);
    // One kind is checked from the start, and an exclusive group cannot be emptied by clicking, so
    // read_choices finds a kind checked.
    rb_dm->setChecked(true);

    gb_dm = group("gb_dm");
    // Left empty here: its entries depend on the number range of the current game, and
    // fill_number_list adds them at the end of the constructor.
    combo_dm_hm = named(new QComboBox(this), "combo_dm_hm");
    combo_dm_style = combo("combo_dm_style", styles);
    e_dm_qs = edit("e_dm_qs", "5");
    combo_dm_compare = combo("combo_dm_compare", compare);
    l_dm_cs = named(label(QStringLiteral("出现次数")), "l_dm_cs");
    e_dm_cs = edit("e_dm_cs", "3");
    cb_dm_onlyone = named(new QCheckBox(QStringLiteral("重复号码不累加"), this), "cb_dm_onlyone");
    auto* dm_layout = new QVBoxLayout(gb_dm);
    row(dm_layout,
        {rb_dm, label(QStringLiteral("号码")), combo_dm_hm, label(QStringLiteral("类型")), combo_dm_style});
    row(dm_layout,
        {label(QStringLiteral("期数")), e_dm_qs, combo_dm_compare, l_dm_cs, e_dm_cs, cb_dm_onlyone});

    // The number group and the tail group share their controls, named after the kind.
    auto count_group = [&](const char* kind, QRadioButton* rb, const QString& caption, const char* members,
                           QLineEdit*& hm, QComboBox*& style, QLineEdit*& q, QComboBox*& cmp, QLabel*& l_cs,
                           QLineEdit*& cs) {
        // Puts the kind in place of the percent sign: with kind "fs", the pattern "e_%_hm" gives
        // the object name "e_fs_hm".
        auto name = [kind](const char* pattern) {
            return QString::fromLatin1(QByteArray(pattern).replace("%", kind));
        };
        QGroupBox* gb = group(name("gb_%"));
        // The control parameters are references to the member pointers, so these assignments set
        // the members themselves. They are uninitialised before the call and must not be used
        // earlier.
        hm = edit(name("e_%_hm"), members);
        style = combo(name("combo_%_style"), styles);
        q = edit(name("e_%_qs"), "5");
        cmp = combo(name("combo_%_compare"), compare);
        l_cs = named(label(QStringLiteral("出现次数")), name("l_%_cs"));
        cs = edit(name("e_%_cs"), "3");
        auto* rows = new QVBoxLayout(gb);
        row(rows, {rb, label(caption), hm, label(QStringLiteral("类型")), style});
        row(rows, {label(QStringLiteral("期数")), q, cmp, l_cs, cs});
        return gb;
    };
    gb_fs = count_group("fs", rb_fs, QStringLiteral("号码组"), "01,02,03", e_fs_hm, combo_fs_style, e_fs_qs,
                        combo_fs_compare, l_fs_cs, e_fs_cs);
    // The number group is changed through a picker, which eventFilter opens on a click. The tail
    // group below stays open to typing.
    e_fs_hm->setReadOnly(true);
    gb_whz = count_group("whz", rb_whz, QStringLiteral("尾号组"), "012", e_whz_hm, combo_whz_style, e_whz_qs,
                         combo_whz_compare, l_whz_cs, e_whz_cs);

    gb_xt = group("gb_xt");
    QStringList positions;
    // The item's index is what gets stored, counted from 0: 尾1 is index 0 and 尾7 is index 6.
    for (int p = 1; p <= 7; ++p)
        positions << QStringLiteral("尾%1").arg(p);
    combo_xt_w = combo("combo_xt_w", positions);
    combo_xt_xt = combo("combo_xt_xt", {QStringLiteral("大"), QStringLiteral("小"), QStringLiteral("奇"),
                                        QStringLiteral("偶"), QStringLiteral("质"), QStringLiteral("合"),
                                        QStringLiteral("阴"), QStringLiteral("阳")});
    e_xt_qs = edit("e_xt_qs", "6");
    auto* xt_layout = new QVBoxLayout(gb_xt);
    row(xt_layout, {rb_xt, combo_xt_w, label(QStringLiteral("形态")), combo_xt_xt,
                    label(QStringLiteral("遗漏期数>=")), e_xt_qs});

    gb_zb = group("gb_zb");
    e_zb_sel = edit("e_zb_sel", "");
    b_zb_sel = named(new QPushButton(QStringLiteral("选择指标"), this), "b_zb_sel");
    // The edit holds name and code in one text, with a space between them. split_zb_sel takes it
    // apart to preselect the current indicator, so the text written back has to keep a form it can
    // split. A cancelled choice leaves the edit as it was.
    connect(b_zb_sel, &QPushButton::clicked, this, [this] {
        const auto [name, code] = split_zb_sel(ss(e_zb_sel->text()));
        if (const std::optional<chosen_indicator> picked = services().choose_indicator({qs(name), qs(code)}))
            e_zb_sel->setText(picked->name + QLatin1Char(' ') + picked->code);
    });
    rb_zb_yl = radio("rb_zb_yl", QStringLiteral("值遗漏"));
    rb_zb_yc = radio("rb_zb_yc", QStringLiteral("遗传"));
    rb_zb_cs = radio("rb_zb_cs", QStringLiteral("值出现次数"));
    // These three share a box with rb_zb. In a group of their own, choosing a sub-kind does not
    // uncheck rb_zb, and so does not change the alarm kind.
    auto* sub_kinds = new QButtonGroup(this);
    for (QRadioButton* r : {rb_zb_yl, rb_zb_yc, rb_zb_cs})
        sub_kinds->addButton(r);
    rb_zb_yl->setChecked(true);
    e_zb_yl_z = edit("e_zb_yl_z", "1,2");
    e_zb_yl_qs = edit("e_zb_yl_qs", "5");
    e_zb_yc_qs = edit("e_zb_yc_qs", "2");
    e_zb_cs_z = edit("e_zb_cs_z", "1,2");
    e_zb_cs_qs = edit("e_zb_cs_qs", "5");
    combo_zb_cs_compare = combo("combo_zb_cs_compare", compare);
    e_zb_cs_cs = edit("e_zb_cs_cs", "3");
    // Both value edits are filled by pick_values: read-only stops typing, and the event filter
    // turns a click into a call of the picker.
    for (QLineEdit* e : {e_zb_yl_z, e_zb_cs_z}) {
        e->setReadOnly(true);
        e->installEventFilter(this);
    }
    e_fs_hm->installEventFilter(this);
    auto* zb_layout = new QVBoxLayout(gb_zb);
    row(zb_layout, {rb_zb, e_zb_sel, b_zb_sel});
    row(zb_layout, {rb_zb_yl, label(QStringLiteral("指标值")), e_zb_yl_z, label(QStringLiteral("遗漏期数>=")),
                    e_zb_yl_qs});
    row(zb_layout, {rb_zb_yc, label(QStringLiteral("当前遗传>=")), e_zb_yc_qs, label(QStringLiteral("期"))});
    row(zb_layout,
        {rb_zb_cs, e_zb_cs_z, label(QStringLiteral("期数")), e_zb_cs_qs, combo_zb_cs_compare, e_zb_cs_cs});

    gb_dd = group("gb_dd");
    m_dd_content = named(new QPlainTextEdit(this), "m_dd_content");
    b_dd_load = named(new QPushButton(QStringLiteral("载入大底"), this), "b_dd_load");
    b_dd_save = named(new QPushButton(QStringLiteral("保存大底"), this), "b_dd_save");
    e_dd_qs = edit("e_dd_qs", "5");
    combo_dd_compare = combo("combo_dd_compare", compare);
    // Index 2 is "=", so with the starting texts of the two edits this kind begins as a count
    // equal to 0 over 5 draws.
    combo_dd_compare->setCurrentIndex(2);
    e_dd_cs = edit("e_dd_cs", "0");
    combo_dd_style = combo("combo_dd_style", {QStringLiteral("单选"), QStringLiteral("组选")});
    auto* dd_layout = new QVBoxLayout(gb_dd);
    row(dd_layout, {rb_dd, label(QStringLiteral("大底内容：（可将大底复制到里面）")), b_dd_load, b_dd_save});
    dd_layout->addWidget(m_dd_content);
    row(dd_layout, {label(QStringLiteral("期数")), e_dd_qs, combo_dd_compare, e_dd_cs,
                    label(QStringLiteral("号码类型")), combo_dd_style});

    // These edits take short numbers; the ones for number groups, values and the indicator keep
    // their natural width.
    for (QLineEdit* e : {e_dm_qs, e_dm_cs, e_fs_qs, e_fs_cs, e_whz_qs, e_whz_cs, e_xt_qs, e_zb_yl_qs,
                         e_zb_yc_qs, e_zb_cs_qs, e_zb_cs_cs, e_dd_qs, e_dd_cs})
        e->setMaximumWidth(60);
    // Kinds 3 and 5 are reached only by modifying a stored condition of that kind.
    rb_xt->hide();
    gb_xt->hide();
    rb_dd->hide();
    gb_dd->hide();

    Button1 = named(new QPushButton(QStringLiteral("确定"), this), "Button1");
    Button1->setDefault(true);
    Button2 = named(new QPushButton(QStringLiteral("取消"), this), "Button2");
    auto* layout = new QVBoxLayout(this);
    for (QGroupBox* g : {gb_dm, gb_fs, gb_whz, gb_xt, gb_zb, gb_dd})
        layout->addWidget(g);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    layout->addLayout(buttons);

    // 确定 is not tied to accept() directly: Button1Click accepts the dialog itself, after the
    // conditions have been built without an error.
    connect(Button1, &QPushButton::clicked, this, &Tf_alarm_set::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // currentIndexChanged also fires when code changes the index, so show_choices gets the right
    // controls shown without calling these handlers.
    connect(combo_dm_style, &QComboBox::currentIndexChanged, this, &Tf_alarm_set::combo_dm_styleChange);
    connect(combo_fs_style, &QComboBox::currentIndexChanged, this, &Tf_alarm_set::combo_fs_styleChange);
    connect(combo_whz_style, &QComboBox::currentIndexChanged, this, &Tf_alarm_set::combo_whz_styleChange);
    connect(b_dd_load, &QPushButton::clicked, this, &Tf_alarm_set::b_dd_loadClick);
    connect(b_dd_save, &QPushButton::clicked, this, &Tf_alarm_set::b_dd_saveClick);

    // The three handlers are called by hand after this, because the style lists were filled before
    // the signals were connected. The lists start at 遗漏, so this first pass hides the comparison
    // and count controls.
    fill_number_list();
    combo_dm_styleChange();
    combo_fs_styleChange();
    combo_whz_styleChange();
}

// Entry 0 is 任意码 and the numbers from main_min to main_max follow. The chosen position is carried
// over the refill when the new list still has it.
void Tf_alarm_set::fill_number_list() {
    const int keep = combo_dm_hm->currentIndex();
    combo_dm_hm->clear();
    combo_dm_hm->addItem(QStringLiteral("任意码"));
    for (const std::string& n : alarm_number_texts(main_min, main_max))
        combo_dm_hm->addItem(qs(n));
    // Before the first fill the index is -1 and becomes 0. With position 30 kept and a new list of
    // 21 entries, the choice falls back to 任意码 as well.
    combo_dm_hm->setCurrentIndex(keep > 0 && keep < combo_dm_hm->count() ? keep : 0);
}

// The dialog outlives a change of game, so the list is checked at each showing. The count must be
// the numbers plus 任意码: for 1 to 33 that is 33 - 1 + 2 = 34. Ranges of equal length, such as 0 to
// 9 and 1 to 10, both give 11 entries, so the first number's text is compared too.
void Tf_alarm_set::showEvent(QShowEvent* event) {
    // The kind may have changed since the list was filled.
    if (combo_dm_hm->count() != main_max - main_min + 2 ||
        (combo_dm_hm->count() > 1 &&
         combo_dm_hm->itemText(1) != qs(alarm_number_texts(main_min, main_min)[0])))
        fill_number_list();
    QDialog::showEvent(event);
    // Centres the dialog over its owner: move() takes the top left corner, so the dialog's own
    // half size is taken off. With the owner's centre at (600, 400) and a dialog of 400 by 300,
    // whose rect centre is (199, 149), the corner goes to (401, 251).
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr)
        move(owner->frameGeometry().center() - rect().center());
}

// QLineEdit has no clicked signal, so the release of a mouse button stands in for one. The filter
// is installed on these three edits in the constructor; another edit needs both the installation
// and a branch here.
bool Tf_alarm_set::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == e_fs_hm)
            e_fs_hmClick();
        else if (watched == e_zb_yl_z)
            e_zb_yl_zClick();
        else if (watched == e_zb_cs_z)
            e_zb_cs_zClick();
    }
    // The event goes on to the base class, so the edit still receives the release and can finish
    // its own mouse handling.
    return QDialog::eventFilter(watched, event);
}

// The 期数 edit is not in the list, as both types use it. The same holds for the two handlers below.
void Tf_alarm_set::combo_dm_styleChange() {
    show_count_controls(combo_dm_style, {combo_dm_compare, l_dm_cs, e_dm_cs, cb_dm_onlyone});
}

void Tf_alarm_set::combo_fs_styleChange() {
    show_count_controls(combo_fs_style, {combo_fs_compare, l_fs_cs, e_fs_cs});
}

void Tf_alarm_set::combo_whz_styleChange() {
    show_count_controls(combo_whz_style, {combo_whz_compare, l_whz_cs, e_whz_cs});
}

// Copies the controls as they stand, for the kinds not chosen as well, and checks nothing. Numbers
// stay text; build_alarm_conditions deals with them, so a half-typed value does no harm here.
alarm_builder_choices Tf_alarm_set::read_choices() const {
    alarm_builder_choices c;
    // ALARM_DD is what remains when none of the other five is checked.
    c.kind = rb_dm->isChecked()    ? ALARM_DM
             : rb_fs->isChecked()  ? ALARM_FS
             : rb_whz->isChecked() ? ALARM_WHZ
             : rb_xt->isChecked()  ? ALARM_XT
             : rb_zb->isChecked()  ? ALARM_ZB
                                   : ALARM_DD;
    // A combo box without a current item reports index -1; the floor of 0 keeps the record's
    // indexes usable as positions in a list.
    auto counts = [](QComboBox* style, QLineEdit* q, QComboBox* cmp, QLineEdit* cs) {
        return alarm_count_choice{std::max(0, style->currentIndex()), ss(q->text()), ss(cmp->currentText()),
                                  ss(cs->text())};
    };
    c.dm_index = std::max(0, combo_dm_hm->currentIndex());
    c.dm = counts(combo_dm_style, e_dm_qs, combo_dm_compare, e_dm_cs);
    c.dm_onlyone = cb_dm_onlyone->isChecked();
    c.fs_hm = ss(e_fs_hm->text());
    c.fs = counts(combo_fs_style, e_fs_qs, combo_fs_compare, e_fs_cs);
    c.whz_hm = ss(e_whz_hm->text());
    c.whz = counts(combo_whz_style, e_whz_qs, combo_whz_compare, e_whz_cs);
    c.xt_w = std::max(0, combo_xt_w->currentIndex());
    c.xt_xt = std::max(0, combo_xt_xt->currentIndex());
    c.xt_qs = ss(e_xt_qs->text());
    c.zb_sel = ss(e_zb_sel->text());
    // 0 is 值遗漏, 1 is 遗传 and 2 is 值出现次数. show_choices decodes the same numbers, so the two must
    // change together.
    c.zb_sub = rb_zb_yc->isChecked() ? 1 : rb_zb_cs->isChecked() ? 2 : 0;
    c.zb_yl_z = ss(e_zb_yl_z->text());
    c.zb_yl_qs = ss(e_zb_yl_qs->text());
    c.zb_yc_qs = ss(e_zb_yc_qs->text());
    c.zb_cs_z = ss(e_zb_cs_z->text());
    c.zb_cs_qs = ss(e_zb_cs_qs->text());
    c.zb_cs_compare = ss(combo_zb_cs_compare->currentText());
    c.zb_cs_cs = ss(e_zb_cs_cs->text());
    c.dd_lines.clear();
    // Splitting an empty text gives one empty line, so dd_lines holds at least one entry. Whether
    // it contains a bet is therefore tested on the tokens, as b_dd_saveClick does, and not on the
    // number of lines.
    for (const QString& line : m_dd_content->toPlainText().split(QLatin1Char('\n')))
        c.dd_lines.push_back(ss(line));
    c.dd_style = std::max(0, combo_dd_style->currentIndex());
    c.dd_qs = ss(e_dd_qs->text());
    c.dd_compare = ss(combo_dd_compare->currentText());
    c.dd_cs = ss(e_dd_cs->text());
    return c;
}

// The inverse of read_choices. The radio array is indexed by c.kind, so its order must match the
// values of the ALARM_ constants: rb_xt at 3 and rb_dd at 5.
void Tf_alarm_set::show_choices(const alarm_builder_choices& c) {
    QRadioButton* kinds[] = {rb_dm, rb_fs, rb_whz, rb_xt, rb_zb, rb_dd};
    kinds[c.kind]->setChecked(true);
    auto counts = [](const alarm_count_choice& v, QComboBox* style, QLineEdit* q, QComboBox* cmp,
                     QLineEdit* cs) {
        // Setting the style fires the change handler, which shows or hides the controls filled
        // next; hidden ones are filled all the same.
        style->setCurrentIndex(v.style);
        q->setText(qs(v.qs));
        // These lists are not editable, so a text that is not among the items leaves the current
        // choice unchanged.
        cmp->setCurrentText(qs(v.compare));
        cs->setText(qs(v.cs));
    };
    // A position beyond the current number list is skipped, and the present choice stays.
    if (c.dm_index < combo_dm_hm->count())
        combo_dm_hm->setCurrentIndex(c.dm_index);
    counts(c.dm, combo_dm_style, e_dm_qs, combo_dm_compare, e_dm_cs);
    cb_dm_onlyone->setChecked(c.dm_onlyone);
    e_fs_hm->setText(qs(c.fs_hm));
    counts(c.fs, combo_fs_style, e_fs_qs, combo_fs_compare, e_fs_cs);
    e_whz_hm->setText(qs(c.whz_hm));
    counts(c.whz, combo_whz_style, e_whz_qs, combo_whz_compare, e_whz_cs);
    combo_xt_w->setCurrentIndex(c.xt_w);
    combo_xt_xt->setCurrentIndex(c.xt_xt);
    e_xt_qs->setText(qs(c.xt_qs));
    e_zb_sel->setText(qs(c.zb_sel));
    (c.zb_sub == 1 ? rb_zb_yc : c.zb_sub == 2 ? rb_zb_cs : rb_zb_yl)->setChecked(true);
    e_zb_yl_z->setText(qs(c.zb_yl_z));
    e_zb_yl_qs->setText(qs(c.zb_yl_qs));
    e_zb_yc_qs->setText(qs(c.zb_yc_qs));
    e_zb_cs_z->setText(qs(c.zb_cs_z));
    e_zb_cs_qs->setText(qs(c.zb_cs_qs));
    combo_zb_cs_compare->setCurrentText(qs(c.zb_cs_compare));
    e_zb_cs_cs->setText(qs(c.zb_cs_cs));
    QStringList lines;
    for (const std::string& line : c.dd_lines)
        lines << qs(line);
    // The text is replaced only when it differs, since setPlainText discards the undo history and
    // moves the cursor. An ordinary press of 确定 thus leaves the editor undisturbed.
    if (lines != m_dd_content->toPlainText().split(QLatin1Char('\n')))
        m_dd_content->setPlainText(lines.join(QLatin1Char('\n')));
    combo_dd_style->setCurrentIndex(c.dd_style);
    combo_dd_compare->setCurrentText(qs(c.dd_compare));
    e_dd_cs->setText(qs(c.dd_cs));
    e_dd_qs->setText(qs(c.dd_qs));
}

// Starts from the present state of the controls, so that the fields refill_alarm_choices does not
// set keep what the user last had there. When it returns false, the dialog is left untouched.
void Tf_alarm_set::refill(const std::string& param) {
    alarm_builder_choices c = read_choices();
    if (refill_alarm_choices(c, param))
        show_choices(c);
}

// There are two ways to fail: a text that does not convert throws convert_error, and other faults
// come back as a message in built.error. Both return before the results are stored, so the dialog
// stays open with the entries intact.
void Tf_alarm_set::Button1Click() {
    alarm_builder_choices c = read_choices();
    alarm_build_result built;
    try {
        built = build_alarm_conditions(c, main_count, main_min, main_max);
    } catch (const convert_error& e) {
        show_error_box(QString::fromStdString(e.what()));
        return;
    }
    if (!built.error.empty()) {
        show_message(built.error);
        return;
    }
    show_choices(c); // the trimmed texts go back into their edits
    // The results go into the members before accept(), because the caller reads them as soon as
    // exec() returns. They are parallel lists in joined form; split_alarm_results in the alarm tab
    // takes them apart again.
    const alarm_result_lists lists = join_alarm_results(built.conditions);
    str_zb_list = lists.str_zb_list;
    str_caption_list = lists.str_caption_list;
    str_param_list = lists.str_param_list;
    bln_addition = false;
    accept();
}

// Passes the current text, so the picker can start from the present group. Cancelling returns no
// value and changes nothing.
void Tf_alarm_set::e_fs_hmClick() {
    if (std::optional<QString> group = pick_number_group(main_min, main_max, true, e_fs_hm->text()))
        e_fs_hm->setText(*group);
}

// Offers the values from 0 to 200. The picker is not given the old text, so a confirmed choice
// replaces it as a whole.
void Tf_alarm_set::pick_values(QLineEdit* edit) {
    if (std::optional<QString> values = pick_value_list(0, 200))
        edit->setText(*values);
}

void Tf_alarm_set::e_zb_yl_zClick() {
    pick_values(e_zb_yl_z);
}

void Tf_alarm_set::e_zb_cs_zClick() {
    pick_values(e_zb_cs_z);
}

// Saves the bets found in the text, not the text itself. They are extracted before a file name is
// asked for, so an empty result ends with a message and no file dialog.
void Tf_alarm_set::b_dd_saveClick() {
    const alarm_builder_choices c = read_choices();
    const std::vector<std::string> bets = big_base_tokens(c.dd_lines, main_count);
    if (bets.empty()) {
        show_message("大底中没有包含一注号码，请重新输入。");
        return;
    }
    QString name =
        QFileDialog::getSaveFileName(this, QStringLiteral("保存组号结果"), QString(), big_base_filter);
    if (name.isEmpty())
        return;
    // The ending is added where it is lacking: "a" becomes "a.txt", while "a.txt" stays as it is.
    if (!name.contains(QStringLiteral(".txt")))
        name += QStringLiteral(".txt");
    std::string text;
    // One bet per line, with a line end after the last one too.
    for (const std::string& bet : bets)
        text += bet + "\r\n";
    try {
        write_file_atomic(ss(name), text);
    } catch (const std::exception& e) {
        show_error_box(QString::fromStdString(e.what()));
    }
}

// Replaces the editor's text with the file's lines. This happens as the last step, so a cancelled
// dialog or a failed read leaves the old text in place.
void Tf_alarm_set::b_dd_loadClick() {
    const QString name = QFileDialog::getOpenFileName(this, QStringLiteral(" 打开组号结果存储文件"),
                                                      QString(), big_base_filter);
    if (name.isEmpty())
        return;
    // The lines are joined with commas into a single one: "123" and "456" become "123,456". No
    // comma is put in while the text is still empty, so blank lines at the top of the file leave
    // no trace.
    std::string joined;
    try {
        const std::string text = gbk_to_utf8_lenient(read_file_bytes(ss(name)));
        for (std::string_view line : text_lines(text))
            joined += (joined.empty() ? "" : ",") + std::string(line);
    } catch (const std::exception& e) {
        show_error_box(QString::fromStdString(e.what()));
        return;
    }
    m_dd_content->setPlainText(qs(joined));
}
