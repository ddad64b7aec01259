#pragma once
// Paints, over column 0 of a report whose rows carry time stamps (role 258), where the waveform
// cursors "A"-"Z" fall between consecutive rows.

#include "common/labels/CursorInfo.h"

#include <QColor>
#include <QItemDelegate>

class JxTableView;

class JxDrawItemDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    JxDrawItemDelegate(JxTableView *table, LPCURSOR_INFO cursors, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Role of a row's time stamp (qint64, ps).
    static constexpr int kTimeStampRole = Qt::UserRole + 2;
    static QColor CursorColor(int cursor);

private:
    void PaintMarks(QPainter *painter, const QRect &cell, int sourceRow, quint64 c) const;

    JxTableView *m_pTable;
    LPCURSOR_INFO m_pCursors;
};
