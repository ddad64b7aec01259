#pragma once
// Loads dec_uart from build/plugin/x64 into the test decode host with the plug-in's defaults, and
// reads its reports back with the independent report reader.

#include "plugins/dec_uart/UartSettings.h"
#include "plugins/framework/engines/uart/tests/UartLineGenerator.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <QStringList>

#include <vector>

class UartHostTest : public PluginHostFixture
{
protected:
    UartHostTest() : PluginHostFixture("dec_uart") {}

    static std::vector<uint32_t> DataValues(const std::vector<Record> &records)
    {
        std::vector<uint32_t> values;
        for (const Record &r : records)
            if ((r.first & 0xDF000000) == 0x08000000)
                values.push_back((r.first >> 4) & 0xFFFF);
        return values;
    }

    // The frame format word 1 holds for data bits, parity and stop-bit choice.
    void SetFormat(uint32_t rate, int dataBits, int parity, int stopChoice, bool idleLow = false)
    {
        _PLUGINCFG &cfg = host.Cfg();
        Uart::Word(&cfg, 0) = rate | (idleLow ? Uart::kWord0IdleLow : 0u);
        Uart::Word(&cfg, 1) = (Uart::Word(&cfg, 1) & ~0x00FF00E0u) | uint32_t(dataBits - 4) << 19 |
                              uint32_t(parity) << 16 | uint32_t(stopChoice) << 5;
    }
};
