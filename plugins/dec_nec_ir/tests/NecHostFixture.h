#pragma once
// The NEC plug-in loaded as a host loads it, over generated frames.

#include "plugins/dec_nec_ir/tests/NecSignal.h"

#include "testing/decodehost/PluginHostFixture.h"

class NecHostTest : public PluginHostFixture
{
protected:
    NecHostTest() : PluginHostFixture("dec_nec_ir", 1000000) {}

    // The field records (address, inverted address, command, inverted command) in order.
    static std::vector<Record> Fields(const std::vector<Record> &records)
    {
        std::vector<Record> fields;
        for (const Record &r : records)
            if (r.first & 0x00F00000)
                fields.push_back(r);
        return fields;
    }
};
