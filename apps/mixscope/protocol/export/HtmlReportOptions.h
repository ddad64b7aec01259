#pragma once
// The options of the HTML timing report that an export carries to the report writer: which
// waveform pictures it draws, over what time range and size, which labels it shows and the time
// ranges of its test items. An export settings file fills them; the record's reset restores
// what a report without such a file draws.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// The draw time range of one test item; times in picoseconds.
struct TestItemTimeRange
{
    QString strLabel;
    bool fBeginIsKeyword = false; // "Begin": the start of the capture
    bool fEndIsKeyword = false;   // "End": the end of the capture
    bool fBeginSet = false;       // false for "#Default"
    bool fEndSet = false;
    uint64_t u64Begin = 0;
    uint64_t u64End = 0;
};

struct HtmlReportOptions
{
    bool fAllWaveform = false;
    bool fRefCenterGiven = false;
    QString strRefCenter = QStringLiteral("TriggerPosition");
    bool fRangeGiven = false, fBeginGiven = false, fEndGiven = false;
    uint64_t u64Begin = 0, u64End = 0; // ps
    bool fSizeGiven = false, fHeightGiven = false, fWidthGiven = false;
    uint32_t u32Height = 40, u32Width = 900;
    bool fLabelsGiven = false;
    QStringList labels;
    QList<bool> labelShown; // parallel to labels
    bool fDefaultLabel = false;
    bool fTestItemsGiven = false;
    QList<TestItemTimeRange> testItems;
    bool fDefaultTestItem = false;
    bool fLast = false; // cleared by the resets only

    // Everything but the test items back to what a report without a settings file draws.
    void Reset()
    {
        const QList<TestItemTimeRange> items = testItems;
        const bool given = fTestItemsGiven, defaultItem = fDefaultTestItem, last = fLast;
        *this = HtmlReportOptions();
        testItems = items;
        fTestItemsGiven = given;
        fDefaultTestItem = defaultItem;
        fLast = last;
    }
    void ClearTestItems() { testItems.clear(); }
    // Both resets with the flags that only their callers clear, as the record and the settings
    // loader do.
    void ResetAll()
    {
        Reset();
        ClearTestItems();
        fTestItemsGiven = false;
        fDefaultTestItem = false;
        fLast = false;
    }
};
