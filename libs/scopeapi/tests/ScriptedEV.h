// A scripted EV test: its answers are set by the test, its calls counted.
#pragma once

#include "libs/scopeapi/ev/VirtualEV.h"

#include <atomic>

// The steps of an acquisition (prepare, analyse, commit) count the call first and then answer from
// their flag, so a refused call is counted too. The remaining queries give fixed, mostly empty
// answers, which keeps real measurement out of tests of the calling code.
class ScriptedEV final : public VirtualEV
{
public:
    // Atomic, so a test can change an answer while another thread is making the calls.
    std::atomic<bool> applyOk{true}, analyseOk{true}, commitOk{true};
    std::atomic<int> prepares{0}, analyses{0}, commits{0}, snapshots{0}, restores{0};
    std::atomic<bool> lastCommitFreeRun{false};
    // What the histogram reads of every row: bin counts, then maximum, minimum, upper and lower
    // limit with their flags; no answer while `histogram` is false.
    bool histogram = false;
    // Handed out whole on every call; the acquisition and row arguments are ignored.
    QList<int> bins;
    QList<double> values;
    QList<bool> flags;

    bool SetSettings(EV_SETTINGS *) override { return true; }
    QString GetStandardName() override { return QStringLiteral("I2C"); }
    int GetStandardType() override { return kI2C; }
    bool ApplyToCtrlPanel(CtrlPanelParam *) override { return applyOk.load(); }
    EvAnalysisInput *PrepareAnalysis(WAVE_DATA *, CtrlPanelParam *) override
    {
        ++prepares;
        // A new object on every call. No pointer to it is kept here, so freeing it is up to the
        // caller.
        return new EvAnalysisInput();
    }
    bool Analyse(EvAnalysisInput *, CtrlPanelParam *, QString, int *progress, const std::atomic<bool> *) override
    {
        // Finishes at once without looking at the cancel flag. Progress reaches 100 even when the
        // answer is false, and the pointer must not be null.
        ++analyses;
        *progress = 100;
        return analyseOk.load();
    }
    bool CommitAcquisition(WAVE_DATA *, CtrlPanelParam *, bool freeRun) override
    {
        ++commits;
        lastCommitFreeRun = freeRun;
        return commitOk.load();
    }
    void SnapshotResults() override { ++snapshots; }
    void RestoreSnapshot() override { ++restores; }
    int GetTestCount() override { return 0; }
    int GetTestFailCount() override { return 0; }
    QStandardItemModel *GetOverviewModel() override { return nullptr; }
    QStandardItemModel *GetDetailModel(int) override { return nullptr; }
    bool GetParamRecords(int, int, int, QList<EV_PARAM_RECORD> *) override { return false; }
    bool GetParamIndices(int, int, int *, int *, int *) override { return false; }
    bool SpareA() override { return false; }
    bool SpareB() override { return false; }
    QStringList GetReportList() override { return {}; }
    bool SaveHtmlReport(const QString &) override { return false; }
    QByteArray SaveToMEVFile() override { return {}; }
    bool LoadFromMEVFile(const QByteArray &) override { return false; }
    // The one override that does real work, through the base class.
    void ClearResult() override { ClearTmpFiles(); }
    void SetAcquisitionIdx(int) override {}
    void ResetDerivedAggregates() override {}
    void TrimToAcqCount(int) override {}
    bool ReadAcquisitionRecords(int, QList<int> *binsOut, int, QList<double> *valuesOut, QList<bool> *flagsOut) override
    {
        // Returns before touching the output lists, so the caller's contents stay as they were.
        if (!histogram)
            return false;
        *binsOut = bins;
        *valuesOut = values;
        *flagsOut = flags;
        return true;
    }
};
