#pragma once
// The Options dialog's "Shortcut" tab over ShortcutTable: the action names in column 0 (an
// editor covers column 1). Keys are loaded from "ShortcutSettings.kzr" when the dialog opens
// and stored on its OK; the table's keys in force change at once.

#include <QAbstractTableModel>
#include <QKeySequence>
#include <QList>

class ShortcutSettingModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ShortcutSettingModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A stored key wins over the built-in one, also when empty; keyChanged per row.
    void loadShortcuts();
    void restoreDefaultShortcuts();
    QList<QKeySequence> currentSequences() const;
    // The sequences become the keys in force and are written; a key the file cannot hold
    // ("Ctrl+[") stays in force for this run only.
    void saveShortcuts(const QList<QKeySequence> &sequences);

    // The row's key in force (an empty sequence outside 0-3).
    static QKeySequence ShortcutSequence(int row);

signals:
    void keyChanged(int iProperty, const QString &keySequenceString);
};
