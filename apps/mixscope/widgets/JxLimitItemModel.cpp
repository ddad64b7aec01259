/*
 * Presents a window of a larger table: row r here is row offset + r of the source, and no data is
 * copied. Moving or resizing the window is announced as a layout change, which makes attached
 * views read their rows again. The source's own layout and header signals are passed on. Without a
 * source the model is empty.
 */
#include "apps/mixscope/widgets/JxLimitItemModel.h"

#include <algorithm>

JxLimitItemModel::JxLimitItemModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// Drops the connections to the former source first, so that its signals no longer reach the views.
// A null model is allowed, and ownership stays with the caller.
void JxLimitItemModel::setSourceModel(QAbstractItemModel *model)
{
    emit layoutAboutToBeChanged();
    for (const QMetaObject::Connection &c : m_Connections)
        disconnect(c);
    m_Connections.clear();
    m_pSource = model;
    if (model) {
        m_Connections << connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
                                 &QAbstractItemModel::layoutAboutToBeChanged);
        m_Connections << connect(model, &QAbstractItemModel::layoutChanged, this, &QAbstractItemModel::layoutChanged);
        m_Connections << connect(model, &QAbstractItemModel::headerDataChanged, this,
                                 &QAbstractItemModel::headerDataChanged);
    }
    emit layoutChanged();
}

// The row is stored unchecked; rowCount and SourceRow deal with an offset near or past the end.
void JxLimitItemModel::setOffset(int row)
{
    emit layoutAboutToBeChanged();
    m_iOffset = row;
    emit layoutChanged();
}

void JxLimitItemModel::setVisibleRows(int count)
{
    emit layoutAboutToBeChanged();
    m_iVisibleRows = count;
    emit layoutChanged();
}

int JxLimitItemModel::rowCount(const QModelIndex &parent) const
{
    if (!m_pSource || parent.isValid())
        return 0;
    // With 100 source rows, offset 95 and 20 visible rows this gives 5; an offset past the end
    // gives 0, not a negative count.
    return std::max(0, std::min(m_pSource->rowCount() - m_iOffset, m_iVisibleRows));
}

int JxLimitItemModel::columnCount(const QModelIndex &parent) const
{
    if (!m_pSource || parent.isValid())
        return 0;
    return m_pSource->columnCount();
}

// Needs a source, which its callers check first. Rows past the end map to the last one: with 100
// source rows, offset 95 and row 7 give 99. An empty source gives -1.
int JxLimitItemModel::SourceRow(int row) const
{
    return std::min(m_iOffset + row, m_pSource->rowCount() - 1);
}

QVariant JxLimitItemModel::data(const QModelIndex &index, int role) const
{
    if (!m_pSource || !index.isValid())
        return QVariant();
    return m_pSource->index(SourceRow(index.row()), index.column()).data(role);
}

QVariant JxLimitItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_pSource)
        return QVariant();
    // Row headers move with the window and so show the source's numbering; column sections are the
    // same in both models.
    if (orientation == Qt::Vertical)
        section = SourceRow(section);
    return m_pSource->headerData(section, orientation, role);
}
