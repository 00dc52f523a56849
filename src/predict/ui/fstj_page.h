// 复式推荐: the compound recommendation of a scheme for every forecast issue from a start period
// to the coming one, in a grid with its hit counts and a summary, the scheme's lucky number and
// offset, and its files.
#pragma once

#include <QAbstractTableModel>

#include "predict/ui/recommend_state.h"
#include "widgets/module_pages.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class up_down_edit;

// The compound grid's cells; row 0 is its header row, the last row the coming issue.
class compound_grid_model : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void set_grid(compound_grid grid);
    const compound_grid& grid() const { return shown; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    compound_grid shown;
};

class fstj_page : public module_page {
    Q_OBJECT
public:
    fstj_page(zntj_state& state, QWidget* parent = nullptr);

    // The dialog was shown over new draws: the start periods again (the 50th from the end
    // selected) and the grid.
    void data_changed() override;

    QTableView* sg_fstj;
    compound_grid_model* grid_model;
    QPlainTextEdit* m_fstj;
    QProgressBar* pb_fstj;
    QComboBox* cb_fstj_fa;
    QComboBox* cb_fstj_qsq;
    up_down_edit* e_fstj_zh;
    QLineEdit* e_fstj_fh; // hidden: the second-area numbers of the compound
    QPushButton* b_fstj_js;
    QPushButton* b_fstj_yh;
    QPushButton* b_fstj_lucky;
    QPushButton* b_fstj_qqq;
    QPushButton* b_fstj_dzzh;
    QPushButton* b_fstj_cancel;
    QPushButton* b_fstj_savefa;
    QPushButton* cb_fstj_loadfa;

signals:
    // 导至超强组号 (true, the numbers are in the state) or 返回 (false): the dialog closes.
    void close_asked(bool export_numbers);

public slots:
    void calc_fstj();

private:
    void b_fstj_yhClick();
    void b_fstj_dzzhClick();
    tzntj_fa& scheme();
    int32_t number_count() const;
    int32_t sub_number_count() const;

    zntj_state& state;
};
