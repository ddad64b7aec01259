#pragma once
// The settings dialog of the UNI/O decoder, over the host's _PLUGINCFG: the SCIO channel, the
// device address width, the two edge tolerances, the report layout, ten label colours and the
// decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QComboBox;
class QRadioButton;

class CCUnioDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit CCUnioDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channel() const { return m_channel; }
    QRadioButton *EightBits() const { return m_eight; }
    QRadioButton *TwelveBits() const { return m_twelve; }
    QComboBox *InputTolerance() const { return m_input; }
    QComboBox *OutputTolerance() const { return m_output; }
    QComboBox *ReportLayout() const { return m_layout; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    ChannelRows *m_channel;
    QRadioButton *m_eight;
    QRadioButton *m_twelve;
    QComboBox *m_input;
    QComboBox *m_output;
    QComboBox *m_layout;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
