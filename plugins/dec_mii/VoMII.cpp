/*
 * Decodes the clocked lines of four Ethernet PHY interfaces into position and code records.
 * RunDecode sets up the cursor, then one interface decoder runs walk, samples units at its clock
 * edges and passes them to a recogniser for preamble, SFD and header. Units wait in m_frame until
 * the enable or control line ends the frame: a complete header gives a frame, otherwise they go
 * out as plain values. m_frame holds the current frame and m_run the edge and symbol state that
 * outlives it. PublishRecords must come after RunDecode, and WantsReport after that, since it
 * reads m_reportable.
 */
#include "plugins/dec_mii/VoMII.h"

#include "common/crc/Crc32.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <algorithm>
#include <optional>

namespace {

using namespace Mii;

// Input numbers of the interfaces (the channel-map order of their role lists).
constexpr int kClock = 0, kData0 = 1;
// Data lines start at input 1, so enable follows them at 1 plus their number: 5 for four lines, 3
// for two, 9 for eight. RGMII has its one control line in that place.
constexpr int kMiiEnable = 5, kMiiError = 6;
constexpr int kRmiiEnable = 3;
constexpr int kGmiiEnable = 9, kGmiiError = 10;
constexpr int kRgmiiControl = 5;

// Inputs a decoder watches: clock, data, enable and error (no collision line).
int watchedInputs(int iface)
{
    // Counts from the clock at 0, so MII's 7 means inputs 0 to 6, and a change of the collision
    // line at 7 does not stop the walk.
    switch (iface) {
    case kMii: return 7;
    case kRmii: return 4;
    case kGmii: return 11;
    default: return 6;
    }
}

// Symbol classes of the GMII and RGMII classifiers; a change of class re-arms the once-flags.
enum SymbolClass { kClassIdle, kClassExtendError, kClassFalseCarrier, kClassError, kClassReserved, kClassExtend,
                   kClassData };

} // namespace

// Returns the record to the state before a preamble. The address and type bytes must be zeroed
// because headerUnit ORs units into them. Units still pending are lost, so a caller that wants
// them written flushes first.
void VoMII::FrameRecord::Reset()
{
    preambleCount = 0;
    preambleAt = sfdAt = dstAt = srcAt = typeAt = 0;
    sfd = 0;
    std::fill(std::begin(dst), std::end(dst), 0);
    std::fill(std::begin(src), std::end(src), 0);
    type[0] = type[1] = 0;
    dstCount = srcCount = typeCount = 0;
    data.clear();
    pending.clear();
    flags = 0;
    plain = false;
}

int64_t VoMII::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    m_reportable = false;
    const int64_t n = Codes().Count();
    if ((decoded && m_first == m_last) || n == 0 || Positions().Count() == 0)
        return 0;
    // Sample-information word 15 (offset 216): a pass that only counts.
    if (cfg->u64Continue != 0)
        return n;
    PublishStores(cfg);
    m_reportable = Positions().Count() > 1;
    return n;
}

bool VoMII::WantsReport(const _PLUGINCFG *cfg, int64_t) const
{
    return m_reportable && cfg->szReportName[0] != 0;
}

bool VoMII::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    ConvertOlderLayout(cfg);
    m_set = Read(cfg);
    for (int i = 0; i < kMappedInputs; ++i) {
        m_ch[i] = cfg->iChannelMap[i];
        m_bit[i] = ChannelBit(m_ch[i]);
    }
    DecodeRangeRule rule;
    rule.end0 = DecodeRangeRule::End0::kCaptureEndLess1;
    const SampleRange range = ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
    m_first = range.start;
    m_last = range.end;

    ResetStores();
    SampleCursor cursor;
    cursor.Init(cfg, m_first, m_last);
    cursor.ClearChannels();
    for (int i = 0; i < watchedInputs(m_set.iface); ++i)
        cursor.AddChannel(m_ch[i]);
    // The cursor is a local, so m_cursor is set back to null before the return and never outlives
    // it.
    m_cursor = &cursor;
    record(kIdle, m_first);

    m_frame.Reset();
    m_run = RunState();
    bufferClear();
    if (m_set.pcap)
        openPcap();
    m_headers = m_set.ethernet || m_set.pcap;

    std::optional<ProgressGate> progress;
    if (m_last > m_first)
        progress.emplace(ProgressGate::Pass(cfg, m_first, m_last, 0));
    ProgressGate *gate = progress ? &*progress : nullptr;
    bool finished = true;
    switch (m_set.iface) {
    case kMii: finished = decodeMii(gate); break;
    case kRmii: finished = decodeRmii(gate); break;
    case kGmii: finished = decodeGmii(gate); break;
    case kRgmii: finished = decodeRgmii(gate); break;
    default: break;
    }
    m_pcap.Close();
    record(kIdle, m_last);
    m_cursor = nullptr;
    return finished;
}

bool VoMII::stopped(ProgressGate *progress, int64_t at)
{
    return progress ? !progress->Step(at) : PluginStopRequested(m_cfg);
}

// One unit as it comes: kept for plain records, or written at once in plain mode.
void VoMII::takeUnit(uint32_t unit, int64_t at)
{
    if (m_frame.plain) {
        // Older units go first so the records stay in time order. The unit that turned a frame
        // plain was queued before that was known, and it comes out here with the next one.
        flushPending();
        record(kPlain | unit, at);
    } else {
        m_frame.pending.push_back({unit, at});
    }
}

void VoMII::flushPending()
{
    for (const Unit &u : m_frame.pending)
        record(kPlain | u.value, u.at);
    m_frame.pending.clear();
}

void VoMII::resetFrame()
{
    m_frame.Reset();
    m_run.halfNibble = -1;
}

// Frame end on MII and RMII, at an active edge without enable.
void VoMII::nibbleFrameEnd(int64_t at)
{
    // Only a header with all its parts makes a frame. Otherwise the queued units are written as
    // plain values, ahead of the idle record so that the order in time holds.
    if (m_frame.flags == kHeaderComplete) {
        if (!m_set.ethernet && m_set.pcap)
            pcapOnlyFrame(8, 4);
        else
            emitFrame(8, 4);
    } else {
        flushPending();
    }
    record(kIdle, at);
    m_run.preambles.clear();
    m_run.inFrame = false;
    m_run.preambleSeen = false;
    resetFrame();
}

// Frame end on GMII and RGMII.
void VoMII::byteFrameEnd()
{
    if (m_frame.flags == kHeaderComplete) {
        if (!m_set.ethernet && m_set.pcap)
            pcapOnlyFrame(4, 8);
        else
            emitFrame(4, 8);
    } else {
        flushPending();
    }
    resetFrame();
}

// A unit of the address and type fields after the SFD; `bits` per unit, least significant first.
void VoMII::headerUnit(uint32_t unit, int64_t at, int bits)
{
    FrameRecord &f = m_frame;
    // A byte takes 8 / bits units. RMII dibits 1, 1, 1, 3 are shifted by 0, 2, 4 and 6 and give
    // 0xD5; a MII address is full after 12 nibbles.
    const int perByte = 8 / bits;
    auto put = [&](uint8_t *bytes, int &count, int64_t &pos, int units, uint32_t flag) {
        if (count == 0)
            pos = at;
        const int i = count++;
        bytes[i / perByte] |= uint8_t(unit << ((i % perByte) * bits));
        if (count == units)
            f.flags |= flag;
    };
    // The flags tell which field is being filled: 8 destination done, 4 source done, 0x10 type
    // done. Each field starts only once the one before it is full.
    if (!(f.flags & 8))
        put(f.dst, f.dstCount, f.dstAt, 6 * perByte, 8);
    else if (!(f.flags & 4))
        put(f.src, f.srcCount, f.srcAt, 6 * perByte, 4);
    else if (!(f.flags & 0x10))
        put(f.type, f.typeCount, f.typeAt, 2 * perByte, 0x10);
}

void VoMII::recogniseMii(uint32_t nibble, int64_t at)
{
    FrameRecord &f = m_frame;
    if (f.flags == kHeaderComplete) {
        f.data.push_back({nibble, at});
        return;
    }
    if (f.flags & 1) {
        headerUnit(nibble, at, 4);
        return;
    }
    if (nibble == 5) {
        if (f.preambleCount == 0) {
            f.preambleAt = at;
            // Ties the sampling to the preamble. With a divider of 10 this 5 counts as the first
            // edge, so the next nibble is taken 9 edges later and then each 10th.
            m_run.count = m_set.divider == 1 ? 0 : 1;
        }
        ++f.preambleCount;
        m_run.preambles.push_back(at);
    } else if (nibble == 0xD) {
        // the SFD byte's low nibble is the last 5 seen
        if (f.preambleCount >= 2 && !m_run.preambles.empty()) {
            f.sfdAt = m_run.preambles.back();
            f.flags |= 3;
        }
        m_run.preambles.clear();
    } else if (f.preambleCount >= 1) {
        m_run.preambles.clear();
        f.plain = true;
    }
}

void VoMII::recogniseRmii(uint32_t dibit, int64_t at)
{
    FrameRecord &f = m_frame;
    if (f.flags == kHeaderComplete) {
        // Dibits are paired, the low one first, and keep the position of the first: 1 then 3 give
        // 0xD.
        if (m_run.halfNibble < 0) {
            m_run.halfNibble = int(dibit);
            m_run.halfAt = at;
        } else {
            f.data.push_back({uint32_t(m_run.halfNibble) | dibit << 2, m_run.halfAt});
            m_run.halfNibble = -1;
        }
        return;
    }
    if (f.flags & 1) {
        headerUnit(dibit, at, 2);
        return;
    }
    std::vector<int64_t> &seen = m_run.preambles;
    if (dibit == 1) {
        if (f.preambleCount == 0) {
            f.preambleAt = at;
            m_run.groupAt = at;
            m_run.count = (m_run.count + 1) % m_set.divider;
            m_run.preambleSeen = true;
        }
        ++f.preambleCount;
        seen.push_back(at);
    } else if (dibit == 3) {
        // the SFD byte 0xD5 is 1 1 1 3: its first dibit is three back
        if (f.preambleCount >= 4 && seen.size() >= 3) {
            f.sfdAt = seen[seen.size() - 3];
            f.flags |= 3;
        } else if (f.preambleCount >= 2 && seen.size() >= 2) {
            // A short preamble of two or three 1s is accepted too, with the SFD placed at the
            // second stored position.
            f.sfdAt = seen[1];
            f.flags |= 3;
        } else if (f.preambleCount == 1) {
            // no SFD byte fits behind a single preamble dibit: a broken preamble
            f.plain = true;
        }
        seen.clear();
    } else if (f.preambleCount >= 1) {
        seen.clear();
        f.plain = true;
    }
}

// The walk every interface decoder shares: the levels at the range start, then each change of
// the watched inputs until the range ends (true) or the host asks to stop (false).
template <typename OnChange>
bool VoMII::walk(ProgressGate *progress, OnChange onChange)
{
    SampleCursor &c = *m_cursor;
    uint8_t w[16];
    if (!c.Seek(m_first, w))
        return true;
    // Starting from the real levels keeps the first change from being taken for a clock edge when
    // another line moved.
    m_run.clock = m_bit[kClock].In(w);
    m_run.error = m_bit[kMiiError].In(w);
    int64_t p = 0;
    while (c.NextChangeMasked(&p, w)) {
        if (p > m_last)
            break;
        if (stopped(progress, p))
            return false;
        onChange(p, w);
    }
    return true;
}

// The chosen clock edge: follows the clock and answers whether this change is one.
bool VoMII::activeEdge(const uint8_t *w)
{
    const bool clock = m_bit[kClock].In(w);
    // A change counts when the new level is high for the rising setting or low for the falling
    // one. The level is stored on each call, so a decoder that skipped a change would make the
    // next comparison stale.
    const bool edge = clock != m_run.clock && clock != m_set.falling;
    m_run.clock = clock;
    return edge;
}

uint32_t VoMII::dataBits(const uint8_t *w, int lines) const
{
    uint32_t v = 0;
    for (int b = 0; b < lines; ++b)
        v |= uint32_t(m_bit[kData0 + b].In(w)) << b;
    return v;
}

bool VoMII::decodeMii(ProgressGate *progress)
{
    const ChannelBit en = m_bit[kMiiEnable], er = m_bit[kMiiError];
    return walk(progress, [&](int64_t p, const uint8_t *w) {
        // activeEdge runs before the error test so the clock level stays current even for changes
        // that return early.
        const bool edge = activeEdge(w), error = er.In(w);
        if (error != m_run.error) {
            m_run.error = error;
            if (error) {
                record(kErrorAsserted, p);
                m_run.errorActive = true;
                bufferClear();
                resetFrame();
            } else {
                record(kErrorReleased, p);
                m_run.errorActive = false;
            }
            return;
        }
        if (m_run.errorActive || !edge)
            return;
        if (!en.In(w)) {
            if (m_run.inFrame)
                nibbleFrameEnd(p);
            resetFrame();
            return;
        }
        m_run.inFrame = true;
        const uint32_t nibble = dataBits(w, 4);
        if (++m_run.count < m_set.divider)
            return;
        m_run.count = 0;
        // Queued before recognition, so a header that fails to complete can still be written as
        // plain values.
        takeUnit(nibble, p);
        if (m_headers && !m_frame.plain)
            recogniseMii(nibble, p);
    });
}

bool VoMII::decodeRmii(ProgressGate *progress)
{
    const ChannelBit en = m_bit[kRmiiEnable];
    // The enable line's own walk: the length of the segment of equal level around each sample.
    SampleCursor enable;
    // A second cursor over enable alone runs ahead, since the length of a low stretch must be
    // known at its first clock edge.
    enable.Init(m_cfg, m_first, m_last);
    enable.ClearChannels();
    enable.AddChannel(m_ch[kRmiiEnable]);
    uint8_t ew[16];
    enable.Seek(m_first, ew);
    int64_t segmentStart = m_first, segmentEnd = m_last;
    bool enableEnded = !enable.NextChangeMasked(&segmentEnd, ew);
    if (enableEnded)
        segmentEnd = m_last;
    const unsigned __int128 rate = m_cfg->u64SampleRate;

    return walk(progress, [&](int64_t p, const uint8_t *w) {
        while (!enableEnded && segmentEnd <= p) {
            segmentStart = segmentEnd;
            if (!enable.NextChangeMasked(&segmentEnd, ew) || segmentEnd <= segmentStart) {
                enableEnded = true;
                segmentEnd = m_last;
            }
        }
        if (!activeEdge(w))
            return;
        if (!en.In(w)) {
            // CRS_DV toggles at the end of a frame; only 300 ns low ends it (counted in samples)
            const unsigned __int128 low = uint64_t(std::max<int64_t>(segmentEnd - segmentStart, 0));
            // Low samples x 10^9 are compared with rate x 300 to avoid a division; 128 bits keep
            // the products from overflowing. At 100 MHz, 29 samples (290 ns) still count as
            // toggling and 30 end the frame.
            const bool toggling = m_run.inFrame && low * 1000000000u < rate * 300u;
            if (!toggling) {
                if (m_run.inFrame)
                    nibbleFrameEnd(p);
                resetFrame();
                return;
            }
        }
        m_run.inFrame = true;
        const uint32_t dibit = dataBits(w, 2);
        takeUnit(dibit, p);
        if (!m_headers || m_frame.plain)
            return;
        // Before the preamble each edge is examined, so that the first group starts exactly at the
        // first 1.
        if (!m_run.preambleSeen) {
            recogniseRmii(dibit, p);
            return;
        }
        if (m_run.count == 0)
            m_run.groupAt = p;
        if (++m_run.count >= m_set.divider) {
            m_run.count = 0;
            // The value is the one at the group's last edge, the position that of its first.
            recogniseRmii(dibit, m_run.groupAt);
        }
    });
}

void VoMII::once(int flag, uint32_t code, int64_t at)
{
    if (!m_run.once[flag]) {
        record(code, at);
        m_run.once[flag] = true;
    }
}

void VoMII::dataByte(uint8_t b, int64_t at)
{
    takeUnit(b, at);
    FrameRecord &f = m_frame;
    if (!m_headers || f.plain)
        return;
    if (f.flags == kHeaderComplete) {
        f.data.push_back({b, at});
    } else if (f.flags & 2) {
        headerUnit(b, at, 8);
    } else if (m_set.iface == kGmii) {
        // seven 0x55 exactly, then the SFD
        if (!(f.flags & 1)) {
            // A different byte before the seventh 0x55 is passed over. An eighth 0x55 reaches the
            // branch below, is no 0xD5 and turns the frame plain.
            if (b == 0x55) {
                if (f.preambleCount == 0)
                    f.preambleAt = at;
                if (++f.preambleCount == 7)
                    f.flags |= 1;
            }
        } else {
            f.sfd = b;
            f.sfdAt = at;
            if (b == 0xD5)
                f.flags |= 2;
            else
                f.plain = true;
        }
    } else if (b == 0x55) {
        if (f.preambleCount++ == 0)
            f.preambleAt = at;
    } else if (b == 0xD5) {
        // RGMII: any preamble length
        if (f.preambleCount == 0)
            f.preambleAt = at;
        f.sfd = b;
        f.sfdAt = at;
        f.flags |= 3;
    } else {
        f.plain = true;
    }
}

// Symbol s = enable x 512 + error x 256 + byte, after the GMII coding tables.
void VoMII::classify(uint32_t s, int64_t at)
{
    const bool rx = m_set.receive;
    int cls;
    // Tested from the top down, as each range relies on the ones above being gone. Enable with
    // byte 0x55 is 0x255, data; with error also set it is 0x355, an error.
    if (s >= 0x300)
        cls = kClassError;
    else if (s >= 0x200)
        cls = kClassData;
    else if (s < 0x100 || (rx && s == 0x100))
        cls = kClassIdle;
    else if (s == 0x10F)
        cls = kClassExtend;
    else if (s == 0x11F)
        cls = kClassExtendError;
    else if (rx && s == 0x10E)
        cls = kClassFalseCarrier;
    else
        cls = kClassReserved;
    // A long idle thus gives one record, and idle after data a new one.
    if (cls != m_run.lastClass) {
        std::fill(std::begin(m_run.once), std::end(m_run.once), false);
        m_run.lastClass = cls;
    }
    if (cls == kClassData) {
        dataByte(uint8_t(s), at);
        m_run.lastWasData = true;
        return;
    }
    if (cls == kClassFalseCarrier) {
        once(kClassFalseCarrier, kFalseCarrier, at);
        return;
    }
    // The decoders read this to find a frame end, and do so before they call classify.
    m_run.lastWasData = false;
    // RGMII transmit writes the frame an error cuts short
    if (!rx && m_set.iface == kRgmii && (cls == kClassError || cls == kClassExtendError))
        byteFrameEnd();
    switch (cls) {
    case kClassIdle:
        once(kClassIdle, kIdle, at);
        if (rx)
            resetFrame();
        break;
    case kClassExtend: resetFrame(); break;
    case kClassExtendError:
        once(kClassExtendError, rx ? kIdle : kCarrierExtendError, at);
        resetFrame();
        break;
    case kClassError:
        once(kClassError, kErrorSymbol, at);
        resetFrame();
        break;
    default:
        once(kClassReserved, kReserved, at);
        resetFrame();
        break;
    }
}

bool VoMII::decodeGmii(ProgressGate *progress)
{
    const ChannelBit en = m_bit[kGmiiEnable], er = m_bit[kGmiiError];
    return walk(progress, [&](int64_t p, const uint8_t *w) {
        if (!activeEdge(w))
            return;
        const bool enable = en.In(w);
        // The end must be handled first: classify would reset the frame or clear lastWasData.
        if (m_run.lastWasData && !enable)
            byteFrameEnd();
        classify(uint32_t(enable) << 9 | uint32_t(er.In(w)) << 8 | dataBits(w, 8), p);
    });
}

bool VoMII::decodeRgmii(ProgressGate *progress)
{
    SampleCursor &c = *m_cursor;
    const ChannelBit clk = m_bit[kClock], ctl = m_bit[kRgmiiControl];
    const int64_t skew = (m_set.skew ? m_set.skewPosition : kSkewCentre) - kSkewCentre;
    const bool ddr = m_set.rgmiiSpeed == 0;
    bool started = false; // 1 Gb/s: a rising edge began the symbol
    // A frame ends at a symbol whose first control sample is low; at 100/10 Mb/s also when the
    // control fell between its two nibbles (a symbol without enable), or the frame would stay
    // open across the idle symbols and take the next frame's bytes behind them.
    auto symbolDone = [&](uint32_t symbol, bool firstControl) {
        if (m_run.lastWasData && (!firstControl || symbol < 0x200))
            byteFrameEnd();
        classify(symbol, m_run.symbolAt);
    };
    const bool finished = walk(progress, [&](int64_t p, const uint8_t *w) {
        const bool clock = clk.In(w);
        if (clock == m_run.clock)
            return;
        m_run.clock = clock;
        // At 100/10 Mb/s only the chosen edge carries a nibble; at 1 Gb/s both do and the edge
        // setting has no effect.
        if (!ddr && clock == m_set.falling)
            return;
        // data and control as they stand at the skewed sample (without skew: this change's word)
        uint8_t skewed[16];
        const uint8_t *at = w;
        // Clamping keeps the shifted position inside the range; if Peek fails the unskewed word is
        // used.
        if (skew != 0 && c.Peek(std::clamp(p + skew, m_first, m_last), skewed))
            at = skewed;
        const uint32_t nibble = dataBits(at, 4);
        const bool control = ctl.In(at);
        if (ddr) {
            if (clock) {
                m_run.byte = uint8_t(nibble);
                m_run.ctlFirst = control;
                m_run.symbolAt = p;
                started = true;
            } else if (started) {
                // A falling edge without its rising edge is dropped, or nibbles would pair across
                // symbols.
                started = false;
                // Control at the rising edge is enable, and a different level at the falling edge
                // means error. Nibbles 5 and 5 with control high twice give 0x255.
                const uint32_t enable = m_run.ctlFirst, error = m_run.ctlFirst != control;
                symbolDone(enable << 9 | error << 8 | m_run.byte | nibble << 4, m_run.ctlFirst);
            }
            return;
        }
        // The first high control after idle restarts the pairing, so a lone idle nibble cannot
        // shift the frame by half a byte. The aligned flag stops this from repeating until control
        // falls.
        if (control && !m_run.lastWasData && !m_run.aligned) {
            m_run.nibbles = 0;
            m_run.aligned = true;
        }
        if (!control)
            m_run.aligned = false;
        if (m_run.nibbles == 0) {
            m_run.byte = uint8_t(nibble);
            m_run.ctlFirst = control;
            m_run.symbolAt = p;
            m_run.nibbles = 1;
        } else {
            m_run.nibbles = 0;
            // The second control sample alone sets enable, and there is no error bit at this
            // speed: nibbles 5 and 0xD with control high give 0x2D5.
            symbolDone((control ? 0x200u : 0u) | m_run.byte | nibble << 4, m_run.ctlFirst);
        }
    });
    if (finished)
        record(kIdle, c.RangeEnd());
    return finished;
}
