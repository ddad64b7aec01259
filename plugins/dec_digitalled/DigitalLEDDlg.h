#pragma once
// The settings dialog of the ISELED decoder, over the host's _PLUGINCFG: the data channel, the
// eight label colours and the decoded stretch.

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QComboBox;
class QLabel;
class CColorPicker;

class DigitalLEDDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit DigitalLEDDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests; colour pickers in the order of DigitalLed::Colour.
    QComboBox *Channel() const { return m_channel; }
    CColorPicker *Colour(int which) const { return m_colours->Picker(which); }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }
    QLabel *GroupTitle(int i) const { return m_titles[i]; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void OnInitDialog();

    QComboBox *m_channel;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    QLabel *m_titles[3];
};
