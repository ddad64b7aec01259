/*
 * Shows the action names of ShortcutTable and moves its keys between the table, the settings file
 * and the editors. The model keeps no copy of its own: loading, restoring and saving write
 * straight into the shared table, from which ShortcutSequence reads. Editors learn of loaded or
 * restored keys through keyChanged, and their sequences come back through saveShortcuts.
 */
#include "apps/scopeapp/dialogs/ShortcutSettingModel.h"

#include "apps/scopeapp/files/ScopeSettingKeys.h"
#include "apps/scopeapp/tables/SettingDefaults.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/SystemConfig.h"

#include <QFont>

namespace {

bool openShortcutFile(EnvSettingsFile &file)
{
    const QString folder = resolveDocumentFolder();
    // False when there is no document folder or the path cannot be prepared; the callers then go
    // on with the table alone.
    return !folder.isEmpty() && file.preparePath(folder + QLatin1String(dso::keys::kShortcutSettingsFile), 0) == 0;
}

} // namespace

ShortcutSettingModel::ShortcutSettingModel(QObject *parent) : QAbstractTableModel(parent) {}

int ShortcutSettingModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kShortcutRowCount;
}

int ShortcutSettingModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ShortcutSettingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= kShortcutRowCount || index.column() != 0 || role != Qt::DisplayRole)
        return QVariant();
    // The name is translated for display only. The untranslated strAction is also the key in the
    // settings file, so rewording it would leave stored shortcuts unfound.
    return tr(ShortcutTable()[index.row()].strAction.toUtf8().constData());
}

QVariant ShortcutSettingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && (section == 0 || section == 1))
        return section == 0 ? tr("Action") : tr("Keyboard Shortcut");
    if (orientation == Qt::Horizontal && role == Qt::FontRole)
        return QFont(QStringLiteral("Arial"), 10);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ShortcutSettingModel::loadShortcuts()
{
    EnvSettingsFile file;
    const bool ready = openShortcutFile(file);
    for (int row = 0; row < kShortcutRowCount; ++row) {
        SHORTCUT_ENTRY &entry = ShortcutTable()[row];
        QString stored;
        // A row that cannot be read takes its default, so the table is complete even without a
        // file.
        if (ready && file.readStringPastBreak(entry.strAction, stored, QString()) == 0)
            entry.strKey = stored;
        else
            entry.strKey = entry.strDefaultKey;
        emit keyChanged(row, entry.strKey);
    }
}

void ShortcutSettingModel::restoreDefaultShortcuts()
{
    for (int row = 0; row < kShortcutRowCount; ++row) {
        SHORTCUT_ENTRY &entry = ShortcutTable()[row];
        // Changes the keys in force but not the file; the stored ones return with the next
        // loadShortcuts unless saveShortcuts runs first.
        entry.strKey = entry.strDefaultKey;
        emit keyChanged(row, entry.strKey);
    }
}

QList<QKeySequence> ShortcutSettingModel::currentSequences() const
{
    QList<QKeySequence> sequences;
    for (int row = 0; row < kShortcutRowCount; ++row)
        sequences.append(ShortcutSequence(row));
    return sequences;
}

void ShortcutSettingModel::saveShortcuts(const QList<QKeySequence> &sequences)
{
    EnvSettingsFile file;
    const bool ready = openShortcutFile(file);
    // A list shorter than the table leaves the remaining rows as they are, and surplus sequences
    // are ignored.
    for (int row = 0; row < kShortcutRowCount && row < sequences.size(); ++row) {
        SHORTCUT_ENTRY &entry = ShortcutTable()[row];
        entry.strKey = sequences[row].toString(QKeySequence::PortableText);
        if (ready)
            file.writeString(entry.strAction, entry.strKey);
    }
}

QKeySequence ShortcutSettingModel::ShortcutSequence(int row)
{
    if (row < 0 || row >= kShortcutRowCount)
        return QKeySequence();
    // The keys are kept in portable form; the native form reads them alike on this platform.
    return QKeySequence(ShortcutTable()[row].strKey, QKeySequence::PortableText);
}
