// The one pattern of a tabbed module: each tab is a page class (one file per page) derived from
// module_page, and the module form owns a page_host that holds the pages in tab order. The host
// runs a page's page_shown when the page comes to the front while the host is visible (its tab is
// chosen, or the form is shown with it in front: the form calls show_current from its show
// event), and passes the form's change messages on to every page in tab order.
#pragma once

#include <QTabWidget>
#include <vector>

class module_page : public QWidget {
    Q_OBJECT
public:
    // object_name names the tab sheet (tests find pages by it); caption is the tab's text.
    module_page(const QString& object_name, const QString& caption, QWidget* parent = nullptr);

    const QString& caption() const { return caption_; }

    // Recomputes and redraws what the page shows; runs each time the page comes to the front.
    virtual void page_shown() {}
    // The module's change messages: the draws changed, the lottery kind changed.
    virtual void data_changed() {}
    virtual void kind_changed() {}

private:
    QString caption_;
};

class page_host : public QTabWidget {
    Q_OBJECT
public:
    explicit page_host(const QString& object_name, QWidget* parent = nullptr);

    // Appends the page as the next tab. A page without object name or caption, or with the
    // object name of a page already held, is a programming error (std::logic_error).
    void add_page(module_page* page);
    // Shows or hides a page's tab; a hidden page keeps its place in tab order.
    void set_page_visible(module_page* page, bool visible);

    int page_count() const { return int(pages_.size()); }
    module_page* page(int index) const { return pages_.at(size_t(index)); }
    // The page with that object name; nullptr when the host holds none.
    module_page* page(const QString& object_name) const;
    module_page* current_page() const;

    // Runs the current page's page_shown.
    void show_current();
    // Pass the change messages on to every page in tab order.
    void data_changed();
    void kind_changed();

private:
    std::vector<module_page*> pages_;
};
