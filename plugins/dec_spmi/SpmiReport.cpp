// The MIPI SPMI report: one line per frame in one of four layouts (summary or detailed
// arbitration, single or split register address), the column titles, order and widths from the
// column file when it names this layout.
#include "plugins/dec_spmi/SpmiCommands.h"
#include "plugins/dec_spmi/SpmiDecoder.h"
#include "plugins/dec_spmi/SpmiLabels.h"
#include "plugins/dec_spmi/SpmiSettings.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>

namespace spmi {

namespace {

// The byte fields of a field list, repeats spelled out, up to index k: the kind of byte k.
uint32_t byteFieldKind(const uint32_t *fields, uint32_t command, int k)
{
    // Counts through the bytes that the field list describes until it reaches byte k. The list
    // ends at a zero entry; a null list, or a k beyond the last byte, gives 0. Entries outside the
    // address and data kinds take no index.
    int index = 0;
    for (int f = 0; fields && fields[f]; ++f) {
        const uint32_t kind = fields[f] & ~0xFu;
        if (kind < kFieldAddress || kind > kFieldData3)
            continue;
        // The low four bits of an entry mask the command bits that hold the repeat count less one.
        // With a mask of 7, a command ending in binary 011 gives 3 + 1 = 4 bytes, and a mask of 0
        // gives one.
        const int repeats = int(fields[f] & 0xF & command) + 1;
        for (int r = 0; r < repeats; ++r, ++index)
            if (index == k)
                return kind;
    }
    return 0;
}

// The state of one report run. Header comes first, then Record for each record in order, then
// Finish. Cell texts go to the writer as records arrive, while data bytes collect in m_data until
// the line ends. The writer and the layout are held by reference and must outlive the object.
class Pass
{
public:
    Pass(_PLUGINCFG *cfg, ReportWriter &w, const ColumnLayout &layout) : m_cfg(cfg), m_w(w), m_l(layout)
    {
        m_detailed = cfg->dwSettings[0] & kDetailedArbitration;
        m_split = cfg->dwSettings[0] & kSplitAddress;
        m_arbitration = ArbitrationOn(cfg);
        m_version = VersionOf(cfg);
    }

    void Header()
    {
        for (size_t i = 0; i < m_l.columns.size(); ++i)
            m_w.SetColumnName(int(i), m_l.titles[i].c_str());
        for (int g = 0; g < 14; ++g) {
            const int index = GroupColour(m_cfg, g);
            m_w.SetColorPair(g, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
        }
        // Pairs 0 to 13 are the colour groups; these two fixed ones follow them, 14 for errors and
        // NACK and 15 for plain black on white.
        m_w.SetColorPair(14, 0x0000FF, 0xFFFFFF);
        m_w.SetColorPair(15, 0x000000, 0xFFFFFF);
        m_w.WriteHeader();
        // Indexed by logical column, not by display position, so a column keeps its colour when
        // the column file moves it: Command has pair 6 wherever it stands.
        const int pairs[kColEnd] = {4, 4, 4, 4, 6, 7, 7, 7, 7, 8, 8, 15, 14};
        for (size_t i = 0; i < m_l.columns.size(); ++i)
            m_w.SetColumnColor(int(i), pairs[m_l.columns[i]]);
    }

    void Record(uint32_t code, int64_t pos)
    {
        const uint32_t type = TypeOf(code), value = ValueOf(code);
        switch (type) {
        case kArbitrationStart:
            finishLine();
            m_data.clear();
            m_level = false;
            m_bytes = 0;
            break;
        case kCommand: {
            // With arbitration off, the command itself ends the line before it. With arbitration
            // on, an open line is kept, so that the command joins the arbitration texts already in
            // it.
            if (!m_arbitration && m_open) {
                finishLine();
                m_data.clear();
                m_bytes = 0;
            }
            m_w.SetClock(pos);
            m_open = true;
            m_command = value;
            const SpmiCommand &c = CommandAt(CommandRow(value));
            // Only v1.0 uses its own field list; the other versions, compatibility included, take
            // the v2.0 list.
            m_fields = m_version == kVersionV10 ? c.fieldsV10 : c.fieldsV20;
            m_bytes = 0;
            char t[64];
            // The address is the low four bits of the record just before the command, which is why
            // m_previous is updated only at the end of Record. A previous value of 5 gives "SA(5)"
            // for group 1.
            const uint32_t address = m_previous & 0xF;
            if (c.group == 1)
                std::snprintf(t, sizeof t, "SA(%X)", address);
            else if (c.group == 2)
                std::snprintf(t, sizeof t, "MA(%X)", address);
            else if (c.group == 3)
                std::snprintf(t, sizeof t, "MID(%X)", address);
            else
                t[0] = 0;
            put(kColAddress, t);
            put(kColCommand, c.longName);
            if (c.displayClass == 1) {
                // The count sits in the low three bits when the mask is 0xF8 and in the low four
                // otherwise. Low bits of 3 print "3(4)", the coded count and then the number of
                // bytes.
                const uint32_t count = (c.mask == 0xF8) ? (value & 7) : (value & 0xF);
                std::snprintf(t, sizeof t, "%u(%u)", count, count + 1);
                put(kColByteCount, t);
            } else if (c.displayClass == 2) {
                // The register address is part of the command here: 0x65 & 0x1F gives "05".
                std::snprintf(t, sizeof t, "%02X", value & 0x1F);
                put(m_split ? kColRegAddressLow : kColRegAddress, t);
            } else if (c.displayClass == 3) {
                std::snprintf(t, sizeof t, "%02X", value & 0x7F);
                put(kColData, t);
            }
            break;
        }
        case kData: {
            char t[8];
            std::snprintf(t, sizeof t, "%02X ", value & 0xFF);
            // Each byte takes three characters, so 33 bytes fill 99 of the 100 allowed and later
            // ones are not shown. m_bytes still counts them.
            if (m_data.size() + 3 <= 100)
                m_data += t;
            ++m_bytes;
            break;
        }
        case kParity:
            if (value % 2 == 0)
                put(kColError, "Parity Error");
            break;
        case kAcknowledge: {
            const int at = m_l.PositionOf(kColAck);
            put(kColAck, value ? "ACK" : "NACK");
            // Set on each acknowledge, because a NACK before it may have left the column in the
            // error colour.
            if (at >= 0)
                m_w.SetColumnColor(at, value ? 15 : 14);
            break;
        }
        case kMasterPriority:
            if (value & 0x10) {
                put(m_detailed ? kColABit : kColArbitration, mpl(value));
                m_level = true;
            } else if (m_detailed) {
                put(kColABit, "None");
            }
            break;
        case kMasterSecondary:
            if (value & 0x10) {
                put(m_detailed ? kColSrBit : kColArbitration, mpl(value));
                m_level = true;
            } else if (m_detailed) {
                put(kColSrBit, "None");
            } else if (!m_level) {
                // In the summary, a line with "None" is written at once when no level was seen
                // before this record. The line is complete, so m_open goes back to false and the
                // next arbitration start does not flush it again.
                put(kColArbitration, "None");
                m_w.SetClock(pos);
                m_open = true;
                m_w.FlushLine();
                m_open = false;
            }
            // The secondary arbitration without a level uses up the mark, so an earlier level
            // cannot suppress a later "None".
            if (!(value & 0x10))
                m_level = false;
            break;
        case kArbitrationSlave:
        case kSecondarySlave: {
            char t[16];
            std::snprintf(t, sizeof t, "SA(%X)", value & 0xF);
            put(m_detailed ? (type == kArbitrationSlave ? kColABit : kColSrBit) : kColArbitration, t);
            break;
        }
        case kRegisterAddress: {
            // m_bytes counts address and data bytes alike, so it is the index of this byte in the
            // command's field list.
            const uint32_t kind = byteFieldKind(m_fields, m_command, m_bytes);
            char t[16];
            if (kind == kFieldAddressHigh) {
                if (m_split) {
                    std::snprintf(t, sizeof t, "%02X ", value & 0xFF);
                    put(kColRegAddressHigh, t);
                } else {
                    // Held back until the low byte arrives, as both share one cell: 0x12 and then
                    // 0x34 print "1234".
                    m_high = value & 0xFF;
                }
            } else if (kind == kFieldAddressLow) {
                if (m_split)
                    std::snprintf(t, sizeof t, "%02X ", value & 0xFF);
                else
                    std::snprintf(t, sizeof t, "%04X ", m_high << 8 | (value & 0xFF));
                put(m_split ? kColRegAddressLow : kColRegAddress, t);
            } else {
                std::snprintf(t, sizeof t, "%02X ", value & 0xFF);
                put(m_split ? kColRegAddressLow : kColRegAddress, t);
            }
            ++m_bytes;
            break;
        }
        case kTransferMasterId: {
            char t[16];
            std::snprintf(t, sizeof t, "MID(%X)", value & 0xF);
            put(kColAddress, t);
            break;
        }
        case kConnectMasterId: {
            char t[32];
            if (m_detailed) {
                std::snprintf(t, sizeof t, "MID(%u)", value);
                put(kColCBit, t);
            } else {
                std::snprintf(t, sizeof t, "Conn: MID(%u)", value);
                put(kColArbitration, t);
            }
            m_w.SetClock(pos);
            m_open = true;
            m_level = true;
            // In the summary the connect is a line of its own and is flushed here. In the detailed
            // layout the line stays open for the records that follow.
            if (!m_detailed) {
                m_w.FlushLine();
                m_open = false;
            }
            break;
        }
        default:
            break;
        }
        m_previous = value;
    }

    // No further record comes to end the last line, so its collected data is written and flushed
    // here.
    void Finish()
    {
        if (!m_data.empty())
            put(kColData, m_data.c_str());
        m_w.FlushLine();
    }

private:
    static std::string mpl(uint32_t value)
    {
        char t[16];
        std::snprintf(t, sizeof t, "MPL%u", value & 0xF);
        return t;
    }
    // Drops the text when the layout lacks the column, so Record need not check for each column
    // itself.
    void put(int column, const std::string &text)
    {
        const int at = m_l.PositionOf(column);
        if (at >= 0)
            m_w.SetColumnText(at, text.c_str());
    }
    // Leaves m_data as it is; the callers clear it afterwards, or its bytes would show up again in
    // the next line.
    void finishLine()
    {
        if (!m_open)
            return;
        if (!m_data.empty())
            put(kColData, m_data);
        m_w.FlushLine();
        m_open = false;
    }

    _PLUGINCFG *m_cfg;
    ReportWriter &m_w;
    const ColumnLayout &m_l;
    bool m_detailed = false, m_split = false, m_arbitration = true;
    uint32_t m_version = 1;
    std::string m_data;
    // m_open: a line has begun and still has to be flushed. m_level: an arbitration level or a
    // connect was seen, which holds back the "None" line.
    bool m_open = false, m_level = false;
    int m_bytes = 0;
    uint32_t m_high = 0, m_previous = 0, m_command = 0;
    const uint32_t *m_fields = nullptr;
};

} // namespace

void SpmiDecoder::BuildReport(_PLUGINCFG *cfg)
{
    const ColumnLayout layout = LayoutFor(cfg);
    RunReport(*this, cfg, true, [&](ReportWriter &w) {
        Pass pass(cfg, w, layout);
        pass.Header();
        // The smaller count keeps index i valid in both stores should their lengths differ.
        const int64_t count = std::min(Codes().Count(), Positions().Count());
        ProgressGate progress = ProgressGate::Records(cfg, count, 750, 1000, 1000);
        ReportWalk::ForEachRecord(cfg, 0, [&] { return count; }, [&](int64_t i) {
            // Returning false when the gate says stop does not skip Finish, so the line in
            // progress is still written.
            if (!progress.Step(i))
                return false;
            pass.Record(Codes().Get(i), Positions().Get(i));
            return true;
        });
        pass.Finish();
    });
}

} // namespace spmi
