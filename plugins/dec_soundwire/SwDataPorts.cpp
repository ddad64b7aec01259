/*
 * Rounds a sample rate to a common audio rate and checks a port entry's layout before its samples
 * are written out; neither function keeps state between calls.
 */
#include "plugins/dec_soundwire/SwDataPorts.h"

namespace SoundWire {

uint32_t SnapToStandardRate(uint64_t rate)
{
    static const uint32_t rates[] = {8000,  11025, 16000,  22050,  32000,  44100, 48000,
                                     88200, 96000, 176400, 192000, 352800, 384000};
    const size_t n = sizeof rates / sizeof rates[0];
    if (rate < rates[0] || rate > rates[n - 1])
        return uint32_t(rate > 0xFFFFFFFFu ? 0xFFFFFFFFu : rate);
    for (size_t i = 0; i + 1 < n; ++i) {
        if (rate >= rates[i] && rate <= rates[i + 1]) {
            // The bracket test above keeps both unsigned distances from wrapping. A rate of 46050
            // lies 1950 from 44100 and 1950 from 48000, so the tie goes to the lower one.
            const uint64_t below = rate - rates[i], above = rates[i + 1] - rate;
            return above < below ? rates[i + 1] : rates[i];
        }
    }
    return uint32_t(rate);
}

bool CheckPortParams(const DataPortState &e)
{
    if (e.values.empty() || e.positions.empty() || e.wordLength < 1 || e.sampleRate < 1 || e.sampleInterval < 1 ||
        e.channels.empty())
        return false;
    for (int c : e.channels)
        if (c < 0 || c > 7)
            return false;
    return e.audioFormat <= 1 && e.port <= 14 && e.device <= 11 && e.bank <= 1 && e.offset1 <= 255 &&
           e.offset2 <= 255 && e.hStart <= 15 && e.hStop <= 15 && e.blockPacking <= 1 && e.flowMode <= 3;
}

} // namespace SoundWire
