#include "plugins/dec_smbus/interp/VoSPD.h"
#include "plugins/dec_smbus/interp/SpdNames.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace SMBus {

namespace spd_walk {
namespace {

constexpr int kTypeBits = 0x1000 | 0x2000 | 0x4000 | 0x10000 | 0x20000;

DescRow row(int key, int state, int detail, const char *name, RowHandler handler)
{
    DescRow r{key, state, detail, 0, 7, 0, name, nullptr, 1, {}, true, handler};
    r.text[0] = ' ';
    return r;
}

DescRow endRow() { return DescRow{-1, 0, 0, 0, 0, 0, "", nullptr, 0, {}, false, nullptr}; }

// The name tables (one per memory type) and the byte tables (one per byte number, a row per
// memory type), made once: the dispatch writes each decoded text into its row.
struct Tables {
    std::vector<DescRow> rows[VoSPD::kTables];
    DescRow *table[VoSPD::kTables];

    Tables()
    {
        for (int t = 0; t < VoSPD::kNameTables; ++t) {
            for (int k = 0; k < 256; ++k)
                rows[t].push_back(row(0, VoSPD::TypeBase(t) + k, 1, Spd::ByteName(t, k).c_str(), &VoSPD::SetSpdOffset));
            rows[t].push_back(endRow());
        }
        for (int n = 0; n < 256; ++n) {
            std::vector<DescRow> &r = rows[VoSPD::kNameTables + n];
            for (int t = 0; t < VoSPD::kNameTables; ++t)
                r.push_back(row(1, VoSPD::TypeBase(t) + n, 0, " ", &VoSPD::DispatchSpdByte));
            r.push_back(endRow());
        }
        for (int t = 0; t < VoSPD::kTables; ++t)
            table[t] = rows[t].data();
    }
};

Tables &tables()
{
    static Tables t;
    return t;
}

} // namespace
} // namespace spd_walk

VoSPD::VoSPD() { spd_walk::tables(); }

int VoSPD::TypeBase(int memoryType)
{
    static const int kBase[] = {0x20000, 0x10000, 0x4000, 0x2000, 0x1000};
    return memoryType >= 0 && memoryType < kNameTables ? kBase[memoryType] : 0;
}

bool VoSPD::Accepts(int table) const { return table <= kTables && (m_offsetKey & spd_walk::kTypeBits) != 0; }

int VoSPD::Interpret(const InterpretCall &call, int state, std::vector<std::string> &lines)
{
    m_memoryType = call.memoryType;
    // Only the five memory types have tables; another index in the option word gives no lines.
    if (TypeBase(m_memoryType) == 0)
        return state;
    return WalkTables(call, state, lines);
}

DescRow *const *VoSPD::Tables()
{
    return spd_walk::tables().table;
}

int VoSPD::walkSpd(const InterpretCall &call, int state, std::vector<std::string> &lines)
{
    // The walk over every row gives the same: a name row (key 0, state TypeBase(t) + k) and a
    // byte row (key 1, state TypeBase(t) + n) print only where the state word is their state,
    // and their handlers change nothing but where this call's byte lands.
    DescRow *const *tables = spd_walk::tables().table;
    const int i = call.index;
    if (i < 0 || i >= kBytes)
        return Walk(tables, kTables, call, state, lines);
    m_runFlag = call.runFlag;
    m_pecFlag = call.pec ? 1 : 0;
    m_count = call.count;
    m_lastIndex = i;
    // The memory type t and byte k whose row has state x; false for none.
    auto rowOf = [](int x, int &t, int &k) {
        for (t = 0; t < kNameTables; ++t) {
            k = x - TypeBase(t);
            if (k >= 0 && k < 256)
                return true;
        }
        return false;
    };
    int s = state, t = 0, k = 0;
    if (i >= 2)
        return m_pending ? m_pending : s; // no row has a key past 1: each passes the pending state on
    if (i == 0) {
        if (m_pending) {
            // Every row takes the pending state and calls no handler; the row of that state may
            // print, and the rows after it pass the state on.
            const int pending = m_pending;
            s = pending;
            if (rowOf(pending, t, k) && VisitRow(tables[t][k], k, t, call, s, lines))
                return s;
            return m_pending ? m_pending : s;
        }
        // Every name row sets the same offset from the byte; the state becomes the larger of the
        // incoming one and that offset's key, and the row of that state, if any, prints.
        const int key = SetSpdOffset(*this, ExtractField(call.value, 7, 0), 0, 0);
        const int reached = state > key ? state : key;
        if (rowOf(reached, t, k))
            return VisitRow(tables[t][k], k, t, call, s, lines) ? s : reached;
        return reached;
    }
    // i == 1: the byte tables, n from 0 on, each a row per memory type.
    auto byteRow = [&](int x, int from, int to) {
        // The row of state x, when its byte table lies in [from, to].
        int n = 0;
        if (!rowOf(x, t, n) || n < from || n > to)
            return false;
        return VisitRow(tables[kNameTables + n][t], t, kNameTables + n, call, s, lines);
    };
    if (m_pending) {
        const int pending = m_pending;
        s = pending;
        byteRow(pending, 0, 255);
        return s; // the last row of all is a byte row: nothing passes the state on after it
    }
    // Only the table of the offset's byte has handlers that answer; before and after it the
    // state stands, and the one row of that state may print.
    const int n0 = m_offsetKey - TypeBase(m_memoryType);
    if (n0 < 0 || n0 > 255) {
        byteRow(s, 0, 255);
        return s;
    }
    if (byteRow(s, 0, n0 - 1))
        return s;
    for (int r = 0; r < kNameTables; ++r)
        if (VisitRow(tables[kNameTables + n0][r], r, kNameTables + n0, call, s, lines))
            return s;
    byteRow(s, n0 + 1, 255);
    return s;
}

void VoSPD::Reset()
{
    cI2CBasedRptDetail::Reset();
    m_offset = -1;
    m_offsetKey = 0;
    std::memset(m_text, 0, sizeof m_text);
}

std::string VoSPD::Body(const DescRow &row, int, int table) const
{
    return table < kNameTables ? row.name : row.text;
}

int VoSPD::SetSpdOffset(cI2CBasedRptDetail &self, int value, int, int)
{
    VoSPD &spd = static_cast<VoSPD &>(self);
    spd.m_offset = value;
    spd.m_offsetKey = TypeBase(spd.m_memoryType) + value;
    return spd.m_offsetKey;
}

int VoSPD::DispatchSpdByte(cI2CBasedRptDetail &self, int value, int row, int table)
{
    VoSPD &spd = static_cast<VoSPD &>(self);
    const int n = table - kNameTables;
    if (spd.m_offsetKey != TypeBase(spd.m_memoryType) + n)
        return 0;
    SpdDecoderTable(spd.m_memoryType, n)(spd, value, spd.m_text, sizeof spd.m_text);
    if (spd.m_offsetKey & spd_walk::kTypeBits) {
        DescRow &r = spd_walk::tables().table[table][row];
        // Cut to the row; the line is cut at 255 characters anyway.
        const size_t n = std::min(std::strlen(spd.m_text), sizeof r.text - 1);
        std::memcpy(r.text, spd.m_text, n);
        r.text[n] = 0;
    }
    return spd.m_offsetKey;
}

} // namespace SMBus
