#pragma once
// A scriptable stand-in for the automation library (scopeapi) behind the acquisition worker's
// interface: each kind (EV, power sequence) answers its status polls from a script (the last
// entry repeats), reports the counts it is given, and records every call. Thread-safe: the
// worker calls it from its pool thread while the test reads the record.

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "common/scope/wave/WaveRecords.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class FakeScopeApi final : public AcqAutomation
{
public:
    enum Kind { EV = 0, PS = 1 };

    // Status script of one kind: polls take the entries in turn, the last one repeats.
    void scriptStatus(Kind kind, std::vector<int> statuses);
    // The test and fail counts the library reports.
    void setCounts(Kind kind, uint64_t tests, uint64_t fails);
    void setHeaderFlag(bool on);
    void setCreateFails(bool fails);
    // Standards this library has no test for: EV_SetSettings refuses them with kUnknownStandard.
    void setUnknownStandards(std::vector<std::string> names);
    // Called as a status poll (false) or a fetch of the acquisition (true) begins.
    std::function<void(bool fetch)> spy;

    int forceStops(Kind kind) const;
    int starts(Kind kind, bool freeRun) const;
    int statusPolls(Kind kind) const;
    int clears(Kind kind) const;
    std::vector<std::string> standards() const;   // names given to EV_SetSettings
    std::vector<int> opModes() const;
    int psSettingsCalls() const;
    QString coreFolder() const;
    int cores() const;
    int shutdowns() const;

    bool CreateCore(AcqHardware *hw, DsoDisplay *display, AcqAnalysis *analysis, const QString &folder) override;
    bool SetOPMode(int mode) override;
    bool EV_SetSettings(const char *standard, const EV_SETTINGS *settings) override;
    int LastError() override;
    void EV_StartAnalysis() override { start(EV, false); }
    void EV_StartFreeAcquisition() override { start(EV, true); }
    void EV_ForceStop() override { bump(m_forceStops[EV]); }
    void EV_ClearResult() override { bump(m_clears[EV]); }
    int EV_GetAcquisitionStatus() override { return poll(EV); }
    uint64_t EV_GetTestCount() override;
    uint64_t EV_GetTestFailCount() override;
    bool PS_SetSettings(const QList<PowerSeqItem> &list) override;
    void PS_StartAnalysis() override { start(PS, false); }
    void PS_StartFreeAcquisition() override { start(PS, true); }
    void PS_ForceStop() override { bump(m_forceStops[PS]); }
    void PS_ClearResult() override { bump(m_clears[PS]); }
    int PS_GetAcquisitionStatus() override { return poll(PS); }
    uint64_t PS_GetTestCount() override;
    uint64_t PS_GetTestFailCount() override;
    WAVE_DATA *GetWaveData() override;
    void ShutdownDevice() override { bump(m_shutdowns); }

private:
    void start(Kind kind, bool freeRun);
    int poll(Kind kind);
    void bump(int &counter);

    mutable std::mutex m_mutex;
    std::deque<int> m_script[2];
    int m_last[2] = {0, 0};
    uint64_t m_tests[2] = {0, 0}, m_fails[2] = {0, 0};
    int m_forceStops[2] = {0, 0}, m_starts[2][2] = {{0, 0}, {0, 0}}, m_polls[2] = {0, 0}, m_clears[2] = {0, 0};
    std::vector<std::string> m_standards;
    std::vector<int> m_modes;
    int m_psSettings = 0;
    int m_cores = 0, m_shutdowns = 0;
    bool m_createFails = false;
    std::vector<std::string> m_unknown;
    int m_lastError = 0;
    QString m_folder;
    WAVE_DATA m_wave;
};
