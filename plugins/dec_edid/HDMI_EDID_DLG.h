#pragma once
// The DDC/EDID settings dialog over the host's block: the SCL and SDA channels, the address
// display, the glitch filter, the statistics mode, seven label colours and the decode range.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QRadioButton;

class HDMI_EDID_DLG : public PluginSettingsDialog
{
    Q_OBJECT
public:
    // The pickers in the dialog's order (Start, Stop, Address, Data, Read/Write, ACK, NACK) and
    // the colour-word nibble each sets.
    static constexpr int kPickers = 7;
    static constexpr int kNibble[kPickers] = {0, 1, 4, 5, 6, 2, 3};

    explicit HDMI_EDID_DLG(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    QRadioButton *SevenBit() const { return m_sevenBit; }
    QRadioButton *EightBit() const { return m_eightBit; }
    QCheckBox *IgnoreGlitch() const { return m_glitch; }
    QCheckBox *Statistics() const { return m_statistics; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    ChannelRows *m_channels = nullptr;
    QRadioButton *m_sevenBit = nullptr;
    QRadioButton *m_eightBit = nullptr;
    QCheckBox *m_glitch = nullptr;
    QCheckBox *m_statistics = nullptr;
    ColourPickerGrid *m_colours = nullptr;
    DecodeRangeBox *m_range = nullptr;
};
