// "关联统计": how often each number was drawn in the draws that followed the draws holding a
// group of numbers, over a chosen range of periods.
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <cstdint>

#include "widgets/module_form.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

class Tf_gltj : public QDialog {
    Q_OBJECT
public:
    Tf_gltj();

    // Set by the caller before showing.
    std::array<int32_t, 23> group_numbers; // [1..main_count]: the number at the position, -1 "all"
    uint8_t any_position = 0;              // 1 不定位
    int32_t period_tail = -1;

    void count_group_links();

    QComboBox* cb_qsfrom;
    QComboBox* cb_qsto;
    QComboBox* cb_next;
    QComboBox* cb_from;
    QCheckBox* cb_sort;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;

protected:
    void showEvent(QShowEvent* event) override;
};

extern module_variable<Tf_gltj> f_gltj;
