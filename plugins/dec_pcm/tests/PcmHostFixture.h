#pragma once
// The PCM plug-in loaded as a host loads it (its variant with the test hooks), with helpers for
// its settings words, every record of a decode (both marks included) and the samples among
// them; the WAVE files it leaves in the host's data folder and the images the player received.

#include "plugins/dec_pcm/tests/PcmBusGenerator.h"
#include "plugins/framework/audio/tests/AudioHostFixture.h"

#include <QDir>
#include <QFile>
#include <QStringList>

// 4 samples a clock period: a 3.072 MHz bit clock, 48 kHz frames of 64 bits.
constexpr uint64_t kPcmRate = 12288000;

struct PcmSample {
    int slot;
    uint32_t value;
    bool invalid;
    int64_t position;
    bool operator==(const PcmSample &o) const
    {
        return slot == o.slot && value == o.value && invalid == o.invalid && position == o.position;
    }
};

inline std::ostream &operator<<(std::ostream &out, const PcmSample &s)
{
    return out << "slot " << s.slot << (s.invalid ? " invalid " : " ") << std::hex << s.value << std::dec << " @"
               << s.position;
}

class PcmHostFixture : public AudioHostFixture
{
protected:
    PcmHostFixture() : AudioHostFixture("dec_pcm", kPcmRate) {}

    // Valid settings: mode, channel-count index and data bits, the option word and output bits.
    void Configure(int mode, int countIndex, int bits, uint32_t options = 0, uint16_t outputs = 0)
    {
        _PLUGINCFG &cfg = host.Cfg();
        cfg.dwSettings[0] = uint32_t(bits) | uint32_t(mode) << 8 | uint32_t(countIndex) << 12;
        cfg.dwSettings[2] = options;
        cfg.wDecoderFlags = uint16_t(1 | outputs);
    }
    // The option word of a generator format.
    static uint32_t OptionsOf(const PcmBus::Format &f)
    {
        return (f.lsbFirst ? 1u << 23 : 0u) | (f.activeLow ? 1u << 28 : 0u) | (f.risingLatch ? 1u << 29 : 0u);
    }

    // Every record of the decode, both marks included.
    std::vector<Record> All(const Capture &capture, uint64_t rate = kPcmRate, int *answer = nullptr)
    {
        return AllRecords(capture, rate, answer);
    }

    // The sample records (code and value) among them; unlimited: the slot from bits 4-26.
    static std::vector<PcmSample> Samples(const std::vector<Record> &records, bool unlimited = false)
    {
        std::vector<PcmSample> out;
        for (size_t i = 0; i < records.size(); ++i) {
            const uint32_t code = records[i].first;
            const size_t words = code & 0xF;
            if ((code >> 28) == 0 && words >= 1 && i + 1 < records.size()) {
                const int slot = unlimited ? int((code >> 4) & 0x7FFFFF) : int((code >> 24) & 7);
                out.push_back({slot, records[i + 1].first, bool(code & 0x08000000), records[i].second});
            }
            i += words;
        }
        return out;
    }
    static int Blanks(const std::vector<Record> &records)
    {
        int n = 0;
        for (size_t i = 0; i < records.size(); ++i) {
            if (records[i].first == 0x10000001)
                ++n;
            i += records[i].first & 0xF;
        }
        return n;
    }

    QStringList WavFiles() const { return Files("PCM_*.WAV"); }
    void ClearWavFiles() { RemoveFiles("PCM_*.WAV"); }
};
