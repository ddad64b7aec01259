#pragma once
// The settings dialog of the CEC decoder, over the host's _PLUGINCFG: the line's channel, the
// report format, the colours of the six record kinds and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QRadioButton;

class CECDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit CECDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // The colour pickers in the order of the word's fields.
    enum Picker { kStartPicker, kHeaderPicker, kDataPicker, kEomPicker, kAckPicker, kOpcodePicker };

    ChannelRows *Channel() const { return m_channel; }
    QRadioButton *DefaultFormat() const { return m_default; }
    QRadioButton *AdvancedFormat() const { return m_advanced; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    ChannelRows *m_channel;
    QRadioButton *m_default;
    QRadioButton *m_advanced;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
