#pragma once
// The UFCS decoder: the bit rate and polarity of the link found by a trial decode (or taken from
// the settings), both lines sampled together as 8N1 characters, and each line's bytes grouped
// into frames (sync 0xAA, two header bytes, the message bytes, the CRC as the last byte) that end
// at a 500 us gap or after 512 entries. Input 0's frames go to the host, both go to the report.

#include "plugins/dec_ufcs/UfcsSettings.h"

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;

// Bit rate, normal polarity (nonzero: idle high), data bits, parity mode, stop bits, error score.
struct UfcsLineParams {
    double bitRate = 0;
    double normal = 0;
    double dataBits = 0;
    double parity = 0;
    double stopBits = 0;
    double score = 0;
};

constexpr double kUfcsNoDetection = 4294967295.0;

// One line's frames built from its characters and start marks as they arrive.
class UfcsFrameAssembler
{
public:
    UfcsFrameAssembler(CodeStore *codes, PositionStore *positions, uint64_t sampleRate);
    // A start mark at p; `next` is the position of the record after it.
    void Mark(int64_t p, int64_t next);
    // The line's end: its open frame closes as at a gap, IDLE at p.
    void End(int64_t p) { close(p); }
    void Byte(uint8_t b, int64_t p);

private:
    struct Entry {
        int64_t position;
        uint32_t code;
    };
    void close(int64_t p);

    CodeStore *m_codes;
    PositionStore *m_positions;
    double m_gap; // 500 us of samples
    Entry m_entries[Ufcs::kFrameEntries];
    int m_n = 0;
    bool m_sync = false;
    int m_control = 0, m_data = 0, m_vendor = 0;
};

class VoUFCS : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override;

    static UfcsLineParams ChooseLineParams(_PLUGINCFG *cfg);
    static UfcsLineParams DetectLineParams(_PLUGINCFG *cfg, int line);

    // Input 0's stores are the published ones.
    CodeStore &LineCodes(int input) { return input == 0 ? Codes() : m_codes1; }
    PositionStore &LinePositions(int input) { return input == 0 ? Positions() : m_positions1; }
    const UfcsLineParams &LastParams() const { return m_params; }

private:
    bool decodeLines(_PLUGINCFG *cfg, double bitRate, bool normal);
    void writeReport(_PLUGINCFG *cfg, ReportWriter &w);

    CodeStore m_codes1;
    PositionStore m_positions1;
    UfcsLineParams m_params;
};
