/*
 * Decodes a strobed parallel-port transfer into code and position records. RunDecode walks the
 * changes of the chosen range, collects the byte and its kind at the strobes, and closes the cycle
 * when the wait line falls. PublishRecords then hands the filled stores to the host, so it has to
 * run after RunDecode and be given its result.
 */
#include "plugins/dec_lpt/LptDecoder.h"

#include "plugins/dec_lpt/LptSettings.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstdint>

using namespace Lpt;

namespace {

// One cycle's state: a strobe's rising edge replaces the read or written bit, while the address
// and data bits add up until the wait line falls. Both of those set in one cycle make it an error.
enum Flag : uint32_t { kRead = 1, kWritten = 2, kAddressBit = 4, kDataBit = 8 };

} // namespace

bool LptDecoder::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    const LptSettings settings(cfg);
    PluginStoreStopWord(cfg->pStopWord, 0);
    // Records are appended, so those of an earlier run must go first.
    if (Codes().Count() != 0)
        ResetStores();
    ChangeBit data[8];
    // The eight data lines sit on consecutive channels, with data[0] as the lowest bit.
    for (int n = 0; n < 8; ++n)
        data[n] = ChangeBit(settings.Channel(kData0) + n);
    const ChangeBit write(settings.Channel(kWrite)), wait(settings.Channel(kWait)),
        dstrb(settings.Channel(kDataStrobe)), astrb(settings.Channel(kAddressStrobe));
    const int64_t start = settings.From() ? SampleInfoWord(cfg, settings.From()) : 0;
    const int64_t end = SampleInfoWord(cfg, settings.To());

    SampleCursor cursor;
    cursor.Init(cfg, start, end);
    // No channel mask (Init watches every channel): every change of the sample word counts.
    uint8_t word[16] = {};
    if (cursor.Seek(cursor.RangeStart(), word)) {
        const ChannelBit waitBit(settings.Channel(kWait)), dBit(settings.Channel(kDataStrobe)),
            aBit(settings.Channel(kAddressStrobe));
        // Starting from the levels at the range start keeps a line that is already low there from
        // counting as an edge.
        bool prevWait = waitBit.In(word), prevD = dBit.In(word), prevA = aBit.In(word);
        // -1 means that no strobe has fallen since the last cycle ended.
        int64_t h = -1;
        uint32_t flags = 0, byte = 0;
        const int64_t first = cursor.RangeStart();
        // A range of 100000 samples gives d = 200, hence about 500 progress steps. Below 1000
        // samples d is 0, and the INT64_MAX threshold then keeps the division by d from being
        // reached.
        const int64_t d = 2 * ((cursor.RangeEnd() - first) / 1000);
        // The progress word changes once every d samples: stored where it does, not at every
        // change, with the values the division at every change would give.
        int64_t progressAt = d != 0 ? first : INT64_MAX;
        CursorChange batch[128];
        for (int count; (count = cursor.NextChanges(batch, 128)) > 0;) {
            // A stop is noticed once per batch of up to 128 changes; the records made so far stay
            // in the stores.
            if (PluginStopRequested(cfg))
                break;
            for (int i = 0; i < count; ++i) {
                const CursorChange &c = batch[i];
                const int64_t p = c.position;
                if (p >= progressAt) {
                    const int64_t value = (p - first) / d;
                    PluginStoreProgress(cfg, int32_t(value));
                    // With first = 0 and d = 200, a change at 450 stores 2 and sets the next
                    // threshold to 600, even if steps were skipped.
                    progressAt = first + (value + 1) * d;
                }
                const bool nWait = wait.In(c), nD = dstrb.In(c), nA = astrb.In(c);
                // A strobe's rising edge samples the byte; /nWrite tells a read from a write.
                auto strobe = [&](bool was, bool now, uint32_t kindBit) {
                    if (was == now)
                        return;
                    if (!now) {
                        // The falling edge marks where the record will start; a later fall in the
                        // same cycle moves it.
                        h = p;
                        return;
                    }
                    flags &= ~(kRead | kWritten);
                    byte = 0;
                    for (int n = 7; n >= 0; --n)
                        byte = byte << 1 | (data[n].In(c) ? 1u : 0u);
                    flags |= kindBit | (write.In(c) ? kRead : kWritten);
                };
                // Both strobes are handled before the wait line, so a strobe rising in the same
                // change as the wait line falls still delivers its byte.
                strobe(prevD, nD, kDataBit);
                strobe(prevA, nA, kAddressBit);
                if (prevWait && !nWait) {
                    if (h != -1) {
                        // The error code stands if a strobe fell but none rose before the wait
                        // line did fall, since no kind bit is set then.
                        uint32_t code = kLptError;
                        if ((flags & kAddressBit) && (flags & kDataBit))
                            code = kLptError;
                        else if ((flags & kAddressBit) && (flags & kRead))
                            code = byte << 16 | kLptReadAddress;
                        else if ((flags & kAddressBit) && (flags & kWritten))
                            code = byte << 16 | kLptWriteAddress;
                        else if ((flags & kDataBit) && (flags & kRead))
                            code = byte << 16 | kLptReadData;
                        else if ((flags & kDataBit) && (flags & kWritten))
                            code = byte << 16 | kLptWriteData;
                        AddRecord(code, h);
                    }
                    // Each fall of the wait line adds an idle record, even without a strobe before
                    // it. A cycle still open at the range end leaves no record.
                    AddRecord(kLptIdle, p);
                    flags = 0;
                    h = -1;
                }
                prevWait = nWait;
                prevD = nD;
                prevA = nA;
            }
        }
    }
    // An empty result counts as failure, as do stores of unequal length, because each code needs
    // its position.
    return Positions().Count() != 0 && Positions().Count() == Codes().Count();
}

int64_t LptDecoder::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    // Nothing is published after a failed or empty decode, and the host gets a count of 0.
    if (!decoded || Codes().Count() == 0 || Positions().Count() == 0)
        return 0;
    PublishStores(cfg);
    return Positions().Count();
}
