#include "widgets/skins.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "core/draw/datainfo.h"
#include "core/messages.h"

namespace {
struct skin {
    const char* window;    // forms and dialogs
    const char* button;    // buttons, menu bar, status bar
    const char* highlight; // selection
    const char* dark;      // frames
};
// All light, so the black texts and the owner-drawn views stay readable on every skin.
const skin skins[skin_count] = {
    {"#e8eef7", "#d7e3f1", "#3a6ea5", "#8aa2c0"}, // blue
    {"#ececec", "#dedede", "#5f6b78", "#9a9a9a"}, // silver
    {"#eef2e3", "#dfe7cc", "#5c7f1e", "#98a77a"}, // olive
    {"#fbf0e2", "#f4dec2", "#c0601a", "#c29a70"}, // amber
    {"#f1ecf7", "#e2d8ef", "#6f4aa0", "#a394ba"}, // violet
    {"#e5f2f4", "#cfe6eb", "#1c7386", "#84b0ba"}, // sea
    {"#f8ebee", "#efd7dd", "#a8385a", "#c79aa6"}, // rose
    {"#f3eee1", "#e6dbc1", "#876638", "#b4a27f"}, // sand
    {"#dde1e6", "#cbd2da", "#2f4e6e", "#8c96a3"}, // slate
};

QPalette palette_of(const skin& s) {
    QColor window(QString::fromLatin1(s.window));
    QColor button(QString::fromLatin1(s.button));
    QColor highlight(QString::fromLatin1(s.highlight));
    QColor dark(QString::fromLatin1(s.dark));
    QPalette p(button, window);
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, window.lighter(104));
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Dark, dark);
    p.setColor(QPalette::Mid, dark.lighter(120));
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::PlaceholderText, dark.darker(130));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, dark.darker(110));
    return p;
}

// Colours, so controls keep their sizes; a menu styled here needs its item padding set as well.
QString style_sheet_of(const skin& s) {
    return QStringLiteral(
               "QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);"
               " border-bottom: 1px solid %4; }"
               "QMenuBar::item:selected { background: %3; color: white; }"
               "QMenu { background: white; border: 1px solid %4; }"
               "QMenu::item { padding: 3px 28px 3px 24px; color: black; }"
               "QMenu::item:disabled { color: #8c8c8c; }"
               "QMenu::item:selected { background: %3; color: white; }"
               "QMenu::separator { height: 1px; background: %4; margin: 3px 6px; }"
               "QStatusBar { background: %2; border-top: 1px solid %4; }"
               "QToolTip { background: #ffffe1; color: black; border: 1px solid %4; }")
        .arg(QString::fromLatin1(s.window), QString::fromLatin1(s.button), QString::fromLatin1(s.highlight),
             QString::fromLatin1(s.dark));
}
int32_t active = -1;
// Bumped on every change: a window whose stamp differs has not been restyled since.
int generation = 0;
const char* const stamp_property = "skin_generation";
const char* const own_palette_property = "skin_own_palette";

// Only the menus, the status bar and the tips take the sheet, so the skin never repolishes
// every control of a window the way an application-wide sheet does.
void set_sheet(QWidget* widget, const QString& sheet) {
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

// The colours a window set for itself (a tinted dialog) stay over every skin.
QPalette own_palette(QWidget* window) {
    QVariant own = window->property(own_palette_property);
    if (!own.isValid()) {
        own = QVariant::fromValue(window->testAttribute(Qt::WA_SetPalette) ? window->palette() : QPalette());
        window->setProperty(own_palette_property, own);
    }
    return own.value<QPalette>();
}

void restyle(QWidget* window) {
    window->setProperty(stamp_property, generation);
    const QString sheet = active >= 0 ? style_sheet_of(skins[active]) : QString();
    const QPalette own = own_palette(window);
    if (active < 0)
        window->setPalette(own);
    else if (own.resolveMask() == 0) // resolve() would hand back a palette that sets nothing
        window->setPalette(palette_of(skins[active]));
    else
        window->setPalette(own.resolve(palette_of(skins[active])));
    if (window->inherits("QMenu") || window->inherits("QTipLabel"))
        set_sheet(window, sheet);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->inherits("QMenuBar") || w->inherits("QMenu") || w->inherits("QStatusBar")) {
            set_sheet(w, sheet);
            if (w->isWindow())
                w->setProperty(stamp_property, generation);
        }
    }
}

bool is_stale(const QWidget* window) {
    const QVariant stamp = window->property(stamp_property);
    return stamp.isValid() ? stamp.toInt() != generation : active >= 0;
}

// A window that was hidden at a change takes the skin when it is next shown.
class restyle_on_show : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && is_stale(widget))
                restyle(widget);
        }
        return false;
    }
};

void watch_shown_windows() {
    static QPointer<restyle_on_show> watch;
    if (!watch) {
        watch = new restyle_on_show;
        watch->setParent(qApp);
        qApp->installEventFilter(watch);
    }
}
} // namespace

void apply_skin(int32_t index) {
    active = index >= 0 && index < skin_count ? index : -1;
    ++generation;
    watch_shown_windows();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            restyle(window);
}

int32_t active_skin() {
    return active;
}

void apply_stored_skin() {
    if (cp_datainfo.i_skin_index >= 0 && cp_datainfo.i_skin_index < skin_count)
        apply_skin(cp_datainfo.i_skin_index);
}

void change_skin() {
    // A stored index below -1 (a hand-edited file) still lands on an entry.
    int32_t next = static_cast<int32_t>((static_cast<int64_t>(cp_datainfo.i_skin_index) + 1) % skin_count);
    if (next < 0)
        next += skin_count;
    cp_datainfo.i_skin_index = next;
    apply_skin(next);
}

void forbid_skin() {
    cp_datainfo.i_skin_index = -1;
    apply_skin(-1);
}

void load_skin_file(const std::string& path) {
    show_message("无法载入皮肤文件“" + path + "”：本程序不能读取这种格式的皮肤，皮肤没有改变。");
}
