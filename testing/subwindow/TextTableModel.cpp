/*
 * Answers Qt's table model calls from one flat text array, stored row by row and sized at
 * construction.
 */
#include "testing/subwindow/TextTableModel.h"

// Cells start as null strings, so each has no display value until setCell fills it.
TextTableModel::TextTableModel(int rows, int columns, QObject *parent)
    : QAbstractTableModel(parent), m_rows(rows), m_columns(columns), m_cells(rows * columns), m_headers(columns)
{
    for (int c = 0; c < columns; ++c)
        m_headers[c] = QStringLiteral("Column %1").arg(c);
}

int TextTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is itself a cell, and cells have no child rows.
    return parent.isValid() ? 0 : m_rows;
}

int TextTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant TextTableModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows || index.column() >= m_columns)
        return QVariant();
    // With 3 columns, row 1 and column 2 read element 1 * 3 + 2 = 5.
    const QString &text = m_cells[index.row() * m_columns + index.column()];
    return text.isNull() ? QVariant() : QVariant(text);
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 && section < m_columns)
        return m_headers[section];
    // Row headings come from the base class, which numbers them from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}
