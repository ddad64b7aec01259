#pragma once
// The settings dialog of the SMI decoder, over the host's _PLUGINCFG.

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QComboBox;
class QLabel;
class CColorPicker;

class SmiDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    // Pickers in the order of the colour word.
    enum Picker { kAttn, kSel, kRw, kAddress, kData, kAttnDesel, kPickerCount };

    explicit SmiDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QComboBox *Clk() const { return m_clk; }
    QComboBox *Data() const { return m_data; }
    CColorPicker *Colour(int which) const { return m_colours->Picker(which); }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void OnInitDialog();

    QComboBox *m_clk, *m_data;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
