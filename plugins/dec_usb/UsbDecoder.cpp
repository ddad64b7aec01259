#include "plugins/dec_usb/UsbDecoder.h"

#include "plugins/dec_usb/UsbRequests.h"

#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/ChangeBatch.h"
#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/usb/UsbPid.h"

#include "common/crc/CrcUsb.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Usb;
using namespace UsbRec;
using UsbPid::PidClass;

namespace {

// A full-speed packet of 1023 bytes changes the J line about 10,000 times; an excursion that
// changes it more often is no packet.
constexpr size_t kMaxEdges = size_t(1) << 16;
constexpr double kResetSeconds = 2500e-9;

// n NRZI levels from `from` as bits, the first on the line as bit 0: a level equal to the one
// before is a 1.
uint32_t nrzi(const std::vector<uint8_t> &levels, size_t from, int n, int reference)
{
    uint32_t v = 0;
    int previous = reference;
    for (int i = 0; i < n; ++i) {
        const int l = levels[from + size_t(i)];
        if (l == previous)
            v |= 1u << i;
        previous = l;
    }
    return v;
}

uint8_t patternAt(const std::vector<uint8_t> &levels, size_t from)
{
    uint32_t p = 0;
    for (size_t i = 0; i < 8; ++i)
        p = p << 1 | levels[from + i];
    return uint8_t(p);
}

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
    m_edges.clear();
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
    bool timing = false, excursion = false, inSe0 = false;
    int64_t se0Start = 0, packetStart = 0, eopStart = 0;
    ProgressGate progress = ProgressGate::Pass(m_cfg, first, last, 0);
    int64_t pos = 0;
    // Only D+ and D- are watched and read: the batched walk's masked words hold all of them.
    ChangeBatch changes(cursor);
    const CursorChange *change = nullptr;
    const ChangeBit jChange(m_jLine), kChange(m_kLine);
    while (changes.Next(&pos, &change)) {
        if (!progress.Step(pos))
            return false;
        const bool j = jChange.In(*change), k = kChange.In(*change);
        const bool se0 = !j && !k, toJ = j && !k;
        if (excursion && !inSe0 && !m_lowSpeed && double(pos - previousChange) > silence)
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
            m_edges.clear();
            m_edges.push_back(pos);
        } else if (excursion && j != pj) {
            if (m_edges.size() < kMaxEdges)
                m_edges.push_back(pos);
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
                if (pos - eopStart >= m_timing.bitPeriod) {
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
    }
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

bool CVoUsb::collectLevels(size_t firstEdge, int64_t eopStart, const Timing &t, size_t limit, Levels &out) const
{
    out.level.clear();
    out.at.clear();
    out.end = eopStart;
    int inversion = 0;
    bool stuffPending = false;
    int level = 0; // the J line after the fall at the first edge
    for (size_t i = firstEdge; i < m_edges.size() && m_edges[i] < eopStart; ++i, level ^= 1) {
        const int64_t start = m_edges[i];
        const bool lastRun = !(i + 1 < m_edges.size() && m_edges[i + 1] < eopStart);
        const int64_t end = lastRun ? eopStart : m_edges[i + 1];
        const int n = std::max(1, int(std::floor(double(end - start) / t.samplesPerBit + 0.5)));
        if (n >= 9 && !lastRun)
            return false;
        // Six ones make a run of seven levels, and the stuffed zero's level opens the next run:
        // it is dropped there and the levels after it are inverted.
        int drop = 0;
        if (n == 7 && !lastRun) {
            if (stuffPending) {
                drop = 1;
                inversion ^= 1;
            }
            stuffPending = true;
        } else if (stuffPending) {
            drop = 1;
            inversion ^= 1;
            stuffPending = false;
        }
        for (int m = drop; m < n; ++m) {
            out.level.push_back(uint8_t(level ^ inversion));
            out.at.push_back(start + roundToInt(m * t.samplesPerBit));
        }
        if (limit && out.Size() >= limit)
            break;
    }
    return true;
}

bool CVoUsb::decodePacket(size_t firstEdge, int64_t eopStart, const Timing &t, bool nested)
{
    Levels &lv = m_levels;
    if (!collectLevels(firstEdge, eopStart, t, 16, lv) || lv.Size() < 16)
        return false;
    if (patternAt(lv.level, 0) != UsbPid::kSync)
        return false;
    const uint8_t pattern = patternAt(lv.level, 8);
    const UsbPid::PidEntry *pid = UsbPid::FromPattern(pattern);
    if (!pid || pid->pidClass == PidClass::kSync)
        return false;
    m_packet.push_back({kSync, lv.At(0)});
    const int64_t pidAt = lv.At(8);
    if (pid->pidClass == PidClass::kSpecial) {
        // PRE: idle, then a low-speed packet with full-speed polarity, to its own end of packet.
        m_preSeen = true;
        m_packet.push_back({kPid + pattern, pidAt});
        const int64_t pidEnd = lv.at[15] + roundToInt(t.samplesPerBit);
        size_t e = firstEdge + 2;
        while (e < m_edges.size() && m_edges[e] < pidEnd + t.bitPeriod / 2)
            e += 2;
        if (nested || e >= m_edges.size() || m_edges[e] >= eopStart) {
            m_packet.push_back({kEop, std::min(pidEnd, eopStart)});
            return true;
        }
        m_packet.push_back({kIdle, pidEnd});
        return decodePacket(e, eopStart, timingFor(true), true);
    }
    if (!collectLevels(firstEdge, eopStart, t, 0, lv))
        return false;
    size_t at = 16;
    const auto take = [&](int n, uint32_t *v, int64_t *start) {
        if (at + size_t(n) > lv.Size())
            return false;
        *v = nrzi(lv.level, at, n, lv.level[at - 1]);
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
    uint16_t reg = CrcUsb::kCrc16Start;
    for (size_t b = 0; b < bytes; ++b, at += 8) {
        const uint8_t byte = uint8_t(nrzi(lv.level, at, 8, lv.level[at - 1]));
        reg = CrcUsb::Crc16Update(reg, byte);
        if (setup && b < 8)
            setupField(int(b) + 1, byte, lv, at, t);
        else
            m_packet.push_back({dataKind + byte, lv.At(at)});
    }
    if (withCrc) {
        const uint32_t r = nrzi(lv.level, at, 16, lv.level[at - 1]);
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
