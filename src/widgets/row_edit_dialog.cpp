/*
 * Turns stored edit masks into Qt input masks and builds the shared dialog of three label and edit
 * pairs. row_edit_dialog() hands out the dialog, its users adjust the public controls, and showing
 * it puts the focus on the first pair left visible. set_edit_mask() also installs a filter that
 * corrects the caret after a click.
 */
#include "widgets/row_edit_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/draw/draw_history_edit.h"

module_variable<Tf_xgzh> f_xgzh;

// "!99-99;1;_" splits into "!99-99", "1" and "_" and gives "00-00;_"; the middle part is not used.
QString qt_input_mask(const std::string& edit_mask) {
    const QString text = QString::fromStdString(edit_mask);
    const QStringList parts = text.split(QLatin1Char(';'));
    QString mask;
    for (QChar c : parts.value(0)) {
        if (c == QLatin1Char('!'))
            continue;
        // The two digit codes swap meaning: in Qt "9" demands a digit and "0" lets it stay blank.
        if (c == QLatin1Char('9'))
            mask += QLatin1Char('0');
        else if (c == QLatin1Char('0'))
            mask += QLatin1Char('9');
        else
            mask += c;
    }
    if (mask.isEmpty())
        return {};
    // value(2) is empty when the third part is missing; Qt then uses a space as the blank.
    const QString blank = parts.value(2);
    return blank.isEmpty() ? mask : mask + QLatin1Char(';') + blank.at(0);
}

namespace {
// A click behind the typed text of a masked edit puts the caret on the first free place, so typing
// goes where the next number belongs instead of into the middle of the blanks.
class mask_caret : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        // A selection is left alone, since moving the caret would drop it.
        if (edit && event->type() == QEvent::MouseButtonRelease && !edit->inputMask().isEmpty() &&
            !edit->hasSelectedText()) {
            const QString mask = edit->inputMask();
            const int semicolon = mask.lastIndexOf(QLatin1Char(';'));
            const QChar blank =
                semicolon >= 0 && semicolon + 1 < mask.size() ? mask.at(semicolon + 1) : QChar(' ');
            // With "12-__" shown, a click at the end (position 5) moves the caret back to 3. A
            // click before the first blank keeps its place, so typed digits can still be
            // corrected.
            const int first_free = edit->displayText().indexOf(blank);
            if (first_free >= 0 && edit->cursorPosition() > first_free)
                edit->setCursorPosition(first_free);
        }
        // The edit must still get the release itself.
        return false;
    }
};
} // namespace

void set_edit_mask(QLineEdit* edit, const std::string& edit_mask) {
    edit->setInputMask(qt_input_mask(edit_mask));
    // One filter serves every edit and belongs to qApp, so the application object must exist
    // before the first call. Setting another mask on the same edit is fine, as Qt keeps a filter
    // installed once per object.
    static mask_caret* caret = new mask_caret(qApp);
    edit->installEventFilter(caret);
}

Tf_xgzh::Tf_xgzh() : shared_dialog(QStringLiteral("f_xgzh"), QStringLiteral("修改组号"), true) {
    auto pair = [this](QLabel*& label, QLineEdit*& edit, const char* label_name, const char* edit_name,
                       const QString& caption) {
        label = new QLabel(caption, this);
        label->setObjectName(QString::fromLatin1(label_name));
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(edit_name));
        edit->setMinimumWidth(420);
    };
    pair(l_qs, e_qs, "l_qs", "e_qs", QStringLiteral("期数"));
    pair(l_zh, e_zh, "l_zh", "e_zh", QStringLiteral("开奖号"));
    pair(l_spec, e_spec, "l_spec", "e_spec", QStringLiteral("蓝号"));
    set_edit_mask(e_qs, period_edit_mask);
    set_edit_mask(e_spec, number_edit_mask(1));
    b_ok = make_ok_button();
    b_cancel = make_cancel_button();

    auto* grid = new QGridLayout;
    int row = 0;
    for (auto [label, edit] : {std::pair{l_qs, e_qs}, std::pair{l_zh, e_zh}, std::pair{l_spec, e_spec}}) {
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(button_row(b_ok, b_cancel));
}

void Tf_xgzh::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    // isHidden() tells whether the pair's edit was hidden explicitly, whatever the state of the
    // dialog around it.
    if (!e_qs->isHidden())
        e_qs->setFocus();
    else if (!e_zh->isHidden())
        e_zh->setFocus();
    else
        e_spec->setFocus();
}

// Later calls return the same object while f_xgzh holds it, so captions, masks, texts and hidden
// pairs stay as the previous user left them.
Tf_xgzh* row_edit_dialog() {
    if (!f_xgzh)
        f_xgzh = new Tf_xgzh;
    return f_xgzh;
}
