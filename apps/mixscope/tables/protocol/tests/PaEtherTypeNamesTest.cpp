// The Ethernet type names: every value looked up, against the runs and counts of the published
// assignment list the analyser shows (written here, not read from the data file).
#include "apps/mixscope/tables/protocol/PaTableAccess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(EtherTypeNames, AssignedValuesAndRuns)
{
    int assigned = 0, runs = 0;
    std::string previous;
    bool previousNamed = false;
    for (uint32_t v = 0; v <= 0xFFFF; ++v) {
        const std::string name = jx::pa::EtherTypeNames(uint16_t(v));
        const bool named = !name.empty();
        assigned += named ? 1 : 0;
        // A new run starts wherever the name changes or a named value follows an unnamed one.
        if (named && (!previousNamed || name != previous))
            ++runs;
        previous = name;
        previousNamed = named;
    }
    EXPECT_EQ(assigned, 1732);
    // No two neighbouring runs share a text, so each change of name is a run of the list.
    EXPECT_EQ(runs, 230);
}

TEST(EtherTypeNames, KnownValues)
{
    struct Case { uint16_t value; const char *name; };
    const Case cases[] = {
        {0x0800, "IPv4"},
        {0x86DD, "Internet Protocol Version 6 (IPv6)"},
        {0x8100, "VLAN-tagged frame (IEEE 802.1Q) and Shortest Path Bridging IEEE 802.1aq with NNI compatibility[10]"},
        {0xFFFF, "Reserved"},
        {0x05DC, ""},
        {0x0002, ""},
        {0x0001, ""},
        {0x0000, "IEEE802.3 Length Field"},
        {0x0150, "Experimental"},
        {0x0101, "Experimental"},
        {0x01FF, "Experimental"},
        {0x0100, ""},
        {0xFF07, "ISC Bunker Ramo"},
        {0x8500, "WalkerRicher & Quinn"},
        {0x82AB, ""},
        {0x0806, "Address Resolution Protocol (ARP)"},
        {0x88CC, "IEEE Std 802.1AB -Link Layer Discovery Protocol (LLDP)"},
        {0xFFFE, ""},
    };
    for (const Case &c : cases)
        EXPECT_STREQ(jx::pa::EtherTypeNames(c.value), c.name) << std::hex << c.value;
}

} // namespace
