#pragma once
// The connection report a VISA driver shows when it cannot open an oscilloscope: for every
// instrument tried, the VISA calls made, what was passed and what came back.

#include "apps/mixscope/stacking/report/StackConnectRow.h"

#include <QDialog>

class QStandardItemModel;
class QTableView;

class cStackConnectReportDlg : public QDialog
{
    Q_OBJECT
public:
    // Reads the rows only while it is constructed.
    cStackConnectReportDlg(const StackConnectRow *rows, int count, QWidget *parent = nullptr);

    QTableView *tableView() const { return m_tableView; }
    QStandardItemModel *model() const { return m_model; }

    // The name of a status, else its hexadecimal form (last eight characters).
    static QString StatusText(int32_t status);

private:
    void AddRow(int row, const QString &call, const QString &command, const QString &result);

    QTableView *m_tableView = nullptr;
    QStandardItemModel *m_model = nullptr;
};

// Builds the report on the rows, titles it, runs it through the modal seam and destroys it.
void ShowStackConnectReport(const StackConnectRow *rows, int count);
