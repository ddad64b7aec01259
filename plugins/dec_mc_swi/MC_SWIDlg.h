#pragma once
// The settings dialog of the SWI decoder, over the host's _PLUGINCFG: the line's channel and the
// data sheet, the colours of the bytes from and to the device, and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QComboBox;

class MC_SWIDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit MC_SWIDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channel() const { return m_channel; }
    QComboBox *DataSheet() const { return m_dataSheet; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    ChannelRows *m_channel;
    QComboBox *m_dataSheet;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
