#pragma once
// The BiSS plug-in as a host loads it, with its settings written through the plug-in's own view
// (cJxBiSSSettings over a copy of the block), and the records of a decode.

#include "plugins/dec_biss/BissDecoder.h"
#include "plugins/dec_biss/tests/BissLine.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <QString>

#include <cstring>

#include <functional>
#include <ostream>
#include <vector>

inline std::ostream &operator<<(std::ostream &os, const Record &r)
{
    return os << "{0x" << std::hex << r.first << std::dec << " @" << r.second << "}";
}

// A frame of one 12-bit data word.
inline BissGen::Frame frame12(uint64_t value, int cds = 0)
{
    BissGen::Frame f;
    f.words = {BissGen::Word{value, 12}};
    f.cds = cds;
    return f;
}

class BissHostTest : public PluginHostFixture
{
protected:
    // 10 MS/s: a 1 MHz MA clock of five samples a half period.
    static constexpr uint64_t kRate = 10000000;

    BissHostTest() : PluginHostFixture("dec_biss", kRate) {}

    // Edits the block's settings as the plug-in reads them.
    void Set(const std::function<void(cJxBiSSSettings &)> &edit)
    {
        _PLUGINCFG &cfg = host.Cfg();
        PluginSettingsV2 s;
        PluginSettingsV2::FromConfig(&s, &cfg);
        cJxBiSSSettings view(&s);
        edit(view);
        std::memcpy(cfg.dwSettings, s.dwSettings, sizeof cfg.dwSettings);
        std::memcpy(cfg.iChannelMap, s.iChannelMap, sizeof cfg.iChannelMap);
        cfg.wDecoderFlags = s.wDecoderFlags;
        cfg.dwInputCount = s.dwInputCount;
    }
    // The block as the plug-in left it (the detected length, an upgrade).
    PluginSettingsV2 Settings()
    {
        PluginSettingsV2 s;
        PluginSettingsV2::FromConfig(&s, &host.Cfg());
        return s;
    }

    std::vector<Record> Run(const BissGen::Line &line, uint64_t rate = kRate)
    {
        return Decode(line.ToCapture(), rate);
    }

public:
    // The records without the information and clock records and the end records written with them.
    static std::vector<Record> WithoutInformation(const std::vector<Record> &records)
    {
        std::vector<Record> out;
        for (size_t i = 0; i < records.size(); ++i) {
            const uint32_t kind = records[i].first >> 24;
            if (kind == 0xF1 || kind == 0xF0) {
                if (i + 1 < records.size() && records[i + 1].first == Biss::kEnd &&
                    records[i + 1].second <= records[i].second + 1)
                    ++i;
                continue;
            }
            out.push_back(records[i]);
        }
        return out;
    }

protected:
    // The block after the last decode of a table row.
    PluginSettingsV2 settings{};

    // The two colour-code characters a report line shows for pair p.
    static QString PairCode(int p)
    {
        const auto c = [](int x) { return QChar(x < 10 ? '0' + x : 'A' + x - 10); };
        return QString(c(2 * p + 2)) + c(2 * p + 3);
    }
};
