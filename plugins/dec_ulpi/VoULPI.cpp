/*
 * Replays the capture's line changes and turns the ULPI bus, or the USB packets crossing it, into
 * coded records. For each change RunDecode updates the levels, looks for a clock gap, arms the USB
 * countdowns and notes a DIR change; on a rising CLK edge it then calls onUlpiEdge and, in USB
 * mode, onUsbEdge, which turns the bytes just gathered into packet fields. Records may be placed
 * at earlier edges, so record() holds them in m_held until settle() or flushHeld() passes them to
 * the stores with positions that never go back. PublishRecords follows a decode and leaves the
 * count that WantsReport reads.
 */
#include "plugins/dec_ulpi/VoULPI.h"

#include "plugins/dec_ulpi/UlpiLabels.h"
#include "plugins/dec_ulpi/UlpiSettings.h"

#include "plugins/framework/samples/ChangeBatch.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include "common/crc/CrcUsb.h"

#include <algorithm>

using namespace Ulpi;

namespace {

constexpr int32_t kIdleEdges = 92;
// Held USB-mode records past this many go to the stores whatever may still come.
constexpr size_t kHeldLimit = 4096;

bool line(uint32_t levels, int input) { return (levels >> input) & 1; }

} // namespace

namespace Ulpi {

// The top two bits choose the group and the low six the type within it: 40h gives 2, 45h gives 3,
// and 50h gives 0 because its low part, 16, is past 15. 8Ah gives 5, while AFh gives 4.
uint32_t CommandType(uint8_t byte)
{
    const uint32_t low = byte & 0x3F;
    switch (byte >> 6) {
    case 0: return low == 0 ? 1 : 0;
    case 1: return low == 0 ? 2 : low <= 15 ? 3 : 0;
    case 2: return low == 0x2F ? 4 : 5;
    default: return low == 0x2F ? 6 : 7;
    }
}

// The table looks at the low four bits, so a received PID byte and the TX CMD for the same PID
// agree: C3h and 43h both index entry 3 and give 1, data.
int PacketType(uint8_t code)
{
    static const int kTypes[16] = {3, 0, 2, 1, 0, 0, 2, 1, 0, 0, 2, 1, 2, 0, 2, 1};
    return kTypes[code & 15];
}

} // namespace Ulpi

int64_t VoULPI::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    (void)decoded;
    if (m_empty) {
        m_records = 0;
        return 0;
    }
    PublishStores(cfg);
    m_records = Positions().Count();
    return m_records > 0 ? m_records - 1 : 0;
}

// Uses the count PublishRecords stored and ignores the argument, so the answer holds for a decode
// once its records have been published.
bool VoULPI::WantsReport(const _PLUGINCFG *cfg, int64_t) const
{
    return m_records != 1 && cfg->szReportName[0] != 0;
}

// Keeps m_held sorted as records arrive, and m_heldMin at the lowest position so that settle() can
// return early. With 10, 20, 20, 30 held, a new record at 20 goes just before the 30.
void VoULPI::record(uint32_t code, int64_t position)
{
    if (m_held.empty() || position < m_heldMin)
        m_heldMin = position;
    // Held in position order, a record after those of its position (a stable sort's order), so
    // that settling needs no sort of its own: most come in order and go to the end.
    if (m_held.empty() || m_held.back().position <= position) {
        m_held.push_back({position, code});
        return;
    }
    const auto at = std::upper_bound(m_held.begin(), m_held.end(), position,
                                     [](int64_t p, const Held &h) { return p < h.position; });
    m_held.insert(at, {position, code});
}

void VoULPI::flushHeld()
{
    for (const Held &h : m_held) {
        // A record placed before what the stores already hold (a look-back past the held ones)
        // keeps the positions from going back.
        m_written = std::max(m_written, h.position);
        AddRecord(h.code, m_written);
    }
    m_held.clear();
}

// Passes on held records up to and including floor, which must not lie after any position a later
// record can take. With 40, 50 and 60 held, a floor of 50 writes two and leaves m_heldMin at 60.
// Past kHeldLimit all go out, and a later record placed further back is moved up to m_written.
void VoULPI::settle(int64_t floor)
{
    if (m_held.empty() || floor < m_heldMin)
        return;
    if (m_held.size() > kHeldLimit) {
        flushHeld();
        return;
    }
    size_t n = 0;
    while (n < m_held.size() && m_held[n].position <= floor) {
        m_written = std::max(m_written, m_held[n].position);
        AddRecord(m_held[n].code, m_written);
        ++n;
    }
    m_held.erase(m_held.begin(), m_held.begin() + long(n));
    if (!m_held.empty())
        m_heldMin = m_held.front().position;
}

// Packs the fields at their current values, so callers update the type and count first where the
// record should show them. Kind E, type 3, link driving, count 2 and byte 5Ah give E310025Ah. The
// count wraps to 0 at 256.
uint32_t VoULPI::ulpiCode(uint32_t kind, uint8_t byte) const
{
    return kind << 28 | (m_txType & 7) << 24 | (m_transmit ? 1u : 0u) << 20 | (m_byteCount & 0xFF) << 8 | byte;
}

void VoULPI::emitByte(uint8_t byte)
{
    const bool stp = line(m_levels, kStp);
    if (!m_usbMode) {
        if (stp)
            record(kBlankCode, m_e[3]);
        else
            record(ulpiCode(m_expected, byte), m_recordStart);
        return;
    }
    // Only data bytes belong to the packet; an RX CMD between them is the PHY's status.
    if (!stp && m_expected == kData) {
        // The buffer keeps the first 64 bytes; stored goes on counting, so readers of the buffer
        // must limit their index themselves.
        if (m_usb.stored < 64)
            m_usb.buffer[m_usb.stored] = byte;
        ++m_usb.stored;
        ++m_usb.sinceCommand;
    }
}

// Classifies one rising edge from DIR, NXT, STP and what the earlier edges led it to expect.
// RunDecode has already shifted p into m_e[3], and it raises m_edgesSinceDir after this call, so 0
// here means the first edge since DIR changed.
void VoULPI::onUlpiEdge(int64_t p)
{
    uint8_t byte = 0;
    for (int b = 0; b < 8; ++b)
        byte = uint8_t(byte | (line(m_levels, kD0 + b) ? 1 : 0) << b);
    const bool dir = line(m_levels, kDir), nxt = line(m_levels, kNxt), stp = line(m_levels, kStp);

    if (m_edgesSinceDir == 0) {
        // The turnaround cycle.
        m_recordStart = p;
        if (!m_usbMode) {
            if (!stp)
                record(ulpiCode(kTurn, byte), p);
            else
                record(kBlankCode, m_e[3]);
        } else {
            m_usb.sinceCommand = 0;
        }
        m_expected = kCommand;
        m_wait = 0;
        return;
    }
    if (dir) {
        // The PHY drives the bus: an RX CMD with NXT low, received data with NXT high.
        m_recordStart = p;
        m_expected = nxt ? kData : kCommand;
        if (!nxt && m_usbMode)
            m_usb.sinceCommand = 0;
        // The byte is recorded before the count goes up, so the first received byte after a
        // turnaround carries count 0.
        emitByte(byte);
        if (nxt)
            ++m_byteCount;
        m_wait = 0;
        return;
    }
    if (!nxt) {
        // Idle, a TX CMD waiting to be accepted, or a register write's data cycle.
        if (m_edgesSinceDir == 1) {
            // The first edge after the turnaround, or of the decode, with NXT low. It closes what
            // went before with a blank and does not count as a wait.
            if (!m_usbMode)
                record(kBlankCode, p);
            return;
        }
        // m_wait counts edges without NXT, and the first of them becomes m_recordStart, so the
        // idle mark lands where the wait began. At 92 the count restarts, and a long idle
        // therefore yields a mark for each further 92 edges.
        ++m_wait;
        if (!m_usbMode && stp) {
            record(kBlankCode, p);
            m_expected = kCommand;
            m_wait = 0;
        } else if (m_wait == kIdleEdges) {
            if (!m_usbMode)
                record(uint32_t(kIdleMark) << 28, m_recordStart);
            m_expected = kCommand;
            m_wait = 0;
        } else if (m_wait == 1) {
            m_recordStart = p;
        }
        return;
    }
    if (m_expected == kData) {
        // A data byte the PHY accepted; after waits it begins at the first waiting edge.
        if (m_wait == 0)
            m_recordStart = p;
        emitByte(byte);
        ++m_byteCount;
        m_wait = 0;
        // The record above may lie at the first waiting edge. Moving the start up to p keeps the
        // settling floor and the closing blank from staying back there.
        m_recordStart = p;
        return;
    }
    // A TX CMD the PHY accepted: it was on the bus one cycle earlier.
    m_byteCount = 0;
    if (m_usbMode)
        m_usb.sinceCommand = 0;
    m_recordStart = m_e[2];
    // Set before ulpiCode packs it, so that the command's own record already carries its type.
    m_txType = CommandType(byte);
    if (!m_usbMode) {
        if (!stp)
            record(ulpiCode(kCommand, byte), m_e[2]);
        else
            record(kBlankCode, m_e[2]);
    } else if (!stp) {
        // The command byte becomes buffer[0], the place a received packet's PID takes, so
        // emitField can treat both directions alike.
        if (m_usb.stored < 64)
            m_usb.buffer[m_usb.stored] = byte;
        ++m_usb.stored;
        ++m_usb.sinceCommand;
    }
    // After a transmit command such as 43h the accepted bytes are data; after a register command
    // such as 85h a command is expected again.
    m_expected = (byte >> 6) >= 2 ? kCommand : kData;
    m_wait = 0;
    m_recordStart = p;
}

// Records field k of the packet if its byte has arrived; otherwise it returns without advancing
// nextField, and the next edge tries again. t is the edge the field belongs to, and lastField
// still holds the previous one.
void VoULPI::emitField(int k, int64_t t)
{
    Usb &u = m_usb;
    if (k >= u.stored || k >= 64)
        return;
    const int64_t last = u.lastField;
    // Places a field o eighths of the way from the last field's edge to t. With last 100 and t
    // 116, offset 7 gives 114, and offset 10 gives 120, beyond t.
    auto at = [&](int o) { return last + (t - last) * o / 8; };
    const uint8_t b0 = u.buffer[0];
    const bool nopid = b0 == 0x40, sof = (b0 & 15) == 5;
    // A NOPID packet has packetType 0 like a token, so it needs its own test to keep its bytes
    // from being split into address and endpoint.
    const bool plain = nopid || u.packetType != 0;
    // Builds a named field's code: ADDR with value 15h becomes E3E00015h.
    auto field = [](uint32_t f, uint32_t v) { return 0xE3000000u | f << 20 | v; };
    if (k == 0) {
        if (nopid) {
            record(0xE2000000u | kFieldPid << 20 | b0, t);
            u.packetType = 0;
        } else {
            record(field(kFieldPid, b0), t);
            u.packetType = PacketType(b0);
        }
        u.bitOffset = 8;
    } else if (k == 1) {
        const uint8_t b1 = u.buffer[1];
        if (plain) {
            record(0xE0000000u | b1, at(u.bitOffset));
            u.bitOffset = 8;
        } else if (!sof) {
            record(field(kFieldAddr, b1 & 0x7F), at(u.bitOffset));
            u.bitOffset = 7;
        }
    } else if (k == 2) {
        const uint8_t b1 = u.buffer[1], b2 = u.buffer[2];
        if (plain) {
            record(0xE0000000u | b2, at(u.bitOffset));
            u.bitOffset = 8;
        } else {
            // The CRC5 as the packet carries it: the first bit sent as bit 0.
            uint32_t bits11;
            if (!sof) {
                // The endpoint straddles two bytes. With b1 95h and b2 02h the address is 15h, the
                // endpoint is 1 | 2 << 1 = 5, and bits11 is 295h.
                const uint32_t endpoint = (b1 >> 7) | (b2 & 7u) << 1;
                record(field(kFieldEndp, endpoint), at(u.bitOffset));
                bits11 = (b1 & 0x7Fu) | endpoint << 7;
            } else {
                const uint32_t frame = b1 | (b2 & 7u) << 8;
                record(field(kFieldFn, frame), at(u.bitOffset));
                bits11 = frame;
            }
            u.bitOffset += 3;
            // The value is calculated from the eleven bits, not read from the upper bits of b2.
            record(field(kFieldCrc5, CrcUsb::Reverse5(CrcUsb::Crc5Of11(bits11))), at(u.bitOffset));
            u.bitOffset = 0;
        }
    } else {
        record(0xE0000000u | u.buffer[k], at(u.bitOffset));
        u.bitOffset = 8;
    }
    ++u.nextField;
}

// Advances the packet state by one rising edge. The countdowns all drop first and then act on
// reaching set values; the chain below lets one of them act per edge, with receive first.
// onUlpiEdge must have run for the same edge, so that its byte is already in the buffer.
void VoULPI::onUsbEdge(int64_t p)
{
    Usb &u = m_usb;
    ++u.nxtClocks;
    --u.receive;
    --u.transmit;
    --u.endPhase;
    --u.eopWait;
    // A change of NXT sets nxtClocks to -1, so the next rising edge is entry 0. The records made
    // at 16 therefore reach back 15 and 14 edges.
    if (u.nxtClocks >= 0 && u.nxtClocks < 16)
        u.edges[u.nxtClocks] = p;
    if (u.nxtClocks == 16) {
        // 16 clocks without an NXT change end what was being recorded.
        if (usbActive()) {
            record(uint32_t(kEop) << 28, u.edges[1]);
            u.state = 0x9;
            emptyPacket();
        }
        record(kBlankCode, u.edges[2]);
        u.state = 0xA;
    }
    // m_e[3] is p by now, so this is two rising edges back, the place of a received packet's
    // fields.
    const int64_t e1 = m_e[1];
    if (u.receive == 0) {
        // Two edges after NXT last changed; a PHY that raises NXT with DIR has none yet, and
        // an edge of an earlier window would put the SYNC before the packet: the current edge.
        record(uint32_t(kSync) << 28, u.nxtClocks >= 2 ? u.edges[2] : p);
        u.state = 0xF;
        u.atCurrent = false;
        // Counts down to 0 two edges from now. The PID, stored on the first of them, is then
        // recorded on the second at e1, which is this turnaround edge.
        u.transmit = 2;
        u.nextField = 0;
    } else if (u.eopWait == 0) {
        if (m_e[0] > 0 && usbActive()) {
            record(uint32_t(kEop) << 28, e1);
            u.state = 0x9;
            emptyPacket();
        }
    } else if (u.endPhase == 3) {
        if (u.state == 0xC) {
            // Leaves out the PID in front and the two CRC bytes at the end: 11 stored bytes give a
            // CRC over 8. Fewer than 3 stored would make the length negative, so they give 0.
            const uint16_t crc = u.stored >= 3 ? CrcUsb::Crc16(u.buffer + 1, size_t(std::min(u.stored, 64) - 3)) : 0;
            record(0xE3000000u | kFieldCrc16 << 20 | crc, u.atCurrent ? p : e1);
            // Hands the ending over to eopWait, which records the EOP two edges later. endPhase
            // set to 0 drops to -1 before it is next tested, so its own blank is not recorded.
            u.eopWait = 2;
            u.endPhase = 0;
        }
    } else if (u.endPhase == 2) {
    } else if (u.endPhase == 1) {
        if (usbActive()) {
            u.atCurrent = true;
            record(uint32_t(kEop) << 28, p);
            u.state = 0x9;
            emptyPacket();
        }
    } else if (u.endPhase == 0) {
        record(kBlankCode, p);
        u.state = 0xA;
    } else {
        if (u.transmit == 2) {
            // A transmission starts from NXT rising, with transmit at 4: two edges later the
            // command byte must be in the buffer to start a packet here, and two more edges lead
            // to the first field. Other bytes cancel the countdown.
            if (u.stored > 0 && u.buffer[0] >= 0x40 && u.buffer[0] <= 0x8F) {
                u.atCurrent = true;
                record(uint32_t(kSync) << 28, p);
                u.state = 0xF;
                u.nextField = 0;
            } else {
                u.transmit = -1;
            }
        }
        if (u.transmit == 0)
            u.state = 0xE;
    }
    if (u.state == 0xE) {
        const int64_t t = u.atCurrent ? p : e1;
        if (u.stored < 64)
            emitField(u.nextField, t);
        else
            record(kBlankCode, u.lastField);
        // Moved on after emitField, which needs the previous position to place fields in between.
        u.lastField = t;
        // Fields come one per edge, behind the bytes, so catching up with stored means the data
        // has ended. endPhase 4 becomes 3 on the next edge, where the CRC16 is recorded.
        if (u.packetType == 1 && u.nextField >= u.stored) {
            u.endPhase = 4;
            u.state = 0xC;
        }
    }
}

// Returns false when there is nothing to decode and true otherwise, also when the user stops the
// run. State is reset here and not in a constructor, since the same object may decode again.
bool VoULPI::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    m_empty = false;
    RememberLastDecode(cfg);
    if (DataCheckRefuses(this, cfg) || !ChannelsUsable(cfg, kInputs)) {
        // Nothing to decode, or a channel the capture does not have.
        m_empty = true;
        return false;
    }
    ResetStores();
    m_range = Range(cfg);
    m_usbMode = UsbMode(cfg);
    m_held.clear();
    m_written = 0;

    SampleCursor cursor;
    cursor.Init(cfg, m_range.start, m_range.end);
    cursor.ClearChannels();
    ChangeBit lines[kInputs];
    for (int i = 0; i < kInputs; ++i) {
        cursor.AddChannel(cfg->iChannelMap[i]);
        lines[i] = ChangeBit(cfg->iChannelMap[i]);
    }
    m_range.start = cursor.RangeStart();
    m_range.end = cursor.RangeEnd();
    record(kBlankCode, 0);
    uint8_t word[16] = {};
    cursor.Seek(m_range.start, word);
    m_levels = 0;
    for (int i = 0; i < kInputs; ++i)
        if (ChannelBit(cfg->iChannelMap[i]).In(word))
            m_levels |= 1u << i;
    m_previous = 0;
    m_transmit = !line(m_levels, kDir);
    m_expected = kCommand;
    m_txType = 0;
    // Starting at 1 keeps the first clock edge from being taken for a turnaround.
    m_edgesSinceDir = 1;
    m_byteCount = 0;
    m_wait = 0;
    m_firstGap = true;
    m_clkChange = 0;
    std::fill(m_e, m_e + 4, int64_t(0));
    m_recordStart = 0;
    m_usb = Usb{};

    // 200 microseconds in samples, 48000 at 240 MS/s. The product is formed in 128 bits because a
    // high sample rate could overflow 64.
    const __int128 gapWide = __int128(cfg->u64SampleRate) * 200 / 1000000;
    const int64_t gap = gapWide > INT64_MAX ? INT64_MAX : int64_t(gapWide);
    ProgressGate progress = ProgressGate::Pass(cfg, m_range.start, m_range.end, 0);
    // Lines cabled on neighbouring channels of one half of the change's word (as they mostly
    // are) read as one shift of it, in place of a test a line.
    const int32_t base = cfg->iChannelMap[0];
    // Channels 4 to 15 lie in one 64-bit half and can be shifted down together; 60 to 71 cross
    // from one half to the other and need the test per line.
    bool neighbours = base >= 0 && base + kInputs - 1 < 128 && (base >> 6) == ((base + kInputs - 1) >> 6);
    for (int i = 1; i < kInputs && neighbours; ++i)
        neighbours = cfg->iChannelMap[i] == base + i;
    const bool inHigh = base >= 64;
    const int shift = base & 63;
    ChangeBatch batch(cursor);
    int64_t p = 0;
    const CursorChange *c = nullptr;
    while (batch.Next(&p, &c)) {
        uint32_t levels = 0;
        if (neighbours) {
            levels = uint32_t(((inHigh ? c->high : c->low) >> shift) & ((1u << kInputs) - 1));
        } else {
            for (int i = 0; i < kInputs; ++i)
                if (lines[i].In(*c))
                    levels |= 1u << i;
        }
        m_previous = m_levels;
        m_levels = levels;
        const uint32_t changed = m_levels ^ m_previous;
        auto rose = [&](int input) { return ((changed & m_levels) >> input) & 1; };
        auto fell = [&](int input) { return ((changed & m_previous) >> input) & 1; };
        // Compares with CLK's previous change, so m_clkChange must not be updated until the end of
        // this pass.
        if ((changed >> kClk & 1) && p - m_clkChange >= gap) {
            record(uint32_t(m_firstGap ? kStartupGap : kClockGap) << 28, m_clkChange + 1);
            record(kBlankCode, p);
            m_expected = kCommand;
            m_usb.state = 0xA;
            m_firstGap = false;
        }
        // Armed before the edge handlers run, so a line that changes on the same sample as CLK
        // rises counts for that edge: receive set to 1 reaches 0 there and records the SYNC.
        if (m_usbMode) {
            Usb &u = m_usb;
            if (rose(kDir))
                u.receive = 1;
            if (rose(kNxt) && u.state != 0xE && u.transmit < 0) {
                u.transmit = 4;
                u.nxtClocks = -1;
            }
            if (fell(kNxt))
                u.nxtClocks = -1;
            if (rose(kStp)) {
                u.transmit = -1;
                u.eopWait = -1;
            }
            // Ends a transmitted packet that has no CRC16. Starting at 3, the value is 2 at the
            // next edge, which passes idle, then 1 records the EOP and 0 the blank.
            if (fell(kStp) && u.atCurrent && (u.state == 0xF || u.state == 0xE) && u.packetType != 1)
                u.endPhase = 3;
        }
        if (changed >> kDir & 1) {
            m_edgesSinceDir = 0;
            m_byteCount = 0;
            m_transmit = !line(m_levels, kDir);
        }
        if (rose(kClk)) {
            m_e[0] = m_e[1];
            m_e[1] = m_e[2];
            m_e[2] = m_e[3];
            m_e[3] = p;
            onUlpiEdge(p);
            if (m_usbMode)
                onUsbEdge(p);
            ++m_edgesSinceDir;
        }
        if (changed >> kClk & 1)
            m_clkChange = p;
        if (!progress.Step(p)) {
            // Stopped: what was recorded stays, without the closing records.
            flushHeld();
            return true;
        }
        if (!m_held.empty()) {
            // The earliest place a later record can take.
            int64_t floor = std::min({m_e[2], m_clkChange + 1, m_recordStart});
            // USB fields are spread from lastField onward, and the EOP and blank after 16 quiet
            // clocks go to edges 1 and 2, so none of these may be overtaken while they can still
            // be used.
            if (m_usbMode) {
                floor = std::min(floor, m_usb.lastField);
                if (m_usb.nxtClocks < 16 || m_usb.receive >= 0)
                    floor = std::min({floor, m_usb.edges[1], m_usb.edges[2]});
            }
            settle(floor);
        }
    }
    record(kBlankCode, m_recordStart);
    // The closing record, which PublishRecords leaves out of the count it returns.
    record(kBlankCode, m_range.end);
    flushHeld();
    return true;
}
