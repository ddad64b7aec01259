/*
 * Supplies a table view with cells that are not stored here. For text and bookmark marks, data()
 * emits a signal of the owning panel and returns what the receiver wrote into the reference
 * argument. The row and column counts are read from the panel as well, so a changed count has to
 * be assigned inside ResetTo or GrowTo, or the view would work with outdated indexes.
 */
#include "apps/mixscope/protocol/lists/cRecDataModel.h"

#include "apps/mixscope/protocol/lists/cRecordList.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"

#include <QColor>
#include <QPainter>

namespace {

// Scales the image to 16 by 16 on a transparent ground; an image that cannot be loaded leaves the
// mark fully transparent.
QPixmap MarkPixmap(const char *path)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.drawImage(QRect(0, 0, 16, 16), QImage(QString::fromLatin1(path)));
    return pixmap;
}

} // namespace

cRecDataModel::cRecDataModel(cRecordList *list)
    : QAbstractTableModel(list), m_list(list),
      m_bookmark(MarkPixmap(jx::pa::RecordIconNames[0])), m_noMark(MarkPixmap(jx::pa::RecordIconNames[1])),
      m_headerFont(QStringLiteral("Arial"), 9)
{
}

int cRecDataModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no cell has children, so a valid parent gets zero.
    return parent.isValid() ? 0 : m_list->Count();
}

int cRecDataModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list->ColumnCount();
}

QVariant cRecDataModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: {
        QVariant dat;
        // The receiver must be connected directly, as the value is read right after the emit.
        // Without an answer the cell stays blank.
        emit m_list->sigQueryDisplayData(dat, index, m_list->Kind(), m_list->TableIndex());
        return dat;
    }
    case Qt::DecorationRole: {
        if (index.column() != 0)
            return QPixmap();
        bool flag = false;
        emit m_list->sigIsBookmark(flag, index, m_list->Kind(), m_list->TableIndex());
        return flag ? m_bookmark : m_noMark;
    }
    case Qt::BackgroundRole:
        if (index.column() == 0)
            return QColor(171, 204, 196);
        return index.row() % 2 ? QColor(220, 242, 242) : QColor(208, 238, 238);
    default:
        return QVariant();
    }
}

QVariant cRecDataModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::FontRole)
        return m_headerFont;
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    // Column 0 has a fixed title here, whatever title the panel holds for it.
    return section == 0 ? tr("Line No.") : m_list->ColumnTitle(section);
}

void cRecDataModel::ResetTo(int &count, int n)
{
    beginResetModel();
    count = n;
    endResetModel();
}

void cRecDataModel::GrowTo(int &count, int n)
{
    // Needs n greater than count: going from 5 to 8 announces rows 5 to 7. Existing rows and the
    // selection survive, unlike with a reset.
    beginInsertRows(QModelIndex(), count, n - 1);
    count = n;
    endInsertRows();
}

void cRecDataModel::RowsChanged(int first, int last)
{
    if (first <= last)
        emit dataChanged(index(first, 0), index(last, 0));
}
