#pragma once
// The TDM plug-in loaded as a host loads it (its variant with the test hooks), with helpers for
// its settings from a generated signal and the records read as slot records; the files it leaves
// in the host's data folder; the images the recording player was handed.

#include "plugins/dec_tdm/tests/TdmBusGenerator.h"
#include "plugins/framework/audio/tests/AudioHostFixture.h"

#include <QDir>
#include <QStringList>

// 6.144 MHz: 2 samples a clock half, 64 clocks a frame of two 32-bit or four 16-bit recs...
// and 48 kHz frames for two 16-bit recs at 128 samples a frame.
constexpr uint64_t kTdmRate = 6144000;

struct TdmSlot {
    uint32_t header = 0;
    std::vector<uint32_t> values;
    int64_t position = 0;
    int Slot() const { return int((header >> 8) & 0xFF); }
    int Kind() const { return int(header >> 28); }
    bool Incomplete() const { return header & (1u << 27); }
};

class TdmHostFixture : public AudioHostFixture
{
protected:
    TdmHostFixture() : AudioHostFixture("dec_tdm", kTdmRate) {}

    // The settings words of the signal's framing, with audio width a (0: the slot width).
    void Configure(const TdmBus::Signal &s, int a = 0, uint32_t options = 0, uint16_t outputs = 0)
    {
        _PLUGINCFG &cfg = host.Cfg();
        cfg.dwSettings[0] = uint32_t(s.offset) << 28 | uint32_t(s.channels - 1) << 12 | uint32_t(s.mode) << 8 |
                            uint32_t(s.slotBits & 0xFF);
        cfg.dwSettings[1] = uint32_t(a ? a : s.slotBits) << 24;
        cfg.dwSettings[2] = options | (s.startHigh ? 1u << 28 : 0) | (s.rising ? 1u << 29 : 0) |
                            (s.lsbFirst ? 1u << 23 : 0);
        cfg.wDecoderFlags = uint16_t(1 | outputs);
    }

    std::vector<Record> DecodeSignal(const TdmBus::Signal &s, uint64_t rate = kTdmRate, TdmBus::Generated *out = nullptr)
    {
        TdmBus::Generated g = TdmBus::Generate(s);
        std::vector<Record> r = Decode(g.capture, rate);
        if (out)
            *out = g;
        return r;
    }

    // The records as the headers with their values. The published count leaves the last code
    // out: it is the end marker, whose position is the range end.
    std::vector<TdmSlot> Slots()
    {
        const std::vector<uint32_t> codes = host.Codes();
        const std::vector<int64_t> positions = host.Positions();
        std::vector<TdmSlot> recs;
        for (size_t i = 0; i < codes.size();) {
            TdmSlot s;
            s.header = codes[i];
            s.position = positions[i];
            const uint32_t kind = s.header >> 28;
            size_t n = kind == 0 ? (s.header >> 16) & 0x7FF : (kind == 15 && (s.header & 0xFF)) ? 1 : 0;
            for (size_t k = 0; k < n && i + 1 + k < codes.size(); ++k)
                s.values.push_back(codes[i + 1 + k]);
            recs.push_back(s);
            i += 1 + n;
        }
        return recs;
    }

    // The (slot, value) of every complete decoded slot.
    std::vector<std::pair<int, uint32_t>> CompleteValues()
    {
        std::vector<std::pair<int, uint32_t>> out;
        for (const TdmSlot &s : Slots())
            if (s.Kind() == 0 && !s.Incomplete() && ((s.header >> 16) & 0x7FF) == 1)
                out.emplace_back(s.Slot(), s.values.at(0));
        return out;
    }

};

// The audio word the decoder makes of a slot word sent as the signal says.
inline uint32_t TdmAudioOf(uint32_t word, int s, int a, bool lsbFirst)
{
    const uint32_t mask = a >= 32 ? 0xFFFFFFFFu : (1u << a) - 1;
    if (s <= a)
        return word;
    return lsbFirst ? (word & mask) : (word >> (s - a));
}
