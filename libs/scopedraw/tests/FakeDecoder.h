// A decoder's results as the decode rows read them: records at given times (ps), with what the
// renderer asked for remembered.
#pragma once

#include "libs/scopedraw/scopedraw.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

// Feeds the decode rows from plain vectors instead of a real decoder. Add appends a record's time
// and flag in step, so one index serves both, while texts sit in maps and exist only for records
// that were given one. The range call hands out the full list whatever times it is asked for, so
// any culling has to come from the caller; maxAsked and dataAsked then show how far the caller
// went.
constexpr uint8_t kBox = 0x01;
constexpr uint8_t kLine = 0x21;

class FakeDecoder : public DsoDecodeReads
{
public:
    int64_t GetWaveFirstTS() const override { return firstTS; }
    int64_t GetWaveLastTS() const override { return lastTS; }
    bool IsDecodeProcessing() const override { return processing; }
    bool IsDecodeNeedDraw() const override { return pluginDraws; }
    // The end is exclusive: three records give 0 and 3. Both outputs are written even when the
    // return value is false.
    bool GetDecodeCvtRange(int64_t, int64_t, uint32_t *first, uint32_t *last) override
    {
        *first = 0;
        *last = uint32_t(times.size());
        return ready;
    }
    bool PreCheckDecodeData() const override { return ready; }
    const uint8_t *GetDecodeInfo() const override { return info.empty() ? nullptr : info.data(); }
    int GetDecodeInfoCnt() const override { return int(info.size()); }
    int64_t GetTimestamp(uint32_t r) const override
    {
        // Noted before the bounds check, so a request past the end shows up too; the start value
        // -1 means nothing was asked.
        maxAsked = std::max<int64_t>(maxAsked, r);
        return r < times.size() ? times[r] : 0;
    }
    bool GetDecodeData(uint32_t r, DsoDecodeText *out) override
    {
        dataAsked.insert(r);
        out->textColor = 0x0000FF; // red
        out->fillColor = 0x00FF00; // green
        out->text = texts.count(r) ? texts[r] : QStringLiteral("?");
        return true;
    }
    QString GetDecodeData_Reduced(uint32_t r) override { return reduced.count(r) ? reduced[r] : QString(); }

    void Add(int64_t time, uint8_t flag, const QString &text = QString(), const QString &shortText = QString())
    {
        // The texts are keyed by the size before the push, which is the new record's index, so the
        // pushes must come last.
        if (!text.isEmpty())
            texts[uint32_t(times.size())] = text;
        if (!shortText.isEmpty())
            reduced[uint32_t(times.size())] = shortText;
        times.push_back(time);
        info.push_back(flag);
    }

    int64_t firstTS = 0, lastTS = 300000;
    bool processing = false, pluginDraws = false, ready = true;
    std::vector<int64_t> times;
    std::vector<uint8_t> info;
    std::map<uint32_t, QString> texts, reduced;
    mutable int64_t maxAsked = -1;
    std::set<uint32_t> dataAsked;
};

