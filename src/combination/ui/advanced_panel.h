// The tabs "高级条件" (rows of advanced conditions, each set through the builder of its name) and
// "扩展条件" (links to the chart pages of comprehensive analysis).
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "widgets/shared_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

// A builder of one advanced condition: shown modally with the row's text and formula, it hands
// both back changed when it closes with OK.
class adv_builder_dialog : public shared_dialog {
    Q_OBJECT
public:
    using shared_dialog::shared_dialog;

    // Called with cond_text and cond_formula set, before the dialog is shown; false keeps it
    // closed and the row as it was.
    virtual bool open_condition() { return true; }

    std::string cond_text;
    std::string cond_formula;
};

// The builder of each row name, made when first needed. A name without one does nothing.
std::map<std::string, std::function<adv_builder_dialog*()>>& adv_builders();

class adv_panel_tab : public QWidget {
    Q_OBJECT
public:
    explicit adv_panel_tab(QWidget* parent = nullptr);

    // Reads the row names and makes one row of controls per name.
    void build_adv_panel();
    // The rows' controls from their state (after a reset or a restore).
    void show_rows();

    QScrollArea* sb_advance;
    std::vector<QCheckBox*> cb_adv_sel;
    std::vector<QLineEdit*> e_adv_cond;
    std::vector<QPushButton*> b_adv_set;
    std::vector<QCheckBox*> cb_adv_rc;

private:
    void cb_adv_sel_testClick(size_t row);
    void b_adv_set_testClick(size_t row);
    void enable_row(size_t row);
};

class adv_link_tab : public QWidget {
    Q_OBJECT
public:
    explicit adv_link_tab(QWidget* parent = nullptr);

    std::vector<QLabel*> links;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
