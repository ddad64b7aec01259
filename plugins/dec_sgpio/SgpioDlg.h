#pragma once
// The settings dialog of the SGPIO decoder, over the host's _PLUGINCFG: the four channels with
// the two data lines' switches, the three colours, the mode and its word settings, the bit order
// and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QLabel;

class SgpioDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit SgpioDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QComboBox *Clock() const { return m_clock; }
    QComboBox *Load() const { return m_load; }
    QComboBox *OutChannel() const { return m_outChannel; }
    QComboBox *InChannel() const { return m_inChannel; }
    QCheckBox *OutBox() const { return m_outBox; }
    QCheckBox *InBox() const { return m_inBox; }
    ColourPickerGrid *Colours() const { return m_colours; }
    QComboBox *Mode() const { return m_mode; }
    QComboBox *WordLength() const { return m_word; }
    QComboBox *PacketStart() const { return m_packet; }
    QComboBox *LoadLatch() const { return m_loadLatch; }
    QComboBox *OutLatch() const { return m_outLatch; }
    QComboBox *InLatch() const { return m_inLatch; }
    QComboBox *Display() const { return m_display; }
    QComboBox *BitOrder() const { return m_bitOrder; }
    DecodeRangeBox *Range() const { return m_range; }
    QLabel *OutColourLabel() const { return m_outColourLabel; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void applyModeRule();
    void applyLineRule();
    void lineClicked(QCheckBox *box);

    QComboBox *m_clock, *m_load, *m_outChannel, *m_inChannel;
    QCheckBox *m_outBox, *m_inBox;
    ColourPickerGrid *m_colours;
    QLabel *m_outColourLabel, *m_inColourLabel;
    QComboBox *m_mode, *m_word, *m_packet, *m_loadLatch, *m_outLatch, *m_inLatch, *m_display, *m_bitOrder;
    DecodeRangeBox *m_range;
};
