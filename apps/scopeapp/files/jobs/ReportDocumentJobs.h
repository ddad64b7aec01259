// The waveform report job: for each chosen window a ReportInfo with the settings summaries and
// a picture of the screen, written as ODT, HTML or PDF by the window's report writer.
#pragma once

#include "apps/scopeapp/files/jobs/FileJobs.h"
#include "apps/scopeapp/files/ReportInfo.h"

#include <QDate>

class WfmSubWnd;

// Title "DSO Report", the program's version and the date "MMM dd, yyyy" (English month names,
// as every text the program writes); the time stays empty.
void FillReportInfo(ReportInfo &info, const QDate &date);
// The writer of `fileType` on the window's report writer: true for a type that is no report.
bool WriteReportDocument(WfmSubWnd *window, const QString &path, const ReportInfo &info, int fileType);
// FILE_ODT, FILE_HTML and FILE_PDF; with several windows the last report remains.
bool SaveReportDocument(WaveFileHost &host, const SAVEAS_SETTING &setting, int windowIndex,
                        _FILE_SAVE_PROGRESS &progress, FileJobCancel &cancel);
