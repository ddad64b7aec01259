// The command tables' look-ups under the channel-group rules, and the labels of the records.
#include "plugins/dec_espi/EspiDecoder.h"
#include "plugins/dec_espi/EspiLabels.h"
#include "plugins/dec_espi/EspiSettings.h"
#include "plugins/dec_espi/EspiTables.h"

#include "plugins/framework/dialog/ColorPicker.h"

#include "testing/decodehost/FreshBlock.h"

#include <gtest/gtest.h>

#include <string>

using namespace Espi;

TEST(EspiTables, CycleTypesFollowTheOpcodesGroup)
{
    uint32_t group = 0;
    ASSERT_NE(FindOpcode(0x09, &group), nullptr);
    EXPECT_EQ(group, uint32_t(kGroupFlash));
    EXPECT_STREQ(FindCycleType(0x00, group)->name, "Flash Read");
    ASSERT_NE(FindOpcode(0x03, &group), nullptr);
    EXPECT_EQ(group, uint32_t(kGroupPeripheral));
    EXPECT_STREQ(FindCycleType(0x00, group)->name, "Memory Read 32");
    for (uint32_t g : {uint32_t(kGroupPeripheral), uint32_t(kGroupFlash)})
        EXPECT_STREQ(FindCycleType(0x06, g)->name, "Successful Completion Without Data");
    EXPECT_EQ(FindCycleType(0x06, kGroupOob), nullptr);
    EXPECT_EQ(FindOpcode(0x99, &group), nullptr);
    EXPECT_EQ(group, uint32_t(kGroupNotFound));
    EXPECT_EQ(FindOpcode(0x25)->flags, 0x1000u);
}

TEST(EspiTables, ResponseCodesAndModifiers)
{
    const struct {
        uint8_t byte;
        int index;
        int modifier;
        uint32_t group;
    } rows[] = {
        {0x08, kResponseAccept, 0, 0},   {0x48, kResponseAccept, 1, kGroupPeripheral},
        {0x88, kResponseAccept, 2, kGroupVirtualWire}, {0xC8, kResponseAccept, 3, kGroupFlash},
        {0x18, kResponseAccept, 0, 0},   {0x0F, kResponseWaitState, 0, 0}, {0x1F, kResponseWaitState, 0, 0},
        {0x2F, kResponseWaitState, 0, 0}, {0x3F, kResponseWaitState, 0, 0}, {0x4F, kResponseReserved, 0, 0},
        {0x01, 1, 0, 0}, {0x02, 2, 0, 0}, {0x03, 3, 0, 0}, {0xFF, 5, 0, 0}, {0x05, kResponseReserved, 0, 0},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(ResponseIndex(r.byte), r.index) << int(r.byte);
        uint32_t group = 0;
        EXPECT_EQ(ResponseModifier(r.byte, &group), r.modifier) << int(r.byte);
        EXPECT_EQ(group, r.group) << int(r.byte);
    }
    EXPECT_EQ(FindResponse(0x05), nullptr);
    EXPECT_EQ(FindResponse(0x4F), nullptr);
}

namespace {

struct Label {
    int32_t result;
    std::string text;
    int colour; // palette index of the fill colour, -1 when none matches
};

Label label(_PLUGINCFG *cfg, uint32_t code, uint32_t value)
{
    const uint32_t list[3] = {2, code, value};
    cfg->dwFlags |= kCfgRecordList;
    char text[128];
    Label l;
    l.result = DataConv(cfg, uint64_t(uintptr_t(list)), text, sizeof text);
    l.text = text;
    l.colour = -1;
    for (int i = 0; i < 16; ++i)
        if (l.result && CColorPicker::GetColor(i) == cfg->dwLabelFillColor && CColorPicker::GetTextColor(i) == cfg->dwLabelTextColor) {
            l.colour = i;
            break;
        }
    return l;
}

} // namespace

TEST(EspiLabels, TextsAndColoursByKind)
{
    auto cfg = FreshBlock();
    WriteDefaults(cfg.get());
    cfg->dwSettings[2] = 0x89ABCDE1; // colours of OpCode .. Status: 1, E, D, C, B, A, 9, 8
    const struct {
        uint32_t code, value;
        const char *text;
        int colour;
    } rows[] = {
        {0x2500 | 0, 0x25, "GET_STATUS(25)", 1},
        {0x9900 | 0, 0x99, "OPCode (99)", 1},
        {1 | 16u << 16, 0x00, "Flash Read(00)", 14},
        {1 | 2u << 16, 0x00, "Memory Read 32(00)", 14},
        {1 | 2u << 16, 0x77, "CycType (77)", 14},
        {2, 0x80, "ADDR (80)", 11},
        {3, 0x10, "ADDR32 (10)", 11},
        {5, 0x3C, "CRC (3C)", 11},
        {6, 0x03, "TURN (03)", 15},
        {7, 0x08, "RESP (08)", 9},
        {11, 0x01, "STS (01)", 8},
        {12 | kCodeAlert, 0, "Alert", 15},
        {13, 0x12, "Reserved (12)", 14},
        {14, 0x02, "Index (02)", 10},
        {17, 0x73, "Data (73)", 10},
        {19, 0x40, "Msg Code (40)", 14},
        {20, 0x41, "Msg Byte (41)", 11},
        {21, 0x3, "Tag (3)", 13},
        {22, 0x14, "Length (14)", 12},
        {25, 0xA55A, "CRC (A5/5A)", 14},
        {27, 0, "RESET", 15},
        {40, 0x07, "07", 15},
    };
    for (const auto &r : rows) {
        const Label l = label(cfg.get(), r.code, r.value);
        EXPECT_EQ(l.result, 1) << r.text;
        EXPECT_EQ(l.text, r.text);
        EXPECT_EQ(l.colour, r.colour) << r.text;
        EXPECT_EQ(cfg->dwLabelStyle, 24u) << r.text;
    }
    // An idle record without the alert flag has no label.
    const Label idle = label(cfg.get(), 12, 0);
    EXPECT_EQ(idle.result, 0);
    EXPECT_EQ(idle.text, "");
    // Short labels: the value alone for addresses, lengths and data; a tag keeps its text.
    cfg->dwFlags |= kCfgValueOnly;
    EXPECT_EQ(label(cfg.get(), 2, 0x80).text, "80");
    EXPECT_EQ(label(cfg.get(), 22, 0x14).text, "14");
    EXPECT_EQ(label(cfg.get(), 4, 0x5A).text, "5A");
    EXPECT_EQ(label(cfg.get(), 21, 0x3).text, "Tag (3)");
    // The ASCII radix shows bytes in hexadecimal; decimal is decimal.
    cfg->dwFlags &= ~kCfgValueOnly;
    cfg->dwRadix = kRadixAscii;
    EXPECT_EQ(label(cfg.get(), 2, 0x41).text, "ADDR (41)");
    cfg->dwRadix = kRadixDec;
    EXPECT_EQ(label(cfg.get(), 2, 0x41).text, "ADDR (65)");
}
