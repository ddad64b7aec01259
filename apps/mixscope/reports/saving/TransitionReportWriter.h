#pragma once
// What report saving asks of the transition report (kinds 0 and 1): its CSV form and its plain
// text form, through one writer of that report. The report model implements it.

#include <QString>

#include <atomic>

class cPASaveCSVDat;

class TransitionReportWriter
{
public:
    virtual ~TransitionReportWriter() = default;
    // True when the file was written; progress (may be null) is the fraction written.
    virtual bool ExportQuoted(const QString &fileName, const cPASaveCSVDat &options, double *progress) = 0;
    virtual bool ExportPlain(const QString &fileName, const cPASaveCSVDat &options, double *progress) = 0;
    // 0 written, 1 the file failed, 2 nothing to save.
    virtual int SaveStatus() const = 0;
};
