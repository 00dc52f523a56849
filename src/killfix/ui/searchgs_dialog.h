// "公式搜索": one kill or dan formula in the interpreter's syntax for the active tab of the
// fix/kill workbench, searched against the history; the first candidate in the target accuracy
// range (and within the streak limit) is shown and handed over by 应用.
#pragma once

#include <QPointer>
#include <string>

#include "killfix/tdsh_tabs.h"
#include "killfix/ui/search_run.h"
#include "widgets/module_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class Tf_searchgs : public search_dialog {
    Q_OBJECT
public:
    explicit Tf_searchgs(QWidget* parent = nullptr);

    // Set by the opener: the tab whose hit rule applies and, on 自定义杀, the formula whose value
    // is killed.
    ::tdsh_tab tdsh_tab = ::tdsh_tab::lmsh;
    std::string target_gs;

    QComboBox* cb_gszb;
    QLineEdit* e_hsqs;
    QLineEdit* e_qzfrom;
    QLineEdit* e_qzto;
    QLineEdit* e_mbzql;
    QLineEdit* e_mbzqlto;
    QComboBox* cb_ssfw_from;
    QComboBox* cb_ssfw_to;
    QCheckBox* cb_contwrong;
    QComboBox* combo_contwrong;
    QLineEdit* e_contwrong;
    QCheckBox* cb_quick;
    QLineEdit* e_xdzql;
    QLineEdit* e_ssgs;
    QPushButton* b_beginss;
    QPushButton* b_apply;
    QPushButton* b_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void b_beginssClick();
    void start_run();
    void set_running(bool on);
};

extern module_variable<Tf_searchgs> f_searchgs;
