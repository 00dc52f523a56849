/*
 * Two small windows turn numbers the user types or clicks into data for the rest of the program.
 * The dialog parses its masked edit on OK and leaves the result in predict_numbers. The panel
 * collects values in e_qz, checks them against the range of sel_formula, and hands a condition
 * node and its text line to the module services. Both parsers return a variant of an error message
 * or the numbers; a message is shown and the window stays open, so the input can be corrected.
 */
#include "trend/ui/xhq_dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "combination/condition_imports.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/text_list.h"
#include "formula/compile/compiler.h"
#include "formula/tree/tree_routines.h"
#include "trend/ver_zsd_picks.h"
#include "widgets/module_services.h"

module_variable<Tf_addpredict> f_addpredict;

Tf_addpredict::Tf_addpredict() {
    setObjectName(QStringLiteral("f_addpredict"));
    setWindowTitle(QStringLiteral("添加预测区数据"));
    e_zh = new QLineEdit(this);
    e_zh->setObjectName(QStringLiteral("e_zh"));
    e_zh->setInputMask(QString::fromStdString(predict_mask(6, 0)));
    l_addpredict = new QListWidget(this);
    l_addpredict->setObjectName(QStringLiteral("l_addpredict"));
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Buttons in a QDialog are auto-default, so the one with the focus would take the Enter
        // key. Switching that off leaves Enter to b_ok, the one default button.
        b->setAutoDefault(false);
        return b;
    };
    b_ok = button("b_ok", QStringLiteral("确定"));
    b_ok->setDefault(true);
    Button1 = button("Button1", QStringLiteral("取消"));
    Button2 = button("Button2", QStringLiteral("暂存"));
    Button3 = button("Button3", QStringLiteral("清除"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("预测区号码:"), this));
    layout->addWidget(e_zh);
    auto* stash = new QHBoxLayout();
    stash->addWidget(Button2);
    stash->addWidget(Button3);
    stash->addStretch(1);
    layout->addLayout(stash);
    layout->addWidget(l_addpredict, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(Button1);
    layout->addLayout(buttons);
    resize(360, 260);

    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    // With an input mask, text() drops the unfilled positions while displayText() keeps their
    // blanks. A half-filled entry therefore comes back from the list with its digits in the same
    // places.
    connect(Button2, &QPushButton::clicked, this, [this] { l_addpredict->addItem(e_zh->displayText()); });
    connect(Button3, &QPushButton::clicked, l_addpredict, &QListWidget::clear);
    connect(l_addpredict, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { e_zh->setText(item->text()); });
}

void Tf_addpredict::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    e_zh->setFocus();
    // Without this the cursor could stay where the last use left it, and typing would start in the
    // middle of the mask.
    e_zh->setCursorPosition(0);
}

// On a parse error predict_numbers keeps its earlier content, so a caller must read it only after
// the dialog was accepted. The numbers are stored before accept() so that they are there once the
// dialog closes.
void Tf_addpredict::b_okClick() {
    const auto parsed = parse_predict_numbers(e_zh->text().toStdString());
    if (const auto* message = std::get_if<std::string>(&parsed)) {
        show_message(*message);
        return;
    }
    predict_numbers = std::get<std::vector<int32_t>>(parsed);
    accept();
}

Tf_xhq_to_gl::Tf_xhq_to_gl(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("f_xhq_to_gl"));
    setWindowTitle(QStringLiteral("提示"));
    setFrameShape(QFrame::Box);
    // A child frame does not paint its own background by default; without this the palette colour
    // set below would not show and the widgets underneath would shine through.
    setAutoFillBackground(true);
    QPalette sky = palette();
    sky.setColor(QPalette::Window, QColor(166, 202, 240));
    setPalette(sky);
    setFixedSize(184, 99);
    // The :: is needed because the member services hides the global function. The lambda also puts
    // off the lookup until a condition is handed over.
    services = [] { return &::services(); };

    e_zb = new QLineEdit(this);
    e_zb->setObjectName(QStringLiteral("e_zb"));
    e_zb->setReadOnly(true);
    e_qz = new QLineEdit(this);
    e_qz->setObjectName(QStringLiteral("e_qz"));
    b_add = new QPushButton(QStringLiteral("+"), this);
    b_add->setObjectName(QStringLiteral("b_add"));
    b_add->setFixedWidth(24);
    cb_lc = new QCheckBox(QStringLiteral("滤除"), this);
    cb_lc->setObjectName(QStringLiteral("cb_lc"));
    cb_rc = new QCheckBox(QStringLiteral("容错"), this);
    cb_rc->setObjectName(QStringLiteral("cb_rc"));
    Button1 = new QPushButton(QStringLiteral("转过滤  "), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("点击此按钮将快速形成过滤条件，并转至超强组号的自定义指标列表中"));
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(e_zb, 0, 0, 1, 3);
    layout->addWidget(e_qz, 1, 0, 1, 2);
    layout->addWidget(b_add, 1, 2);
    layout->addWidget(cb_lc, 2, 0);
    layout->addWidget(cb_rc, 2, 1, 1, 2);
    layout->addWidget(Button1, 3, 0);
    layout->addWidget(Button2, 3, 1, 1, 2);
    // An explicit hide keeps Qt from showing the panel together with its parent; it appears when
    // show_beside is called.
    hide();

    connect(b_add, &QPushButton::clicked, this, [this] { b_addClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QWidget::hide);
}

void Tf_xhq_to_gl::show_beside(QPoint at) {
    QPoint p = at + QPoint(10, 18);
    if (QWidget* host = parentWidget()) {
        // In a parent 800 wide, a point at x 700 gives 710, which is cut to 800 - 184 = 616. The
        // outer max wins when the parent is smaller than the panel, so the left and top edges stay
        // visible.
        p.setX(std::max(0, std::min(p.x(), host->width() - width())));
        p.setY(std::max(0, std::min(p.y(), host->height() - height())));
    }
    move(p);
    show();
    raise();
}

// The trailing blank separates this value from the next: clicks at 3 and then 5 give "3 5 ". A
// value clicked twice is written twice.
void Tf_xhq_to_gl::b_addClick() {
    e_qz->setText(e_qz->text() + QString::number(sel_value) + QLatin1Char(' '));
}

void Tf_xhq_to_gl::Button1Click() {
    const auto typed = parse_picked_values(e_qz->text().toStdString());
    if (const auto* message = std::get_if<std::string>(&typed)) {
        show_message(*message);
        return;
    }
    tbtree_handle tree = compile_or_empty(sel_formula);
    formula_range range{};
    bool compiled = static_cast<bool>(tree);
    if (compiled) {
        // An engine_error while the range is computed counts as a failed formula and ends in the
        // same message as a failed compile. Other exceptions pass through. The zero-initialised
        // range is never used after a failure, since the method returns first.
        try {
            range = formula_min_max(*tree, 1, work_dm->record_count());
        } catch (const engine_error&) {
            compiled = false;
        }
    }
    if (!compiled) {
        show_message("无权限使用该指标，或指标有误");
        return;
    }
    // The node stores the list returned here, not the typed one. This call is also the one place
    // where cb_lc has an effect.
    const auto allowed = picked_allowed_values(std::get<std::vector<int32_t>>(typed), range.min, range.max,
                                               cb_lc->isChecked());
    if (const auto* message = std::get_if<std::string>(&allowed)) {
        show_message(*message);
        return;
    }
    tselfzbnode node;
    node.name = sel_caption;
    node.formula = sel_formula;
    node.fault_tolerant = cb_rc->isChecked() ? 1 : 0;
    node.values = std::get<std::vector<int32_t>>(allowed);
    // The line is built while node still holds its values, because the call below moves the node
    // away.
    const std::string line = picked_condition_line(sel_caption, cb_rc->isChecked(), node.values);
    module_services* target = services ? services() : nullptr;
    // Said, not quiet: the user sees what reached the workbench.
    const std::string message =
        "条件“" + std::string(trim_text(line)) + "”现已成功导出到超强组号的自定义指标条件中。";
    // The panel closes only when a target exists and reports success; otherwise it stays open with
    // the picked values still in e_qz.
    if (target && target->add_selfzb_condition(std::move(node), line, message))
        hide();
}
