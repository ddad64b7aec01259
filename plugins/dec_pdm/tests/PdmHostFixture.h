#pragma once
// The PDM plug-in loaded as a host loads it (its variant with the test hooks), with helpers for
// its settings words and all the records of a decode, both markers included.

#include "plugins/dec_pdm/tests/PdmGenerator.h"
#include "plugins/framework/audio/tests/AudioHostFixture.h"

#include <QDir>
#include <QStringList>

// 3.072 MHz clock at 4 samples a half period.
constexpr uint64_t kPdmRate = 24576000;

class PdmHostFixture : public AudioHostFixture
{
protected:
    PdmHostFixture() : AudioHostFixture("dec_pdm", kPdmRate) {}

    // Valid settings with the given mode and rates words and output bits.
    void Configure(uint32_t mode, uint32_t rates, uint16_t outputs = 0)
    {
        _PLUGINCFG &cfg = host.Cfg();
        cfg.dwSettings[0] = mode;
        cfg.dwSettings[1] = rates;
        cfg.wDecoderFlags = uint16_t(1 | outputs);
    }

    // Every record of the decode, both marks included.
    std::vector<Record> All(const Capture &capture, uint64_t rate = kPdmRate, int *answer = nullptr)
    {
        return AllRecords(capture, rate, answer);
    }

    // The samples of one channel's records (tag 1 left, 2 right), in record order.
    static std::vector<int> SamplesOf(const std::vector<Record> &records, uint32_t tag)
    {
        std::vector<int> s;
        for (const Record &r : records)
            if ((r.first >> 28) == tag && (r.first & 0x100))
                s.push_back(int((r.first >> 12) & 0xFFFF) - 32768);
        return s;
    }

    QStringList WavFiles() const { return Files("PDM_*.WAV"); }
    void ClearWavFiles() { RemoveFiles("PDM_*.WAV"); }
};
