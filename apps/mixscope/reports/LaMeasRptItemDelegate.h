#pragma once
// The measurement report's cell editor: a combo box of the cell's choices that opens at once and
// ends the edit with a single pick.

#include <QStyledItemDelegate>
#include <QVariant>

class LaMeasReport;

class LaMeasRptItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    LaMeasRptItemDelegate(LaMeasReport *report, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

signals:
    void sig_ItemDataChanged(QVariant qData);

public slots:
    void on_ComboBoxIndexChanged(int iIndex);

private:
    LaMeasReport *m_pReport;
};
