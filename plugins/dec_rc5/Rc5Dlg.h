#pragma once
// The settings dialog of the RC-5 decoder, over the host's _PLUGINCFG: the channel, the extended
// and no-idle options, the decoding method with its picture, six label colours and the range.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/EncodingMethodBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class CColorPicker;

class CJxPhilipRC5Dlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit CJxPhilipRC5Dlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QSpinBox *ChannelSpin() const { return m_channel->Spin(0); }
    QLabel *ChannelLabel() const { return m_channel->Label(0); }
    QCheckBox *ExtendedMode() const { return m_extended; }
    QCheckBox *NoIdle() const { return m_noIdle; }
    EncodingMethodBox *Method() const { return m_method; }
    CColorPicker *Colour(int which) const { return m_colours->Picker(which); }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void OnInitDialog();

    ChannelRows *m_channel;
    QCheckBox *m_extended;
    QCheckBox *m_noIdle;
    EncodingMethodBox *m_method;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
