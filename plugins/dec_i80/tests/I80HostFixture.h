#pragma once
// dec_i80 loaded as a host loads it, with its defaults (WR 0, RD 1, CS 2, D0 .. from channel 3,
// an 8-bit bus LSB first, no D/C line), and its published records read back whole.

#include "plugins/dec_i80/tests/I80Bus.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cstdint>
#include <vector>

class I80HostFixture : public PluginHostFixture
{
protected:
    static constexpr uint64_t kRate = 50000000;
    I80HostFixture() : PluginHostFixture("dec_i80", kRate) {}

    // Width index into 4, 8, 9, 12, 16, 18, 20, 24; the D/C line on 3 + width as the dialog puts it.
    void SetBus(int widthIndex, bool msbFirst, bool dcUsed)
    {
        static const int kWidths[8] = {4, 8, 9, 12, 16, 18, 20, 24};
        _PLUGINCFG &cfg = host.Cfg();
        cfg.dwMaxCh = 32; // a 32-channel instrument: room for every width and D/C
        cfg.dwSettings[2] = uint32_t(widthIndex) | (msbFirst ? 0x10u : 0u);
        const int width = kWidths[widthIndex];
        cfg.wDecoderFlags = uint16_t(dcUsed ? 3 : 1);
        cfg.dwInputCount = uint32_t(3 + width + (dcUsed ? 1 : 0));
        cfg.iChannelMap[27] = 3 + width;
        cfg.iChannelMap[3 + width] = 3 + width;
    }

    // Every published record, the closing one included.
    std::vector<Record> All(const Capture &capture)
    {
        m_count = Run(capture, kRate);
        std::vector<Record> out;
        const _PLUGINCFG &cfg = host.Cfg();
        if (!cfg.pCodes)
            return out;
        for (int i = 0; i < m_count; ++i)
            out.emplace_back(cfg.pCodes[i], cfg.pPositions[i]);
        return out;
    }

    int m_count = 0;
};
