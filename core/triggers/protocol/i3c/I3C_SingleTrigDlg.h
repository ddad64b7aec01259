#pragma once
// The protocol analyser's I3C and MCTP trigger packet: one I3C match condition edited with the
// condition editor, without states, counters or timers. The settings page hands in its stored
// 18-byte condition and a 128-byte image of record bytes 112-239 (byte 119 non-zero once the
// page's packet trigger is set) and, after an accepted exec(), reads the condition back. As the
// first condition of a program, it never takes the ENTDAA data mode.

#include "core/triggers/protocol/kit/OnePacketDialog.h"

class I3C_TrigObj;

class I3C_SingleTrigDlg : public jx::triggers::kit::OnePacketDialog
{
    Q_OBJECT

public:
    static constexpr int kEntrySize = 18;
    static constexpr int kAreaSize = 128;

    I3C_SingleTrigDlg(const uint8_t *entry, const uint8_t *area, QWidget *parent = nullptr);

    I3C_TrigObj *Packet() const;
};
