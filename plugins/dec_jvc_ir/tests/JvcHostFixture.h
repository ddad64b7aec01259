#pragma once
// The JVC plug-in loaded as a host loads it, over generated receiver output at 1 MS/s.

#include "plugins/dec_jvc_ir/tests/JvcSignal.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <algorithm>

class JvcHostTest : public PluginHostFixture
{
protected:
    JvcHostTest() : PluginHostFixture("dec_jvc_ir", 1000000) {}

    std::vector<Record> Records(const Capture &capture, uint64_t rate = 1000000) { return DecodeWithEnds(capture, rate); }
    static bool Has(const std::vector<Record> &records, uint32_t code)
    {
        return std::any_of(records.begin(), records.end(), [&](const Record &r) { return r.first == code; });
    }
    // Codes of one kind (top nibble).
    static std::vector<uint32_t> OfKind(const std::vector<Record> &records, uint32_t kind)
    {
        std::vector<uint32_t> codes;
        for (const Record &r : records)
            if (r.first >> 28 == kind)
                codes.push_back(r.first);
        return codes;
    }
};
