#pragma once
// The table of the user-defined command dialog: one row per describable command number,
// "Cmd <n>" in column 0 and its description (editable) in column 1, "Click To Edit..." in grey
// while it is empty.

#include <QAbstractTableModel>
#include <QStringList>

class SD_UserDefCmdModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    SD_UserDefCmdModel(QStringList descriptions, QList<int32_t> numbers, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Every description emptied; the view is told.
    void ResetAll();
    const QStringList &Descriptions() const { return m_descriptions; }
    const QList<int32_t> &Numbers() const { return m_numbers; }

private:
    QStringList m_descriptions;
    QList<int32_t> m_numbers;
};
