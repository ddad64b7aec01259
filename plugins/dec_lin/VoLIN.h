#pragma once
// The LIN decoder object, on one input channel. A first pass receives characters (start bit,
// data bits least significant first, optional parity, stop bit) and watches for breaks; at every
// break, and once at the end of the range, the characters since the previous break are finished
// as one frame: sync field, protected identifier, data bytes and the checksum, checked in
// classic or enhanced form. The bit rate is fixed or found with the character format from the
// line itself.
//
// Result records (the position store holds a leading 0, then the end of each record's span;
// record i spans position entries i to i + 1, and the code slot of the last entry, the range end,
// holds the closing idle code, so both stores hold as many entries as the count published):
//   0xF0000000 + frame duration (28 bits)  break          0xE0000000  break delimiter
//   0xD0000055  sync field                                0x60000000 + value  first character not 0x55
//   0xC0000000 + PID  protected identifier               0xA0000000 + value  data byte
//   0x90000000 + value  checksum correct                  0x80000000 + value  checksum wrong
//   0xB0000000  idle (gaps, the lead-in and the closing record)

#include "plugins/dec_lin/LinDescription.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <vector>

class ReportWriter;
class SampleCursor;

// The character format of one run.
struct LinFormat {
    double dBaud = 0;
    double dIdleLevel = 1;
    double dDataBits = 8;
    double dParity = 0; // 0 none, 1 odd, 2 even, 3 mark, 4 space
    double dStopBits = 1;
    double dErrorRatio = 0;
};

class VoLIN : public PluginDecoder
{
public:
    static constexpr uint32_t kBreak = 0xF0000000u;
    static constexpr uint32_t kDelimiter = 0xE0000000u;
    static constexpr uint32_t kSync = 0xD0000055u;
    static constexpr uint32_t kUnknownFirst = 0x60000000u;
    static constexpr uint32_t kPid = 0xC0000000u;
    static constexpr uint32_t kData = 0xA0000000u;
    static constexpr uint32_t kChecksumOk = 0x90000000u;
    static constexpr uint32_t kChecksumError = 0x80000000u;
    static constexpr uint32_t kIdle = 0xB0000000u;
    static constexpr double kNoRatio = 4294967295.0;

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // The report is written after every decode the host wants one for, even one that found
    // nothing: it then holds its header and the format line.
    bool WantsReport(const _PLUGINCFG *cfg, int64_t) const override { return cfg->szReportName[0] != 0; }

    // The format of this run from the rate index (index 0: detected, with its fallback).
    LinFormat SelectFormat(_PLUGINCFG *cfg);
    // The format found on the channel of signal `signal`.
    LinFormat DetectFormat(_PLUGINCFG *cfg, int signal);
    // Whether the sample rate gives a bit time at all: 104 µs must be at least one sample.
    static bool RateUsable(uint64_t sampleRate) { return sampleRate * 104 / 1000000 != 0 && sampleRate < (uint64_t(1) << 56); }

    const LinFormat &Format() const { return m_format; }
    const LinDescription &Description() const { return m_description; }
    // Reads the description file the settings name (false: none read, the tables stay empty).
    bool ReadLdf(const _PLUGINCFG *cfg);

private:
    struct WorkRecord {
        uint32_t code;
        int64_t end;
    };
    struct Trial {
        int64_t characters = 0, parityErrors = 0, stopErrors = 0;
        bool stopped = false;
    };

    // The dominant bit times that make a break, and the samples that count as that many at a bit
    // time (to the nearest bit).
    static constexpr double kBreakBits = 11;
    static double BreakSamples(double bitTime) { return (kBreakBits - 0.5) * bitTime; }
    // A dominant level that may be a break, with the edges after it that show the bit time of
    // the sync field that follows.
    struct SyncCheck {
        static constexpr int kSyncEdges = 9;
        bool pending = false;
        int64_t end = 0;      // the edge that ended the level
        int64_t dominant = 0; // its length in samples
        size_t mark = 0;      // work records before it
        int count = 0;
        int64_t edges[kSyncEdges] = {};
        void Open(int64_t at, int64_t length, size_t records)
        {
            pending = true;
            end = at;
            dominant = length;
            mark = records;
            count = 0;
        }
        // True once the edges a sync field has are in.
        bool Add(int64_t position);
        // The sync field's bit time in samples; 0 when the edges are no sync field.
        double BitTime() const;
    };

    void scanCharacters(_PLUGINCFG *cfg, const LinFormat &format);
    // Takes the level of `sync` as a break when it lasted eleven of the sync field's bit times
    // (`breakSamples`, the found rate's, when no sync field follows).
    void resolveBreak(_PLUGINCFG *cfg, SyncCheck &sync, double breakSamples);
    void finishFrame(_PLUGINCFG *cfg, int64_t end);
    void appendResult(uint32_t code, int64_t end);
    Trial runTrial(_PLUGINCFG *cfg, int32_t channel, double bt, int dataBits, int parity, bool idleHigh, int t);
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);
    // The description-file rows of a frame with a correct checksum.
    void interpret(ReportWriter &w, int64_t position, const uint8_t *frame, int64_t bytes, bool diagnostic);

    SampleRange m_range;
    LinFormat m_format;
    std::vector<WorkRecord> m_work; // the frame being received
    LinDescription m_description;
};
