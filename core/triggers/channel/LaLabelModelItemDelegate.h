#pragma once
// Paints the trigger label list and gives its value column's editors: the condition menu of a
// channel row, a line edit for a bus or decode row's value pattern.

#include <QStyledItemDelegate>

class LaLabelModel;
class QAbstractItemView;
class QFont;
class QAction;
class QMenu;

class LaLabelModelItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    LaLabelModelItemDelegate(LaLabelModel *model, QAbstractItemView *view, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

public slots:
    void on_MenuClicked(QAction *pAction);
    void on_EditFinished();

private:
    void FillConditionMenu(QMenu *menu, int row) const;

    LaLabelModel *m_pModel;
    QAbstractItemView *m_pView;
};

// The label table's first three columns sized from the dialog's font: the label and its value
// 15 "M" wide, the channels as wide as their heading.
void FitLabelColumns(QAbstractItemView *table, const QFont &font);
