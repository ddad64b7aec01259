// cJxBiSSSettings on the layer's settings copy: defaults, the upgrade of each older version, the
// clamps of every getter and the setters' masks, as table rows.
#include "plugins/dec_biss/BissSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Every byte starts at zero, so checks on words nobody wrote have a known value to compare with.
// dwSize is set after the memset, which would otherwise wipe it.
PluginSettingsV2 blank()
{
    PluginSettingsV2 s;
    std::memset(&s, 0, sizeof s);
    s.dwSize = sizeof s;
    return s;
}

// Each call builds a new block from zeros, so a row may spoil its copy without touching the next
// one.
PluginSettingsV2 defaults()
{
    PluginSettingsV2 s = blank();
    cJxBiSSSettings(&s).SetDefaults();
    return s;
}

// The fields as the getters read them.
struct Reading {
    // Rows fill this by position, so a field added or moved here must also change in read(),
    // expectReading() and every wanted row. Swapping two of the ints would still compile.
    int mode, length, effective, alignment, position, singleTurn, multiTurn, crcWidth, protocol, phase;
    bool autoLength, combine;
    uint32_t poly;
};

// Goes through the getters, so the result holds the clamped values. A raw word has to be checked
// separately, as the rows do in their extra step.
Reading read(PluginSettingsV2 &s)
{
    const cJxBiSSSettings v(&s);
    return {v.Mode(),          v.DataLength(), v.EffectiveDataLength(), v.Alignment(), v.PositionBits(),
            v.SingleTurnBits(), v.MultiTurnBits(), v.CrcWidth(),         v.Protocol(),  v.SloPhase(),
            v.Auto(),          v.Combine(),    v.CrcPolynomial()};
}

// EXPECT rather than ASSERT lets one failing row list every field that differs.
void expectReading(const Reading &got, const Reading &want)
{
    EXPECT_EQ(got.mode, want.mode);
    EXPECT_EQ(got.length, want.length);
    EXPECT_EQ(got.effective, want.effective);
    EXPECT_EQ(got.alignment, want.alignment);
    EXPECT_EQ(got.position, want.position);
    EXPECT_EQ(got.singleTurn, want.singleTurn);
    EXPECT_EQ(got.multiTurn, want.multiTurn);
    EXPECT_EQ(got.crcWidth, want.crcWidth);
    EXPECT_EQ(got.protocol, want.protocol);
    EXPECT_EQ(got.phase, want.phase);
    EXPECT_EQ(got.autoLength, want.autoLength);
    EXPECT_EQ(got.combine, want.combine);
    EXPECT_EQ(got.poly, want.poly);
}

} // namespace

TEST(BissSettings, DefaultsAreTheDocumentedWords)
{
    PluginSettingsV2 s = blank();
    // Three markers are set before the defaults: word 20 must be cleared, channel word 0
    // overwritten, and channel word 2 left at 5.
    s.dwSettings[20] = 77;
    s.iChannelMap[0] = 9;
    s.iChannelMap[2] = 5;
    cJxBiSSSettings(&s).SetDefaults();
    // Mode 2 sits from bit 8, the length of 12 bits from bit 12, and bit 29 turns the automatic
    // length on.
    EXPECT_EQ(s.dwSettings[0], 2u << 8 | 12u << 12 | 1u << 29);
    EXPECT_EQ(s.dwSettings[1], 0x70555200u); // slots 0..7: 0, 0, 2, 5, 5, 5, 0, 7
    // Colour slot 8 is the low nibble here, and the top byte, which holds the phase, is 0.
    EXPECT_EQ(s.dwSettings[2], 13u);
    // In order: single-turn bits 8, CRC width 6, polynomial 0x43, word 6, then alignment and
    // protocol, the last three all 0.
    const uint32_t words3to8[6] = {8, 6, 0x43, 0, 0, 0};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(s.dwSettings[3 + k], words3to8[k]) << k;
    EXPECT_EQ(s.dwSettings[20], 0u);
    EXPECT_EQ(s.iChannelMap[0], 0);
    EXPECT_EQ(s.iChannelMap[1], 1);
    EXPECT_EQ(s.iChannelMap[2], 5) << "only the two inputs are written";
    EXPECT_EQ(s.dwInputCount, 2u);
    // 9 is the valid bit 0 plus version 4 stored from bit 1: 1 | 4 << 1.
    EXPECT_EQ(s.wDecoderFlags, 9u);
}

TEST(BissSettings, UpgradePathsAndClampsAsRows)
{
    struct Row {
        const char *name;
        std::function<void(PluginSettingsV2 &)> setUp; // on a defaults block
        // False leaves the words as setUp wrote them, which shows that the getters clamp without
        // help from Upgrade.
        bool upgrade;
        Reading want;
        // Checks raw words that the clamping getters would hide or that Reading does not carry. An
        // empty function is skipped.
        std::function<void(const PluginSettingsV2 &)> extra = nullptr;
    };
    const Reading fresh = {2, 12, 12, 0, 12, 8, 4, 6, 0, 0, true, false, 0x43};
    // In every row position = effective - alignment, and multiTurn = position - singleTurn but not
    // below 0. For example, alignment 20 on 12 bits reads 11, which leaves 12 - 11 = 1 position
    // bit, and 1 - 8 reads as 0.
    const Row rows[] = {
        {"bit 0 clear: the defaults",
         [](PluginSettingsV2 &s) {
             s.wDecoderFlags = 8; // version 4 but not valid
             // If this word survived, the length would read 0x45 = 69 instead of 12.
             s.dwSettings[0] = 0x12345678;
             s.dwSettings[4] = 2;
         },
         true, fresh},
        {"version 0 keeps mode, length and colours",
         [](PluginSettingsV2 &s) {
             // Only the valid bit is set, so the version above it is 0. The later rows use 5 for
             // version 2 and 7 for version 3.
             s.wDecoderFlags = 1;
             s.dwSettings[0] = 1u << 8 | 20u << 12 | 1u << 28; // master view, 20 bits, combine, auto off
             s.dwSettings[1] = 0x11111111;
             // From here to word 8 each value differs from its default and must be reset.
             // Single-turn 30 goes back to 8, so 20 - 8 gives 12 multi-turn bits.
             s.dwSettings[3] = 30;
             s.dwSettings[4] = 9;
             s.dwSettings[5] = 0x1234;
             s.dwSettings[6] = 5;
             s.dwSettings[7] = 3;
             s.dwSettings[8] = 1;
         },
         true, {1, 20, 20, 0, 20, 8, 12, 6, 0, 0, true, false, 0x43},
         [](const PluginSettingsV2 &s) {
             EXPECT_EQ(s.dwSettings[1], 0x11111111u);
             // Reading has no field for word 6, so its reset from 5 shows only here.
             EXPECT_EQ(s.dwSettings[6], 0u);
             EXPECT_EQ(s.wDecoderFlags, 9u);
         }},
        {"version 2 clears only alignment and protocol and sets auto",
         [](PluginSettingsV2 &s) {
             s.wDecoderFlags = 5;
             // Auto is switched off and combine on: the upgrade must turn the first back on and
             // keep the second, along with the CRC width of 16.
             s.dwSettings[0] = (s.dwSettings[0] & ~(1u << 29)) | 1u << 28;
             s.dwSettings[7] = 3;
             s.dwSettings[8] = 1;
             s.dwSettings[4] = 16;
         },
         true, {2, 12, 12, 0, 12, 8, 4, 16, 0, 0, true, true, 0x43}},
        {"version 3 sets auto only",
         [](PluginSettingsV2 &s) {
             s.wDecoderFlags = 7;
             s.dwSettings[0] &= ~(1u << 29);
             // Unlike in version 2, alignment and protocol are already valid and must survive: 12
             // - 3 = 9 position bits, of which 8 are single-turn and 1 is multi-turn.
             s.dwSettings[7] = 3;
             s.dwSettings[8] = 1;
         },
         true, {2, 12, 12, 3, 9, 8, 1, 6, 1, 0, true, false, 0x43}},
        {"alignment 20 on length 12 reads 11, and Upgrade lowers ST to the one position bit",
         [](PluginSettingsV2 &s) { s.dwSettings[7] = 20; }, true, {2, 12, 12, 11, 1, 1, 0, 6, 0, 0, true, false, 0x43},
         [](const PluginSettingsV2 &s) { EXPECT_EQ(s.dwSettings[3], 1u); }},
        {"alignment 20 without Upgrade leaves word 3", [](PluginSettingsV2 &s) { s.dwSettings[7] = 20; }, false,
         {2, 12, 12, 11, 1, 8, 0, 6, 0, 0, true, false, 0x43}},
        {"auto with detected length 0 reads the configured one",
         [](PluginSettingsV2 &s) { cJxBiSSSettings(&s).SetDetectedLength(0); }, false, fresh},
        {"auto with a detected length reads it",
         [](PluginSettingsV2 &s) { cJxBiSSSettings(&s).SetDetectedLength(26); }, false,
         {2, 12, 26, 0, 26, 8, 18, 6, 0, 0, true, false, 0x43}},
        {"a detected length without auto is not used",
         [](PluginSettingsV2 &s) {
             cJxBiSSSettings(&s).SetDetectedLength(26);
             // The detected 26 is stored first, so the reading of 12 comes from the auto switch
             // and not from a missing detection.
             cJxBiSSSettings(&s).SetAuto(false);
         },
         false, {2, 12, 12, 0, 12, 8, 4, 6, 0, 0, false, false, 0x43}},
        {"protocol 5 reads BiSS-C, CRC width 0 reads 1",
         [](PluginSettingsV2 &s) {
             s.dwSettings[8] = 5;
             s.dwSettings[4] = 0;
         },
         false, {2, 12, 12, 0, 12, 8, 4, 1, 0, 0, true, false, 0x43}},
        {"CRC width 40 reads 16", [](PluginSettingsV2 &s) { s.dwSettings[4] = 40; }, false,
         {2, 12, 12, 0, 12, 8, 4, 16, 0, 0, true, false, 0x43}},
        {"phase -70 is kept as 63 with its sign", [](PluginSettingsV2 &s) { cJxBiSSSettings(&s).SetSloPhase(-70); },
         false, {2, 12, 12, 0, 12, 8, 4, 6, 0, -63, true, false, 0x43},
         [](const PluginSettingsV2 &s) { EXPECT_EQ(s.dwSettings[2] >> 24, 0x80u | 63u); }},
        {"phase +5", [](PluginSettingsV2 &s) { cJxBiSSSettings(&s).SetSloPhase(5); }, false,
         {2, 12, 12, 0, 12, 8, 4, 6, 0, 5, true, false, 0x43}},
        // Word 3 as a count of 0 .. 64 bits, whatever a file holds: the words just past the int
        // range are no count, and Upgrade leaves them (no position is below 0).
        {"single-turn word 0x80000000 reads 0", [](PluginSettingsV2 &s) { s.dwSettings[3] = 0x80000000u; }, true,
         {2, 12, 12, 0, 12, 0, 12, 6, 0, 0, true, false, 0x43},
         [](const PluginSettingsV2 &s) { EXPECT_EQ(s.dwSettings[3], 0x80000000u); }},
        {"single-turn word 0x8000000B reads 0", [](PluginSettingsV2 &s) { s.dwSettings[3] = 0x8000000Bu; }, false,
         {2, 12, 12, 0, 12, 0, 12, 6, 0, 0, true, false, 0x43}},
        {"single-turn word 0xFFFFFFFF reads 0", [](PluginSettingsV2 &s) { s.dwSettings[3] = 0xFFFFFFFFu; }, false,
         {2, 12, 12, 0, 12, 0, 12, 6, 0, 0, true, false, 0x43}},
        {"single-turn word 0 is kept", [](PluginSettingsV2 &s) { s.dwSettings[3] = 0; }, false,
         {2, 12, 12, 0, 12, 0, 12, 6, 0, 0, true, false, 0x43}},
        {"single-turn word 100 reads 64", [](PluginSettingsV2 &s) { s.dwSettings[3] = 100; }, false,
         {2, 12, 12, 0, 12, 64, 0, 6, 0, 0, true, false, 0x43}},
        {"length 0: alignment 0", [](PluginSettingsV2 &s) {
             cJxBiSSSettings(&s).SetDataLength(0);
             // The usual upper limit of length - 1 would be -1 here, so this row pins the
             // alignment to 0.
             s.dwSettings[7] = 4;
         },
         false, {2, 0, 0, 0, 0, 8, 0, 6, 0, 0, true, false, 0x43}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh block per row keeps the rows independent of their order.
        PluginSettingsV2 s = defaults();
        r.setUp(s);
        // Upgrade has to run before the reading, and extra comes last so that it sees the final
        // words.
        if (r.upgrade)
            cJxBiSSSettings(&s).Upgrade();
        expectReading(read(s), r.want);
        if (r.extra)
            r.extra(s);
    }
}

TEST(BissSettings, SettersWriteOnlyTheirOwnBits)
{
    PluginSettingsV2 s = blank();
    // With all bits set, a setter that clears a neighbour's bit is caught. Only dwSettings is
    // filled; the channel map stays 0 from blank().
    std::memset(s.dwSettings, 0xFF, sizeof s.dwSettings);
    cJxBiSSSettings v(&s);
    v.SetDataLength(0x1FF);  // 8 bits
    EXPECT_EQ((s.dwSettings[0] >> 12) & 0xFF, 0xFFu);
    // 0x105 does not fit in 8 bits: the high bit is dropped and 5 remains.
    v.SetDataLength(0x105);
    EXPECT_EQ(v.DataLength(), 5);
    // Filling the length's own bits 12..19 with ones must give all ones again, which proves that
    // the other 24 bits were not touched.
    EXPECT_EQ(s.dwSettings[0] | (0xFFu << 12), 0xFFFFFFFFu) << "the other fields are kept";
    v.SetDetectedLength(0x7F); // 6 bits
    EXPECT_EQ(v.DetectedLength(), 0x3F);
    v.SetRegisterColumns(16);
    EXPECT_EQ(v.RegisterColumns(), 16);
    // A count of 15 is not stored as such; it reads back as 8.
    v.SetRegisterColumns(15);
    EXPECT_EQ(v.RegisterColumns(), 8);
    v.SetColourSlot(8, 3);
    EXPECT_EQ(s.dwSettings[2] & 0xF, 3u);
    // Slots outside 0..8 are ignored by the setter and read as 0, although the words around them
    // are still all ones.
    v.SetColourSlot(9, 0);
    v.SetColourSlot(-1, 0);
    EXPECT_EQ(v.ColourSlot(9), 0);
    EXPECT_EQ(s.dwSettings[1], 0xFFFFFFFFu);
    // Only the low 16 bits of a channel word are read.
    s.iChannelMap[0] = 0x12345;
    EXPECT_EQ(v.Channel(0), 0x2345);
    // Only inputs 0 and 1 exist, so a write to index 2 is dropped and a read gives 0.
    v.SetChannel(2, 7);
    EXPECT_EQ(s.iChannelMap[2], 0);
    EXPECT_EQ(v.Channel(2), 0);
    // Register modes use the control frame's CRC whatever the words say.
    v.SetMode(Biss::kSlaveView);
    EXPECT_EQ(v.RegisterAwareCrcWidth(), 4);
    EXPECT_EQ(v.RegisterAwareCrcPolynomial(), 0x13u);
    EXPECT_EQ(v.RegisterAwareCrcInitial(), 0u);
    // Outside the register modes the settings words count again, and these still hold the all-ones
    // fill.
    v.SetMode(Biss::kSingleCycle);
    EXPECT_EQ(v.RegisterAwareCrcWidth(), 1) << "a width word of -1 reads as the smallest";
    EXPECT_EQ(v.RegisterAwareCrcPolynomial(), 0xFFFFFFFFu);
}
