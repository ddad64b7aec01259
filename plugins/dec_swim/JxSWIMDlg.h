#pragma once
// The settings dialog of the SWIM decoder, over the host's _PLUGINCFG.

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QComboBox;
class CColorPicker;

class JxSWIMDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    // Pickers in the order of the colour word, top nibble first.
    enum Picker { kReset, kPulse1k, kPulse2k, kHeader, kCommand, kData, kParityError, kNack, kPickerCount };

    explicit JxSWIMDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QComboBox *SwimPin() const { return m_swim; }
    QComboBox *RstPin() const { return m_rst; }
    QCheckBox *DetailReport() const { return m_detail; }
    QComboBox *DisplayFormat() const { return m_format; }
    CColorPicker *Colour(int which) const { return m_colours->Picker(which); }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void OnInitDialog();

    QComboBox *m_swim, *m_rst, *m_format;
    QCheckBox *m_detail;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
