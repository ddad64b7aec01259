#include "plugins/dec_accmeter/AccMeterAnalysis.h"

#include "plugins/dec_accmeter/AccSettings.h"
#include "plugins/dec_accmeter/AccTables.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include "platform/os/TempFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace Acc {

bool CurveRebuildRequest = true;

namespace {

// The decode's two lanes: SDI and SDO sampled together at rising edges, the same at falling edges.
enum { kRisingLane = 0, kFallingLane = 1 };

// A byte of one line out of a lane's word: two bits an edge, SDI first, the first edge highest.
uint32_t laneByte(uint64_t word, int line)
{
    uint32_t byte = 0;
    for (int k = 0; k < 8; ++k)
        byte = byte << 1 | uint32_t((word >> (15 - 2 * k - line)) & 1);
    return byte;
}

bool writeAll(int fd, const void *data, size_t size)
{
    const char *p = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

void putLe(uint8_t *out, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = uint8_t(v >> (8 * i));
}

} // namespace

CAccMeterAnalysis::~CAccMeterAnalysis()
{
    // The stores free themselves; releasing them here would also empty an outside host's streams.
    CloseReport();
    if (!m_curveFile.empty())
        ::unlink(m_curveFile.c_str());
}

const char *CAccMeterAnalysis::RegisterName(const _PLUGINCFG *cfg, uint32_t address)
{
    return RegisterNameOf(ModelAt(ModelIndex(cfg)), address);
}

void CAccMeterAnalysis::addEvent(int64_t position, uint32_t kind, uint32_t high, uint32_t low)
{
    if (lastPendingIsEnd()) {
        if (kind == kEndKind)
            return;
        // An event at or before a provisional end replaces it.
        if (position <= m_pending.back().position)
            m_pending.resize(m_pending.size() - 2);
    }
    m_pending.push_back({kind, position});
    m_pending.push_back({high * 256 + low, position});
}

void CAccMeterAnalysis::settle()
{
    // The newest events stay back (at most 20 entries), so that a provisional end can still go.
    size_t moved = 0;
    while (m_pending.size() - moved >= 20) {
        for (int k = 0; k < 2; ++k)
            AddRecord(m_pending[moved + size_t(k)].code, m_pending[moved + size_t(k)].position);
        moved += 2;
    }
    if (moved)
        m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(moved));
}

void CAccMeterAnalysis::flushPending()
{
    for (const Pending &p : m_pending)
        AddRecord(p.code, p.position);
    m_pending.clear();
}

bool CAccMeterAnalysis::RunDecode(_PLUGINCFG *cfg)
{
    if (DataCheckRefuses(this, cfg))
        return false;
    if (cfg->u64Continue != 0)
        cfg->dwFlags &= ~kCurveRequest;
    ResetStores();
    m_pending.clear();
    const SampleRange range =
        ResolveDecodeRange(cfg, kRangeFrom, kRangeTo,
                           DecodeRangeRule{DecodeRangeRule::Start0::kSample1, DecodeRangeRule::End0::kCaptureEnd,
                                           DecodeRangeRule::Swap::kWhenLess});
    if (!ChannelsUsable(cfg, kInputs))
        return false;
    for (int i = 0; i < kInputs; ++i)
        m_channels[i] = cfg->iChannelMap[i];
    m_csHigh = CsActiveHigh(cfg);
    m_sdiFalling = SdiFalling(cfg);
    m_sdoFalling = SdoFalling(cfg);
    const bool finished = decodeLoop(cfg, range.start, range.end);
    PluginStoreProgress(cfg, 750);
    (void)finished;
    // The closing end record at the range end.
    int64_t end = range.end;
    {
        SampleCursor probe;
        probe.Init(cfg, range.start, range.end);
        end = probe.RangeEnd();
    }
    if (Positions().Count() != Codes().Count() + 1)
        Positions().Append(end);
    Codes().Append(kEndKind);
    return Positions().Count() == Codes().Count();
}

bool CAccMeterAnalysis::decodeLoop(_PLUGINCFG *cfg, int64_t start, int64_t end)
{
    addEvent(0, kEndKind, 0, 0);
    m_provisional = false;
    const int32_t cs = m_channels[0], clk = m_channels[1], sdi = m_channels[2], sdo = m_channels[3];
    SampleCursor cursor;
    cursor.Init(cfg, start, end);
    uint8_t word[16] = {};
    cursor.Seek(start, word);
    bool clockLevel = SampleCursor::Bit(word, clk);
    const int64_t first = cursor.RangeStart(), last = cursor.RangeEnd();
    const bool seeked = cursor.Seek(first, word);
    cursor.ClearChannels();
    for (int32_t c : {cs, clk, sdi, sdo})
        cursor.AddChannel(c);
    bool csLevel = SampleCursor::Bit(word, cs);
    const ChangeBit csBit(cs), clockBit(clk), sdiBit(sdi), sdoBit(sdo);
    // CS already active at the start: the first byte is a data byte.
    bool dataMode = seeked && csLevel == m_csHigh;
    const int64_t step = 2 * ((last - first) / 1000);
    // Two lanes, SDI and SDO sampled together at rising edges (lane 0) and at falling edges
    // (lane 1): two bits an edge, SDI first, kept as a 16-bit word of the newest eight edges, and
    // the positions of the first eight edges of the word (the byte's records take the first
    // three and the eighth). A lane's word is ready from its eighth edge on.
    struct Lane {
        uint32_t word = 0;
        int edges = 0;
        int64_t positions[8] = {};
        void Sample(int64_t at, bool a, bool b)
        {
            if (edges < 8)
                positions[edges] = at;
            ++edges;
            word = (word << 2 | uint32_t(a) << 1 | uint32_t(b)) & 0xFFFF;
        }
        bool Ready() const { return edges >= 8; }
        void Reset()
        {
            word = 0;
            edges = 0;
        }
    };
    Lane lanes[2];
    int64_t position = first;
    uint32_t polls = 0;
    CursorChange batch[256];
    for (int n; (n = cursor.NextChanges(batch, 256)) > 0;) {
        for (int i = 0; i < n; ++i) {
            const CursorChange &change = batch[i];
            position = change.position;
            if ((++polls & 255) == 0) {
                if (PluginStopRequested(cfg)) {
                    m_pending.clear();
                    return false;
                }
                if (step != 0)
                    PluginStoreProgress(cfg, int32_t((position - first) / step));
            }
            const bool clock = clockBit.In(change);
            if (clock != clockLevel) {
                clockLevel = clock;
                lanes[clock ? kRisingLane : kFallingLane].Sample(position, sdiBit.In(change), sdoBit.In(change));
            }
            csLevel = csBit.In(change);
            if (csLevel != m_csHigh) {
                // CS left its level: a partial byte is dropped, the next byte is a command.
                addEvent(position, kEndKind, 0, 0);
                m_provisional = false;
                lanes[kRisingLane].Reset();
                lanes[kFallingLane].Reset();
                dataMode = false;
                settle();
                continue;
            }
            if (!lanes[kRisingLane].Ready() || !lanes[kFallingLane].Ready())
                continue;
            const Lane &rising = lanes[kRisingLane], &falling = lanes[kFallingLane];
            const uint32_t sdiByte = laneByte(m_sdiFalling ? falling.word : rising.word, 0);
            const uint32_t sdoByte = laneByte(m_sdoFalling ? falling.word : rising.word, 1);
            const int64_t *sdiEdges = m_sdiFalling ? falling.positions : rising.positions;
            const int64_t byteEnd = std::max(rising.positions[7], falling.positions[7]);
            if (!dataMode) {
                addEvent(sdiEdges[0], kReadWrite, sdiByte >> 7 & 1, 0);
                addEvent(sdiEdges[1], kMultiple, sdiByte >> 6 & 1, 0);
                addEvent(sdiEdges[2], kAddress, sdiByte & 0x3F, 0);
            } else {
                // Only a provisional end gives way: the opening record at sample 0 stays, also when
                // the range starts inside a transaction.
                if (m_provisional && lastPendingIsEnd())
                    m_pending.resize(m_pending.size() - 2);
                addEvent(sdiEdges[0], kData, sdiByte, sdoByte);
            }
            lanes[kRisingLane].Reset();
            lanes[kFallingLane].Reset();
            addEvent(byteEnd, kEndKind, 0, 0);
            m_provisional = true;
            dataMode = true;
            settle();
        }
    }
    addEvent(position, kEndKind, 0, 0);
    flushPending();
    return true;
}

int64_t CAccMeterAnalysis::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded || Codes().Count() == 0 || Positions().Count() == 0)
        return 0;
    PublishStores(cfg);
    // The curve follows every decode: it never shows an earlier decode's samples.
    BuildCurveFile(cfg, Codes().Count());
    return Positions().Count();
}

bool CAccMeterAnalysis::CompletesProgress(const _PLUGINCFG *, int64_t records, bool) const
{
    return records != 0;
}

bool CAccMeterAnalysis::BuildCurveFile(_PLUGINCFG *cfg, int64_t n)
{
    if (n <= 0)
        return false;
    int fd = m_curveFile.empty() ? -1 : ::open(m_curveFile.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // The first build, or the file went (a cleaner of the temporary folder): a new name,
        // made exclusively.
        std::string name = jxos::TempFolder();
        if (name.empty())
            return false;
        if (name.back() != '/')
            name += '/';
        name += "AccMeterXXXXXX";
        if (name.size() > 260)
            return false;
        std::vector<char> path(name.begin(), name.end());
        path.push_back(0);
        fd = ::mkstemp(path.data());
        if (fd < 0)
            return false;
        if (!m_curveFile.empty())
            ::unlink(m_curveFile.c_str());
        m_curveFile = path.data();
    }
    n = std::min(n, Codes().Count());
    const AccModel &model = ModelAt(ModelIndex(cfg));
    uint32_t code = ScaleCode(cfg);
    uint32_t address = 0;
    bool multiple = false;
    uint8_t outputBytes[6] = {};
    std::vector<uint8_t> out;
    bool ok = true;
    for (int64_t i = 0; i < n - 2 && !PluginStopRequested(cfg); i += 2) {
        const uint32_t kind = Codes().Get(i), value = Codes().Get(i + 1);
        if (kind == kMultiple) {
            multiple = (value >> 8 & 0xFF) != 0;
        } else if (kind == kAddress) {
            address = value >> 8 & 0xFF;
        } else if (kind == kData) {
            const uint32_t sdo = value & 0xFF;
            for (int s = 0; s < 6; ++s) {
                if (model.outputs[s] != int32_t(address))
                    continue;
                outputBytes[s] = uint8_t(sdo);
                if (s & 1) {
                    uint8_t record[24] = {};
                    putLe(record, uint64_t(Positions().Get(i)), 8);
                    putLe(record + 8, uint32_t(s / 2), 4);
                    putLe(record + 12, uint32_t(int32_t(int16_t(uint16_t(outputBytes[s] << 8 | outputBytes[s - 1])))), 4);
                    putLe(record + 16, uint32_t(FullScaleOf(model, code)), 4);
                    out.insert(out.end(), record, record + 24);
                    if (out.size() >= (1u << 20)) {
                        ok = ok && writeAll(fd, out.data(), out.size());
                        out.clear();
                    }
                }
                break;
            }
            if (int32_t(address) == model.scaleRegister)
                code = (sdo >> model.scaleShift) & model.scaleMask;
            if (multiple)
                ++address;
        } else if (kind != kReadWrite && kind != kEndKind) {
            break;
        }
    }
    ok = ok && writeAll(fd, out.data(), out.size());
    ::close(fd);
    return ok;
}

} // namespace Acc
