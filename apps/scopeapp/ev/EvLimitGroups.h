// The limit object of a bus's EV JSON section (its key is "specification"), read into and written from the three
// limit groups of the bus's limits block (frequency, time, voltage). Each bus names its groups'
// rows and masks once, through EVLimitRows (EVLimitRow for a group of one row); the reader, the
// writer and the Validation page's slots walk them the same way.
#pragma once

#include "apps/scopeapp/ev/VirtualEVStruct.h"
#include "common/tables/ev/EvParamSpec.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

// One limit group of a limits block: its rows of [minimum, maximum] in the record's base unit
// (Hz, ps or uV) and the masks whose bit r belongs to row r.
template <class Mask, class Cell>
struct EVLimitGroup
{
    Cell (*limit)[2];
    size_t rows;
    Mask &minUnlimited;
    Mask &maxUnlimited;
    Mask &enabled;
};

template <class Mask, class Cell, size_t N>
EVLimitGroup<Mask, Cell> EVLimitRows(Cell (&limit)[N][2], Mask &minUnlimited, Mask &maxUnlimited, Mask &enabled)
{
    return {limit, N, minUnlimited, maxUnlimited, enabled};
}
// A group of one row kept as a lone pair (the frequency rows).
template <class Mask, class Cell>
EVLimitGroup<Mask, Cell> EVLimitRow(Cell (&limit)[2], Mask &minUnlimited, Mask &maxUnlimited, Mask &enabled)
{
    return {&limit, 1, minUnlimited, maxUnlimited, enabled};
}

// The "frequency", "time" and "voltage" arrays of a limit object (null or a missing or
// non-array member: none) and how many items they hold together.
struct EVLimitArrays
{
    const rapidjson::Value *group[3] = {};
    size_t items = 0;
};
EVLimitArrays EVJsonLimitArrays(const rapidjson::Value *limits);
// Each item of the three limit arrays, read through its group's names (frequency, time,
// voltage) and handed to take(group, row, enable, noMin, noMax, minimum, maximum); false on the
// first item readSpecItem or take refuses.
template <class Take>
bool EVEachSpecItem(VirtualEVStruct &bus, const EVLimitArrays &arrays, const EVWordMap (&names)[3], Take take)
{
    for (int g = 0; g < 3; ++g) {
        if (!arrays.group[g])
            continue;
        for (const rapidjson::Value &item : arrays.group[g]->GetArray()) {
            int row = 0;
            bool enable = false, noMin = true, noMax = true;
            double minimum = 0, maximum = 0;
            if (!bus.readSpecItem(item, names[g], row, enable, noMin, noMax, minimum, maximum) ||
                !take(g, row, enable, noMin, noMax, minimum, maximum))
                return false;
        }
    }
    return true;
}

namespace EVLimitGroupsDetail {
template <class G>
void reset(G &g)
{
    using M = std::remove_reference_t<decltype(g.enabled)>;
    std::memset(g.limit, 0, g.rows * sizeof g.limit[0]);
    g.minUnlimited = g.maxUnlimited = M(~M(0));
    g.enabled = 0;
}

template <class G>
bool read(VirtualEVStruct &bus, const rapidjson::Value *array, const EVWordMap &names, int64_t scale, G &g)
{
    if (!array)
        return true;
    for (const rapidjson::Value &item : array->GetArray()) {
        int row = 0;
        bool enable = false, noMin = true, noMax = true;
        double minimum = 0, maximum = 0;
        if (!bus.readSpecItem(item, names, row, enable, noMin, noMax, minimum, maximum))
            return false;
        int64_t mn = 0, mx = 0;
        if (!EVJsonLimitToBase(minimum, scale, mn) || !EVJsonLimitToBase(maximum, scale, mx)) {
            bus.iLastError = kEVJsonBadSpecItem;
            return false;
        }
        const uint64_t bit = uint64_t(1) << row;
        const auto put = [bit](auto &mask, bool on) {
            using M = std::remove_reference_t<decltype(mask)>;
            mask = M(on ? mask | bit : mask & ~bit);
        };
        g.limit[row][0] = noMin ? 0 : mn;
        g.limit[row][1] = noMax ? 0 : mx;
        put(g.minUnlimited, noMin), put(g.maxUnlimited, noMax), put(g.enabled, enable);
    }
    return true;
}

template <class G>
rapidjson::Value write(const EVWordMap &rows, const G &g, int64_t scale, rapidjson::Document::AllocatorType &a)
{
    rapidjson::Value array(rapidjson::kArrayType);
    for (size_t i = 0; i < rows.count; ++i) {
        const int r = int(rows.words[i].code);
        array.PushBack(EVJsonLimitItem(rows.words[i].word, (g.enabled >> r) & 1, (g.minUnlimited >> r) & 1,
                                       (g.maxUnlimited >> r) & 1, g.limit[r][0], g.limit[r][1], scale, a),
                       a);
    }
    return array;
}
} // namespace EVLimitGroupsDetail

// Every row of the three groups starts without limits, a side without a limit holding 0, so that
// an export, which leaves such sides out, imports to the same bytes; then each item of the arrays
// goes to the row its "name" gives through names (frequency in Hz, time and voltage in ns and mV
// scaled by 1000). A bad item fails with the bus's iLastError set, the rows before it written.
template <class F, class T, class V>
bool EVReadLimitGroups(VirtualEVStruct &bus, const EVLimitArrays &arrays, const EVWordMap (&names)[3], F freq,
                       T time, V volt)
{
    using namespace EVLimitGroupsDetail;
    reset(freq), reset(time), reset(volt);
    return read(bus, arrays.group[0], names[0], 1, freq) && read(bus, arrays.group[1], names[1], 1000, time) &&
           read(bus, arrays.group[2], names[2], 1000, volt);
}

// The limit object: one "frequency" item named freqName for row 0, then one "time" and
// one "voltage" item per word of timeRows and voltRows, in their order, for the row each word's
// code gives.
template <class F, class T, class V>
rapidjson::Value EVWriteLimitGroups(const char *freqName, const F &freq, const EVWordMap &timeRows, const T &time,
                                    const EVWordMap &voltRows, const V &volt, rapidjson::Document::AllocatorType &a)
{
    using namespace EVLimitGroupsDetail;
    const EVWord freqRow[1] = {{freqName, 0}};
    rapidjson::Value spec(rapidjson::kObjectType);
    spec.AddMember("frequency", write(EVWordMap(freqRow), freq, 1, a), a);
    spec.AddMember("time", write(timeRows, time, 1000, a), a);
    spec.AddMember("voltage", write(voltRows, volt, 1000, a), a);
    return spec;
}

// The groups of a limits block whose members carry the usual names (freqLimit,
// freqMinUnlimited ... voltEnabled).
template <class L>
auto EVFreqRows(L &l)
{
    return EVLimitRow(l.freqLimit, l.freqMinUnlimited, l.freqMaxUnlimited, l.freqEnabled);
}
template <class L>
auto EVTimeRows(L &l)
{
    return EVLimitRows(l.timeLimit, l.timeMinUnlimited, l.timeMaxUnlimited, l.timeEnabled);
}
template <class L>
auto EVVoltRows(L &l)
{
    return EVLimitRows(l.voltLimit, l.voltMinUnlimited, l.voltMaxUnlimited, l.voltEnabled);
}
// A group set from a block of the bus standard's limits: each row's minimum and maximum (0 past
// the block's rows) and the masks' bits of the group's rows.
template <class G>
void EVSetGroupLimits(G &&g, const EVBlockLimits &block)
{
    using M = std::remove_reference_t<decltype(g.enabled)>;
    const uint64_t rows = g.rows >= 64 ? ~uint64_t(0) : (uint64_t(1) << g.rows) - 1;
    for (size_t r = 0; r < g.rows; ++r) {
        g.limit[r][0] = block.minimum.value(int(r));
        g.limit[r][1] = block.maximum.value(int(r));
    }
    g.minUnlimited = M(block.noMinMask & rows);
    g.maxUnlimited = M(block.noMaxMask & rows);
    g.enabled = M(block.enableMask & rows);
}
// The three groups of a limits block set from block 0 of the bus's frequency, time and voltage
// tables.
template <class F, class T, class V>
void EVSetSpecLimits(F &&freq, T &&time, V &&volt, const EVSpecTable &freqTable, const EVSpecTable &timeTable,
                     const EVSpecTable &voltTable)
{
    EVSetGroupLimits(freq, EVLimitsOfBlock(freqTable, 0));
    EVSetGroupLimits(time, EVLimitsOfBlock(timeTable, 0));
    EVSetGroupLimits(volt, EVLimitsOfBlock(voltTable, 0));
}
template <class L>
void EVSetSpecLimits(L &l, const EVSpecTable &freqTable, const EVSpecTable &timeTable, const EVSpecTable &voltTable)
{
    EVSetSpecLimits(EVFreqRows(l), EVTimeRows(l), EVVoltRows(l), freqTable, timeTable, voltTable);
}
template <class L>
bool EVReadLimitGroups(VirtualEVStruct &bus, const EVLimitArrays &arrays, const EVWordMap (&names)[3], L &l)
{
    return EVReadLimitGroups(bus, arrays, names, EVFreqRows(l), EVTimeRows(l), EVVoltRows(l));
}
// A document's limit object (null: none) into the bus's three groups as EVReadLimitGroups reads
// it, rows the limit block or its three groups; an object that names any item first marks the
// limits as the user's own (markCustom), so a failed read leaves the mark and the rows before it.
template <class Mark, class... Rows>
bool EVImportLimitGroups(VirtualEVStruct &bus, const rapidjson::Value *limits, const EVWordMap (&names)[3],
                         Mark markCustom, Rows &&...rows)
{
    const EVLimitArrays arrays = EVJsonLimitArrays(limits);
    if (arrays.items > 0)
        markCustom();
    return EVReadLimitGroups(bus, arrays, names, std::forward<Rows>(rows)...);
}
template <class L>
rapidjson::Value EVWriteLimitGroups(const char *freqName, const L &l, const EVWordMap &timeRows,
                                    const EVWordMap &voltRows, rapidjson::Document::AllocatorType &a)
{
    return EVWriteLimitGroups(freqName, EVFreqRows(l), timeRows, EVTimeRows(l), voltRows, EVVoltRows(l), a);
}
