#pragma once
// The one-packet dialog of the protocol analyser's SVID page: one packet condition (the page's
// stored 8 bytes) with the page's image of the protocol area, whose byte 119 holds the enable
// bit of condition 0 (set: the page holds a set condition, the editor shows it) and whose byte
// 0 says the Alert line is in use. The AUX row is hidden and the AUX level not compared.

#include "core/triggers/protocol/kit/OnePacketDialog.h"

class SVID_TrigObj;

class SVID_SingleTrigDlg : public jx::triggers::kit::OnePacketDialog
{
    Q_OBJECT

public:
    SVID_SingleTrigDlg(const uint8_t *condition, const uint8_t *image, QWidget *parent = nullptr);

    SVID_TrigObj *Packet() const;

protected:
    void AfterDecode(cTrigObj &object) override;
};
