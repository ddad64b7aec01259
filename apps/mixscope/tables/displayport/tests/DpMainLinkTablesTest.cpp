// The DisplayPort main-link description: names and kinds, the layout sets, the placement of every
// secondary-data byte on the lanes, the field records and their end records.

#include "apps/mixscope/tables/displayport/DpMainLink.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace jx::displayport;

namespace {

// Collects the records in front of the end record, so layout[size()] of the result is the end
// record itself. The layout must not be null.
std::vector<const DpLaneByte *> Records(const DpLaneByte *layout)
{
    std::vector<const DpLaneByte *> out;
    for (const DpLaneByte *b = layout; !DpIsLayoutEnd(*b); ++b)
        out.push_back(b);
    return out;
}

// Stops at the field list's end record in the same way. It must not be given a layout's end
// record, whose fields pointer is null.
std::vector<const DpByteField *> Fields(const DpLaneByte &b)
{
    std::vector<const DpByteField *> out;
    for (const DpByteField *f = b.fields; !DpIsFieldListEnd(*f); ++f)
        out.push_back(f);
    return out;
}

// Finds the first record with exactly this label, or null. The kind must have a layout for the
// lane count, since Records reads it unchecked.
const DpLaneByte *Labelled(int kind, int lanes, const char *label)
{
    for (const DpLaneByte *b : Records(DpLayout(kind, lanes)))
        if (std::strcmp(b->label, label) == 0)
            return b;
    return nullptr;
}

// Lane and position as a pair that can be compared. A missing record gives (-1, -1), which matches
// no real place, so a wrong label fails the comparison instead of dereferencing null.
std::pair<int, int> Place(const DpLaneByte *b)
{
    return b != nullptr ? std::make_pair(int(b->lane), int(b->position)) : std::make_pair(-1, -1);
}

// These 16 kinds, together with 18 and 19, are the 18 kinds that have layouts.
bool IsSecondaryData(int kind)
{
    return kind >= 24 && kind <= 39;
}

// The order counts: the Naud places further down are indexed in step with this list.
const int kLaneCounts[] = {1, 2, 4};

} // namespace

// Separates an unused name from a bad index: 41-63 give empty but non-null strings, while 64 and
// -1 give null ones.
TEST(DpSymbolNames, FortyOneNamesThenEmptyTexts)
{
    EXPECT_STREQ(DpSymbolNames[0], "Fill S/E");
    EXPECT_STREQ(DpSymbolNames[18], "BS Data");
    EXPECT_STREQ(DpSymbolNames[37], "INFOFRAME(80h+Audio INFOFRAME Type)");
    EXPECT_STREQ(DpSymbolNames[40], "Unknown");
    for (int i = 0; i < 41; ++i)
        EXPECT_GT(std::strlen(DpSymbolNames[i]), 0u) << i;
    for (int i = 41; i < kDpSymbolNameCount; ++i) {
        ASSERT_NE(DpSymbolNames[i], nullptr);
        EXPECT_STREQ(DpSymbolNames[i], "") << i;
        EXPECT_FALSE(DpSymbolName(i).isNull()) << i;
        EXPECT_TRUE(DpSymbolName(i).isEmpty()) << i;
    }
    EXPECT_EQ(DpSymbolName(40), QStringLiteral("Unknown"));
    EXPECT_TRUE(DpSymbolName(64).isNull());
    EXPECT_TRUE(DpSymbolName(-1).isNull());
}

TEST(DpPacketKinds, NamesCodesTypesAndVariants)
{
    // typeIndex and variant of kinds 0-39.
    const int typeIndex[kDpPacketKindCount] = {
        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
        7, -1, -1, -1, 0, 1, 2, 2, 4, 5, 6, 7, 7, 7, 7, 7, 7, 8, 9, 10};
    const int variant[kDpPacketKindCount] = {
        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
        -1, -1, -1, -1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (uint32_t k = 0; k < uint32_t(kDpPacketKindCount); ++k) {
        const DpPacketKind &kind = DpPacketKinds[k];
        // Both sides are char pointers, so this compares addresses: a kind has to use the symbol
        // table's own text, not an equal copy.
        EXPECT_EQ(kind.name, DpSymbolNames[k]) << k;
        // Kind 39 is 100111 in binary; four copies side by side give 0x9E79E7, the value checked
        // after the loop. Kinds stay below 64, so each copy fits its 6 bits and the top byte stays
        // 0.
        EXPECT_EQ(kind.code, k | (k << 6) | (k << 12) | (k << 18)) << k;
        EXPECT_EQ(kind.code >> 24, 0u);
        EXPECT_EQ(kind.typeIndex, typeIndex[k]) << k;
        EXPECT_EQ(kind.variant, variant[k]) << k;
        // Type index and layouts are independent: kind 20 has type 7, as kinds 31-36 do, but no
        // layouts.
        const bool hasLayouts = k == 18 || k == 19 || IsSecondaryData(int(k));
        EXPECT_EQ(kind.layouts != nullptr, hasLayouts) << k;
        EXPECT_EQ(DpPacketKindName(int(k)), QString::fromUtf8(DpSymbolNames[k]));
    }
    EXPECT_EQ(DpPacketKinds[0].code, 0u);
    EXPECT_EQ(DpPacketKinds[39].code, 0x9E79E7u);
    // Different kinds may carry the same text. Kinds 26 and 27 also share type 2 and differ in
    // their variant, 0 and 1.
    EXPECT_EQ(DpPacketKindName(26), DpPacketKindName(27));
    EXPECT_EQ(DpPacketKindName(31), QStringLiteral("VSC SDP(07h)"));
    EXPECT_EQ(DpPacketKindName(36), DpPacketKindName(31));
    EXPECT_TRUE(DpPacketKindName(40).isNull());
}

// Gathers the set and layout addresses of all kinds. Since a std::set drops repeats, the final
// sizes of 18 and 18 * 3 = 54 show that no two kinds share a set and that no layout is used twice.
TEST(DpLaneLayoutSets, EighteenSetsOfThreeLayouts)
{
    std::set<const DpLaneLayoutSet *> sets;
    std::set<const DpLaneByte *> layouts;
    for (int k = 0; k < kDpPacketKindCount; ++k) {
        const DpLaneLayoutSet *set = DpPacketKinds[k].layouts;
        // Without a set even lane count 5 gives null, not DpNoLayout.
        if (set == nullptr) {
            for (int n = 0; n < 6; ++n)
                EXPECT_EQ(DpLayout(k, n), nullptr);
            continue;
        }
        sets.insert(set);
        EXPECT_EQ(DpLayout(k, 0), nullptr) << k;
        EXPECT_EQ(DpLayout(k, 3), nullptr) << k;
        EXPECT_EQ(DpLayout(k, 5), DpNoLayout) << k;
        // 6 and -1 lie just outside the accepted range 0-5.
        EXPECT_EQ(DpLayout(k, 6), nullptr) << k;
        EXPECT_EQ(DpLayout(k, -1), nullptr) << k;
        for (int n : kLaneCounts) {
            ASSERT_NE(DpLayout(k, n), nullptr) << k << " " << n;
            // A first record that is not the end record means the layout holds at least one byte.
            EXPECT_FALSE(DpIsLayoutEnd(DpLayout(k, n)[0])) << k << " " << n;
            layouts.insert(DpLayout(k, n));
        }
        for (int n = 0; n < 5; ++n) {
            EXPECT_FALSE(DpLayoutLabel(*set, n).isNull());
            EXPECT_TRUE(DpLayoutLabel(*set, n).isEmpty());
        }
        EXPECT_TRUE(DpLayoutLabel(*set, 5).isNull());
    }
    EXPECT_EQ(sets.size(), size_t(kDpLaneLayoutSetCount));
    EXPECT_EQ(layouts.size(), 54u);
    // The shared empty layout: its end record alone, flag set, null label.
    EXPECT_TRUE(DpIsLayoutEnd(DpNoLayout[0]));
    EXPECT_EQ(DpNoLayout[0].position, 0);
    EXPECT_EQ(DpNoLayout[0].fields, nullptr);
    EXPECT_TRUE(DpNoLayout[0].flag);
    EXPECT_TRUE(DpLaneByteLabel(DpNoLayout[0]).isNull());
}

// Checks every layout for records off the link and for two records starting at the same symbol. A
// value of several bytes is entered by its first byte only.
TEST(DpLaneLayouts, RecordsStayOnTheLinkAndNeverShareASymbol)
{
    for (int k = 18; k < kDpPacketKindCount; ++k) {
        // Kinds 20-23 have no layouts.
        if (DpPacketKinds[k].layouts == nullptr)
            continue;
        for (int n : kLaneCounts) {
            SCOPED_TRACE(std::to_string(k) + " on " + std::to_string(n) + " lanes");
            std::set<std::pair<int, int>> taken;
            const auto records = Records(DpLayout(k, n));
            for (const DpLaneByte *b : records) {
                EXPECT_LT(b->lane, n) << b->label;
                // insert() reports false when the place is already in the set, which means an
                // earlier record of this layout starts there.
                EXPECT_TRUE(taken.insert(Place(b)).second) << b->label;
                EXPECT_NE(b->fields, nullptr);
                EXPECT_FALSE(DpLaneByteLabel(*b).isNull());
            }
            // Records stops in front of the end record, so its size is the end record's index.
            const DpLaneByte &end = DpLayout(k, n)[records.size()];
            EXPECT_EQ(end.position, 0);
            EXPECT_EQ(end.fields, nullptr);
            EXPECT_STREQ(end.label, "");
            // The end record's flag differs by kind: set for secondary data, clear for kinds 18
            // and 19.
            EXPECT_EQ(end.flag, IsSecondaryData(k));
        }
    }
}

// Checks every field of every layout against the limits the header gives, then the record that
// closes each field list.
TEST(DpLaneLayouts, FieldRecordsAndTheirEndRecords)
{
    const std::set<uint64_t> masks = {0xFF, 0xFFFF, 0xFFFFFF, 1};
    const std::set<uint64_t> styles = {16, 10, 17, 32};
    int fieldCount = 0;
    for (int k = 18; k < kDpPacketKindCount; ++k) {
        for (int n : kLaneCounts) {
            if (DpLayout(k, n) == nullptr)
                continue;
            for (const DpLaneByte *b : Records(DpLayout(k, n))) {
                for (const DpByteField *f : Fields(*b)) {
                    SCOPED_TRACE(std::string(b->label) + " / " + f->name);
                    ++fieldCount;
                    EXPECT_LE(f->lsb, f->msb);
                    EXPECT_LE(f->msb, 7);
                    EXPECT_EQ(f->reserved, 0u);
                    EXPECT_TRUE(masks.count(f->mask));
                    EXPECT_TRUE(styles.count(f->style));
                    // The number of values the bit range can hold: bits 7-4 give 1 << 4 = 16, a
                    // single bit gives 2.
                    const int values = 1 << (f->msb - f->lsb + 1);
                    const int names = DpValueNameCount(f->valueNames);
                    // Three cases. The shared list is recognised by its address and counts 1 for
                    // its empty text. A named field with a list of its own needs a name for each
                    // value. The field without a name is the exception, as 246 is no power of two
                    // and so can never equal values.
                    if (f->valueNames == DpNoValueNames)
                        EXPECT_EQ(names, 1);
                    else if (std::strcmp(f->name, "") != 0)
                        EXPECT_EQ(names, values);
                    else
                        EXPECT_EQ(names, 246); // the colorimetry byte
                    // 0 means that no value is expected. Otherwise the low half is 1 and the high
                    // half is the value, so an expected 0 is stored as 1 and an expected 1 as
                    // 0x100000001. The value has to fit the field's bits.
                    if (f->expect != 0) {
                        EXPECT_EQ(f->expect & 0xFFFFFFFFu, 1u);
                        EXPECT_LT(f->expect >> 32, uint64_t(values));
                    }
                }
                // The number of fields is also the index of the list's end record.
                const DpByteField &end = b->fields[Fields(*b).size()];
                EXPECT_EQ(end.msb, 0xFFFF);
                EXPECT_EQ(end.lsb, 0xFFFF);
                EXPECT_EQ(end.reserved, 0xFFFFu);
                EXPECT_EQ(end.mask, ~uint64_t(0));
                EXPECT_EQ(end.style, 0u);
                EXPECT_STREQ(end.name, "");
                EXPECT_EQ(end.valueNames, DpNoValueNames);
                EXPECT_EQ(end.expect, 0u);
            }
        }
    }
    // The checks above sit inside loops and would pass on empty tables; this makes sure that many
    // fields were really visited.
    EXPECT_GT(fieldCount, 1000);
    EXPECT_STREQ(DpNoValueNames[0], "");
    EXPECT_EQ(DpNoValueNames[1], nullptr);
}

// Takes the one-lane layout as the reference. On wider links the three records stay on lane 0 at
// the same positions, with equally many fields and the same first field name.
TEST(DpLaneLayouts, BlankingStartBytesAreTheSameOnEveryLink)
{
    const auto one = Records(DpLayout(18, 1));
    ASSERT_EQ(one.size(), 3u);
    for (int n : {2, 4}) {
        const auto other = Records(DpLayout(18, n));
        ASSERT_EQ(other.size(), one.size());
        for (size_t i = 0; i < one.size(); ++i) {
            EXPECT_EQ(other[i]->lane, 0);
            EXPECT_EQ(other[i]->position, one[i]->position);
            EXPECT_EQ(Fields(*other[i]).size(), Fields(*one[i]).size());
            EXPECT_STREQ(other[i]->fields[0].name, one[i]->fields[0].name);
        }
    }
    EXPECT_EQ(Fields(*one[0]).size(), 6u);
    EXPECT_STREQ(one[0]->fields[0].name, "HDCP SYNC DETECT");
    EXPECT_EQ(one[0]->fields[0].mask, 0xFFFFFFu);
    EXPECT_STREQ(one[2]->fields[0].name, "Maud");
}

TEST(DpLaneLayouts, MainStreamAttributesByLaneCount)
{
    using Places = std::vector<std::tuple<std::string, int, int>>;
    // Lists each record as first field name, lane and position, in table order, so the comparisons
    // below also fix the order of the records.
    const auto places = [](int lanes) {
        Places out;
        for (const DpLaneByte *b : Records(DpLayout(19, lanes)))
            out.emplace_back(b->fields[0].name, b->lane, b->position);
        return out;
    };
    EXPECT_EQ(places(4), (Places{{"Mvid", 0, 0}, {"Htotal", 0, 3}, {"Vtotal", 0, 5}, {"HSP", 0, 7},
                                 {"Hstart", 1, 3}, {"Vstart", 1, 5}, {"VSP", 1, 7}, {"Hwidth", 2, 3},
                                 {"Vheight", 2, 5}, {"Nvid", 3, 3}, {"MISC0", 3, 6}, {"MISC1", 3, 7}}));
    // Against four lanes, the records of lanes 2 and 3 move to lanes 0 and 1, nine symbols later:
    // Hwidth goes from lane 2 position 3 to lane 0 position 12, and MISC1 from lane 3 position 7
    // to lane 1 position 16.
    EXPECT_EQ(places(2), (Places{{"Mvid", 0, 0}, {"Htotal", 0, 3}, {"Vtotal", 0, 5}, {"HSP", 0, 7},
                                 {"Hwidth", 0, 12}, {"Vheight", 0, 14}, {"Hstart", 1, 3}, {"Vstart", 1, 5},
                                 {"VSP", 1, 7}, {"Nvid", 1, 12}, {"MISC0", 1, 15}, {"MISC1", 1, 16}}));
    // One lane: each record right after the previous record's bytes, in the four-lane order.
    EXPECT_EQ(places(1), (Places{{"Mvid", 0, 0}, {"Htotal", 0, 3}, {"Vtotal", 0, 5}, {"HSP", 0, 7},
                                 {"Hstart", 0, 9}, {"Vstart", 0, 11}, {"VSP", 0, 13}, {"Hwidth", 0, 15},
                                 {"Vheight", 0, 17}, {"Nvid", 0, 19}, {"MISC0", 0, 22}, {"MISC1", 0, 23}}));
    // Index 3 is HSP, as in the four-lane list above.
    const DpLaneByte *hsp = Records(DpLayout(19, 4))[3];
    ASSERT_EQ(Fields(*hsp).size(), 2u);
    // High half 1 marks a polarity, low half 1 says one more byte follows. This agrees with the
    // one-lane list, where HSP stands at 7 and Hstart at 9.
    EXPECT_EQ(hsp->fields[0].group, 0x10001u);
    EXPECT_EQ(hsp->fields[0].mask, 1u);
    EXPECT_STREQ(hsp->fields[1].name, "HSW");
    // The second field of the same byte has the same further byte but no polarity mark.
    EXPECT_EQ(hsp->fields[1].group, 1u);
    const DpLaneByte *htotal = Records(DpLayout(19, 1))[1];
    EXPECT_EQ(htotal->fields[0].style, 10u);
    // A two-byte value, which is why Vtotal follows two symbols later, at 5.
    EXPECT_EQ(htotal->fields[0].mask, 0xFFFFu);
}

TEST(DpLaneLayouts, SecondaryDataSlotsOnTheLanes)
{
    // Four lanes: lane i carries HBi at 0 and PBi at 1, group i at 2-6 and group i + 4 at 7-11.
    const auto full = Records(DpLayout(31, 4));
    // In table order: 4 HB records, 32 DB records in eight groups of four, PB0-PB3 from index 36
    // and PB4-PB11 from index 40.
    ASSERT_EQ(full.size(), 48u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Place(full[i]), std::make_pair(i, 0));
        EXPECT_EQ(Place(full[36 + i]), std::make_pair(i, 1));
    }
    for (int g = 0; g < 8; ++g) {
        // For g = 5 and j = 2, record 4 + 20 + 2 = 26 stands on lane 1 at position 7 + 2 = 9.
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(Place(full[4 + 4 * g + j]), std::make_pair(g % 4, (g < 4 ? 2 : 7) + j)) << g << " " << j;
        // Each group's own PB byte follows its four data bytes: 2 + 4 = 6 for the first four
        // groups, 7 + 4 = 11 for the others.
        EXPECT_EQ(Place(full[40 + g]), std::make_pair(g % 4, g < 4 ? 6 : 11)) << g;
    }
    EXPECT_STREQ(full[44]->label, "PB8");
    EXPECT_STREQ(full[45]->label, "PB9");
    EXPECT_STREQ(full[45]->fields[0].name, "PB9");

    // Generic packets on one lane are listed in transmission order: 0-42, then PB11 at 47.
    for (int kind : {24, 37, 38, 39}) {
        const auto one = Records(DpLayout(kind, 1));
        // 4 HB, PB0-PB3, DB0-DB27 and PB4-PB11, 44 records in all.
        ASSERT_EQ(one.size(), 4u + 4u + 28u + 8u) << kind;
        // The last record is left out because it does not follow on directly. HB and PB bytes
        // alternate at 0-7, then group g starts at 8 + 5 * g with its PB byte four further on:
        // PB10 at 8 + 30 + 4 = 42, PB11 at 8 + 35 + 4 = 47.
        for (size_t i = 0; i + 1 < one.size(); ++i)
            EXPECT_EQ(Place(one[i]), std::make_pair(0, int(i))) << kind << " " << one[i]->label;
        EXPECT_STREQ(one[1]->label, "PB0");
        // Index 37 is the PB byte of group 5, 8 + 25 + 4. Its label has a leading zero that its
        // field name lacks, so a search by label needs "PB09" in these kinds but "PB9" in kind 31.
        EXPECT_STREQ(one[37]->label, "PB09");
        EXPECT_STREQ(one[37]->fields[0].name, "PB9");
        // PB11 keeps its slot although DB28-DB31 have no records.
        EXPECT_EQ(Place(Labelled(kind, 1, "PB11")), std::make_pair(0, 47)) << kind;
        // Group 7 is the fourth group on lane 1 and starts at 19, so its PB byte is at 23.
        EXPECT_EQ(Place(Labelled(kind, 2, "PB11")), std::make_pair(1, 23)) << kind;
        EXPECT_EQ(Place(Labelled(kind, 4, "PB11")), std::make_pair(3, 11)) << kind;
        EXPECT_EQ(Labelled(kind, 4, "DB28"), nullptr);
    }
    // Two lanes: lane 0 carries HB0 PB0 HB2 PB2 at 0-3 and groups 0, 2, 4, 6 at 4, 9, 14, 19.
    EXPECT_EQ(Place(Labelled(24, 2, "HB2")), std::make_pair(0, 2));
    EXPECT_EQ(Place(Labelled(24, 2, "PB3")), std::make_pair(1, 3));
    EXPECT_EQ(Place(Labelled(24, 2, "DB8")), std::make_pair(0, 9));
    // DB27 is the last byte of group 6, which starts at 19: 19 + 3 = 22, with PB10 right after it
    // at 23.
    EXPECT_EQ(Place(Labelled(24, 2, "DB27")), std::make_pair(0, 22));
    EXPECT_EQ(Place(Labelled(24, 2, "PB10")), std::make_pair(0, 23));

    // The audio time stamp's "Naud" stands in slot DB16.
    const int naud[3][2] = {{0, 28}, {0, 14}, {0, 7}};
    // DB16 opens group 4, which starts at 8 + 5 * 4 = 28 on one lane, at 14 on two and at 7 on
    // four. The record's label is DB1 all the same, so it is looked up by that.
    for (int i = 0; i < 3; ++i) {
        const DpLaneByte *b = Labelled(25, kLaneCounts[i], "DB1");
        ASSERT_NE(b, nullptr);
        EXPECT_STREQ(b->fields[0].name, "Naud");
        // Two further bytes make a 24-bit value, matching the mask.
        EXPECT_EQ(b->fields[0].group, 2u);
        EXPECT_EQ(b->fields[0].mask, 0xFFFFFFu);
        EXPECT_EQ(Place(b), std::make_pair(naud[i][0], naud[i][1])) << kLaneCounts[i];
        EXPECT_FALSE(b->flag);
    }
    // Audio stream on four lanes: sample 4 at lane 0 position 7.
    EXPECT_EQ(Place(Labelled(26, 4, "S2_Ch1")), std::make_pair(0, 7));
    // The same slot, the start of group 4, holds S2_Ch1 in kind 26 and S0_Ch5 in kind 27, so the
    // two variants fill the groups differently.
    EXPECT_EQ(Place(Labelled(27, 4, "S0_Ch5")), std::make_pair(0, 7));
    const DpLaneByte *sample = Labelled(27, 1, "S0_Ch8");
    ASSERT_NE(sample, nullptr);
    // Group 7 on one lane: 8 + 5 * 7 = 43.
    EXPECT_EQ(Place(sample), std::make_pair(0, 43));
    ASSERT_EQ(Fields(*sample).size(), 7u);
    // High half 3 marks audio flags, and three further bytes make the value span the whole
    // four-byte group.
    EXPECT_EQ(sample->fields[0].group, 0x30003u);
    EXPECT_STREQ(sample->fields[6].name, "Audio sample word ");
    // The sample word takes two further bytes, three in all.
    EXPECT_EQ(sample->fields[6].group, 2u);
}

// The full packet has 48 records. The shorter form has 4 HB, DB0-DB15 and PB0-PB7, 28 records, so
// PB8 and DB16 are the first of their kind to be absent and serve as the test for it.
TEST(DpLaneLayouts, OnlyTheFourLanePsrLayoutDescribesTheWholeVscPacket)
{
    for (int kind = 31; kind <= 36; ++kind) {
        for (int n : kLaneCounts) {
            const bool whole = kind == 31 && n == 4;
            EXPECT_EQ(Records(DpLayout(kind, n)).size(), whole ? 48u : 4u + 16u + 8u) << kind << " " << n;
            EXPECT_EQ(Labelled(kind, n, "PB8") != nullptr, whole);
            EXPECT_EQ(Labelled(kind, n, "DB16") != nullptr, whole);
            EXPECT_FALSE(Labelled(kind, n, "DB0")->flag);
        }
    }
    EXPECT_STREQ(Labelled(32, 1, "DB0")->fields[1].name, "Frame/Field Sequential");
    // The high half asks for the value 1, the low half says that a value is expected.
    EXPECT_EQ(Labelled(32, 1, "DB0")->fields[1].expect, (uint64_t(1) << 32) | 1);
    EXPECT_EQ(Labelled(31, 2, "DB0")->fields[0].expect, 1u); // expected value 0
    EXPECT_FALSE(Labelled(31, 1, "DB1")->flag);
    // The flag of DB1 tells kind 32 from kind 31, whose DB1 has it clear.
    EXPECT_TRUE(Labelled(32, 1, "DB1")->flag);
    EXPECT_STREQ(Labelled(32, 1, "DB1")->fields[0].name, "HB0");
}

// Samples the value names, mostly where one run of names ends and the next begins; entries between
// the listed ones are not compared. Index 245 is the last of the 246.
TEST(DpLaneLayouts, ColorimetryListHas246Names)
{
    const DpLaneByte *db16 = Labelled(31, 4, "DB16");
    ASSERT_NE(db16, nullptr);
    ASSERT_EQ(Fields(*db16).size(), 2u);
    const DpByteField &colorimetry = db16->fields[1];
    EXPECT_STREQ(colorimetry.name, "");
    EXPECT_EQ(colorimetry.style, 32u);
    const char *const *names = colorimetry.valueNames;
    ASSERT_EQ(DpValueNameCount(names), 246);
    const std::map<int, std::string> want = {
        {0, "sRGB"}, {6, "BT2020RGB"}, {7, "Reserved"}, {16, "BT601"}, {23, "BT2020YCbCr"}, {24, "Reserved"},
        {35, "XV YCC709"}, {53, "OP YCC 601"}, {63, "Reserved"}, {64, "DICOM Part 14 Grayscale Display Function"},
        {79, "Reserved"}, {80, "Custom Color Profile"}, {245, "Reserved"}};
    // One side is a std::string, so this compares the characters and not the addresses.
    for (const auto &[value, text] : want)
        EXPECT_EQ(names[value], text) << value;
    // 16 names fit a four-bit field, one for each value.
    EXPECT_EQ(DpValueNameCount(db16->fields[0].valueNames), 16);
    EXPECT_STREQ(db16->fields[0].valueNames[5], "RAW");
}
