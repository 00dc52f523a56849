// The settings page: zones, shape values, cold/warm/hot and property editors, system parameters.
#pragma once

#include <QPointer>

#include "widgets/module_form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// A tab sheet of the settings page with an OnShow handler, which a kind change runs again.
class settings_sheet : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void sheet_show() = 0;

protected:
    void showEvent(QShowEvent* event) override;
};

class Tf_set : public module_form {
    Q_OBJECT
public:
    explicit Tf_set(QWidget* parent = nullptr);

    QTabWidget* pc_set;
    QWidget *ts_other_set, *ts_fqsm, *TabSheet1, *ts_lwrset, *ts_whandsx;
    QPushButton *b_gx, *b_fs, *b_enterset;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
    QPlainTextEdit* m_xtsm;
    QPushButton *b_redlwr, *b_bluelwr, *b_whlwr, *b_zbwlwr;
    QLineEdit *e_redlwr, *e_bluelwr, *e_whlwr, *e_zbwlwr;
    QPlainTextEdit *m_property_wh, *m_property_sx;
    QPushButton *Button3, *Button4, *Button5, *Button6;

    void b_entersetClick();

protected:
    void showEvent(QShowEvent* event) override;
    // Change messages this page handles.
    void wm_kind_changed() override;

private:
    QWidget* build_other_tab();
    QWidget* build_zone_tab();
    QWidget* build_shape_tab();
    QWidget* build_lwr_tab();
    QWidget* build_property_tab();
    void show_tab();

    void ts_fqsmShow();
    void TabSheet1Show();
    void ts_lwrsetShow();
    void ts_whandsxShow();
    // One cold/warm/hot button: its dialog caption and the triple it edits.
    void edit_lwr(const QString& caption, int32_t& periods, int32_t& cold, int32_t& hot,
                  QLineEdit* description);
};

extern module_variable<Tf_set> f_set;
