#include "plugins/dec_lpt/LptDecoder.h"

#include "plugins/dec_lpt/LptSettings.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

using namespace Lpt;

namespace {

enum Flag : uint32_t { kRead = 1, kWritten = 2, kAddressBit = 4, kDataBit = 8 };

} // namespace

bool LptDecoder::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    const LptSettings settings(cfg);
    PluginStoreStopWord(cfg->pStopWord, 0);
    if (Codes().Count() != 0)
        ResetStores();
    ChannelBit data[8];
    for (int n = 0; n < 8; ++n)
        data[n] = ChannelBit(settings.Channel(kData0) + n);
    const ChannelBit write(settings.Channel(kWrite)), wait(settings.Channel(kWait)),
        dstrb(settings.Channel(kDataStrobe)), astrb(settings.Channel(kAddressStrobe));
    const int64_t start = settings.From() ? SampleInfoWord(cfg, settings.From()) : 0;
    const int64_t end = SampleInfoWord(cfg, settings.To());

    SampleCursor cursor;
    cursor.Init(cfg, start, end);
    // No channel mask (Init watches every channel): every change of the sample word counts.
    uint8_t word[16] = {};
    if (cursor.Seek(cursor.RangeStart(), word)) {
        bool prevWait = wait.In(word), prevD = dstrb.In(word), prevA = astrb.In(word);
        int64_t h = -1;
        uint32_t flags = 0, byte = 0;
        const int64_t first = cursor.RangeStart();
        const int64_t d = 2 * ((cursor.RangeEnd() - first) / 1000);
        int64_t p = 0;
        while (cursor.NextChange(&p, word)) {
            if (PluginStopRequested(cfg))
                break;
            if (d != 0)
                PluginStoreProgress(cfg, int32_t((p - first) / d));
            const bool nWait = wait.In(word), nD = dstrb.In(word), nA = astrb.In(word);
            // A strobe's rising edge samples the byte; /nWrite tells a read from a write.
            auto strobe = [&](bool was, bool now, uint32_t kindBit) {
                if (was == now)
                    return;
                if (!now) {
                    h = p;
                    return;
                }
                flags &= ~(kRead | kWritten);
                byte = 0;
                for (int n = 7; n >= 0; --n)
                    byte = byte << 1 | (data[n].In(word) ? 1u : 0u);
                flags |= kindBit | (write.In(word) ? kRead : kWritten);
            };
            strobe(prevD, nD, kDataBit);
            strobe(prevA, nA, kAddressBit);
            if (prevWait && !nWait) {
                if (h != -1) {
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
                AddRecord(kLptIdle, p);
                flags = 0;
                h = -1;
            }
            prevWait = nWait;
            prevD = nD;
            prevA = nA;
        }
    }
    return Positions().Count() != 0 && Positions().Count() == Codes().Count();
}

int64_t LptDecoder::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded || Codes().Count() == 0 || Positions().Count() == 0)
        return 0;
    PublishStores(cfg);
    return Positions().Count();
}
