#pragma once
// A waveform view's label table as the trigger dialogs see it, in place of the real view.

#include "core/triggers/clause/dialog/WaveformLabelTable.h"

#include <cstring>
#include <vector>

class FakeLabelTable : public WaveformLabelTable
{
public:
    struct Label
    {
        QString name;
        int32_t kind;
        QString decoderName;
        bool hasInstance; // a decoder instance runs for the label
        uint8_t marker;   // written into the settings block, so that tests see whose it is
    };

    std::vector<Label> labels;
    std::vector<int32_t> inputs{4, 5};
    int settingsCopies = 0;

    int GetLabelCount() const override { return int(labels.size()); }
    LabelView GetLabel(int index) const override
    {
        if (index < 0 || index >= GetLabelCount())
            return {};
        const Label &label = labels[size_t(index)];
        return {label.name, label.kind, label.decoderName};
    }
    const int32_t *GetLabelChannels(int index, int32_t &count) override
    {
        if (index < 0 || index >= GetLabelCount() || !labels[size_t(index)].hasInstance)
            return nullptr;
        count = int32_t(inputs.size());
        return inputs.data();
    }
    void GetDecodeSetting(_PLUGINCFG *out, int index) override
    {
        ++settingsCopies;
        std::memset(out, 0, sizeof *out);
        if (index < 0 || index >= GetLabelCount() || !labels[size_t(index)].hasInstance)
            return;
        out->dwSize = kPluginCfgSize;
        out->dwLabelColor = labels[size_t(index)].marker;
    }
};
