// Base of the module forms that the main window docks into its client panel. A module form
// is an ordinary page: it lives for the whole run and receives the change messages it declares.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>

#include "widgets/change_messages.h"

class module_form : public QWidget, public change_receiver {
    Q_OBJECT
public:
    // name is the form variable ("f_zh"), caption the form's caption (may be empty).
    module_form(const QString& name, const QString& caption, QWidget* parent = nullptr);

    std::string receiver_name() const override;

    // Runs when the main window docks the form again while it still shows behind another module:
    // such a form gets no new show event.
    virtual void redocked() {}
};

// A module's form variable ("f_zh"). It stays empty until the main window lets its modules be
// made; from then on the first use of the variable makes the form, so a module that is never
// shown or called on costs nothing at start, and every use behaves as if all modules had been
// made then. existing() looks without making.
template <class Form> class module_variable {
public:
    module_variable() = default;
    module_variable(const module_variable&) = delete;
    module_variable& operator=(const module_variable&) = delete;
    module_variable& operator=(Form* made) {
        form = made;
        return *this;
    }

    Form* get() const {
        if (!form && maker && !making) {
            // While the form is being made the variable stays empty, as it did before.
            making = true;
            struct done_guard {
                bool& flag;
                ~done_guard() { flag = false; }
            } done{making};
            maker();
        }
        return form.data();
    }
    Form* existing() const { return form.data(); }
    // The form, made here by its default constructor when nothing has made it (a test that makes
    // its dialogs without the program's makers).
    Form& made() {
        if (!get())
            form = new Form;
        return *form;
    }
    operator Form*() const { return get(); }
    Form* operator->() const { return get(); }
    Form& operator*() const { return *get(); }

    // Set by the main window while its modules may be made (the maker assigns the variable);
    // cleared when they are freed.
    void set_maker(std::function<void()> make) { maker = std::move(make); }

private:
    QPointer<Form> form;
    std::function<void()> maker;
    mutable bool making = false;
};
