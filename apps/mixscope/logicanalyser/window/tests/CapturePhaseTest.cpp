// The status line of every progress report, as one table: text, bar value, cancel button, busy.
#include "apps/mixscope/logicanalyser/window/CapturePhase.h"

#include <gtest/gtest.h>

namespace {

// One expected result of CapturePhaseFor: flag and progress go in, the other four fields must come
// out.
struct Row
{
    // The phase number sits in the low bits; higher bits carry extras, so 8 | (3 << 16) is phase 8
    // with trigger state 3.
    int flag;
    double progress;
    const char *text;
    // In ten-thousandths of the whole: progress 0.25 gives 2500.
    int bar;
    bool cancel;
    bool busy;
};

// Text and bar round differently: 0.12345 reads 12.35%, but the bar drops the half of 1234.5 and
// stands at 1234. Some phases ignore progress: 12 fills the bar at 0.0, and 17 keeps it at 0 at
// 0.5.
const Row kRows[] = {
    {1, 0.29, "Data Transferring... 29.00%", 2900, false, true},
    {1, 0.12345, "Data Transferring... 12.35%", 1234, false, true},
    {2, 0.5, "Data Processing..", 10000, false, true},
    {3, 0.25, "Wait For DSO Capture..", 2500, false, true},
    {4, 0.5, "Capture Finished!!", 10000, false, false},
    {5, 0.5, "Analyzing... 50.00%", 5000, true, true},
    {6, 0.5, "Analysis Finished!!", 10000, false, false},
    {7, 0.5, "Pre-Trigger... 50.0%", 5000, false, true},
    {8 | (3 << 16), 0.25, "Wait For Trigger... 25.0% (Trigger State #3)", 2500, false, true},
    {9 | 0x1000000 | 0x2000000, 1.0, "Post-Trigger... 100.0% - Transitional Storage [Force Triggered]", 10000,
     false, true},
    {10, 0.1, "Wait For DSO Initial", 1000, false, true},
    {11, 0.999, "Saving Report... 99.90%", 9990, false, true},
    {12, 0.0, "Report Save Finished!!", 10000, false, false},
    {13, 0.0, "", 10000, false, false},
    {14, 0.0, "Decode Processing... 0.00%", 0, false, true},
    {15, 0.5, "Searching Report... 50.00%", 5000, true, true},
    {16, 0.5, "Search Finished", 10000, false, false},
    {17, 0.5, "SWFilter Start", 0, false, true},
    {19, 0.5, "SWFilter Processing... 50.00%", 5000, false, true},
    {22, 0.5, "SWFilter Finished", 10000, false, false},
    {23, 0.29, "File Saving... 29.00%", 2900, true, true},
    {24, 0.29, "File Save Finished!!", 10000, false, false},
    {25, 0.5, "Capturing... 50.00%", 5000, false, true},
    {0, 0.5, "Capturing... 50.00%", 5000, false, true},
};

} // namespace

TEST(CapturePhase, EveryPhaseShowsItsTextBarCancelAndBusyState)
{
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the printed flag
    // points to the failing row.
    for (const Row &r : kRows) {
        const CapturePhaseView v = CapturePhaseFor(r.progress, r.flag, false);
        EXPECT_EQ(v.text.toStdString(), r.text) << "flag " << r.flag;
        EXPECT_EQ(v.barValue, r.bar) << "flag " << r.flag;
        EXPECT_EQ(v.showCancel, r.cancel) << "flag " << r.flag;
        EXPECT_EQ(v.busy, r.busy) << "flag " << r.flag;
    }
}

TEST(CapturePhase, AnalysisOfAnEmptyCaptureShowsNoText)
{
    // The table expects "Analysis Finished!!" for flag 6 with false as the last argument; true
    // blanks the text but must leave the effect in place.
    const CapturePhaseView v = CapturePhaseFor(1.0, 6, true);
    EXPECT_TRUE(v.text.isEmpty());
    EXPECT_EQ(v.effect, kPhaseAnalysisDone);
}
