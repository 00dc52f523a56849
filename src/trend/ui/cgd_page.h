// The page 常规数据表 of the analysis workbench: the grids 冷温热数据表 and 分区及余数比表 over
// the working table (trend/regular_tables.h), refilled on every showing and by "刷新".
#pragma once

#include <QObject>

class QGroupBox;
class QPushButton;
class QTableView;
class QTabWidget;
class QWidget;
class cgd_grid_model;

class cgd_page : public QObject {
    Q_OBJECT
public:
    // Builds both grids into the pages ts_sjb3 and ts_sjb2 and the refresh box under pc_sjb.
    cgd_page(QWidget* ts_cgd, QTabWidget* pc_sjb, QWidget* ts_sjb3, QWidget* ts_sjb2);

    QTableView* sg_cgsjb3;
    QTableView* sg_cgsjb2;
    QGroupBox* gb_cgsjb;
    QPushButton* Button1; // 刷新

    void fill_cgsjb3();
    void fill_cgsjb2();

private:
    QTabWidget* pc_sjb;
    QWidget* ts_sjb3;
    cgd_grid_model* model3;
    cgd_grid_model* model2;
};
