/*
 * Turns sampled SPI traffic into TC6 control and data transactions, written as display and report
 * entries. RunDecode collects bytes and bit positions for both data lines, and the release of CSn
 * hands them to onTransactionEnd, which picks onControl or onData. Payload bytes then go through
 * onPayload either to rawByte or, for assembled frames, to frameByte and onFrameEnd, which checks
 * the FCS and feeds the pcap file. Both paths share m_link: an OA_CONFIG0 access changes how later
 * transactions are cut, so they must be decoded in capture order. The frame state is kept per
 * direction and survives chunk and transaction boundaries.
 */
#include "plugins/dec_oatc6/VoOATC6.h"

#include "plugins/dec_oatc6/Oatc6Settings.h"

#include "common/crc/Crc32.h"
#include "common/plugin/PluginExports.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr int SDI = 0, SDO = 1;

// The first byte on the wire is the most significant. There is no bounds check, so the caller must
// ensure that at + 3 is inside the vector.
uint32_t be32(const std::vector<uint8_t> &b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Odd parity over the 32 bits of a header or footer word.
bool parityGood(uint32_t word)
{
    return __builtin_popcount(word) % 2 == 1;
}

// One field of a header or footer word: its record's field number, its bits and its first bit.
struct Field {
    // Goes into bits 27-24 of the entry code, below the record kind in bits 31-28.
    uint32_t number;
    int shift;
    uint32_t mask;
    // Counted in wire order, so bit 0 is bit 31 of the word. A field with shift 24 and mask 0xF
    // has its top bit at 27 and therefore starts at 31 - 27 = 4.
    int bit;
};

constexpr Field kControlFields[] = {{1, 31, 1, 0},  {2, 30, 1, 1},      {3, 29, 1, 2},    {4, 28, 1, 3},
                                    {5, 24, 0xF, 4}, {6, 8, 0xFFFF, 8}, {7, 1, 0x7F, 24}, {8, 0, 1, 31}};
// Entries numbered 0 are still emitted like the others, so the header's bits are covered without
// gaps.
constexpr Field kHeaderFields[] = {{1, 31, 1, 0},   {2, 30, 1, 1},  {3, 29, 1, 2},     {0, 24, 0x1F, 3},
                                   {4, 22, 3, 8},   {5, 21, 1, 10}, {6, 20, 1, 11},    {7, 16, 0xF, 12},
                                   {0, 15, 1, 16},  {8, 14, 1, 17}, {9, 8, 0x3F, 18},  {0xA, 6, 3, 24},
                                   {0, 1, 0x1F, 26}, {0xB, 0, 1, 31}};
// Bit 0, the parity bit, is left out because onChunk emits it separately under its own record
// kind.
constexpr Field kFooterFields[] = {{1, 31, 1, 0},    {2, 30, 1, 1},    {3, 29, 1, 2},   {4, 24, 0x1F, 3},
                                   {5, 22, 3, 8},    {6, 21, 1, 10},   {7, 20, 1, 11},  {8, 16, 0xF, 12},
                                   {9, 15, 1, 16},   {0xA, 14, 1, 17}, {0xB, 8, 0x3F, 18}, {0xD, 7, 1, 24},
                                   {0xE, 6, 1, 25},  {0xF, 1, 0x1F, 26}};
constexpr uint32_t kControlParityField = 8;
constexpr uint32_t kHeaderParityField = 0xB;

// The valid-data fields of a data header or footer.
struct ChunkData {
    bool dv, sv, ev, fd;
    int swo, ebo;
    // Reads the same bit positions for both words, which works because header and footer place
    // these fields alike. For example, w = 0x00320000 gives dv and sv set and swo = 2, so data
    // starts at payload byte 8.
    explicit ChunkData(uint32_t w)
        : dv(w >> 21 & 1), sv(w >> 20 & 1), ev(w >> 14 & 1), fd(w >> 15 & 1), swo(int(w >> 16 & 0xF)),
          ebo(int(w >> 8 & 0x3F))
    {
    }
    // Both offsets index bytes of the payload (the end byte offset and the start word offset).
    bool InRange(int payload) const { return ebo < payload && 4 * swo < payload; }
};

} // namespace

namespace Oatc6 {

// Adds a separator only when the folder does not end in one. If the local time cannot be had the
// zero stamp stays: folder "caps" then gives "caps/OATC6_00000000_000000.pcap".
std::string PcapFileName(std::time_t now, const std::string &folder)
{
    char stamp[32] = "00000000_000000";
    std::tm local{};
    if (localtime_r(&now, &local))
        std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    std::string name = std::string("OATC6_") + stamp + ".pcap";
    if (folder.empty())
        return name;
    const char last = folder.back();
    return folder + (last == '/' || last == '\\' ? "" : "/") + name;
}

} // namespace Oatc6

void VoOATC6::BindHostStreams(const HostStreams *streams)
{
    paBuildReport::BindHostStreams(streams);
    m_reportPositions.BindHostStream(streams, 3);
    m_reportCodes.BindHostStream(streams, 4);
}

// Code and position must be appended together, because entry i of one stream belongs to entry i of
// the other.
void VoOATC6::report(uint32_t code, int64_t at)
{
    m_reportCodes.Append(code);
    m_reportPositions.Append(at);
}

// Emits two entries at the same position, the code and then the value. `shown` governs the display
// only; the report gets the field for both directions whatever side is displayed.
void VoOATC6::field(uint32_t code, uint32_t value, int64_t at, bool shown)
{
    if (shown) {
        display(code, at);
        display(value, at);
    }
    report(code | Oatc6::kReportLine, at);
    report(value, at);
}

bool VoOATC6::RunDecode(_PLUGINCFG *cfg)
{
    using namespace Oatc6;
    m_cfg = cfg;
    m_reportCodes.Reset();
    m_reportPositions.Reset();
    for (int i = 0; i < 4; ++i)
        m_channels[i] = cfg->iChannelMap[i];
    const SampleRange range = ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, DecodeRangeRule{});
    m_first = range.start;
    m_last = range.end;

    // These settings are only the starting point: takeConfig overwrites protection, transmit FCS
    // and payload size once the capture shows an OA_CONFIG0 access.
    m_link = LinkState();
    m_link.bytesPerLine = ReportBytesPerLine(cfg);
    m_link.payload = SmallChunks(cfg) ? 32 : 64;
    m_link.protectedMode = ProtectedMode(cfg);
    m_link.txFcs = TxFcsValidation(cfg);
    m_link.fcsByteOrder = FcsByteOrder(cfg);
    m_link.displaySide = DisplaySide(cfg);
    m_link.filter = DataFilter(cfg);
    // With the filter on, a frame in raw mode gives at most FilterBytes entries; frameByte does
    // not apply this limit.
    m_link.maxFrame = m_link.filter ? FilterBytes(cfg) : 4096;
    m_link.pcap = ExportPcap(cfg);
    // The pcap file needs whole frames, so exporting forces assembly. This must come before
    // openPcap, which may clear m_link.pcap; assembly then stays on.
    m_link.assemble = AssembleFrames(cfg) || m_link.pcap;
    if (m_link.pcap)
        openPcap();
    for (FrameState &f : m_frames)
        f = FrameState();
    for (int l = 0; l < 2; ++l) {
        m_bytes[l].clear();
        m_bits[l].clear();
    }

    // SDI and SDO sampled on SCLK's rising edges while CSn is low (active from a fall of CSn, not
    // when it is already low at the range start). Between the changes of SCLK and CSn nothing
    // moves a byte or the activity, and the loop passes over them. Both lines sample on the same
    // edges, so a byte's eight bit positions are kept once and given to both lanes; the loop's
    // state stays in locals over the batches.
    SampleCursor cursor;
    cursor.Init(cfg, m_first, m_last);
    uint8_t word[16] = {};
    cursor.Seek(m_first, word);
    const ChangeBit csBit(m_channels[kCs]), clockBit(m_channels[kClk]);
    const ChangeBit sdiBit(m_channels[kSdi]), sdoBit(m_channels[kSdo]);
    // Taking the levels at the range start as the previous ones keeps the first change from being
    // read as an edge that did not happen.
    bool clockPrev = SampleCursor::Bit(word, m_channels[kClk]);
    bool csPrev = SampleCursor::Bit(word, m_channels[kCs]);

    display(0, m_first);
    std::optional<ProgressGate> progress;
    if (m_last > m_first)
        progress.emplace(ProgressGate::Pass(cfg, m_first, m_last, 0));
    bool active = false, wasActive = false;
    int bitCount = 0;
    uint32_t sdi = 0, sdo = 0;
    // Sample positions of the byte being collected, indexed by bitCount, which stays in 0-7
    // between bits.
    int64_t bitAt[8];
    bool finished = true;
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    for (int n; finished && (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            const bool clock = clockBit.In(c), cs = csBit.In(c);
            if (clock == clockPrev && cs == csPrev)
                continue;
            const int64_t at = c.position;
            const bool rising = clock && !clockPrev;
            // The chip select is applied before the clock edge is judged. If both change at one
            // position, a rising clock counts when CSn falls there and is ignored when CSn rises
            // there.
            if (cs != csPrev)
                active = !cs;
            clockPrev = clock;
            csPrev = cs;
            // An empty range has no progress gate, so the stop request is polled directly.
            // Clearing `finished` also ends the outer loop.
            if (progress ? !progress->Step(at) : PluginStopRequested(cfg)) {
                finished = false;
                break;
            }
            if (active && rising) {
                bitAt[bitCount] = at;
                sdi = sdi * 2 + (sdiBit.In(c) ? 1 : 0);
                sdo = sdo * 2 + (sdoBit.In(c) ? 1 : 0);
                // Bytes are stored only when complete, so each lane holds exactly eight positions
                // per byte and byte n starts at position index 8 * n.
                if (++bitCount == 8) {
                    m_bytes[SDI].push_back(uint8_t(sdi));
                    m_bytes[SDO].push_back(uint8_t(sdo));
                    m_bits[SDI].insert(m_bits[SDI].end(), bitAt, bitAt + 8);
                    m_bits[SDO].insert(m_bits[SDO].end(), bitAt, bitAt + 8);
                    bitCount = 0;
                    sdi = sdo = 0;
                }
            }
            // Runs once per release of CSn, after the sampling step, so the buffers are complete
            // when the transaction is decoded.
            if (wasActive && !active) {
                onTransactionEnd();
                // a byte cut short by the release never joins the next transaction's first
                bitCount = 0;
                sdi = sdo = 0;
            }
            wasActive = active;
        }
    }
    if (finished)
        display(0, m_last);
    // Reached after a stop as well as after a full pass, so frames written so far are kept in a
    // closed file.
    m_pcap.Close();
    return finished;
}

// Bit 31 of the first SDI word separates data from control. A transaction under four bytes is
// dropped without entries, and the buffers are cleared in every case so that the next transaction
// starts at index 0.
void VoOATC6::onTransactionEnd()
{
    const std::vector<uint8_t> &sdi = m_bytes[SDI], &sdo = m_bytes[SDO];
    if (sdi.size() >= 4 && sdo.size() >= 4 && m_bits[SDI].size() >= 32 && m_bits[SDO].size() >= 32) {
        const uint32_t header = be32(sdi, 0);
        if (header >> 31) {
            // The SDO answer lags by one word, so the echo of the header in SDI bytes 0-3 is
            // expected in SDO bytes 4-7.
            onData();
        } else if (sdo.size() >= 8 && be32(sdo, 4) == header) {
            onControl(header);
            display(0, m_bits[SDI].back());
        } else {
            // no echo (or too few SDO bytes to hold one): not a transaction the MAC-PHY took
            display(Oatc6::kNotDecoded, m_bits[SDI].front());
            display(0, m_bits[SDI].back());
        }
    }
    for (int l = 0; l < 2; ++l) {
        m_bytes[l].clear();
        m_bits[l].clear();
    }
}

// Emits the header fields, then the register words, from SDI for a write and from SDO for a read.
// Words cut off by an early release are left out rather than read past the buffer.
void VoOATC6::onControl(uint32_t h)
{
    const uint32_t kind = (h >> 29 & 1) ? 0x5 : 0x4;
    const std::vector<int64_t> &sdiBits = m_bits[SDI];
    for (const Field &f : kControlFields) {
        uint32_t code = kind << 28 | f.number << 24;
        if (f.number == kControlParityField && !parityGood(h))
            code |= Oatc6::kParityError;
        field(code, h >> f.shift & f.mask, sdiBits[size_t(f.bit)], true);
    }

    const bool write = kind == 0x5;
    // Taken as a copy because takeConfig may change the link's setting inside the loop below,
    // while the layout of this transaction must stay the same.
    const bool protectedMode = m_link.protectedMode; // as the transaction began
    const uint32_t len = h >> 1 & 0x7F;
    // The length field holds the register count minus one, and protection sends each value
    // followed by its complement. A field of 3 means 4 words, or 8 when protected.
    const size_t count = protectedMode ? 2 * len + 2 : len + 1;
    const int lane = write ? SDI : SDO;
    // Write data follows the header directly; read data on SDO comes after one leading word and
    // the echo, hence byte 8.
    const size_t firstByte = write ? 4 : 8;
    const std::vector<uint8_t> &bytes = m_bytes[lane];
    const std::vector<int64_t> &bits = m_bits[lane];
    // The size test comes first because the unsigned subtraction would wrap to a huge count for a
    // short lane.
    const size_t words = std::min(count, bytes.size() > firstByte ? (bytes.size() - firstByte) / 4 : 0);
    if (!write && sdiBits.size() > 32) {
        display(Oatc6::kEcho, sdiBits[32]);
        display(Oatc6::kEcho, sdiBits[32]);
    }
    const uint32_t mms = h >> 24 & 0xF;
    uint32_t address = h >> 8 & 0xFFFF;
    for (size_t j = 0; j < words; ++j) {
        // Each word covers 32 bit positions. Word 1 of a read starts at 8 * 8 + 32 = 96.
        const int64_t at = bits[8 * firstByte + 32 * j];
        const uint32_t word = be32(bytes, firstByte + 4 * j);
        const bool complement = protectedMode && j % 2 == 1;
        uint32_t code = kind << 28 | 0xA << 24;
        if (protectedMode)
            code |= complement ? 0x30000 : 0x20000;
        display(code, at);
        report(code | Oatc6::kReportLine, at);
        display(word, at);
        report(word, at);
        // Skipping here also keeps the address in step with the values and keeps a complement from
        // being taken as configuration.
        if (complement)
            continue; // a complement belongs to the register of the value before it
        // Applies to reads and writes alike, and also when a burst that began at a lower address
        // reaches register 4.
        if (mms == 0 && address == 4)
            takeConfig(word);
        ++address;
    }
    // First bit after the decoded words; whatever follows on the lane, including a partial word,
    // is marked as ignored.
    const size_t next = 8 * firstByte + 32 * words;
    if (next < bits.size()) {
        display(Oatc6::kIgnore, bits[next]);
        display(Oatc6::kIgnore, bits[next]);
    }
}

// OA_CONFIG0: protection (bit 5), transmit FCS validation (bit 14), chunk payload size (bits 2-0).
void VoOATC6::takeConfig(uint32_t word)
{
    // Example: 0x4025 has bits 14 and 5 set and 5 in its low three bits, giving transmit FCS,
    // protection and 32-byte chunks. Low-bit values other than 5 select 64.
    m_link.protectedMode = word >> 5 & 1;
    m_link.txFcs = word >> 14 & 1;
    m_link.payload = (word & 7) == 5 ? 32 : 64;
}

// Cuts both lanes into chunks of payload plus one 4-byte word. With 64-byte payloads, 140 bytes
// give two chunks of 68 and the last 4 bytes are not decoded. The caller guarantees at least 32
// bit positions, so the last two can be read.
void VoOATC6::onData()
{
    const size_t size = size_t(m_link.payload) + 4;
    const size_t chunks = std::min(m_bytes[SDI].size(), m_bytes[SDO].size()) / size;
    for (size_t c = 0; c < chunks; ++c)
        onChunk(c * size);
    const std::vector<int64_t> &bits = m_bits[SDI];
    const int64_t last = bits.back();
    // There is no edge after the last bit, so its end is estimated by repeating the distance
    // between the last two bits.
    display(0, last + (last - bits[bits.size() - 2]));
}

// The lanes are laid out differently within a chunk: SDI carries the header and then the payload,
// SDO the payload and then the footer. That is why offsets start at 4 for transmit and at 0 for
// receive.
void VoOATC6::onChunk(size_t base)
{
    const int payload = m_link.payload;
    const uint8_t *sdi = &m_bytes[SDI][base];
    const uint8_t *sdo = &m_bytes[SDO][base];
    const int64_t *sdiBits = &m_bits[SDI][8 * base];
    const int64_t *sdoBits = &m_bits[SDO][8 * base];
    const uint32_t header = be32(m_bytes[SDI], base);
    const uint32_t footer = be32(m_bytes[SDO], base + size_t(payload));
    const bool showTx = m_link.displaySide == 0;
    const bool showRx = m_link.displaySide == 1;

    for (const Field &f : kHeaderFields) {
        uint32_t code = 0x1u << 28 | f.number << 24;
        if (f.number == kHeaderParityField && !parityGood(header))
            code |= Oatc6::kParityError;
        field(code, header >> f.shift & f.mask, sdiBits[f.bit], showTx);
    }

    const ChunkData tx(header);
    if (tx.dv && tx.InRange(payload)) {
        // Offsets are relative to the payload, so the 4 header bytes are added. With swo = 2 the
        // data starts at byte 12; without an end flag it runs to the chunk's last byte, payload +
        // 3. `end` is inclusive.
        onPayload(kTx, showTx, sdi, sdiBits, 4, tx.sv ? 4 + 4 * tx.swo : 4, tx.ev ? 4 + tx.ebo : payload + 3);
        if (tx.ev)
            onFrameEnd(kTx);
    } else if (showTx) {
        display(tx.InRange(payload) ? Oatc6::kDummy : Oatc6::kSizeError, sdiBits[32]);
    }

    const ChunkData rx(footer);
    if (rx.dv && rx.InRange(payload)) {
        onPayload(kRx, showRx, sdo, sdoBits, 0, rx.sv ? 4 * rx.swo : 0, rx.ev ? rx.ebo : payload - 1);
        // A frame drop also closes the receive frame, so that its bytes do not run into the next
        // one.
        if (rx.ev || rx.fd)
            onFrameEnd(kRx);
    } else if (showRx) {
        display(rx.InRange(payload) ? Oatc6::kDummy : Oatc6::kSizeError, sdoBits[0]);
    }

    // Bit index of the footer within the chunk, for example 512 for a 64-byte payload.
    const int F = 8 * payload;
    for (const Field &f : kFooterFields)
        field(0x2u << 28 | f.number << 24, footer >> f.shift & f.mask, sdoBits[F + f.bit], showRx);
    const bool good = parityGood(footer);
    field(good ? 0x31000000 : 0x31000000 | Oatc6::kParityError, footer & 1, sdoBits[F + 31], showRx);
    // First bit after this chunk; it exists only if SDO carries more bytes, which the size test
    // checks before the access.
    const size_t after = 8 * base + size_t(F) + 32;
    if (!good && showRx && after < m_bits[SDO].size())
        display(0, m_bits[SDO][after]);
}

// Splits the chunk into padding before `start`, frame bytes up to and including `end`, and padding
// after. `first`, `start` and `end` index `bytes`, and `bits` holds eight positions for each of
// them.
void VoOATC6::onPayload(Direction d, bool shown, const uint8_t *bytes, const int64_t *bits, int first, int start,
                        int end)
{
    const int limit = first + m_link.payload; // one past the chunk's last payload byte
    for (int i = first; i < start && shown; ++i)
        display(Oatc6::kDummy | bytes[i], bits[8 * i]);
    FrameState &f = m_frames[d];
    // Makes raw report lines start anew in each chunk, even when the frame continues from the one
    // before.
    f.lineBytes = 0;
    int i = start;
    for (; i <= end && i < limit; ++i) {
        if (m_link.assemble) {
            frameByte(d, shown, bytes[i], bits[8 * i]);
        } else {
            // The count runs over the whole frame, not the chunk, so once the limit is reached the
            // frame's later bytes fall through to the padding below until onFrameEnd resets it.
            if (f.count >= m_link.maxFrame)
                break;
            rawByte(d, shown, bytes[i], bits[8 * i], i == end);
        }
    }
    if (shown && i < limit) {
        // The trailing bytes share the position of the first of them, which makes them one run.
        const int64_t at = bits[8 * i];
        for (int j = i; j < limit; ++j)
            display(Oatc6::kDummy | bytes[j], at);
    }
}

// Reports bytes at once, grouped into lines whose bytes carry the position of the line's first
// byte. 0x800000 marks the first byte and 0x400000 the last; a line of one byte carries both.
void VoOATC6::rawByte(Direction d, bool shown, uint8_t byte, int64_t at, bool last)
{
    FrameState &f = m_frames[d];
    const uint32_t code = (d == kRx ? 0x10000u : 0u) | byte | 0xD6000000;
    if (shown)
        display(code, at);
    uint32_t flags = 0;
    if (f.lineBytes == 0) {
        f.lineStart = at;
        flags |= 0x800000;
    }
    ++f.lineBytes;
    ++f.count;
    // A line ends at the end of the chunk's data, at the frame limit or when full, whichever comes
    // first.
    if (last || f.count >= m_link.maxFrame || f.lineBytes >= m_link.bytesPerLine) {
        flags |= 0x400000;
        f.lineBytes = 0;
    }
    report(code | flags, f.lineStart);
}

// The 14 header bytes are reported at once, but later bytes are held back: whether the last four
// are an FCS is known only when the frame ends.
void VoOATC6::frameByte(Direction d, bool shown, uint8_t byte, int64_t at)
{
    FrameState &f = m_frames[d];
    const uint32_t dir = (d == kRx ? 0x10000u : 0u) | byte;
    const uint32_t n = f.count;
    if (n < 14) {
        // destination (0-5), source (6-11), EtherType/Length (12-13): one label per field
        const uint32_t firstOf = n < 6 ? 0 : n < 12 ? 6 : 12;
        const uint32_t lastOf = n < 6 ? 5 : n < 12 ? 11 : 13;
        const uint32_t kind = n < 6 ? 0xD4000000 : n < 12 ? 0xD3000000 : 0xD5000000;
        // The time of the frame's first byte, which writePcapFrame later uses as the packet time.
        if (n == 0)
            f.lineStart = at;
        if (n == firstOf)
            f.fieldStart = at;
        f.header.push_back(byte);
        if (shown)
            display(dir | kind, f.fieldStart);
        // Marks the edges of each header field. For the source address, byte 6 gets 0x200000, byte
        // 11 gets 0x500000 and bytes 7-10 get none.
        const uint32_t flags = n == firstOf ? 0x200000 : n == lastOf ? 0x500000 : 0;
        report(dir | kind | flags, f.fieldStart);
    } else {
        if (shown)
            display(dir | 0xD6000000, at);
        f.data.push_back(byte);
        f.dataPos.push_back(at);
    }
    // Saturates, because a wrap to 0 would make later bytes count as header again.
    if (f.count < UINT32_MAX)
        ++f.count;
}

// Reports the data held back by frameByte, checks the FCS and resets the direction's state. In raw
// mode only the reset is left to do, since rawByte has already reported the bytes.
void VoOATC6::onFrameEnd(Direction d)
{
    FrameState &f = m_frames[d];
    if (m_link.assemble) {
        const uint32_t dir = d == kRx ? 0x10000u : 0u;
        // Transmit frames carry an FCS only when its validation is configured, and with the filter
        // on no FCS is looked for.
        const bool fcsPresent = (d == kRx || m_link.txFcs) && !m_link.filter;
        const size_t m = f.data.size();
        // a frame shorter than its FCS has none to check: every byte is data
        const bool checked = fcsPresent && m >= 4;
        const size_t dataBytes = checked ? m - 4 : m;
        const size_t perLine = size_t(m_link.bytesPerLine);
        // Lines are marked at their first and last bytes. With 16 per line and 20 data bytes,
        // bytes 0 and 16 get 0xA00000 and bytes 15 and 19 get 0x500000. perLine must not be zero.
        for (size_t i = 0; i < dataBytes; ++i) {
            uint32_t flags = 0;
            if (i % perLine == 0)
                flags = 0xA00000;
            else if (i % perLine == perLine - 1 || i + 1 == dataBytes)
                flags = 0x500000;
            report(dir | f.data[i] | 0xD6000000 | flags, f.dataPos[i]);
        }
        if (checked) {
            // The CRC runs over the header and carries on into the data, leaving out the four FCS
            // bytes.
            uint32_t crc = Crc32::Ieee(f.header.data(), f.header.size());
            crc = Crc32::Ieee(f.data.data(), dataBytes, crc);
            uint32_t fcs = 0;
            // The first FCS byte received is the lowest: 78 56 34 12 gives 0x12345678.
            for (int k = 0; k < 4; ++k)
                fcs |= uint32_t(f.data[dataBytes + size_t(k)]) << (8 * k);
            const uint32_t kind = fcs == crc ? 0xD7000000 : 0xD8000000;
            // Written without the FCS, and whether or not the FCS matched.
            writePcapFrame(f, dataBytes);
            for (int k = 0; k < 4; ++k) {
                // The setting changes only the order in which the FCS bytes are reported; each
                // byte keeps its own position, and the comparison above is not affected.
                const size_t i = dataBytes + size_t(m_link.fcsByteOrder ? 3 - k : k);
                const uint32_t flags = k == 0 ? 0xA00000 : k == 3 ? 0x500000 : 0;
                report(dir | f.data[i] | kind | flags, f.dataPos[i]);
            }
        }
    }
    f = FrameState();
}

void VoOATC6::writePcapFrame(const FrameState &f, size_t dataBytes)
{
    if (!m_pcap.IsOpen())
        return;
    const size_t length = f.header.size() + dataBytes;
    // The header is always copied whole, so the packet limit must not be below its size or the
    // data count would turn negative.
    const size_t kept = std::min<size_t>(length, Oatc6::kPacketBytes);
    std::vector<uint8_t> packet(f.header.begin(), f.header.end());
    packet.insert(packet.end(), f.data.begin(), f.data.begin() + std::ptrdiff_t(kept - f.header.size()));
    uint32_t seconds = 0, micros = 0;
    pcapTime(f.lineStart, &seconds, &micros);
    // a frame longer than a packet keeps its true length on the line
    m_pcap.WriteCutPacket(packet.data(), uint32_t(packet.size()), uint32_t(std::min<size_t>(length, UINT32_MAX)),
                          seconds, micros);
}

// Sets the time base before opening the file. The wall clock at the start of decoding is the
// fallback; a host timing block replaces it only with a nonzero sample period and start time.
// Microseconds are preferred, milliseconds are scaled by 1000.
void VoOATC6::openPcap()
{
    m_pcap.Close();
    const std::time_t now = std::time(nullptr);
    m_clock = PcapClock();
    m_clock.baseSeconds = int64_t(now);
    PluginTimingBlock timing{};
    timing.dwLength = kTimingBlockKept;
    if (GetMsgInfo(kMsgTimingBlock, &timing) && timing.u64PsPerSample != 0) {
        const uint64_t base = timing.u64StartUs ? timing.u64StartUs : timing.u64StartMs * 1000;
        if (base != 0) {
            m_clock.hostTime = true;
            m_clock.baseMicros = base;
            m_clock.psPerSample = timing.u64PsPerSample;
        }
    }
    char folder[261] = {};
    if (!GetMsgInfo(kMsgDataFolder, folder))
        folder[0] = 0;
    // Ensures a terminator even if the host filled the whole buffer.
    folder[260] = 0;
    // A failed open does not stop the decode; it only turns the export off.
    if (!m_pcap.Open(Oatc6::PcapFileName(now, folder), PcapWriter::kDefaultSnapLength))
        m_link.pcap = false;
}

// Positions count from the capture's start, so the host's start time is the time of sample 0.
void VoOATC6::pcapTime(int64_t position, uint32_t *seconds, uint32_t *micros) const
{
    *seconds = *micros = 0;
    // Without a sample rate, or for a negative position, the time stays 0.
    const uint64_t rate = m_cfg->u64SampleRate;
    if (rate == 0 || position < 0)
        return;
    if (m_clock.hostTime) {
        // Picoseconds are divided down to microseconds: position 1,000,000 at 10,000 ps per sample
        // is 10,000 us after the start. The product can exceed 64 bits, hence the wider type.
        const unsigned __int128 t =
            (unsigned __int128)uint64_t(position) * m_clock.psPerSample / 1000000 + m_clock.baseMicros;
        *seconds = uint32_t(t / 1000000);
        *micros = uint32_t(t % 1000000);
        return;
    }
    // Without a host time the offset counts from the start of the decoded range. At 100 MHz,
    // 250,000,000 samples give 2 s, and the remaining 50,000,000 give 500,000 us.
    const uint64_t q = uint64_t(std::max<int64_t>(position - m_first, 0));
    uint64_t s = q / rate + uint64_t(m_clock.baseSeconds);
    uint64_t us = uint64_t((unsigned __int128)(q % rate) * 1000000 / rate);
    s += us / 1000000;
    us %= 1000000;
    *seconds = uint32_t(s);
    *micros = uint32_t(us);
}
