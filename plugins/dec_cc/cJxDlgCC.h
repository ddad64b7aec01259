#pragma once
// The settings dialog of the closed-caption decoder, over the host's _PLUGINCFG: the caption
// line's channel, the colours of run-in, start, data and parity, the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;

class cJxDlgCC : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxDlgCC(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channel() const { return m_channel; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    ChannelRows *m_channel;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    bool m_defaults = false; // the defaults are shown: OK writes the whole default colour word
};
