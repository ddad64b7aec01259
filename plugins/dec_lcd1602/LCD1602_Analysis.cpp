/*
 * Decodes a capture into two parallel stores: the position where a strobe of E rises and the code
 * latched where it falls. Decode puts the sample range and the channels in members, which walk8 or
 * walk4 then use while stepping through batches of line changes. A walk that reaches the end of
 * the range leaves through close, which adds the closing record and checks that both stores are
 * equally long. PublishRecords hands the stores over, so it belongs after Decode.
 */
#include "plugins/dec_lcd1602/LCD1602_Analysis.h"

#include "plugins/dec_lcd1602/Lcd1602Settings.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

using namespace Lcd1602;

namespace {

constexpr int kBatch = 256;

// The value of `count` lines, the first one the most significant bit.
struct LineValue {
    // The count must not exceed 8, the size of bits.
    LineValue(const int32_t *channels, int count) : n(count)
    {
        for (int i = 0; i < count; ++i)
            bits[i] = ChangeBit(channels[i]);
    }
    uint32_t operator()(const CursorChange &c) const
    {
        // Shifting left makes the first line the top bit: four lines at 0, 1, 0, 0 give 4.
        uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v = v << 1 | (bits[i].In(c) ? 1u : 0u);
        return v;
    }
    ChangeBit bits[8];
    int n;
};

} // namespace

LCD1602_Analysis::~LCD1602_Analysis()
{
    // The stores are left as they are: bound to an outside host's streams, they are the host's.
    delete m_cursor;
    CloseReport();
}

// RS and RW decide first; the byte's own bits matter only when both are low. There 0x38 has bit 5
// as its highest, takes kKindMasks[5] and becomes 0x02000038.
uint32_t LCD1602_Analysis::Classify(bool rs, bool rw, uint8_t byte)
{
    if (rs)
        return (rw ? kKindMasks[10] : kKindMasks[9]) | byte;
    if (rw)
        return kKindMasks[8] | byte;
    // __builtin_clz is undefined for 0, so a zero byte has to leave before it.
    if (byte == 0)
        return kUnknown;
    // The instruction is named by the byte's highest set bit: bit 0 Screen Clear .. bit 7 DDRAM.
    const int top = 31 - __builtin_clz(uint32_t(byte));
    return kKindMasks[top] | byte;
}

int64_t LCD1602_Analysis::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    (void)decoded;
    PublishStores(cfg);
    const int64_t positions = Positions().Count();
    return positions > 0 ? positions - 1 : 0;
}

bool LCD1602_Analysis::Decode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    // A refusal returns before the resets below, so this method leaves the last decode's cursor
    // and stores in place.
    if (DataCheckRefuses(this, cfg))
        return false;
    delete m_cursor;
    m_cursor = new SampleCursor;
    ResetStores();

    const uint32_t from = Lcd1602::kRangeFrom.get(cfg), to = Lcd1602::kRangeTo.get(cfg);
    // A setting of 0 stands for the capture's own start or end, other values for a mark. The clamp
    // keeps the last sample at 0 when the capture is empty.
    m_firstSample = from == 0 ? 0 : CaptureMark(cfg, from);
    m_lastSample = to == 0 ? std::max<int64_t>(CaptureEnd(cfg) - 1, 0) : CaptureMark(cfg, to);
    // The marks may be set in either order, while the cursor gets the lower sample first.
    if (m_firstSample > m_lastSample)
        std::swap(m_firstSample, m_lastSample);
    m_cursor->Init(cfg, m_firstSample, m_lastSample);
    m_cursor->ClearChannels();

    m_rs = cfg->iChannelMap[kSlotRs];
    m_rw = cfg->iChannelMap[kSlotRw];
    m_e = cfg->iChannelMap[kSlotE];
    const bool four = FourBit(cfg);
    const int lines = four ? 4 : 8;
    // RS, RW and E fill slots 0 to 2, so one loop adds them and the data lines: 11 channels, or 7
    // with four lines.
    for (int k = 0; k < kSlotData + lines; ++k)
        m_cursor->AddChannel(cfg->iChannelMap[k]);
    for (int i = 0; i < lines; ++i)
        m_dataBitChannels[i] = cfg->iChannelMap[kSlotData + i];
    return four ? walk4() : walk8();
}

bool LCD1602_Analysis::close()
{
    PluginStoreProgress(m_cfg, 500);
    // A strobe still open at the end has a position but no code, and that position then serves the
    // closing record. With 3 positions and 2 codes nothing is added here; with 3 and 3 the last
    // sample becomes the fourth position.
    if (Codes().Count() != Positions().Count() - 1)
        Positions().Append(m_lastSample);
    Codes().Append(kUnknown);
    return Codes().Count() == Positions().Count();
}

bool LCD1602_Analysis::walk8()
{
    SampleCursor &cursor = *m_cursor;
    const int64_t rangeStart = cursor.RangeStart(), rangeEnd = cursor.RangeEnd();
    uint8_t word[16] = {};
    cursor.Seek(rangeStart, word);
    // Starting from E's real level keeps a range that begins with E high from showing a false
    // rising edge; its first fall is skipped because nothing is armed.
    bool prevE = SampleCursor::Bit(word, m_e);
    bool armed = false;
    // Scales the walk to 0..500: a range of 100000 samples gives 200, and 100000 / 200 = 500.
    // Below 1000 samples it is 0, hence the test before dividing.
    const int64_t divisor = 2 * ((rangeEnd - rangeStart) / 1000);
    const ChangeBit rsBit(m_rs), rwBit(m_rw), eBit(m_e);
    const LineValue data(m_dataBitChannels, 8);
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (PluginStopRequested(m_cfg))
            return false; // what was stored stays, without the closing record
        if (divisor != 0)
            PluginStoreProgress(m_cfg, int32_t((batch[n - 1].position - rangeStart) / divisor));
        for (int k = 0; k < n; ++k) {
            const CursorChange &c = batch[k];
            const bool e = eBit.In(c);
            // Changes of other lines while E stays high match neither branch, so the code takes
            // the levels found at the fall.
            if (!armed && !prevE && e) {
                Positions().Append(c.position);
                armed = true;
            } else if (armed && prevE && !e) {
                Codes().Append(Classify(rsBit.In(c), rwBit.In(c), uint8_t(data(c))));
                armed = false;
            }
            prevE = e;
        }
    }
    return close();
}

bool LCD1602_Analysis::walk4()
{
    SampleCursor &cursor = *m_cursor;
    const int64_t rangeStart = cursor.RangeStart(), rangeEnd = cursor.RangeEnd();
    uint8_t word[16] = {};
    cursor.Seek(rangeStart, word);
    bool prevE = SampleCursor::Bit(word, m_e);
    bool armed = false, haveHigh = false, haveLow = false;
    bool strobeStarted = false; // the armed strobe began a record (appended its position)
    bool latchedRs = false, latchedRw = false;
    uint32_t high = 0, low = 0;
    const int64_t divisor = 2 * ((rangeEnd - rangeStart) / 1000);
    const ChangeBit rsBit(m_rs), rwBit(m_rw), eBit(m_e);
    const LineValue nibble(m_dataBitChannels, 4);
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (PluginStopRequested(m_cfg))
            return false;
        if (divisor != 0)
            PluginStoreProgress(m_cfg, int32_t((batch[n - 1].position - rangeStart) / divisor));
        for (int k = 0; k < n; ++k) {
            const CursorChange &c = batch[k];
            const bool e = eBit.In(c), rs = rsBit.In(c), rw = rwBit.In(c);
            if (!armed) {
                if (!prevE && e) {
                    armed = true;
                    // The second strobe of a byte starts no record of its own.
                    strobeStarted = !(haveHigh && rs == latchedRs && rw == latchedRw);
                    if (strobeStarted)
                        Positions().Append(c.position);
                }
            } else {
                // Any change while E is high ends the strobe; only its falling edge latches.
                if (prevE && !e) {
                    // The first nibble waits here with its RS and RW, across batches too, until a
                    // strobe with the same levels completes it.
                    if (!haveHigh) {
                        latchedRs = rs;
                        latchedRw = rw;
                        high = nibble(c);
                        haveHigh = true;
                    } else if (!haveLow) {
                        if (rs == latchedRs && rw == latchedRw) {
                            low = nibble(c);
                            haveLow = true;
                        } else {
                            // The pending transfer's nibbles came with other RS/RW levels.
                            Codes().Append(kUnknown);
                            latchedRs = rs;
                            latchedRw = rw;
                            high = nibble(c);
                        }
                    }
                } else if (strobeStarted) {
                    // A cancelled strobe that began a record leaves no record: its position
                    // would stand without a code and shift every later record.
                    Positions().DropLast();
                }
                // After a cancelled strobe E is still high, so its later fall finds nothing armed
                // and a new rise is needed. A nibble already waiting is kept.
                armed = false;
            }
            // Nibbles 4 and 1 of a data write give 0x41 and the code 0x00200041, stored against
            // the first strobe's position.
            if (haveHigh && haveLow) {
                Codes().Append(Classify(latchedRs, latchedRw, uint8_t(high << 4 | low)));
                haveHigh = haveLow = false;
            }
            prevE = e;
        }
    }
    return close();
}
