/*
 * Declares a dialog that holds its settings in controls: the constructor loads them through
 * OnInitDialog, and StoreSettings writes them back.
 */
#pragma once
// The settings dialog of the SWP decoder, over the host's _PLUGINCFG.

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class CColorPicker;

class SwpDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    // The values index both the colour grid and Swp::kColourSlots, so the order must match there;
    // kPickerCount has to remain last as the loop limit.
    enum Picker { kSof, kPayload, kCrc, kPickerCount };

    explicit SwpDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QComboBox *S1() const { return m_s1; }
    QComboBox *S2() const { return m_s2; }
    QCheckBox *UseS2() const { return m_useS2; }
    QRadioButton *Mac() const { return m_mac; }
    QRadioButton *Llc() const { return m_llc; }
    CColorPicker *Colour(int which) const { return m_colours->Picker(which); }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    // Fills the channel lists by appending, so it is meant to run once, from the constructor.
    void OnInitDialog();

    QComboBox *m_s1, *m_s2;
    QCheckBox *m_useS2;
    QRadioButton *m_mac, *m_llc;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
