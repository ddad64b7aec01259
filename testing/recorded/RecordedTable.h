#pragma once
// A decoder's recorded-capture cases as a table: each row names a recorded sigrok session, which
// probe feeds which input of the plug-in, the settings the row changes after the plug-in's
// defaults, the file of records the plug-in is expected to give, and sigrok-cli's decoder for a
// second opinion. One runner (RecordedRunner.h) decodes every row through the test decode host.

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/sigrok/SigrokSession.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// A field of the settings block a row sets after DefaultSettings.
enum class CfgField { Settings, DecoderFlags, Flags, Radix };

// new = (default & ~mask) | (value & mask): a row changes only the bits it names.
struct CfgWord {
    CfgField field;
    int index;      // dwSettings index (CfgField::Settings only)
    uint32_t value;
    uint32_t mask;
};

inline CfgWord SettingsWord(int index, uint32_t value, uint32_t mask = ~0u)
{
    return {CfgField::Settings, index, value, mask};
}
inline CfgWord DecoderFlagsWord(uint16_t value, uint16_t mask = 0xFFFF)
{
    return {CfgField::DecoderFlags, 0, value, mask};
}

// Plug-in input `input` (its iChannelMap index) is fed by the session's probe of this name.
struct InputProbe {
    int input;
    std::string probe;
};

struct RecordedRow {
    std::string capture;               // below sigrok-dumps/, e.g. "spi/ad7920/ad7920_fast_read.sr"
    std::vector<InputProbe> channels;
    std::vector<CfgWord> settings;     // applied in order after DefaultSettings
    std::string sigrok;                // sigrok-cli -P text with probes by name; empty: no second opinion
    std::string expected;              // file in the table's folder; empty: the capture's name + ".txt"
};

// What a cross-check sees of one decoded row.
struct RecordedRun {
    const RecordedRow &row;
    QString capturePath;
    const SigrokSession &session;
    const std::vector<Record> &records; // (code, position) as the plug-in published them
};

// One comparison of a cross-check: both decoders' views mapped to common events.
struct CrossEvent {
    QString text;
    int64_t position = 0;
};
struct CrossComparison {
    QString what;                 // named in failures ("MOSI", "characters")
    std::vector<CrossEvent> ours, theirs;
    int64_t tolerance = -1;       // samples the positions may differ by; -1: positions not compared
};

// Events from any list of one side: map gives an item's event.
template <class Items, class Map>
std::vector<CrossEvent> CrossEvents(const Items &items, Map map)
{
    std::vector<CrossEvent> out;
    for (const auto &item : items)
        out.push_back(map(item));
    return out;
}

// Maps a decoded row and sigrok-cli's annotations of the same capture (the function runs
// sigrok-cli itself, with row.sigrok) to the comparisons the runner checks.
using CrossCheck = std::vector<CrossComparison> (*)(const RecordedRun &run);

struct RecordedTable {
    const char *plugin;          // file name in build/plugin/x64 without ".so"
    const char *expectedFolder;  // where the expected files are kept (the plug-in's tests/recorded)
    std::vector<RecordedRow> rows;
    CrossCheck crossCheck = nullptr;
};

// The value of one "key=value" option of a sigrok -P text (any decoder of the stack), or fallback.
QString SigrokOption(const std::string &decoder, const char *key, const QString &fallback = QString());
