// What the SPMI self-test tests share: the overview model a correct run gives (ten columns, the
// ten evaluated parameters, all passing), made by hand, and a stand-in for the SPMI EV test that
// keeps what the self test hands it and answers as the test of a correct run would.
#pragma once

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/EvSettings.h"
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopeapi/ev/VirtualEV.h"

#include <QStandardItemModel>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

namespace spmist {

inline QStringList OverviewHeaders()
{
    // The report code addresses these columns by position: name at 0, description at 1, limits to
    // count at 2 to 8 and the verdict last. Moving one changes what the pages show.
    return {"Name", "Description", "Limit Min", "Limit Max", "Min", "Mean", "Max", "Standard Deviation", "Count",
            "Result"};
}

// Rows of a 10-column overview as the SPMI test fills them after one acquisition of the
// self-test traffic.
inline std::vector<QStringList> OverviewRows()
{
    // The figures agree with each other and with the trace timing. Ten high samples of 2 ns make
    // 20 ns, and setup 38 ns plus valid time 2 ns make the 40 ns period of 25 MHz. The 58 high
    // pulses are 29 for each of two commands, which enclose 28 periods each, hence 56 frequencies;
    // 58 pulses have 116 edges. Ten passing rows are also what CheckSpmiReportText demands, so a
    // test that wants a failing page alters a copy.
    return {
        {"f<sub>SCLK</sub>", "SCLK Frequency", "32.000 KHz", "26.000 MHz", "25.000 MHz", "25.000 MHz", "25.000 MHz",
         "0.000 Hz", "56", "Pass"},
        {"t<sub>SCLKOH</sub>", "SCLK Output High Time", "---", "---", "20.000 ns", "20.000 ns", "20.000 ns",
         "0.000 ps", "58", "Pass"},
        {"t<sub>SCLKOL</sub>", "SCLK Output Low Time", "---", "---", "20.000 ns", "20.000 ns", "20.000 ns",
         "0.000 ps", "58", "Pass"},
        {"t<sub>SCLKOTR</sub>", "SCLK Output Transition (Rise/Fall) Time", "---", "---", "0.000 ps", "0.000 ps",
         "0.000 ps", "0.000 ps", "116", "Pass"},
        {"t<sub>SDATAOTR</sub>", "SDATA Output Transition (Rise/Fall) Time", "---", "---", "0.000 ps", "0.000 ps",
         "0.000 ps", "0.000 ps", "40", "Pass"},
        {"t<sub>D</sub>", "SDATA Output Valid Time", "---", "---", "2.000 ns", "2.000 ns", "2.000 ns", "0.000 ps",
         "20", "Pass"},
        {"t<sub>S</sub>", "SDATA Setup Time", "---", "---", "38.000 ns", "38.000 ns", "38.000 ns", "0.000 ps", "20",
         "Pass"},
        {"t<sub>H</sub>", "SDATA Hold Time", "---", "---", "2.000 ns", "2.000 ns", "2.000 ns", "0.000 ps", "20",
         "Pass"},
        {"V<sub>OL</sub>", "Output Low-Level Voltage (0 to 0.2 x VIO)", "---", "---", "0.000 mV", "0.000 mV",
         "0.000 mV", "0.000 mV", "76", "Pass"},
        {"V<sub>OH</sub>", "Output High-Level Voltage (0.8 x VIO to VIO)", "---", "---", "1.200 V", "1.200 V",
         "1.200 V", "0.000 mV", "76", "Pass"},
    };
}

// The model has no parent, so the caller owns it and has to delete it; the model in turn owns its
// items.
inline QStandardItemModel *MakeOverview(const std::vector<QStringList> &rows = OverviewRows())
{
    auto *model = new QStandardItemModel(int(rows.size()), 10);
    model->setHorizontalHeaderLabels(OverviewHeaders());
    // value() yields an empty string for a row shorter than ten cells, where indexing would go out
    // of range.
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < 10; ++c)
            model->setItem(r, c, new QStandardItem(rows[size_t(r)].value(c)));
    return model;
}

// An analysis input that reports its destruction.
class StandInInput : public EvAnalysisInput
{
public:
    explicit StandInInput(std::atomic<int> *deleted) : m_deleted(deleted) {}
    // The atomic increment keeps the count right whichever thread destroys the input, and a count
    // above one would reveal more than one input destroyed.
    ~StandInInput() override { ++*m_deleted; }

private:
    std::atomic<int> *m_deleted;
};

// Stands in for the SPMI EV test under type 7. What it was handed lands in the static record
// below, since the self test creates and destroys its own object.
class StandInSpmiEV final : public VirtualEV
{
public:
    struct Seen
    {
        bool settingsOk = true;      // what SetSettings answers
        bool commitOk = true;
        bool created = false, destroyed = false;
        std::vector<std::string> calls;
        EV_SETTINGS settings;
        CtrlPanelParam panel;
        std::vector<int> sclk, sdata;  // the samples the views of the wave record read
        int64_t waveRate = 0;
        QList<WaveScaleRecord> scales;
        QString analyseFolder;
        // The starting values of progress, stopRaised, freeRun and detailRow let a test notice a
        // missing call: Analyse also stores -1 and true when it gets null pointers, so 0 and false
        // prove that real, fresh objects were passed.
        int progress = -1;
        bool stopRaised = true;
        bool freeRun = true;
        int detailRow = -1;
        std::atomic<int> inputsDeleted{0};
    };
    // Built on first use and shared by the whole process, so the record survives the test object
    // but also carries over from one test to the next unless reset() is called.
    static Seen &seen()
    {
        static Seen s;
        return s;
    }
    // Fields are set one by one because the atomic counter makes the struct impossible to assign
    // as a whole. Call this before each run, otherwise calls and samples pile up on those of the
    // last one.
    static void reset()
    {
        Seen &s = seen();
        s.settingsOk = true;
        s.commitOk = true;
        s.created = s.destroyed = false;
        s.calls.clear();
        s.sclk.clear();
        s.sdata.clear();
        s.scales.clear();
        s.analyseFolder.clear();
        s.progress = -1;
        s.stopRaised = true;
        s.freeRun = true;
        s.detailRow = -1;
        s.inputsDeleted = 0;
    }
    // The caller owns the result. Since the destructor sets the matching flag, created and
    // destroyed both true show that the object's life ended within the run.
    static VirtualEV *Make()
    {
        seen().created = true;
        return new StandInSpmiEV;
    }

    ~StandInSpmiEV() override { seen().destroyed = true; }
    bool SetSettings(EV_SETTINGS *settings) override
    {
        seen().calls.push_back("SetSettings");
        seen().settings = *settings;
        return seen().settingsOk;
    }
    QString GetStandardName() override { return QStringLiteral("MIPI SPMI"); }
    int GetStandardType() override { return kMipiSpmi; }
    bool ApplyToCtrlPanel(CtrlPanelParam *) override { return true; }
    EvAnalysisInput *PrepareAnalysis(WAVE_DATA *wave, CtrlPanelParam *param) override
    {
        Seen &s = seen();
        s.calls.push_back("PrepareAnalysis");
        s.panel = *param;
        s.waveRate = wave->analogSampleRate;
        s.scales = wave->scaleRecords;
        for (int ch = 0; ch < 2; ++ch) {
            // Samples are read through the views the wave record creates, not from its buffer, so
            // a wrong offset or scale in the record would show in the copied values. Channel 0 is
            // SCLK and 1 is SDATA; a null view leaves its list empty.
            std::unique_ptr<WaveBase> view(wave->CreateWave(ch));
            std::vector<int> &out = ch == 0 ? s.sclk : s.sdata;
            for (int i = 0; view && i < view->GetLength(); ++i)
                out.push_back(view->GetSample(i));
        }
        // A new input on each call, with no pointer kept here, so the caller has to delete it;
        // inputsDeleted shows whether that happened.
        return new StandInInput(&s.inputsDeleted);
    }
    bool Analyse(EvAnalysisInput *, CtrlPanelParam *, QString folder, int *progress,
                 const std::atomic<bool> *stop) override
    {
        Seen &s = seen();
        s.calls.push_back("Analyse");
        s.analyseFolder = folder;
        // Records the values found on entry and writes nothing back, so progress stays as the
        // caller set it.
        s.progress = progress ? *progress : -1;
        s.stopRaised = stop ? stop->load() : true;
        return true;
    }
    bool CommitAcquisition(WAVE_DATA *, CtrlPanelParam *, bool freeRun) override
    {
        seen().calls.push_back("CommitAcquisition");
        seen().freeRun = freeRun;
        return seen().commitOk;
    }
    int GetTestCount() override { return 0; }
    int GetTestFailCount() override { return 0; }
    QStandardItemModel *GetOverviewModel() override
    {
        seen().calls.push_back("GetOverviewModel");
        return MakeOverview();
    }
    QStandardItemModel *GetDetailModel(int row) override
    {
        seen().calls.push_back("GetDetailModel");
        seen().detailRow = row;
        auto *model = new QStandardItemModel(1, 10);
        // One row stands for one command. Its count of 28 is half the 56 of the SCLK frequency row
        // in the overview, which covers both commands. The answer is the same for every requested
        // row; only detailRow tells which was asked for.
        const QStringList cells = {"1", "256.000 ns", "31h", "32.000 KHz", "26.000 MHz", "25.000 MHz",
                                   "25.000 MHz", "25.000 MHz", "28", "Pass"};
        for (int c = 0; c < 10; ++c)
            model->setItem(0, c, new QStandardItem(cells[c]));
        return model;
    }
    // These remaining overrides report failure or do nothing, and they leave no entry in calls, so
    // the recorded order holds only the steps logged above.
    bool GetParamRecords(int, int, int, QList<EV_PARAM_RECORD> *) override { return false; }
    bool GetParamIndices(int, int, int *, int *, int *) override { return false; }
    bool SpareA() override { return false; }
    bool SpareB() override { return false; }
    QStringList GetReportList() override { return {}; }
    bool SaveHtmlReport(const QString &) override { return false; }
    QByteArray SaveToMEVFile() override { return {}; }
    bool LoadFromMEVFile(const QByteArray &) override { return false; }
    void ClearResult() override {}
    void SetAcquisitionIdx(int) override {}
    void ResetDerivedAggregates() override {}
    void TrimToAcqCount(int) override {}
    bool ReadAcquisitionRecords(int, QList<int> *, int, QList<double> *, QList<bool> *) override { return false; }
};

} // namespace spmist
