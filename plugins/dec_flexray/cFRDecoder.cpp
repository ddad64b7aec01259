/*
 * Decodes a FlexRay data line, optionally gated by an enable line, or an oscilloscope pair turned
 * into bits, into stored records. RunDecode settles channels, range and bit rate, then decodeEdges
 * measures each run of constant level in whole bits. Runs inside the header, payload or trailer go
 * through bitStep, which assembles bytes and passes them to the handler for the current state;
 * other runs are matched against the transition table. m_state and m_lastCode carry the protocol
 * position between all these methods, so the order in which they are set matters.
 */
#include "plugins/dec_flexray/cFRDecoder.h"

#include "plugins/dec_flexray/FlexRaySettings.h"

#include "common/crc/CrcFlexRay.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/samples/WaveformToBits.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

using namespace FlexRay;

namespace {

// The oscilloscope pair: a bit is 1 where BP exceeds BM by the threshold.
constexpr double kPairThreshold = -30000.0;
// A stop request is looked for once per batch of this many changes.
constexpr int kBatch = 256;

// Both limits are inclusive. A state is a single bit, so one row can serve several: 1 idle, 2
// wakeup, 4 after TSS, 8 header, 16 payload, 32 trailer, 64 frame end, 128 waiting after an error.
struct Row {
    int minBits, maxBits, level, states;
};
// FRTransitionTable: run length in bit times, level, states (as their bits), searched in order.
// A TSS is a LOW of one bit up to fifteen: the network's star couplers and transceivers shorten
// it on its way, so a receiver takes any that is left.
const Row kRows[9] = {
    {60, INT_MAX, 1, 0xFE}, {40, 70, 0, 1 | 2}, {1, 15, 0, 1}, {29, 30, 0, 4}, {2, 2, 1, 4},
    {1, 9, 0, 4},           {1, 1, 0, 64},      {1, 1, 1, 64}, {3, 3, 0, 64},
};

} // namespace


// The stores are published even after a failed decode; the count is returned only if decoding
// succeeded and both stores hold something, otherwise 0.
int64_t cFRDecoder::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    PublishStores(cfg);
    const int64_t n = Positions().Count();
    return decoded && n > 0 && Codes().Count() > 0 ? n : 0;
}

bool cFRDecoder::RunDecode(_PLUGINCFG *cfg)
{
    if (!cfg || DataCheckRefuses(this, cfg))
        return false;
    m_cfg = cfg;
    ResetStores();
    if (cfg->u64SampleRate == 0)
        return false;
    const int source = SourceOf(cfg);
    const bool pair = source == kScopePair;
    // TxEN is required with source 1, RxEN only when its option is set, and the oscilloscope pair
    // has no enable line.
    const bool useEnable = source == kTx || (source != kScopePair && kUseRxEnField.get(cfg));
    if (!pair && (!ChannelUsable(cfg, cfg->iChannelMap[0]) || (useEnable && !ChannelUsable(cfg, cfg->iChannelMap[1]))))
        return false;
    m_range = Range(cfg);
    SampleCursor cursor;
    cursor.Init(cfg, m_range.start, m_range.end);
    // Declared outside the branch so that the bytes handed to the cursor live until decoding ends.
    std::vector<uint8_t> pairBits;
    if (pair) {
        WaveformBitsRecord r;
        r.cfg = cfg;
        r.first = cursor.RangeStart();
        r.last = cursor.RangeEnd();
        if (!WaveformToBits(r, cfg->iChannelMap[0], cfg->iChannelMap[1], kPairThreshold) || r.written <= 0)
            return false;
        pairBits.assign(r.bits.begin(), r.bits.begin() + r.written);
        cursor.SetByteArray(pairBits.data(), int32_t(pairBits.size()), r.base);
        m_dataBit = m_enableBit = 0;
    } else {
        m_dataBit = cfg->iChannelMap[0];
        m_enableBit = cfg->iChannelMap[1];
    }
    cursor.ClearChannels();
    cursor.AddChannel(m_dataBit);
    if (useEnable)
        cursor.AddChannel(m_enableBit);

    uint64_t field;
    if (cfg->wDecoderFlags & kAutoRate) {
        // Pulses down to a bit of 25 Mbit/s count, so that a rate above 20 Mbit/s is seen as one.
        double estimate = cursor.EstimateBitPeriod(m_dataBit, 50000000);
        if (!pair)
            estimate += 0.5;
        // The upper bound lies just below 2^64, which keeps the conversion defined; an estimate
        // under one sample becomes 0 and ends the decode.
        const uint64_t period = estimate >= 1.0 && estimate < 1.8e19 ? uint64_t(estimate) : 0;
        if (period == 0)
            return false;
        // At 100 MHz a period of 10 samples gives 1000, which stands for 10 Mbit/s.
        field = cfg->u64SampleRate / period / 10000;
    } else {
        field = RateField(cfg);
    }
    // Values under 100 become 1 Mbit/s and values over 2000 become 10 Mbit/s, so a detected 25
    // Mbit/s (2500) is decoded at 10.
    m_bitRate = field < 100 ? 1000000 : field <= 2000 ? field * 10000 : 10000000;
    const uint64_t spb = cfg->u64SampleRate / m_bitRate;
    if (spb == 0)
        return false;
    // Run lengths are compared as 64-bit sample counts.
    m_samplesPerBit = int64_t(std::min<uint64_t>(spb, uint64_t(INT32_MAX)));
    cfg->dwHostWord252 = (cfg->wDecoderFlags & kScale) ? uint32_t(m_samplesPerBit) : 0;
    m_channelB = (cfg->wDecoderFlags & kChannelB) != 0;
    decodeEdges(cursor, pair);
    return true;
}

void cFRDecoder::decodeEdges(SampleCursor &cursor, bool pair)
{
    const bool useEnable = !pair && (SourceOf(m_cfg) == kTx || kUseRxEnField.get(m_cfg));
    uint8_t word[16] = {};
    const int64_t start = cursor.RangeStart();
    cursor.Seek(start, word);
    const ChannelBit dataBit(m_dataBit), enableBit(m_enableBit);
    int data = dataBit.In(word) ? 1 : 0, enable = useEnable && enableBit.In(word) ? 1 : 0;
    int64_t position = start;
    FlexRay::cFRDigital signal;
    // The signal object is given the addresses of these three variables, so all of them must be
    // updated before each Step.
    signal.Bind(&data, &enable, &position);
    signal.Start(data, enable, start, useEnable);
    m_wusIdleSpan = 179 * m_samplesPerBit;
    m_state = 1;
    m_lastCode = 0;
    m_errorEndPos = 0;
    m_bitCount = 0;
    m_byteIndex = 0;
    m_frameId = m_payloadLength = -1;
    int lastLevel = 0;
    ProgressGate progress = ProgressGate::Pass(m_cfg, start, cursor.RangeEnd(), 0);
    const ChangeBit dataChange(m_dataBit), enableChange(m_enableBit);
    CursorChange batch[kBatch];
    const int64_t spb = m_samplesPerBit;
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (PluginStopRequested(m_cfg))
            return;
        progress.At(batch[n - 1].position);
        for (int i = 0; i < n; ++i) {
            position = batch[i].position;
            data = dataChange.In(batch[i]) ? 1 : 0;
            enable = useEnable && enableChange.In(batch[i]) ? 1 : 0;
            const int level = signal.Step();
            const int64_t length = signal.RunLength();
            // The run in whole bits, rounded: the remainder plus half a bit is below two bits,
            // so its quotient is a comparison, not a second division.
            const int64_t whole = length / spb;
            // With 10 samples per bit, a run of 26 leaves 6, and 6 + 5 reaches 10, so it counts as
            // 3 bits; a run of 24 stays at 2.
            const int64_t w64 = whole + (length - whole * spb + spb / 2 >= spb ? 1 : 0);
            const int w = int(std::min<int64_t>(w64, INT_MAX));
            const bool enableWasHigh = signal.EnableWasHigh();
            if (level == lastLevel && w < 60 && !enableWasHigh)
                continue;
            if (w == 0)
                continue;
            lastLevel = level;
            m_runStart = signal.RunStart();
            // A high enable line ends the frame whatever the data does, except in the wakeup
            // state, where the run is still matched against the table.
            if (enableWasHigh && m_state != 2) {
                m_state = closeFrame();
                continue;
            }
            if (m_state == 8 || m_state == 16 || m_state == 32) {
                bitStep(level, m_runStart, w);
                continue;
            }
            int next = m_state;
            if (table(level, w, m_runStart, &next)) {
                m_state = next;
            } else if (m_state != 128) {
                // No row matched. A short run straight after a closed frame is a TSS error, one
                // after a TSS is an FSS error, and one after an FES merely closes the frame. State
                // 128 ignores such runs, so an error is reported once.
                if (m_lastCode == kClosed && w < 3) {
                    record(m_runStart, kErrorForm | kTss);
                    m_errorEndPos = m_runStart + bits(3);
                    m_state = 128;
                    m_lastCode = kUnknown;
                } else if (m_lastCode == kTss) {
                    record(m_runStart + bits(2), kErrorForm | kFss);
                    m_errorEndPos = m_runStart + bits(4);
                    m_state = 128;
                    m_lastCode = kUnknown;
                } else if (m_lastCode == kFes) {
                    m_state = closeFrame();
                }
            }
        }
    }
    // The changes can run out before a run that would close the frame, so a pending FES is
    // completed here.
    if (m_lastCode == kFes)
        m_state = closeFrame();
}

// Finds the first row that fits level, length and state, records what it stands for and gives the
// following state in next. Returns false, with next untouched, if no row fits.
bool cFRDecoder::table(int level, int w, int64_t s, int *next)
{
    int row = -1;
    for (int r = 0; r < 9; ++r)
        if (w >= kRows[r].minBits && w <= kRows[r].maxBits && level == kRows[r].level && (kRows[r].states & m_state)) {
            row = r;
            break;
        }
    switch (row) {
    case 0: *next = closeFrame(); return true;
    case 1:
        m_wusLowPos = s;
        *next = 2;
        return true;
    case 2:
        record(s, kTss);
        m_frameId = m_payloadLength = -1;
        m_lastCode = kTss;
        *next = 4;
        return true;
    case 3:
        record(s, kTss);
        m_frameId = m_payloadLength = -1;
        record(s + bits(15), kCas);
        m_lastCode = kCas;
        *next = 1;
        return true;
    case 4:
        // The two HIGH bits are the FSS and the first half of the BSS, which is why the BSS below
        // is recorded one bit before its LOW run.
        record(s, kFss);
        m_lastCode = kFss;
        *next = 4;
        return true;
    case 5:
        record(s - bits(1), kBss);
        m_lastCode = kBss;
        m_byteIndex = 0;
        m_bitCount = 0;
        // The state must be set before bitStep, whose byte handling depends on it. A LOW of 3 bits
        // is one BSS bit and two zero data bits; the row's limit of 9 leaves room for a whole zero
        // byte.
        m_state = 8;
        if (w >= 2)
            bitStep(0, s + bits(1), w - 1);
        *next = m_state;
        return true;
    case 6:
        // The position is only remembered here; the record follows with the next HIGH bit or when
        // the frame closes.
        m_endSeqPos = s;
        m_lastCode = kFes;
        *next = 64;
        return true;
    case 7:
        record(m_endSeqPos, uint32_t(m_lastCode));
        *next = 64;
        return true;
    case 8:
        m_endSeqPos = s;
        m_lastCode = kDts;
        *next = 64;
        return true;
    default: return false;
    }
}

// Records what is still pending and a kClosed, except when idle, and returns the idle state for
// the caller to store. After a TSS or FSS error the kClosed goes to the end position noted with
// that error.
int cFRDecoder::closeFrame()
{
    switch (m_state) {
    case 1: break;
    case 2:
        record(m_wusLowPos, kWus);
        record(m_runStart + m_wusIdleSpan, kClosed);
        break;
    case 64:
        if (m_lastCode == kFes || m_lastCode == kDts) {
            record(m_endSeqPos, uint32_t(m_lastCode));
            record(m_endSeqPos + bits(2), kClosed);
        } else {
            record(m_runStart + bits(2), kClosed);
        }
        break;
    case 32:
        record(m_runStart, kErrorForm | kFes);
        m_runStart += bits(2);
        [[fallthrough]];
    default:
        if (m_errorEndPos != 0) {
            record(m_errorEndPos, kClosed);
            m_errorEndPos = 0;
        } else {
            record(m_runStart, kClosed);
        }
        break;
    }
    m_lastCode = kClosed;
    return 1;
}

// Adds n equal bits starting at p to the current byte, highest bit first. With 4 bits collected, a
// HIGH run of 5 completes the byte and leaves one bit for afterByte. A run that exactly fills the
// byte leaves it pending until the next run reaches byteBoundary.
bool cFRDecoder::bitStep(int level, int64_t p, int n)
{
    if (byteBoundary(level, p, n))
        return true;
    if (m_bitCount == 0) {
        m_byteStart = p;
        m_byte = 0;
    }
    m_lastCode = kData;
    int i = 0;
    while (i < n && m_bitCount < 8) {
        m_byte = m_byte << 1 | uint32_t(level);
        ++m_bitCount;
        ++i;
    }
    if (i == n)
        return true;
    byteDone();
    afterByte(level, p + bits(i), n - i);
    return true;
}

// Judges the bits of a run that extend past a byte: one HIGH bit is the first half of a BSS, one
// LOW bit starts the end sequence, and more than one is an error. Code 19 marks a BSS whose LOW
// half is still due.
void cFRDecoder::afterByte(int level, int64_t p, int n)
{
    if (n == 1 && level) {
        m_lastCode = 19;
        m_pendingHighPos = p;
    } else if (n == 1) {
        m_endSeqPos = p;
        m_lastCode = kFes;
        m_state = 64;
    } else if (n > 1) {
        errorAt(m_byteStart + bits(8));
    }
}

bool cFRDecoder::byteBoundary(int level, int64_t p, int n)
{
    if (m_lastCode == kData && m_bitCount == 8) {
        byteDone();
        afterByte(level, p, n);
        return true;
    }
    if (m_lastCode == 19) {
        if (level) {
            errorAt(m_pendingHighPos);
            return true;
        }
        // A BSS is recorded only between fields. Frame ID, header CRC and frame CRC stretch over
        // several bytes, and a BSS inside them gets no record.
        if (m_state == 16 || (m_state == 32 && m_byteIndex == 0) ||
            (m_state == 8 && m_frameId >= 0 && m_payloadLength < 0))
            record(m_pendingHighPos, kBss);
        m_lastCode = kBss;
        m_bitCount = 0;
        if (n >= 2)
            bitStep(0, m_runStart + bits(1), n - 1);
        return true;
    }
    return false;
}

void cFRDecoder::byteDone()
{
    if (m_byteIndex < int(sizeof m_bytes))
        m_bytes[m_byteIndex] = uint8_t(m_byte);
    // The index goes on counting when the buffer is full. The handlers see it as the number of
    // bytes finished in their section and reset it when the section changes.
    ++m_byteIndex;
    switch (m_state) {
    case 8: headerByte(); break;
    case 16: payloadByte(); break;
    case 32: trailerByte(); break;
    default: break;
    }
}

void cFRDecoder::headerByte()
{
    const uint8_t *b = m_bytes;
    switch (m_byteIndex) {
    case 1:
        for (int i = 0; i < 5; ++i)
            valued(m_byteStart + bits(i), kFirstIndicator + uint32_t(i), (b[0] >> (7 - i)) & 1);
        break;
    case 2:
        // The ID has 11 bits, three from the first byte and eight from the second: 0x21, 0x05
        // gives 0x105, or 261. It starts five bits back, over the two BSS bits and those three.
        m_frameId = (b[0] * 256 + b[1]) & 0x7FF;
        valued(m_byteStart - bits(5), kFrameId, uint32_t(m_frameId));
        break;
    case 3:
        m_payloadLength = b[2] >> 1;
        valued(m_byteStart, kPayloadLength, uint32_t(m_payloadLength));
        break;
    case 4: m_hcrcPos = m_byteStart - bits(1); break;
    case 5: {
        // The 11 bits are the last bit of the third byte, the whole fourth and the top two of the
        // fifth; the cycle count takes the fifth's other six.
        const uint32_t received = uint32_t(((b[2] * 256 + b[3]) * 4 + (b[4] >> 6)) & 0x7FF);
        valued(m_hcrcPos, headerCrcOk(received) ? kHeaderCrc : (kErrorForm | kHeaderCrc), received);
        valued(m_byteStart + bits(2), kCycleCount, b[4] & 0x3Fu);
        // The header is kept aside because m_bytes is filled afresh by the payload, and the frame
        // CRC covers both.
        std::memcpy(m_frame, b, 5);
        m_state = 16;
        m_lastCode = kData;
        m_byteIndex = 0;
        if (m_payloadLength == 0)
            m_state = 32;
        break;
    }
    default: break;
    }
}

void cFRDecoder::payloadByte()
{
    valued(m_byteStart, kData, m_byte & 0xFF);
    // A length of 8 ends the payload at byte 16. The data then goes behind the five header bytes,
    // and the trailer starts with a fresh index.
    if (m_byteIndex == 2 * m_payloadLength) {
        std::memcpy(m_frame + 5, m_bytes, size_t(m_byteIndex));
        m_state = 32;
        m_lastCode = kFrameCrc;
        m_byteIndex = 0;
    }
}

void cFRDecoder::trailerByte()
{
    if (m_byteIndex == 1)
        m_crcPos = m_byteStart;
    if (m_byteIndex == 3) {
        const uint32_t received = uint32_t(m_bytes[0]) << 16 | uint32_t(m_bytes[1]) << 8 | m_bytes[2];
        const size_t length = 5 + 2 * size_t(std::max(m_payloadLength, 0));
        valued(m_crcPos, frameCrcOk(received, length) ? kFrameCrc : (kErrorForm | kFrameCrc), received);
        m_state = 64;
        m_lastCode = kFes;
    }
}

// Leaves decoding in state 128, which lasts until a HIGH run of at least 60 bits or a high enable
// line closes the frame.
void cFRDecoder::errorAt(int64_t p)
{
    record(p, kErrorForm | kBss);
    record(p + bits(4), kUnknown);
    m_state = 128;
    m_lastCode = kUnknown;
}

// Lays out the 20 covered bits one per array element: sync, startup, 11 bits of frame ID and 7 of
// payload length, highest bit first. Both members must already be set from the second and third
// header bytes.
bool cFRDecoder::headerCrcOk(uint32_t received) const
{
    uint8_t in[20];
    const int sync = (m_bytes[0] >> 4) & 1, startup = (m_bytes[0] >> 3) & 1;
    in[0] = uint8_t(sync);
    in[1] = uint8_t(startup);
    for (int i = 0; i < 11; ++i)
        in[2 + i] = uint8_t((m_frameId >> (10 - i)) & 1);
    for (int i = 0; i < 7; ++i)
        in[13 + i] = uint8_t((m_payloadLength >> (6 - i)) & 1);
    return ((CrcFlexRay::HeaderCrc(in, 20) ^ received) & 0x7FF) == 0;
}

namespace {

// The frame CRC's register after eight steps of each byte value from a register holding it in
// its top byte (and zero data bits): the byte-wise form of the bit-wise steps.
struct FrameCrcTable {
    uint32_t of[256];
    constexpr FrameCrcTable() : of()
    {
        for (uint32_t v = 0; v < 256; ++v) {
            uint32_t crc = v << 16;
            for (int b = 0; b < 8; ++b) // CrcFlexRay::Step with a zero data bit
                crc = (crc >> 23) & 1 ? ((crc << 1) & 0xFFFFFF) ^ CrcFlexRay::kFramePoly : (crc << 1) & 0xFFFFFF;
            of[v] = crc;
        }
    }
};
constexpr FrameCrcTable kFrameCrcTable;

} // namespace

bool cFRDecoder::frameCrcOk(uint32_t received, size_t length) const
{
    // The start value depends on the channel, so the channel setting must match the captured line
    // for the CRC to agree.
    uint32_t crc = m_channelB ? CrcFlexRay::kFrameInitB : CrcFlexRay::kFrameInitA;
    // Each step handles eight bits: the register's top byte combined with the data byte selects
    // the table entry, and the lower 16 bits move up.
    for (size_t i = 0; i < length && i < sizeof m_frame; ++i)
        crc = ((crc << 8) & 0xFFFFFF) ^ kFrameCrcTable.of[((crc >> 16) ^ m_frame[i]) & 0xFF];
    return ((crc ^ received) & 0xFFFFFF) == 0;
}
