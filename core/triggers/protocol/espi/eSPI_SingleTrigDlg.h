#pragma once
// The protocol analyser's eSPI trigger packet: one packet condition edited with the condition
// editor, without states, counters or timers, on the kit's one-packet dialog. The settings page
// hands in its stored 55-byte condition entry and a 128-byte image of record bytes 112-239 (its
// four table selections at image bytes 4, 12, 20 and 28, image byte 119 non-zero once a packet
// is stored) and, after an accepted exec(), reads both back.

#include "core/triggers/protocol/espi/PacketBusFamily.h"

class eSPI_TrigObj;

class eSPI_SingleTrigDlg : public jx::triggers::packetbus::PacketSingleDialog<eSPI_TrigObj, 55>
{
    Q_OBJECT

public:
    eSPI_SingleTrigDlg(const uint8_t *entry, const uint8_t *area, QWidget *parent = nullptr);
    ~eSPI_SingleTrigDlg() override;
};
