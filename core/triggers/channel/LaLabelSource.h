#pragma once
// What the channel-trigger dialogs and the cursor-move panel read of a waveform view's labels:
// each label's name, kind and channels, and a channel's name. The waveform view implements it;
// the readers never keep what it returns beyond the dialog or request that asked.

#include <QString>

#include <cstdint>

class LaLabelSource
{
public:
    // Label kinds as the waveform view stores them: 0 a channel, 1 a bus, 2 a decode label,
    // 3 and above other rows (4 an external scope, 5 a scope channel).
    struct Label
    {
        QString name;
        int32_t kind = -1;
        // Kind 2: its decoder's input channels (none without a decoder); other kinds: the
        // label's own channels. Borrowed from the view, valid while its labels do not change.
        const int32_t *channels = nullptr;
        int32_t channelCount = 0;
    };

    virtual ~LaLabelSource() = default;

    virtual int GetLabelCount() const = 0;
    // The label at index in display order; kind -1 outside the table.
    virtual Label GetTriggerLabel(int index) const = 0;
    // The name a channel is shown under (its port name when the view maps channels).
    virtual QString GetChannelName(int channel) const = 0;
};
