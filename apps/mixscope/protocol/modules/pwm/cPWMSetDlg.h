#pragma once
// The PWM page of the protocol settings dialog: up to six channels, each with a pulse line and
// an optional direction line with its polarity, enabled in order from the first; the display
// (duty, frequency or periods per second over time), the sample rate and the threshold, edited
// in the module's parameter block.

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

class JxSpinBox;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QRadioButton;
class cPWMParam;

class cPWMSetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    static constexpr int kChannels = 6;
    // The capture word carries 24 lines.
    static constexpr int kHighestLine = 23;

    explicit cPWMSetDlg(cPWMParam *param, QWidget *parent = nullptr);
    ~cPWMSetDlg() override;

    // Writes the controls into the parameter set's block.
    void Update(cPWMParam *param);

    QGroupBox *ChannelGroup(int k) const { return m_channel[k].group; }
    JxSpinBox *PulseBox(int k) const { return m_channel[k].pulse; }
    JxSpinBox *DirectionBox(int k) const { return m_channel[k].direction; }
    QCheckBox *DirectionCheck(int k) const { return m_channel[k].check; }
    QComboBox *DirectionMessage(int k) const { return m_channel[k].message; }
    QRadioButton *DutyButton() const { return m_RD_Duty; }
    QRadioButton *FreqButton() const { return m_RD_Freq; }
    QRadioButton *RPMButton() const { return m_RD_RPM; }
    QComboBox *SampleRateBox() const { return m_CB_SampleRate; }
    QCheckBox *RS485Tx() const { return m_CK_RS485_TX; }
    QCheckBox *RS485Rx() const { return m_CK_RS485_RX; }

public slots:
    void SettingOK() override;
    void SettingDefault() override;

    void on_m_GB_PWM1_clicked(bool checked) { ChannelGroupClicked(1, checked); }
    void on_m_GB_PWM2_clicked(bool checked) { ChannelGroupClicked(2, checked); }
    void on_m_GB_PWM3_clicked(bool checked) { ChannelGroupClicked(3, checked); }
    void on_m_GB_PWM4_clicked(bool checked) { ChannelGroupClicked(4, checked); }
    void on_m_GB_PWM5_clicked(bool checked) { ChannelGroupClicked(5, checked); }
    void on_m_GB_PWM6_clicked(bool checked) { ChannelGroupClicked(6, checked); }
    void on_m_CK_Dir1_clicked(bool checked) { DirectionClicked(1, checked); }
    void on_m_CK_Dir2_clicked(bool checked) { DirectionClicked(2, checked); }
    void on_m_CK_Dir3_clicked(bool checked) { DirectionClicked(3, checked); }
    void on_m_CK_Dir4_clicked(bool checked) { DirectionClicked(4, checked); }
    void on_m_CK_Dir5_clicked(bool checked) { DirectionClicked(5, checked); }
    void on_m_CK_Dir6_clicked(bool checked) { DirectionClicked(6, checked); }
    void on_m_CK_RS485_TX_clicked(bool checked);
    void on_m_CK_RS485_RX_clicked(bool checked);

private:
    struct Channel
    {
        QGroupBox *group = nullptr;
        JxSpinBox *pulse = nullptr;
        JxSpinBox *direction = nullptr;
        QCheckBox *check = nullptr;
        QComboBox *message = nullptr;
    };

    void BuildForm();
    void SetupSpinBoxes();
    // n: 1 to 6.
    void ChannelGroupClicked(int n, bool checked);
    void DirectionClicked(int n, bool checked);

    cPWMParam *m_pParam;
    Channel m_channel[kChannels];
    QRadioButton *m_RD_Duty = nullptr;
    QRadioButton *m_RD_Freq = nullptr;
    QRadioButton *m_RD_RPM = nullptr;
    QButtonGroup *m_pDisplayGroup = nullptr;
    QComboBox *m_CB_SampleRate = nullptr;
    QCheckBox *m_CK_RS485_TX = nullptr;
    QCheckBox *m_CK_RS485_RX = nullptr;
    QGridLayout *m_ThresGridLayout = nullptr;
};
