#pragma once
// The settings dialog of the RC-6 decoder, over the host's _PLUGINCFG: the channel, the field
// width, the no-idle option, the decoding method with its picture, six label colours and the
// range.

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

class RC6Dlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit RC6Dlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QSpinBox *ChannelSpin() const { return m_channel->Spin(0); }
    QComboBox *Width() const { return m_width; }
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
    QComboBox *m_width;
    QCheckBox *m_noIdle;
    EncodingMethodBox *m_method;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
