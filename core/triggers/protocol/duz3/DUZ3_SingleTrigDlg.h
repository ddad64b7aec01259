#pragma once
// The one-packet dialog of the protocol analyser's DUZ3 page: one packet condition (the page's
// stored 9 bytes) with the page's 128-byte image of the protocol area (record bytes 112-239).
// Image byte 111 bit 0 says the page holds a set condition (the editor shows it, otherwise SVD
// "---"); byte 108 non-zero checks register offsets as voltage type 1. After OK the image holds
// only the packet-kind code (byte 112) and the enable bit as it came in (byte 119 bit 0).

#include "core/triggers/protocol/kit/OnePacketDialog.h"

class DUZ3_TrigObj;

class DUZ3_SingleTrigDlg : public jx::triggers::kit::OnePacketDialog
{
    Q_OBJECT

public:
    static constexpr int kVoltFlagByte = 108;
    static constexpr int kConditionSetByte = 111;
    // The DUZ3 form is a little taller than the other one-packet forms, its buttons wider.
    static constexpr int kFormWidth = 400, kFormHeight = 87;
    static constexpr int kButtonMinWidth = 80;

    DUZ3_SingleTrigDlg(const uint8_t *condition, const uint8_t *image, QWidget *parent = nullptr);

    DUZ3_TrigObj *Packet() const;

protected:
    bool ShowsStoredCondition(const uint8_t *image) const override;
    void AfterDecode(cTrigObj &object) override;
};
