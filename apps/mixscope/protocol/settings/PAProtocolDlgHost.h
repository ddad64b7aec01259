#pragma once
// What the protocol settings dialog needs of the analyser window it edits: the window's device
// and protocol, its session and settings set, and the steps the window takes when a protocol is
// made its own. The protocol-analyser window implements it; tests give their own.

#include <cstdint>

class PAProtocolSession;
class PAProtocolSettingsSet;
class QWidget;

class PAProtocolDlgHost
{
public:
    static constexpr int32_t kNoSlot = 32;

    virtual ~PAProtocolDlgHost() = default;

    virtual QWidget *DialogParent() = 0;
    virtual uint32_t CurrentProtocolId() const = 0;
    virtual int32_t FirstDeviceSlot() const = 0; // kNoSlot without a device
    virtual PAProtocolSession *ProtocolSession() = 0;
    // The window's settings set; null before the window has one.
    virtual PAProtocolSettingsSet *ProtocolSettings() = 0;
    virtual void AssignProtocolSettings(const PAProtocolSettingsSet &settings) = 0;
    // Modified records worth a question: the window is modified and holds more than 2 records.
    virtual bool HasModifiedRecords() = 0;
    // Saves the records through the toolbar's save command.
    virtual void SaveModifiedRecords() = 0;

    // The steps of making a protocol the window's own.
    virtual bool SelectProtocol(PAProtocolSession *session, int id) = 0;
    virtual void SetDisplayKind(bool graphic) = 0;
    virtual void SetFWID(uint32_t dwID, bool fSecondary = false) = 0;
    virtual void ClearGraphicItem() = 0;
    virtual void RestoreGraphicItem() = 0;
    virtual void SetModel() = 0;
};
