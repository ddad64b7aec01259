/*
 * Decodes the CLK and DATA levels into record words with a state machine driven by rising CLK
 * edges. Setup checks the host's data and the channels, resolves the range and hands a cursor to
 * Decode, which appends a record at the edge where a field ends. PublishRecords then hands the
 * stores to the host. The range members are also what progress is measured against, so setRange
 * must come before Decode.
 */
#include "plugins/dec_codec_ssi/VoCODEC_SSI.h"

#include "plugins/dec_codec_ssi/CodecSsiSettings.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

namespace {

constexpr uint32_t word(uint32_t type, uint32_t value = 0) { return type << 28 | value; }

// The walk's state, held in locals over a batch.
struct Walk {
    // States 0 and 1 wait for the sync bit and its end. A read goes on through 2, 3 and 4, a write
    // through 10 and 11. i counts address bits and j data bits.
    int state = 0;
    int i = 0, j = 0;
    uint32_t a = 0, d = 0;
    bool clock = false, data = false;
};

} // namespace

void VoCODEC_SSI::setRange(_PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.end0 = DecodeRangeRule::End0::kCaptureEndLess1;
    rule.swap = DecodeRangeRule::Swap::kWhenNotGreater;
    const SampleRange range = ResolveDecodeRange(cfg, CodecSsi::kRangeFrom, CodecSsi::kRangeTo, rule);
    m_first = range.start;
    m_last = range.end;
}

bool VoCODEC_SSI::Setup(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    // A refusal returns before the stores are reset; unusable channels are found after it and so
    // give an empty result.
    if (DataCheckRefuses(this, cfg))
        return false;
    ResetStores();
    if (!ChannelsUsable(cfg, 2)) {
        // The kit's channel guard: nothing to walk, the empty result.
        return true;
    }
    setRange(cfg);
    SampleCursor cursor;
    cursor.Init(cfg, m_first, m_last);
    cursor.ClearChannels();
    cursor.AddChannel(cfg->iChannelMap[0]);
    cursor.AddChannel(cfg->iChannelMap[1]);
    // A stop requested by the host is not passed on: the cursor is still destroyed, and the
    // records found so far stay in the stores.
    Decode(cursor);
    cursor.Destroy();
    return true;
}

bool VoCODEC_SSI::Decode(SampleCursor &cursor)
{
    Positions().Append(0);
    uint8_t start[16] = {};
    cursor.Seek(0, start);
    const ChangeBit clockBit(m_cfg->iChannelMap[0]), dataBit(m_cfg->iChannelMap[1]);
    Walk s; // the previous levels start as 0, whatever the lines hold at the range start
    auto append = [&](uint32_t code, int64_t position) { AddRecord(code, position); };
    CursorChange batch[256];
    for (int n; (n = cursor.NextChanges(batch, 256)) > 0;) {
        if (!UpdateProgress(m_cfg, m_first, m_last, batch[n - 1].position, 0))
            return false;
        for (int k = 0; k < n; ++k) {
            const CursorChange &c = batch[k];
            const bool clock = clockBit.In(c), data = dataBit.In(c);
            const bool edge = !s.clock && clock;
            // Address and data bits use the level before the edge, while the tests for sync, read
            // or write and the end of the turnaround use the level at the edge. The two differ
            // when both lines change at the same sample.
            const uint32_t bit = edge && s.data ? 1 : 0; // DATA just before the edge
            const int64_t at = c.position;
            switch (s.state) {
            case 0:
                s.a = s.d = 0;
                s.i = s.j = 0;
                if (edge && data) {
                    append(word(CodecSsi::kIdle), at);
                    s.state = 1;
                }
                break;
            case 1:
                if (edge) {
                    append(word(CodecSsi::kSync), at);
                    s.state = data ? 2 : 10;
                }
                break;
            case 2:
            case 10:
                if (edge) {
                    if (s.i == 0)
                        append(word(s.state == 2 ? CodecSsi::kRead : CodecSsi::kWrite), at);
                    // Nine edges shift the address in, highest bit first; the tenth closes the
                    // record.
                    if (s.i < 9) {
                        s.a = 2 * s.a + bit;
                        ++s.i;
                    } else {
                        append(word(CodecSsi::kAddress, s.a & 0x1FF), at);
                        if (s.state == 2) {
                            s.state = 3;
                        } else {
                            // The tenth address edge is also the first of the write's data.
                            s.state = 11;
                            s.d = bit;
                            s.j = 1;
                        }
                    }
                }
                break;
            case 3:
                if (edge && data) {
                    append(word(CodecSsi::kTurnaround), at);
                    s.state = 4;
                }
                break;
            case 4:
            case 11:
                if (edge) {
                    // The first edge after the turnaround closes a second SYNC record and already
                    // delivers the first data bit. The ninth edge closes the data.
                    if (s.state == 4 && s.j == 0)
                        append(word(CodecSsi::kSync), at);
                    if (s.j < 8) {
                        s.d = 2 * s.d + bit;
                        ++s.j;
                    } else {
                        append(word(CodecSsi::kData, s.d & 0xFF), at);
                        s.state = 0;
                    }
                }
                break;
            default: s.state = 0; break;
            }
            s.clock = clock;
            s.data = data;
        }
    }
    // Reached only when the walk was not stopped; a stopped decode has no closing Idle.
    append(word(CodecSsi::kIdle), cursor.RangeEnd());
    return true;
}

int64_t VoCODEC_SSI::PublishRecords(_PLUGINCFG *cfg, bool)
{
    PublishStores(cfg);
    return Codes().Count();
}
