#pragma once
// The column picker of the search bar: one box per report column under a "Report Column" item;
// every change reaches the bar's column mask at once.

#include "apps/mixscope/logicanalyser/SearchPopup.h"

#include <QStringList>

#include <cstdint>

class AdvSearchWidget;
class QTreeWidget;
class QTreeWidgetItem;

class SearchColSelWidget : public SearchPopup
{
    Q_OBJECT

public:
    SearchColSelWidget(const QStringList &columnNames, uint64_t mask, AdvSearchWidget *bar);

    QTreeWidget *Tree() const { return twColumnSelection; }

public slots:
    void on_TreeItemChanged(QTreeWidgetItem *pItem, int iCol);

private:
    static void UpdateParentState(QTreeWidgetItem *top);

    AdvSearchWidget *m_pBar;
    bool m_fUpdating = true;
    QTreeWidget *twColumnSelection;
};
