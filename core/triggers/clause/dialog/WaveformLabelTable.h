#pragma once
// What the protocol trigger dialogs read of a logic-analyser window's waveform view: its label
// table, the input channels of a decode label's decoder and that decoder's settings block. The
// waveform view implements it; the dialogs only pass it on to the decoder synchronisation.

#include "common/plugin/PluginContract.h"

#include <QString>

#include <cstdint>

class WaveformLabelTable
{
public:
    // Label kinds: below 0 no channels; 0 or 1 a channel or bus label; 2 a decode label.
    static constexpr int32_t kDecodeLabel = 2;

    struct LabelView
    {
        QString name;        // the label's name
        int32_t kind = -1;
        QString decoderName; // decode labels: the decoder list's name of the decoder it runs
    };

    virtual ~WaveformLabelTable() = default;

    // At most 250 labels, in display order.
    virtual int GetLabelCount() const = 0;
    // The label at index, or a view of kind -1 outside the table.
    virtual LabelView GetLabel(int index) const = 0;
    // The channels of the inputs of the decoder a decode label runs, with their count; null,
    // with count untouched, when the label has no decoder.
    virtual const int32_t *GetLabelChannels(int index, int32_t &count) = 0;
    // The decoder instance's settings block of that label; all zero when it has none.
    virtual void GetDecodeSetting(_PLUGINCFG *out, int index) = 0;
};
