#pragma once
// How a window shows the measurement report: the model and its delegate in the window's table
// view, columns 0-8 at the report's width hints, 9 at 150 and 10 at 600 pixels, and in every row
// a threshold button (column 9) and a user-info button (column 10) that follow the report's
// signals. The remote cell read answers with the remote-control result codes.

#include <QString>

class LaMeasReport;
class QTableView;

void InstallMeasReport(QTableView *view, LaMeasReport *report);

// Remote-control result codes of the cell read.
constexpr int kRemoteOk = 1;
constexpr int kRemoteBusy = 1004;       // calculating, or the row has no valid result
constexpr int kRemoteOutOfRange = 1013; // row or column outside the report
constexpr int kRemoteNoReport = 1019;

// The display text of a cell, rows and columns given as decimal text; the result code.
int ReadMeasReportCell(const LaMeasReport *report, const QString &row, const QString &column, QString *text);
