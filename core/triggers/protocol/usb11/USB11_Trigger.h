#pragma once
// The USB 1.1 trigger dialog (TrigType 16; trigger id 4128 in the oscilloscope program): the D+
// and D- channels, the bus speed, five simple packet triggers, five packet errors and a clause
// program of up to eight packet conditions. It edits a working copy: OK stores it into the
// caller's record, Cancel leaves that record untouched. BuildFwBlock gives the 297-byte
// firmware block of the stored record.

#include "core/triggers/protocol/usb11/USB11_ClauseStruct.h"
#include "core/triggers/protocol/usb11/USBFamilyTrigger.h"

#include <QSpinBox>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;

class USB11_Trigger : public jx::triggers::usb::USBTriggerDialog<USB11_Trigger, USB11_ClauseStruct, 297>
{
    Q_OBJECT

public:
    // reserved is not used.
    USB11_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                  ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~USB11_Trigger() override;

    void ResetRecord(jx::triggers::ClauseTrigRecord *target, bool unused) override;
    using USBTriggerDialog::UpdateTiming;
    // The bit timing of the record from its own sample rate.
    static void UpdateTiming(jx::triggers::ClauseTrigRecord *target);
    using USBTriggerDialog::MakeDefaultRecord;
    // The protocol analyser's default: D+ channels[0], D- channels[1], full speed above
    // 1.5 Mbit/s, the timing of the record's sample rate.
    static void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target, const int32_t *channels, int32_t bitRate);

    QSpinBox *DpBox() const { return m_pDp; }
    QSpinBox *DnBox() const { return m_pDn; }

    QGroupBox *groupBox_3 = nullptr;
    QLabel *lbDp = nullptr;
    QSpinBox *spDp = nullptr;
    QLabel *lbDn = nullptr;
    QSpinBox *spDn = nullptr;
    QComboBox *cbSpeed = nullptr;
    QGroupBox *gbSimpleTrig = nullptr;
    QCheckBox *ckStartFrame = nullptr;
    QCheckBox *ckEndFrame = nullptr;
    QCheckBox *ckSe0Frame = nullptr;
    QCheckBox *ckBusIdle = nullptr;
    QCheckBox *ckIdleState = nullptr;
    QCheckBox *ckPidErr = nullptr;
    QCheckBox *ckCRC5Err = nullptr;
    QCheckBox *ckCRC16Err = nullptr;
    QCheckBox *ckEopError = nullptr;
    QCheckBox *ckBitstuffErr = nullptr;

protected:
    void ApplyDefaults() override;
    QList<QSpinBox *> SignalBoxes() const override { return {m_pDp, m_pDn}; }
    void StoreOptions(USB11_ClauseStruct &family) override;
    void ShowOptions(USB11_ClauseStruct &family) override;

private:
    void BuildForm();
    // The ten check boxes in the order of the event word's bits 0-9.
    QList<QCheckBox *> EventBoxes() const;

    QHBoxLayout *m_pDpRow = nullptr;
    QHBoxLayout *m_pDnRow = nullptr;
    QSpinBox *m_pDp = nullptr;
    QSpinBox *m_pDn = nullptr;
};
