// "取值选择" with number tiles: picks a set of small numbers (0..99) by clicking coloured tiles,
// with a few rules that choose the tiles of a kind. The workbench's pool and fixed-number
// pickers use it.
#pragma once

#include <QLabel>
#include <QPointer>
#include <array>
#include <cstdint>
#include <vector>

#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// One number tile; its colour is its selection state.
class choice_tile : public QLabel {
    Q_OBJECT
public:
    choice_tile(int32_t value, QWidget* parent);
    bool chosen() const { return is_chosen; }
    void set_chosen(bool on);
    QColor colour() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool is_chosen = false;
};

class Tf_getchoiceextend : public shared_dialog {
    Q_OBJECT
public:
    Tf_getchoiceextend();

    static constexpr int mode_pool = -2;
    static constexpr int mode_fixed = -1;

    // Shows the tiles from..to twenty to a row with the two groups below them and keeps the
    // reference value of 振幅 and 二期均值. A range outside 0..99 raises range_error.
    void layout_choice_labels(int32_t from, int32_t to, int32_t ref);
    // The values from..to whose tiles are chosen, ascending.
    std::vector<int32_t> chosen_values() const;
    choice_tile* tile(int32_t v) const { return tiles.at(static_cast<size_t>(v)); }

    int32_t val_from = 0;
    int32_t val_to = 0;
    int32_t ref_value = 0;
    int32_t mode = 0;
    std::array<uint8_t, 101> preselect{}; // by value; non-zero starts chosen in modes -1 and -2

    QGroupBox* GroupBox1;
    QCheckBox* cb_jo;
    QRadioButton* rb_js;
    QRadioButton* rb_os;
    QCheckBox* cb_zh;
    QRadioButton* rb_zs;
    QRadioButton* rb_hs;
    std::array<QCheckBox*, 6> cb_cys{};               // cb_c3ys .. cb_c5ys at 3..5
    std::array<std::array<QCheckBox*, 5>, 6> cb_cy{}; // cb_cNyR at [N][R]
    QCheckBox* cb_change;
    QLineEdit* me_changefrom;
    QLineEdit* me_changeto;
    QCheckBox* cb_qzfw;
    QLineEdit* me_qzfwfrom;
    QLineEdit* me_qzfwto;
    QCheckBox* cb_twojz;
    QLineEdit* me_twojzfrom;
    QLineEdit* me_twojzto;
    QPushButton* b_tjxz;
    QGroupBox* gb_oper;
    QPushButton* b_reset;
    QPushButton* b_allnotsel;
    QPushButton* b_allsel;
    QPushButton* b_reverse;
    QPushButton* b_ok;
    QPushButton* b_cancel;

public slots:
    void b_tjxzClick();
    void b_resetClick();
    void b_allnotselClick();
    void b_allselClick();
    void b_reverseClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rule_boxes_changed();
    void set_range_chosen(bool on);
    std::array<choice_tile*, 100> tiles{};
};

extern module_variable<Tf_getchoiceextend> f_getchoiceextend;
