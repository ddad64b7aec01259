#pragma once
// A stand-in for the logic-analyser window around a measurement report: its label table, cursor
// record, capture lists and analog records, a threshold dialog double, and the report shown in
// a real table view with the real delegate and row buttons.

#include "core/data/CaptureLists.h"
#include "apps/mixscope/reports/LaMeasDataSource.h"
#include "apps/mixscope/reports/LaMeasReport.h"
#include "apps/mixscope/reports/LaMeasReportView.h"
#include "apps/mixscope/reports/LaMeasThresholdDialog.h"
#include "testing/EventLoopWait.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTableView>

#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace reporttest {

// Answers every run with the scripted levels (or a cancel) and records the kind it was asked for.
struct ThresholdDialogDouble : LaMeasThresholdDialog
{
    bool accept = true;
    double levelA = 0, levelB = 0;
    int modeA = 0, modeB = 0;
    int askedKind = -1;
    double shownA = 0, shownB = 0;
    bool Run(int kind, double &a, int &mA, double &b, int &mB) override
    {
        askedKind = kind;
        shownA = a;
        shownB = b;
        if (!accept)
            return false;
        a = levelA;
        mA = modeA;
        b = kind == 1 ? 0 : levelB;
        mB = kind == 1 ? 0 : modeB;
        return true;
    }
};

inline CHINFO Label(const char *name, int32_t kind, std::vector<int32_t> channels)
{
    CHINFO l;
    std::strncpy(l.szName, name, sizeof l.szName - 1);
    l.iType = kind;
    l.SetChannels(channels.data(), int32_t(channels.size()));
    return l;
}

class TestWindow : public LaMeasDataSource
{
public:
    TestWindow()
    {
        labels = {Label("D0", kLabelSignal, {0}), Label("D1", kLabelSignal, {1}), Label("A1", kLabelScope, {8192})};
        lists.UseRamLists();
        lists.SetChannelBits(8);
        // A 10 ns clock on channel 0 and its copy 2 ns later on channel 1, from 0 to 1 us.
        for (uint64_t k = 0; k <= 200; ++k) {
            const uint8_t d0 = k % 2 ? 1 : 0, before = k > 0 && (k - 1) % 2 ? 1 : 0;
            uint8_t v = uint8_t(d0 | (before << 1));
            lists.AppendEntry(k * 5000, &v);
            v = uint8_t(d0 | (d0 << 1));
            lists.AppendEntry(k * 5000 + 2000, &v);
        }
        lists.PrepareForRead();
        AnalogChannelData rec;
        rec.zeroLevel = 2048;
        rec.scale = -0.001;
        rec.probeFactor = 1;
        rec.samplePeriodPs = 1000;
        for (int i = 0; i < 1000; ++i)
            rec.samples.push_back(int16_t((i / 10) % 2 ? 1048 : 3048)); // +1 V / -1 V, 20 ns period
        rec.sampleCount = int64_t(rec.samples.size());
        analog.push_back(rec);
        report.SetThresholdDialog(&thresholds);
        view.resize(1800, 420);
        InstallMeasReport(&view, &report);
        Announce();
    }

    // What the window does when the user opens the report.
    void Announce()
    {
        report.SetLabelsAndCursors(labels.data(), int(labels.size()), &cursors);
        report.SetDataSource(&lists, this);
    }

    const int32_t *DecodeLabelChannels(int, int32_t *count) override
    {
        *count = 0;
        return nullptr;
    }
    const AnalogChannelData *AnalogRecords(int *count) override
    {
        *count = int(analog.size());
        return analog.data();
    }
    int64_t AnalogTimeOffset() override { return 0; }
    int64_t TriggerTimestamp() override { return 0; }

    QPushButton *Button(int row, int column)
    {
        return qobject_cast<QPushButton *>(view.indexWidget(report.index(row, column)));
    }
    // Waits for the run in progress to hand back its records (bounded; events keep flowing).
    bool WaitForRun() { return WaitUntil([&] { return !report.IsCalculating(); }); }
    // Sets a slot's type and labels through the model, as the editor does.
    void Pick(int row, int column, int32_t value) { report.setData(report.index(row, column), value); }

    std::vector<CHINFO> labels;
    CURSOR_INFO cursors;
    CaptureLists lists;
    std::vector<AnalogChannelData> analog;
    ThresholdDialogDouble thresholds;
    LaMeasReport report;
    QTableView view;
};

} // namespace reporttest
