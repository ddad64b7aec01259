/*
 * Turns the samples of two capture channels into records with a small state machine. RunDecode
 * sets up the cursor and the starting levels, then loops over the handlers for wake-up, packet
 * length and packet body, each of which returns the next state. They take their bits from
 * readSymbol. The bytes of a packet gather in m_bytes, and emitPacketFields cuts them into fields
 * by the packet table. The CRC collector spans two handlers: it is started with the length bytes
 * and fed on with the body.
 */
#include "plugins/dec_mddi/MddiDecoder.h"

#include "plugins/dec_mddi/MddiPacketTable.h"
#include "plugins/dec_mddi/MddiSettings.h"
#include "plugins/framework/samples/ChangeBatch.h"
#include "plugins/framework/samples/ChannelGuard.h"

#include <memory>

namespace Mddi {

namespace {

constexpr int kWakeUpOnes = 150, kWakeUpZeros = 50;
constexpr uint32_t kSubFrameHeaderLength = 20;
constexpr int kLengthWindow = 17; // the 16 length bits and the symbol before them

uint16_t reversed16(uint16_t v)
{
    uint16_t r = 0;
    for (int i = 0; i < 16; ++i)
        if (v & (1u << i))
            r = uint16_t(r | (0x8000u >> i));
    return r;
}

} // namespace

// The register shifts left while each byte goes in lowest bit first, so it ends up mirrored
// against the received CRC; the final reversal makes the two comparable. A single 0x00 byte moves
// the start value 1 up to 0x0100, which reverses to 0x0080.
uint16_t LinkCrc(const uint8_t *bytes, size_t count)
{
    uint16_t crc = 1;
    for (size_t i = 0; i < count; ++i)
        for (int j = 0; j < 8; ++j) {
            const unsigned bit = (bytes[i] >> j) & 1u, out = (crc >> 15) & 1u;
            crc = uint16_t(crc << 1);
            if (out != bit)
                crc ^= 0x8005;
        }
    return reversed16(crc);
}

// Empties the collector whether the check passes or not, so a later CRC field covers just the
// bytes after this one. Fewer than three bytes fail. The bytes 00 80 00 pass, as the CRC of 00 is
// 0x0080.
bool MddiCrcCollector::Check()
{
    const size_t n = m_bytes.size();
    bool good = false;
    if (n >= 3) {
        const uint16_t received = uint16_t(m_bytes[n - 2] | m_bytes[n - 1] << 8);
        good = LinkCrc(m_bytes.data(), n - 2) == received;
    }
    m_bytes.clear();
    return good;
}

MddiDecoder::MddiDecoder() = default;
MddiDecoder::~MddiDecoder() = default;

void MddiDecoder::record(uint32_t word, uint32_t value, int64_t position)
{
    const uint32_t codes[2] = {word, value};
    AddRecords(codes, 2, position);
    m_lastIdle = KindOf(word) == kIdle;
}

// Walks the line changes until the derived clock flips, and returns the D0 level after that change
// as the bit. A change that leaves the clock level as it was yields no symbol. False means that
// the changes ran out or the host asked to stop; the handlers pass both on as kStateEnd.
bool MddiDecoder::readSymbol(int64_t *position, int *bit, bool strobeOnly)
{
    const uint32_t *stop = m_cfg->pStopWord;
    for (;;) {
        int64_t p;
        const CursorChange *c;
        if (!m_batch->Next(&p, &c))
            return false;
        if (PluginLoadStopWord(stop) != 0)
            return false;
        // For 10000 samples the divisor is 2 x 10 = 20, so the end of the range gives 500. Sample
        // 45 gives 2 and moves the next test to sample 60, which spares the changes in between. A
        // range under 1000 samples has divisor 0 and must skip this block.
        if (m_progressDivisor != 0 && p >= m_progressNext) {
            const int64_t value = (p - m_first) / m_progressDivisor;
            if (value > PluginLoadProgress(m_cfg) && value <= 1000)
                PluginStoreProgress(m_cfg, int32_t(value));
            m_progressNext = m_first + (value + 1) * m_progressDivisor;
        }
        const bool stb = m_stbBit.In(*c);
        const bool d0 = m_d0Bit.In(*c) != m_inverted;
        const bool level = strobeOnly ? stb : stb != d0;
        if (level == m_clock)
            continue;
        m_clock = level;
        m_position = p;
        *position = p;
        *bit = d0 ? 1 : 0;
        return true;
    }
}

// A zero among the first 150 ones starts the state again. Further ones are passed over until the
// first zero; after that, a one before the 50th zero also starts it again.
int MddiDecoder::onWakeUp()
{
    int64_t p = 0, wakePosition = 0;
    int bit = 0;
    for (int i = 0; i < kWakeUpOnes; ++i) {
        if (!readSymbol(&p, &bit, false))
            return kStateEnd;
        if (!bit)
            return kStateWakeUp;
        if (i == 0)
            wakePosition = p;
    }
    m_bitPeriod = double(p - wakePosition) / kWakeUpOnes;
    // The zeros are counted on the strobe alone: the first one after the ones moves only D0.
    int zeros = 0;
    int64_t endPosition = 0;
    while (zeros < kWakeUpZeros) {
        // Each counted zero leaves D0 at 0, where STB xor D0 equals STB, so m_clock is still right
        // when the next state goes back to both lines.
        if (!readSymbol(&p, &bit, true))
            return kStateEnd;
        if (bit == 0) {
            if (zeros++ == 0)
                endPosition = p;
        } else if (zeros > 0) {
            return kStateWakeUp;
        }
    }
    record(CodeWord(kWakeUpStart, 1, WakeUpName()), 1, wakePosition);
    record(CodeWord(kWakeUpEnd, 1, WakeUpName()), 0, endPosition);
    m_searchMode = true;
    return kStatePacketLength;
}

int MddiDecoder::onPacketLength()
{
    int64_t p = 0, at = 0;
    int bit = 0;
    uint32_t length = 0;
    if (m_searchMode) {
        // The first packet after a wake-up is the sub-frame header: its length of 20 marks where
        // the packets begin.
        int64_t window[kLengthWindow] = {};
        uint32_t shift = 0;
        for (int64_t k = 0;; ++k) {
            if (!readSymbol(&p, &bit, false))
                return kStateEnd;
            window[k % kLengthWindow] = p;
            shift = (uint32_t(bit) << 15 | shift >> 1) & 0xFFFF;
            // Slot (k + 1) % 17 holds the oldest symbol kept: at k = 16 that is slot 0, the symbol
            // ahead of the length bits. The count test makes sure the slot is filled and turns
            // down matches that borrow the zeros shift starts with: 1, 0, 1 and eleven zeros give
            // 20 after only 14 symbols.
            if (shift == kSubFrameHeaderLength && k + 1 >= kLengthWindow) {
                at = window[(k + 1) % kLengthWindow];
                break;
            }
        }
        length = shift;
    } else {
        for (int i = 0; i < 16; ++i) {
            if (!readSymbol(&p, &bit, false))
                return kStateEnd;
            if (i == 0)
                at = p;
            length |= uint32_t(bit) << i;
        }
        // A length that cannot hold a packet type is no packet: look for the next sub-frame header.
        if (length < 4) {
            m_searchMode = true;
            return kStatePacketLength;
        }
    }
    m_searchMode = false;
    m_crc.Clear();
    // The first CRC of a packet also covers its length, low byte first: 20 goes in as 0x14, 0x00.
    m_crc.Push(uint8_t(length));
    m_crc.Push(uint8_t(length >> 8));
    if (m_bytes.size() < length) {
        m_bytes.resize(length);
        m_bytePositions.resize(length);
    }
    m_byteCount = 0;
    m_packetLength = int32_t(length);
    record(CodeWord(kPacketLength, 16, PacketLengthName()), length, at);
    return kStatePacketBody;
}

// Collects the whole packet before recording fields. If the symbols end midway, the packet leaves
// just its length record.
int MddiDecoder::onPacketBody()
{
    int forward = m_packetLength; // bytes past it are the client's, read on the strobe alone
    for (int k = 0; k < m_packetLength; ++k) {
        const bool strobeOnly = k > forward;
        uint32_t byte = 0;
        int64_t p = 0;
        int bit = 0;
        for (int j = 0; j < 8; ++j) {
            if (!readSymbol(&p, &bit, strobeOnly))
                return kStateEnd;
            if (j == 0)
                m_bytePositions[size_t(k)] = p;
            byte |= uint32_t(bit) << j;
        }
        m_bytes[size_t(k)] = uint8_t(byte);
        m_byteCount = k + 1;
        // Two bytes give the type. For type 65 the fields ahead of the first reverse one add up to
        // 8, so forward becomes 2 + 8 = 10.
        if (k == 1) {
            const PacketRow &row = PacketRowOf(m_bytes[0] | m_bytes[1] << 8);
            if (row.flags & kPacketReversePart) {
                forward = 2;
                for (const FieldRow *f = row.fields; f->name != 0 && !(f->flags & kFieldReverse); ++f)
                    forward += f->length;
            }
        }
    }
    bool endsLink = false;
    emitPacketFields(m_byteCount, &endsLink);
    if (endsLink) {
        record(kIdleCode, 0, m_position);
        return kStateWakeUp;
    }
    return kStatePacketLength;
}

void MddiDecoder::emitPacketFields(int n, bool *endsLink)
{
    *endsLink = false;
    if (n < 2)
        return;
    const int type = m_bytes[0] | m_bytes[1] << 8;
    const PacketRow &row = PacketRowOf(type);
    m_crc.Push(m_bytes[0]);
    m_crc.Push(m_bytes[1]);
    record(CodeWord(kPacketType, 16, row.name), uint32_t(type), m_bytePositions[0]);
    int index = 2;
    for (const FieldRow *f = row.fields; f->name != 0 && index < n; ++f) {
        int length;
        const bool relative = f->length <= 0;
        if (f->flags & kFieldNoRecord)
            length = 0;
        else if (!relative)
            length = f->length;
        else
            length = n + f->length;
        if (f->flags & kFieldHalf)
            length /= 2;
        // A field that is empty or longer than the bytes left is passed over without moving index,
        // so the next row is tried at the same byte.
        if (length <= 0 || length > n - index)
            continue;
        for (int k = 0; k < length; ++k)
            m_crc.Push(m_bytes[size_t(index + k)]);
        uint32_t kind = kField;
        if (f->flags & kFieldCrc)
            kind = m_crc.Check() ? kCrcGood : kCrcError;
        // A value word holds four bytes at most, so longer fields go out byte by byte, with the
        // name on the first byte only.
        if (length > 4 || relative || (f->flags & (kFieldBytes | kFieldHalf))) {
            for (int k = 0; k < length; ++k)
                record(CodeWord(kind, 8, k == 0 ? f->name : 0), m_bytes[size_t(index + k)],
                       m_bytePositions[size_t(index + k)]);
        } else {
            uint32_t value = 0;
            for (int k = 0; k < length; ++k)
                value |= uint32_t(m_bytes[size_t(index + k)]) << (8 * k);
            record(CodeWord(kind, 8 * length, f->name), value, m_bytePositions[size_t(index)]);
        }
        index += length;
    }
    *endsLink = (row.flags & kPacketEndsLink) != 0;
}

bool MddiDecoder::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    ResetStores();
    const SampleRange range = Range(cfg);
    m_inverted = D0Inverted(cfg);
    m_stb = cfg->iChannelMap[0];
    m_d0 = cfg->iChannelMap[1];
    if (!ChannelUsable(cfg, m_stb) || !ChannelUsable(cfg, m_d0))
        return false;
    auto cursor = std::make_unique<SampleCursor>();
    cursor->Init(cfg, range.start, range.end);
    cursor->ClearChannels();
    cursor->AddChannel(m_stb);
    cursor->AddChannel(m_d0);
    m_first = cursor->RangeStart();
    m_last = cursor->RangeEnd();
    uint8_t word[16] = {};
    cursor->Seek(m_first, word);
    m_stbBit = ChangeBit(m_stb);
    m_d0Bit = ChangeBit(m_d0);
    // Starts from the real level at the first sample, with D0 inverted as in readSymbol, so that
    // the first symbol comes from a real flip.
    m_clock = SampleCursor::Bit(word, m_stb) != (SampleCursor::Bit(word, m_d0) != m_inverted);
    m_progressDivisor = 2 * ((m_last - m_first) / 1000);
    m_progressNext = m_first;
    m_position = m_first;
    ChangeBatch batch(*cursor);
    m_cursor = cursor.get();
    m_batch = &batch;

    m_lastIdle = false;
    // If no wake-up is found, this stays the only record, since m_lastIdle then holds back the
    // closing Idle record.
    record(kIdleCode, 0, 0);
    m_searchMode = true;
    int state = kStateWakeUp;
    while (state != kStateEnd) {
        switch (state) {
        case kStateWakeUp: state = onWakeUp(); break;
        case kStatePacketLength: state = onPacketLength(); break;
        default: state = onPacketBody(); break;
        }
    }
    PluginStoreProgress(cfg, std::max(PluginLoadProgress(cfg), 750));
    if (!m_lastIdle)
        record(kIdleCode, 0, m_last);
    // Both pointers refer to locals of this call and must not outlive it.
    m_batch = nullptr;
    m_cursor = nullptr;
    return Positions().Count() == Codes().Count();
}

int64_t MddiDecoder::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded || Codes().Count() == 0 || Positions().Count() == 0)
        return 0;
    PublishStores(cfg);
    return Positions().Count();
}

} // namespace Mddi
