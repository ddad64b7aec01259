// The PDM Decode page: the audio output given by a decimation rate or by an audio frequency, and
// the latch mode.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

class QComboBox;
class QRadioButton;

class EVPDM_Decode : public EVPromptedDecode
{
    Q_OBJECT
public:
    EVPDM_Decode(VirtualEVStruct *data, QWidget *parent = nullptr);

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

public slots:
    void on_raDecimation_clicked(bool checked);
    void on_raAudioFreq_clicked(bool checked);

private:
    QRadioButton *m_byDecimation = nullptr;
    QRadioButton *m_byAudio = nullptr;
    QComboBox *m_decimation = nullptr;
    QComboBox *m_audio = nullptr;
    QComboBox *m_mode = nullptr;
};

// The PDM Trigger page: a notice only. The PDM wizard has no Trigger step; the page tells whether
// the lines lie on channels the packet trigger sees.
class EVPDM_Trigger : public VirtualTriggerSettings_EV
{
    Q_OBJECT
public:
    EVPDM_Trigger(VirtualEVStruct *data, QWidget *parent = nullptr);

    void StoreToStruct(VirtualEVStruct *) override {}
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override {}

private:
    QWidget *m_triggerOff = nullptr;
};
