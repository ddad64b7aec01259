#pragma once
// The PROFIBUS decoder object: the UART characters of one line (a start bit, 8 data bits, even
// parity, a stop bit) timed against the bit period E = rate x 104 / 10^6 x 9600 / baud, each
// handed to the frame assembler; gap records fill the idle time between telegrams. Position i
// is where record i's label begins and position i + 1 where it ends (the stores hold one
// position more than codes). With automatic bit rate the rate is measured on the line and the
// polarity found by decoding its first changes in 30 character formats.

#include "plugins/dec_profibus/ProfiBusFrames.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;
class SampleCursor;

namespace ProfiBus {
// Samples a bit: rate x 104 / 10^6 x 9600 / baud (the product in integers), slightly less than
// rate / baud, so that a character's end falls before the next start bit of back-to-back
// characters.
double BitPeriod(uint64_t rate, double baud);
} // namespace ProfiBus

class cJxProfiBusAnalysis : public PluginDecoder
{
public:
    static constexpr double kNoEstimate = 4294967295.0;

    // The character format of a decode (the report shows its bit rate).
    struct CharacterFormat {
        double baud = 0;       // bits per second
        int polarity = 0;      // 1: characters begin with a change to low, the bits are the level
        int dataBits = 8;
        int parity = 2;        // 0 none, 1 odd, 2 even, 3 the bit must be 1, 4 the bit must be 0
        int stopBits = 1;
        double errorRate = 0;  // errors a character of the automatic search; kNoEstimate: too few changes
    };

    cJxProfiBusAnalysis() : m_frames(*this) {}

    // False when the host's data check refused the capture, the channel is not the capture's or
    // the bit rate gives less than a sample a bit.
    bool RunDecode(_PLUGINCFG *cfg) override;
    // Nothing published after a refused decode or while an outside host streams the records.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool WantsReport(const _PLUGINCFG *, int64_t records) const override { return records != 0; }
    // The progress stays where the decode and the report left it.
    bool CompletesProgress(const _PLUGINCFG *, int64_t, bool) const override { return false; }
    void BuildReport(_PLUGINCFG *cfg) override;

    // The automatic estimate of bit rate and polarity over the block's range.
    CharacterFormat DetectFormat(_PLUGINCFG *cfg);
    // One decode of the range with the format into the stores (reset by the caller); false when
    // the bit rate gives less than a sample a bit.
    bool Decode(_PLUGINCFG *cfg, const CharacterFormat &format);
    const CharacterFormat &Format() const { return m_format; }

private:
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    SampleRange m_range;
    CharacterFormat m_format;
    ProfiBus::FrameAssembler m_frames;
};
