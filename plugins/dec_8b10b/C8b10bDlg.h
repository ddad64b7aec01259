#pragma once
// The settings dialog of the 8b/10b decoder, over the host's _PLUGINCFG: the data channel, the
// bit rate (measured, or entered in Kbps or Mbps), "Invert" and "LSB", the control symbols the
// decoder aligns on, the colours of control and data symbols, and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <array>

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class C8b10bDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit C8b10bDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channel() const { return m_channel; }
    QRadioButton *Auto() const { return m_auto; }
    QRadioButton *Manual() const { return m_manual; }
    QLineEdit *Rate() const { return m_rate; }
    QPushButton *Unit() const { return m_unit; }
    QCheckBox *Invert() const { return m_invert; }
    QCheckBox *Lsb() const { return m_lsb; }
    QCheckBox *Symbol(int k) const { return m_symbols[size_t(k)]; }
    // The hidden "Sync Symbol" box.
    QCheckBox *SyncHidden() const { return m_syncHidden; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }
    // 0: Kbps, 1: Mbps.
    int UnitIndex() const { return m_unitIndex; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void showRate(uint32_t rate);
    void setUnit(int unit);
    void enableRate(bool manual);

    ChannelRows *m_channel;
    QRadioButton *m_auto;
    QRadioButton *m_manual;
    QLineEdit *m_rate;
    QPushButton *m_unit;
    QCheckBox *m_invert;
    QCheckBox *m_lsb;
    std::array<QCheckBox *, 12> m_symbols{};
    QCheckBox *m_syncHidden;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    int m_unitIndex = 1;
};
