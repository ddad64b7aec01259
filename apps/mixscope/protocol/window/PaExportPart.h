/*
 * Declares the export side of a record window as a helper whose one data member is a reference to
 * its PASubWindow. The non-static methods therefore get the records and settings of an export
 * through that window, while the static ones work without any window.
 */
#pragma once
// The window's exports: PCAP/PCAPNG packet files, CSV and text files of the record tables and
// side lists, and the navigator's save button.
#include "apps/mixscope/protocol/window/PASubWindow.h"

class PaExportPart
{
public:
    explicit PaExportPart(PASubWindow &window) : win(window) {}

    static void SetExportFreeSpaceProbe(PASubWindow::FreeSpaceProbe probe);
    cPASaveCSVDat & CsvSaveDat();
    QString DefaultExportName() const;
    void ExportWarning(const QString &title, const QString &text);
    static QByteArray BuildEthernetFrame(const PAReportRecord &record, int lastColumn, bool *valid);
    uint64_t PcapTimestamp(uint64_t time, int table);
    bool WritePacketExport(const QString &fileName, PacketFileFormat format);
    bool WritePcapFile(const QString &fileName);
    bool WritePcapngFile(const QString &fileName);
    void on_SavePCAP();
    void on_SaveCSV();
    void on_SaveRptList(int iType, cPASaveCSVDat SaveDat);
    void StartCsvExport(const cPASaveCSVDat &SaveDat);
    void ShowExportProgress(int lines, bool withFile);
    QAbstractItemModel * RecordModel() const;
    QString SideListCellText(int kind, int row, int column, int table);
    void RunCsvExport(const cPASaveCSVDat &SaveDat);
    void on_NavSaveBtnClicked();

private:
    // Held by reference, so the part belongs to one window for life, cannot be copy-assigned, and
    // must not be used once that window is gone.
    PASubWindow &win;
};
