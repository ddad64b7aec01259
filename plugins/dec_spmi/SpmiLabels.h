#pragma once
// The MIPI SPMI record names, the label of one record (DataConv) and the report column layouts.

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace spmi {

// DataConv's body: the label text and the label colours of one record; 0 only for idle records.
int32_t SpmiLabel(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size);
// The palette index of a record's label, -1 for none (old settings take the fixed colours).
int LabelColour(const _PLUGINCFG *cfg, uint32_t code);

// The logical report columns.
enum ReportColumn : int { kColArbitration, kColCBit, kColABit, kColSrBit, kColCommand, kColAddress, kColRegAddress,
                          kColRegAddressHigh, kColRegAddressLow, kColByteCount, kColData, kColAck, kColError,
                          kColEnd };

struct ColumnLayout {
    std::vector<int> columns;      // logical columns in display order
    std::vector<std::string> titles;
    std::vector<int32_t> widths;
    bool endMarked = false;        // the width list ends at endAt
    int endAt = 0;
    // The display position of a logical column, -1 when the layout has none.
    int PositionOf(int column) const;
};

constexpr const char *kColumnFile = "JxMipiSpmiColumns.ini";

// The layout of the settings' two report modes, with the defaults.
ColumnLayout DefaultLayout(bool split, bool detailed);
const char *LayoutSection(bool split, bool detailed);
// The layout after the column file's text (the defaults when its section is missing or does not
// list exactly one line per column).
ColumnLayout LayoutFromText(bool split, bool detailed, const std::string &text);
// The layout of the block's modes, reading the column file in the host's data folder.
ColumnLayout LayoutFor(const _PLUGINCFG *cfg);

} // namespace spmi
