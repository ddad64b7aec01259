#pragma once
// The settings dialog of the RT SWI decoder, over the host's _PLUGINCFG: the line's channel, the
// colours of breaks, recoveries, command and data bytes, and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ColourPickerGrid;
class DecodeRangeBox;
class QComboBox;

class RT_SWIDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit RT_SWIDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Pickers in the order Break, Break Recovery, Command, Data.
    enum Picker { kBreak, kRecovery, kCommand, kData };
    QComboBox *Channel() const { return m_channel; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    QComboBox *m_channel;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
