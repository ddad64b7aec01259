/*
 * Gives the window's protocol-settings work a class of its own, whose one data member is a
 * reference to the PASubWindow. The part keeps no copy of the window's state, so the window has to
 * outlive it, and the part cannot be default-constructed or assigned.
 */
#pragma once
// The window's protocol settings: choosing a protocol, its settings dialog, the module rebuilt
#include "apps/mixscope/protocol/window/PASubWindow.h"

class PaSettingsPart
{
public:
    explicit PaSettingsPart(PASubWindow &window) : win(window) {}

    void AssignProtocolSettings(const PAProtocolSettingsSet &settings);
    bool HasModifiedRecords();
    void SaveModifiedRecords();
    bool SelectProtocol(PAProtocolSession *session, int id);
    void SetFWID(uint32_t dwID, bool fSecondary);
    void ClearGraphicItem();
    void RestoreGraphicItem();
    void SaveModeSettings(bool fSave);
    qint64 GetSampleRate();
    void ApplyEnvSettings(QList<int> ids);
    void SelectDataStorage(int depth);
    void ClearWaveform();
    void onProtocolSetting();
    bool RebuildProtocolModule();
    void AdoptRebuiltModule();
    void ReapplyFilterState();

private:
    PASubWindow &win;
};
