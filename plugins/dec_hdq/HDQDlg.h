#pragma once
// The settings dialog of the HDQ decoder, over the host's _PLUGINCFG: the line's channel, the
// battery information with its gauge model, the inverted line, the six label colours and the
// decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QListWidget;

class HDQDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit HDQDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Pickers in the order of settings word 2.
    enum Picker { kBreak, kRecovery, kAddress, kRead, kWrite, kData };
    ChannelRows *Channel() const { return m_channel; }
    QCheckBox *Battery() const { return m_battery; }
    QListWidget *Models() const { return m_models; }
    QCheckBox *Inverted() const { return m_inverted; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;
    // Refills the model list; enabled with the stored model selected when the box is ticked.
    void OnBattery();

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    ChannelRows *m_channel;
    QCheckBox *m_battery;
    QListWidget *m_models;
    QCheckBox *m_inverted;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    uint32_t m_storedModel = 0;
};
