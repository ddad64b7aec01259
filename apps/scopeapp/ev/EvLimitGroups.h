// The limit object of a bus's EV JSON section (its key is "specification"), read into and written from the three
// limit groups of the bus's limits block (frequency, time, voltage). Each bus names its groups'
// rows and masks once, through EVLimitRows (EVLimitRow for a group of one row); the reader, the
// writer and the Validation page's slots walk them the same way.
#pragma once

#include "apps/scopeapp/ev/VirtualEVStruct.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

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
template <class L>
bool EVReadLimitGroups(VirtualEVStruct &bus, const EVLimitArrays &arrays, const EVWordMap (&names)[3], L &l)
{
    return EVReadLimitGroups(bus, arrays, names, EVFreqRows(l), EVTimeRows(l), EVVoltRows(l));
}
template <class L>
rapidjson::Value EVWriteLimitGroups(const char *freqName, const L &l, const EVWordMap &timeRows,
                                    const EVWordMap &voltRows, rapidjson::Document::AllocatorType &a)
{
    return EVWriteLimitGroups(freqName, EVFreqRows(l), timeRows, EVTimeRows(l), voltRows, EVVoltRows(l), a);
}
