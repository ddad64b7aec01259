#pragma once
// A read-only report table for search tests: fixed cells, safe to read from several threads.
// A null cell text answers no display value at all; an empty text answers an empty one.

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

class TextTableModel : public QAbstractTableModel
{
public:
    TextTableModel(int rows, int columns, QObject *parent = nullptr);

    void setCell(int row, int column, const QString &text) { m_cells[row * m_columns + column] = text; }
    void setHeader(int column, const QString &text) { m_headers[column] = text; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int m_rows;
    int m_columns;
    QVector<QString> m_cells;
    QVector<QString> m_headers;
};
