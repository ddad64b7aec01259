#pragma once
// The settings dialog of the SD/SDIO decoder over the host's _PLUGINCFG: SD/SDIO mode (Command or
// Data analysis, bus width, DDR, the options) or SPI mode, the channels, the eight colours and
// the decode range; and the block-size dialog of the eight SDIO functions ("JxSDIO.txt").

#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <QDialog>

#include <cstdint>

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

class SDIODlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit SDIODlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // The defaults written without showing the dialog (the DefaultSettings export).
    static int LoadDefaults(_PLUGINCFG *cfg);
    // Converts a record of the older layout (mode word bit 13 clear) in place.
    static void UpgradeSettings(_PLUGINCFG *cfg);

    ChannelRows *Channels() const { return m_channels; }
    QCheckBox *ChipSelect() const { return m_cs; }
    QRadioButton *SdMode() const { return m_sdMode; }
    QRadioButton *SpiMode() const { return m_spiMode; }
    QRadioButton *CommandButton() const { return m_command; }
    QRadioButton *DataButton() const { return m_data; }
    QRadioButton *Width4() const { return m_w4; }
    QRadioButton *Width1() const { return m_w1; }
    QCheckBox *Ddr() const { return m_ddr; }
    QCheckBox *AdvReport() const { return m_adv; }
    QCheckBox *ThreePin() const { return m_threePin; }
    QCheckBox *NoClock() const { return m_noClock; }
    QCheckBox *AutoPhase() const { return m_autoPhase; }
    QCheckBox *DetectCrc7() const { return m_crc7; }
    QCheckBox *SpiAdvReport() const { return m_spiAdv; }
    QPushButton *BlockSizeButton() const { return m_blockSize; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void onSdMode();
    void onSpiMode();
    void onCommand();
    void onData();
    void onWidth(bool fourBit);
    void onDdr();
    void onNoClock();
    void onThreePin();
    void sdLabels();
    void enableSd(bool on);

    _PLUGINCFG *m_cfg;
    ChannelRows *m_channels;
    QCheckBox *m_cs;
    QRadioButton *m_sdMode, *m_spiMode, *m_command, *m_data, *m_w4, *m_w1;
    QCheckBox *m_ddr, *m_adv, *m_threePin, *m_noClock, *m_autoPhase, *m_crc7, *m_spiAdv;
    QPushButton *m_blockSize;
    QSlider *m_samplePoint; // the hidden manual sample point, kept in the range word
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    bool m_sdLayout = false;
};

// The block sizes of the eight SDIO functions, read from and written to "JxSDIO.txt".
class SDIOBlockSize : public QDialog
{
    Q_OBJECT
public:
    explicit SDIOBlockSize(QWidget *parent = nullptr);
    QLineEdit *Edit(int function) const { return m_edits[function]; }
    void accept() override;

private:
    QLineEdit *m_edits[8];
};
