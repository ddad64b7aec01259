#pragma once
// The APML settings dialog ("APML Rev. 1.06 Settings") over the host's _PLUGINCFG: SCL and SDA,
// the addressing, PEC and glitch options, seven record colours and the decode range. A block of
// another size is refused ("Plugin Version Incompatible!") and left alone.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class CColorPicker;
class ChannelRows;
class DecodeRangeBox;
class QCheckBox;

class JxAPMLDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit JxAPMLDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    static constexpr int kPickers = 7;
    ChannelRows *Channels() const { return m_channels; }
    QCheckBox *EightBit() const { return m_eightBit; }
    QCheckBox *Pec() const { return m_pec; }
    QCheckBox *IgnoreGlitch() const { return m_glitch; }
    // Command, Address, Write / Read, Start / Stop / Sr, ACK / NACK, PEC / Byte Count /Word, Data.
    CColorPicker *Picker(int i) const { return m_pickers[i]; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void load(const _PLUGINCFG *cfg);

    ChannelRows *m_channels;
    QCheckBox *m_eightBit, *m_pec, *m_glitch;
    CColorPicker *m_pickers[kPickers];
    DecodeRangeBox *m_range;
};
