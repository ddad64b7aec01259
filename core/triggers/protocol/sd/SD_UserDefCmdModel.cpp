/*
 * Serves the descriptions to a table view and takes the edits back. The number list decides how
 * many rows there are, and a row indexes both lists, so the description list must not be shorter
 * than the number list. Edits change only the model's own copies; the owner collects them through
 * the accessors.
 */
#include "core/triggers/protocol/sd/SD_UserDefCmdModel.h"

#include <QBrush>
#include <QFont>

// Missing descriptions are padded with empty texts. data() and setData() check the row against
// m_numbers only and then index m_descriptions, so they rely on this.
SD_UserDefCmdModel::SD_UserDefCmdModel(QStringList descriptions, QList<int32_t> numbers, QObject *parent)
    : QAbstractTableModel(parent)
    , m_descriptions(std::move(descriptions))
    , m_numbers(std::move(numbers))
{
    while (m_descriptions.size() < m_numbers.size())
        m_descriptions.append(QString());
}

int SD_UserDefCmdModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : m_numbers.size();
}

int SD_UserDefCmdModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant SD_UserDefCmdModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_numbers.size())
        return {};
    const QString &description = m_descriptions[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return QStringLiteral("Cmd %1").arg(m_numbers[index.row()]);
        // The prompt exists for display only: the edit role below returns the real, empty text, so
        // the prompt never lands in the editor or in the stored description.
        return description.isEmpty() ? tr("Click To Edit...") : description;
    case Qt::EditRole:
        // An empty text rather than nothing: the view makes its editor from the value's type,
        // and an empty row must take a first description.
        if (index.column() == 1)
            return description;
        return {};
    case Qt::ForegroundRole:
        return QBrush(index.column() == 1 && description.isEmpty() ? QColor(Qt::gray) : QColor(Qt::black));
    default:
        return {};
    }
}

bool SD_UserDefCmdModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Column 0 and all roles but the edit role are refused, which keeps the numbers fixed.
    if (!index.isValid() || index.column() != 1 || role != Qt::EditRole || index.row() >= m_numbers.size())
        return false;
    m_descriptions[index.row()] = value.toString();
    // No role list is given, which means all roles may have changed: the colour depends on the
    // text as well.
    emit dataChanged(index, index);
    return true;
}

QVariant SD_UserDefCmdModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::FontRole)
        return QFont(QStringLiteral("Arial"), 9);
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == 0 ? QStringLiteral("Command") : tr("Description");
    return {};
}

Qt::ItemFlags SD_UserDefCmdModel::flags(const QModelIndex &index) const
{
    if (index.column() == 1)
        return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

// The texts are cleared in place, so the row count stands and a data change is enough; no model
// reset is needed.
void SD_UserDefCmdModel::ResetAll()
{
    for (QString &d : m_descriptions)
        d.clear();
    // With no rows the last index would be row -1, which is no valid cell to report.
    if (!m_numbers.isEmpty())
        emit dataChanged(index(0, 1), index(m_numbers.size() - 1, 1));
}
