#pragma once
// What the busy dialog asks of a protocol-analyser window whose records it saves as text (its
// report-list job): the save itself, run on the dialog's worker thread, and the user's cancel.

class cPASaveCSVDat;

class PaReportSaveDoor
{
public:
    virtual ~PaReportSaveDoor() = default;
    // Writes the export the record describes; ends with the host's sig_ForceStop().
    virtual void RunReportSave(const cPASaveCSVDat &record) = 0;
    // Asks the running save to stop at its next row.
    virtual void CancelReportSave() = 0;

protected:
    PaReportSaveDoor() = default;
    PaReportSaveDoor(const PaReportSaveDoor &) = default;
    PaReportSaveDoor &operator=(const PaReportSaveDoor &) = default;
};
