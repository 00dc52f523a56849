// The signal grid's cells as a table model: texts, colours and fonts come from the engine's grid.
#pragma once

#include <QAbstractTableModel>

#include "viewer/signal_runs.h"

class signal_grid_model : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_grid(signal_grid g);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    signal_grid grid;
};
