#pragma once
// The layout of the settings dialogs with one data channel, the label colours and the decode
// range, stacked in one column under their titles (each title with the hint line its Chinese
// forms carry). A dialog passes its own translated texts to BuildLayout in its constructor and
// reads and writes its block's words itself.

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <QStringList>

class QComboBox;
class QLabel;
class CColorPicker;

class ChannelColourRangeDialog : public PluginSettingsDialog
{
public:
    // Control access for tests; the colour pickers in the dialog's order.
    QComboBox *Channel() const { return m_channel; }
    CColorPicker *Colour(int which) const { return m_colours->Picker(which); }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }
    QLabel *GroupTitle(int i) const { return m_titles[i]; }

protected:
    using PluginSettingsDialog::PluginSettingsDialog;

    // The dialog's own texts, translated by the dialog.
    struct Texts {
        QString parameters, colours, range; // the group titles
        QString channel, data;              // the channel group's heading and its one row's caption
        QStringList colourNames;            // one picker each; they keep their English
        QString start, end;                 // the range lists' captions
        QString defaults, ok, cancel;       // the buttons
    };
    void BuildLayout(const Texts &texts);
    // The colour lists' items, and the block's capture channels in the channel list.
    void FillLists();
    // The channel list's first entry (none while it is empty) and the whole capture.
    void DefaultChannelAndRange();
    // What OK writes for the one input: the decoder flags, one input and the chosen channel (0
    // while none is), which it returns.
    uint32_t StoreChannel(_PLUGINCFG *cfg, uint16_t decoderFlags) const;

    QComboBox *m_channel = nullptr;
    ColourPickerGrid *m_colours = nullptr;
    DecodeRangeBox *m_range = nullptr;
    QLabel *m_titles[3] = {};
};
