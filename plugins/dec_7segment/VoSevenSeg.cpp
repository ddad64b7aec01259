#include "plugins/dec_7segment/VoSevenSeg.h"

#include "plugins/dec_7segment/SegmentPatternTable.h"
#include "plugins/dec_7segment/SevenSegSettings.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <memory>

namespace SevenSeg {

bool VoSevenSeg::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    if (Codes().Count() != 0 || Positions().Count() != 0)
        ResetStores();
    const SampleRange range = ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, DecodeRangeRule{});
    m_first = range.start;
    m_last = range.end;
    m_point = PointDecoded(cfg);
    m_anode = CommonAnode(cfg);
    // The point's word is read only when the point is decoded: with it off nothing writes it.
    const int inputs = m_point ? 8 : 7;
    if (!ChannelsUsable(cfg, inputs))
        return false;
    for (int k = 0; k < inputs; ++k)
        m_channels[k] = cfg->iChannelMap[k];
    auto cursor = std::make_unique<SampleCursor>();
    cursor->Init(cfg, m_first, m_last);
    cursor->ClearChannels();
    for (int k = 0; k < inputs; ++k)
        cursor->AddChannel(m_channels[k]);
    Decode(*cursor);
    return true;
}

bool VoSevenSeg::Decode(SampleCursor &cursor)
{
    // The table's answer for every pattern of the seven lines, as their levels: a look-up a
    // stretch instead of a search.
    uint8_t match[128];
    for (uint32_t levels = 0; levels < 128; ++levels)
        match[levels] = uint8_t(MatchPattern(m_anode ? ~levels & 0x7F : levels));
    ChangeBit bit[8];
    for (int k = 0; k < (m_point ? 8 : 7); ++k)
        bit[k] = ChangeBit(m_channels[k]);
    const bool pointLitLevel = !m_anode;
    // Segments A-G on seven channels in a row below channel 64 (as the defaults put them): the
    // levels are one shift of the change's low word instead of seven tests.
    int shift = m_channels[0] >= 0 && m_channels[0] + 6 < 64 ? m_channels[0] : -1;
    for (int k = 1; k < 7 && shift >= 0; ++k)
        if (m_channels[k] != shift + k)
            shift = -1;

    uint8_t word[16] = {};
    if (!cursor.Seek(m_first, word))
        return false;
    constexpr int kBatch = 128;
    CursorChange batch[kBatch];
    int n = cursor.NextChanges(batch, kBatch);
    if (n <= 0)
        return false;
    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    positions.Append(batch[0].position);
    // The stretch before the first change is not examined: its start is not a change.
    CursorChange previous = batch[0];
    int p = -100;
    int i = 1;
    for (;;) {
        if (PluginStopRequested(m_cfg))
            return false; // no closing record
        for (; i < n; ++i) {
            const CursorChange &c = batch[i];
            uint32_t levels = 0;
            if (shift >= 0) {
                levels = uint32_t(previous.low >> shift) & 0x7F;
            } else {
                for (int k = 0; k < 7; ++k)
                    levels |= uint32_t(bit[k].In(previous)) << k;
            }
            const int r = match[levels];
            if (r != 16) {
                if (p == 16) {
                    codes.Append(kNoDigit);
                    positions.Append(previous.position);
                }
                uint32_t code = uint32_t(r);
                if (m_point && bit[7].In(previous) == pointLitLevel)
                    code += kPointLit;
                codes.Append(code);
                positions.Append(c.position);
            }
            p = r;
            previous = c;
        }
        n = cursor.NextChanges(batch, kBatch);
        if (n <= 0)
            break;
        i = 0;
    }
    codes.Append(kNoDigit);
    return true;
}

int64_t VoSevenSeg::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded)
        return 0;
    PublishStores(cfg);
    return Codes().Count();
}

} // namespace SevenSeg
