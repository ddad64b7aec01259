/*
 * Passes on the view's own clicked and doubleClicked signals through two slots wired in the
 * constructor, adding the report type that was stored before the connections were made.
 */
#include "apps/scopeapp/reports/JxRptTableView.h"

JxRptTableView::JxRptTableView(int reportType, QWidget *parent) : QTableView(parent), iRptType(reportType)
{
    connect(this, &QAbstractItemView::clicked, this, &JxRptTableView::on_RptClicked);
    connect(this, &QAbstractItemView::doubleClicked, this, &JxRptTableView::on_RptDbClicked);
}

void JxRptTableView::on_RptClicked(QModelIndex index) { emit sig_clicked(iRptType, index); }

void JxRptTableView::on_RptDbClicked(QModelIndex index) { emit sig_doubleClicked(iRptType, index); }
