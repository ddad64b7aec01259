/*
 * Builds a bus waveform and, beside it, the records a decoder should report. Send and BrokenByte
 * append cells through Bit and Syncs, which end in Cell, and note pending records by cell index.
 * Expected turns these into codes and sample positions last, because acknowledge and idle depend
 * on a cell's period, which later traffic can still change.
 */
#include "plugins/dec_bss/tests/BssBus.h"

namespace bsstest {

BssBus::BssBus(uint64_t rate, uint64_t leadUs) : m_train(rate, true)
{
    m_train.Space(leadUs * 1000);
    m_ns = leadUs * 1000;
}

BssBus &BssBus::Cell(uint64_t lowNs, uint64_t periodNs)
{
    // m_ns is the new cell's falling edge and must advance in step with m_train, or recorded
    // starts drift from the waveform. periodNs must not be below lowNs: the unsigned difference
    // would wrap.
    m_cells.push_back({m_ns, lowNs});
    m_train.Mark(lowNs).Space(periodNs - lowNs);
    m_ns += periodNs;
    return *this;
}

BssBus &BssBus::Syncs(int n)
{
    for (int i = 0; i < n; ++i)
        Cell(kSyncLowUs * 1000, kPeriodUs * 1000);
    return *this;
}

BssBus &BssBus::Bit(int bit) { return Cell((bit ? kBit1LowUs : kBit0LowUs) * 1000, kPeriodUs * 1000); }

BssBus &BssBus::Idle(uint64_t us)
{
    // No cell is added, so this time lengthens the last cell's period.
    m_train.Space(us * 1000);
    m_ns += us * 1000;
    return *this;
}

void BssBus::header(const Frame &f, int syncs)
{
    Syncs(syncs);
    int parity = 0;
    auto bit = [&](int b) {
        parity += b;
        Bit(b);
    };
    // Noted before the bit is sent, so m_cells.size() is the index of the field's first cell.
    m_records.push_back({0xE0000000u | (f.slave ? 1u : 0u), m_cells.size(), Pending::kField});
    bit(f.slave);
    m_records.push_back({0xD0000000u | uint32_t(f.address & 7), m_cells.size(), Pending::kField});
    for (int k = 2; k >= 0; --k)
        bit((f.address >> k) & 1);
    m_records.push_back({f.write ? 0xB0000001u : 0xC0000000u, m_cells.size(), Pending::kField});
    bit(f.write);
    const uint32_t kind = f.write && (f.reg & 7) >= 4 ? 0xBF000000u : 0xA0000000u;
    m_records.push_back({kind | uint32_t(f.reg & 7), m_cells.size(), Pending::kField});
    for (int k = 2; k >= 0; --k)
        bit((f.reg >> k) & 1);
    // Even parity over direction, address, read/write and register.
    const int p = (parity & 1) ^ (f.badRegisterParity ? 1 : 0);
    // Slave, address 5, read and register 3 hold five ones: p is 1 and the code 0x90000001. With
    // badRegisterParity p is 0 and the code 0x9F000000.
    m_records.push_back({((parity + p) % 2 == 0 ? 0x90000000u : 0x9F000000u) | uint32_t(p), m_cells.size(),
                         Pending::kField});
    Bit(p);
}

BssBus &BssBus::Send(const Frame &f, int syncs)
{
    header(f, syncs);
    m_records.push_back({0x80000000u | f.data, m_cells.size(), Pending::kField});
    int ones = 0;
    for (int k = 7; k >= 0; --k) {
        ones += (f.data >> k) & 1;
        Bit((f.data >> k) & 1);
    }
    const int p = (ones & 1) ^ (f.badDataParity ? 1 : 0);
    m_records.push_back({((ones + p) % 2 == 0 ? 0x90000000u : 0x9F000000u) | uint32_t(p), m_cells.size(),
                         Pending::kField});
    Bit(p);
    m_records.push_back({uint32_t(f.ack), m_cells.size(), Pending::kAck});
    Bit(f.ack);
    m_records.push_back({0xF0000000u, m_cells.size() - 1, Pending::kIdleAfter});
    return *this;
}

BssBus &BssBus::BrokenByte(const Frame &f, int bits)
{
    header(f, 3);
    uint32_t value = 0;
    const size_t first = m_cells.size();
    for (int k = 0; k < bits; ++k) {
        const int b = (f.data >> (7 - k)) & 1;
        // Bits keep their place in the byte: 0xB6 cut after 3 bits gives 0xA0.
        value |= uint32_t(b) << (7 - k);
        Bit(b);
    }
    // Without data bits the short cell sent next is itself the unknown one, hence the index one
    // past the last cell.
    if (bits > 0)
        m_records.push_back({0x8F000000u | value, first, Pending::kField});
    else
        m_records.push_back({0x60000000u, m_cells.size(), Pending::kField});
    Syncs(1); // a low far too short for a bit
    m_records.push_back({0xF0000000u, m_cells.size() - 1, Pending::kIdleAfter});
    return *this;
}

std::vector<int64_t> BssBus::LowWidths() const
{
    std::vector<int64_t> widths;
    // Both edges are turned into samples before subtracting, so the width carries the same
    // rounding as CellStart.
    for (const CellAt &c : m_cells)
        widths.push_back(m_train.SampleAt(c.startNs + c.lowNs) - m_train.SampleAt(c.startNs));
    return widths;
}

std::vector<Record> BssBus::Expected() const
{
    const uint64_t rate = m_train.Rate();
    // 800 us in samples, truncated, as the bus's nominal times are.
    const int64_t s800 = int64_t((unsigned __int128)rate * 800 / 1000000);
    std::vector<Record> out{{0xF0000000u, 0}};
    for (const Pending &p : m_records) {
        const int64_t start = CellStart(p.cell);
        const bool hasNext = p.cell + 1 < m_cells.size();
        // The cell's period as the decoder measures it: to the next falling edge, or none for
        // the last cell of the capture.
        const double periodUs =
            hasNext ? double(CellStart(p.cell + 1) - start) * 1e6 / double(rate) : 0.0;
        switch (p.what) {
        case Pending::kField:
            out.push_back({p.code, start});
            break;
        case Pending::kAck: {
            // In the walk a cell far from the bit period (the idle line after it) reads as 0.
            const bool inWindow = periodUs >= 0.8 * 800 && periodUs <= 1.2 * 860;
            // A 1 followed by Idle(5000) has a period of 5830 us, outside the window of 640 to
            // 1032, and is expected as 0. Without a next edge the sent bit stands.
            const int bit = !hasNext || inWindow ? int(p.code) : 0;
            out.push_back({bit ? 0x7F000001u : 0x70000000u, start});
            break;
        }
        case Pending::kIdleAfter:
            // Idle starts 800 us into a longer cell, at the next falling edge after a shorter one,
            // and at the cell's own start when it is the last.
            out.push_back({0xF0000000u, !hasNext ? start : periodUs > 800 ? start + s800 : CellStart(p.cell + 1)});
            break;
        }
    }
    return out;
}

} // namespace bsstest
