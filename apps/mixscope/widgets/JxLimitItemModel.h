#pragma once
// A window of a few rows over a (possibly huge) source model: row i is source row offset + i.
// The table view inside a JxTableView only ever sees this model.

#include <QAbstractTableModel>
#include <QPointer>

class JxLimitItemModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit JxLimitItemModel(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *model);
    QAbstractItemModel *sourceModel() const { return m_pSource; }
    void setOffset(int row);
    int offset() const { return m_iOffset; }
    void setVisibleRows(int count);
    int visibleRows() const { return m_iVisibleRows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Source row of a window row, capped at the last source row.
    int SourceRow(int row) const;

    QPointer<QAbstractItemModel> m_pSource;
    int m_iOffset = 0;
    int m_iVisibleRows = 128;
    QList<QMetaObject::Connection> m_Connections;
};
