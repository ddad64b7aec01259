// The eSPI configuration register map and field lists: the offsets the published eSPI
// standard gives, an ascending map without overlap, field lists within bits 0-31 without
// overlap, every value list closed, and the description's cases shown through a small
// field-display walk kept here.

#include "apps/mixscope/tables/protocol/PaTableAccess.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <cstring>
#include <iterator>

using namespace jx::pa;

namespace {

// Checks the eSPI tables and their lookup functions against expectations written out here, so a
// changed row, name or count fails a test. The lists carry no length of their own: each walk runs
// to an end entry, marked by a null name, a zero width or kEspiValueEnd, so closure is tested
// along with content. DetailRows chains register lookup, field extraction and value lists into
// display texts, and ValueCount measures the value lists for the later tests. The tests share no
// state and may run in any order.
TEST(EspiTables, MapHoldsTheStandardOffsetsAscendingWithoutOverlap)
{
    EXPECT_EQ(std::size(EspiConfigRegisters), 20u); // 19 and the end entry
    // The walks that stop on a null name depend on this entry; they visit rows 0 to 18.
    EXPECT_EQ(EspiConfigRegisters[19].name, nullptr);
    const struct {
        uint32_t offset;
        const char *name;
    } standard[] = {{0x04, "Device Information"},
                    {0x08, "General Capabilities and Configurations"},
                    {0x10, "Channel 0 Capabilities and Configurations"},
                    {0x20, "Channel 1 Capabilities and Configurations"},
                    {0x30, "Channel 2 Capabilities and Configurations"},
                    {0x40, "Channel 3 Capabilities and Configurations"}};
    for (const auto &s : standard) {
        const EspiConfigRegister *r = FindEspiRegister(s.offset);
        ASSERT_NE(r, nullptr) << s.offset;
        EXPECT_STREQ(r->name, s.name);
        // The offset must open its row, not merely fall inside it, because the lookup works by
        // range.
        EXPECT_EQ(r->first, s.offset);
        EXPECT_NE(r->fields, nullptr);
    }
    // Ascending and gap-free from 0 to 0xFFF.
    uint32_t next = 0;
    // next holds the first offset not covered yet. The row at 0x40 ends there, so the following
    // one must start at 0x41; a gap would make its start larger than next, an overlap smaller.
    for (int i = 0; EspiConfigRegisters[i].name != nullptr; ++i) {
        EXPECT_EQ(EspiConfigRegisters[i].first, next) << i;
        EXPECT_LE(EspiConfigRegisters[i].first, EspiConfigRegisters[i].last);
        next = EspiConfigRegisters[i].last + 1;
    }
    EXPECT_EQ(next, 0x1000u);
    EXPECT_STREQ(FindEspiRegister(0x041)->name, "Reserved");
    EXPECT_EQ(FindEspiRegister(0x041)->fields, nullptr);
    EXPECT_STREQ(FindEspiRegister(0x900)->name, "Platform Specific registers");
    // One past the map and the largest 32-bit offset both give null, which DetailRows turns into
    // an empty list.
    EXPECT_EQ(FindEspiRegister(0x1000), nullptr);
    EXPECT_EQ(FindEspiRegister(0xFFFFFFFF), nullptr);
}

TEST(EspiTables, FieldListsCoverBits0To31WithoutOverlapAndCloseTheirValueLists)
{
    for (int i = 0; EspiConfigRegisters[i].name != nullptr; ++i) {
        const EspiRegisterField *f = EspiConfigRegisters[i].fields;
        // Reserved and platform-specific ranges have no field list, so there is nothing to walk.
        if (f == nullptr)
            continue;
        uint64_t used = 0;
        int n = 0;
        for (; f->width != 0; ++f, ++n) {
            ASSERT_NE(f->name, nullptr);
            // An assertion rather than an expectation, since it also bounds the shifts on the next
            // line.
            ASSERT_LE(f->lsb + f->width, 32u) << f->name;
            // The 64-bit one matters for a field of width 32, where a 32-bit shift would be
            // undefined. Width 3 at lsb 16 gives 7 << 16, or 0x70000.
            const uint64_t bits = ((uint64_t(1) << f->width) - 1) << f->lsb;
            EXPECT_EQ(used & bits, 0u) << f->name;
            used |= bits;
            // Kind 0 is shown as a number and must have no list; kinds 1 and 2 must have one,
            // because DetailRows walks it without a null test.
            EXPECT_EQ(f->values != nullptr, f->valueKind != 0) << f->name;
            EXPECT_LE(f->valueKind, 2u);
            if (f->values != nullptr) {
                int entries = 0;
                while (f->values[entries].value != kEspiValueEnd) {
                    ASSERT_NE(f->values[entries].text, nullptr);
                    // Stops the walk at the 64th entry, so a list without its end value fails
                    // instead of running on through memory.
                    ASSERT_LT(++entries, 64);
                }
                EXPECT_GT(entries, 0);
            }
        }
        // This walk ends on a zero width but DetailRows ends on a null name, so the end entry has
        // to satisfy both.
        EXPECT_EQ(f->name, nullptr);
        EXPECT_GT(n, 0);
    }
}

// The detail rows of a configuration access as "name=value" texts.
QStringList DetailRows(uint32_t offset, uint32_t value)
{
    QStringList rows;
    const EspiConfigRegister *r = FindEspiRegister(offset);
    if (r == nullptr)
        return rows;
    // The register name comes first as a row with an empty value, even when no field row follows.
    rows << QString::fromUtf8(r->name) + "=";
    for (const EspiRegisterField *f = r->fields; f != nullptr && f->name != nullptr; ++f) {
        const uint32_t v = EspiFieldValue(*f, value);
        const QString name = QString::fromUtf8(f->name);
        if (f->valueKind == 0) {
            // Widened before adding so that neither a large value nor a negative offset wraps. A
            // stored virtual wire count of 7 is shown as 8.
            rows << name + "=" + QString::number(int64_t(v) + f->displayOffset);
            continue;
        }
        for (const EspiValueName *e = f->values; e->value != kEspiValueEnd; ++e) {
            // Kind 1 compares the whole value, while any other kind takes each entry as a bit
            // mask. With 0x0B, binary 1011, three channel entries match and the one for bit 2 does
            // not.
            const bool match = f->valueKind == 1 ? e->value == v : (e->value & v) != 0;
            if (match) {
                rows << name + "=" + QString::asprintf("%s(%d)", e->text, int(v));
                // A whole value has one name, so the first match ends the walk; a bit mask must go
                // on to find its other set bits.
                if (f->valueKind == 1)
                    break;
            }
        }
    }
    return rows;
}

TEST(EspiTables, ShowTheDescribedCases)
{
    const QStringList general = DetailRows(0x008, (2u << 26) | 0x0B);
    EXPECT_TRUE(general.contains("I/O Mode Select=Quad I/O(2)")) << general.join('|').toStdString();
    EXPECT_TRUE(general.contains("Maximum WAIT STATE Allowed=16"));
    // Each matching channel has its own row, in list order, and each row prints the full field
    // value 11 rather than its own bit.
    EXPECT_EQ(general.filter("Channel Supported=").join('|'),
              "Channel Supported=Peripheral Channel(11)|Channel Supported=Virtual Wire Channel(11)|"
              "Channel Supported=Flash Access Channel(11)");
    EXPECT_TRUE(DetailRows(0x020, 7u << 16).contains("Operating Maximum Virtual Wire Count=8"));
    // A value that has no entry in its list gives no row at all, not a row with an empty text.
    EXPECT_TRUE(DetailRows(0x010, 0).filter("Maximum Payload Size Selected").isEmpty());
    // Without a field list the value is ignored, so even all ones leaves just the heading row.
    EXPECT_EQ(DetailRows(0x041, 0xFFFFFFFF), QStringList{"Reserved="});
    EXPECT_EQ(DetailRows(0x900, 0), QStringList{"Platform Specific registers="});
    EXPECT_TRUE(DetailRows(0x1000, 0).isEmpty());

    EspiApplyCall calls[16];
    // Must be an assertion: entries 3 and 4 are read below and are filled only if five calls were
    // written.
    ASSERT_EQ(EspiApplyCalls(0x008, 2u << 26, calls, 16), 5);
    EXPECT_EQ(calls[4].op, EspiOp::EspiApplyWaitStates);
    EXPECT_EQ(calls[3].op, EspiOp::EspiApplyIoModeSelect);
    EXPECT_EQ(calls[3].value, 2u);
    EXPECT_EQ(EspiApplyCalls(0x010, 0xFFFFFFFF, calls, 16), 0);
    EXPECT_EQ(EspiApplyCalls(0x900, 0xFFFFFFFF, calls, 16), 0);
    EXPECT_EQ(EspiApplyCalls(0x008, 0xFFFFFFFF, calls, 2), 2); // bounded by the caller's room
}

TEST(EspiTables, CommandTablesHoldEveryOpcodeOnce)
{
    const EspiCommandRow *tables[5] = {EspiCommandTable0, EspiCommandTable1, EspiCommandTable2, EspiCommandTable3,
                                       EspiCommandTable4};
    // The lengths are taken from the arrays themselves, as the pointers above no longer carry
    // them.
    const std::size_t sizes[5] = {std::size(EspiCommandTable0), std::size(EspiCommandTable1), std::size(EspiCommandTable2),
                                  std::size(EspiCommandTable3), std::size(EspiCommandTable4)};
    EXPECT_EQ(sizes[0] + sizes[1] + sizes[2] + sizes[3] + sizes[4], 32u);
    bool seen[256] = {};
    for (int t = 0; t < 5; ++t)
        for (std::size_t r = 0; r < sizes[t]; ++r) {
            // One seen array serves all five tables, so an opcode repeated in a different table
            // fails too.
            EXPECT_FALSE(seen[tables[t][r].opcode]) << int(tables[t][r].opcode);
            seen[tables[t][r].opcode] = true;
            // Data of the table's length follows only where a length is given or a header
            // (whose length field counts the data) comes first.
            if (tables[t][r].length < 0 && (tables[t][r].flags & 0x008)) {
                EXPECT_TRUE((tables[t][r].flags & 0x004) || std::strstr(tables[t][r].name, "(reserved)"))
                    << tables[t][r].name;
            }
        }
    EXPECT_STREQ(EspiCommandTable0[0].name, "GET_STATUS");
    EXPECT_EQ(EspiCommandTable1[12].opcode, 0x48);
    EXPECT_STREQ(EspiCommandTable4[3].name, "GET_FLASH_C(SAF)");
}

TEST(EspiTables, CycleTypesAndResponses)
{
    ASSERT_EQ(std::size(EspiCycleTypeTable), 29u);
    EXPECT_STREQ(EspiCycleTypeTable[1].name, "Flash Read");
    EXPECT_STREQ(EspiCycleTypeTable[20].name, "eSPI RPMC OP1 (4th device)");
    EXPECT_EQ(EspiCycleTypeTable[24].flags, 0x38);
    for (int k = 0; k < 4; ++k)
        EXPECT_STREQ(EspiCycleTypeTable[25 + k].name, EspiCycleTypeTable[11 + k].name);
    // No two rows share a code on one channel.
    for (std::size_t i = 0; i < std::size(EspiCycleTypeTable); ++i)
        for (std::size_t j = i + 1; j < std::size(EspiCycleTypeTable); ++j)
            if (EspiCycleTypeTable[i].code == EspiCycleTypeTable[j].code) {
                // Rows may share a code when their channel masks have no bit in common: 0x1 and
                // 0x6 would pass, 0x3 and 0x2 would fail on bit 1.
                EXPECT_EQ(EspiCycleTypeTable[i].channelMask & EspiCycleTypeTable[j].channelMask, 0) << i << " " << j;
            }
    ASSERT_EQ(std::size(EspiResponseTable), 7u);
    EXPECT_STREQ(EspiResponseTable[6].name, "RESERVED");
    EXPECT_EQ(EspiResponseTable[4].mask, 0xCF);
}

// Entries of a closed value list, or -1 when it does not close within 64.
int ValueCount(const EspiValueName *list)
{
    int n = 0;
    while (list[n].value != kEspiValueEnd) {
        // A null text also gives -1. Exactly 64 entries are still accepted; the 65th is refused.
        // Callers compare with an exact count, so -1 fails there as well.
        if (list[n].text == nullptr || ++n > 64)
            return -1;
    }
    return n;
}

TEST(EspiTables, StatusBitsNameEveryBitOfTheWord)
{
    ASSERT_EQ(std::size(EspiStatusBitNames), 16u);
    const std::pair<int, const char *> named[] = {{0, "PC_FREE"}, {3, "OOB_FREE"}, {7, "OOB_AVAIL"},
                                                  {9, "FLASH_NP_FREE"}, {12, "FLASH_C_AVAIL"}, {13, "FLASH_NP_AVAIL"}};
    for (const auto &[bit, name] : named)
        EXPECT_STREQ(EspiStatusBitNames[bit], name);
    // The four bits the bus leaves unnamed, and only those, read as reserved.
    for (int bit = 0; bit < 16; ++bit)
        EXPECT_EQ(std::strcmp(EspiStatusBitNames[bit], "Reserved") == 0, bit == 10 || bit == 11 || bit == 14 || bit == 15)
            << bit;
}

TEST(EspiTables, VirtualWireGroupsAscendWithFieldsInsideTheirByte)
{
    ASSERT_EQ(std::size(EspiVwGroups), 18u);
    // Starting at -1 lets index 0 pass, and the strict comparison rules out a repeated index.
    int previous = -1;
    for (const EspiVwGroup &g : EspiVwGroups) {
        EXPECT_GT(int(g.index), previous) << g.name;
        previous = g.index;
        // Compares addresses, so the lookup has to return the table's own row; the loop must bind
        // by reference for this to hold.
        EXPECT_EQ(FindEspiVwGroup(g.index), &g);
        ASSERT_NE(g.fields, nullptr) << g.name;
        uint32_t used = 0;
        int n = 0;
        for (const EspiVwField *f = g.fields; f->name != nullptr; ++f, ++n) {
            ASSERT_LT(n, 8) << g.name;
            // The mask is stored unshifted: mask 1 at bit 3 occupies 0x08.
            const uint32_t bits = uint32_t(f->mask) << f->bit;
            EXPECT_LE(bits, 0xFFu) << f->name;
            EXPECT_EQ(used & bits, 0u) << f->name;
            used |= bits;
            // A valid flag sits four bits above its wire, in the same byte, on a one-bit wire.
            if (f->valid) {
                EXPECT_EQ(f->mask, 1) << f->name;
                // A wire at bit 2 has its flag at bit 6; a wire at bit 4 would need bit 8, outside
                // the byte.
                EXPECT_LT(f->bit + 4, 8) << f->name;
                EXPECT_EQ(used & (1u << (f->bit + 4)), 0u) << f->name;
            }
            if (f->values != nullptr) {
                EXPECT_EQ(ValueCount(f->values), 2) << f->name;
            }
        }
        EXPECT_GT(n, 0) << g.name;
        // Interrupt events carry a level and a line; every other group flags each wire valid.
        for (const EspiVwField *f = g.fields; f->name != nullptr; ++f)
            EXPECT_EQ(f->valid, g.index > 1) << f->name;
    }
    EXPECT_EQ(FindEspiVwGroup(0x08), nullptr);
    EXPECT_EQ(FindEspiVwGroup(0x4A), nullptr);
    EXPECT_STREQ(FindEspiVwGroup(0x41)->fields[0].name, "SLP_A# (SLP_M#)");
    EXPECT_EQ(FindEspiVwGroup(0x01)->fields[1].offset, 128);
}

TEST(EspiTables, ControllerPortTablesAreClosedAndOrdered)
{
    EXPECT_EQ(ValueCount(EspiEcCommandNames), 5);
    EXPECT_EQ(ValueCount(EspiKbcCommandNames), 18);
    EXPECT_EQ(ValueCount(EspiEcStatusBits), 6);
    EXPECT_EQ(ValueCount(EspiKbcStatusBits), 8);
    // Status bits are listed from the top bit down, each once, within the byte.
    for (const EspiValueName *list : {EspiEcStatusBits, EspiKbcStatusBits}) {
        for (int i = 0; list[i].value != kEspiValueEnd; ++i) {
            // The values here are bit numbers, not masks. Eight strictly falling numbers below 8
            // can only be 7 down to 0, so the second list names its whole byte, while the first,
            // with six, leaves two bits out.
            EXPECT_LT(list[i].value, 8u);
            if (i > 0) {
                EXPECT_LT(list[i].value, list[i - 1].value);
            }
        }
    }
    for (const EspiValueName *list : {EspiEcCommandNames, EspiKbcCommandNames})
        for (int i = 1; list[i].value != kEspiValueEnd; ++i)
            EXPECT_LT(list[i - 1].value, list[i].value) << list[i].text;
    EXPECT_STREQ(FindEspiValueName(EspiEcCommandNames, 0x84), "QR_EC (Query Embedded Controller)");
    EXPECT_STREQ(FindEspiValueName(EspiKbcCommandNames, 0xD4), "Write next byte to second PS/2 port input buffer");
    EXPECT_EQ(FindEspiValueName(EspiKbcCommandNames, 0x21), nullptr);
    // A null list is a valid argument and finds nothing.
    EXPECT_EQ(FindEspiValueName(nullptr, 0), nullptr);
}

TEST(EspiTables, OobDestinationsAndTheirCommandTables)
{
    ASSERT_EQ(std::size(EspiOobDestinations), 5u);
    for (const EspiOobDestination &d : EspiOobDestinations) {
        // The lookup ignores the low bit, so stored codes keep it clear: 0x0E and 0x0F lead to the
        // same row.
        EXPECT_EQ(d.code & 1, 0) << d.name;
        EXPECT_EQ(FindEspiOobDestination(d.code), &d);
        EXPECT_EQ(FindEspiOobDestination(uint8_t(d.code | 1)), &d);
        for (const EspiOobCommand *c = d.commands; c != nullptr && c->name != nullptr; ++c) {
            // If two commands in a list shared a code, the lookup could return only one of them
            // and the other would fail here.
            EXPECT_EQ(FindEspiOobCommand(d.commands, c->code), c) << c->name;
            ASSERT_NE(c->fields, nullptr) << c->name;
            EXPECT_NE(c->fields[0].name, nullptr) << c->name;
        }
    }
    EXPECT_EQ(FindEspiOobDestination(0x0E)->commands, nullptr);
    // Both destinations point at one list, so an edit to its commands shows under each.
    EXPECT_EQ(FindEspiOobDestination(0x10)->commands, FindEspiOobDestination(0x30)->commands);
    EXPECT_EQ(FindEspiOobDestination(0x04), nullptr);
    EXPECT_EQ(FindEspiOobCommand(nullptr, 0x01), nullptr);
    // Table C holds the PECI command and the credit rows of table B.
    const EspiOobCommand *peci = FindEspiOobCommand(EspiOobCommandsC, 0x01);
    ASSERT_NE(peci, nullptr);
    EXPECT_STREQ(peci->requestFields[1].name, "1st Data (Opt. PECI Completion Code)");
    EXPECT_STREQ(peci->fields[3].name, "1st Data (Command)");
    for (uint8_t code = 0xF0; code <= 0xF3; ++code) {
        const EspiOobCommand *b = FindEspiOobCommand(EspiOobCommandsB, code);
        const EspiOobCommand *c = FindEspiOobCommand(EspiOobCommandsC, code);
        ASSERT_TRUE(b && c) << int(code);
        EXPECT_STREQ(b->name, c->name);
        // The names are compared as text but the field lists by address: both tables must refer to
        // the same list.
        EXPECT_EQ(b->fields, c->fields);
        EXPECT_EQ(b->requestFields, nullptr);
    }
    int rtc = 0;
    for (const EspiFieldName *f = FindEspiOobCommand(EspiOobCommandsA, 0x02)->fields; f->name; ++f)
        ++rtc;
    EXPECT_EQ(rtc, 8);
}

} // namespace
