#include "trend/ui/cgd_page.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <vector>

#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "trend/regular_tables.h"
#include "widgets/form_builder.h"
#include "widgets/frozen_table_view.h"

// The texts of the last fill and the colours of their cells, given to the view as it asks: a
// table of every period holds tens of thousands of cells. An edit lasts until the next fill.
class cgd_grid_model : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Row 0 the captions, column 0 the periods; the numbers of columns first_red..last_red red,
    // the ones after them up to last_violet violet.
    void refill(const text_rows& rows, int first_red, int last_red, int last_violet) {
        beginResetModel();
        cols = rows.empty() ? 0 : int(rows[0].size());
        texts.clear();
        texts.reserve(rows.size() * size_t(cols));
        for (const std::vector<std::string>& row : rows)
            for (const std::string& text : row)
                texts.push_back(QString::fromStdString(text));
        red_from = first_red;
        red_to = last_red;
        violet_to = last_violet;
        left_captions.assign(size_t(cols), false);
        endResetModel();
    }

    // A caption drawn from the left edge of its cell instead of centred.
    void set_caption_left(int col) {
        left_captions[size_t(col)] = true;
        emit dataChanged(index(0, col), index(0, col), {Qt::TextAlignmentRole});
    }

    const QString& text(int row, int col) const { return texts[size_t(row) * size_t(cols) + size_t(col)]; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || cols == 0 ? 0 : int(texts.size()) / cols;
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols; }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable
                               : Qt::NoItemFlags;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const int r = index.row(), c = index.column();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return text(r, c);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(r == 0 && left_captions[size_t(c)] ? Qt::AlignLeft | Qt::AlignTop
                                                                          : Qt::AlignHCenter | Qt::AlignTop);
        case Qt::BackgroundRole:
            return QBrush(r == 0   ? QColor(255, 203, 179)
                          : c == 0 ? QColor(172, 253, 186)
                                   : QColor(Qt::white));
        case Qt::ForegroundRole:
            if (r > 0 && c == 0)
                return QBrush(QColor(0, 0, 255));
            if (r > 0 && c >= red_from && c <= red_to)
                return QBrush(QColor(255, 0, 0));
            if (r > 0 && c > red_to && c <= violet_to)
                return QBrush(QColor(223, 95, 245));
            return QBrush(QColor(Qt::black));
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        texts[size_t(index.row()) * size_t(cols) + size_t(index.column())] = value.toString();
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }

private:
    std::vector<QString> texts; // row by row
    int cols = 0;
    int red_from = 1, red_to = 0, violet_to = 0;
    std::vector<bool> left_captions;
};

namespace {

QTableView* grid_on(QWidget* page, const char* name, cgd_grid_model* model) {
    auto* view = named<frozen_table_view>(page, name);
    view->setModel(model);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    return view;
}

// Each column as wide as its widest text, as the view's own fit to contents makes it. Laying out
// every text of a table of every period takes a user-visible while (下期冷温热号 holds some 250
// characters a row), so the widest text is found by the sum of its characters' advances, each
// character measured once, and only that text is measured with its cell's margins.
void fit_columns(QTableView* view, const cgd_grid_model& model) {
    const QFontMetrics metrics(view->font());
    QHash<QChar, int> advances;
    auto advance_of = [&](const QString& text) {
        int sum = 0;
        for (QChar ch : text) {
            auto it = advances.constFind(ch);
            if (it == advances.cend())
                it = advances.insert(ch, metrics.horizontalAdvance(ch));
            sum += *it;
        }
        return sum;
    };
    for (int c = 0; c < model.columnCount(); ++c) {
        int widest = 0, widest_advance = -1;
        for (int r = 0; r < model.rowCount(); ++r) {
            const int advance = advance_of(model.text(r, c));
            if (advance > widest_advance)
                widest = r, widest_advance = advance;
        }
        view->setColumnWidth(c, view->sizeHintForIndex(model.index(widest, c)).width() +
                                    (view->showGrid() ? 1 : 0));
    }
}

void fill(QTableView* view, cgd_grid_model* model, const text_rows& rows, int first_col_red, int last_col_red,
          int last_col_violet) {
    model->refill(rows, first_col_red, last_col_red, last_col_violet);
    fit_columns(view, *model);
    // A column wider than half the view (下期冷温热号) would centre its caption out of sight.
    for (int c = 0; c < model->columnCount() && model->rowCount() > 0; ++c)
        if (view->columnWidth(c) > view->viewport()->width() / 2)
            model->set_caption_left(c);
    if (model->rowCount() > 1) {
        view->setCurrentIndex(model->index(model->rowCount() - 1, 1));
        view->scrollToBottom();
    }
    view->setFocus();
}

} // namespace

cgd_page::cgd_page(QWidget* ts_cgd, QTabWidget* pc_sjb, QWidget* ts_sjb3, QWidget* ts_sjb2)
    : QObject(ts_cgd), pc_sjb(pc_sjb), ts_sjb3(ts_sjb3), model3(new cgd_grid_model(this)),
      model2(new cgd_grid_model(this)) {
    sg_cgsjb3 = grid_on(ts_sjb3, "sg_cgsjb3", model3);
    sg_cgsjb2 = grid_on(ts_sjb2, "sg_cgsjb2", model2);
    sg_cgsjb2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gb_cgsjb = named<QGroupBox>(ts_cgd, "gb_cgsjb");
    Button1 = named<QPushButton>(gb_cgsjb, "Button1", QStringLiteral("刷新"));
    auto* row = new QHBoxLayout(gb_cgsjb);
    row->addWidget(Button1);
    row->addStretch(1);
    ts_cgd->layout()->addWidget(gb_cgsjb);
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (this->pc_sjb->currentWidget() == this->ts_sjb3)
            fill_cgsjb3();
        else
            fill_cgsjb2();
    });
}

void cgd_page::fill_cgsjb3() {
    fill(sg_cgsjb3, model3, cgsjb3_rows(cp_styles[cur_cp_index].main_caption), 1, 0, 0);
}

void cgd_page::fill_cgsjb2() {
    fill(sg_cgsjb2, model2, cgsjb2_rows(cp_styles[cur_cp_index].sub_caption), 1, main_count,
         main_count + sub_count);
}
