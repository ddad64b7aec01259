/*
 * Samples one or two sideband lines in a single pass and turns their bytes and gaps into records.
 * RunDecode first fixes the published line, because that decides which stores LineCodes and
 * LinePositions hand out, then runs the sampler into a SymbolFeed, which passes symbols on one
 * step late to the SbTransactionDecoder of their line. That decoder walks from a DLE to a short
 * symbol or a payload. Payload bytes that could be the CRC are held until later bytes settle it,
 * and gaps wait with them so that records stay in time order.
 */
#include "plugins/dec_sbchannel/VoSBChannel.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include "plugins/framework/engines/uart/VoUart.h"

#include "common/crc/Crc16.h"

#include <cstring>

using namespace SbChannel;

namespace {

// Compared with m_w, which is 1 at the STX. CRC bytes count too, since a byte is counted before it
// is held.
constexpr int kMostSymbols = 69;   // STX and 68 payload bytes
constexpr int kMostBroadcast = 5;  // STX and 4 payload bytes

} // namespace

// The kind takes the low eight bits and the byte the next eight: a DLE of kind 6 gives 0xFE06 plus
// the line bit. Both stores grow together, so equal indexes belong to one record.
void SbTransactionDecoder::record(uint32_t kind, uint8_t v, int64_t position)
{
    m_codes->Append(kind | uint32_t(v) << 8 | m_lineBit);
    m_positions->Append(position);
}

void SbTransactionDecoder::recordGap(const Held &h)
{
    if (h.gap)
        record(kIdle, 0, h.gapPosition);
}

// Held bytes vanish here without records, so a caller that wants them must release them or close
// the payload first. m_crc is left as it is, because the next STX seeds it.
void SbTransactionDecoder::reset()
{
    m_state = State::kWaitDle;
    m_type = 0;
    m_w = m_x = 0;
    m_lse = m_else = 0;
    m_a = m_b = m_dle = Held();
}

void SbTransactionDecoder::update(uint8_t v) { m_crc = Crc16::Modbus(&v, 1, m_crc); }

// For a held byte that has proved to be data. It joins the CRC only now, as later bytes were
// compared with the CRC in front of it. A goes before B, or the CRC would run in the wrong order.
void SbTransactionDecoder::releaseData(Held &h)
{
    if (!h.on)
        return;
    update(h.v);
    record(h.kind, h.v, h.position);
    recordGap(h);
    h = Held();
}

// Runs when a DLE ends the payload. With both slots filled, the last two bytes matched the CRC; A
// alone matched just the low byte and goes out as data. The DLE is written last because it arrived
// last.
void SbTransactionDecoder::closePayload()
{
    if (m_b.on) {
        record(kLcrc, m_a.v, m_a.position);
        recordGap(m_a);
        record(kHcrc, m_b.v, m_b.position);
        recordGap(m_b);
        m_a = m_b = Held();
    } else {
        releaseData(m_a);
    }
    if (m_dle.on) {
        record(kDle2, 0xFE, m_dle.position);
        recordGap(m_dle);
        m_dle = Held();
    }
}

// The top two bits choose the family: 00b is AT, 01b is RT, the others are no STX. So 0x01 is an
// AT command, 0x41 addressed, 0x60 broadcast and 0x42 an RT response.
uint32_t SbTransactionDecoder::stxKind(uint8_t v)
{
    switch (v >> 6) {
    case 0: return (v & 1) ? kAtCommand : kAtResponse;
    case 1: return (v & 0x20) ? kRtBroadcast : (v & 1) ? kRtAddressed : kRtResponse;
    default: return 0;
    }
}

// The count must already include the byte in hand: the first payload byte has m_w = 2.
uint32_t SbTransactionDecoder::countedKind()
{
    // Every byte of a broadcast is a plain payload byte; elsewhere the count names the byte.
    return m_type == kRtBroadcast ? uint32_t(kPayload) : uint32_t(kPayload + m_w);
}

void SbTransactionDecoder::Gap(bool isLong, int64_t position)
{
    if (isLong) {
        // An open transaction is given up: its held bytes are dropped without records.
        record(kIdle, 0, position);
        reset();
        return;
    }
    // The newest held byte takes the gap, hence the order DLE, B, A. Recording it at once would
    // put it in front of bytes that came earlier.
    Held *h = m_dle.on ? &m_dle : m_b.on ? &m_b : m_a.on ? &m_a : nullptr;
    if (!h) {
        record(kIdle, 0, position);
        return;
    }
    h->gap = true;
    h->gapPosition = position;
}

void SbTransactionDecoder::Byte(uint8_t v, int64_t position)
{
    switch (m_state) {
    case State::kWaitDle:
        if (v == 0xFE) {
            record(kDle, v, position);
            m_state = State::kAfterDle;
        } else {
            record(kNoMeaning, v, position);
        }
        return;
    case State::kAfterDle: {
        if (v == 0xFE) {
            record(kDle, v, position);
            return;
        }
        // Bit 3 marks ELSE under USB4 2.0 alone, so 0x88 is ELSE there and LSE under the other
        // rules.
        if ((v >> 6) == 2) {
            if (m_usb4v2 && (v & 0x08)) {
                record(kElse, v, position);
                m_else = v;
                m_state = State::kAfterElse;
            } else {
                record(kLse, v, position);
                m_lse = v;
                m_state = State::kAfterLse;
            }
            return;
        }
        const uint32_t kind = stxKind(v);
        if (!kind) {
            record(kNoMeaning, v, position);
            reset();
            return;
        }
        // The CRC starts with the STX and leaves out the DLE before it.
        m_crc = 0xFFFF;
        update(v);
        m_w = 1;
        m_x = kind == kRtBroadcast ? 1 : 0;
        record(kind, v, position);
        m_type = kind;
        m_state = State::kPayload;
        return;
    }
    case State::kAfterLse:
        // 0x81 needs 0x7E after it. Match or not, the next symbol has to start with a new DLE.
        record(v == uint8_t(m_lse ^ 0xFF) ? kClse : kNoMeaning, v, position);
        reset();
        return;
    case State::kAfterElse:
        record(v == uint8_t(m_else ^ 0xFF) ? kEclse : kNoMeaning, v, position);
        reset();
        return;
    case State::kPayloadDle: {
        const bool broadcast = m_type == kRtBroadcast;
        // At the limit an escaped 0xFE is not taken as data: it falls through and ends the payload
        // as a byte of no meaning.
        if (v == 0xFE && (broadcast ? m_x + 1 <= kMostBroadcast : m_w + 1 <= kMostSymbols)) {
            // An escaped DLE: one payload byte 0xFE, counted once in the CRC.
            if (broadcast)
                ++m_x;
            else
                ++m_w;
            // More data follows, so the held bytes were no CRC. Their kinds were fixed on arrival
            // and the raised count does not alter them.
            releaseData(m_a);
            releaseData(m_b);
            record(kDle2, 0xFE, m_dle.position);
            recordGap(m_dle);
            m_dle = Held();
            update(0xFE);
            record(countedKind(), 0xFE, position);
            m_state = State::kPayload;
            return;
        }
        closePayload();
        // ETX is tested first because stxKind(0x40) would call it an RT response. An STX found
        // here is recorded under its kind but opens no payload, as reset() follows.
        const uint32_t kind = v == 0x40 ? uint32_t(kEtx) : stxKind(v) ? stxKind(v) : uint32_t(kNoMeaning);
        record(kind, v, position);
        reset();
        return;
    }
    case State::kPayload:
        break;
    }

    if (v == 0xFE) {
        m_dle.on = true;
        m_dle.position = position;
        m_dle.gap = false;
        m_state = State::kPayloadDle;
        return;
    }
    if (m_type == kRtBroadcast)
        ++m_x;
    else
        ++m_w;
    if (m_w > kMostSymbols || m_x > kMostBroadcast) {
        releaseData(m_a);
        releaseData(m_b);
        record(kNoMeaning, v, position);
        reset();
        return;
    }
    const uint32_t kind = countedKind();
    auto hold = [&](Held &h) {
        h = Held();
        h.on = true;
        h.v = v;
        h.kind = kind;
        h.position = position;
    };
    // The two bytes in front of DLE ETX may be the CRC: a byte equal to the CRC's low byte so far
    // waits (A), and one equal to the high byte after it waits too (B), until what follows tells.
    if (m_b.on) {
        // A third byte shows that A was data. Once A is in the CRC, B may be the new low byte:
        // then it moves to A and v is tried as the high byte. Otherwise B is data too, and v is
        // tried as a low byte further down.
        releaseData(m_a);
        if (m_b.v == uint8_t(m_crc & 0xFF)) {
            m_a = m_b;
            m_b = Held();
            if (v == uint8_t(m_crc >> 8)) {
                hold(m_b);
                return;
            }
            releaseData(m_a);
        } else {
            releaseData(m_b);
        }
    } else if (m_a.on) {
        // m_crc still ends in front of A, so its high byte is the one that pairs with A.
        if (v == uint8_t(m_crc >> 8)) {
            hold(m_b);
            return;
        }
        releaseData(m_a);
    }
    if (v == uint8_t(m_crc & 0xFF)) {
        hold(m_a);
        return;
    }
    update(v);
    record(kind, v, position);
}

namespace {

// The sampler's symbols to the lines' transaction decoders, each symbol taken once its
// successor has come (the closing mark of the pass is never taken).
class SymbolFeed : public UartTwoLineSampler::Consumer
{
public:
    // Only the pointers are copied, so the decoders must outlive the feed. A null entry drops the
    // symbols of that line.
    explicit SymbolFeed(SbTransactionDecoder *lines[2]) : Consumer(false), m_lines{lines[0], lines[1]} {}
    void OnSymbol(int line, uint32_t symbol, int64_t position) override
    {
        Pending &p = m_pending[line & 1];
        if (p.on)
            take(line & 1, p.symbol, p.position);
        p.on = true;
        p.symbol = symbol;
        p.position = position;
    }

private:
    struct Pending {
        bool on = false;
        uint32_t symbol = 0;
        int64_t position = 0;
    };
    void take(int line, uint32_t symbol, int64_t position)
    {
        SbTransactionDecoder *d = m_lines[line];
        if (!d)
            return;
        if (UartTwoLineSampler::IsCharacter(symbol))
            d->Byte(uint8_t(UartTwoLineSampler::ValueOf(symbol)), position);
        else
            d->Gap((symbol & UartTwoLineSampler::kLongGap) != 0, position);
    }
    SbTransactionDecoder *m_lines[2];
    Pending m_pending[2];
};

} // namespace

bool VoSBChannel::RunDecode(_PLUGINCFG *cfg)
{
    m_published = PublishedLine(cfg);
    m_rx = RxDecoded(cfg);
    ResetStores();
    m_otherCodes.Reset();
    m_otherPositions.Reset();
    std::memset(m_asymmetric, 0, sizeof m_asymmetric);
    cfg->dwHostWord252 = 0;
    // A sample rate of 0 has no bit time: nothing is decoded.
    if (VoUart::BitLength(cfg->u64SampleRate, kBitRate) <= 0)
        return false;
    if (!ChannelUsable(cfg, cfg->iChannelMap[0]) || (m_rx && !ChannelUsable(cfg, cfg->iChannelMap[1])))
        return false;
    if (DataCheckRefuses(this, cfg))
        return false;
    const SampleRange range = ResolveDecodeRange(cfg, cfg->dwSettings[0], 0, 4, DecodeRangeRule());

    UartTwoLineSampler::Setup setup;
    setup.channels[0] = cfg->iChannelMap[0];
    setup.channels[1] = cfg->iChannelMap[1];
    setup.lines = m_rx ? 2 : 1;
    setup.bitRate = kBitRate;
    setup.start = range.start;
    setup.end = range.end;
    const bool v2 = RulesOf(cfg) == Rules::kUsb4v2;
    // rx is built even when RX is off; the null entry in lines then keeps it idle.
    SbTransactionDecoder tx(&LineCodes(0), &LinePositions(0), kTxRecord, v2);
    SbTransactionDecoder rx(&LineCodes(1), &LinePositions(1), kRxRecord, v2);
    SbTransactionDecoder *lines[2] = {&tx, m_rx ? &rx : nullptr};
    SymbolFeed feed(lines);
    {
        SampleCursor cursor;
        cursor.Init(cfg, range.start, range.end);
        cursor.ClearChannels();
        cursor.AddChannel(setup.channels[0]);
        if (m_rx)
            cursor.AddChannel(setup.channels[1]);
        UartTwoLineSampler::Run(cfg, cursor, setup, feed);
    }
    // The line that is not published is read by the report only, also on a streaming host.
    m_otherCodes.Finish();
    m_otherPositions.Finish();
    // Whole samples per bit at 1 Mbit/s: 50000000 / 1000000 = 50. A rate below 1 MHz gives 0.
    if (cfg->wDecoderFlags & kScale)
        cfg->dwHostWord252 = uint32_t(cfg->u64SampleRate / 1000000u);
    return true;
}

int64_t VoSBChannel::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    (void)decoded;
    PublishStores(cfg);
    return Positions().Count();
}

bool VoSBChannel::WantsReport(const _PLUGINCFG *cfg, int64_t records) const
{
    (void)records;
    return cfg->szReportName[0] != 0;
}

// RunDecode has not set these two members on a fresh object, and the choice of stores depends on
// m_published, so both come before BuildReport.
void VoSBChannel::ReportRoutine(_PLUGINCFG *cfg)
{
    m_published = PublishedLine(cfg);
    m_rx = RxDecoded(cfg);
    BuildReport(cfg);
}
