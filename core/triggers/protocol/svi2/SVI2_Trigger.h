#pragma once
// The SVI2 trigger dialog (TrigType 26; trigger id 4123 in the oscilloscope program): the SVC,
// SVD, SVT and AUX channels (SVT and AUX each switched on or off), the SVD and SVT packet-error
// triggers and a clause program of up to eight packet conditions. It edits a working copy: OK
// stores it into the caller's record, Cancel leaves that record untouched. BuildFwBlock gives
// the 284-byte firmware block of the stored record.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: there GetUsedChannels
// names the four channels and BuildFwBlock leaves usedChannels alone.

#include "core/triggers/protocol/svid/VRBusFamily.h"

class SVI2_ClauseStruct;
class QCheckBox;
class QLabel;
class QSpinBox;

class SVI2_Trigger : public jx::triggers::vrbus::VRTriggerDialog<284>
{
    Q_OBJECT

public:
    // reserved is not used by this dialog.
    SVI2_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                 ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~SVI2_Trigger() override;

    // The program's channel spin box for the four lines; empty: a plain spin box.
    static void SetChannelPickerFactory(jx::triggers::ChannelPickerFactory factory);

    bool ExchangeSettings(bool toRecord) override;
    // SVT line on, channels[0 ... 3] as SVC, SVD, SVT and AUX, no clause program. A fifth
    // channel would land on the options and is not written.
    void ResetRecordChannels(jx::triggers::ClauseTrigRecord *target, const int *channels, int count) override;

    SVI2_ClauseStruct *ClauseStruct() const;

    QSpinBox *spSVC = nullptr;
    QSpinBox *spSVD = nullptr;
    QSpinBox *spSVT = nullptr;
    QSpinBox *spAUX = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label_3 = nullptr;
    QCheckBox *ckSVT = nullptr;
    QCheckBox *ckAUX = nullptr;
    QCheckBox *ckTrigSVDErr = nullptr;
    QCheckBox *ckTrigSVTErr = nullptr;

public slots:
    void on_ckSVT_clicked(bool checked);
    void on_ckAUX_clicked(bool checked);

protected:
    void ApplyDefaults() override;

private:
    void BuildForm();

    int m_iChannelCount;
};
