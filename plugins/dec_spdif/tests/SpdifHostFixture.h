#pragma once
// The S/PDIF plug-in loaded as a host loads it (its variant with the test hooks), with helpers for
// its settings and the images it played.

#include "plugins/dec_spdif/tests/SpdifStreamGenerator.h"
#include "plugins/framework/audio/tests/AudioHostFixture.h"

#include <QByteArray>

// 8 samples a unit interval at 48 kHz frames.
constexpr uint64_t kSpdifRate = 48000ull * 128 * 8;

class SpdifHostFixture : public AudioHostFixture
{
protected:
    SpdifHostFixture() : AudioHostFixture("dec_spdif", kSpdifRate) {}

    // Word length index 0..3, and the other option bits.
    void Configure(int lengthIndex, uint16_t extra = 0)
    {
        host.Cfg().wDecoderFlags = uint16_t(0x0144 & ~0x3) | uint16_t(lengthIndex) | extra;
    }

};

inline uint32_t Le32(const QByteArray &b, int at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
inline uint32_t Le16(const QByteArray &b, int at) { return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8; }
