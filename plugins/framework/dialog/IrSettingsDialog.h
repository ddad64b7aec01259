#pragma once
// The layout the infrared decoders' settings dialogs share: a channel group (the channel spin
// with its label, then the dialog's own options), the encoding method with its picture below it,
// the label colours and the decode range beside them, the button row. A dialog adds its options
// into Options() in its constructor and then calls FinishLayout.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/EncodingMethodBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <QStringList>

class QSpinBox;
class QVBoxLayout;
class CColorPicker;

class IrSettingsDialog : public PluginSettingsDialog
{
    Q_OBJECT
public:
    // Control access for tests.
    QSpinBox *ChannelSpin() const { return m_channel->Spin(0); }
    QLabel *ChannelLabel() const { return m_channel->Label(0); }
    EncodingMethodBox *Method() const { return m_method; }
    CColorPicker *Colour(int which) const { return m_colours->Picker(which); }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }

protected:
    // channelName: the caption of the channel row; colourNames: one picker each, in the order of
    // the colour word's nibbles.
    IrSettingsDialog(_PLUGINCFG *cfg, QWidget *parent, const QString &channelName, const QStringList &colourNames);

    QVBoxLayout *Options() const { return m_options; }
    void FinishLayout();

    // The shared controls from the block: the channel, the range word (start and end choice in
    // its two low nibbles), the colour nibbles from bit 0, the method.
    void LoadShared(uint32_t rangeWord, uint32_t colourWord, IrMethod method);
    // Their defaults: channel 0, the whole capture, the given colours, the Manchester method.
    void DefaultShared(const int *colours);
    uint32_t RangeWord() const;
    uint32_t ColourWord() const;

    ChannelRows *m_channel;
    EncodingMethodBox *m_method;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;

private:
    QVBoxLayout *m_options;
    QVBoxLayout *m_layout;
    std::vector<const QWidget *> m_titles;
};
