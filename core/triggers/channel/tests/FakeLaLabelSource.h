#pragma once
// A waveform view's labels as the trigger dialogs and the cursor-move panel read them, in place
// of the real view: each label with its own channel list.

#include "core/triggers/channel/LaLabelSource.h"

#include <QStringList>

#include <vector>

class FakeLaLabelSource : public LaLabelSource
{
public:
    struct Entry
    {
        QString name;
        int32_t kind;
        std::vector<int32_t> channels;   // decode labels: the decoder's inputs (empty: no decoder)
    };

    std::vector<Entry> labels;

    void Add(const QString &name, int32_t kind, std::vector<int32_t> channels)
    {
        labels.push_back({name, kind, std::move(channels)});
    }

    int GetLabelCount() const override { return int(labels.size()); }
    Label GetTriggerLabel(int index) const override
    {
        if (index < 0 || index >= GetLabelCount())
            return {};
        const Entry &e = labels[size_t(index)];
        return {e.name, e.kind, e.channels.empty() ? nullptr : e.channels.data(), int32_t(e.channels.size())};
    }
    QString GetChannelName(int channel) const override { return QStringLiteral("CH%1").arg(channel); }
};
