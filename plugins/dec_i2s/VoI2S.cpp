#include "plugins/dec_i2s/VoI2S.h"

#include "plugins/dec_i2s/I2sSettings.h"
#include "plugins/framework/audio/AudioPlayer.h"
#include "plugins/framework/audio/AudioRates.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cmath>

namespace {

// A rate (or a pulse width) computed in double arithmetic as the 32-bit word that keeps it: any
// sample rate up to the largest 64-bit one gives a value inside the word.
int32_t rateWord(double hz)
{
    if (!(hz > 0))
        return 0;
    return hz >= 2147483647.0 ? 2147483647 : int32_t(hz);
}

// The walk's state, held in locals over a batch.
struct Walk {
    bool started = false, primed = false;
    bool prevWs = false, prevSck = false, lastWs = false;
    uint64_t word = 0;
    int count = 0;
    int64_t wordPos = 0;
};

} // namespace

bool VoI2S::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    m_headers = 0;
    if (DataCheckRefuses(this, cfg))
        return false;
    if (!ChannelsUsable(cfg, 3))
        return false;
    m_sck = cfg->iChannelMap[0];
    m_ws = cfg->iChannelMap[1];
    m_sd = cfg->iChannelMap[2];
    const uint32_t options = I2s::Options(cfg);
    m_fullScale = I2s::kFullScaleField.get(cfg);
    const SampleRange range = ResolveDecodeRange(cfg, options, I2s::kRangeFrom.Shift(), I2s::kRangeTo.Shift(),
                                                 DecodeRangeRule{});
    m_first = range.start;
    m_last = range.end;
    m_dataBits = I2s::DataBits(cfg);
    if (m_dataBits == 0 || m_dataBits > 32)
        return false;
    m_mode = I2s::ModeOf(cfg);
    I2s::EnsureTdmDefaults(cfg);

    SampleCursor cursor;
    cursor.Init(cfg, m_first, m_last);
    cursor.ClearChannels();
    cursor.AddChannel(m_sck);
    cursor.AddChannel(m_ws);
    cursor.AddChannel(m_sd);
    decodeStream(cursor); // a stop only ends the walk: what was found is still rated and exported

    m_playback = cfg->wDecoderFlags & I2s::kPlayback;
    m_save = cfg->wDecoderFlags & I2s::kSaveWav;
    estimateRate(cursor);
    cursor.Destroy();
    return true;
}

void VoI2S::estimateRate(SampleCursor &cursor)
{
    const double rate = double(m_cfg->u64SampleRate);
    m_clockPeriod = rateWord(std::trunc(cursor.EstimateBitPeriod(m_sck, int64_t(m_cfg->u64SampleRate))));
    if (m_clockPeriod == 0)
        return; // no clock: the previous rate stays and nothing is exported
    const double ws = cursor.EstimateBitPeriod(m_ws, int64_t(m_cfg->u64SampleRate));
    // A WS line whose width cannot be measured gives no estimate of its own.
    m_audioRate = ws > 0 ? rateWord(rate / (ws * 2)) : 0;
    const int64_t m = Positions().Count();
    const int64_t n = m - m_headers; // a wide word counts once
    if (m > 2) {
        const int64_t span = Positions().Get(m - 1) - Positions().Get(0);
        if (span > 0) {
            const double x = rate * double(n) / (double(span) * 2.0);
            if (x > 0)
                m_audioRate = rateWord(std::trunc(x + 0.5));
        }
    }
    if (I2s::kAlignRateField.get(m_cfg))
        m_audioRate = int32_t(SnapToCommonRate(m_audioRate, kCommonAudioRates, 13, RateTie::kLower));
    if (m_audioRate <= 0) {
        // Neither estimate found a rate: a file of rate 0 would not play, so none is written.
        PublishStores(m_cfg);
        return;
    }
    writeWav();
}

void VoI2S::appendWideWord(uint32_t header, uint32_t value, int64_t position)
{
    const uint32_t codes[2] = {header, value};
    AddRecords(codes, 2, position);
    ++m_headers;
}

void VoI2S::emitWord(uint32_t word, bool right, int64_t position)
{
    const uint32_t flag = right ? kRight : 0;
    if (m_dataBits <= 16)
        AddRecord(kWord | flag | (word & 0xFFFF), position);
    else
        appendWideWord(kWideHeader | flag, word, position);
}

bool VoI2S::decodeStream(SampleCursor &cursor)
{
    uint8_t start[16] = {};
    cursor.Seek(m_first, start);
    const ChannelBit sckAt(m_sck), wsAt(m_ws), sdAt(m_sd);
    const ChangeBit sckBit(m_sck), wsBit(m_ws), sdBit(m_sd);
    Walk s;
    s.prevWs = wsAt.In(start);
    s.prevSck = sckAt.In(start);
    const int bits = m_dataBits;
    const bool justified = m_mode == I2s::kLeftJustified || m_mode == I2s::kRightJustified;
    if (!justified && m_mode != I2s::kI2s)
        return true; // a mode the decoder does not know decodes nothing
    const bool rightJustified = m_mode == I2s::kRightJustified;
    const uint64_t dataMask = bits >= 32 ? 0xFFFFFFFFull : (uint64_t(1) << bits) - 1;

    CursorChange batch[256];
    for (int n; (n = cursor.NextChanges(batch, 256)) > 0;) {
        if (!UpdateProgress(m_cfg, m_first, m_last, batch[n - 1].position, 0))
            return false;
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            const bool sck = sckBit.In(c), ws = wsBit.In(c);
            const uint64_t sd = sdBit.In(c) ? 1 : 0;
            const bool rising = !s.prevSck && sck, falling = s.prevSck && !sck;
            if (justified) {
                if (ws != s.prevWs) {
                    if (!s.started) {
                        s.started = true;
                        AddRecord(kIdle, s.wordPos);
                        s.wordPos = c.position;
                        s.count = 0;
                    } else {
                        if (s.count < bits)
                            s.word <<= (bits - s.count);
                        if (s.count <= 0) {
                            AddRecord(kIdle, s.wordPos);
                        } else {
                            // Left-justified: a word sent while WS was high is a right-channel
                            // word; right-justified the other way round.
                            const bool right = rightJustified ? ws : !ws;
                            uint64_t w = s.word;
                            if (rightJustified && bits <= 16)
                                w &= dataMask;
                            emitWord(uint32_t(w), right, s.wordPos);
                        }
                        s.wordPos = c.position;
                        s.word = 0;
                        s.count = 0;
                    }
                } else if (rising && s.started) {
                    if (rightJustified)
                        s.word = ((s.word << 1) | sd) & 0xFFFFFFFFull; // the latest 32 bits
                    else if (s.count < bits)
                        s.word = (s.word << 1) | sd;
                    ++s.count;
                }
                s.prevWs = ws;
            } else if (rising) {
                if (!s.primed && s.count == 1) {
                    AddRecord(kIdle, s.wordPos);
                    s.primed = true;
                    s.wordPos = c.position;
                    s.word = 0;
                    s.count = 0;
                }
                s.lastWs = ws;
                if (ws != s.prevWs) {
                    s.started = true;
                    // The bit clocked with the WS change is the last bit of the finished word.
                    if (s.count < bits)
                        s.word = ((s.word << 1) | sd) << (bits - s.count - 1);
                    s.prevWs = ws;
                    s.count = 0;
                } else {
                    if (s.count < bits)
                        s.word = (s.word << 1) | sd;
                    ++s.count;
                }
            } else if (falling && s.primed && s.started && s.count == 0) {
                emitWord(uint32_t(s.word), !s.lastWs, s.wordPos);
                s.wordPos = c.position;
                s.word = 0;
            }
            s.prevSck = sck;
        }
    }
    return true;
}
