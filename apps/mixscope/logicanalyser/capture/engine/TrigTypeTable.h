#pragma once
// What each trigger type asks of the capture controller: which dialog family edits it, the
// firmware function it selects, how its dialog is built and titled (applied with its dialog),
// and how its block is made again without a dialog (rebuilt on a restore, refreshed before a
// run).

#include <cstdint>

enum class TrigFamily : uint8_t
{
    None,          // no dialog and no protocol selection
    LogicNoDialog, // a logic-analyser trigger the controller resets itself
    Logic,         // the channel-trigger dialogs
    Protocol,      // the clause (protocol) trigger dialogs
    Simple,        // the simple trigger dialogs (one block, or none)
};

// The channel-count argument a type's dialog is built with.
enum class TrigChannelArg : uint8_t
{
    Window,       // the first instrument's logic channels
    Analog,       // 4 for the series, else the window's channels
    MiiByModel,   // the window's channels on models 300 to 305, else 8
};

struct TrigTypeEntry
{
    int32_t type;
    TrigFamily family;
    uint32_t uniqueId;      // the firmware function selected for the type
    const char *title;      // translated when `translated`, else a protocol prefix
    bool translated;
    bool appendSettings;    // "Trigger Settings" follows the title
    TrigChannelArg channels;
};

// The entry of a type; null for a type without one (no dialog, no protocol selection).
const TrigTypeEntry *FindTrigTypeEntry(int32_t type);

// How rebuildTrigBlocks handles a type.
enum class TrigRebuild : uint8_t
{
    Reset,      // type-0 reset, logic block (also every type not listed, and negative ones)
    Reset1,     // type-1 reset, logic block
    Logic,      // the channel-trigger dialog's channels and clock, logic block
    ModeOnly,   // the protocol selection alone (an id of 0: none); the block stays
    Protocol,
    Simple,
};

struct TrigBlockEntry
{
    int32_t type;
    TrigRebuild rebuild;
    uint32_t uniqueId;      // selected before the dialog (0: none, or the logic id after it)
    bool refresh;           // refreshTrigBlocks renews the block from the dialog
};

// Never null: an unlisted type rebuilds as the type-0 reset without a refresh.
const TrigBlockEntry &FindTrigBlockEntry(int32_t type);
// The dialog family refreshTrigBlocks drives for a refreshed type.
TrigFamily RefreshFamily(int32_t type);
