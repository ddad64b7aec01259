// The window's report tabs: the measurement, FFT, decode and EV tabs with their tables, the rows'
// clicks and double clicks, the EV tables kept in a project and read back, and the accessors the
// main window reads the tables through.
#pragma once

#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "apps/scopeapp/waveform/parts/WfmPart.h"

class WfmReportTabs : public WfmPart
{
public:
    explicit WfmReportTabs(WfmSubWnd &window);

    static bool isDecodeTabText(const QString &text);
    int findReportTab(const QString &title) const;
    void connectTable(JxRptTableView *view);
    QLabel *nameLabel(const QString &title) const;
    JxRichTextTable *newEvTable(bool richText, int iRptType, bool detail);
    FFTReport *fftReportPage(int k) const;
    void showReport(const QString &strRptTitle, QAbstractItemModel *pModel, int iRptType, int iRptFlag, const int *pRptColWidth);
    void refreshFftTab(int index, const CtrlPanelParam &settings);
    void refreshPeakTable(FFTReport *page, const CtrlPanelSubItem &s, const WAVE_CAL_DATA &r, int64_t sampleRate);
    // FFT 1's table from the spectrum the renderer drew (the window has a renderer).
    void refreshSpectrumPeaks(FFTReport *page, const CtrlPanelSubItem &s);
    void refreshMeasurement(JxRptTableView *view, QAbstractItemModel *source, const CtrlPanelParam &settings);
    // The splitter's sizes (drawing, reports) when the report pane opens.
    QList<int> reportPaneSizes() const;
    void resetEvReports();
    void removeReportTab(const QString &title);
    void clearModifiedTabSuffix();
    void onFFTSetReport(const QString &strRptTitle);
    void onFFTRemoveReport(const QString &strRptTitle);
    void on_ReportTabSelectChanged(int index);
    void removeDecodeReportTabs();
    void updateDecodeTabs(const QList<dso::LaDecodeHandler *> &handlers);
    void on_RptTableClicked(int iRptType, const QModelIndex &index);
    void on_RptTableDbClicked(int iRptType, const QModelIndex &index);
    QByteArray saveReportTables() const;
    bool loadReportTables(const QByteArray &bytes, bool stage);
    int currentReportTab() const;
    int decodeReportCount() const;
    QAbstractItemModel *findReportModel(int n) const;
    void selectDecodeReport(int n);
    QAbstractItemModel *overviewReportModel(bool plainText) const;
    QAbstractItemModel *modOverviewReportModel() const;
    int detailTableCount() const;
    JxRichTextTable *detailTable(int n) const;
    void showEvDetailRow(int iItemIdx, int iRowIdx, const QList<const EVParamRecord *> &records);
    JxRichTextTable *modDetailTable(int n) const;
    QAbstractItemModel *reportModel(int n) const;
    QAbstractItemModel *detailReportModel(int n, bool plainText) const;
    QString detailTabName(int n) const;
    int currentDetailTab() const;
    void selectDetailTab(int n);
    EVRowValue detailRowValue(int n, int row) const;
    int detailRowRefCount(int n, int row) const;
    int findDetailRow(int n, int acquisition, int frame) const;
    QList<int> detailFailRows(int n) const;
    QList<int> detailPassRows(int n) const;
    int modDetailTableCount() const;
    QAbstractItemModel *modDetailReportModel(int n) const;
    int modDetailRowFrame(int n, int row) const;
    int modDetailRowWave(int n, int row) const;
    void clearEvOverviewTable();
    void clearEvDetailTables();
    void clearEvOverviewModTable();
    void clearEvDetailModTables();

    // What the part keeps (GUI thread); the window and the other parts read it too.
    JxRptTableView *pMeasRptView = nullptr;
    bool fMeasSelReset = false;
    FFTReport *pFFTReport = nullptr;
    JxRichTextTable *pEvOverviewTable = nullptr;
    JxEVDetailDialog *pEvDetailDlg = nullptr;   // replaced with each new overview tab
    JxRichTextTable *pEvOverviewModTable = nullptr;
    QTabWidget *pEvDetailTabs = nullptr;
    QTabWidget *pEvDetailModTabs = nullptr;
    QList<JxRichTextTable *> lstEvDetailTables;
    QList<JxRichTextTable *> lstEvDetailModTables;
};
