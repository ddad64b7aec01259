// The interpreters' descriptor walk on a small table set of its own: a byte without a row, a row
// ending at bit 0 that ends the walk, a row of another state that runs its handler but prints
// nothing, value tables with and without a pair for the value, "*" lines with and without "#",
// and the slot table the option word asks for.
#include "plugins/dec_smbus/interp/I2CBasedRptDetail.h"
#include "plugins/dec_smbus/report/ProtocolSlot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace SMBus;

namespace {

const ValueName kModes[] = {{0, "Off"}, {1, "On"}, {-1, "Other"}};
const ValueName kBare[] = {{0, "Off"}, {-1, nullptr}};

int toState5(cI2CBasedRptDetail &, int, int, int) { return 5; }
int handlerSeen = 0;
int countCalls(cI2CBasedRptDetail &, int field, int, int)
{
    handlerSeen = field + 1;
    return 0;
}
int marked(cI2CBasedRptDetail &, int, int, int) { return 0; }

DescRow gFirst[] = {
    // byte 0, state 0: the whole byte, then stop
    {0, 0, 0, 0, 7, 0, "Command", nullptr, 0, "", true, nullptr},
    // byte 1: upper nibble with a value table, low nibble of state 7 (never printed)
    {1, 0, 0, 0, 7, 4, "Mode", kModes, 1, "", true, nullptr},
    {1, 7, 0, 0, 3, 0, "Hidden", nullptr, 0, "", true, &countCalls},
    // byte 2: bare value table, then a bit of state 5 that a handler moves to
    {2, 0, 0, 0, 7, 4, "Level", kBare, 0, "", true, nullptr},
    {2, 0, 0, 0, 7, 4, "Gate", nullptr, 0, "", true, &toState5}, // moves on to state 5, so prints nothing
    {2, 5, 0, 0, 3, 3, "Flag", nullptr, 1, "", true, nullptr},
    {2, 5, 0, 0, 2, 0, "Rest", nullptr, 0, "", false, nullptr},
    {-1, 0, 0, 0, 0, 0, "", nullptr, 0, "", false, nullptr},
};
DescRow gSecond[] = {
    // reached only when byte 0's row did not end the walk
    {0, 0, 0, 0, 7, 0, "Again", nullptr, 0, "", true, nullptr},
    // byte 3: "*" lines
    {3, 0, 0, 0, 7, 4, "Split", nullptr, 0, "", true, &marked},
    {3, 0, 0, 0, 3, 0, "Whole", nullptr, 0, "", true, nullptr},
    {-1, 0, 0, 0, 0, 0, "", nullptr, 0, "", false, nullptr},
};
DescRow gEmpty[] = {{-1, 0, 0, 0, 0, 0, "", nullptr, 0, "", false, nullptr}};

class TestInterpreter : public cI2CBasedRptDetail
{
public:
    bool Accepts(int table) const override { return table <= 2; }
    int Interpret(const InterpretCall &call, int state, std::vector<std::string> &lines) override
    {
        DescRow *const tables[] = {gEmpty, gFirst, gSecond};
        return Walk(tables, 3, call, state, lines);
    }
    std::string Body(const DescRow &row, int field, int table) const override
    {
        if (table == 2 && row.handler == &marked)
            return "*" + std::string(row.name) + " = #one #two ";
        if (table == 2)
            return "*" + std::string(row.name) + " " + std::to_string(field);
        return cI2CBasedRptDetail::Body(row, field, table);
    }
};

} // namespace

TEST(SMBusWalkTest, RowsMakeLines)
{
    struct Case {
        const char *name;
        int index, value, state;
        std::vector<std::string> lines;
        int result;
    };
    const std::vector<Case> cases = {
        {"no row for the byte", 9, 0x12, 3, {}, 3},
        {"bit 0 ends the walk", 0, 0xA5, 0, {"Command = A5 "}, 0},
        {"value table names the value", 1, 0x1F, 0, {"01 [7:4] Mode = On(1) "}, 0},
        {"value table without a pair", 1, 0x2F, 0, {"01 [7:4] Mode = Other(2) "}, 0},
        {"bare terminating pair", 2, 0x3C, 0, {"Level = 3 ", "02 [3] Flag = 1 "}, 5},
        {"bare value table names its pair", 2, 0x04, 0, {"Level = Off(0) ", "02 [3] Flag = 0 "}, 5},
        {"star with and without #", 3, 0x21, 0, {"Split ", "one ", "two ", "Whole 1"}, 0},
    };
    for (const Case &c : cases) {
        TestInterpreter t;
        std::vector<std::string> lines;
        InterpretCall call;
        call.index = c.index;
        call.value = c.value;
        const int s = t.Interpret(call, c.state, lines);
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(s, c.result) << c.name;
    }
}

TEST(SMBusWalkTest, ARowOfAnotherStateRunsItsHandlerOnly)
{
    TestInterpreter t;
    std::vector<std::string> lines;
    InterpretCall call;
    call.index = 1;
    call.value = 0x16;
    handlerSeen = 0;
    t.Interpret(call, 0, lines);
    EXPECT_EQ(handlerSeen, 0x6 + 1);
    EXPECT_EQ(lines, std::vector<std::string>({"01 [7:4] Mode = On(1) "}));
}

TEST(SMBusWalkTest, ExtractFieldAndSplitter)
{
    EXPECT_EQ(ExtractField(0x1234, 31, 0), 0x1234);
    EXPECT_EQ(ExtractField(0x1234, 7, 4), 3);
    EXPECT_EQ(ExtractField(0x1234, 4, 7), 3);
    EXPECT_EQ(ExtractField(0x1234, -1, 0), -1);
    std::vector<std::string> lines;
    EXPECT_TRUE(SplitMarkedLine("01 [15:0] 0201h = #Int_Chg_Ctrller_Supt #Pri_role ", lines));
    EXPECT_EQ(lines, std::vector<std::string>({"01 [15:0] 0201h ", "Int_Chg_Ctrller_Supt ", "Pri_role "}));
    lines.clear();
    EXPECT_FALSE(SplitMarkedLine("no marks", lines));
    EXPECT_TRUE(lines.empty());
}

TEST(SMBusWalkTest, SlotsTheOptionWordAsksFor)
{
    struct Case {
        uint16_t options;
        std::vector<int> kinds;
    };
    const std::vector<Case> cases = {
        {0x0000, {}}, {0x0040, {0, 3, 4, 5, 6}}, {0x0020, {2}}, {0x0010, {1}}, {0x0074, {0, 1, 2, 3, 4, 5, 6}}};
    for (const Case &c : cases) {
        SlotArray table;
        CreateSlots(table, c.options);
        std::vector<int> kinds;
        for (size_t k = 0; k < table.size(); ++k)
            if (table[k]) {
                kinds.push_back(int(k));
                EXPECT_EQ(table[k]->kind, int(k));
            }
        EXPECT_EQ(kinds, c.kinds) << c.options;
    }
    // A slot keeps 128 bytes; later ones are counted, not kept.
    ProtocolSlot slot;
    for (int i = 0; i < 130; ++i)
        slot.AddByte(i);
    EXPECT_EQ(slot.count, 130);
    EXPECT_EQ(slot.bytes[127], 127);
    slot.Reset();
    EXPECT_EQ(slot.count, 0);
}
