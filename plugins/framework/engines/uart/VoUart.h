#pragma once
// The shared asynchronous-serial (UART) decoder: one or two lines of the capture into records
// per channel (code store and position store as pairs, in time order), with an optional search
// for the bit rate and frame format.
//
// Record types (code & kTypeMask):
//   kData      one character: bits 20-23 data bits - 4, bits 4.. the value, bit 1 parity error,
//              bit 2 framing error (stop bit not at the idle level)
//   kParityBit the parity bit (with "show S/P"): bit 4 its value, bit 1 parity error
//   kStopBit   the stop bit (with "show S/P"): bit 2 framing error
//   kStartBit  the start bit (with "show S/P"); kBreak when the start level outlasted a frame
//   kLongIdle  idle before a frame after 30 bit times or more; also the closing idle record
//   kIdle      idle before a frame after a shorter gap; also the end record of the range

#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/samples/SampleStore.h"
#include "plugins/framework/engines/uart/UartFrameParams.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <vector>

class VoUart
{
public:
    static constexpr uint32_t kTypeMask = 0xDF000000;
    static constexpr uint32_t kStartBit = 0x01000000;
    static constexpr uint32_t kParityBit = 0x02000000;
    static constexpr uint32_t kStopBit = 0x04000000;
    static constexpr uint32_t kData = 0x08000000;
    static constexpr uint32_t kBreak = 0x10000000;
    static constexpr uint32_t kLongIdle = 0x40000000;
    static constexpr uint32_t kIdle = 0x80000000;
    static constexpr uint32_t kParityError = 0x2;
    static constexpr uint32_t kFramingError = 0x4;

    // Decoder flags (_PLUGINCFG offset 404) and word 2 bits (offset 1696) the engine reads.
    static constexpr uint16_t kFlagMsbFirst = 0x02;
    static constexpr uint16_t kFlagNoBitPeriod = 0x08;
    static constexpr uint16_t kFlagTwoChannels = 0x10;
    static constexpr uint32_t kWord2ShowStartStop = 0x40000000;
    static constexpr uint32_t kWord2InvertBits = 0x80000000;

    VoUart() = default;
    virtual ~VoUart() = default;
    VoUart(const VoUart &) = delete;
    VoUart &operator=(const VoUart &) = delete;

    // The fewest samples d since a line's last edge for which d / g >= bits, g samples a bit
    // (INT64_MAX when none): the frame-gap test as one integer compare.
    static int64_t SamplesReaching(double bits, double g);

    // What decoders built on the engine override, in slot order.
    // Turns the engine's line-0 records into the deriving decoder's own (called by that decoder
    // after Decode when line 0 has records).
    virtual void BuildRecords() {}
    virtual void ReservedSlot() {}
    // A line has been quiet for 3.15 frames or more; called at the edge that ends the quiet
    // time, with that line's index. The context is the pass's cursor.
    virtual void OnLineIdle(_PLUGINCFG *cfg, void *context, int line, int reserved)
    {
        (void)cfg, (void)context, (void)line, (void)reserved;
    }
    // A deriving decoder's label text of a record; false when it has none.
    virtual bool RecordText(_PLUGINCFG *cfg, uint64_t record, char *text, int32_t size)
    {
        (void)cfg, (void)record, (void)text, (void)size;
        return false;
    }

    // Stores the engine creates and releases for a deriving decoder, never written by it.
    PositionStore &ExtraStore(int i) { return m_extra[i & 1]; }
    PositionStore &ExtraTriple(int i, int j) { return m_extraTriples[i & 1][j < 0 || j > 2 ? 0 : j]; }

    // Characters whose stop bit is off the idle level, and breaks, are left out instead of kept
    // with the framing-error bit (the decoders above the engine never see them).
    void SetDropFramingErrors(bool drop) { m_dropFramingErrors = drop; }

    CodeStore &Codes(int channel) { return *m_codesOf[channel & 1]; }
    PositionStore &Positions(int channel) { return *m_positionsOf[channel & 1]; }
    // Records of a channel go to the given stores instead of the engine's own (a plug-in's
    // decoder object hands over the stores it publishes).
    void UseStores(int channel, CodeStore *codes, PositionStore *positions)
    {
        m_codesOf[channel & 1] = codes;
        m_positionsOf[channel & 1] = positions;
    }
    // Empties the stores of both channels.
    void ResetStores();
    void ReleaseStores();

    // The records a deriving decoder makes of each line's characters, one store pair a line (its
    // lane), emptied by DecodePass. A plug-in's decoder object may hand over the stores it
    // publishes (null: the engine's own again).
    CodeStore &LaneCodes(int lane) { return *m_laneCodesOf[lane & 1]; }
    PositionStore &LanePositions(int lane) { return *m_lanePositionsOf[lane & 1]; }
    void UseLaneStores(int lane, CodeStore *codes, PositionStore *positions)
    {
        m_laneCodesOf[lane & 1] = codes ? codes : &m_laneCodes[lane & 1];
        m_lanePositionsOf[lane & 1] = positions ? positions : &m_lanePositions[lane & 1];
    }

    // The cursor of the current pass, created by the caller before Decode and deleted after.
    void SetCursor(SampleCursor *cursor) { m_cursor = cursor; }
    SampleCursor *Cursor() const { return m_cursor; }

    // Decodes the analysed range with the given format; true when it reached the end of the range.
    // False when the host's stop word ended it or the range is empty (records so far kept, no
    // closing records), and, with nothing appended, when the format cannot be decoded: no cursor,
    // a bit rate or bit length that is not above 0 (a sample rate of 0), or data bits outside 4..16.
    bool Decode(_PLUGINCFG *cfg, const UartFrameParams &params);

    // One decode pass with the given format: empties the line and lane stores, decodes nothing
    // when the host's data check refuses the capture, else decodes over a cursor of its own and,
    // when that reached the end of the range, writes the bit period (samples a bit, offset 252)
    // unless decoder flag bit 3 keeps the host's. True when the pass reached the end of the range.
    bool DecodePass(_PLUGINCFG *cfg, const UartFrameParams &params);

    // The format detection on channel slot 0 (offset 408) or 1 (offset 412).
    UartFrameParams SearchFormat(_PLUGINCFG *cfg, int slot);
    // When enabled, replaces the parameters by the first usable search result of slot 0, then
    // (unless `lines` is 1) slot 1 (score then 0). When neither slot gives a usable format the caller's parameters are
    // kept and their score is set to the failed search's score, so the report can say so.
    // Returns true when a format was detected.
    bool AutoDetect(_PLUGINCFG *cfg, UartFrameParams *params, bool enabled, int lines = 2);

    // Range from decoder word 1 (offset 1692) bits 8-11 and 12-15, ordered.
    static void AnalysedRange(const _PLUGINCFG *cfg, int64_t *first, int64_t *last);
    // Progress factor 250, 500 or 1000 (index 0, 1, 2) x the fraction of the range x num / den;
    // stored when it grows and stays at most 1000. False on the stop word or an empty range.
    static bool StepProgress(_PLUGINCFG *cfg, int64_t first, int64_t last, int64_t position, int factorIndex,
                             int64_t numerator, int64_t denominator);
    // Bit length in samples as the decoder times it (0.16 % shorter than rate / bit rate).
    static double BitLength(uint64_t sampleRate, double bitRate);
    // The data record of a character.
    static uint32_t DataCode(int dataBits, uint32_t value, bool parityError, bool framingError)
    {
        return kData | (uint32_t(dataBits - 4) & 0xF) << 20 | (value & 0xFFFF) << 4 |
               (parityError ? kParityError : 0) | (framingError ? kFramingError : 0);
    }

private:
    // The line's first level changes over the search range, read once for all the trial formats.
    struct LineEdges {
        int64_t start = 0, end = 0;     // the cursor's range
        bool level = false;             // the line's level at the range start
        std::vector<int64_t> positions; // its first level changes, at most one past those looked at
    };
    static LineEdges readEdges(_PLUGINCFG *cfg, int32_t channel, int64_t first, int64_t last, int most);
    double searchCandidate(_PLUGINCFG *cfg, const LineEdges &line, double g, int dataBits, int parity, int idle,
                           int number, bool msbFirst);

    CodeStore m_codes[2];
    PositionStore m_positions[2];
    CodeStore *m_codesOf[2] = {&m_codes[0], &m_codes[1]};
    PositionStore *m_positionsOf[2] = {&m_positions[0], &m_positions[1]};
    CodeStore m_laneCodes[2];
    PositionStore m_lanePositions[2];
    CodeStore *m_laneCodesOf[2] = {&m_laneCodes[0], &m_laneCodes[1]};
    PositionStore *m_lanePositionsOf[2] = {&m_lanePositions[0], &m_lanePositions[1]};
    PositionStore m_extra[2];
    PositionStore m_extraTriples[2][3];
    SampleCursor *m_cursor = nullptr;
    bool m_dropFramingErrors = false;
};
