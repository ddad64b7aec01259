#pragma once
// The PECI decoder: Intel's single-wire Platform Environment Control Interface. Every bit begins
// with a rising edge; a high time of at least half the bit is a 1. A frame is the timing pair,
// the client address, the timing bit, write and read lengths, the write bytes and their FCS, then
// the client's read bytes and their FCS. The position store holds one position more than there
// are codes: record i covers positions i to i+1, the last is the decode range's end.
//
// Record code: bits 31-28 the kind (PeciRecordKind), the rest by kind.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <string>
#include <vector>

class ReportWriter;
class SampleCursor;

enum PeciRecordKind : uint32_t {
    kPeciGap = 0xF,
    kPeciSync = 0x9,
    kPeciAddress = 0xE,
    kPeciWriteLength = 0xD,
    kPeciReadLength = 0xC,
    kPeciWriteByte = 0xB,   // 0xB0iiccbb: index, command, byte
    kPeciWriteFcs = 0x8,    // 0x80000pff: pass bit, received FCS
    kPeciReadByte = 0xA,    // 0xA0kkccbb
    kPeciReadFcs = 0x7,
    kPeciPingFcs = 0x6,
};

namespace Peci {
inline uint32_t KindOf(uint32_t code) { return code >> 28; }
// The frame check: the bits in wire order (the received FCS last) divided by x^8 + x^2 + x + 1.
bool PeciFcsCheck(const std::vector<uint8_t> &bits);
// The command's name ("GetTemp(01)"), or null for a code without one; packet: RdEndPointConfig
// and WrEndPointConfig are named too.
const char *CommandName(uint32_t command, bool packetLayout);
const char *PeciCompletionText(uint32_t command, uint32_t code);
const char *PeciPkgConfigName(uint32_t index);
// The machine-check register an MSR address text names ("MC0_STATUS"), else "Reserved".
std::string PeciMsrName(const char *addressText);
} // namespace Peci

class VoPECI : public PluginDecoder
{
public:
    ~VoPECI() override;

    // One decode into the three stores; false when the host's data check refused it.
    bool Decode(_PLUGINCFG *cfg);
    void WriteReport(_PLUGINCFG *cfg);
    // The waveform label of a record: false for a gap (not drawn).
    static bool LabelText(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size);
    // "Data rate:2MHz"; true when the rate is 1000 bit/s or less.
    bool FormatDataRate(char *text, size_t size) const;
    double TemperatureFromRaw(uint32_t raw) const;

    bool RunDecode(_PLUGINCFG *cfg) override { return Decode(cfg); }
    void BuildReport(_PLUGINCFG *cfg) override { WriteReport(cfg); }
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    int32_t DecodeRoutine(_PLUGINCFG *cfg) override { return Decode(cfg) ? 1 : 0; }

    // Outside hosts: positions 0, codes 1, data rates 2.
    void BindHostStreams(const HostStreams *streams);
    PositionStore &Rates() { return m_rates; } // the data rate's bits as a 64-bit word
    double DataRate() const;

private:
    bool decodeFrames(SampleCursor &cursor);
    void add(uint32_t code, int64_t position);
    void gapUnlessLast(int64_t position);
    void measureDataRate(int64_t later, int64_t earlier, int periods);

    void writePacketReport(ReportWriter &w);
    void writeFieldReport(ReportWriter &w);
    template <typename Body>
    void walk(ReportWriter &w, int infoColumn, Body body);

    _PLUGINCFG *m_cfg = nullptr;
    PositionStore m_rates;
    int32_t m_channel = 0;
    int64_t m_start = 0, m_end = 0;
    double m_rate = 0, m_samplesPerBit = 0;
    int64_t m_period = 0;
    uint32_t m_lastCode = 0;
    double m_tjmax = 100.0;
    bool m_targetRequested = false;
};
