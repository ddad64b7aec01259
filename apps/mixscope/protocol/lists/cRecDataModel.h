#pragma once
// The table model of a side record list. It holds no entries: each cell's text and bookmark mark
// is asked of the panel, which asks its window.

#include <QAbstractTableModel>
#include <QFont>
#include <QPixmap>

class cRecordList;

class cRecDataModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit cRecDataModel(cRecordList *list);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The panel's changes of its entry count, made between the announcements to the views.
    void ResetTo(int &count, int n);
    void GrowTo(int &count, int n);
    void RowsChanged(int first, int last);

private:
    cRecordList *m_list;
    QPixmap m_bookmark;
    QPixmap m_noMark;
    QFont m_headerFont;
};
