#pragma once
// One USB Power Delivery message condition (objects 0-7 of the USB PD clause structure): the
// SOP ordered set, the message header and extended message header, and a 32-bit data object or
// four extended data bytes, each with don't-care bits. It encodes itself into its 22-byte entry
// at record offset 340 + 22 n and its per-condition bytes, and owns the editor the clause dialog
// shows for it.

#include "core/triggers/protocol/profibus/TimedEntryFamily.h"

#include <cstdint>

class USBPD_TrigObjWidget;

class USBPD_TrigObj : public jx::triggers::timedentry::EntryCondition<USBPD_TrigObjWidget>
{
    Q_OBJECT

public:
    // Data modes in dataFlags bits 9-11.
    static constexpr uint16_t kExtendedBytes = 1u << 9;
    static constexpr uint16_t kDataObject = 1u << 11;

    // withEditor false: no editor widget.
    USBPD_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    uint8_t sopIndex = 0;
    uint8_t datObjOffset = 0;
    bool fixedPos = false;
    uint16_t fixedOffset = 0;
    uint16_t sopCode = 0;
    uint16_t sopMask = 0;
    uint16_t hdrValue = 0;
    uint16_t hdrMask = 0;
    uint16_t extValue = 0;
    uint16_t extMask = 0;
    uint32_t dataValue = 0;   // bit 31 the first pattern character
    uint32_t dataMask = 0;
    uint16_t dataFlags = 0;   // bits 0-8 byte offset, 9-11 data mode

protected:
    void StoreEntry(jx::triggers::kit::RecordView &view, int entry, int n) override;
    void LoadEntry(jx::triggers::ClauseTrigRecord &record, jx::triggers::kit::RecordView &view, int entry,
                   int n) override;
};
