// The SD/SDIO/eMMC token descriptions: list counts, bit coverage of every layout and group, the
// flag and fixed-text conventions, and the edge cases the trigger editors rely on.

#include "common/tables/sd/tests/SdLayoutWalk.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>

using namespace jx::sd;
using namespace jx::sd::testing;

namespace {

// Each distinct layout once, in order of first appearance. Duplicates are found by address, so a
// layout shared by several lists, such as the filter, is checked a single time by the tests that
// walk this vector.
std::vector<const SdFieldDesc *> AllLayouts()
{
    // Seeded by hand because the user command layout is what rows past the entries open; the tests
    // must reach it without relying on a list entry.
    std::vector<const SdFieldDesc *> out{SdUserCommandLayout};
    for (int s = 0; s < kSdListCount; ++s) {
        const SdLayoutEntry *list = SdLayoutList(s);
        for (int i = 0; list[i].title != nullptr; ++i) {
            bool seen = false;
            for (const SdFieldDesc *l : out)
                seen = seen || l == list[i].layout;
            if (!seen)
                out.push_back(list[i].layout);
        }
    }
    return out;
}

// Gathers the register groups of all layouts into one vector that every SdGroups call shares. A
// group used by several layouts counts once: the table of group uses below has 17 rows, while the
// expected size is 15.
std::vector<const SdFieldDesc *> AllGroups()
{
    std::vector<const SdFieldDesc *> out;
    for (const SdFieldDesc *layout : AllLayouts())
        SdGroups(layout, out);
    return out;
}

// The layout of the entry with this title in list `selector`, or null.
const SdFieldDesc *Layout(int selector, const char *title)
{
    const SdLayoutEntry *list = SdLayoutList(selector);
    for (int i = 0; list[i].title != nullptr; ++i)
        if (std::strcmp(list[i].title, title) == 0)
            return list[i].layout;
    return nullptr;
}

// The first leaf with exactly this name, in drawing order. The result is a copy of the leaf, so it
// outlives a temporary vector passed in, and its field pointer still refers to the constant
// tables.
std::optional<SdLeaf> LeafNamed(const std::vector<SdLeaf> &leaves, const char *name)
{
    for (const SdLeaf &l : leaves)
        if (std::strcmp(l.field->name, name) == 0)
            return l;
    return std::nullopt;
}

// Copies a value menu into strings, so that comparisons look at the text and not at pointers. A
// field without a menu gives an empty vector.
std::vector<std::string> Entries(const char *const *names)
{
    std::vector<std::string> out;
    for (; names != nullptr && *names != nullptr; ++names)
        out.emplace_back(*names);
    return out;
}

// Tells commands from the free and filter layouts by title, since the records carry no such mark.
// The blank in the prefix belongs to the form "CMD 17 - ...".
bool IsCommandLayout(const char *title)
{
    return std::strncmp(title, "CMD ", 4) == 0 || std::strcmp(title, "Any Command") == 0;
}

// Must equal what SdListSelector returns, for example (true, true) gives 2 + 1 = 3 for SD
// commands; the first test pins the same order to the lists.
constexpr int kMmcRsp = 0, kMmcCmd = 1, kSdRsp = 2, kSdCmd = 3;

} // namespace

// The counts leave out the null end entry. Adding or removing a built-in entry means changing its
// count here, and for a command also the total in the command coverage test.
TEST(SdLayoutLists, EntryCountsAndSelectors)
{
    EXPECT_EQ(SdLayoutEntryCount(SdCommandList), 46);
    EXPECT_EQ(SdLayoutEntryCount(SdResponseList), 12);
    EXPECT_EQ(SdLayoutEntryCount(MmcCommandList), 51);
    EXPECT_EQ(SdLayoutEntryCount(MmcResponseList), 9);
    EXPECT_EQ(SdLayoutList(SdListSelector(true, true)), SdCommandList);
    EXPECT_EQ(SdLayoutList(SdListSelector(true, false)), SdResponseList);
    EXPECT_EQ(SdLayoutList(SdListSelector(false, true)), MmcCommandList);
    EXPECT_EQ(SdLayoutList(SdListSelector(false, false)), MmcResponseList);
    // One step outside the range on either side: -1 and kSdListCount itself.
    EXPECT_EQ(SdLayoutList(-1), nullptr);
    EXPECT_EQ(SdLayoutList(4), nullptr);
    // Each list ends with the null entry.
    for (int s = 0; s < kSdListCount; ++s) {
        const SdLayoutEntry *list = SdLayoutList(s);
        const int n = SdLayoutEntryCount(list);
        EXPECT_EQ(list[n].layout, nullptr) << s;
        for (int i = 0; i < n; ++i)
            EXPECT_NE(list[i].layout, nullptr) << list[i].title;
    }
    // Both command lists begin with "Any Command", so a dialog may offer them from the second entry.
    EXPECT_STREQ(SdCommandList[0].title, "Any Command");
    EXPECT_STREQ(MmcCommandList[0].title, "Any Command");
    EXPECT_EQ(SdCommandList[0].layout, MmcCommandList[0].layout);
}

// Checks the border between built-in and user rows: n - 1 is the last built-in entry, n already
// belongs to the user commands, and no upper limit applies after that.
TEST(SdLayoutLists, RowsPastTheBuiltInEntriesOpenTheUserCommandLayout)
{
    for (int s = 0; s < kSdListCount; ++s) {
        const int n = SdLayoutEntryCount(SdLayoutList(s));
        EXPECT_EQ(SdLayoutForRow(s, n - 1), SdLayoutList(s)[n - 1].layout);
        EXPECT_EQ(SdLayoutForRow(s, n), SdUserCommandLayout);
        EXPECT_EQ(SdLayoutForRow(s, n + 40), SdUserCommandLayout);
        EXPECT_EQ(SdLayoutForRow(s, -1), nullptr);
    }
    EXPECT_EQ(SdLayoutForRow(7, 0), nullptr);
    // Record 2 follows the start and transmission bits. The flags are compared whole: the index is
    // decimal and taken from the title, but without SDF_TITLEDESC, unlike in the numbered built-in
    // commands.
    const SdFieldDesc &command = SdUserCommandLayout[2];
    EXPECT_STREQ(command.name, "Command");
    EXPECT_EQ(command.flags, SDF_NOMENU | SDF_DEC | SDF_TITLENUM);
}

// The filter must be the last entry of each list and occur there once, and the free layouts must
// be the same arrays everywhere, because callers compare addresses.
TEST(SdLayoutLists, FilterAndFreeLayoutsAreSharedAcrossTheLists)
{
    for (int s = 0; s < kSdListCount; ++s) {
        const SdLayoutEntry *list = SdLayoutList(s);
        const int n = SdLayoutEntryCount(list);
        EXPECT_STREQ(list[n - 1].title, "Filter");
        EXPECT_TRUE(SdIsFilterLayout(list[n - 1].layout));
        EXPECT_EQ(Layout(s, "User Defined(48bit)"), User48Layout) << s;
        // A 136-bit token occurs only as a response, so for the command lists the lookup has to
        // come back null.
        const bool responses = s == kMmcRsp || s == kSdRsp;
        EXPECT_EQ(Layout(s, "User Defined(136bit)"), responses ? User136Layout : nullptr) << s;
        int filters = 0;
        for (int i = 0; i < n; ++i)
            filters += SdIsFilterLayout(list[i].layout) ? 1 : 0;
        EXPECT_EQ(filters, 1) << s;
    }
    // Identity, not contents: a copy of the filter's records is no filter.
    EXPECT_FALSE(SdIsFilterLayout(User48Layout));
}

// The set holds addresses, so two arrays with equal text would count as two lists. Menus shared by
// many fields count once, which makes an accidental copy of a menu show up in the total.
TEST(SdValueNames, ThirtyThreeListsEachStartingWithDontCare)
{
    // The 32 lists of the menus plus the eMMC transfer-speed multiplier's own list.
    std::set<const char *const *> lists;
    for (const SdFieldDesc *layout : AllLayouts()) {
        for (const SdLeaf &leaf : SdLeaves(layout)) {
            const char *const *names = leaf.field->valueNames;
            if (names == nullptr)
                continue;
            lists.insert(names);
            const std::string first = names[0];
            // For a single bit the digits 0 and 1 read the same in binary and hexadecimal, so its
            // menu may leave out the "h" in the don't-care choice.
            if (leaf.field->width == 1)
                EXPECT_TRUE(first == "X (Any)" || first == "Xh (Any)") << leaf.field->name;
            else
                EXPECT_EQ(first, "Xh (Any)") << leaf.field->name;
            // Every further entry starts with a value in the field's radix, then a blank.
            for (const std::string &entry : Entries(names + 1)) {
                // The text before the first blank is the value: "2h (sector mode)" gives "2h",
                // then "2" once the suffix is cut off.
                const auto blank = entry.find(' ');
                ASSERT_NE(blank, std::string::npos) << entry;
                QString value = QString::fromStdString(entry.substr(0, blank));
                if (value.endsWith('h'))
                    value.chop(1);
                bool ok = false;
                const uint v = value.toUInt(&ok, 16);
                EXPECT_TRUE(ok) << entry;
                // The value must fit its field: "Ah (Slp)" is 10, below 1 << 4 = 16 for the
                // four-bit CURRENT_STATE. The shift also requires a field with a menu to be
                // narrower than 32 bits.
                EXPECT_LT(v, 1u << leaf.field->width) << entry;
            }
        }
    }
    EXPECT_EQ(lists.size(), 33u);
}

// Works on the unexpanded records, where a register group is one record. That keeps the positions
// fixed from both ends: start, transmission and command in front, CRC and end bit behind, and the
// argument in between.
TEST(SdLayoutCoverage, CommandLayoutsCoverTheTokenAndTheirArguments)
{
    int checked = 0;
    for (int s : {kSdCmd, kMmcCmd}) {
        const SdLayoutEntry *list = SdLayoutList(s);
        for (int i = 0; list[i].title != nullptr; ++i) {
            if (!IsCommandLayout(list[i].title))
                continue;
            SCOPED_TRACE(list[i].title);
            const auto records = SdRecords(list[i].layout);
            // Three leading records, at least one for the argument, and two at the end make six.
            // This has to stop the test early, as the indexing below relies on it.
            ASSERT_GE(records.size(), 6u);
            EXPECT_STREQ(records[0]->name, "Start");
            EXPECT_STREQ(records[2]->name, "Command");
            EXPECT_STREQ(records[records.size() - 2]->name, "CRC");
            EXPECT_STREQ(records.back()->name, "End Bit");
            // The argument records run from token bit 39 to 8.
            EXPECT_EQ(records[3]->topBit, 39);
            // The lowest argument bit must be 8, since the CRC takes bits 7 to 1 and the end bit
            // is 0. A last byte with top bit 15 and width 8 gives 15 - 8 + 1 = 8.
            const SdFieldDesc *lastArg = records[records.size() - 3];
            EXPECT_EQ(lastArg->topBit - lastArg->width + 1, 8);
            ++checked;
        }
    }
    // Each command list has two entries that are no commands, the free 48-bit layout and the
    // filter: 46 - 2 = 44 and 51 - 2 = 49. The total also catches a title that no longer matches
    // the prefix.
    EXPECT_EQ(checked, 44 + 49); // all entries but the free and filter layouts

    // The loop above goes by list titles, so the user command layout needs its own check.
    const auto user = SdRecords(SdUserCommandLayout);
    EXPECT_EQ(user[3]->topBit, 39);
}

// Adds up the leaf widths, so register groups count through their members. The sum alone would not
// notice a gap balanced by an overlap; the test of the descending top bits covers that.
TEST(SdLayoutCoverage, EveryLayoutCoversItsTokenWithoutGapOrOverlap)
{
    for (const SdFieldDesc *layout : AllLayouts()) {
        // The filter describes eight separate command bytes and not one token, so neither its sum
        // nor its last bit follows the rule.
        if (SdIsFilterLayout(layout))
            continue;
        const auto leaves = SdLeaves(layout);
        ASSERT_FALSE(leaves.empty());
        SCOPED_TRACE(leaves.front().field->name);
        // Top bit 135 means 136 bits or 17 bytes, top bit 47 means 48 bits or 6 bytes.
        const int top = SdIs136BitLayout(layout) ? 135 : 47;
        EXPECT_EQ(layout[0].topBit, top);
        int covered = 0;
        for (const SdLeaf &leaf : leaves)
            covered += leaf.field->width;
        EXPECT_EQ(covered, top + 1);
        EXPECT_EQ(leaves.back().tokenTop, 0);
        EXPECT_EQ(SdTokenBytes(layout), top == 135 ? 17 : 6);
    }
}

// Each record must begin right below the one before it: start at 47 with width 1, transmission at
// 46 with width 1, command at 45 with width 6, argument at 39. Groups are checked as arrays of
// their own because their top bits count register bits.
TEST(SdLayoutCoverage, TopBitsRunDownThroughEveryArray)
{
    std::vector<const SdFieldDesc *> arrays = AllLayouts();
    for (const SdFieldDesc *g : AllGroups())
        arrays.push_back(g);
    EXPECT_EQ(AllGroups().size(), 15u); // 14 register groups and the free byte group
    for (const SdFieldDesc *array : arrays) {
        // The filter's top bits jump back to 47 after every third record.
        if (SdIsFilterLayout(array))
            continue;
        const auto records = SdRecords(array);
        for (size_t i = 1; i < records.size(); ++i)
            EXPECT_EQ(records[i]->topBit, records[i - 1]->topBit - records[i - 1]->width)
                << records[0]->name << " / " << records[i]->name;
        for (const SdFieldDesc *d : records) {
            EXPECT_GE(d->width, 1) << d->name;
            // The widest record is a whole CID or eMMC CSD register without its lowest bit, bits
            // 127 to 1.
            EXPECT_LE(d->width, 127) << d->name;
            // Expansion puts the members in the group's place, so a different sum would shift
            // every later field of the token.
            if (d->members != nullptr) {
                int sum = 0;
                for (const SdFieldDesc *m : SdRecords(d->members))
                    sum += m->width;
                EXPECT_EQ(sum, d->width) << d->name;
            }
        }
        // The all-zero end record.
        const SdFieldDesc &end = array[records.size()];
        EXPECT_TRUE(end.name == nullptr && end.label == nullptr && end.width == 0 && end.topBit == 0
                    && end.fixedText == nullptr && end.members == nullptr && end.valueNames == nullptr
                    && end.flags == 0 && end.description == nullptr);
    }
}

// Where each register group stands: (list, title, record index) -> register bits.
struct GroupUse
{
    // One of the four list constants; titles are looked up within this list only.
    int selector;
    const char *title;
    // Index into the layout's own array, with groups not expanded, so a group counts as one
    // record.
    int record;
    // Register bits, both ends included, so the group is top - bottom + 1 bits wide.
    int top, bottom;
    // Name of the closing seven-bit field where the group ends with one, or null to skip that
    // check.
    const char *lastName;
};

// Keeps no state; it exists so that each row of the table below runs as a test of its own.
class SdRegisterGroupRange : public ::testing::TestWithParam<GroupUse>
{
};

TEST_P(SdRegisterGroupRange, CoversItsRegisterBits)
{
    const GroupUse &u = GetParam();
    const SdFieldDesc *layout = Layout(u.selector, u.title);
    // A title that matches no entry gives null, and the next line would index it.
    ASSERT_NE(layout, nullptr);
    const SdFieldDesc *group = layout[u.record].members;
    ASSERT_NE(group, nullptr);
    const auto members = SdRecords(group);
    EXPECT_EQ(members.front()->topBit, u.top);
    const SdFieldDesc *last = members.back();
    EXPECT_EQ(last->topBit - last->width + 1, u.bottom);
    // Ties the group record in the layout to its members: bits 127 to 76 need a width of 127 - 76
    // + 1 = 52.
    EXPECT_EQ(layout[u.record].width, u.top - u.bottom + 1);
    // Such a register ends with its CRC in bits 7 to 1. Register bit 0 is left to the token's own
    // end bit, which is why the group stops at 1.
    if (u.lastName != nullptr) {
        EXPECT_STREQ(last->name, u.lastName);
        EXPECT_EQ(last->topBit, 7);
        EXPECT_EQ(last->width, 7);
    }
}

// The CSD is split into three groups, 127-76, 75-47 and 46-1, of 52 + 29 + 46 = 127 bits. The
// first is listed for Ver.1 and the last for Ver.2 only, as the CSD version test shows that both
// versions share those arrays.
INSTANTIATE_TEST_SUITE_P(Groups, SdRegisterGroupRange, ::testing::Values(
    GroupUse{kSdRsp, "SD R1", 3, 31, 16, nullptr},
    GroupUse{kSdRsp, "SD R1", 4, 15, 0, nullptr},
    GroupUse{kSdRsp, "SD R6(RCA)", 5, 15, 0, nullptr},
    GroupUse{kMmcRsp, "MMC R1", 3, 31, 16, nullptr},
    GroupUse{kMmcRsp, "MMC R1", 4, 15, 0, nullptr},
    GroupUse{kSdRsp, "SD R3(OCR)", 3, 31, 0, nullptr},
    GroupUse{kSdRsp, "SD R4(I/O OCR)", 8, 23, 0, nullptr},
    GroupUse{kMmcRsp, "MMC R3(OCR)", 3, 31, 0, nullptr},
    GroupUse{kMmcCmd, "CMD 1 - SEND_OP_COND", 3, 31, 0, nullptr},
    GroupUse{kSdRsp, "SD R2(CID)", 3, 127, 1, "CRC"},
    GroupUse{kMmcRsp, "MMC R2(CID)", 3, 127, 1, "CRC"},
    GroupUse{kSdRsp, "SD R2(CSD Ver.1)", 3, 127, 76, nullptr},
    GroupUse{kSdRsp, "SD R2(CSD Ver.1)", 4, 75, 47, nullptr},
    GroupUse{kSdRsp, "SD R2(CSD Ver.2)", 4, 75, 47, nullptr},
    GroupUse{kSdRsp, "SD R2(CSD Ver.2)", 5, 46, 1, "CRC"},
    GroupUse{kMmcRsp, "MMC R2(CSD)", 3, 127, 1, "CRC"},
    GroupUse{kSdRsp, "User Defined(48bit)", 3, 39, 1, nullptr}));

// Eight commands of three records each, 1 + 1 + 6 bits, give 24 records and 64 bits. Every triple
// starts again at top bit 47, so i % 3 picks the expected position.
TEST(SdLayoutCoverage, FilterHoldsEightCommandBytes)
{
    const auto records = SdRecords(SdFilterLayout);
    ASSERT_EQ(records.size(), 24u);
    int bits = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const SdFieldDesc *d = records[i];
        bits += d->width;
        static const int tops[3] = {47, 46, 45};
        static const int widths[3] = {1, 1, 6};
        EXPECT_EQ(d->topBit, tops[i % 3]);
        EXPECT_EQ(d->width, widths[i % 3]);
    }
    EXPECT_EQ(bits, 64);
    // No SDF_TITLENUM here: the title "Filter" holds no number to start the edit with.
    EXPECT_EQ(records[2]->flags, SDF_NOMENU | SDF_DEC);
    EXPECT_STREQ(records[23]->description, "LA will trigger on those Command not in the input list.");
    // Record 21 = 7 * 3 is the start bit of the eighth command, and record 23 is that command's
    // index.
    EXPECT_STREQ(records[21]->fixedText, "0");
}

// SDF_FIXED and fixedText must come together, in both directions. The form of the text then
// depends on the width first and on SDF_BIN second, so a single bit has no suffix even when it is
// flagged binary.
TEST(SdFieldConventions, FixedTextsHaveTheFormTheirFieldAsks)
{
    const QRegularExpression bin("^[01]+b$"), hex("^[0-9A-F]+h$");
    int fixedCount = 0;
    for (const SdFieldDesc *layout : AllLayouts()) {
        std::vector<const SdFieldDesc *> fields;
        SdExpand(layout, fields);
        for (const SdFieldDesc *d : fields) {
            SCOPED_TRACE(d->name);
            const bool fixed = (d->flags & SDF_FIXED) != 0;
            EXPECT_EQ(fixed, d->fixedText != nullptr);
            if (!fixed)
                continue;
            ++fixedCount;
            const QString text = QString::fromUtf8(d->fixedText);
            if (d->width == 1) {
                EXPECT_TRUE(text == "0" || text == "1") << d->fixedText;
            } else if (d->flags & SDF_BIN) {
                EXPECT_TRUE(bin.match(text).hasMatch()) << d->fixedText;
                // Binary texts show every bit: "111111b" has six digits without its suffix and
                // belongs to a six-bit field.
                EXPECT_EQ(text.size() - 1, d->width);
            } else {
                EXPECT_TRUE(hex.match(text).hasMatch()) << d->fixedText;
                bool ok = false;
                // Hexadecimal texts only have to fit: "27h" is 39, below 1 << 6 = 64. Such a field
                // must be narrower than 32 bits for the shift.
                EXPECT_LT(text.chopped(1).toUInt(&ok, 16), 1u << d->width);
            }
        }
    }
    // A rough lower limit, so that the test cannot pass by finding hardly any fixed fields.
    EXPECT_GT(fixedCount, 100);
}

// The flag must be present on the last leaf of each token and absent everywhere else. The filter
// has no end bit, so none of its fields may carry the flag.
TEST(SdFieldConventions, OnlyTheEndBitIsLeftOutOfThePattern)
{
    for (const SdFieldDesc *layout : AllLayouts()) {
        const auto leaves = SdLeaves(layout);
        for (size_t i = 0; i < leaves.size(); ++i) {
            const SdFieldDesc *d = leaves[i].field;
            const bool endBit = i + 1 == leaves.size() && !SdIsFilterLayout(layout);
            EXPECT_EQ((d->flags & SDF_NOMATCH) != 0, endBit) << d->name;
            if (endBit) {
                EXPECT_STREQ(d->name, "End Bit");
                EXPECT_STREQ(d->fixedText, "1");
                EXPECT_EQ(d->flags, SDF_FIXED | SDF_NOMENU | SDF_NOMATCH);
                EXPECT_EQ(leaves[i].tokenTop, 0);
            }
        }
    }
}

// Entry 0 is "Any Command", whose title has neither a number nor a description to borrow, so its
// index field is plain hexadecimal. The numbered commands take both from their title. Flags are
// compared for equality, so an extra flag fails as well.
TEST(SdFieldConventions, CommandIndexFlagsByLayout)
{
    for (int s : {kSdCmd, kMmcCmd}) {
        const SdLayoutEntry *list = SdLayoutList(s);
        for (int i = 0; list[i].title != nullptr; ++i) {
            if (!IsCommandLayout(list[i].title))
                continue;
            const SdFieldDesc &command = list[i].layout[2];
            const uint32_t want = i == 0 ? SDF_NOMENU : (SDF_NOMENU | SDF_DEC | SDF_TITLENUM | SDF_TITLEDESC);
            EXPECT_EQ(command.flags, want) << list[i].title;
            // Commands come from the host, so their transmission bit is fixed at 1.
            EXPECT_STREQ(list[i].layout[1].fixedText, "1") << list[i].title;
        }
    }
    // Responses come from the card: transmission bit fixed 0.
    for (int s : {kSdRsp, kMmcRsp}) {
        const SdLayoutEntry *list = SdLayoutList(s);
        for (int i = 0; list[i].title != nullptr; ++i) {
            const SdFieldDesc *layout = list[i].layout;
            // The free 48-bit layout also stands in the command lists, so the free layouts are not
            // held to the response direction, and the filter holds commands.
            if (SdIsFilterLayout(layout) || layout == User48Layout || layout == User136Layout)
                continue;
            EXPECT_STREQ(layout[1].fixedText, "0") << list[i].title;
        }
    }
}

// A title's first number is its command index, so the wording of a title is part of the data: a
// digit placed before the index would change the value the edit starts with.
TEST(SdEditorCases, TitleNumberStartsTheCommandField)
{
    // The editors' expression for the first number of a title.
    const QRegularExpression number(R"((-?\d+(?:[\.,]\d+(?:e\d+)?)?))");
    for (int s : {kSdCmd, kMmcCmd}) {
        const SdFieldDesc *layout = Layout(s, "CMD 17 - READ_SINGLE_BLOCK");
        ASSERT_NE(layout, nullptr);
        EXPECT_STREQ(SdRecords(layout)[3]->name, "Data Address[31:24]");
        EXPECT_TRUE(layout[2].flags & SDF_TITLENUM);
        // The match stops at the blank after 17, and the dash that follows is not taken as a sign
        // because the first match has already ended.
        EXPECT_EQ(number.match("CMD 17 - READ_SINGLE_BLOCK").captured(1).toInt(), 17);
    }
    // The three eMMC CMD 0 entries fix their argument bytes.
    const struct
    {
        const char *title;
        const char *bytes[4];
    } idle[] = {{"CMD 0 - GO_IDLE_STATE", {"00h", "00h", "00h", "00h"}},
                {"CMD 0 - GO_PRE_IDLE_STATE", {"F0h", "F0h", "F0h", "F0h"}},
                {"CMD 0 - BOOT_INITIATION", {"FFh", "FFh", "FFh", "FAh"}}};
    // All three titles yield index 0, so only the fixed argument bytes tell these commands apart.
    for (const auto &c : idle) {
        const SdFieldDesc *layout = Layout(kMmcCmd, c.title);
        ASSERT_NE(layout, nullptr) << c.title;
        // Records 3 to 6 are the argument bytes in transmission order, the most significant one
        // first.
        for (int b = 0; b < 4; ++b) {
            EXPECT_STREQ(layout[3 + b].fixedText, c.bytes[b]) << c.title;
            EXPECT_EQ(layout[3 + b].flags, SDF_FIXED | SDF_NOMENU);
        }
        EXPECT_EQ(number.match(c.title).captured(1).toInt(), 0);
    }
    // Bit 38 of the two SET_BLOCK_COUNT forms: fixed without SDF_NOMENU.
    EXPECT_STREQ(Layout(kMmcCmd, "CMD 23 - SET_BLOCK_COUNT(non-packed)")[4].fixedText, "0");
    EXPECT_STREQ(Layout(kMmcCmd, "CMD 23 - SET_BLOCK_COUNT(packed)")[4].fixedText, "1");
    EXPECT_EQ(Layout(kMmcCmd, "CMD 23 - SET_BLOCK_COUNT(packed)")[4].flags, SDF_FIXED);
}

// Label runs: (label, first token bit, last token bit) in drawing order.
std::vector<std::tuple<std::string, int, int>> LabelRuns(const SdFieldDesc *layout, int from, int to)
{
    // A field with a null label extends the run before it, while any label of its own opens a new
    // run, even one with the same text. The window goes by a leaf's top bit only, and the first
    // leaf inside it opens a run under leaf.label whether or not its field has a label.
    std::vector<std::tuple<std::string, int, int>> runs;
    for (const SdLeaf &leaf : SdLeaves(layout)) {
        if (leaf.tokenTop > from || leaf.tokenTop < to)
            continue;
        const int bottom = leaf.tokenTop - leaf.field->width + 1;
        if (leaf.field->label == nullptr && !runs.empty())
            std::get<2>(runs.back()) = bottom;
        else
            runs.emplace_back(leaf.label, leaf.tokenTop, bottom);
    }
    return runs;
}

TEST(SdEditorCases, UnlabelledVoltageBitsWidenThePrecedingLabel)
{
    using Run = std::tuple<std::string, int, int>;
    // Two runs with the same text are expected, not one of sixteen bits: the field at bit 23
    // repeats the label and so starts again.
    EXPECT_EQ(LabelRuns(Layout(kSdCmd, "CMD 5 - IO_SEND_OP_COND"), 31, 16),
              (std::vector<Run>{{"VDD_VOLT", 31, 24}, {"VDD_VOLT", 23, 16}}));
    // SD R3: OCR bits 23-16 at token bits 31-24, then "V" at OCR bit 15.
    EXPECT_EQ(LabelRuns(Layout(kSdRsp, "SD R3(OCR)"), 31, 23),
              (std::vector<Run>{{"VDD_VOLT", 31, 24}, {"V", 23, 23}}));
    EXPECT_EQ(LabelRuns(Layout(kSdRsp, "SD R4(I/O OCR)"), 31, 16),
              (std::vector<Run>{{"VDD_VOLT", 31, 24}, {"VDD_VOLT", 23, 16}}));
}

// CMD 1 and R3 point to the same member array, so a change to the eMMC OCR fields reaches both the
// command and the response.
TEST(SdEditorCases, EmmcOcrGroupExpandsInCommandOneAndResponseThree)
{
    const SdFieldDesc *cmd1 = Layout(kMmcCmd, "CMD 1 - SEND_OP_COND");
    const SdFieldDesc *r3 = Layout(kMmcRsp, "MMC R3(OCR)");
    ASSERT_TRUE(cmd1 && r3);
    EXPECT_EQ(cmd1[3].members, r3[3].members);
    EXPECT_EQ(SdRecords(cmd1[3].members).size(), 21u);
    const auto leaves = SdLeaves(cmd1);
    const std::optional<SdLeaf> power = LeafNamed(leaves, "Card power up status bit");
    ASSERT_TRUE(power);
    // Token bit = register bit + 8, because the CRC and the end bit lie below the argument. The
    // power-up bit, register bit 31, lands on 39, and the 1.7-1.95V bit at token bit 15 is
    // register bit 7.
    EXPECT_EQ(power->tokenTop, 39);
    EXPECT_EQ(LeafNamed(leaves, "1.7-1.95V")->tokenTop, 15);
    const std::optional<SdLeaf> access = LeafNamed(leaves, "Access mode");
    EXPECT_EQ(Entries(access->field->valueNames),
              (std::vector<std::string>{"Xh (Any)", "0h (byte mode)", "2h (sector mode)"}));
    // R3 fixes its check bits in place of the index and the CRC.
    EXPECT_STREQ(r3[2].fixedText, "111111b");
    EXPECT_STREQ(r3[4].fixedText, "1111111b");
    EXPECT_EQ(r3[4].flags, SDF_FIXED | SDF_NOMENU | SDF_BIN);
}

// Both cards have a field of this name but different menus. The leading 1u is the don't-care
// choice, followed by nine states for SD and eleven for eMMC.
TEST(SdEditorCases, CurrentStateOffersNineOrElevenStates)
{
    const std::optional<SdLeaf> sd = LeafNamed(SdLeaves(Layout(kSdRsp, "SD R1")), "CURRENT_STATE");
    const std::optional<SdLeaf> mmc = LeafNamed(SdLeaves(Layout(kMmcRsp, "MMC R1")), "CURRENT_STATE");
    ASSERT_TRUE(sd && mmc);
    EXPECT_EQ(Entries(sd->field->valueNames).size(), 1u + 9u);
    EXPECT_EQ(Entries(mmc->field->valueNames).size(), 1u + 11u);
    EXPECT_EQ(Entries(mmc->field->valueNames).back(), "Ah (Slp)");
    // The field's top bit is 12 in the register, plus the eight token bits below the argument.
    EXPECT_EQ(sd->tokenTop, 12 + 8);
    EXPECT_EQ(sd->field->width, 4);
    const std::optional<SdLeaf> exception = LeafNamed(SdLeaves(Layout(kMmcRsp, "MMC R1")), "EXCEPTION_EVENT");
    EXPECT_EQ(Entries(exception->field->valueNames),
              (std::vector<std::string>{"Xh (Any)", "0h (No event)", "1h (An exception event has occurred)"}));
}

// The fixed text must agree with the decimal index: 27h = 2 * 16 + 7 = 39 and 28h = 40. Both fit
// the six index bits 45 to 40.
TEST(SdEditorCases, EmmcR4AndR5FixTheirCommandIndex)
{
    const struct
    {
        const char *title;
        const char *fixed;
        unsigned index;
    } cases[] = {{"MMC R4", "27h", 39}, {"MMC R5", "28h", 40}};
    for (const auto &c : cases) {
        const SdFieldDesc &index = Layout(kMmcRsp, c.title)[2];
        EXPECT_STREQ(index.fixedText, c.fixed);
        EXPECT_EQ(index.flags, SDF_FIXED | SDF_NOMENU);
        EXPECT_EQ(QString(c.fixed).chopped(1).toUInt(nullptr, 16), c.index);
        EXPECT_EQ(index.topBit, 45);
        EXPECT_EQ(index.width, 6);
    }
}

// The first and last groups are the same arrays in both versions, so an edit there changes both.
// VDD_R_CURR_MIN belongs to the Ver.1 middle group and serves to tell the two apart.
TEST(SdEditorCases, CsdVersionsDifferOnlyInTheMiddleGroup)
{
    const SdFieldDesc *v1 = Layout(kSdRsp, "SD R2(CSD Ver.1)");
    const SdFieldDesc *v2 = Layout(kSdRsp, "SD R2(CSD Ver.2)");
    EXPECT_EQ(v1[3].members, v2[3].members);
    EXPECT_NE(v1[4].members, v2[4].members);
    EXPECT_EQ(v1[5].members, v2[5].members);
    EXPECT_TRUE(LeafNamed(SdLeaves(v1), "VDD_R_CURR_MIN"));
    EXPECT_FALSE(LeafNamed(SdLeaves(v2), "VDD_R_CURR_MIN"));
    const std::optional<SdLeaf> version = LeafNamed(SdLeaves(v1), "CSD_STRUCTURE");
    // Menu texts are compared letter for letter, so a changed wording in the table needs the same
    // change here.
    EXPECT_EQ(Entries(version->field->valueNames),
              (std::vector<std::string>{"Xh (Any)", "0h (Verion 1.0)", "1h (Verion 2.0)"}));
    // The eMMC year code's help text begins with five blanks.
    const std::optional<SdLeaf> year = LeafNamed(SdLeaves(Layout(kMmcRsp, "MMC R2(CID)")), "Manufacturing Year Code");
    ASSERT_TRUE(year);
    EXPECT_EQ(std::string(year->field->description).substr(0, 6), "     E");
    EXPECT_EQ(Entries(year->field->valueNames).back(), "Fh (2012 only)");
}

// The multiplier menus differ in single values, 2.6 against 2.5 and 5.2 against 5.0, so pointing
// TRANM at the common list would be easy to overlook.
TEST(SdEditorCases, EmmcTransferSpeedMultiplierHasItsOwnValues)
{
    const auto mmc = SdLeaves(Layout(kMmcRsp, "MMC R2(CSD)"));
    const auto sd = SdLeaves(Layout(kSdRsp, "SD R2(CSD Ver.2)"));
    // Searches by label instead of name and skips fields without one; an unknown label gives an
    // empty vector, which must not be indexed.
    const auto entries = [](const std::vector<SdLeaf> &leaves, const char *label) {
        for (const SdLeaf &l : leaves)
            if (l.field->label != nullptr && std::strcmp(l.field->label, label) == 0)
                return Entries(l.field->valueNames);
        return std::vector<std::string>{};
    };
    // Place 0 holds the don't-care choice, so here the index equals the value: entry 6 is 6h and
    // entry 11 is Bh.
    EXPECT_EQ(entries(mmc, "TRANM")[6], "6h (2.6)");
    EXPECT_EQ(entries(mmc, "TRANM")[11], "Bh (5.2)");
    EXPECT_EQ(entries(mmc, "TAACM")[6], "6h (2.5)");
    EXPECT_EQ(entries(sd, "TRANV")[11], "Bh (5.0)");
    EXPECT_EQ(entries(sd, "TAACV")[6], "6h (2.5)");
}
