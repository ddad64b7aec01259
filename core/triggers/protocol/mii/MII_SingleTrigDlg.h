#pragma once
// The protocol analyser's MII trigger packet: one frame condition edited with the condition
// editor, without states, counters or timers, on the kit's one-packet dialog. The settings page
// hands in its stored 48-byte condition entry and a 128-byte image of record bytes 112-239
// (image byte 118 non-zero once a condition is set) and, after an accepted exec(), reads both
// back.

#include "core/triggers/protocol/espi/PacketBusFamily.h"

class MII_TrigObj;

class MII_SingleTrigDlg : public jx::triggers::packetbus::PacketSingleDialog<MII_TrigObj, 48>
{
    Q_OBJECT

public:
    MII_SingleTrigDlg(const uint8_t *entry, const uint8_t *area, QWidget *parent = nullptr);
    ~MII_SingleTrigDlg() override;

protected:
    // The MII page marks a set condition in image byte 118 (record +230).
    bool ShowsStoredCondition(const uint8_t *image) const override { return image[118] != 0; }
};
