// The EV navigation bar over the detail tables (previous, next, PASS/FAIL kind, position and
// total), the exclusion marks of the detail rows, the report tables' right-button menu and their
// CSV export.
#pragma once

#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "apps/scopeapp/waveform/parts/WfmPart.h"

class WfmEvNav : public WfmPart
{
public:
    explicit WfmEvNav(WfmSubWnd &window);

    QPushButton *evNavButton(int which) const;
    void buildEvNavBar();
    void updateEvNavKindButton();
    JxRichTextTable *currentEvDetailTable() const;
    void evNavStep(bool next);
    void onEVNavPrev();
    void onEVNavNext();
    void onEVNavToggleKind();
    void onEVNavJump();
    void onEVDetailSubTabChanged(int iIdx);
    void updateEvNavCounter();
    void enableEvReportMenu(JxRichTextTable *table);
    void setDetailRowMarkState(int detailIdx, int row, int state);
    bool isDetailRowExcluded(int detailIdx, int row, JxRichTextTable *table) const;
    QString evReportCsvFileName(JxRichTextTable *table) const;
    bool saveEvReportCsv(JxRichTextTable *table);
    void OnEVReportContextMenuRequested(const QPoint &pos);

    // What the part keeps (GUI thread); the window and the other parts read it too.
    QWidget *wdEvNav = nullptr;
    QPushButton *btnEvNavPrev = nullptr, *btnEvNavKind = nullptr, *btnEvNavNext = nullptr;
    QLineEdit *edEvNavPos = nullptr;
    QLabel *lbEvNavTotal = nullptr;
    bool fCsvCancelled = false;                // the last CSV export ended in the file dialog

    int iEvNavKind = 1;                        // 1 FAIL, 0 PASS; kept across EV resets
};
