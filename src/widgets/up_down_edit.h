// A number edit with an up-down beside it, as two controls: the edit keeps whatever the user types
// (the reader decides what the text means), the arrows step the edit's number by 1 within
// minimum..maximum, a number outside it being first brought inside. When the edit holds no whole
// number the arrows go on from where they last left it. The new number is written back; the Up
// and Down keys in the edit step as the arrows do.
//
//     auto* box = new up_down_edit(parent, "cb_c_fq_1", "UpDown1", 1, 100, QStringLiteral("4"));
//     connect(box, &up_down_edit::stepped, ...);      // an arrow (or arrow key) moved the number
//     connect(box, &up_down_edit::key_released, ...); // any key released in the edit
//
// The arrows may be disabled on their own (box->arrows) while the edit stays enabled.
//
// A page reads the number through usable() before it uses it: a whole number outside
// minimum..maximum is named once in a message with the field and its range, and the edit goes
// back to the last good number; a box still being typed into (empty, a lone sign) is simply not
// yet usable; any other text is left to the page.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class up_down_edit : public QWidget {
    Q_OBJECT
public:
    up_down_edit(QWidget* parent, const char* edit_name, const char* arrows_name, int minimum, int maximum,
                 const QString& text);

    QLineEdit* edit;
    QWidget* arrows;
    QToolButton* up;
    QToolButton* down;

    QString text() const;
    void set_text(const QString& text);
    // One arrow click: +1 up, -1 down.
    void step(int delta);
    // The field's name in the message about a wrong number.
    void set_field_name(const QString& name) { field_name = name; }
    // False while the edit is empty or holds a whole number outside minimum..maximum (then after
    // the message); true otherwise.
    bool usable();

signals:
    void stepped();
    void key_released();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int minimum;
    int maximum;
    int position;
    QString field_name;
    QString last_good;
    bool complaining = false;
};
