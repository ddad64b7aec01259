#pragma once
// Loads dec_smartcard from build/plugin/x64 into the test decode host with the plug-in's
// defaults (CLK 0, DATA 1, RST 2, AUTO, timeout 9600 etu), over generated card exchanges.

#include "plugins/dec_smartcard/SmartCardSettings.h"
#include "plugins/dec_smartcard/VoSmartCard.h"
#include "plugins/dec_smartcard/tests/SmartCardLineGenerator.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <vector>

class SmartCardHostTest : public PluginHostFixture
{
protected:
    SmartCardHostTest() : PluginHostFixture("dec_smartcard", 4000000) {}

    std::vector<Record> Decode(const SmartCardLineGenerator &gen, const SmartCardFormat &f, double tailEtu = 20)
    {
        return PluginHostFixture::Decode(gen.Build(tailEtu), f.sampleRate);
    }

    // The records without the idle records, as kinds and values.
    static std::vector<Record> WithoutIdle(const std::vector<Record> &records)
    {
        std::vector<Record> out;
        for (const Record &r : records)
            if ((r.first & VoSmartCard::kKindMask) != VoSmartCard::kIdleRecord)
                out.push_back(r);
        return out;
    }
    static std::vector<uint8_t> Bytes(const std::vector<Record> &records)
    {
        std::vector<uint8_t> bytes;
        for (const Record &r : records)
            if ((r.first & VoSmartCard::kKindMask) == VoSmartCard::kByte)
                bytes.push_back(uint8_t(r.first));
        return bytes;
    }
    static size_t CountKind(const std::vector<Record> &records, uint32_t kind)
    {
        size_t n = 0;
        for (const Record &r : records)
            n += (r.first & VoSmartCard::kKindMask) == kind;
        return n;
    }
};
