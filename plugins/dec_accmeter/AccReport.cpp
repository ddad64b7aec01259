// The accelerometer's report: a line per transaction (R/W, M/S, address, up to eight data bytes a
// line), or in advanced mode a line per data byte with the register's name and the byte's
// acceleration in g under its axis, optionally with a moving average over the axis's
// transactions.
#include "plugins/dec_accmeter/AccMeterAnalysis.h"
#include "plugins/dec_accmeter/AccSettings.h"
#include "plugins/dec_accmeter/AccTables.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace Acc {

namespace {

struct DataItem {
    int64_t position;
    int32_t value; // the SDO byte as the high byte of a signed 16-bit sample
    uint32_t sdo;
};

// One transaction as the averaging collects it. `open` tells a transaction begun by a read/write
// record from the empty start state, and `written` marks an entry that stays queued only because
// later averages still need its bytes.
struct Entry {
    bool written = false, open = false;
    uint32_t rw = 0, ms = 0, address = 0;
    std::vector<DataItem> items;
};

std::string accText(double g)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3lfG", g);
    return text;
}

// Turns the record pairs into report lines in one of two ways. Line writes as the records come and
// keeps only a little state between calls; Average gathers whole transactions and queues them
// until enough later ones are known, so it needs EndAverage after the last record. One pass uses
// one way or the other, as both share the writer's pending line.
class AccReportPass
{
public:
    // The scale is read from the settings once and holds for the whole pass. The last column is 9
    // in advanced mode (three command columns, the byte, three accelerations, three averages) and
    // 10 otherwise (three command columns and eight bytes).
    AccReportPass(ReportWriter &w, _PLUGINCFG *cfg)
        : m_w(w), m_cfg(cfg), m_model(ModelAt(ModelIndex(cfg))), m_scale(FullScaleOf(m_model, ScaleCode(cfg))),
          m_advanced(Advanced(cfg)), m_before(WindowBefore(cfg)), m_after(WindowAfter(cfg)),
          m_lastColumn(Advanced(cfg) ? 9 : 10)
    {
    }

    void Colours()
    {
        for (int c = 0; c <= m_lastColumn; ++c)
            m_w.SetColumnColor(c, c < 3 ? c : 3);
    }
    // Writes the pending line and starts an empty one.
    void Flush()
    {
        m_w.FlushLine();
        m_w.ClearColumns();
        Colours();
    }
    // The texts of a byte and of a register address, made once a pass: the format and the model
    // stay for the whole report, and a line's cells repeat the same 256 values.
    const std::string &Byte(uint32_t value) const
    {
        // Only values up to 0xFF have a cache slot. A larger one goes through m_scratch, which the
        // next such call to Byte, Address or Accel overwrites, so the reference must be used at
        // once.
        if (value > 0xFF) {
            m_scratch = ByteText(m_cfg, value);
            return m_scratch;
        }
        if (!m_haveByte[value]) {
            m_bytes[value] = ByteText(m_cfg, value);
            m_haveByte[value] = true;
        }
        return m_bytes[value];
    }
    const std::string &Address(uint32_t address) const
    {
        if (address > 0xFF) {
            m_scratch = std::string(RegisterNameOf(m_model, address)) + "(" + ByteText(m_cfg, address) + ")";
            return m_scratch;
        }
        if (!m_haveAddress[address]) {
            m_addresses[address] = std::string(RegisterNameOf(m_model, address)) + "(" + Byte(address) + ")";
            m_haveAddress[address] = true;
        }
        return m_addresses[address];
    }
    // The acceleration text of an output byte, made once a pass: the scale stays for the whole
    // report, and every byte read from an output register takes one of 256 texts.
    const std::string &Accel(uint32_t sdo) const
    {
        if (sdo > 0xFF) {
            m_scratch = accText(Acceleration(sdo, m_scale));
            return m_scratch;
        }
        if (!m_haveAccel[sdo]) {
            m_accels[sdo] = accText(Acceleration(sdo, m_scale));
            m_haveAccel[sdo] = true;
        }
        return m_accels[sdo];
    }

    void Line(uint32_t kind, uint32_t value, int64_t position)
    {
        switch (kind) {
        case kReadWrite:
            // A read/write record opens a transaction, so the line still pending belongs to the
            // one before.
            Flush();
            m_w.SetClock(position);
            m_w.SetColumnText(0, (value >> 8 & 1) ? "Read" : "Write");
            m_counter = 0;
            break;
        case kMultiple:
            m_ms = (value >> 8 & 0xFF) != 0;
            m_w.SetColumnText(1, Byte(value >> 8).c_str());
            break;
        case kAddress:
            m_address = value >> 8 & 0xFF;
            m_w.SetColumnText(2, m_advanced ? Address(m_address).c_str() : Byte(m_address).c_str());
            break;
        case kData: {
            const uint32_t sdo = value & 0xFF;
            if (!m_advanced) {
                // Eight bytes fill columns 3 to 10; the eighth ends the line and the count starts
                // again at column 3.
                m_w.SetColumnText(3 + m_counter, Byte(sdo).c_str());
                if (++m_counter == 8) {
                    Flush();
                    m_w.SetClock(position);
                    m_counter = 0;
                }
            } else {
                // The first byte shares the line of its command. A later byte follows another data
                // record directly, because the decoder withdraws the provisional end between
                // bytes, and so gets its own line with the address repeated.
                if (m_lastKind == kData) {
                    Flush();
                    m_w.SetClock(position);
                    m_w.SetColumnText(2, Address(m_address).c_str());
                }
                m_w.SetColumnText(3, Byte(sdo).c_str());
                // The column follows a running count of data bytes, not the address: 4, 5, 6, then
                // 4 again. A new transaction does not restart it.
                m_w.SetColumnText(4 + m_axis, Accel(sdo).c_str());
                m_axis = (m_axis + 1) % 3;
            }
            // With auto-increment the address moves on after each byte and wraps from 0xFF to 0,
            // ready for the next byte's line.
            if (m_ms)
                m_address = (m_address + 1) & 0xFF;
            break;
        }
        default:
            break;
        }
        m_lastKind = kind;
    }

    // A transaction is complete only when the next read/write record comes, as end records are
    // ignored here. Data bytes ahead of the first read/write record, from a range that starts
    // inside a transaction, land in an entry that is not open and is dropped.
    void Average(uint32_t kind, uint32_t value, int64_t position)
    {
        if (kind == kReadWrite) {
            if (m_entry.open) {
                // Finished transactions are dealt to the three queues in turn, whatever their
                // address: the first to queue 0, the second to 1, the third to 2, the fourth to 0
                // again.
                m_queues[m_k].push_back(m_entry);
                serve(m_k);
                m_k = (m_k + 1) % 3;
            }
            m_entry = Entry();
            m_entry.open = true;
            m_entry.rw = value >> 8 & 1;
        } else if (kind == kMultiple) {
            m_entry.ms = (value >> 8 & 0xFF) != 0;
        } else if (kind == kAddress) {
            m_entry.address = value >> 8 & 0xFF;
        } else if (kind == kData) {
            const uint32_t sdo = value & 0xFF;
            // The shift puts the sign bit in place: 0x40 becomes 16384 and 0xC0 becomes -16384.
            m_entry.items.push_back({position, int32_t(int16_t(uint16_t(sdo << 8))), sdo});
        }
    }

    void EndAverage()
    {
        // No read/write record follows the last transaction, so it is queued here.
        if (m_entry.open) {
            m_queues[m_k].push_back(m_entry);
            serve(m_k);
            m_entry = Entry();
        }
        // Round the axes, one entry each, until every queue's last entry is written.
        for (bool more = true; more;) {
            more = false;
            for (int k = 0; k < 3; ++k) {
                std::deque<Entry> &q = m_queues[k];
                for (size_t i = 0; i < q.size(); ++i)
                    if (!q[i].written) {
                        write(k, i);
                        more = true;
                        break;
                    }
            }
        }
        m_w.FlushLine();
    }

private:
    // Writes at most one entry per call, the oldest unwritten one, and only once the queue holds a
    // full window. With 2 before and 1 after, nothing is written until the fourth entry arrives.
    void serve(int k)
    {
        std::deque<Entry> &q = m_queues[k];
        if (q.size() < size_t(m_before + m_after + 1))
            return;
        for (size_t i = 0; i < q.size(); ++i) {
            if (q[i].written)
                continue;
            write(k, i);
            // The next entry's window starts at i + 1 - m_before; once that is above 0, the front
            // entry is in no later window. With 2 before, the first drop follows the writing of
            // index 2.
            if (i + 1 < q.size() && int64_t(i) - m_before + 1 > 0)
                q.pop_front();
            return;
        }
    }

    void write(int k, size_t index)
    {
        std::deque<Entry> &q = m_queues[k];
        Entry &e = q[index];
        e.written = true;
        // The window is cut at both ends of the queue, so the first and last entries average over
        // fewer transactions.
        const int64_t from = std::max<int64_t>(0, int64_t(index) - m_before);
        const int64_t to = std::min<int64_t>(int64_t(q.size()) - 1, int64_t(index) + m_after);
        int64_t n = 0, sum = 0;
        for (int64_t j = from; j <= to; ++j)
            for (const DataItem &item : q[size_t(j)].items) {
                ++n;
                // Every byte in the window counts equally, so a longer transaction weighs more. At
                // scale 2, bytes 0x40 and 0x20 sum to 49152, and divided by 2 and by 32768 that is
                // 0.75, before the 0.0005 is added.
                sum += int64_t(m_scale) * item.value;
            }
        // A window without a data item has no average: the cell stays empty.
        const std::string average = n ? accText(double(sum) / double(n) / 32768.0 + 0.0005) : std::string();
        Flush();
        m_w.SetColumnText(0, e.rw ? "Read" : "Write");
        m_w.SetColumnText(1, Byte(e.ms).c_str());
        m_w.SetColumnText(2, Address(e.address).c_str());
        uint32_t address = e.address;
        for (size_t j = 0; j < e.items.size(); ++j) {
            const DataItem &item = e.items[j];
            if (m_advanced) {
                if (j > 0)
                    Flush();
                m_w.SetClock(item.position);
                m_w.SetColumnText(2, Address(address).c_str());
                m_w.SetColumnText(3, Byte(item.sdo).c_str());
                m_w.SetColumnText(4 + k, Accel(item.sdo).c_str());
                // The average belongs to the whole transaction and is repeated on each of its byte
                // lines.
                if (!average.empty())
                    m_w.SetColumnText(7 + k, average.c_str());
            } else {
                // Without advanced decoding, the entry's bytes eight a line under its clock.
                if (j % 8 == 0) {
                    if (j > 0)
                        Flush();
                    m_w.SetClock(item.position);
                }
                m_w.SetColumnText(3 + int(j % 8), Byte(item.sdo).c_str());
            }
            if (e.ms)
                address = (address + 1) & 0xFF;
        }
        // An entry without bytes leaves its command line pending, for the next Flush or the end of
        // EndAverage to write.
        if (!e.items.empty())
            Flush();
    }

    ReportWriter &m_w;
    _PLUGINCFG *m_cfg;
    const AccModel &m_model;
    int32_t m_scale;
    bool m_advanced;
    int m_before, m_after, m_lastColumn;
    // The start value matches no record kind, so a first data byte does not flush a line.
    uint32_t m_lastKind = 0xFFFFFFFFu, m_address = 0;
    bool m_ms = false;
    int m_counter = 0, m_axis = 0, m_k = 0;
    Entry m_entry;
    std::deque<Entry> m_queues[3];
    mutable std::string m_bytes[256], m_addresses[256], m_scratch;
    mutable std::string m_accels[256];
    mutable bool m_haveByte[256] = {}, m_haveAddress[256] = {}, m_haveAccel[256] = {};
};

} // namespace

void CAccMeterAnalysis::BuildReport(_PLUGINCFG *cfg)
{
    CloseReport();
    ReportWriter w;
    const int64_t n = Positions().Count();
    // A report that cannot be opened is still finished and kept, but the curve rebuild request
    // stays as it was.
    if (!w.Open(cfg, n, false)) {
        KeepReport(w.Finish());
        return;
    }
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (size_t c = 0; c < titles.size(); ++c)
        w.SetColumnName(int(c), titles[c].c_str());
    for (int pair = 0; pair < 4; ++pair) {
        const int colour = Colour(cfg, pair);
        w.SetColorPair(pair, CColorPicker::GetTextColor(colour), CColorPicker::GetColor(colour));
    }
    w.SetColorPair(4, 0x000000, 0xFFFFFF);
    w.WriteHeader();
    AccReportPass pass(w, cfg);
    // Flush colours each new line, but the first line has no Flush before it.
    pass.Colours();
    const bool averaging = Averaging(cfg);
    const int32_t divisor = ProgressDivisor(n);
    // Records come in pairs of kind and value, and the decode closes with one single end record:
    // 11 positions make 5 pairs.
    ReportWalk::ForEachRecord(
        cfg, 0, [&] { return (Positions().Count() - 1) / 2; },
        [&](int64_t pair) {
            const int64_t i = 2 * pair;
            if (i + 1 >= Codes().Count())
                return false;
            // The decode leaves the progress at 750, and the report carries on from there.
            PluginStoreProgress(cfg, int32_t(750 + i / (divisor > 0 ? divisor : 1)));
            const uint32_t kind = Codes().Get(i), value = Codes().Get(i + 1);
            const int64_t position = Positions().Get(i);
            if (averaging)
                pass.Average(kind, value, position);
            else
                pass.Line(kind, value, position);
            return true;
        });
    if (averaging)
        pass.EndAverage();
    KeepReport(w.Finish());
    CurveRebuildRequest = false;
}

} // namespace Acc
