#pragma once
// The settings dialog of the MMC/eMMC decoder over the host's _PLUGINCFG: the channels of CLK,
// CMD, DAT0-DAT7 and DS, command or data analysis with its options, the startup bus (mode,
// width, latch) and the boot bus, the ten colours and the decode range. A record of the older
// settings layout is converted when the dialog opens.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <cstdint>

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QRadioButton;

class MMCDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit MMCDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // The defaults written without showing the dialog (the DefaultSettings export).
    static int LoadDefaults(_PLUGINCFG *cfg);
    // Converts a record of the older layout (mode word bit 13 clear) in place.
    static void UpgradeSettings(_PLUGINCFG *cfg);

    ChannelRows *Channels() const { return m_channels; }
    QCheckBox *DsBox() const { return m_ds; }
    QRadioButton *CommandButton() const { return m_command; }
    QRadioButton *DataButton() const { return m_data; }
    QCheckBox *AdvReport() const { return m_adv; }
    QCheckBox *ThreePin() const { return m_threePin; }
    QCheckBox *NoClock() const { return m_noClock; }
    QCheckBox *AutoPhase() const { return m_autoPhase; }
    QComboBox *BusMode() const { return m_busMode; }
    QRadioButton *Width(int bits) const { return bits == 8 ? m_w8 : bits == 4 ? m_w4 : m_w1; }
    QRadioButton *Sdr() const { return m_sdr; }
    QRadioButton *Ddr() const { return m_ddr; }
    QCheckBox *BootAck() const { return m_bootAck; }
    QRadioButton *BootWidth(int bits) const { return bits == 8 ? m_b8 : bits == 4 ? m_b4 : m_b1; }
    QRadioButton *BootSdr() const { return m_bootSdr; }
    QRadioButton *BootDdr() const { return m_bootDdr; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void onCommand();
    void onData();
    void onThreePin();
    void onDs();
    void onNoClock();
    void onBusMode();
    void onSdr();
    void onDdr();
    void setDefaultChannels();

    _PLUGINCFG *m_cfg;
    ChannelRows *m_channels;
    QCheckBox *m_ds;
    QRadioButton *m_command, *m_data;
    QCheckBox *m_adv, *m_threePin, *m_noClock, *m_autoPhase, *m_bootAck;
    QComboBox *m_busMode;
    QRadioButton *m_w8, *m_w4, *m_w1, *m_sdr, *m_ddr;
    QRadioButton *m_b8, *m_b4, *m_b1, *m_bootSdr, *m_bootDdr;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    bool m_loading = false;
};
