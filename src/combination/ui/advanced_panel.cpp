/*
 * Builds two tabs of the combination form. The first shows one row of controls per entry of
 * zh_funcparts and keeps its control vectors parallel to that table, so one index addresses a row
 * on both sides: user actions write into the table and show_rows writes the table back into the
 * controls. The second is a column of labels that act as links through an event filter. The
 * constructor of the first tab makes only its frame, so build_adv_panel has to run before there
 * are rows to show.
 */
#include "combination/ui/advanced_panel.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "combination/advanced_panel.h"
#include "combination/globals.h"
#include "combination/ui/form_support.h"
#include "core/messages.h"
#include "widgets/analysis_link.h"

namespace {

constexpr int ROW_HEIGHT = 25;

struct link_row {
    const char* name;
    const char* caption;
    const char* page;
};
constexpr link_row LINKS[] = {
    {"l_xtzs", "通过形态走势图设置形态条件", "ts_zbzhxt"},
    {"l_xtdb", "通过形态图表设置形态条件", "ts_zhxtdb"},
    {"l_zbzh", "通过指标组合走势图设置过滤条件", "ts_zbzhfx"},
    {"l_extend1", "通过扩展系列一走势图设置过滤条件", "ts_extend"},
    {"l_extend2", "通过扩展系列二走势图设置过滤条件", "ts_extend2"},
    {"l_vergrid", "通过纵向图表设置过滤条件", "ts_ver_zsd"},
    {"l_hns", "通过行列式图表设置行列条件", "ts_hns"},
};

void set_link_color(QLabel* label, const char* color) {
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
}

} // namespace

// Handed out by reference, so registration and lookup work on the same table. The function-local
// static is built at the first call, whichever side makes it.
std::map<std::string, std::function<adv_builder_dialog*()>>& adv_builders() {
    // The digit-game builders register here when the program's forms are created.
    static std::map<std::string, std::function<adv_builder_dialog*()>> table;
    return table;
}

adv_panel_tab::adv_panel_tab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ts_advance"));
    auto* header = new QHBoxLayout;
    header->setContentsMargins(10, 0, 0, 0);
    header->addWidget(new QLabel(QStringLiteral("选择")));
    header->addStretch(1);
    header->addWidget(new QLabel(QStringLiteral("容错")));
    header->addSpacing(20);
    sb_advance = named<QScrollArea>("sb_advance");
    // The rows sit at fixed coordinates in a container that is sized by hand, so the scroll area
    // must not resize it.
    sb_advance->setWidgetResizable(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(header);
    layout->addWidget(sb_advance, 1);
}

// Meant to run once: the control vectors are appended to, not cleared, and the index caught by
// each connection must go on naming the same entry of zh_funcparts.
void adv_panel_tab::build_adv_panel() {
    // The leading :: reaches the free function; without it the name would mean this member. Its
    // messages are kept until the rows stand.
    const std::vector<std::string> messages = ::build_adv_panel();
    auto* rows = new QWidget;
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    int right = 0;
    for (size_t i = 0; i < zh_funcparts.size(); ++i) {
        const int top = 10 + ROW_HEIGHT * static_cast<int>(i);
        auto* sel = new QCheckBox(qs(zh_funcparts[i].name), rows);
        sel->setObjectName(QStringLiteral("cb_adv_sel%1").arg(i));
        sel->setGeometry(10, top, 80, 21);
        auto* edit = new QLineEdit(rows);
        edit->setObjectName(QStringLiteral("e_adv_cond%1").arg(i));
        QFont f = fixed;
        f.setPointSize(8);
        edit->setFont(f);
        edit->setReadOnly(true);
        edit->setGeometry(sel->geometry().right() + 11, top + 2, 190, 21);
        auto* set = new QPushButton(QStringLiteral("设置"), rows);
        set->setObjectName(QStringLiteral("b_adv_set%1").arg(i));
        set->setGeometry(edit->geometry().right() + 11, top, 50, 21);
        auto* rc = new QCheckBox(rows);
        rc->setObjectName(QStringLiteral("cb_adv_rc%1").arg(i));
        rc->setGeometry(set->geometry().right() + 11, top, 25, 21);
        right = rc->geometry().right() + 10;
        cb_adv_sel.push_back(sel);
        e_adv_cond.push_back(edit);
        b_adv_set.push_back(set);
        cb_adv_rc.push_back(rc);
        // clicked comes from the user and not from setChecked, so show_rows can set this box
        // without running the handler. The fault box below uses toggled, which setChecked does
        // emit.
        connect(sel, &QCheckBox::clicked, this, [this, i] { cb_adv_sel_testClick(i); });
        connect(set, &QPushButton::clicked, this, [this, i] { b_adv_set_testClick(i); });
        connect(rc, &QCheckBox::toggled, this, [i](bool on) { zh_funcparts[i].fault_tolerant = on ? 1 : 0; });
        enable_row(i);
    }
    // With 3 rows the tops are 10, 35 and 60 and the container is 85 high.
    rows->resize(right, 10 + ROW_HEIGHT * static_cast<int>(zh_funcparts.size()));
    // The scroll area takes ownership of the container and, through it, of the row controls.
    sb_advance->setWidget(rows);
    for (const std::string& m : messages)
        show_message(m);
}

// The selecting box itself stays enabled, as it is the way to switch the row on again.
void adv_panel_tab::enable_row(size_t row) {
    const bool on = cb_adv_sel[row]->isChecked();
    b_adv_set[row]->setEnabled(on);
    cb_adv_rc[row]->setEnabled(on);
    e_adv_cond[row]->setEnabled(on);
}

void adv_panel_tab::cb_adv_sel_testClick(size_t row) {
    zh_funcparts[row].checked = cb_adv_sel[row]->isChecked() ? 1 : 0;
    enable_row(row);
}

void adv_panel_tab::b_adv_set_testClick(size_t row) {
    tfuncpart& part = zh_funcparts[row];
    const auto builder = adv_builders().find(part.name);
    if (builder == adv_builders().end())
        return;
    adv_builder_dialog* dialog = builder->second();
    if (!dialog)
        return;
    // Both fields are set at each opening, so a dialog object handed out again does not bring
    // values over from another row.
    dialog->cond_text = e_adv_cond[row]->text().toStdString();
    dialog->cond_formula = part.formula;
    // A false open_condition ends the test before exec runs. Refusal and cancel both return here,
    // before the row is written.
    if (!dialog->open_condition() || dialog->exec() != QDialog::Accepted)
        return;
    part.cond_text = dialog->cond_text;
    part.formula = dialog->cond_formula;
    e_adv_cond[row]->setText(qs(part.cond_text));
}

void adv_panel_tab::show_rows() {
    // Stops at the shorter side, so a call before the rows are built does nothing.
    for (size_t i = 0; i < cb_adv_sel.size() && i < zh_funcparts.size(); ++i) {
        const tfuncpart& part = zh_funcparts[i];
        cb_adv_sel[i]->setChecked(part.checked != 0);
        e_adv_cond[i]->setText(qs(part.cond_text));
        // Without the blocker setChecked would emit toggled and write into zh_funcparts while it
        // is being shown. It holds until the end of this pass.
        const QSignalBlocker block(cb_adv_rc[i]);
        cb_adv_rc[i]->setChecked(part.fault_tolerant != 0);
        enable_row(i);
    }
}

adv_link_tab::adv_link_tab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ts_extend"));
    auto* layout = new QVBoxLayout(this);
    for (const link_row& l : LINKS) {
        auto* label = named<QLabel>(l.name, QString::fromUtf8(l.caption));
        label->setProperty("page", QString::fromLatin1(l.page));
        set_link_color(label, "blue");
        // QLabel has no clicked signal, so the tab watches the labels' events itself.
        label->installEventFilter(this);
        layout->addWidget(label);
        links.push_back(label);
    }
    layout->addStretch(1);
}

bool adv_link_tab::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    // Events of objects that are not in links go straight to the base class.
    if (label && std::find(links.begin(), links.end(), label) != links.end()) {
        switch (event->type()) {
        case QEvent::Enter:
            set_link_color(label, "red");
            label->setCursor(Qt::PointingHandCursor);
            break;
        case QEvent::Leave:
            set_link_color(label, "blue");
            label->setCursor(Qt::ArrowCursor);
            break;
        // The press opens the page stored on the label and is consumed; enter and leave change the
        // look and are still passed on.
        case QEvent::MouseButtonPress:
            open_analysis_page(label->property("page").toString());
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
