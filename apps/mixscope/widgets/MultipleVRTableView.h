#pragma once
// The fixed table of a voltage-regulator settings page: one row per regulator address "VR0" to
// "VR15", a regulator-type combo box in column 1 of each row.

#include <QAbstractTableModel>
#include <QPointer>

class QAbstractItemView;
class QComboBox;

class MultipleVRTableView : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit MultipleVRTableView(QObject *parent = nullptr);

    static constexpr int kRows = 16;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void CreateEditors(QAbstractItemView *view);
    // Rows outside 0-15 are ignored; reading them gives 0.
    void SetVRType(int row, int index);
    int GetVRType(int row) const;

    static QStringList RegulatorTypes();

private:
    QPointer<QComboBox> m_pCombo[kRows];
};
