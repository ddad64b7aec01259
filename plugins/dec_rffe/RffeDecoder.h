#pragma once
// The MIPI RFFE bus decoder: walks SCLK and SDATA through the layer's cursor, finds the sequence
// start condition, the command frame and the fields each command carries, checks parity, bus
// park and byte count, and writes one record per field (common/scope/ev/RffeRecords.h) with the
// position where the field starts. A bit is SDATA at the SCLK falling edge (at the rising edge
// for read data with the sRead option); its position is the rising edge that clocks it.

#include "common/scope/ev/RffeRecords.h"
#include "plugins/dec_rffe/UserSlaveIdTable.h"
#include "plugins/framework/export/ExportLayer.h"
#include "plugins/framework/export/paBuildReport.h"

#include <array>
#include <cstdint>

namespace rffe {

class RffeDecoder : public paBuildReport
{
public:
    // Decodes the settings' range into the stores; false when the host refused the data, the
    // range is empty, or the stores came out empty or uneven.
    bool Decode(const PluginSettingsV2 &settings);

    // The half periods (samples) of the first command-frame bit and the first data-phase bit of
    // the last decode, 0 when none was measured: the data-generator file's clocks.
    int64_t FirstCommandHalf() const { return m_firstCommandHalf; }
    int64_t FirstDataHalf() const { return m_firstDataHalf; }
    uint64_t SampleRate() const { return m_rate; }

    // The user's slave names, read at each report that asks for them.
    UserSlaveIdTable &SlaveTable() { return m_slaves; }

private:
    struct Bit {
        int value;
        int64_t pos;
    };
    enum class StepKind : uint8_t { kNone, kWriteField, kReadField, kBusPark, kSlots };
    struct Step {
        StepKind kind = StepKind::kNone;
        uint32_t code = 0;       // field record kind
        uint32_t parity = 0;     // its parity record kind
        bool repeat = false;     // until the frame ends
        bool slow = false;       // data that carry the slow-read flag
    };

    void onEvent(int64_t pos, bool sclk, bool sdata);
    bool frameEndsHere(int64_t pos, bool sclkRose, bool sdataRose, int64_t gap, bool *byHalfTest);
    void endFrame(int64_t pos, bool byHalfTest);
    void busParkLoss();
    void endOfCapture();
    void sscDetect(int64_t pos, bool sclkChanged, bool sdataChanged, bool sclk, bool sdata);
    void openFrame(int64_t pos);
    void takeBit(int value, int64_t pos, int64_t half);
    void classify();
    void planFor(uint32_t kind);
    void fieldBit();
    void closeField(int bits, bool carry);
    void consumeBusPark();
    void slotBit();
    uint32_t slowFlag() const;
    void clearFrame();
    int64_t nextSclkRise(int64_t pos);
    void add(uint32_t code, int64_t pos) { AddRecord(code, pos); }
    int64_t nanoseconds(int64_t samples) const;

    // Settings of the decode.
    int m_sclkCh = 0, m_sdataCh = 1;
    bool m_sReadOption = false;
    uint64_t m_rate = 0;
    int64_t m_first = 0, m_last = 0;

    // Line levels and edges.
    bool m_sclk = false, m_sdata = false;
    int64_t m_prevEvent = 0;      // the previous event of either line
    int64_t m_lastSclkRise = -1, m_lastSclkFall = -1;
    int64_t m_lastEdge = -1;      // the last SCLK edge
    int64_t m_lastAnyEdge = -1;
    bool m_lastAnyEdgeSclk = false;

    // SSC detector.
    int m_sscState = 0;
    int64_t m_sscStart = 0, m_sscFall = 0, m_sscWidthNs = 0;
    int64_t m_sscIndex = -1;
    int m_sdataChangesBeforeClock = 0;
    int64_t m_lastSdataRise = -1;
    bool m_clockSeen = false;
    bool m_unknownRemembered = false;

    // Frame.
    bool m_inFrame = false;
    uint32_t m_kind = 0;
    uint64_t m_commandBits = 0;
    int m_commandCount = 0;
    std::array<int64_t, 14> m_commandPos{};
    std::array<Bit, 18> m_pending{};
    int m_pendingCount = 0;
    std::array<Step, 6> m_plan{};
    int m_planCount = 0, m_step = 0;
    int32_t m_byteCount = -1;
    int64_t m_bcIndex = -1;
    int m_dataBytes = 0;
    bool m_bpWritten = false, m_overrun = false, m_sReadOn = false, m_bitAfterCommand = false;
    bool m_firstFieldClosed = false, m_readDone = false;
    int m_bitsAfterPlan = 0;
    int m_slot = 0;

    // Half periods.
    int64_t m_half = 0, m_refHalf = 0;
    int64_t m_firstCommandHalf = 0, m_firstDataHalf = 0;

    UserSlaveIdTable m_slaves;
};

} // namespace rffe
