/*
 * Turns the edges on the SCL and SDA channels into records, each a code with a start position, in
 * one forward pass over the chosen sample range. DecodeRoutine goes through RunDecode, which
 * resets the stores and puts default settings in place before decode reads them. decode loads the
 * conversion table if it is on, then walks the bus changes, optionally dropping glitches with one
 * look-ahead cursor per line, and feeds the remaining SCL rises to a bit state machine. Within a
 * transfer a record is written late, once a later clock or edge has settled what it is and where
 * the next one begins.
 */
#include "plugins/dec_i2c_table/VoI2C_CvtTab.h"

#include "plugins/dec_i2c_table/I2cCvtTabSettings.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kBatch = 128;
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

// Choices 1 to 6 pick a capture mark; 0 and anything above 6 give sample 0 for the start and the
// capture's end for the end, so an out-of-range setting still yields a position.
int64_t choicePosition(const _PLUGINCFG *cfg, uint32_t choice, bool end)
{
    if (choice == 0)
        return end ? CaptureEnd(cfg) : 0;
    return choice <= 6 ? CaptureMark(cfg, choice) : (end ? CaptureEnd(cfg) : 0);
}

// One line's glitch look-ahead: its own cursor, watching that line alone.
struct GlitchLine {
    SampleCursor cursor;
    int64_t next = -1; // the line cursor's latest change

    // Whether the line's edge at k is undone less than `width` samples later.
    bool glitchAt(int64_t k, int64_t width)
    {
        uint8_t word[16];
        // Moves on to the line's first change after k, which must be the reversal of the edge at
        // k. With width 5, an edge at 100 undone at 103 is a glitch, one undone at 105 is not. The
        // cursor only goes forward, so k must not decrease between calls. If ten steps do not get
        // past k, the edge counts as real.
        for (int steps = 0; next <= k && steps < 10; ++steps)
            if (!cursor.NextChangeMasked(&next, word)) {
                next = kNever;
                break;
            }
        return next > k && next != kNever && next - k < width;
    }
};

} // namespace

void VoI2C_CvtTab::Range(const _PLUGINCFG *cfg, int64_t *first, int64_t *last)
{
    *first = choicePosition(cfg, I2cCvt::StartChoice(cfg), false);
    *last = choicePosition(cfg, I2cCvt::EndChoice(cfg), true);
    if (*first >= *last)
        std::swap(*first, *last);
}

bool VoI2C_CvtTab::RunDecode(_PLUGINCFG *cfg)
{
    // Tested before ResetStores, so a refused run leaves the earlier records in place.
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(this, cfg, 1) & 1))
        return false;
    ResetStores();
    if (!I2cCvt::Marked(cfg))
        I2cCvt::WriteDefaultWords(cfg);
    return decode(cfg);
}

int32_t VoI2C_CvtTab::DecodeRoutine(_PLUGINCFG *cfg)
{
    return RunDecode(cfg) ? int32_t(Positions().Count()) : 0;
}

bool VoI2C_CvtTab::WantsReport(const _PLUGINCFG *cfg, int64_t records) const
{
    return PluginDecoder::WantsReport(cfg, records);
}

bool VoI2C_CvtTab::decode(_PLUGINCFG *cfg)
{
    if (I2cCvt::TableOn(cfg) && !m_table.LoadSelected(I2cCvt::TableIndex(cfg)))
        return false;

    int64_t first = 0, last = 0;
    Range(cfg, &first, &last);
    const int32_t sclChannel = cfg->iChannelMap[0], sdaChannel = cfg->iChannelMap[1];
    SampleCursor bus;
    bus.Init(cfg, first, last);
    bus.ClearChannels();
    bus.AddChannel(sclChannel);
    bus.AddChannel(sdaChannel);
    const int64_t end = bus.RangeEnd();

    const int64_t glitch = I2cCvt::GlitchWidth(cfg);
    GlitchLine lines[2];
    uint8_t word[16] = {};
    if (glitch > 0)
        for (int l = 0; l < 2; ++l) {
            lines[l].cursor.Init(cfg, first, last);
            lines[l].cursor.ClearChannels();
            lines[l].cursor.AddChannel(l == 0 ? sclChannel : sdaChannel);
            lines[l].cursor.Seek(first, word);
        }
    bus.Seek(first, word);
    // The levels at the range start seed the edge detection, so a line that is already high there
    // does not count as a rise.
    bool scl = SampleCursor::Bit(word, sclChannel), sda = SampleCursor::Bit(word, sdaChannel);
    const ChangeBit sclBit(sclChannel), sdaBit(sdaChannel);

    const bool stretchMode = I2cCvt::ClockStretch(cfg);
    const double threshold = I2cCvt::StretchThreshold(cfg);
    enum State { kNoFrame, kAddress, kDirection, kAcknowledge, kData } state = kNoFrame;
    bool anyStart = false, startPending = false, stopPending = false, startTaken = false;
    int addressCount = 0;
    uint32_t address = 0, addressBits = 0, direction = 0, ack = 0, dataByte = 0, dataBits = 0, index = 0;
    uint32_t dataKind = 0x90000000u, startCode = 0xE0000000u;
    // pending is where the next record begins. store writes a record there and moves it to that
    // record's end, which keeps the records contiguous and in ascending order.
    int64_t pending = 0, startFall = 0, stopRise = 0, sdaFall = -1, addressAt = 0, sclFall = -1;
    bool ackHeld = false;
    uint32_t ackCode = 0;
    int64_t ackAt = 0, ackNext = 0;
    auto store = [&](uint32_t code, int64_t next) {
        AddRecord(code, pending);
        pending = next;
    };
    auto resolveAck = [&]() {
        if (ackHeld) {
            AddRecord(ackCode, ackAt);
            pending = ackNext;
            ackHeld = false;
        }
    };

    ProgressGate progress = ProgressGate::Pass(cfg, first, last, 1);
    // Batches only limit how many changes are fetched at once; all bus state lives outside the
    // loop, so a transfer may span several.
    CursorChange batch[kBatch];
    for (int n; (n = bus.NextChanges(batch, kBatch)) > 0;) {
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            const int64_t k = c.position;
            if (!progress.Step(k))
                return true; // stopped: no closing records
            bool sclNow = sclBit.In(c), sdaNow = sdaBit.In(c);
            if (glitch > 0) {
                // Keeping the old level hides both edges of the glitch: when the line returns, its
                // level equals scl again and no edge is seen.
                if (sclNow != scl && lines[0].glitchAt(k, glitch))
                    sclNow = scl;
                if (sdaNow != sda && lines[1].glitchAt(k, glitch))
                    sdaNow = sda;
            }
            const bool sclRose = sclNow && !scl, sclFell = !sclNow && scl;
            const bool sdaRose = sdaNow && !sda, sdaFell = !sdaNow && sda;
            scl = sclNow;
            sda = sdaNow;
            if (sdaFell)
                sdaFall = k;
            if (sclFell && startTaken)
                sclFall = k;

            bool stopHere = false;
            // SCL must be high both before and after the change. An SDA edge in the same sample as
            // an SCL edge is therefore neither START nor STOP.
            if (scl && !sclRose) {
                if (sdaFell) {
                    startPending = true;
                    startFall = k;
                } else if (sdaRose) {
                    // A START that no clock followed began no transfer: the STOP ends what the
                    // bus held before it, instead of waiting to cut off the next transfer.
                    startPending = false;
                    stopPending = true;
                    stopHere = true;
                    stopRise = k;
                }
            }
            // An acknowledge whose next clock was not ended by a STOP gets its record.
            if (ackHeld && !stopHere && !stretchMode)
                resolveAck();

            bool takeBit = sclRose;
            // A START takes effect only at the next SCL rise, which is also the clock of the first
            // address bit, so takeBit stays true and the state machine reads that bit in the same
            // pass.
            if (startPending) {
                if (sclRose) {
                    if (!anyStart)
                        pending = 0;
                    anyStart = true;
                    if (!stretchMode) {
                        store(kIdle, startFall);
                        startCode = 0xE0000000u | (startTaken ? 1u : 0u);
                    }
                    startTaken = true;
                    startPending = false;
                    addressCount = 0;
                    index = 0;
                    state = kAddress;
                    address = 0;
                    addressBits = 0;
                    // Forgets the fall between the START and its first clock, so that low phase is
                    // not measured as a stretch.
                    sclFall = -1;
                }
            } else if (stopPending) {
                if (startTaken && !stretchMode) {
                    int64_t base = ackHeld ? ackAt : pending;
                    // SDA falling after the slot began splits the slot. With the acknowledge clock
                    // at 100, SDA falling at 105 and rising at 115 under a high SCL, the close
                    // record begins at 100, the STOP at 105 and the next record at 115.
                    if ((ackHeld || dataBits > 1) && sdaFall > base && sdaFall < stopRise) {
                        AddRecord(kClose, base);
                        base = sdaFall;
                    }
                    // Drops the held acknowledge without writing it, because the STOP has taken
                    // its slot.
                    ackHeld = false;
                    pending = base;
                    // addressCount is still 0 if the acknowledge clock never came; such a fragment
                    // ends as idle, not as a STOP.
                    store(addressCount > 0 ? kStop : kIdle, stopRise);
                    state = kNoFrame;
                }
                startTaken = false;
                stopPending = false;
                takeBit = false;
            }
            if (!takeBit)
                continue;

            if (stretchMode) {
                // Example with threshold 50: SCL low from 1000 to 1080 writes 0 up to 1000, then
                // the length 80 at 1000, and the next record begins at 1080. Lengths are capped to
                // fit the 32-bit code.
                if (startTaken && sclFall >= 0 && double(k - sclFall) >= threshold) {
                    const uint64_t length = std::min<uint64_t>(uint64_t(k - sclFall), 0xFFFFFFFFull);
                    store(0, sclFall);
                    store(uint32_t(length), k);
                }
                continue;
            }
            const uint32_t bit = sda ? 1 : 0;
            switch (state) {
            case kAddress:
                if (addressBits < 7) {
                    if (addressBits == 0)
                        addressAt = k;
                    // Bits arrive most significant first: 1,0,1,0,0,0,0 gives 0x50.
                    address = (address << 1) | bit;
                    ++addressBits;
                    break;
                }
                // The direction bit's clock: the START and the address are complete.
                AddRecord(startCode, pending);
                pending = addressAt;
                store(0xD0000000u | address, k);
                direction = bit;
                state = kDirection;
                break;
            case kDirection:
                // This is the ninth clock: the direction record gets the eighth clock's slot, and
                // the level read now is the acknowledge.
                store(0xC0000000u | direction, k);
                ack = bit;
                ++addressCount;
                dataKind = direction ? 0xA0000000u : 0x90000000u;
                state = kAcknowledge;
                break;
            case kAcknowledge:
                // This clock is either the first data bit or the rise before a STOP or repeated
                // START. The acknowledge is held until the next change tells, while the bit is
                // already kept as bit 7 of a possible byte.
                ackHeld = true;
                ackCode = 0xB0000000u | ack;
                ackAt = pending;
                ackNext = k;
                dataByte = bit << 7;
                dataBits = 1;
                state = kData;
                break;
            case kData:
                if (dataBits < 8) {
                    dataByte |= bit << (7 - dataBits);
                    ++dataBits;
                    break;
                }
                // Reached on the clock after the eighth bit, so the byte spans from its first
                // bit's clock to here, and this clock's level is its acknowledge. A byte cut short
                // before this clock gets no data record.
                store(DataCode(dataKind, index, dataByte), k);
                index = std::min(index + 1, kMaxIndex);
                ack = bit;
                state = kAcknowledge;
                break;
            case kNoFrame:
                break;
            }
        }
    }
    // No STOP followed the held acknowledge, so it is written after all. This must precede the
    // closing records because it moves pending.
    if (!stretchMode)
        resolveAck();
    if (!anyStart) {
        // Nothing began: the closing idle record alone.
        AddRecord(stretchMode ? 0 : kIdle, end);
        return true;
    }
    // The first record fills the gap from pending to the range end; the second starts at the end
    // and so gives the first its limit.
    store(stretchMode ? 0 : kIdle, end);
    AddRecord(kIdle, end);
    return true;
}
