#include "plugins/dec_usb/UsbDecoder.h"

#include "plugins/dec_usb/UsbRequests.h"

#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/usb/UsbPid.h"

#include "common/crc/CrcUsb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

using namespace Usb;
using namespace UsbRec;
using UsbPid::PidClass;

namespace {

// A full-speed packet of 1023 bytes changes the J line about 10,000 times; an excursion that
// changes it more often is no packet.
constexpr size_t kMaxEdges = size_t(1) << 16;
constexpr double kResetSeconds = 2500e-9;

} // namespace

CVoUsb::Timing CVoUsb::timingFor(bool low) const
{
    Timing t;
    t.samplesPerBit = double(m_cfg->u64SampleRate) / (low ? 1.5e6 : 12e6);
    t.bitPeriod = int64_t(std::floor(t.samplesPerBit + 0.5));
    return t;
}

bool CVoUsb::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    PluginStoreProgress(cfg, 0);
    if (DataCheckRefuses(this, cfg))
        return false;
    const int32_t dp = cfg->iChannelMap[0], dm = cfg->iChannelMap[1];
    if (!ChannelUsable(cfg, dp) || !ChannelUsable(cfg, dm))
        return false;
    m_lowSpeed = Speed(cfg) == kSpeedLow;
    m_jLine = m_lowSpeed ? dm : dp;
    m_kLine = m_lowSpeed ? dp : dm;
    MigrateColours(cfg);
    m_timing = timingFor(m_lowSpeed);
    cfg->dwHostWord252 = uint32_t(std::min<int64_t>(int64_t(ScaleNibble(cfg)) * m_timing.bitPeriod,
                                                    std::numeric_limits<int32_t>::max()));

    const SampleRange range = Usb::Range(cfg);
    SampleCursor cursor;
    cursor.Init(cfg, range.start, range.end);
    cursor.ClearChannels();
    cursor.AddChannel(dp);
    cursor.AddChannel(dm);
    m_lastPosition = std::numeric_limits<int64_t>::min();
    m_packet.clear();
    m_edgeCount = 0;
    m_lastToken = 0;
    m_extSeen = m_preSeen = m_found = m_descriptorStage = false;
    m_tokenTarget = m_setupTarget = 0xFFFFFFFFu;
    bool done = true;
    if (m_timing.bitPeriod == 0) {
        // No bit fits in a sample at this rate: the pass is its Idle record.
        put(kIdle, cursor.RangeStart());
    } else {
        done = walk(cursor);
    }
    PluginStoreProgress(cfg, 990);
    return done && Codes().Count() == Positions().Count();
}

int64_t CVoUsb::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded || Codes().Count() == 0 || Positions().Count() == 0)
        return 0;
    PublishStores(cfg);
    return Codes().Count();
}

void CVoUsb::put(uint32_t code, int64_t position)
{
    position = std::max(position, m_lastPosition);
    Codes().Append(code);
    Positions().Append(position);
    m_lastPosition = position;
}

void CVoUsb::putPacket()
{
    for (const Record &r : m_packet)
        put(r.code, r.position);
    m_packet.clear();
}

void CVoUsb::unknown(int64_t from, int64_t to)
{
    put(kUnknown, from);
    put(kIdle, to);
}

bool CVoUsb::walk(SampleCursor &cursor)
{
    const int64_t first = cursor.RangeStart(), last = cursor.RangeEnd();
    put(kIdle, first);
    uint8_t word[16] = {};
    cursor.Seek(first, word);
    const ChannelBit jBit(m_jLine), kBit(m_kLine);
    bool pj = jBit.In(word), pk = kBit.In(word);
    int64_t previousChange = first;
    const double rate = double(m_cfg->u64SampleRate);
    const double resetSamples = kResetSeconds * rate;
    // No full-speed packet stays silent for seven low-speed bits.
    const double silence = rate / 1.5e6 * 7;
    const bool lowSpeed = m_lowSpeed;
    // The silence test in whole samples (a count of samples is above `silence` exactly when it is
    // above its whole part); low speed has none.
    const int64_t quietLimit = lowSpeed || !(silence < 9e18) ? std::numeric_limits<int64_t>::max()
                                                               : int64_t(std::floor(silence));
    const int64_t bitPeriod = m_timing.bitPeriod;
    bool timing = false, excursion = false, inSe0 = false;
    bool inPacket = false; // excursion && !inSe0 && !timing
    int64_t se0Start = 0, packetStart = 0, eopStart = 0;
    ProgressGate progress = ProgressGate::Pass(m_cfg, first, last, 0);
    if (!m_edges)
        m_edges.reset(new int64_t[kMaxEdges]);
    int64_t *const edges = m_edges.get();
    size_t edgeCount = 0;
    // Only D+ and D- are watched and read: the batched walk's masked words hold all of them.
    const ChangeBit jChange(m_jLine), kChange(m_kLine);
    constexpr int kBatch = 128;
    CursorChange batch[kBatch];
    // Inside a packet, a J/K change that is no SE0 only adds its edge: what the rules of `step`
    // would do when no SE0 is timed or open and the line was not silent. Kept apart so that the
    // walk's common case stays in the loop.
    const auto packetEdge = [&](int64_t pos, bool j, bool k) {
        if (!(inPacket && (j || k) && j != pj && edgeCount < kMaxEdges && pos - previousChange <= quietLimit))
            return false;
        edges[edgeCount++] = pos;
        pj = j;
        pk = k;
        previousChange = pos;
        return true;
    };
    // One change of the lines, by the rules of the walk.
    const auto step = [&](int64_t pos, bool j, bool k) {
        if (packetEdge(pos, j, k))
            return;
        const bool se0 = !j && !k, toJ = j && !k;
        if (excursion && !inSe0 && !lowSpeed && double(pos - previousChange) > silence)
            excursion = false;
        // Bus reset: an SE0 entered from J and left to J after more than 2.5 us.
        bool reset = false;
        if (timing) {
            timing = false;
            reset = toJ && double(pos - se0Start) > resetSamples;
        } else if (pj && !pk && se0) {
            timing = true;
            se0Start = pos;
        }
        if (!excursion && pj && !j) {
            excursion = true;
            inSe0 = false;
            packetStart = pos;
            edges[0] = pos;
            edgeCount = 1;
        } else if (excursion && j != pj) {
            if (edgeCount < kMaxEdges)
                edges[edgeCount++] = pos;
            else
                excursion = false;
        }
        if (excursion) {
            if (se0) {
                if (!inSe0) {
                    inSe0 = true;
                    eopStart = pos;
                }
            } else if (inSe0) {
                inSe0 = false;
                // An SE0 shorter than a bit is a crossing of the lines, not an end of packet.
                if (pos - eopStart >= bitPeriod) {
                    m_edgeCount = edgeCount;
                    if (toJ)
                        endExcursion(packetStart, eopStart, pos);
                    else
                        unknown(packetStart, pos);
                    excursion = false;
                }
            }
        }
        if (reset && se0Start > m_lastPosition) {
            put(kReset, se0Start);
            put(kIdle, pos);
        }
        pj = j;
        pk = k;
        previousChange = pos;
        inPacket = excursion && !inSe0 && !timing;
    };
    // Both lines high (SE1) entered from K is no change of the line yet: back to K it was a
    // spike of the other line, and the line keeps its K; on to J (or SE0) the J line changed
    // where the SE1 began, as the two lines crossed.
    bool se1Pending = false;
    int64_t se1At = 0;
    for (int count; (count = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (!progress.Step(batch[count - 1].position))
            return false;
        for (int c = 0; c < count; ++c) {
            const int64_t pos = batch[c].position;
            const bool j = jChange.In(batch[c]), k = kChange.In(batch[c]);
            if (__builtin_expect(se1Pending | (j & k), 0)) {
                if (se1Pending) {
                    se1Pending = false;
                    if (!j && k)
                        continue;
                    step(se1At, true, true);
                } else if (!pj && pk) {
                    se1Pending = true;
                    se1At = pos;
                    continue;
                }
            }
            if (!packetEdge(pos, j, k))
                step(pos, j, k);
        }
    }
    if (se1Pending)
        step(se1At, true, true);
    m_edgeCount = edgeCount;
    // The capture ends in an end of packet: it is taken to last three bits, and to end with the
    // decode range at the latest (no record lies past the capture).
    if (excursion && inSe0 && eopStart > packetStart)
        endExcursion(packetStart, eopStart, std::min(eopStart + 3 * m_timing.bitPeriod, std::max(last, eopStart)), true);
    PluginStoreProgress(m_cfg, 500);
    return true;
}

void CVoUsb::endExcursion(int64_t packetStart, int64_t eopStart, int64_t eopEnd, bool atEnd)
{
    const double w = double(eopEnd - eopStart) / double(m_timing.bitPeriod);
    if (atEnd || (w >= 1.5 && w < 4) || w >= 8) {
        // An SE0 straight from idle: a keep-alive or a reset, no packet.
        if (packetStart == eopStart)
            return;
        m_packet.clear();
        if (decodePacket(0, eopStart, m_timing, false)) {
            m_found = true;
            putPacket();
            put(kIdle, eopEnd);
            return;
        }
        m_packet.clear();
    }
    unknown(packetStart, eopEnd);
}


namespace {

// std::llround, inline for the finite values of less than 2^52 that bit positions take (the
// library's call at every bit of every packet was a good part of the decode); anything else goes
// to std::llround. Half-way values round away from zero, as it has them.
inline int64_t roundToInt(double x)
{
    if (!(x > -0x1p52 && x < 0x1p52))
        return std::llround(x);
    const int64_t whole = int64_t(x);   // toward zero
    const double part = x - double(whole); // exact below 2^52
    return part >= 0.5 ? whole + 1 : part <= -0.5 ? whole - 1 : whole;
}

} // namespace

uint8_t CVoUsb::Levels::Pattern(size_t from) const
{
    uint32_t p = 0;
    for (size_t i = 0; i < 8; ++i)
        p = p << 1 | (head >> (from + i) & 1);
    return uint8_t(p);
}

inline int64_t CVoUsb::Levels::At(size_t i) const
{
    if (i >= size)
        return end;
    // The last run whose first kept level is at or before i holds it (a run whose only level was
    // dropped shares its first level with the next run and is passed over).
    const uint32_t *const first = runFirst.data();
    size_t r = hint < runs && first[hint] <= i ? hint : 0;
    while (r + 1 < runs && first[r + 1] <= i)
        ++r;
    hint = r;
    const int64_t m = int64_t(i - first[r]) + runDropped[r];
    return runStart[r] + roundToInt(double(m) * samplesPerBit);
}

const CVoUsb::RunBits &CVoUsb::runBitsFor(const Timing &t)
{
    RunBits &rb = m_runBits[&t == &m_timing || t.samplesPerBit == m_timing.samplesPerBit ? 0 : 1];
    if (rb.samplesPerBit != t.samplesPerBit) {
        rb.samplesPerBit = t.samplesPerBit;
        // Every length up to a dozen bits (the runs of a packet are at most eight), at most 4096.
        const double upTo = std::min(4096.0, std::max(0.0, t.samplesPerBit * 12 + 2));
        rb.n.assign(size_t(upTo), 0);
        for (size_t i = 0; i < rb.n.size(); ++i)
            rb.n[i] = std::max(1, int(std::floor(double(int64_t(i)) / t.samplesPerBit + 0.5)));
    }
    return rb;
}

void CVoUsb::collectLevels(size_t firstEdge, int64_t eopStart, const Timing &t, Levels &out, size_t *longRun)
{
    const RunBits &rb = runBitsFor(t);
    const int64_t *const edges = m_edges.get();
    size_t last = firstEdge; // one past the last run's edge
    while (last < m_edgeCount && edges[last] < eopStart)
        ++last;
    const size_t runs = last - firstEdge;
    out.runStart = edges + firstEdge;
    out.samplesPerBit = t.samplesPerBit;
    out.end = eopStart;
    out.hint = 0;
    out.head = 0;
    if (out.runFirst.size() < runs) {
        out.runFirst.resize(runs);
        out.runDropped.resize(runs);
    }
    *longRun = SIZE_MAX;
    uint32_t *const runFirst = out.runFirst.data();
    uint8_t *const runDropped = out.runDropped.data();
    // Only a run that drops a stuffed bit says so.
    if (runs)
        std::memset(runDropped, 0, runs);
    // Words for the bits as they are packed: each run gives at most max(8, its bits) of them.
    size_t words = 2;
    std::vector<uint64_t> &bits = out.bits;
    if (bits.size() < words + runs / 8 + 2)
        bits.resize(words + runs / 8 + 2);
    // The loop's tables as plain pointers: its stores cannot change them.
    const int32_t *const table = rb.n.data();
    const uint64_t tableSize = rb.n.size();
    uint64_t *bitWords = bits.data();
    uint64_t acc = 0;       // the bits of the word being filled
    unsigned accBits = 0;   // how many
    size_t wordAt = 0;      // the word being filled
    size_t size = 0;
    bool stuffPending = false;
    // The line level of the run as kept: the J line (0 after the fall at the first edge), inverted
    // after each dropped stuffed bit.
    int raw = 0;
    int lastRaw = -1;       // the line level of the last level kept
    // Every run but the last has at most eight bits (a longer one ends the collection), so its
    // bits go into the word being filled with one shift; the last may be of any length.
    size_t r = 0;
    for (; r < runs; ++r, raw ^= 1) {
        const bool lastRun = r + 1 == runs;
        const int64_t start = edges[firstEdge + r];
        if (__builtin_expect(!lastRun, 1)) {
            // The usual run: no stuffed bit at either end.
            const int64_t length = edges[firstEdge + r + 1] - start;
            const int n = uint64_t(length) < tableSize ? table[length] : rb.Of(length);
            if (__builtin_expect(n <= 6 && !stuffPending, 1)) {
                runFirst[r] = uint32_t(size);
                const uint64_t v = (raw == lastRaw ? 1 : 0) | ((uint64_t(1) << n) - 2);
                lastRaw = raw;
                size += size_t(n);
                acc |= v << accBits;
                accBits += unsigned(n);
                if (accBits >= 64) {
                    bitWords[wordAt++] = acc;
                    accBits -= 64;
                    acc = accBits ? v >> (unsigned(n) - accBits) : 0;
                }
                continue;
            }
        }
        const int64_t end = lastRun ? eopStart : edges[firstEdge + r + 1];
        const int n = rb.Of(end - start);
        if (n >= 9 && !lastRun) {
            *longRun = size;
            break;
        }
        // Six ones make a run of seven levels, and the stuffed zero's level opens the next run:
        // it is dropped there and the levels after it are inverted.
        int drop = 0;
        if (n == 7 && !lastRun) {
            if (stuffPending) {
                drop = 1;
                raw ^= 1;
            }
            stuffPending = true;
        } else if (stuffPending) {
            drop = 1;
            raw ^= 1;
            stuffPending = false;
        }
        runFirst[r] = uint32_t(size);
        runDropped[r] = uint8_t(drop);
        const int kept = n - drop;
        if (kept <= 0)
            continue;
        // The first kept level is a 1 when it repeats the level before it, the rest always are.
        const uint64_t firstBit = raw == lastRaw ? 1 : 0;
        lastRaw = raw;
        size += size_t(kept);
        if (__builtin_expect(kept <= 8, 1)) {
            const uint64_t v = firstBit | ((uint64_t(1) << kept) - 2);
            acc |= v << accBits;
            accBits += unsigned(kept);
            if (accBits >= 64) {
                bitWords[wordAt++] = acc;
                accBits -= 64;
                acc = accBits ? v >> (unsigned(kept) - accBits) : 0;
            }
            continue;
        }
        if (bits.size() < wordAt + 2 + (size_t(kept) >> 6) + (runs - r) / 8 + 2) {
            bits.resize(wordAt + 2 + (size_t(kept) >> 6) + (runs - r) / 8 + 2);
            bitWords = bits.data();
        }
        int left = kept;
        uint64_t value = firstBit | ((kept >= 64 ? ~uint64_t(0) : (uint64_t(1) << kept) - 1) & ~uint64_t(1));
        while (left > 0) {
            const unsigned take = unsigned(std::min(left, 32));
            const uint64_t v = value & ((uint64_t(1) << take) - 1);
            acc |= v << accBits;
            accBits += take;
            if (accBits >= 64) {
                bitWords[wordAt++] = acc;
                accBits -= 64;
                acc = accBits ? v >> (take - accBits) : 0;
            }
            left -= int(take);
            value = ~uint64_t(0);
        }
    }
    bits[wordAt] = acc;
    bits[wordAt + 1] = 0;
    // The first levels as the line has them: level 0 is the first run's (0), and each level after
    // it changes where its bit is a 0.
    const uint64_t first = bits[0];
    uint32_t line = 0, head = 0;
    for (size_t i = 1; i < std::min<size_t>(size, 32); ++i) {
        line ^= uint32_t(~first >> i) & 1;
        head |= line << i;
    }
    out.head = head;
    out.size = size;
    out.runs = runs;
}

bool CVoUsb::decodePacket(size_t firstEdge, int64_t eopStart, const Timing &t, bool nested)
{
    Levels &lv = m_levels;
    size_t longRun = SIZE_MAX;
    collectLevels(firstEdge, eopStart, t, lv, &longRun);
    // The first sixteen levels decide the packet's kind: a long run among them, or too few, is
    // no packet; a long run after them fails every packet but a PRE, which reads no further.
    if (longRun < 16 || lv.Size() < 16)
        return false;
    if (lv.Pattern(0) != UsbPid::kSync)
        return false;
    const uint8_t pattern = lv.Pattern(8);
    const UsbPid::PidEntry *pid = UsbPid::FromPattern(pattern);
    if (!pid || pid->pidClass == PidClass::kSync)
        return false;
    m_packet.push_back({kSync, lv.At(0)});
    const int64_t pidAt = lv.At(8);
    if (pid->pidClass == PidClass::kSpecial) {
        // PRE: idle, then a low-speed packet with full-speed polarity, to its own end of packet.
        m_preSeen = true;
        m_packet.push_back({kPid + pattern, pidAt});
        const int64_t pidEnd = lv.At(15) + roundToInt(t.samplesPerBit);
        const int64_t *const edges = m_edges.get();
        size_t e = firstEdge + 2;
        while (e < m_edgeCount && edges[e] < pidEnd + t.bitPeriod / 2)
            e += 2;
        if (nested || e >= m_edgeCount || edges[e] >= eopStart) {
            m_packet.push_back({kEop, std::min(pidEnd, eopStart)});
            return true;
        }
        m_packet.push_back({kIdle, pidEnd});
        return decodePacket(e, eopStart, timingFor(true), true);
    }
    if (longRun != SIZE_MAX)
        return false;
    size_t at = 16;
    const auto take = [&](int n, uint32_t *v, int64_t *start) {
        if (at + size_t(n) > lv.Size())
            return false;
        *v = lv.Bits(at, n);
        *start = lv.At(at);
        at += size_t(n);
        return true;
    };
    const auto crc5 = [&](uint8_t expected) {
        uint32_t r = 0;
        int64_t s = 0;
        if (take(5, &r, &s))
            m_packet.push_back({(r == CrcUsb::Reverse5(expected) ? kCrc5Good : kCrc5) + r, s});
    };
    const auto elevenBits = [&](uint32_t kind) {
        uint32_t v = 0;
        int64_t s = 0;
        if (take(11, &v, &s)) {
            m_packet.push_back({kind + v, s});
            crc5(CrcUsb::Crc5Of11(v));
        }
    };
    switch (pid->pidClass) {
    case PidClass::kStartOfFrame:
        m_lastToken = 0;
        m_preSeen = m_extSeen = false;
        m_packet.push_back({kPid + pattern, pidAt});
        elevenBits(kFrame);
        break;
    case PidClass::kToken: {
        m_lastToken = pattern;
        m_extSeen = pattern == UsbPid::kExt;
        m_packet.push_back({kPid + pattern, pidAt});
        uint32_t address = 0, endpoint = 0;
        int64_t s = 0;
        if (take(7, &address, &s)) {
            m_packet.push_back({kAddress + address, s});
            if (take(4, &endpoint, &s)) {
                m_packet.push_back({kEndpoint + endpoint, s});
                crc5(CrcUsb::TokenCrc5(address, endpoint));
                m_tokenTarget = address | endpoint << 7;
                // A new SETUP, or the status stage of the last one, ends its descriptor bytes.
                if (pattern == UsbPid::kSetup || (pattern == UsbPid::kOut && m_tokenTarget == m_setupTarget))
                    m_descriptorStage = false;
                if (pattern == UsbPid::kSetup)
                    m_setupTarget = m_tokenTarget;
            }
        }
        break;
    }
    case PidClass::kData:
        m_preSeen = false;
        if (m_extSeen) {
            // The extended token's second packet: the link-power variable.
            m_packet.push_back({kLpmSubPid, pidAt});
            elevenBits(kLpmVariable);
            break;
        }
        if (pattern == UsbPid::kData1)
            m_extSeen = false;
        m_packet.push_back({kPid + pattern, pidAt});
        at = dataFields(lv, at, pattern, t);
        break;
    default:
        m_extSeen = m_preSeen = false;
        m_packet.push_back({kPid + pattern, pidAt});
        break;
    }
    m_packet.push_back({kEop, std::min(lv.At(at), eopStart)});
    return true;
}

size_t CVoUsb::dataFields(const Levels &lv, size_t at, uint8_t pattern, const Timing &t)
{
    // The last 16 bits before the end of packet are the CRC; the bytes come before them.
    const size_t payload = lv.Size() - at;
    const bool withCrc = payload >= 16;
    const size_t bytes = withCrc ? (payload - 16) / 8 : payload / 8;
    const bool setup = pattern == UsbPid::kData0 && m_lastToken == UsbPid::kSetup && DecodeRequests(m_cfg);
    // The IN stage of a GET_DESCRIPTOR carries the descriptor.
    const uint32_t dataKind = !setup && DecodeRequests(m_cfg) && m_descriptorStage && m_lastToken == UsbPid::kIn &&
                                      m_tokenTarget == m_setupTarget
                                  ? UsbRequest::kDescriptorByte
                                  : kData;
    // The CRC a byte at a time from a table of the update of each byte value (the update is
    // linear: the register's high byte only shifts down).
    static const auto crcTable = [] {
        std::array<uint16_t, 256> t{};
        for (int v = 0; v < 256; ++v)
            t[size_t(v)] = CrcUsb::Crc16Update(0, uint8_t(v));
        return t;
    }();
    uint16_t reg = CrcUsb::kCrc16Start;
    for (size_t b = 0; b < bytes; ++b, at += 8) {
        const uint8_t byte = uint8_t(lv.Bits(at, 8));
        reg = uint16_t(crcTable[(reg ^ byte) & 0xFF] ^ (reg >> 8));
        if (setup && b < 8)
            setupField(int(b) + 1, byte, lv, at, t);
        else
            m_packet.push_back({dataKind + byte, lv.At(at)});
    }
    if (withCrc) {
        const uint32_t r = lv.Bits(at, 16);
        m_packet.push_back({(r == CrcUsb::Crc16Finish(reg) ? kCrc16Good : kCrc16) + r, lv.At(at)});
        at += 16;
    }
    return at;
}

void CVoUsb::setupField(int byteNumber, uint8_t byte, const Levels &lv, size_t at, const Timing &)
{
    using namespace UsbRequest;
    const int64_t start = lv.At(at);
    switch (byteNumber) {
    case 1:
        m_requestType = byte;
        m_packet.push_back({kDirection + byte, start});
        m_packet.push_back({kType + byte, lv.At(at + 1)});
        m_packet.push_back({kRecipient + byte, lv.At(at + 3)});
        break;
    case 2:
        m_packet.push_back({RequestCode(m_requestType, byte, &m_request), start});
        m_descriptorStage = m_request == kGetDescriptor;
        break;
    case 3:
    case 5:
    case 7:
        m_lowByte = byte;
        m_lowByteAt = start;
        break;
    case 4: m_packet.push_back({ValueCode(m_request, m_requestType, uint16_t(m_lowByte | byte << 8)), m_lowByteAt}); break;
    case 6: m_packet.push_back({IndexCode(m_request, m_requestType, uint16_t(m_lowByte | byte << 8)), m_lowByteAt}); break;
    case 8: m_packet.push_back({LengthCode(uint16_t(m_lowByte | byte << 8)), m_lowByteAt}); break;
    default: break;
    }
}
