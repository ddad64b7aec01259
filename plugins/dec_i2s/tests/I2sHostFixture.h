#pragma once
// The I2S plug-in loaded as a host loads it, with helpers for its settings and the records as
// (code, position) pairs; the WAVE files it leaves in the host's data folder.

#include "plugins/dec_i2s/tests/I2sBusGenerator.h"
#include "plugins/framework/audio/tests/AudioHostFixture.h"

#include <QDir>
#include <QStringList>

// 12.288 MHz: 2 samples a clock half, 32 clocks a phase, 48 kHz frames.
constexpr uint64_t kI2sRate = 12288000;

class I2sHostFixture : public AudioHostFixture
{
protected:
    I2sHostFixture() : AudioHostFixture("dec_i2s", kI2sRate) {}

    void Configure(I2sBus::Framing framing, int bits, uint32_t extraOptions = 0, uint16_t outputs = 0)
    {
        _PLUGINCFG &cfg = host.Cfg();
        cfg.dwSettings[0] = (0x310010u & ~0x0F0000FFu) | uint32_t(bits) | uint32_t(framing) << 24 | extraOptions;
        cfg.wDecoderFlags = uint16_t(1 | outputs);
    }

    std::vector<Record> DecodeSignal(const I2sBus::Signal &signal, I2sBus::Generated *out = nullptr)
    {
        I2sBus::Generated g = I2sBus::Generate(signal);
        std::vector<Record> r = Decode(g.capture, kI2sRate);
        if (out)
            *out = g;
        return r;
    }

    QStringList WavFiles() const { return Files("I2s_*.WAV"); }

};

// The records a decode of a generated signal gives, from the generator's own words.
inline uint32_t I2sMask(int bits) { return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1; }
