#pragma once
// The one-packet dialog of the protocol analyser's MIPI SPMI page: one command-frame condition
// (the page's stored 40 bytes) with the page's image of the protocol area, whose byte 119 holds
// the enable bit of condition 0 (set: the page holds a set condition, the editor shows it).

#include "core/triggers/protocol/kit/OnePacketDialog.h"

class SPMI_TrigObj;

class cSPMI_SingleTrigDlg : public jx::triggers::kit::OnePacketDialog
{
    Q_OBJECT

public:
    cSPMI_SingleTrigDlg(const uint8_t *condition, const uint8_t *image, QWidget *parent = nullptr);

    SPMI_TrigObj *Packet() const;
};
