#pragma once
// The settings dialog of the DALI decoder, over the host's _PLUGINCFG: the data channel, the
// colours of the seven record kinds and the decoded stretch.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ColourPickerGrid;
class DecodeRangeBox;
class QComboBox;

class DALIDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit DALIDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QComboBox *Channel() const { return m_channel; }
    // The pickers in the order of the colour fields (Start first).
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
