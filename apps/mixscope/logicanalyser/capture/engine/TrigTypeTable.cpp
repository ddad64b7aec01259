/*
 * Answers what a trigger type needs by scanning two constant tables linearly: one holds dialog
 * facts, the other how the block is rebuilt or refreshed. A miss in the first gives null, while a
 * miss in the second gives the type-0 reset row, so callers of the second need no null test.
 * RefreshFamily combines two short lists of exceptions with the refresh column of the second
 * table.
 */
#include "apps/mixscope/logicanalyser/capture/engine/TrigTypeTable.h"

#include <QtGlobal>

#include <iterator>

namespace {

constexpr auto W = TrigChannelArg::Window;
constexpr auto P = TrigFamily::Protocol;

// Marks a title for the translation tools and leaves the text itself unchanged. The context must
// stay equal to the one used when the title is translated at run time, or the lookup finds nothing
// and the English text shows.
#define TR(text) QT_TRANSLATE_NOOP("ZUV_LaCapture", text)

// The scan returns the first match, so a type may have one row here. Types without a row, such as
// 4 or 18 to 20, give null.
const TrigTypeEntry kTypes[] = {
    {0, TrigFamily::LogicNoDialog, 2730, "", false, false, W},
    {1, TrigFamily::LogicNoDialog, 2730, "", false, false, W},
    {2, TrigFamily::Logic, 2730, TR("Single Level Trigger Settings"), true, false, W},
    {3, TrigFamily::Logic, 2730, TR("Multi-Level Trigger Settings"), true, false, W},
    {5, TrigFamily::Logic, 0x4100096, TR("Width Trigger Settings"), true, false, W},
    {6, TrigFamily::Logic, 3080, TR("Timeout Trigger Settings"), true, false, W},
    {7, TrigFamily::LogicNoDialog, 2730, "", false, false, W},
    {8, P, 2780, "CAN ", false, true, W},
    {9, P, 2740, "I2C ", false, true, W},
    {10, TrigFamily::Simple, 2810, "I2S ", false, true, W},
    {11, P, 2820, "LIN ", false, true, W},
    {12, P, 2830, "MDIO ", false, true, W},
    {13, P, 2860, "ProfiBus ", false, true, W},
    {14, P, 2760, "SPI ", false, true, W},
    {15, P, 0x41004E2, "UART ", false, true, W},
    {16, P, 2900, "USB 1.1 ", false, true, W},
    {17, P, 3060, "SD/eMMC ", false, true, W},
    {21, P, 3070, "Serial Flash / SPI NAND Flash ", false, true, W},
    {22, P, 2910, "eSPI ", false, true, W},
    {23, P, 2880, "LPC ", false, true, W},
    {24, P, 2920, "SVID ", false, true, W},
    {25, P, 2930, "USB PD ", false, true, W},
    {26, P, 2940, "SVI2 ", false, true, W},
    {27, P, 2890, "SMBus ", false, true, W},
    {28, P, 2850, "PMBus ", false, true, W},
    {29, P, 2800, "HIDoverI2C ", false, true, W},
    {30, P, 2950, "MIPI SPMI ", false, true, W},
    {31, P, 2790, "DALI ", false, true, W},
    {32, P, 2960, "MIPI I3C ", false, true, W},
    {33, P, 2840, "ModBus ", false, true, W},
    {34, P, 2980, "DP Aux ", false, true, W},
    {35, P, 3010, "MIPI RFFE ", false, true, W},
    {36, P, 3020, "DUZ3 ", false, true, W},
    // The title names RGMII unless the model is one of 300 to 305 (the controller chooses).
    {39, P, 3030, "MII/RMII/RGMII ", false, true, TrigChannelArg::MiiByModel},
    {41, TrigFamily::Simple, 2730, TR("Analog - Edge"), true, true, TrigChannelArg::Analog},
    {42, TrigFamily::Simple, 0x4100064, TR("Setup and Hold Vioaltion Trigger Settings"), true, false, W},
    {43, TrigFamily::Simple, 2730, TR("Analog - Activity"), true, true, TrigChannelArg::Analog},
    {44, P, 0x41003E8, "SENT ", false, true, W},
    {45, P, 2770, "BiSS-C ", false, true, W},
    {48, P, 0x4100514, "10BASE-T1S ", false, true, W},
    {49, P, 0x41005AA, "MCTP over I3C ", false, true, W},
    {50, P, 0x4100578, "MCTP over SMBus/I2C ", false, true, W},
};

#undef TR

constexpr auto R = TrigRebuild::Protocol;

const TrigBlockEntry kBlocks[] = {
    {1, TrigRebuild::Reset1, 0, false},
    {2, TrigRebuild::Logic, 0, true},
    {3, TrigRebuild::Logic, 0, false},
    {4, TrigRebuild::ModeOnly, 400, false},
    {5, TrigRebuild::Logic, 0, true},
    {6, TrigRebuild::Logic, 0, true},
    {7, TrigRebuild::ModeOnly, 0, false},
    {8, R, 2780, true},
    {9, R, 2740, true},
    {10, TrigRebuild::ModeOnly, 2810, true},
    {11, R, 2820, true},
    {12, R, 2830, true},
    {13, R, 2860, true},
    {14, R, 2760, true},
    {15, R, 0x41004E2, true},
    {16, R, 2900, true},
    {21, R, 3070, false},
    {22, R, 2910, false},
    {23, R, 2880, false},
    {24, R, 2920, false},
    {25, R, 2930, true},
    {26, R, 2940, false},
    {27, R, 2890, true},
    {28, R, 2850, true},
    {29, R, 2800, true},
    {30, R, 2950, false},
    {31, R, 2790, true},
    {32, R, 2960, true},
    {33, R, 2840, true},
    {34, R, 2980, true},
    {35, R, 3010, false},
    {36, R, 3020, false},
    {39, R, 3030, true},
    {42, TrigRebuild::Simple, 0x4100064, true},
    {44, R, 0x41003E8, true},
    {45, R, 2770, false},
    {48, R, 0x4100514, true},
    {49, R, 0x41005AA, true},
    {50, R, 0x4100578, true},
};

// Has static storage because FindTrigBlockEntry returns it by reference. Its type is 0 whatever
// type was asked for, so a caller must not read the asked type back from the entry.
constexpr TrigBlockEntry kResetEntry = {0, TrigRebuild::Reset, 0, false};

} // namespace

const TrigTypeEntry *FindTrigTypeEntry(int32_t type)
{
    for (const TrigTypeEntry &e : kTypes)
        if (e.type == type)
            return &e;
    return nullptr;
}

const TrigBlockEntry &FindTrigBlockEntry(int32_t type)
{
    for (const TrigBlockEntry &e : kBlocks)
        if (e.type == type)
            return e;
    return kResetEntry;
}

// The two lists come first because the refresh column says whether a block is renewed, not by
// which dialog family. Type 10 has refresh set and would otherwise come out as Protocol. Of the
// rest, 8 gives Protocol, while 21, whose refresh is false, gives None. A new refreshed type that
// is not a protocol trigger has to be added to a list here as well as to the table.
TrigFamily RefreshFamily(int32_t type)
{
    if (type == 2 || type == 5 || type == 6)
        return TrigFamily::Logic;
    if (type == 10 || type == 42)
        return TrigFamily::Simple;
    return FindTrigBlockEntry(type).refresh ? TrigFamily::Protocol : TrigFamily::None;
}
