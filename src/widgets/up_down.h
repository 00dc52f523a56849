// A number box: an edit with a pair of arrows beside it. The edit takes any text; an arrow click,
// or the up and down keys in the edit, steps the edit's number by 1 within minimum..maximum. The
// arrows are a widget of their own, so a form can disable them and leave the edit enabled.
#pragma once

#include <QWidget>

class QHBoxLayout;
class QLineEdit;
class QToolButton;

class up_down : public QWidget {
    Q_OBJECT
public:
    up_down(QLineEdit* buddy, int minimum, int maximum, QWidget* parent);

    // Adds one step (+1 or -1) to the edit's number; a text that is not a number steps from the
    // last number the arrows wrote (the minimum at first).
    void step(int by);

    QLineEdit* buddy;
    QToolButton* up;
    QToolButton* down;

signals:
    // After each arrow click or arrow key, also at a limit.
    void clicked();
    // Any key released in the edit.
    void buddy_key_released();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int minimum;
    int maximum;
    int position;
};

// An edit named edit_name holding text with its arrows named up_down_name, stepping from minimum
// to 100, laid out side by side in row.
up_down* add_number_box(QWidget* parent, QHBoxLayout* row, const char* edit_name, const char* up_down_name,
                        const QString& text, int minimum);
