#pragma once
// The S/PDIF plug-in loaded as a host loads it (its variant with the test hooks), with helpers for
// its settings and the images it played.

#include "plugins/dec_spdif/tests/SpdifStreamGenerator.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <QByteArray>

// 8 samples a unit interval at 48 kHz frames.
constexpr uint64_t kSpdifRate = 48000ull * 128 * 8;

class SpdifHostFixture : public PluginHostFixture
{
protected:
    SpdifHostFixture() : PluginHostFixture("dec_spdif", kSpdifRate) {}

    void SetUp() override
    {
        ASSERT_TRUE(host.Load(QStringLiteral(JX_DECODE_HOOKS_DIR "/dec_spdif_hooks.so"))) << host.Error().toStdString();
        ASSERT_TRUE(host.DefaultSettings());
        auto record = reinterpret_cast<int32_t (*)(int32_t)>(host.Symbol("JxTestAudioRecord"));
        ASSERT_NE(record, nullptr);
        record(1);
    }
    void TearDown() override
    {
        if (auto record = reinterpret_cast<int32_t (*)(int32_t)>(host.Symbol("JxTestAudioRecord")))
            record(0);
    }

    // Word length index 0..3, and the other option bits.
    void Configure(int lengthIndex, uint16_t extra = 0)
    {
        host.Cfg().wDecoderFlags = uint16_t(0x0144 & ~0x3) | uint16_t(lengthIndex) | extra;
    }

    int PlayedCount()
    {
        auto count = reinterpret_cast<int32_t (*)()>(host.Symbol("JxTestAudioCount"));
        return count ? count() : -1;
    }
    QByteArray Played(int i)
    {
        auto image = reinterpret_cast<int32_t (*)(int32_t, const uint8_t **, int64_t *)>(host.Symbol("JxTestAudioImage"));
        const uint8_t *bytes = nullptr;
        int64_t size = 0;
        if (!image || !image(i, &bytes, &size))
            return {};
        return QByteArray(reinterpret_cast<const char *>(bytes), int(size));
    }
};

inline uint32_t Le32(const QByteArray &b, int at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
inline uint32_t Le16(const QByteArray &b, int at) { return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8; }
