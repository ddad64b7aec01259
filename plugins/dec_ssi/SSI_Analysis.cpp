#include "plugins/dec_ssi/SSI_Analysis.h"

#include "plugins/dec_ssi/SsiSettings.h"

#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cstring>

using namespace Ssi;

namespace {

constexpr int kBatch = 128;
constexpr int32_t kDecodeDone = 900; // the decode's share of the progress word

// The pass's state between changes.
struct Walk {
    int mode = 0;
    bool sck = false, fs = false, data = false; // levels of the previous word
    bool frame = false;
    int words = 0;  // words of the frame so far
    int bits = 0;   // bits of the word so far
    uint32_t value = 0;
};

} // namespace

bool SSI_Analysis::RunDecode(_PLUGINCFG *cfg)
{
    if (DataCheckRefuses(this, cfg))
        return false;
    SampleCursor cursor;
    ResetStores();
    const int32_t sck = cfg->iChannelMap[kSck], fs = cfg->iChannelMap[kFs], data = cfg->iChannelMap[kData];
    const SampleRange range = Range(cfg);
    cursor.Init(cfg, range.start, range.end);
    cursor.ClearChannels();
    cursor.AddChannel(sck);
    cursor.AddChannel(fs);
    cursor.AddChannel(data);
    const int64_t start = cursor.RangeStart(), end = std::max(cursor.RangeEnd(), start);

    int64_t positions = 0, codes = 0;
    const auto position = [&](int64_t p) {
        Positions().Append(p);
        ++positions;
    };
    const auto code = [&](uint32_t c) {
        Codes().Append(c);
        ++codes;
    };

    Walk w;
    w.mode = ModeOf(cfg);
    const ChannelBit sckAt(sck), fsAt(fs), dataAt(data);
    // The word one sample before the range: a change at the range start is a change too.
    uint8_t word[16] = {}, before[16] = {};
    const bool inRange = cursor.Seek(start, word);
    if (start > 0 && cfg->pfnSample)
        cfg->pfnSample(start - 1, before);
    else
        std::memcpy(before, word, sizeof before);
    w.sck = sckAt.In(before);
    w.fs = fsAt.In(before);
    w.data = dataAt.In(before);
    position(start);
    code(kGap);

    const auto step = [&](int64_t p, bool nowSck, bool nowFs, bool nowData) {
        const bool sckFalls = w.sck && !nowSck, sckChanges = w.sck != nowSck;
        const bool fsRises = !w.fs && nowFs, fsFalls = w.fs && !nowFs;
        // A bit, and the word it completes.
        const auto takeBit = [&] {
            if (w.bits == 0 && w.mode != 0)
                position(p);
            w.value = w.value << 1 | uint32_t(nowData);
            if (++w.bits == 8) {
                code((w.words == 0 ? kFirstWord : kLaterWord) | (w.value & 0xFF));
                ++w.words;
                w.bits = 0;
                w.value = 0;
            }
        };
        const auto closeCut = [&] {
            if (w.bits) {
                code(kGap);
                w.bits = 0;
                w.value = 0;
            }
        };
        switch (w.mode) {
        case 0: // Normal, transmit: FS high frames one word
            if (fsRises) {
                position(p);
                w.frame = true;
                w.words = 0;
            }
            if (w.frame && nowFs && sckFalls)
                takeBit();
            if (fsFalls) {
                closeCut();
                position(p);
                code(kIdle);
                w.frame = false;
            }
            break;
        case kReceive: // Normal, receive: FS rising starts a frame, bits go on until the next
        case kReceive | kNetwork:
            // The receiver sees the frame sync at a clock edge: a fall at the sync's rise is the
            // old frame's, and the new frame's bits begin at the next fall.
            if (w.frame && sckFalls)
                takeBit();
            if (fsRises) {
                closeCut();
                w.frame = true;
                w.words = 0;
            }
            break;
        default: // Network, transmit: the frame follows FS, looked at when SCK changes
            if (sckChanges && !w.frame && nowFs) {
                w.frame = true;
                w.words = 0;
            }
            if (sckFalls && w.frame && nowFs)
                takeBit();
            if (sckChanges && w.frame && !nowFs) {
                closeCut();
                position(p);
                code(kIdle);
                w.frame = false;
            }
            break;
        }
        w.sck = nowSck;
        w.fs = nowFs;
        w.data = nowData;
    };

    // One step a stored change, however short the range: the progress is a fraction of it.
    ProgressGate progress(cfg, start, kDecodeDone, end - start, 0, kDecodeDone);
    if (inRange) {
        const bool s0 = sckAt.In(word), f0 = fsAt.In(word), d0 = dataAt.In(word);
        if (s0 != w.sck || f0 != w.fs || d0 != w.data)
            step(start, s0, f0, d0);
        const ChangeBit sckBit(sck), fsBit(fs), dataBit(data);
        CursorChange batch[kBatch];
        for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
            if (PluginStopRequested(cfg))
                return false;
            for (int i = 0; i < n; ++i) {
                const CursorChange &c = batch[i];
                step(c.position, sckBit.In(c), fsBit.In(c), dataBit.In(c));
            }
            progress.At(batch[n - 1].position);
        }
    }
    if (PluginStopRequested(cfg))
        return false;
    if (w.bits || positions == codes + 1)
        code(kGap);
    if (codes == 0 || positions != codes) {
        ResetStores();
        return false;
    }
    position(end);
    code(kGap);
    if (PluginLoadProgress(cfg) < kDecodeDone)
        PluginStoreProgress(cfg, kDecodeDone);
    return true;
}

int64_t SSI_Analysis::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    const int64_t n = Positions().Count();
    if (Codes().Count() != n)
        return 0;
    if (!decoded)
        return n == 0 ? -1 : 0; // nothing published: no record may be read
    PublishStores(cfg);
    return n - 1;
}

bool SSI_Analysis::WantsReport(const _PLUGINCFG *cfg, int64_t records) const
{
    return records != 0 && cfg->szReportName[0] != 0;
}
