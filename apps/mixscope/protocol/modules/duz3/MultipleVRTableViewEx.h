#pragma once
// The model of the DUZ3 settings page's regulator table: six rows (DUZ3 addresses 1 to 6) with
// a combo box or a line edit in every cell, laid out per revision ("Revision 1": 9 columns,
// "Revision 2": 11 with the power scale and maximum). The widgets hold the values; the model
// only places them and converts between them and numbers.

#include <QAbstractTableModel>

#include <vector>

class QComboBox;
class QLineEdit;
class QTableView;
class QWidget;

class MultipleVRTableViewEx : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kRows = 6;

    MultipleVRTableViewEx(QObject *parent, int revision);
    ~MultipleVRTableViewEx() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void CreateCellWidgets(QTableView *view);
    void DeleteCellWidgets();
    void SetRevision(int revision);
    void AllocateWidgetArrays();
    int Revision() const { return m_iRevision; }

    void SetComboValue(int row, int value, int column);
    int GetComboValue(int row, int column) const;
    void SetEditValue(int row, double value, int column);
    double GetEditValue(int row, int column) const;

    // The cell widget of a row and column, or null (for tests and the page).
    QWidget *CellWidget(int row, int column) const;

    // Reset the model around a change of the widget layout (the page's revision change).
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }

public slots:
    void onVRTypeChangedRevision_1(int iIndex);
    void onVRTypeChangedRevision_2(int iIndex);

private:
    enum Kind { None, Combo, Edit };
    Kind kindOf(int column) const;
    void fillIOutScales(QComboBox *box, int vrType) const;
    void vrTypeChanged(QObject *sender, int index);

    int m_iRevision;
    QTableView *m_pView = nullptr;   // the view the cell widgets are placed in
    // One array of six widgets per column of the revision (null for the address column).
    std::vector<std::vector<QWidget *>> m_widgets;
};
