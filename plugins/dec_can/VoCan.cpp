#include "plugins/dec_can/VoCan.h"

#include "plugins/dec_can/CanSettings.h"

#include "common/crc/CrcCan.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ChangeBatch.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/samples/WaveformToBits.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using namespace CanRec;

namespace {

// CAN FD data lengths of the codes above 7, by the code's low three bits.
const uint32_t kFdLength[8] = {8, 12, 16, 20, 24, 32, 48, 64};

// The line's threshold of the two-channel source, CAN_H minus CAN_L, in the source's units.
constexpr double kPairThreshold = 100000.0;

} // namespace

// ---- bit buffers ----------------------------------------------------------------------------

void VoCan::BitBuffer::Clear()
{
    // Only the bytes up to the index are ever read, and Append clears each byte it moves on to:
    // the buffer is emptied at every idle run, so it is not wiped whole.
    bytes[0] = 0;
    counts[0] = 0;
    index = 0;
}

void VoCan::BitBuffer::AppendLong(int bit, int64_t count)
{
    // Whole runs at a time: a byte takes up to eight copies of the bit in one shift.
    const unsigned ones = bit ? 0xFFu : 0u;
    while (count > 0) {
        const int c = counts[index];
        if (c + count < 8) {
            const int k = int(count);
            bytes[index] = uint8_t(unsigned(bytes[index]) << k | (ones >> (8 - k)));
            counts[index] = uint8_t(c + k);
            return;
        }
        const int fill = 8 - c;
        bytes[index] = fill == 8 ? uint8_t(ones) : uint8_t(unsigned(bytes[index]) << fill | (ones >> c));
        counts[index] = 8;
        count -= fill;
        // A frame never holds more than the buffer: the last byte keeps the newest bits.
        if (index < 255) {
            ++index;
            bytes[index] = 0;
            counts[index] = 0;
        } else {
            counts[index] = 0;
        }
        // Whole bytes of the run.
        while (count >= 8 && index < 255) {
            bytes[index] = uint8_t(ones);
            counts[index] = 8;
            ++index;
            bytes[index] = 0;
            counts[index] = 0;
            count -= 8;
        }
    }
}

void VoCan::BitBuffer::Remove(int64_t count)
{
    while (count > 0) {
        const int c = counts[index];
        if (count <= c) {
            bytes[index] = uint8_t(bytes[index] >> count);
            counts[index] = uint8_t(c - count);
            return;
        }
        bytes[index] = 0;
        counts[index] = 0;
        count -= c;
        if (index == 0)
            return;
        --index;
    }
}

// ---- set-up and the run loop ------------------------------------------------------------------

VoCan::VoCan()
{
    m_pendCodes.reserve(1024);
    m_pendPos.reserve(1024);
    m_flushPos.reserve(1024);
    m_plain.Clear();
    m_stuffed.Clear();
}

bool VoCan::RunDecode(_PLUGINCFG *cfg)
{
    // A failed decode still shows where it failed: one Unknown record at the start.
    if (!CanDecode(cfg))
        AddRecord(kUnknown, 0);
    return true;
}

int64_t VoCan::PublishRecords(_PLUGINCFG *cfg, bool)
{
    if (Codes().Count() == 0 || Positions().Count() == 0)
        return 0;
    PublishStores(cfg);
    return Codes().Count();
}

void VoCan::ReportRoutine(_PLUGINCFG *cfg)
{
    // A fresh object has not decoded: the settings give the rate, and Tx mode counts as off.
    s.nominalRate = Can::NominalRateOf(Can::NominalKbps(cfg));
    s.txMode = false;
    CanReport(cfg);
}

namespace {

// Samples per bit at a rate in bit/s: the host's rate is unsigned and may be as large as its word
// holds, so the quotient is taken unsigned and kept inside the signed positions it counts in.
int64_t SamplesPerBit(uint64_t sampleRate, int64_t bitRate)
{
    if (bitRate <= 0)
        return 0;
    return int64_t(std::min<uint64_t>(sampleRate / uint64_t(bitRate), uint64_t(INT64_MAX)));
}

} // namespace

bool VoCan::prepare(_PLUGINCFG *cfg, SampleCursor &cursor, std::vector<uint8_t> &pairBits)
{
    const int source = Can::SourceOf(cfg);
    // Choice 0 starts at sample 1 and ends at the capture end; 1-6 are the trigger cursor and
    // cursors A-E (read inside the capture); a selector past them reads as choice 0. Cursors
    // given the other way round decode the same stretch.
    uint32_t choices = 0;
    const int startChoice = Can::RangeStartChoice(cfg), endChoice = Can::RangeEndChoice(cfg);
    choices |= uint32_t(startChoice <= 6 ? startChoice : 0);
    choices |= uint32_t(endChoice <= 6 ? endChoice : 0) << 4;
    DecodeRangeRule rule;
    rule.start0 = DecodeRangeRule::Start0::kSample1;
    const SampleRange range = ResolveDecodeRange(cfg, choices, 0, 4, rule);
    s.rangeStart = range.start;
    s.rangeEnd = range.end;
    s.samplePoint = Can::SamplePoint(cfg);
    if (source != Can::kTwoChannels && !ChannelUsable(cfg, cfg->iChannelMap[0]))
        return false;
    cursor.Init(cfg, s.rangeStart, s.rangeEnd);
    if (source == Can::kTwoChannels) {
        WaveformBitsRecord record;
        record.cfg = cfg;
        record.first = cursor.RangeStart();
        record.last = cursor.RangeEnd();
        if (!WaveformToBits(record, cfg->iChannelMap[0], cfg->iChannelMap[1], kPairThreshold) || record.written <= 0)
            return false;
        pairBits.assign(record.bits.begin(), record.bits.begin() + record.written);
        cursor.SetByteArray(pairBits.data(), int32_t(pairBits.size()), record.base);
        s.txMode = false;
    } else {
        s.txMode = source == Can::kTx;
    }
    s.fdEnabled = (cfg->wDecoderFlags & Can::kFd) != 0;
    int64_t kbps;
    if ((cfg->wDecoderFlags & Can::kAutoRate) && !s.fdEnabled) {
        const int32_t channel = source == Can::kTwoChannels ? 0 : cfg->iChannelMap[0];
        cursor.ClearChannels();
        cursor.AddChannel(channel);
        const int64_t period = TruncToInt64(cursor.EstimateBitPeriod(channel, 5000000));
        if (period <= 0)
            return false;
        kbps = int64_t(std::min<uint64_t>(cfg->u64SampleRate / uint64_t(period) / 1000, uint64_t(INT64_MAX)));
    } else {
        kbps = Can::NominalKbps(cfg);
    }
    s.nominalRate = Can::NominalRateOf(kbps);
    s.nominalBitTime = s.bitTime = SamplesPerBit(cfg->u64SampleRate, s.nominalRate);
    const bool scale = (cfg->wDecoderFlags & Can::kScale) && !s.fdEnabled;
    cfg->dwHostWord252 = scale ? uint32_t(std::min<int64_t>(s.nominalBitTime, INT32_MAX)) : 0;
    s.dataRateKbps = Can::DataPhaseKbps(cfg);
    s.dataBitTime = SamplesPerBit(cfg->u64SampleRate, s.dataRateKbps * 1000);
    s.isoCrc = !(cfg->wDecoderFlags & Can::kNonIso);
    return true;
}

bool VoCan::CanDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    Can::ConvertOlderLayout(cfg);
    auto cursor = std::make_unique<SampleCursor>();
    if (Codes().Count() > 0)
        ResetStores();
    std::vector<uint8_t> pairBits;
    if (!prepare(cfg, *cursor, pairBits))
        return false;
    if (s.bitTime != 0 && (!s.fdEnabled || s.dataBitTime != 0))
        run(*cursor);
    return true;
}

void VoCan::run(SampleCursor &cursor)
{
    const int source = Can::SourceOf(m_cfg);
    if (source != Can::kTwoChannels) {
        s.channelBit = m_cfg->iChannelMap[0];
        cursor.ClearChannels();
        cursor.AddChannel(s.channelBit);
    } else {
        s.channelBit = 0;
        cursor.ClearChannels();
        cursor.AddChannel(0);
    }
    uint8_t word[16] = {};
    const int64_t first = cursor.RangeStart(), last = cursor.RangeEnd();
    s.walkFirst = first;
    s.walkLast = std::max(first, last);
    cursor.Seek(first, word);
    s.level = SampleCursor::Bit(word, s.channelBit) ? 1 : 0;
    s.edgePos = first;
    cCANSignal signal(source);
    m_signal = &signal;
    signal.Bind(&s.level, &s.edgePos);
    signal.Start(s.level, first);
    s.startPos = first;
    s.frameKind = 5;
    s.state = kIdle;
    s.errorDelimiter = false;
    ResetFrame();
    const int64_t divisor = ((last - first) / 1000) * 2;
    int64_t nextProgress = std::numeric_limits<int64_t>::min(); // the first change stores its step

    int taken = 0;
    int64_t position = 0;
    int64_t runT = 0;         // the bit time the reciprocal below is of
    double runInverse = 0;
    bool runExact = false;
    bool ended = true;
    // The changes a batch at a time, the line's bit located once.
    ChangeBatch batch(cursor);
    const ChangeBit lineBit(s.channelBit);
    const CursorChange *change = nullptr;
    // One change ahead: a run half-way between two bit counts is read with the run after it.
    bool more = batch.Next(&position, &change);
    int nextLevel = more && lineBit.In(*change) ? 1 : 0;
    while (more) {
        const int64_t at = position;
        const int level = nextLevel;
        more = batch.Next(&position, &change);
        nextLevel = more && lineBit.In(*change) ? 1 : 0;
        const int64_t following = more ? position - at : -1; // the next run's length
        if (PluginStopRequested(m_cfg) || taken >= 6) {
            ended = false;
            break;
        }
        s.edgePos = at;
        // The progress step moves on only past its next threshold: no division at every change.
        if (divisor > 0 && s.edgePos >= nextProgress) {
            const int64_t step = std::clamp<int64_t>((s.edgePos - first) / divisor, 0, 500);
            PluginStoreProgress(m_cfg, int32_t(step));
            nextProgress = step >= 500 ? std::numeric_limits<int64_t>::max() : first + (step + 1) * divisor;
        }
        s.level = level;
        const int m = signal.Step();
        s.bitPos = signal.RunStart();
        const int64_t T = s.bitTime;
        const int64_t length = signal.RunLength();
        if (!s.inFrame)
            s.lag = 0; // each frame shows its own
        if (T != runT) {
            runT = T;
            runInverse = 1.0 / double(T);
            runExact = T < (int64_t(1) << 50);
        }
        int64_t n, r;
        if (runExact && length >= 0 && length < (int64_t(1) << 50)) {
            // The quotient from the reciprocal, corrected to the exact one (a 64-bit division
            // at every change costs more than the rest of the change).
            n = int64_t(double(length) * runInverse);
            r = length - n * T;
            while (r < 0) {
                --n;
                r += T;
            }
            while (r >= T) {
                ++n;
                r -= T;
            }
            n = std::min<int64_t>(n, 0xFFFFFFFFll);
            // To the nearest bit; a run half-way between two counts as its frame shows.
            if (2 * r > T || (2 * r == T && halfWayTakesUpper(m, n, following)))
                ++n;
        } else {
            n = std::min<int64_t>(length / T, 0xFFFFFFFFll);
            r = length % T;
            if (2.0 * double(r) > double(T) || (2 * r == T && halfWayTakesUpper(m, n, following)))
                ++n;
        }
        if (n == 0)
            continue;
        int64_t g;
        if (s.inFrame) {
            if (CheckErrorFlag(m, n)) {
                ++taken;
                continue;
            }
            g = n;
            if (s.state <= int(kCrcDel)) {
                g = s.f.fdFrame ? ApplyFdStuffRule(m, n) : ApplyStuffRule(m, n);
                if (g >= 0 && g != n) {
                    stuffMarker();
                    advance();
                }
            }
        } else {
            if (CheckOverload(m, n)) {
                ++taken;
                continue;
            }
            g = n;
        }
        if (g == -1) {
            if (s.state != kUnknown && s.state != kIdle && s.state != kSof) {
                if (s.inFrame) {
                    const int64_t lastCode = FlushPending();
                    AppendStuffErrorMarks(lastCode);
                    s.bitPos += 5 * s.bitTime;
                    ResetFrame();
                }
                s.state = kUnknown;
            }
            s.state = onUnknown(m, n);
        } else if (g > 0) {
            if (s.inFrame && s.state < int(kCrcDel)) {
                if (s.state == kCrc)
                    AppendBits(m, std::min<int64_t>(g, std::max<int64_t>(15 - int64_t(s.f.crcBits), 0)), false);
                else if (s.state != kCrc17 && s.state != kCrc21)
                    AppendBits(m, g, false);
            }
            s.state = handle(s.state, m, g);
        }
        taken = 0;
    }
    if (ended)
        s.edgePos = std::max(s.edgePos, last);

    if (s.state >= int(kCrc) && s.state <= int(kEofFinish)) {
        const int m = signal.Step();
        s.bitPos = signal.RunStart();
        const int64_t T = s.bitTime;
        const int64_t n = T > 0 ? (2 * (last - s.bitPos) + T) / (2 * T) : 0;
        if (n > 0) {
            if (s.state == kCrc)
                AppendBits(m, std::min<int64_t>(n, std::max<int64_t>(15 - int64_t(s.f.crcBits), 0)), false);
            s.state = handle(s.state, m, n);
        }
    }
    FlushPending();
    clearPending();
    if (s.state == kOverload) {
        const int m = signal.Step();
        s.bitPos = signal.RunStart();
        const int64_t n = signal.RunLength() / s.bitTime;
        if (CheckOverload(m, n))
            write(s.bitPos + 8 * s.bitTime, kIdle);
    }
    m_signal = nullptr;
}

bool VoCan::halfWayTakesUpper(int m, int64_t q, int64_t following)
{
    // At two samples a bit a run of an odd number of samples lies half-way between q and q + 1
    // bits: a capture's edges are a sample late or early, and on a receive line the slow
    // dominant-to-recessive edge lengthens every dominant run and shortens every recessive one
    // by as much. The frame shows which: six equal bits inside the stuffed fields cannot be, the
    // recessive half bit after a half-way dominant run is a bit of its own (the two runs hold a
    // whole number of bits between them), and a frame whose dominant runs came long keeps them
    // so. Without such a sign the half counts as one, a one-sample stuff bit among them.
    const int st = s.state;
    const bool fixedStuff = s.f.fdFrame && (st == kStuffCount || st == kCrc17 || st == kCrc21);
    const bool crcTail = (st == kCrc || st == kCrcDel) && s.f.crcBits >= 10;
    const bool stuffed = s.inFrame ? st <= int(kCrcDel) && !fixedStuff && !crcTail : st == kIdle;
    if (stuffed && q == 5) {
        s.lag = m == 0 ? 1 : -1;
        return false;
    }
    const int64_t T = s.bitTime;
    // Near the CRC's end the next edge is the acknowledge slot's, driven by another node on
    // its own timing: the pair is not read across it.
    int width = 0;
    if (st == kCrc || st == kCrc17 || st == kCrc21)
        width = st == kCrc ? 15 : st == kCrc17 ? 17 : 21;
    const bool followingHalfWay = following > 0 && 2 * (following % T) == T;
    const bool pairAhead = (st < int(kCrcDel) || st > int(kEofFinish)) &&
                           (width == 0 || int64_t(s.f.crcBits) + q + following / T + 2 < width);
    if (m == 0 && pairAhead && followingHalfWay) {
        if (following / T == 0) {
            s.lag = 1;
            return false;
        }
        if (q == 0) {
            s.lag = -1;
            return true;
        }
        if (s.lag == 0)
            s.lag = 1; // a receive line's usual lag
    }
    if (m == 0)
        return s.lag <= 0;
    return s.lag >= 0 || q == 0;
}

// ---- records ----------------------------------------------------------------------------------

void VoCan::append(int64_t position, uint32_t code)
{
    m_pendCodes.push_back(code);
    m_pendPos.push_back(position);
}

int64_t VoCan::FlushPending()
{
    if (m_pendCodes.empty())
        return -1;
    // The frame's records go over as one run: their positions resolved first (a field's value
    // where its field began), then both stores appended with one room test each.
    const size_t n = m_pendCodes.size();
    m_flushPos.resize(n);
    int64_t previous = 0;
    for (size_t i = 0; i < n; ++i) {
        const int64_t p = m_pendPos[i] == -1 ? previous : m_pendPos[i];
        m_flushPos[i] = p < s.walkFirst ? s.walkFirst : p > s.walkLast ? s.walkLast : p;
        previous = p;
    }
    Codes().AppendEach(m_pendCodes.data(), int(n));
    Positions().AppendEach(m_flushPos.data(), int(n));
    return int64_t(m_pendCodes.back());
}

void VoCan::clearPending()
{
    m_pendCodes.clear();
    m_pendPos.clear();
}

void VoCan::ResetFrame()
{
    s.inFrame = false;
    m_plain.Clear();
    m_stuffed.Clear();
    clearPending();
    s.bitTime = s.nominalBitTime;
}

// Most runs end inside their field: those shift their bits in without a call.
[[gnu::always_inline]] inline int VoCan::CollectField(int kind, int a, int64_t k, uint32_t w, int x, uint32_t &v,
                                                      uint32_t &c)
{
    if (k > 0 && int64_t(c) + k < int64_t(w)) {
        // Fewer than 32 bits (a field is at most 21 bits wide).
        v = uint32_t(uint64_t(v) << k) | (a ? uint32_t((uint64_t(1) << k) - 1) : 0u);
        c += uint32_t(k);
        return kind;
    }
    return collectFieldEnd(kind, a, k, w, x, v, c);
}

int VoCan::collectFieldEnd(int kind, int a, int64_t k, uint32_t w, int x, uint32_t &v, uint32_t &c)
{
    int64_t t;
    bool passOn;
    // k copies of the bit shifted in (a field is at most 21 bits wide).
    const auto shiftIn = [&](int64_t count) {
        if (count >= 32)
            v = a ? 0xFFFFFFFFu : 0u;
        else if (count > 0)
            v = uint32_t(uint64_t(v) << count) | (a ? uint32_t((uint64_t(1) << count) - 1) : 0u);
    };
    if (int64_t(c) + k <= int64_t(w)) {
        shiftIn(k);
        c += uint32_t(k);
        if (c < w)
            return kind;
        t = k;
        passOn = false;
    } else {
        t = int64_t(w) - int64_t(c);
        shiftIn(t);
        c = w;
        passOn = true;
    }
    if (s.f.fdFrame && kind == kDlc && v > 7)
        v = kFdLength[v & 7];
    append(-1, v);
    s.bitPos += t * s.bitTime;
    if (kind == kDlc && v == 0 && x == kData && s.f.fdFrame) {
        // No data field: the fixed stuff bit before the stuff count follows the DLC.
        append(s.bitPos, kStuffBit);
        advance();
        x = s.isoCrc ? kStuffCount : kCrc17;
        t -= 1;
    }
    append(s.bitPos, uint32_t(x));
    if (passOn && t > 0)
        return handle(x, a, k - t);
    return x;
}

int VoCan::handle(int kind, int a, int64_t n)
{
    Frame &f = s.f;
    switch (kind) {
    case kUnknown: return onUnknown(a, n);
    case kIdle:
    case kStuffError:
    case kActiveError:
    case kPassiveError:
    case kErrorDel: return onIdle(a, n);
    case kSof: return onSof(a, n);
    case kBaseId: return CollectField(kind, a, n, 11, kSrr, f.baseId, f.baseBits);
    case kExtId: return CollectField(kind, a, n, 18, kRtr, f.extId, f.extBits);
    case kSrr: return onSrr(a, n);
    case kIde: return onIde(a, n);
    case kRtr: return onRtr(a, n);
    case kR0: return onR0(a, n);
    case kR1: return onR1(a, n);
    case kDlc:
        return CollectField(kind, a, n, 4, (s.frameKind == 2 || s.frameKind == 3) ? kCrc : kData, f.dataLength,
                            f.dlcBits);
    case kData: return onData(a, n);
    case kDataNext: return onDataNext(a, n);
    case kCrc:
        s.crcWidth = 15;
        return CollectField(kind, a, n, 15, kCrcDel, f.crc, f.crcBits);
    case kEdlR0: return onEdlR0(a, n);
    case kBrs: return onBrs(a, n);
    case kEsi: return onEsi(a, n);
    case kStuffCount: return onStuffCount(a, n);
    case kCrc17:
        s.crcWidth = 17;
        return CollectField(kind, a, n, 17, kCrcDel, f.crc, f.crcBits);
    case kCrc21:
        s.crcWidth = 21;
        return CollectField(kind, a, n, 21, kCrcDel, f.crc, f.crcBits);
    case kCrcDel: return onCrcDel(a, n);
    case kAck: return onAck(a, n);
    case kAckDel: return onAckDel(a, n);
    case kEof: return CollectField(kind, a, n, 7, kEofFinish, f.eof, f.eofBits);
    case kEofFinish: return onEofFinish(a, n);
    case kOverload: return onOverload(a, n);
    case kOverloadDel: return onOverloadDel(a, n);
    default: return onUnknown(a, n);
    }
}

// ---- field handlers ---------------------------------------------------------------------------

int VoCan::onUnknown(int a, int64_t n)
{
    ResetFrame();
    if (a == 0) {
        if (s.state == kUnknown) {
            write(s.bitPos, kIdle);
        } else {
            write(s.bitPos, kUnknown);
            s.state = kUnknown;
        }
        return kUnknown;
    }
    if (n >= 8) {
        if (!(Codes().Count() >= 2 && Codes().Last() == kIdle))
            write(s.bitPos, kIdle);
        return kIdle;
    }
    if (s.state != kUnknown) {
        write(s.bitPos, kUnknown);
        s.state = kUnknown;
    }
    return kUnknown;
}

int VoCan::onIdle(int a, int64_t n)
{
    ResetFrame();
    if (a == 1 || n <= 0)
        return kIdle;
    s.stuffCount = 0;
    if (ApplyStuffRule(0, n) == -1)
        return kIdle;
    AppendBits(0, n, false);
    s.f = Frame{};
    s.inFrame = true;
    s.firstFixedStuff = true;
    append(s.bitPos, kSof);
    s.frameKind = 0;
    if (n == 1)
        return kSof;
    advance();
    return onSof(0, n - 1);
}

int VoCan::onSof(int a, int64_t n)
{
    s.f.baseBits = uint32_t(n);
    if (a == 1)
        s.f.baseId = n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1;
    append(s.bitPos, kBaseId);
    return kBaseId;
}

int VoCan::onSrr(int a, int64_t n)
{
    s.srrIndex = int(m_pendCodes.size()) - 1;
    append(-1, uint32_t(a));
    s.f.srr = a;
    advance();
    append(s.bitPos, kIde);
    return goOn(kIde, a, n);
}

int VoCan::onIde(int a, int64_t n)
{
    append(-1, uint32_t(a));
    s.f.ide = a;
    int next;
    if (a == 0) {
        s.f.rtr = s.f.srr;
        if (s.srrIndex >= 0 && size_t(s.srrIndex) < m_pendCodes.size())
            m_pendCodes[size_t(s.srrIndex)] = kRtr;
        s.frameKind = s.f.rtr == 0 ? 0 : 2;
        next = kR0;
    } else {
        s.frameKind = 1;
        next = kExtId;
    }
    advance();
    append(s.bitPos, uint32_t(next));
    return goOn(next, a, n);
}

int VoCan::onRtr(int a, int64_t n)
{
    append(-1, uint32_t(a));
    s.f.rtr = a;
    if (a == 1)
        s.frameKind = 3;
    advance();
    append(s.bitPos, kR1);
    return goOn(kR1, a, n);
}

int VoCan::onR0(int a, int64_t n)
{
    append(-1, uint32_t(a));
    s.f.r0 = a;
    s.f.fdFrame = a != 0;
    advance();
    const int next = (s.fdEnabled && s.f.fdFrame && (s.frameKind == 0 || s.frameKind == 1)) ? kEdlR0 : kDlc;
    append(s.bitPos, uint32_t(next));
    return goOn(next, a, n);
}

int VoCan::onR1(int a, int64_t n)
{
    append(-1, uint32_t(a));
    s.f.r1 = a;
    if (s.fdEnabled)
        s.f.fdFrame = a != 0;
    advance();
    const int next = (s.f.fdFrame && (s.frameKind == 0 || s.frameKind == 1)) ? kEdlR0 : kR0;
    append(s.bitPos, uint32_t(next));
    return goOn(next, a, n);
}

int VoCan::onData(int a, int64_t n)
{
    Frame &f = s.f;
    if (f.dataLength == 0) {
        // A classic data frame without data: the field record becomes the CRC's.
        m_pendCodes.pop_back();
        m_pendPos.pop_back();
        append(s.bitPos, kCrc);
        return handle(kCrc, a, n);
    }
    if (!f.fdFrame && f.dataLength > 8) {
        if (m_pendCodes.size() >= 2)
            m_pendCodes[m_pendCodes.size() - 2] = 8;
        f.dataLength = 8;
    }
    const uint32_t i = std::min<uint32_t>(f.byteIndex, 63);
    const int r = CollectField(kData, a, n, 8, kDataNext, f.data[i], f.dataBits[i]);
    if (r != kDataNext)
        return r;
    f.byteIndex += 1;
    if (f.byteIndex < f.dataLength) {
        f.crc = 0;
        f.crcBits = 0;
        return kData;
    }
    const int next = f.fdFrame ? (s.isoCrc ? kStuffCount : (f.dataLength <= 16 ? kCrc17 : kCrc21)) : kCrc;
    if (!m_pendCodes.empty())
        m_pendCodes.back() = uint32_t(next);
    return next;
}

int VoCan::onDataNext(int a, int64_t n)
{
    Frame &f = s.f;
    if (f.byteIndex + 1 >= f.dataLength) {
        if (f.fdFrame)
            onStuffCount(a, n);
        else
            CollectField(kCrc, a, n, 15, kCrcDel, f.crc, f.crcBits);
        return kDataNext;
    }
    f.byteIndex += 1;
    const uint32_t i = std::min<uint32_t>(f.byteIndex, 63);
    CollectField(kDataNext, a, n, 8, kDataNext, f.data[i], f.dataBits[i]);
    return kData;
}

int VoCan::onEdlR0(int a, int64_t n)
{
    append(-1, uint32_t(a));
    s.f.res = a;
    advance();
    append(s.bitPos, kBrs);
    return goOn(kBrs, a, n);
}

int VoCan::onBrs(int a, int64_t n)
{
    append(-1, uint32_t(a));
    s.f.brs = a != 0;
    s.stuffCount = s.f.res == a ? 2 : 1;
    m_stuffed.Remove(n - 1);
    const int64_t T = s.bitTime;
    const int64_t p = s.bitPos + int64_t(std::floor(double(s.samplePoint) / 100.0 * double(T)));
    const int64_t e = m_signal ? m_signal->EdgePos() : s.bitPos + n * T;
    int64_t k;
    if (e < p) {
        k = 0;
        s.bitPos = e;
    } else {
        s.bitPos = p;
        // The bits after the sample point run at the bit time BRS chose: the data phase's only
        // when it switches.
        const int64_t after = s.f.brs ? s.dataBitTime : s.nominalBitTime;
        const uint64_t q = after > 0 ? uint64_t(e - p) / uint64_t(after) : 0;
        if (q > 8)
            return kUnknown;
        if (q == 0) {
            k = 0;
            s.bitPos = e;
        } else {
            k = std::min<int64_t>(int64_t(q), 4);
        }
    }
    s.stuffCount += k;
    append(s.bitPos, kEsi);
    if (s.f.brs)
        s.bitTime = s.dataBitTime;
    m_plain = m_stuffed;
    m_plain.Append(a, k);
    m_stuffed.Append(a, k);
    if (k == 0)
        return kEsi;
    return onEsi(a, k);
}

int VoCan::onEsi(int a, int64_t n)
{
    append(-1, uint32_t(a));
    s.f.esi = a;
    advance();
    append(s.bitPos, kDlc);
    return goOn(kDlc, a, n);
}

int VoCan::onStuffCount(int a, int64_t n)
{
    const int next = s.f.dataLength < 17 ? kCrc17 : kCrc21;
    if (s.isoCrc)
        return CollectField(kStuffCount, a, n, 4, next, s.f.sc, s.f.scBits);
    return handle(next, a, n);
}

int VoCan::onCrcDel(int a, int64_t n)
{
    s.f.crcOk = CheckCrc();
    if (m_pendCodes.size() >= 2) {
        uint32_t &value = m_pendCodes[m_pendCodes.size() - 2];
        const uint32_t index = s.crcWidth == 17 ? 1 : s.crcWidth == 21 ? 2 : 0;
        value = (value & 0x1FFFFFFFu) | index << 29 | (s.f.crcOk ? 0 : kCrcFailed);
    }
    if (s.f.brs) {
        s.bitTime = s.nominalBitTime;
        if (s.nominalBitTime > 0)
            n = int64_t(__int128(n) * s.dataBitTime / s.nominalBitTime);
    }
    append(-1, uint32_t(a));
    s.f.crcDel = a;
    if (n > 0) {
        advance();
        append(s.bitPos, kAck);
        return goOn(kAck, a, n);
    }
    s.bitPos = m_signal ? m_signal->EdgePos() : s.bitPos;
    append(s.bitPos, kAck);
    return kAck;
}

int VoCan::onAck(int a, int64_t n)
{
    s.f.ack = a;
    const int expected = s.txMode ? 1 : 0;
    append(-1, uint32_t(a) | (a == expected ? 0 : kAckError));
    advance();
    append(s.bitPos, kAckDel);
    return goOn(kAckDel, a, n);
}

int VoCan::onAckDel(int a, int64_t n)
{
    append(-1, uint32_t(a));
    s.f.ackDel = a;
    advance();
    append(s.bitPos, kEof);
    return goOn(kEof, a, n);
}

int VoCan::onEofFinish(int a, int64_t n)
{
    Frame &f = s.f;
    const bool clean = f.eof == 0x7F && f.crcDel == 1 && f.ackDel == 1;
    if (m_pendCodes.size() >= 2)
        m_pendCodes[m_pendCodes.size() - 2] =
            clean ? 0u : uint32_t((f.crcDel == 0 ? 4 : 0) + (f.ackDel == 0 ? 2 : 0) + (f.eof != 0x7F ? 1 : 0));
    if ((f.eof & 0x7F) != 0x7F) {
        if (!m_pendCodes.empty())
            m_pendCodes.back() = kUnknown;
        FlushPending();
        s.state = kUnknown;
        return onUnknown(a, n);
    }
    if (a == 1) {
        if (!m_pendCodes.empty())
            m_pendCodes.back() = kIdle;
        FlushPending();
        return onIdle(a, n);
    }
    if (!m_pendCodes.empty()) {
        m_pendCodes.pop_back();
        m_pendPos.pop_back();
    }
    FlushPending();
    ResetFrame();
    s.state = kIdle;
    return onOverload(a, n);
}

int VoCan::onOverload(int a, int64_t n)
{
    return CheckOverload(a, n) ? int(kOverloadDel) : int(kIdle);
}

int VoCan::onOverloadDel(int a, int64_t)
{
    if (a == 0)
        return kIdle;
    append(s.bitPos, kOverloadDel);
    FlushPending();
    return kIdle;
}

// ---- stuffing, CRC, error and overload frames --------------------------------------------------

[[gnu::always_inline]] inline int64_t VoCan::ApplyStuffRule(int a, int64_t n)
{
    if (n >= 6) {
        // The run reaches past the stuffed part of the frame.
        if ((s.state == kCrc || s.state == kCrcDel) && s.f.crcBits >= 10)
            return n;
        return -1;
    }
    if (s.stuffCount == 0) {
        s.stuffCount = n;
        s.stuffLast = a;
        return n;
    }
    if (a == s.stuffLast) {
        s.stuffCount += n;
        return s.stuffCount > 5 ? -1 : n;
    }
    const int64_t previous = s.stuffCount;
    s.stuffLast = a;
    s.stuffCount = n;
    if (previous != 5)
        return n;
    AppendBits(a, 1, !s.f.fdFrame);
    return n - 1;
}

[[gnu::always_inline]] inline int64_t VoCan::ApplyFdStuffRule(int a, int64_t n)
{
    if (s.state != kStuffCount && s.state != kCrc17 && s.state != kCrc21)
        return ApplyStuffRule(a, n);
    if (s.firstFixedStuff) {
        s.firstFixedStuff = false;
        s.stuffLast = a;
        s.stuffCount = n - 1;
        return n - 1;
    }
    if (s.stuffCount == 0) {
        s.stuffCount = n;
        s.stuffLast = a;
        return n;
    }
    if (s.stuffCount == 4) {
        // The fixed stuff bit is the complement of the bit before it.
        if (a == s.stuffLast)
            return -1;
        s.stuffLast = a;
        s.stuffCount = n - 1;
        return n - 1;
    }
    s.stuffCount += n;
    s.stuffLast = a;
    return s.stuffCount > 4 ? -1 : n;
}

void VoCan::stuffMarker()
{
    const size_t N = m_pendCodes.size();
    const int64_t T = s.bitTime;
    if (N == 0) {
        ResetFrame();
        return;
    }
    if (m_pendPos[N - 1] == -1) {
        if (N < 2)
            return;
        const uint32_t fieldCode = m_pendCodes[N - 2];
        const int64_t fieldPos = m_pendPos[N - 2];
        if (fieldPos > s.bitPos - T) {
            const uint32_t value = m_pendCodes[N - 1];
            m_pendCodes[N - 2] = kStuffBit;
            m_pendPos[N - 2] = s.bitPos;
            m_pendCodes[N - 1] = fieldCode;
            m_pendPos[N - 1] = s.bitPos + T;
            append(-1, value);
        }
        return;
    }
    if (m_pendPos[N - 1] >= s.bitPos - T) {
        const uint32_t code = m_pendCodes[N - 1];
        m_pendCodes[N - 1] = kStuffBit;
        m_pendPos[N - 1] = s.bitPos;
        append(s.bitPos + T, code);
    }
}

[[gnu::always_inline]] inline void VoCan::AppendBits(int a, int64_t count, bool stuffedOnly)
{
    if (count <= 0)
        return;
    m_stuffed.Append(a, count);
    if (!stuffedOnly)
        m_plain.Append(a, count);
}

namespace {

// The register after eight zero bits from each top byte: one table a width (15, 17 or 21).
const uint32_t *crcTable(int width)
{
    struct Table {
        uint32_t entry[256];
        Table(int width, uint32_t poly)
        {
            for (uint32_t v = 0; v < 256; ++v) {
                uint32_t crc = v << (width - 8);
                for (int b = 0; b < 8; ++b)
                    crc = CrcCan::Step(crc, width, poly, 0);
                entry[v] = crc;
            }
        }
    };
    static const Table t15(15, CrcCan::kPoly15), t17(17, CrcCan::kPoly17), t21(21, CrcCan::kPoly21);
    return (width == 17 ? t17 : width == 21 ? t21 : t15).entry;
}

} // namespace

bool VoCan::CheckCrc()
{
    const int width = s.crcWidth;
    uint32_t poly = CrcCan::kPoly15, init = 0;
    if (width == 17) {
        poly = CrcCan::kPoly17;
        init = s.isoCrc ? CrcCan::kIsoInit17 : 0;
    } else if (width == 21) {
        poly = CrcCan::kPoly21;
        init = s.isoCrc ? CrcCan::kIsoInit21 : 0;
    }
    // The bytes from the first, each from its top bit; the current byte holds its bits low.
    // Whole bytes go through the register's byte table, the last one's bits one at a time.
    const uint32_t *table = crcTable(width);
    const uint32_t mask = (1u << width) - 1;
    uint32_t crc = init;
    for (int i = 0; i <= m_plain.index && i < 256; ++i) {
        const int bits = std::min<int>(m_plain.counts[i], 8);
        const uint8_t byte = uint8_t(m_plain.bytes[i] << (8 - bits));
        if (bits == 8)
            crc = ((crc << 8) & mask) ^ table[((crc >> (width - 8)) ^ byte) & 0xFFu];
        else
            for (int b = 0; b < bits; ++b)
                crc = CrcCan::Step(crc, width, poly, (byte >> (7 - b)) & 1);
        m_plain.bytes[i] = 0;
        m_plain.counts[i] = 0;
    }
    m_plain.index = 0;
    if (width == 15)
        return crc == 0;
    return crc == (s.f.crc & ((1u << width) - 1));
}

bool VoCan::CheckErrorFlag(int a, int64_t n)
{
    if (n < 6)
        return false;
    const int st = s.state;
    if (st < int(kAckDel) && st != kCrc && st != kCrc17 && st != kCrc21 && st != kCrcDel) {
        s.state = a ? kPassiveError : kActiveError;
    } else if (st == kActiveError) {
        s.state = kErrorDel;
        s.errorDelimiter = true;
        ResetFrame();
    } else {
        return false;
    }
    if (m_pendCodes.size() > 1) {
        // Does the last field still lack its value record?
        size_t i = 0;
        while (i < m_pendCodes.size())
            i += (m_pendCodes[i] == kStuffBit || m_pendCodes[i] == kSof) ? 1 : 2;
        if (i > m_pendCodes.size()) {
            const int64_t p = m_pendPos.back();
            m_pendCodes.back() = kUnknown;
            append(p, 0);
        }
    }
    FlushPending();
    clearPending();
    write(s.bitPos, uint32_t(s.state));
    write(s.bitPos, 0);
    if (s.errorDelimiter || s.state == kPassiveError) {
        write(s.bitPos + 8 * s.bitTime, kIdle);
        s.state = kIdle;
        s.errorDelimiter = false;
        // The error frame has ended the frame: the next SOF opens a new one, counted afresh.
        ResetFrame();
    }
    return true;
}

bool VoCan::CheckOverload(int a, int64_t n)
{
    if (s.state == kIdle) {
        if (a == 0 && n >= 6) {
            write(s.bitPos, kOverload);
            write(s.bitPos, 0);
            s.state = kOverload;
            return true;
        }
        return false;
    }
    if (s.state == kOverload || s.state == kOverloadDel) {
        if (a == 1 && n >= 8) {
            write(s.bitPos, kOverloadDel);
            write(s.bitPos, 0);
            s.state = kIdle;
            return true;
        }
    }
    return false;
}

void VoCan::AppendStuffErrorMarks(int64_t lastCode)
{
    write(s.bitPos, 0);
    write(s.bitPos, lastCode != 0 ? kPassiveError : kActiveError);
}
