#pragma once
// A report-like source model of any size that counts what the view asks of it: cells are
// "r<row>c<col>", role 258 gives the row's time stamp (row x 1000 ps).

#include <QAbstractTableModel>

#include <map>
#include <set>

class CountingTableModel : public QAbstractTableModel
{
public:
    CountingTableModel(int rows, int columns, QObject *parent = nullptr)
        : QAbstractTableModel(parent), m_rows(rows), m_columns(columns)
    {
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        ++callsByRole[role];
        rowsAsked.insert(index.row());
        if (role == Qt::DisplayRole)
            return QString("r%1c%2").arg(index.row()).arg(index.column());
        if (role == Qt::UserRole + 2)
            return qint64(index.row()) * 1000;
        return QVariant();
    }
    void ResetCounts()
    {
        callsByRole.clear();
        rowsAsked.clear();
    }
    int MostCallsOfOneRole() const
    {
        int most = 0;
        for (const auto &entry : callsByRole)
            most = std::max(most, entry.second);
        return most;
    }

    mutable std::map<int, int> callsByRole;
    mutable std::set<int> rowsAsked;

private:
    int m_rows;
    int m_columns;
};
