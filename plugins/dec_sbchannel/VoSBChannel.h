#pragma once
// The USB4/Thunderbolt 3 sideband decoder: SBTX and SBRX sampled together at 1 Mbit/s (idle
// high, 8N1), each line's bytes read as sideband symbols (DLE, LSE/CLSE, ELSE/ECLSE, the AT and
// RT STX kinds, payload, LCRC/HCRC, ETX) as they arrive. Each line has its own record stores; the
// shown line's go to the host, both go to the report.

#include "plugins/dec_sbchannel/SbChannelSettings.h"

#include "plugins/framework/engines/uart/UartTwoLineSampler.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;

// One line's transaction state: the symbols in, the records out.
class SbTransactionDecoder
{
public:
    SbTransactionDecoder(CodeStore *codes, PositionStore *positions, uint32_t lineBit, bool usb4v2)
        : m_codes(codes), m_positions(positions), m_lineBit(lineBit), m_usb4v2(usb4v2)
    {
    }
    void Gap(bool isLong, int64_t position);
    void Byte(uint8_t v, int64_t position);

private:
    enum class State : uint8_t { kWaitDle, kAfterDle, kAfterLse, kAfterElse, kPayload, kPayloadDle };
    struct Held {
        bool on = false;
        uint8_t v = 0;
        uint32_t kind = 0;
        int64_t position = 0;
        bool gap = false;
        int64_t gapPosition = 0;
    };

    void record(uint32_t kind, uint8_t v, int64_t position);
    void recordGap(const Held &h);
    void reset();
    void update(uint8_t v);
    void releaseData(Held &h);
    void closePayload();
    // The STX kind of v (0 when v is no STX).
    static uint32_t stxKind(uint8_t v);
    uint32_t countedKind();

    CodeStore *m_codes;
    PositionStore *m_positions;
    uint32_t m_lineBit;
    bool m_usb4v2;
    State m_state = State::kWaitDle;
    uint32_t m_type = 0;
    int m_w = 0, m_x = 0;
    uint16_t m_crc = 0xFFFF;
    uint8_t m_lse = 0, m_else = 0;
    Held m_a, m_b, m_dle;
};

class VoSBChannel : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // The shown line's stores go to the host; the stores stay published when the decode stopped.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override;
    // An outside host's report pass runs on a fresh object over the host's streams, which hold the
    // published line only: its report is that line's rows.
    void ReportRoutine(_PLUGINCFG *cfg) override;

    CodeStore &LineCodes(int line) { return line == m_published ? Codes() : m_otherCodes; }
    PositionStore &LinePositions(int line) { return line == m_published ? Positions() : m_otherPositions; }

private:
    void writeReport(_PLUGINCFG *cfg, ReportWriter &w);

    CodeStore m_otherCodes;
    PositionStore m_otherPositions;
    int m_published = 0;
    bool m_rx = true;
    // Per line: "Asymmetric Support 3 Tx" and "Rx" as the last Link Configuration set them.
    uint8_t m_asymmetric[2][2] = {};
    friend struct SbDetailRows;
};
