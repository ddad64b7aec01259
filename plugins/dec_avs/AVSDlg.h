#pragma once
// The settings dialog of the AVSBus decoder, over the host's _PLUGINCFG: the three channels, the
// line shown, the specification version, the detail switch, the label colours and the decode
// range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;

class AVSDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit AVSDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    QComboBox *Line() const { return m_line; }
    QComboBox *Version() const { return m_version; }
    QCheckBox *DetailReport() const { return m_detail; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    ChannelRows *m_channels;
    QComboBox *m_line;
    QComboBox *m_version;
    QCheckBox *m_detail;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
