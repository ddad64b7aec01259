#pragma once
// The settings dialog of the CBUS decoder, over the host's _PLUGINCFG: the line's channel, the
// colours of the eight record groups and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ColourPickerGrid;
class DecodeRangeBox;
class QComboBox;

class CBUSDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit CBUSDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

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
