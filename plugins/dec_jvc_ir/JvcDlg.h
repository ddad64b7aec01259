#pragma once
// The settings dialog of the JVC decoder, over the host's _PLUGINCFG: the receiver's channel,
// the four label colours and the decode range.

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QComboBox;
class QLabel;
class CColorPicker;

class JVCDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    // Pickers in the dialog's order.
    enum Picker { kStart, kAddress, kCommand, kStop, kPickerCount };

    explicit JVCDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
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
