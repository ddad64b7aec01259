#pragma once
// The A/D converter plug-in loaded as a host loads it, with its test hooks (the plug-in's pause
// on a recording clock, so no decode waits for real), and its settings as the tests write them.

#include "plugins/dec_adc/tests/AdcBus.h"
#include "testing/decodehost/PluginHostFixture.h"

class AdcHostFixture : public PluginHostFixture
{
protected:
    AdcHostFixture() : PluginHostFixture("dec_adc", 1000000) {}

    void SetUp() override
    {
        ASSERT_TRUE(host.Load(QStringLiteral(JX_DECODE_HOOKS_DIR "/dec_adc_hooks.so"))) << host.Error().toStdString();
        ASSERT_TRUE(host.DefaultSettings());
        ASSERT_NE(record(), nullptr);
        record()(1);
        host.Cfg().dwMaxCh = 64;
    }
    void TearDown() override
    {
        if (record())
            record()(0);
    }
    int32_t (*record() const)(int32_t) { return reinterpret_cast<int32_t (*)(int32_t)>(host.Symbol("JxTestPauseRecord")); }
    int64_t PausedMs() const
    {
        auto paused = reinterpret_cast<int64_t (*)()>(host.Symbol("JxTestPausedMs"));
        return paused ? paused() : -1;
    }

    // mode 0, 1 or 3; the clock on channel `clock`, the chip select on `select`, data from `first`.
    void Configure(int mode, int width, int first, bool msb, bool sign, bool rising = true, bool selectHigh = false,
                   int clock = 0, int select = 1)
    {
        _PLUGINCFG &cfg = host.Cfg();
        cfg.dwSettings[0] = uint32_t(width);
        cfg.dwSettings[1] = uint32_t(mode) | (msb ? 4u : 0u) | 5u << 4 | 12u << 8;
        cfg.dwSettings[2] = (rising ? 0x200u : 0u) | (selectHigh ? 0x400u : 0u) | (sign ? 0x800u : 0u);
        int k = 0;
        if (mode & 1)
            cfg.iChannelMap[k++] = clock;
        if (mode == 3)
            cfg.iChannelMap[k++] = select;
        for (int j = 0; j < width; ++j)
            cfg.iChannelMap[k + j] = first + j;
        cfg.dwInputCount = uint32_t(width + k);
        cfg.wDecoderFlags = 0x11;
    }
};
