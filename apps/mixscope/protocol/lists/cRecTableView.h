#pragma once
// The table view of a side record list; the panel configures it and the model feeds it.

#include <QTableView>

class cRecTableView : public QTableView
{
    Q_OBJECT

public:
    using QTableView::QTableView;
};
