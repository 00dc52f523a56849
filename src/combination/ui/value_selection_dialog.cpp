/*
 * Lets the user pick numbers from a grid of tiles, by clicking single tiles or by having the
 * checked rules choose them. A tile holds its own state and colour, while the dialog decides what
 * a click does and works on the tiles from val_from to val_to. The rule button copies the widgets
 * into a tile_rules, passes it to apply_tile_rules and recolours the tiles from the result. Range,
 * mode and preselect must be set before the dialog is shown, because showing it resets the
 * selection; chosen_values then reads the answer from the tiles.
 */
#include "combination/ui/value_selection_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "combination/value_rules.h"
#include "core/messages.h"
#include "core/paint/choice_layout.h"
#include "core/text/number_text.h"
#include "widgets/form_builder.h"

module_variable<Tf_getchoiceextend> f_getchoiceextend;

namespace {

const QColor not_chosen_colour(53, 191, 202);
const QColor chosen_colour(227, 28, 199);
const QString rule_hint = QStringLiteral("设置好条件后,请点击'按条件选择'按钮");
constexpr int dialog_width = 610;

QCheckBox* rule_box(QWidget* parent, const QString& name, const QString& caption) {
    auto* box = named<QCheckBox>(parent, name, caption);
    box->setToolTip(rule_hint);
    return box;
}

} // namespace

choice_tile::choice_tile(int32_t value, QWidget* parent)
    : QLabel(QString::fromStdString(format_two_digits(value)), parent) {
    setObjectName(QStringLiteral("tile_%1").arg(value));
    setAlignment(Qt::AlignCenter);
    setFixedSize(25, 25);
    // Without this the label would not paint its Window colour, and that colour is what shows the
    // state.
    setAutoFillBackground(true);
    // is_chosen is already false here; the call is needed to give the tile its first colour.
    set_chosen(false);
    // An explicitly hidden child stays hidden when its parent is shown, so a tile appears only
    // once a layout places it.
    hide();
}

// Flag and colour change together here, so neither should be set anywhere else.
void choice_tile::set_chosen(bool on) {
    is_chosen = on;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, on ? chosen_colour : not_chosen_colour);
    setPalette(pal);
}

QColor choice_tile::colour() const {
    return palette().color(QPalette::Window);
}

// Any mouse button counts as a click. The tile only reports it; the dialog's connected lambda
// flips the state.
void choice_tile::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    emit clicked();
}

Tf_getchoiceextend::Tf_getchoiceextend()
    : shared_dialog(QStringLiteral("f_getchoiceextend"), QStringLiteral("取值选择"), true) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // All 100 tiles are created once and live as long as the dialog; a new range only moves, shows
    // and hides them. Index and value are the same number, which tile() relies on.
    for (int32_t v = 0; v < 100; ++v) {
        tiles[static_cast<size_t>(v)] = new choice_tile(v, this);
        // Label1Click: a not-chosen tile becomes chosen, any other becomes not chosen.
        connect(tiles[static_cast<size_t>(v)], &choice_tile::clicked, this,
                [tile = tiles[static_cast<size_t>(v)]] { tile->set_chosen(!tile->chosen()); });
    }

    GroupBox1 = named<QGroupBox>(this, QStringLiteral("GroupBox1"));
    auto* gl = new QGridLayout(GroupBox1);
    cb_jo = rule_box(GroupBox1, QStringLiteral("cb_jo"), QStringLiteral("奇偶"));
    rb_js = named<QRadioButton>(GroupBox1, QStringLiteral("rb_js"), QStringLiteral("奇数"));
    rb_os = named<QRadioButton>(GroupBox1, QStringLiteral("rb_os"), QStringLiteral("偶数"));
    // Adding the radio buttons to this widget's layout makes it their parent. Radio buttons
    // exclude each other per parent, so without separate holders for the two pairs, choosing 质数
    // would clear 奇数.
    auto* jo = new QWidget(GroupBox1);
    auto* jl = new QHBoxLayout(jo);
    jl->setContentsMargins(0, 0, 0, 0);
    jl->addWidget(rb_js);
    jl->addWidget(rb_os);
    cb_zh = rule_box(GroupBox1, QStringLiteral("cb_zh"), QStringLiteral("质合"));
    rb_zs = named<QRadioButton>(GroupBox1, QStringLiteral("rb_zs"), QStringLiteral("质数"));
    rb_hs = named<QRadioButton>(GroupBox1, QStringLiteral("rb_hs"), QStringLiteral("合数"));
    auto* zh = new QWidget(GroupBox1);
    auto* zl = new QHBoxLayout(zh);
    zl->setContentsMargins(0, 0, 0, 0);
    zl->addWidget(rb_zs);
    zl->addWidget(rb_hs);
    gl->addWidget(cb_jo, 0, 0);
    gl->addWidget(jo, 0, 1, 1, 2);
    gl->addWidget(cb_zh, 0, 3);
    gl->addWidget(zh, 0, 4, 1, 2);
    // Divisor n sits in grid row n - 2, so 3, 4 and 5 fill rows 1 to 3, with the box for remainder
    // r in column 1 + r.
    for (int n = 3; n <= 5; ++n) {
        cb_cys[n] = rule_box(GroupBox1, QStringLiteral("cb_c%1ys").arg(n), QStringLiteral("除%1余数").arg(n));
        gl->addWidget(cb_cys[n], n - 2, 0);
        for (int r = 0; r < n; ++r) {
            cb_cy[n][r] = named<QCheckBox>(GroupBox1, QStringLiteral("cb_c%1y%2").arg(n).arg(r),
                                           QStringLiteral("除%1余%2").arg(n).arg(r));
            gl->addWidget(cb_cy[n][r], n - 2, 1 + r);
        }
    }
    // Builds one rule with a lower and an upper edit and stores the widgets through the
    // references. name + 3 skips "cb_", so "cb_change" gives the edits "me_changefrom" and
    // "me_changeto".
    auto bound_row = [this, gl](QCheckBox*& box, QLineEdit*& from, QLineEdit*& to, const char* name,
                                const QString& caption, const QString& middle, int row, int col) {
        box = rule_box(GroupBox1, QString::fromLatin1(name), caption);
        from = named<QLineEdit>(GroupBox1, QStringLiteral("me_%1from").arg(QString::fromLatin1(name + 3)));
        to = named<QLineEdit>(GroupBox1, QStringLiteral("me_%1to").arg(QString::fromLatin1(name + 3)));
        auto* w = new QWidget(GroupBox1);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        for (QLineEdit* e : {from, to})
            e->setFixedWidth(40);
        l->addWidget(from);
        l->addWidget(new QLabel(middle, w));
        l->addWidget(to);
        gl->addWidget(box, row, col);
        gl->addWidget(w, row, col + 1, 1, 2);
    };
    bound_row(cb_change, me_changefrom, me_changeto, "cb_change", QStringLiteral("振幅"),
              QStringLiteral("<=振幅<="), 4, 0);
    bound_row(cb_qzfw, me_qzfwfrom, me_qzfwto, "cb_qzfw", QStringLiteral("取值范围"),
              QStringLiteral("<=取值范围<="), 4, 3);
    bound_row(cb_twojz, me_twojzfrom, me_twojzto, "cb_twojz", QStringLiteral("二期均值"),
              QStringLiteral("<=二期均期<="), 5, 0);
    me_changefrom->setMaxLength(2);
    me_changeto->setMaxLength(2);
    me_qzfwfrom->setMaxLength(3);
    me_qzfwto->setMaxLength(3);
    b_tjxz = named<QPushButton>(GroupBox1, QStringLiteral("b_tjxz"), QStringLiteral(" 按条件选择  "));
    gl->addWidget(b_tjxz, 5, 3, 1, 3);

    gb_oper = named<QGroupBox>(this, QStringLiteral("gb_oper"));
    auto* ol = new QHBoxLayout(gb_oper);
    b_reset = named<QPushButton>(gb_oper, QStringLiteral("b_reset"), QStringLiteral("重置"));
    b_allnotsel = named<QPushButton>(gb_oper, QStringLiteral("b_allnotsel"), QStringLiteral("全不选"));
    b_allsel = named<QPushButton>(gb_oper, QStringLiteral("b_allsel"), QStringLiteral("全选"));
    b_reverse = named<QPushButton>(gb_oper, QStringLiteral("b_reverse"), QStringLiteral("反选"));
    b_ok = named<QPushButton>(gb_oper, QStringLiteral("b_ok"), QStringLiteral("确定"));
    b_ok->setDefault(true);
    b_cancel = named<QPushButton>(gb_oper, QStringLiteral("b_cancel"), QStringLiteral("取消"));
    for (QPushButton* b : {b_reset, b_allnotsel, b_allsel, b_reverse, b_ok, b_cancel})
        ol->addWidget(b);
    // The heights are fixed now because layout_choice_labels reads them to place the groups; the
    // position set here is provisional.
    for (QGroupBox* g : {GroupBox1, gb_oper}) {
        g->setFixedWidth(dialog_width - 10);
        g->setFixedHeight(g->sizeHint().height());
        g->move(5, 5);
    }

    // toggled also fires when code changes a box, so the enabled states follow a reset as well as
    // a user's click.
    for (QCheckBox* box : {cb_jo, cb_zh, cb_cys[3], cb_cys[4], cb_cys[5], cb_change, cb_qzfw, cb_twojz})
        connect(box, &QCheckBox::toggled, this, &Tf_getchoiceextend::rule_boxes_changed);
    // clicked fires for the user only, so setChecked calls from code do not touch the radio
    // buttons. Checking the rule starts it at 奇数.
    connect(cb_jo, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            rb_js->setChecked(true);
    });
    connect(cb_zh, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            rb_zs->setChecked(true);
    });
    // Either way the user switches the box, its upper bound is emptied, while the lower bound
    // keeps its text.
    connect(cb_change, &QCheckBox::clicked, me_changeto, &QLineEdit::clear);
    connect(cb_qzfw, &QCheckBox::clicked, me_qzfwto, &QLineEdit::clear);
    connect(cb_twojz, &QCheckBox::clicked, me_twojzto, &QLineEdit::clear);
    connect(b_tjxz, &QPushButton::clicked, this, &Tf_getchoiceextend::b_tjxzClick);
    connect(b_reset, &QPushButton::clicked, this, &Tf_getchoiceextend::b_resetClick);
    connect(b_allnotsel, &QPushButton::clicked, this, &Tf_getchoiceextend::b_allnotselClick);
    connect(b_allsel, &QPushButton::clicked, this, &Tf_getchoiceextend::b_allselClick);
    connect(b_reverse, &QPushButton::clicked, this, &Tf_getchoiceextend::b_reverseClick);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // No box has toggled yet, so the dependent widgets are disabled by hand here. The range 1 to
    // 20 is a starting layout until a caller sets its own.
    rule_boxes_changed();
    layout_choice_labels(1, 20, 0);
}

void Tf_getchoiceextend::layout_choice_labels(int32_t from, int32_t to, int32_t ref) {
    // The leading :: picks the free function instead of this method. It runs before any member is
    // changed, so an exception for a bad range leaves the dialog as it was.
    const choice_layout layout = ::layout_choice_labels(from, to, GroupBox1->height(), gb_oper->height());
    val_from = from;
    val_to = to;
    ref_value = ref;
    // Hide everything first, or tiles of a previous, wider range would stay visible. Their chosen
    // flags are kept, which is harmless to the result because the other methods stay within
    // val_from to val_to.
    for (choice_tile* t : tiles)
        t->hide();
    for (const choice_tile_place& place : layout.tiles) {
        choice_tile* t = tile(place.value);
        t->move(place.left, place.top);
        t->show();
    }
    GroupBox1->move(5, layout.group_top);
    GroupBox1->show();
    gb_oper->move(5, layout.oper_top);
    setFixedSize(dialog_width, layout.client_height);
}

std::vector<int32_t> Tf_getchoiceextend::chosen_values() const {
    std::vector<int32_t> values;
    for (int32_t v = val_from; v <= val_to; ++v)
        if (tile(v)->chosen())
            values.push_back(v);
    return values;
}

// Brings the dependent widgets in line with the rule boxes. Switching a remainder rule off also
// clears its remainder boxes, so it comes back with none ticked, and a rule with none ticked
// matches no value.
void Tf_getchoiceextend::rule_boxes_changed() {
    rb_js->setEnabled(cb_jo->isChecked());
    rb_os->setEnabled(cb_jo->isChecked());
    rb_zs->setEnabled(cb_zh->isChecked());
    rb_hs->setEnabled(cb_zh->isChecked());
    for (int n = 3; n <= 5; ++n)
        for (int r = 0; r < n; ++r) {
            cb_cy[n][r]->setEnabled(cb_cys[n]->isChecked());
            if (!cb_cys[n]->isChecked())
                cb_cy[n][r]->setChecked(false);
        }
    for (auto [box, from, to] :
         {std::tuple{cb_change, me_changefrom, me_changeto}, std::tuple{cb_qzfw, me_qzfwfrom, me_qzfwto},
          std::tuple{cb_twojz, me_twojzfrom, me_twojzto}}) {
        from->setEnabled(box->isChecked());
        to->setEnabled(box->isChecked());
    }
}

void Tf_getchoiceextend::set_range_chosen(bool on) {
    for (int32_t v = val_from; v <= val_to; ++v)
        tile(v)->set_chosen(on);
}

// Every show starts from a clean selection, so the reset must come before the preselection, which
// it would otherwise wipe out. In modes other than the two tested here nothing is preselected.
void Tf_getchoiceextend::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    b_resetClick();
    // Preselect over the range laid out: a second area may reach above the first area's numbers.
    if (mode == mode_pool || mode == mode_fixed)
        for (int32_t v = val_from; v <= val_to; ++v)
            if (preselect[static_cast<size_t>(v)])
                tile(v)->set_chosen(true);
}

// Replaces the current selection with the values that pass all checked rules; with no rule
// checked, that is the whole range.
void Tf_getchoiceextend::b_tjxzClick() {
    tile_rules r;
    r.jo_on = cb_jo->isChecked();
    r.odd = rb_js->isChecked();
    r.zh_on = cb_zh->isChecked();
    r.prime = rb_zs->isChecked();
    for (size_t n = 3; n <= 5; ++n) {
        r.rem[n].on = cb_cys[n]->isChecked();
        for (size_t k = 0; k < n; ++k)
            r.rem[n].allowed[k] = cb_cy[n][k]->isChecked();
    }
    r.change = {cb_change->isChecked(), me_changefrom->text().toStdString(),
                me_changeto->text().toStdString()};
    r.qzfw = {cb_qzfw->isChecked(), me_qzfwfrom->text().toStdString(), me_qzfwto->text().toStdString()};
    r.twojz = {cb_twojz->isChecked(), me_twojzfrom->text().toStdString(), me_twojzto->text().toStdString()};
    // The rules run before the tiles are cleared, so a bound that cannot be converted raises its
    // error with the old selection still in place.
    const rule_pass pass = apply_tile_rules(val_from, val_to, r, ref_value);
    set_range_chosen(false);
    for (int32_t v : pass.chosen)
        tile(v)->set_chosen(true);
    // When a bound is missing the pass carries no values, so the user sees this message over a
    // cleared range.
    if (!pass.stop_message.empty())
        show_message(pass.stop_message);
}

// Clears the range and the rules. Unchecking from code fires no clicked signal, so the upper
// bounds have to be emptied here explicitly.
void Tf_getchoiceextend::b_resetClick() {
    set_range_chosen(false);
    for (QCheckBox* box : {cb_jo, cb_zh, cb_cys[3], cb_cys[4], cb_cys[5], cb_change, cb_twojz, cb_qzfw})
        box->setChecked(false);
    me_changeto->clear();
    me_qzfwto->clear();
    me_twojzto->clear();
    // A box that was already unchecked emits no toggled, so this call makes sure the enabled
    // states match in that case too.
    rule_boxes_changed();
}

void Tf_getchoiceextend::b_allnotselClick() {
    set_range_chosen(false);
}

void Tf_getchoiceextend::b_allselClick() {
    set_range_chosen(true);
}

void Tf_getchoiceextend::b_reverseClick() {
    for (int32_t v = val_from; v <= val_to; ++v)
        tile(v)->set_chosen(!tile(v)->chosen());
}
