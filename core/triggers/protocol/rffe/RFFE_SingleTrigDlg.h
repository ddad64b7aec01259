#pragma once
// The one-packet dialog of the protocol analyser's MIPI RFFE page: one RFFE packet condition
// (the page's stored 26 bytes) with the page's image of the protocol area, whose byte 1 is the
// carried byte, byte 9 the fixed-offset flag, byte 17 the command list index and byte 119 the
// enable bits of condition 0.

#include "core/triggers/protocol/kit/OnePacketDialog.h"

class RFFE_TrigObj;

class RFFE_SingleTrigDlg : public jx::triggers::kit::OnePacketDialog
{
    Q_OBJECT

public:
    RFFE_SingleTrigDlg(const uint8_t *condition, const uint8_t *image, QWidget *parent = nullptr);

    RFFE_TrigObj *Packet() const;
};
