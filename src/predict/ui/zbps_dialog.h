// "指标派生": new indicator lines from source lines by 常规法, 指标组合法 or 号码组法 (the page that
// is showing). Both lists keep their lines between showings; 确定追加 hands the new lines to the
// opener.
#pragma once

#include <QPointer>
#include <array>
#include <string>
#include <vector>

#include "predict/derived_indicators.h"
#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;

class Tf_zbps : public shared_dialog {
    Q_OBJECT
public:
    Tf_zbps();

    // The new indicator lines, as the result list shows them.
    std::vector<std::string> result_lines() const;

    QPlainTextEdit* m_searchcond;
    QListWidget* m_fitcond;
    QPushButton* Button1; // 追加系统指标
    QPushButton* Button2; // 追加载入
    QPushButton* Button3; // 清除 (source)
    QPushButton* b_sc;
    QPushButton* Button5; // 清除 (result)
    QPushButton* Button4; // 保存
    QPushButton* b_ok;
    QPushButton* b_cancel;

    QTabWidget* PageControl1;
    QWidget* ts_cgf;
    std::array<QCheckBox*, ZBPS_WRAP_COUNT> wrap_boxes; // cb_zf .. cb_codepc in box order
    QSpinBox* e_yllimitqs;
    QLineEdit* e_codefront;
    QLineEdit* e_codeafter;

    QWidget* ts_zhf;
    QSpinBox* e_zhf_zbcount;
    QCheckBox* cb_zhf_ws;
    QRadioButton* rb_zhf_zdtz;
    QComboBox* combo_zhf_zdtz;
    QRadioButton* rb_zhf_randtz;
    QSpinBox* e_zhf_sczs;

    QWidget* ts_hmz;
    QSpinBox* e_zs;
    QSpinBox* e_hm_from;
    QSpinBox* e_hm_to;

private slots:
    void b_scClick();

private:
    // The source lines without those empty after trimming, the memo rewritten so.
    std::vector<std::string> source_lines();
};

extern module_variable<Tf_zbps> f_zbps;
// The generator, made when first needed.
Tf_zbps& zbps_dialog();
