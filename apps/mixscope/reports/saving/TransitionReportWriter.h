#pragma once
// What report saving asks of the transition report (kinds 0 and 1): its CSV form and its plain
// text form, through one writer of that report. The report model implements it.

#include <QString>

#include <atomic>

class cPASaveCSVDat;
struct ReportSaveExtras;

class TransitionReportWriter
{
public:
    virtual ~TransitionReportWriter() = default;
    // True when the file was written; progress (may be null) is the fraction written. extras
    // carry the cursors and the duration of a range by cursors.
    virtual bool ExportQuoted(const QString &fileName, const cPASaveCSVDat &options, const ReportSaveExtras &extras,
                              double *progress) = 0;
    virtual bool ExportPlain(const QString &fileName, const cPASaveCSVDat &options, const ReportSaveExtras &extras,
                             double *progress) = 0;
    // 0 written, 1 the file cannot be opened, 2 nothing to save, 3 the file could not be written
    // whole (any older file is kept).
    virtual int SaveStatus() const = 0;
};
