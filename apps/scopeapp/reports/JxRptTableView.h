#pragma once
// The table view of a waveform window's report tabs. It carries the report type it was built
// with and repeats the view's clicks and double clicks with that type, so that one receiver
// serves every report table of a window.

#include <QModelIndex>
#include <QTableView>

class JxRptTableView : public QTableView
{
    Q_OBJECT
public:
    JxRptTableView(int reportType, QWidget *parent = nullptr);

    int reportType() const { return iRptType; }

signals:
    void sig_clicked(int iRptType, QModelIndex index);
    void sig_doubleClicked(int iRptType, QModelIndex index);

public slots:
    void on_RptClicked(QModelIndex index);
    void on_RptDbClicked(QModelIndex index);

private:
    int32_t iRptType;
};
