#pragma once
// BSS traffic written from the bus's timing: cells of a low phase and a high phase, sync pulses,
// frames of direction, address, read/write, register, parity, data, parity and acknowledge,
// bytes broken off, and the records a decoder of the bus must give for what was written.

#include "testing/decodehost/Capture.h"
#include "testing/decodehost/PulseTrain.h"

#include <QByteArray>

#include <cstdint>
#include <utility>
#include <vector>

namespace bsstest {

using Record = std::pair<uint32_t, int64_t>;

constexpr uint64_t kPeriodUs = 830, kSyncLowUs = 100, kBit0LowUs = 340, kBit1LowUs = 650;

struct Frame {
    bool slave = false;
    int address = 0; // 3 bits
    bool write = false;
    int reg = 0; // 3 bits
    uint8_t data = 0;
    int ack = 0;
    bool badRegisterParity = false, badDataParity = false;
};

class BssBus
{
public:
    // The line idles high for leadUs before the first cell.
    explicit BssBus(uint64_t rate, uint64_t leadUs = 2000);

    // A cell: low for lowNs, then high until periodNs after its falling edge.
    BssBus &Cell(uint64_t lowNs, uint64_t periodNs);
    BssBus &Syncs(int n);
    BssBus &Bit(int bit);
    // The line held high (after the last cell's high phase).
    BssBus &Idle(uint64_t us);
    // Sync pulses, then the whole frame.
    BssBus &Send(const Frame &f, int syncs = 3);
    // Sync pulses, the header of f and its register parity, `bits` data bits, then a cell too
    // short for a bit.
    BssBus &BrokenByte(const Frame &f, int bits);

    const PulseTrain &Train() const { return m_train; }
    Capture ToCapture(int64_t tail = 1000) const { return m_train.ToCapture(0, tail); }
    QByteArray ToRaw(int64_t tail = 1000) const { return m_train.ToRaw(0, tail); }
    // The falling edge of cell i.
    int64_t CellStart(size_t i) const { return m_train.SampleAt(m_cells[i].startNs); }
    size_t Cells() const { return m_cells.size(); }
    // The low phase of every cell in samples (as a pulse-width reader measures them).
    std::vector<int64_t> LowWidths() const;

    // The records of the frames sent, after the range's first "Idle" at sample 0 and without
    // the closing one.
    std::vector<Record> Expected() const;

private:
    struct CellAt {
        uint64_t startNs, lowNs;
    };
    // A record of field `code` starting at cell `cell`; an acknowledge is judged at Expected,
    // when the cell after it is known; kIdleAfter marks the Idle that follows cell `cell`.
    struct Pending {
        uint32_t code;
        size_t cell;
        enum { kField, kAck, kIdleAfter } what;
    };
    void header(const Frame &f, int syncs);

    PulseTrain m_train;
    uint64_t m_ns = 0;
    std::vector<CellAt> m_cells;
    std::vector<Pending> m_records;
};

} // namespace bsstest
