#pragma once
// The USB Power Delivery trigger dialog (TrigType 25; trigger id 4127 in the oscilloscope
// program): the CC channel, the bit rate in kbit/s, the start- and end-of-frame triggers, four
// error triggers and a clause program of up to eight message conditions. It edits a working
// copy: OK stores it into the caller's record, Cancel leaves that record untouched.
// BuildFwBlock gives the 320-byte firmware block of the stored record.

#include "core/triggers/protocol/usb11/USBFamilyTrigger.h"
#include "core/triggers/protocol/usbpd/USBPD_ClauseStruct.h"

#include <QSpinBox>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;

class USBPD_Trigger : public jx::triggers::usb::USBTriggerDialog<USBPD_Trigger, USBPD_ClauseStruct, 320>
{
    Q_OBJECT

public:
    // reserved is not used.
    USBPD_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                  ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~USBPD_Trigger() override;

    void ResetRecord(jx::triggers::ClauseTrigRecord *target, bool unused) override;
    using USBTriggerDialog::UpdateTiming;
    // The half and quarter bit of the record from its bit rate (0 counting as 1) and rate.
    static void UpdateTiming(jx::triggers::ClauseTrigRecord *target);
    using USBTriggerDialog::MakeDefaultRecord;
    // The protocol analyser's default on the CC channel channels[0], with the 300 kbit/s timing
    // of the record's sample rate.
    static void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target, const int32_t *channels);
    // The bit rate as the rate box shows it: plain kbit/s.
    static QString BitRateText(uint32_t kbps);

    QSpinBox *ChannelBox() const { return m_pChannel; }

    QGroupBox *groupBox_3 = nullptr;
    QLabel *lbCC = nullptr;
    QSpinBox *spCCCH = nullptr;
    QLineEdit *leDatRate = nullptr;
    QGroupBox *gbSimpleTrig = nullptr;
    QCheckBox *ckSOP = nullptr;
    QCheckBox *ckEOP = nullptr;
    QCheckBox *ckSOPError = nullptr;
    QCheckBox *ckEOPError = nullptr;
    QCheckBox *ckChunkError = nullptr;
    QCheckBox *ckCRC32Error = nullptr;

protected:
    void ApplyDefaults() override;
    QList<QSpinBox *> SignalBoxes() const override { return {m_pChannel}; }
    void StoreOptions(USBPD_ClauseStruct &family) override;
    void ShowOptions(USBPD_ClauseStruct &family) override;

private:
    // A simple or error trigger's box and its option bit.
    struct OptionBox
    {
        QCheckBox *box;
        uint16_t bit;
    };

    void BuildForm();
    uint32_t BitRateFromText() const;
    QList<OptionBox> OptionBoxes() const;

    QHBoxLayout *m_pChannelRow = nullptr;
    QSpinBox *m_pChannel = nullptr;
};
