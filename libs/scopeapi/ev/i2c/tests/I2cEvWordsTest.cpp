// The decoder's packet words as the I2C test reads them: the state of each word, who drives SDA
// in it, whether its packet passes the read/write filter and the master-code exclusion, and
// whether the packet addresses the chosen target.
#include "libs/scopeapi/ev/i2c/I2cEv.h"

#include "common/scope/ev/EvSettingsDefaults.h"

#include <gtest/gtest.h>

#include <QList>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The top nibble tells the kinds of word apart. Start and Restart share 0xE, Write and Read share
// 0xC, and bit 0 separates each pair. Data has its own kind for each driver, so its expected
// driver follows from the word alone.
constexpr uint32_t Start = 0xE0000000, Restart = 0xE0000001, Write = 0xC0000000, Read = 0xC0000001,
                   Ack = 0xB0000000, Stop = 0x80000000, Idle = 0xF0000000;
constexpr uint32_t Addr(uint8_t a) { return 0x50000000u | a; }
constexpr uint32_t CtrlData(uint8_t d) { return 0x90000000u | d; }
constexpr uint32_t TargetData(uint8_t d) { return 0xA0000000u | d; }

// The expected lists run parallel to words, one entry per word. The exception is match, which
// stays empty unless testScope is 3.
struct Case
{
    const char *name;
    // rwFilter 0 takes both directions, 1 writes only and 2 reads only; speedMode 3 is the High
    // Speed case. target counts only together with testScope 3.
    uint8_t rwFilter, speedMode, testScope, target;
    std::vector<uint32_t> words;
    QList<int32_t> states, driven, selected, match;
};

// A read of one byte from 0x50, then a repeated start and a write of one byte to 0x51.
const std::vector<uint32_t> kReadThenWrite = {Start,   Addr(0x50), Read,  Ack,         TargetData(1), Ack,
                                              Restart, Addr(0x51), Write, Ack,         CtrlData(2),   Ack};

TEST(I2cEvWords, StatesDriversAndSelectionOfEachWord)
{
    // An acknowledge is driven by the receiver, so the same Ack word expects 1 after a written
    // byte and 0 after a read one. Selection covers a whole packet although its direction comes
    // third: in the writes-only case the Write at index 8 selects from the Restart at index 6 on.
    // The address match changes only at the next address word, so that Restart still counts as
    // matching 0x50.
    const Case cases[] = {
        {"write, any direction", 0, 0, 0, 0,
         {Start, Addr(0x50), Write, Ack, CtrlData(0xAA), Ack, Stop, Idle},
         {1, 3, 4, 5, 6, 5, 8, 0}, {0, 0, 0, 1, 0, 1, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}, {}},
        {"write, reads only", 2, 0, 0, 0,
         {Start, Addr(0x50), Write, Ack, CtrlData(0xAA), Ack, Stop, Idle},
         {1, 3, 4, 5, 6, 5, 8, 0}, {0, 0, 0, 1, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {}},
        {"read then write, writes only", 1, 0, 0, 0, kReadThenWrite,
         {1, 3, 4, 5, 6, 5, 2, 3, 4, 5, 6, 5}, {0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 1},
         {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}, {}},
        {"one target address", 0, 0, 3, 0x50, kReadThenWrite,
         {1, 3, 4, 5, 6, 5, 2, 3, 4, 5, 6, 5}, {0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 1},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}},
        {"High Speed master code", 0, 3, 0, 0,
         {Start, Addr(0x08), Write, Ack, Restart, Addr(0x50), Write, Ack},
         {1, 3, 4, 5, 2, 3, 4, 5}, {0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0, 0, 1, 1, 1, 1}, {}},
        {"other kinds", 0, 0, 0, 0, {0x10000000, Start, 0x20000000},
         {7, 1, 7}, {0, 0, 0}, {0, 0, 0}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto s = std::make_unique<EV_SETTINGS>();
        InitEVSettingsDefaults(s.get());
        std::memcpy(s->limitBlock, "I2CV", 4);
        s->busBlockA[25] = c.speedMode;
        s->busBlockA[27] = c.testScope;
        s->busBlockA[28] = c.target;
        s->busBlockA[29] = c.rwFilter;
        s->busBlockA[31] = 8;
        s->busBlockA[32] = 248;
        I2C_EV ev;
        ev.SetSettings(s.get());
        std::vector<int64_t> positions;
        for (size_t i = 0; i < c.words.size(); ++i)
            positions.push_back(int64_t(100 * i + 7));
        // Positions run 7, 107, 207 and so on, which keeps a position from being mistaken for an
        // index.
        ev.BuildWordLists(c.words.data(), positions.data(), uint32_t(c.words.size()));
        EXPECT_EQ(ev.evpPositions().size(), int(c.words.size()));
        // value() gives 0 when the list is too short, so a wrong size fails here without reading
        // past the end.
        EXPECT_EQ(ev.evpPositions().value(1), 107);
        EXPECT_EQ(ev.evpStates(), c.states);
        EXPECT_EQ(ev.evpTargetDriven(), c.driven);
        EXPECT_EQ(ev.evpSelected(), c.selected);
        EXPECT_EQ(ev.evpAddressMatch(), c.match);
    }
}

TEST(I2cEvWords, AnEmptyWordListLeavesEveryListEmpty)
{
    auto s = std::make_unique<EV_SETTINGS>();
    InitEVSettingsDefaults(s.get());
    // Scope 3 makes the address-match list take part as well.
    s->busBlockA[27] = 3;
    I2C_EV ev;
    ev.SetSettings(s.get());
    const uint32_t w[] = {Start, Addr(1)};
    const int64_t p[] = {0, 10};
    ev.BuildWordLists(w, p, 2);
    // The lists must have been filled once, or the emptiness below would not show that the second
    // call clears them.
    ASSERT_EQ(ev.evpStates().size(), 2);
    ev.BuildWordLists(nullptr, nullptr, 0);
    EXPECT_TRUE(ev.evpPositions().isEmpty());
    EXPECT_TRUE(ev.evpStates().isEmpty());
    EXPECT_TRUE(ev.evpTargetDriven().isEmpty());
    EXPECT_TRUE(ev.evpSelected().isEmpty());
    EXPECT_TRUE(ev.evpAddressMatch().isEmpty());
}

} // namespace
