// The table-driven decoder of the user-defined format: every chip-select period is cut into up
// to 16 fields whose widths, lengths, clocking and bit order come from the command table; the
// first field's bits pick the command row that lays out the rest.
#include "plugins/dec_qspi/VoQSPI.h"

#include "plugins/dec_qspi/QspiSettings.h"

#include "plugins/framework/samples/ChangeBatch.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <algorithm>
#include <cstring>

namespace {

using qspi::kFields;

// The per-field parameters in force, loaded from one row at a time.
struct Params {
    int64_t T[kFields] = {8, 24, 8, -1};   // transfers
    int W[kFields] = {1, 1, 1, 2};         // lines
    bool ddr[kFields] = {};
    bool lsb[kFields] = {};
    bool untilEnd[kFields] = {};
    int sign[kFields] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    uint32_t A[kFields] = {};              // 16-bit accumulators

    void Load(const qspi::CommandField *row, bool preset)
    {
        for (int k = 0; k < kFields; ++k) {
            const qspi::CommandField &f = row[k];
            if (f.byteSize == qspi::kAbsent)
                T[k] = qspi::kAbsent;
            else if (f.byteSize >= 1)
                T[k] = int64_t(f.byteSize) * 8 / f.width; // the reader keeps widths of 1..8 here
            else if (f.cycles >= 1)
                T[k] = f.cycles;
            W[k] = f.width;
            ddr[k] = f.ddr;
            lsb[k] = f.significantLsb;
            untilEnd[k] = f.untilEnd;
            sign[k] = f.sign;
            if (preset)
                A[k] = uint32_t(f.value) & 0xFFFF;
        }
    }
};

// The value of a unit: with "MSB" the bits of each group of w lines are mirrored, so that D0
// ends up as the group's most significant bit; with "LSB" the accumulator as it is.
uint32_t unitValue(uint32_t a, int w, bool lsb)
{
    if (lsb || w < 1)
        return a & 0xFFFF;
    uint32_t out = 0;
    const int groups = 8 / w;
    for (int g = 0; g < groups; ++g)
        for (int j = 0; j < w; ++j)
            if (a & (1u << (g * w + j)))
                out |= 1u << (g * w + (w - 1 - j));
    return out;
}

uint32_t fieldCode(int k, int row, int64_t unit, uint32_t value)
{
    return uint32_t(k & 0xF) << 28 | uint32_t(row & 0xF) << 24 | uint32_t(unit & 0xFF) << 8 | (value & 0xFF);
}

} // namespace

void VoQSPI::holdRecord(uint32_t code, int64_t position)
{
    if (!m_held.empty() && (m_held.front().first >> 28) != (code >> 28))
        releaseHeld();
    if (m_held.size() == kHeld) {
        add(m_held.front().first, m_held.front().second);
        m_held.erase(m_held.begin());
    }
    m_held.emplace_back(code, position);
}

void VoQSPI::releaseHeld()
{
    for (const auto &r : m_held)
        add(r.first, r.second);
    m_held.clear();
}

bool VoQSPI::decodeUserFormat()
{
    qspi::CommandTable &table = *m_table;
    if (!qspi::LoadUserFormat(table)) {
        qspi::WriteDefaultUserFormat();
        // Without a table (the data folder cannot be written) there is nothing to decode with.
        if (!qspi::LoadUserFormat(table))
            return false;
    }
    const int rows = std::clamp(table.rowCount, 0, qspi::kDecodedRows);
    int widest = 0;
    for (int r = 0; r < table.rowCount; ++r)
        for (const qspi::CommandField &f : table.rows[r])
            widest = std::max(widest, f.width);
    // CS, CLK and the lines of the widest field; the bus has at most eight.
    const int read = std::clamp(widest + 2, 2, qspi::kSlots);
    for (int i = 0; i < 10; ++i)
        m_slotOf[i] = i < read ? i : -1;
    m_cfg->dwInputCount = 6;
    SampleCursor cursor;
    // Lines past D3 are watched too when a field reads them, so their levels are those of the change.
    openCursor(cursor, std::max(6, read), read);
    m_cfg->dwInputCount = uint32_t(read);

    const int64_t start = m_rangeStart, end = m_rangeEnd;
    m_position = start;
    add(kEnd, start);
    uint8_t word[16] = {};
    cursor.Seek(start, word);
    CursorChange first{};
    std::memcpy(&first.low, word, 8);
    std::memcpy(&first.high, word + 8, 8);
    Lines now, before;
    readLines(first, &now);
    auto line = [&](int k) { return k >= 0 && k < 8 ? uint32_t(now.bit[2 + k]) : 0u; };

    Params p;
    p.Load(table.rows[0], false);
    int f = 0;              // field index, also the fields passed in this transaction
    bool done = false;      // the transaction ran through all 16 fields
    int64_t C[kFields] = {};
    uint32_t rowAcc[qspi::kDecodedRows] = {};
    int rowInForce = 0;
    int64_t fieldStart = start, unitStart = start;
    int64_t u = 8;          // the unit last computed

    ProgressGate progress = ProgressGate::Pass(m_cfg, start, end, 0);
    ChangeBatch batch(cursor);
    int64_t pos;
    const CursorChange *c;
    while (batch.Next(&pos, &c)) {
        if (!progress.Step(pos)) {
            releaseHeld();
            return false;
        }
        m_position = pos;
        before = now;
        readLines(*c, &now);
        if (now.bit[0]) {
            // CS high: a field of negative length hands its last units to the field after it.
            if (!done && f + 1 < kFields && p.sign[f] < 0 && p.T[f + 1] > 0 && p.T[f] != qspi::kAbsent) {
                int64_t n = (int64_t(p.W[f]) * p.T[f]) / u;
                // Only this field's records of this transaction are held: never an earlier field's.
                const bool own = !m_held.empty() && int(m_held.front().first >> 28) == f;
                n = std::min<int64_t>({n, int64_t(kHeld), own ? int64_t(m_held.size()) : 0});
                for (size_t i = m_held.size() - size_t(std::max<int64_t>(n, 0)); i < m_held.size(); ++i)
                    m_held[i].first = (m_held[i].first & 0x00FFFFFFu) | uint32_t(f + 1) << 28 |
                                      uint32_t(rowInForce & 0xF) << 24;
            }
            releaseHeld();
            add(kEnd, pos);
            std::fill(std::begin(C), std::end(C), 0);
            std::fill(std::begin(p.A), std::end(p.A), 0u);
            std::fill(std::begin(rowAcc), std::end(rowAcc), 0u);
            f = 0;
            done = false;
            // The row in force stays until the next command record.
            p.Load(table.rows[0], false);
            continue;
        }
        if (done)
            continue; // the rest of the transaction has no field left
        const bool rising = !before.bit[1] && now.bit[1];
        const bool falling = before.bit[1] && !now.bit[1];
        if (rising || (falling && p.ddr[f])) {
            while (f < kFields && p.T[f] == qspi::kAbsent)
                ++f;
            if (f >= kFields) {
                done = true;
                continue;
            }
            if (p.T[f] > 0 || p.untilEnd[f]) {
                const int w = p.W[f];
                const int64_t T = p.T[f];
                u = T * w < 8 ? T : 8;
                if (T < 0)
                    u = 8;
                if (u == 0)
                    u = 1;
                const int64_t cBefore = C[f];
                if ((w * cBefore) % u == 0)
                    unitStart = pos;
                if (cBefore == 0)
                    fieldStart = pos;
                if (f == 0)
                    for (int r = 0; r < rows; ++r) {
                        const int v = table.rows[r][0].width;
                        if (v >= 1 && v * cBefore < 8)
                            for (int k = v - 1; k >= 0; --k)
                                rowAcc[r] = (rowAcc[r] * 2 + line(k)) & 0xFFFF;
                    }
                if (w >= 1)
                    for (int k = w - 1; k >= 0; --k)
                        p.A[f] = (p.A[f] * 2 + line(k)) & 0xFFFF;
                C[f] = cBefore + 1;
                if (f == 0) {
                    bool matched = false;
                    for (int r = 0; r < rows; ++r) {
                        const int v = table.rows[r][0].width;
                        if (int16_t(uint16_t(rowAcc[r])) == table.rows[r][0].value && (C[0] * v) % u == 0) {
                            p.Load(table.rows[r], true);
                            rowInForce = r;
                            holdRecord(fieldCode(0, r, (C[0] * p.W[0]) / u, unitValue(p.A[0], p.W[0], p.lsb[0])),
                                       fieldStart);
                            p.A[0] = 0;
                            matched = true;
                            break;
                        }
                    }
                    if (!matched && C[0] == 8 && p.W[0] == 1) {
                        p.Load(table.rows[0], false);
                        rowInForce = 0;
                        holdRecord(fieldCode(0, 0, (C[0] * p.W[0]) / u, unitValue(p.A[0], p.W[0], p.lsb[0])),
                                   fieldStart);
                        p.A[0] = 0;
                    }
                } else if ((w * C[f]) % u == 0) {
                    holdRecord(fieldCode(f, rowInForce, (w * C[f]) / u, unitValue(p.A[f], p.W[f], p.lsb[f])),
                               unitStart);
                    p.A[f] = 0;
                }
            }
        }
        // Advance past a field that has its transfers (and past one of no transfers after it).
        if (p.sign[f] > 0 && !p.untilEnd[f] && C[f] >= p.T[f]) {
            ++f;
            if (f < kFields && p.T[f] == 0)
                ++f;
            if (f >= kFields)
                done = true;
        }
    }
    releaseHeld();
    add(kEnd, end);
    return true;
}
