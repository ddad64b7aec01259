/*
 * Turns a flat list of bus elements into text rows that name the fields and registers carried. A
 * Walker makes one pass: an address picks the target, and the data after it is used at once
 * (segment, offsets, SCDC bytes) or gathered until endRead decodes it at the next start, stop or
 * address. Gathered bytes, positions and fault flags sit in parallel vectors that must be filled
 * and cleared together. The line being built is flushed before decoded rows are added, so that an
 * address precedes its data. Segment, offset and block tags outlive a transaction, because later
 * reads depend on them.
 */
#include "common/displayport/DdcInterpreter.h"

#include "common/displayport/EdidWalk.h"
#include "common/displayport/ScdcRegisters.h"
#include "EdidTables.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace jx::edid {

namespace {

// Other formats, and values above FFh, go through snprintf, so the format must take exactly one
// unsigned and its text must fit 32 characters. On the short path 5 gives "05", or "0x05" with the
// prefix.
std::string hex2(uint32_t v, const char *format = "%02X")
{
    // The usual forms without a formatted print.
    static const char kDigits[] = "0123456789ABCDEF";
    if (v <= 0xFF && (std::strcmp(format, "%02X") == 0 || std::strcmp(format, "0x%02X") == 0)) {
        const bool prefix = format[0] == '0';
        char text[5] = {'0', 'x'};
        char *t = text + (prefix ? 2 : 0);
        t[0] = kDigits[v >> 4];
        t[1] = kDigits[v & 0xF];
        return std::string(text, prefix ? 4 : 2);
    }
    char text[32];
    std::snprintf(text, sizeof text, format, unsigned(v));
    return text;
}

class Walker
{
public:
    Walker(const std::vector<DdcElement> &elements, const DdcOptions &options) : m_e(elements), m_options(options)
    {
        // -1 marks a block whose tag has not been read; 0 could not serve, being a possible byte
        // value.
        std::fill(std::begin(m_tags), std::end(m_tags), -1);
    }

    std::vector<DdcRow> Run()
    {
        // An EDID read gives fewer rows than half its elements (a byte is two, with its
        // acknowledge): reserving that spares the row vector's regrowth, a move of every row.
        // Bounded, so that a long capture of other traffic does not take memory it never fills.
        m_rows.reserve(std::min<size_t>(m_e.size() / 2 + 16, size_t(1) << 17));
        for (size_t i = 0; i < m_e.size(); ++i)
            element(i);
        // A capture may end in the middle of a read. The gathered bytes are decoded first, then a
        // line still open is pushed; after that the rows are moved out, so a Walker serves for one
        // run.
        endRead();
        flush();
        return std::move(m_rows);
    }

private:
    enum class Target { kNone, kSegment, kEdid, kHdcp, kScdc, kOther };

    // Pushes the line if an address opened it and starts a blank one. Calling it again does
    // nothing, so callers need not know whether the line has already gone out.
    void flush()
    {
        if (m_open)
            m_rows.push_back(std::move(m_line));
        m_line = DdcRow{};
        m_open = false;
    }

    // A byte is faulty when it was not acknowledged, except the last before a stop, which a
    // reader leaves unacknowledged.
    bool faulty(size_t dataIndex) const
    {
        // These values stand when no acknowledge follows the byte, as at the end of a capture, and
        // the byte then counts as good.
        bool acked = true, lastBeforeStop = false;
        for (size_t j = dataIndex + 1; j < m_e.size(); ++j) {
            if (m_e[j].kind == kDdcAck) {
                acked = m_e[j].value == 0;
                // Looks past the acknowledge to see what comes next: another byte means the
                // transfer went on, while a stop or a start means this byte was its last.
                for (size_t k = j + 1; k < m_e.size(); ++k) {
                    if (m_e[k].kind == kDdcData || m_e[k].kind == kDdcAddress)
                        break;
                    if (m_e[k].kind == kDdcStop || m_e[k].kind == kDdcStart || m_e[k].kind == kDdcRepeatedStart) {
                        lastBeforeStop = true;
                        break;
                    }
                }
                break;
            }
            if (m_e[j].kind != kDdcReadWrite)
                break;
        }
        return lastBeforeStop ? acked : !acked;
    }

    void element(size_t i)
    {
        const DdcElement &e = m_e[i];
        switch (e.kind) {
        // A start begins a new access and forgets the HDCP and SCDC offsets. A repeated start must
        // keep them, since the usual read writes the offset, repeats the start and then reads from
        // there.
        case kDdcStart:
            endRead();
            m_hdcpOffset = -1;
            m_scdcOffset = -1;
            break;
        case kDdcRepeatedStart:
            endRead();
            break;
        case kDdcStop:
            endRead();
            break;
        case kDdcAddress: address(i); break;
        case kDdcData: data(i); break;
        default: break;
        }
    }

    void address(size_t i)
    {
        // The earlier bytes are decoded before m_target changes below, as endRead chooses the
        // decoder by it. This matters when an address comes with no start or stop element before
        // it.
        endRead();
        flush();
        const DdcElement &e = m_e[i];
        uint32_t a = e.value, read = 0;
        // With eight-bit addresses the direction is the low bit: A1h is address 50h, reading.
        // Otherwise the direction comes from a read/write element right after the address, and
        // without one the access counts as a write.
        if (m_options.eightBitAddresses) {
            a = e.value >> 1;
            read = e.value & 1;
        } else if (i + 1 < m_e.size() && m_e[i + 1].kind == kDdcReadWrite) {
            read = m_e[i + 1].value & 1;
        }
        m_open = true;
        m_line.clock = e.position;
        m_line.faulty[DdcRow::kAddress] = faulty(i);
        std::string tag;
        m_read = read != 0;
        m_expectOffset = m_expectSegment = false;
        switch (a) {
        case 0x30:
            m_target = Target::kSegment;
            if (!m_read) {
                m_line.text[DdcRow::kName] = "EDID Segment Reg";
                m_expectSegment = true;
            } else if (!m_options.auxVariant) {
                m_line.text[DdcRow::kName] = "Error !! EDID Segment Reg is Write Only!";
            }
            break;
        case 0x3A:
        case 0x3B:
            m_target = Target::kHdcp;
            m_hdcpTable = a == 0x3A ? HdcpPrimaryTable : HdcpSecondaryTable;
            tag = "(HDCP)";
            if (!m_read) {
                m_line.text[DdcRow::kAccess] = " ";
                m_expectOffset = true;
            }
            m_bytes.clear();
            m_positions.clear();
            m_faulty.clear();
            break;
        case 0x54:
            if (m_options.auxVariant) {
                m_target = Target::kOther;
                m_line.text[DdcRow::kName] = "Not HDMI DDC(EDID) Address";
                break;
            }
            m_target = Target::kScdc;
            tag = "(SCDC)";
            m_expectOffset = !m_read;
            m_scdcStatus = 0;
            break;
        case 0x50:
            m_target = Target::kEdid;
            tag = "(EDID)";
            if (m_read) {
                if (!m_options.auxVariant && !m_sequential)
                    m_line.text[DdcRow::kAccess] = "Current Addr Read";
                // If only one of the two was written, the other keeps its value from earlier
                // traffic.
                if (!m_segmentWritten && !m_offsetWritten) {
                    // A plain current-address read: segment 0, at an offset the bus does not show.
                    m_segment = 0;
                    m_offset = -1;
                }
                // The flags are used up by this read, so a following read without a new offset is
                // labelled as a current-address read.
                m_segmentWritten = m_offsetWritten = m_sequential = false;
                m_bytes.clear();
                m_positions.clear();
                m_faulty.clear();
            } else {
                if (!m_options.auxVariant)
                    m_line.text[DdcRow::kAccess] = "Sequential Read";
                m_expectOffset = true;
            }
            break;
        default:
            m_target = Target::kOther;
            m_line.text[DdcRow::kName] = "Not HDMI DDC(EDID) Address";
            break;
        }
        m_line.text[DdcRow::kAddress] = hex2(e.value) + tag;
    }

    void data(size_t i)
    {
        const DdcElement &e = m_e[i];
        if (m_target == Target::kSegment && m_expectSegment) {
            m_segment = int(e.value);
            m_segmentWritten = true;
            m_expectSegment = false;
            m_line.text[DdcRow::kValue] = hex2(e.value, "%02Xh");
            return;
        }
        if (m_target == Target::kHdcp) {
            if (m_expectOffset) {
                m_hdcpOffset = int(e.value);
                m_expectOffset = false;
                m_line.text[DdcRow::kName] = "HDCP Offset = " + hex2(e.value) + "h";
                return;
            }
            // The position and the fault flag are stored with the byte because decoding happens
            // later, when the element index is gone.
            m_bytes.push_back(uint8_t(e.value));
            m_positions.push_back(e.position);
            m_faulty.push_back(faulty(i));
            return;
        }
        if (m_target == Target::kScdc) {
            scdcByte(i);
            return;
        }
        if (m_target != Target::kEdid)
            return;
        if (m_expectOffset) {
            m_offset = int(e.value);
            m_offsetWritten = true;
            m_sequential = true;
            m_expectOffset = false;
            m_line.text[DdcRow::kName] = "Offset(" + hex2(e.value) + "h)";
            return;
        }
        if (m_read) {
            m_bytes.push_back(uint8_t(e.value));
            m_positions.push_back(e.position);
            m_faulty.push_back(faulty(i));
        }
    }

    // The bytes of one EDID read: whole blocks from their first byte through the description
    // tables, any other run listed 8 bytes a line.
    void endRead()
    {
        if (m_bytes.empty())
            return;
        // Sends out the address line before the rows of its data.
        flush();
        if (m_target == Target::kHdcp) {
            hdcpBytes();
            return;
        }
        // With an unknown offset no table can be chosen, so the bytes are listed as they are.
        if (m_offset < 0) {
            listBytes(0, m_bytes.size());
            m_bytes.clear();
            m_positions.clear();
            m_faulty.clear();
            return;
        }
        int offset = m_offset;
        // A segment holds two blocks of 128 bytes: segment 1 with offset 80h is block 3, and the
        // offset within that block becomes 0.
        int block = 2 * m_segment + offset / 128;
        offset %= 128;
        size_t at = 0;
        while (at < m_bytes.size()) {
            if (offset == 0 && m_bytes.size() - at >= 128) {
                EdidDecoderState state;
                std::vector<EdidRow> rows;
                WalkEdidBlock(state, rows, m_bytes.data() + at, 128, block);
                // The first byte is kept as the block's tag, so that a later read of just a part
                // of this block can still find its table.
                if (block >= 0 && block < 256)
                    m_tags[block] = m_bytes[at];
                // Rows from the same offset follow one another, and the offset is printed on the
                // first of them; -2 differs from every offset a row can be compared with here. A
                // row with a negative offset takes its clock from the block's first byte.
                int last = -2;
                for (EdidRow &r : rows) {
                    DdcRow row;
                    const size_t byte = at + size_t(r.offset >= 0 ? r.offset : 0);
                    row.clock = m_positions[byte < m_positions.size() ? byte : at];
                    if (r.offset >= 0 && r.offset != last)
                        row.text[DdcRow::kAccess] = hex2(uint32_t(r.offset), "0x%02X");
                    row.group = r.offset;
                    last = r.offset;
                    // The walk's rows are let go after this: their texts move.
                    row.text[DdcRow::kName] = std::move(r.title);
                    row.text[DdcRow::kValue] = std::move(r.value);
                    row.faulty[DdcRow::kValue] = byte < m_faulty.size() && m_faulty[byte];
                    m_rows.push_back(std::move(row));
                }
                if (state.failure & kWalkJumpNotFound)
                    tableSearchFail();
                if (state.failure & kWalkFormatterFailed) {
                    // The rows up to the refusal stay; the rest of the read is not interpreted.
                    decoderError();
                    break;
                }
                at += 128;
                ++block;
                continue;
            }
            // The run is cut at the block's end, since the next block has its own table: 16 bytes
            // from offset 78h become 8 bytes here and 8 at offset 0 of the following block.
            const size_t n = std::min<size_t>(m_bytes.size() - at, size_t(128 - offset));
            groupWalk(at, n, block, offset);
            at += n;
            offset = 0;
            ++block;
        }
        // Lets a later read that names no offset go on where this one ended. The counter has eight
        // bits: 128 bytes from 80h bring it back to 0.
        m_offset = (m_offset + int(m_bytes.size())) & 0xFF; // the sink's address counter runs on
        m_bytes.clear();
        m_positions.clear();
        m_faulty.clear();
    }

    // Part of a block from `offset`: each entry of the block's table whose bytes are all here
    // walked by its fields, the bytes between entries listed. The table of an extension block
    // comes from its tag, read when a read started at the block's first byte.
    void groupWalk(size_t at, size_t n, int block, int offset)
    {
        if (offset == 0 && n > 0 && block >= 0 && block < 256)
            m_tags[block] = m_bytes[at];
        // Block 0 is the base block and needs no stored tag. An extension block whose first byte
        // has not been seen has tag -1, gets no table and is listed as plain bytes.
        const int tag = block == 0 ? 0 : (block > 0 && block < 256 ? m_tags[block] : -1);
        const EdidBlockEntry *table = tag < 0 ? nullptr : SelectEdidBlockTable(block, uint8_t(tag));
        if (table == nullptr) {
            listBytes(at, n);
            return;
        }
        // One state serves the entries of this run in turn, which is why its failure flag is reset
        // further down: left set, it would be reported again for the next entry.
        EdidDecoderState state;
        state.table = table;
        // i is the byte being looked at, pos its offset in the block, and loose the first byte not
        // yet shown. Bytes without an entry move i and pos on but not loose.
        size_t i = at, loose = at;
        int pos = offset;
        while (i < at + n) {
            const int index = FindEdidBlockEntry(table, uint32_t(pos));
            if (index < 0) {
                ++i;
                ++pos;
                continue;
            }
            const EdidBlockEntry &entry = table[index];
            if (i + size_t(entry.length) > at + n)
                break; // a group cut short is not read
            // The unclaimed bytes in front of this entry are listed first, which keeps the rows in
            // bus order.
            if (i > loose)
                listBytes(loose, i - loose);
            std::vector<EdidRow> rows;
            state.offset = pos;
            if (WalkEdidFieldList(state, rows, entry, m_bytes.data() + i, entry.length) < 0) {
                // A formatter refused the bytes: the interpretation ends here.
                for (const EdidRow &r : rows)
                    m_rows.push_back(nameValue(m_positions[i], r));
                decoderError();
                return;
            }
            if (state.failure & kWalkJumpNotFound) {
                tableSearchFail(); // the group's walk ended; the next group follows
                state.failure = 0;
            }
            // The rows do not say which byte they came from, so one faulty byte marks the values
            // of the whole entry.
            bool faulty = false;
            for (size_t j = i; j < i + size_t(entry.length); ++j)
                faulty = faulty || m_faulty[j];
            for (size_t r = 0; r < rows.size(); ++r) {
                DdcRow row;
                row.clock = m_positions[i];
                if (r == 0)
                    row.text[DdcRow::kAccess] = hex2(uint32_t(pos), "0x%02X");
                row.group = pos;
                row.text[DdcRow::kName] = rows[r].title;
                row.text[DdcRow::kValue] = rows[r].value;
                row.faulty[DdcRow::kValue] = faulty;
                m_rows.push_back(row);
            }
            i += size_t(entry.length);
            pos += entry.length;
            loose = i;
        }
        if (loose < at + n && i >= at + n)
            listBytes(loose, at + n - loose);
    }

    // One SCDC byte: a write's first byte is the register offset, its later bytes and a read's
    // bytes are the registers' values from there; a read without an offset reads the two status
    // registers 10h and 11h.
    void scdcByte(size_t i)
    {
        const DdcElement &e = m_e[i];
        if (m_expectOffset) {
            m_scdcOffset = int(e.value);
            m_expectOffset = false;
            m_line.text[DdcRow::kAccess] = hex2(e.value, "SCDC Write - 0x%02X");
            m_line.text[DdcRow::kName] = ScdcRegisterName(e.value);
            return;
        }
        int offset;
        std::string access;
        // At most two bytes are used this way, as 10h and 11h; further bytes of the same read give
        // no row.
        if (m_read && m_scdcOffset < 0) {
            if (m_scdcStatus > 1)
                return;
            offset = 0x10 + m_scdcStatus++;
            access = hex2(uint32_t(offset), "SCDC Read  - 0x%02X");
        } else {
            // The offset moves on with each byte and wraps after FFh, so after a write of offset
            // 20h the values belong to 20h, 21h and so on. For a write the access text stays
            // empty, which also leaves out the register name below.
            offset = m_scdcOffset;
            m_scdcOffset = (m_scdcOffset + 1) & 0xFF;
            if (m_read)
                access = hex2(uint32_t(offset), "SCDC Read  - 0x%02X");
        }
        flush();
        const std::string text = ScdcValueText(uint32_t(offset), uint8_t(e.value));
        const bool bad = faulty(i);
        size_t from = 0;
        bool first = true;
        // The value text may hold several lines; each becomes a row, and the access and name stand
        // on the first alone. An empty text gives no row.
        while (from < text.size()) {
            size_t end = text.find('\n', from);
            if (end == std::string::npos)
                end = text.size();
            DdcRow row;
            row.clock = e.position;
            if (first) {
                row.text[DdcRow::kAccess] = access;
                if (!access.empty())
                    row.text[DdcRow::kName] = ScdcRegisterName(uint32_t(offset));
            }
            row.text[DdcRow::kValue] = text.substr(from, end - from);
            row.faulty[DdcRow::kValue] = bad;
            m_rows.push_back(row);
            first = false;
            from = end + 1;
        }
    }

    // A bare row without offset, group or fault mark, used for the fields that were read before a
    // formatter refused the rest.
    DdcRow nameValue(int64_t clock, const EdidRow &r)
    {
        DdcRow row;
        row.clock = clock;
        row.text[DdcRow::kName] = r.title;
        row.text[DdcRow::kValue] = r.value;
        return row;
    }
    // A jump target the table does not hold is told (the AUX variant ends the group silently).
    void tableSearchFail()
    {
        if (!m_options.auxVariant && m_options.notice)
            m_options.notice("Table Search Fail", m_options.noticeUser);
    }
    // The interpretation's failure is told (the AUX variant ends silently).
    void decoderError()
    {
        if (!m_options.auxVariant && m_options.notice)
            m_options.notice("Decoder Error", m_options.noticeUser);
    }

    // Bytes without a table entry to read them: 8 a line.
    void listBytes(size_t at, size_t n)
    {
        // A line takes the position of its first byte and is marked faulty if one of its bytes is.
        // Ten bytes give a line of eight and a line of two.
        for (size_t k = 0; k < n; k += 8) {
            DdcRow row;
            row.clock = m_positions[at + k];
            std::string line;
            for (size_t j = k; j < n && j < k + 8; ++j) {
                line += (j == k ? "" : " ") + hex2(m_bytes[at + j]);
                row.faulty[DdcRow::kValue] = row.faulty[DdcRow::kValue] || m_faulty[at + j];
            }
            row.text[DdcRow::kValue] = line + "h";
            m_rows.push_back(row);
        }
    }

    // The bytes of an HDCP access from its register offset: each register whose bytes are all
    // here walked by its fields; bytes at an offset without a register listed as reserved.
    void hdcpBytes()
    {
        size_t at = 0;
        int offset = m_hdcpOffset;
        // An access whose offset was not seen has -1 here, so the loop is skipped and its bytes
        // are dropped without rows.
        while (at < m_bytes.size() && offset >= 0) {
            const int index = FindHdcpEntry(m_hdcpTable, uint32_t(offset));
            if (index < 0) {
                // Without an entry there is no length to step by, so the rest of the access is
                // listed at once and the walk ends. The label stands on the first line alone.
                for (size_t k = at; k < m_bytes.size(); k += 8) {
                    DdcRow row;
                    row.clock = m_positions[k];
                    std::string line = k == at ? "Reserved:" : "";
                    for (size_t j = k; j < m_bytes.size() && j < k + 8; ++j)
                        line += " " + hex2(m_bytes[j]);
                    row.text[DdcRow::kValue] = line;
                    m_rows.push_back(row);
                }
                break;
            }
            const HdcpRegisterEntry &entry = m_hdcpTable[index];
            const size_t n = size_t(entry.length);
            if (m_bytes.size() - at < n)
                break; // a register cut short is not read
            // A fresh state for each register, unlike the shared one in groupWalk, so nothing
            // carries over from one register to the next.
            EdidDecoderState state;
            std::vector<EdidRow> rows;
            if (WalkHdcpFieldList(state, rows, entry, m_bytes.data() + at, int(n)) < 0) {
                decoderError();
                break;
            }
            bool faulty = false;
            for (size_t j = at; j < at + n; ++j)
                faulty = faulty || m_faulty[j];
            for (size_t r = 0; r < rows.size(); ++r) {
                DdcRow row;
                row.clock = m_positions[at];
                if (r == 0)
                    row.text[DdcRow::kAccess] = hex2(uint32_t(offset), "0x%02X");
                row.group = offset;
                row.text[DdcRow::kName] = rows[r].title;
                row.text[DdcRow::kValue] = rows[r].value;
                row.faulty[DdcRow::kValue] = faulty;
                m_rows.push_back(row);
            }
            at += n;
            // A long access runs on through the following registers: the offset grows by the
            // length of the entry just read.
            offset += int(n);
        }
        // The offset is spent, so a further read has to be preceded by a new offset write to be
        // decoded.
        m_hdcpOffset = -1;
        m_bytes.clear();
        m_positions.clear();
        m_faulty.clear();
    }

    // A reference, not a copy: the caller's elements must stay alive and unchanged during the run.
    const std::vector<DdcElement> &m_e;
    DdcOptions m_options;
    // Set again at each HDCP address, by which of the two addresses was used.
    const HdcpRegisterEntry *m_hdcpTable = HdcpPrimaryTable;
    int m_tags[256];
    // -1 in either offset means that none has been written since the last start.
    int m_hdcpOffset = -1;
    int m_scdcOffset = -1;
    int m_scdcStatus = 0; // status registers read so far by a read without an offset
    std::vector<DdcRow> m_rows;
    DdcRow m_line;
    bool m_open = false;
    Target m_target = Target::kNone;
    bool m_read = false;
    // True while the next data byte is still to be taken as an offset or a segment; the byte that
    // fulfils it clears the flag.
    bool m_expectOffset = false, m_expectSegment = false;
    // What was written since the last EDID read. The first two decide whether the read's place is
    // known, while m_sequential affects just the label of the address line.
    bool m_segmentWritten = false, m_offsetWritten = false, m_sequential = false;
    int m_segment = 0, m_offset = 0;
    // Index k means the same byte in these three vectors; clearing one without the others would
    // shift clocks and fault marks.
    std::vector<uint8_t> m_bytes;
    std::vector<int64_t> m_positions;
    std::vector<bool> m_faulty;
};

} // namespace

std::vector<DdcRow> InterpretDdc(const std::vector<DdcElement> &elements, const DdcOptions &options)
{
    return Walker(elements, options).Run();
}

// Decodes one block by wrapping it in the bus traffic that would have read it: write offset 0,
// repeat the start, read 128 bytes, stop. The whole-block path of endRead then does the work. The
// pointer must give 128 readable bytes, and the rows of both address lines come ahead of the
// block's own.
std::vector<DdcRow> InterpretEdidBlock(const uint8_t *bytes, int64_t position)
{
    std::vector<DdcElement> e;
    // The elements share one position, so the rows do too.
    auto add = [&](uint32_t kind, uint32_t value) { e.push_back({kind, value, position}); };
    add(kDdcStart, 0);
    add(kDdcAddress, 0xA0);
    add(kDdcAck, 0);
    add(kDdcData, 0);
    add(kDdcAck, 0);
    add(kDdcRepeatedStart, 0);
    add(kDdcAddress, 0xA1);
    add(kDdcAck, 0);
    for (int i = 0; i < 128; ++i) {
        add(kDdcData, bytes[i]);
        // The last byte is left unacknowledged, as a reader does before a stop; acknowledged, it
        // would be marked faulty.
        add(kDdcAck, i == 127 ? 1 : 0);
    }
    add(kDdcStop, 0);
    DdcOptions options;
    // The variant leaves out the access labels on the address lines and the failure notices, so a
    // refused block just ends early.
    options.auxVariant = true;
    return InterpretDdc(e, options);
}

} // namespace jx::edid
