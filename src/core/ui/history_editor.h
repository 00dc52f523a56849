// The draw-history editor: the stored draws of the current kind in a grid, with modify, delete,
// clear, add by hand or on a number board, import and export. Every change works on raw_dm in
// memory; closing the editor rebuilds the working table.
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <memory>

#include "core/draw/draw_history_edit.h"
#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableView;
class QTimeEdit;

// The grid's rows are the records of raw_dm, read when drawn, so a long history opens at once.
class history_model : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit history_model(QObject* parent = nullptr);
    // Re-reads the layout and the record count of raw_dm.
    void refill();
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    draw_layout layout;
    std::vector<QString> header;
    int rows = 0;
};

class Tf_gxsjq : public shared_dialog {
    Q_OBJECT
public:
    Tf_gxsjq();

    QTableView* sg_sjk;
    history_model* model;
    QPushButton* b_modify;
    QPushButton* b_delete;
    QPushButton* Button4;
    QPushButton* b_return;
    QPushButton* b_server1;
    QPushButton* Button1;
    QLineEdit* e_timelimit;
    QGroupBox* GroupBox3;
    QCheckBox* cb_gxsjq_limit;
    QSpinBox* e_over_qs;
    QSpinBox* e_retain_qs;
    QCheckBox* cb_gxsjq_overjq;
    QGroupBox* GroupBox2;
    QLineEdit* e_qs;
    QLabel* l_zh;
    QLineEdit* e_zh;
    QLabel* l_spec;
    QLineEdit* e_spec;
    QDateEdit* dt_date;
    QTimeEdit* dt_time;
    QPushButton* Button2;
    QPushButton* b_picadd;
    QPushButton* b_adddr;
    QPushButton* b_overlapdr;
    QPushButton* b_dc;

    void fill_history_grid();
    // The selected record (1-based), 0 when no row is selected.
    int selected_record() const;

    void b_modifyClick();
    void b_deleteClick();
    void Button4Click();
    void Button1Click();
    void Button2Click();
    void b_picaddClick();
    void b_adddrClick(bool overwrite);
    void b_dcClick();
    void cb_gxsjq_limitClick();
    void cb_gxsjq_overjqClick();
    // The file halves of import and export, after the file was chosen.
    void import_file(const QString& path, bool overwrite);
    void export_file(QString path);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// "添加开奖数据": a draw picked on a board of 40 numbers, saved at once.
class Tf_addsj : public shared_dialog {
    Q_OBJECT
public:
    Tf_addsj();

    QLineEdit* e_qs;
    QWidget* Panel1; // the numbers to pick
    QWidget* Panel2; // the slots of the draw
    QLabel* pick_labels[number_board::numbers];
    QLabel* slot_labels[number_board::numbers];
    QPushButton* b_add;
    QPushButton* b_cancel;
    QPushButton* b_reset;

    void pick(int v);
    void b_resetClick();
    void b_addClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layout_pick_labels();
    void layout_selected_labels();
    void colour(QLabel* label, const QColor& c);
    std::unique_ptr<number_board> board;
};

extern module_variable<Tf_gxsjq> f_gxsjq;
extern module_variable<Tf_addsj> f_addsj;
