#pragma once
// The MII decoder object: one direction of one MAC-PHY interface (MII, RMII, GMII or RGMII)
// sampled at its clock, gathered into Ethernet frames whose preamble, SFD and header are
// recognised; a frame with a complete header is written field by field with its FCS check and
// may go to a PCAP file; a frame without one is written as plain values.
//
// Record codes: kind in bits 31-28, bit 27 first and bit 26 last record of a field that spans
// several, bits 23-20 a sub-code, the value below.
//   0x00000000 idle, 0x0C000000 error line released    0x18000000 preamble, 0x28000000 SFD
//   0x38/30/34000000 + byte destination address (first, middle, last), 0x48/40/44 source
//   0x5C000000 + Length/Type      0x6C000000 + data byte     0x78/70/74000000 + FCS byte (+0x100000: wrong)
//   0x8C000000 + plain value (byte, nibble or dibit)
//   0xD0000000 carrier extend error, 0xD0100000 false carrier, 0xD0200000 reserved symbol
//   0xF0000000 error symbol, 0xFC000000 error line asserted

#include "plugins/dec_mii/MiiSettings.h"

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/pcap/PcapClock.h"
#include "plugins/framework/pcap/PcapWriter.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class ProgressGate;

namespace Mii {

constexpr uint32_t kIdle = 0x00000000;
constexpr uint32_t kErrorReleased = 0x0C000000;
constexpr uint32_t kPreambleRecord = 0x18000000;
constexpr uint32_t kSfd = 0x28000000;
constexpr uint32_t kLengthType = 0x5C000000;
constexpr uint32_t kDataByte = 0x6C000000;
constexpr uint32_t kPlain = 0x8C000000;
constexpr uint32_t kCarrierExtendError = 0xD0000000;
constexpr uint32_t kFalseCarrier = 0xD0100000;
constexpr uint32_t kReserved = 0xD0200000;
constexpr uint32_t kErrorSymbol = 0xF0000000;
constexpr uint32_t kErrorAsserted = 0xFC000000;
constexpr uint32_t kFcsWrong = 0x00100000;
constexpr uint32_t kFirst = 0x08000000;
constexpr uint32_t kLast = 0x04000000;
constexpr uint32_t kHeaderComplete = 31;
// The bytes of a frame kept for its PCAP packet.
constexpr size_t kFrameBufferBytes = 4096;

} // namespace Mii

class VoMII : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override;
    bool CompletesProgress(const _PLUGINCFG *, int64_t records, bool) const override { return records != 0; }

private:
    struct Unit {
        uint32_t value;
        int64_t at;
    };
    // The frame being gathered; reused frame after frame (the lists keep their memory).
    struct FrameRecord {
        int preambleCount = 0;       // preamble units seen
        int64_t preambleAt = 0;      // the first of them
        uint32_t sfd = 0;            // SFD value (byte interfaces)
        int64_t sfdAt = 0;
        uint8_t dst[6] = {}, src[6] = {};
        int dstCount = 0, srcCount = 0, typeCount = 0; // units taken of each field
        int64_t dstAt = 0, srcAt = 0, typeAt = 0;      // each field's first unit
        uint8_t type[2] = {};        // Length/Type, high byte first
        std::vector<Unit> data;      // after the header: bytes, or nibbles on MII and RMII
        std::vector<Unit> pending;   // every value as it came, for plain records
        uint32_t flags = 0;          // header: 1 preamble, 2 SFD, 8 destination, 4 source, 0x10 type
        bool plain = false;          // the header check failed: values go out as they come
        void Reset();
        uint16_t Type() const { return uint16_t(type[0] << 8 | type[1]); }
    };

    // The decoder state of one run, beside the frame.
    struct RunState {
        bool clock = false;          // previous clock level
        bool error = false;          // previous error level (MII)
        bool errorActive = false;    // MII error line asserted
        bool inFrame = false;
        int count = 0;               // clock divider count
        std::vector<int64_t> preambles; // positions of the preamble units seen
        bool preambleSeen = false;   // RMII: the divider runs
        int64_t groupAt = 0;         // RMII: the first edge of the divider group
        int halfNibble = -1;         // RMII data: the first dibit of a nibble, -1 none
        int64_t halfAt = 0;
        bool lastWasData = false;    // GMII, RGMII
        int lastClass = -1;          // symbol class of the last symbol (once-flags)
        bool once[5] = {};           // idle, carrier extend error, false carrier, error, reserved
        int nibbles = 0;             // RGMII: nibbles of the symbol so far
        uint8_t byte = 0;            // RGMII: the symbol being assembled
        bool ctlFirst = false, aligned = false;
        int64_t symbolAt = 0;
    };

    bool decodeMii(ProgressGate *progress);
    bool decodeRmii(ProgressGate *progress);
    bool decodeGmii(ProgressGate *progress);
    bool decodeRgmii(ProgressGate *progress);
    bool stopped(ProgressGate *progress, int64_t at);
    template <typename OnChange>
    bool walk(ProgressGate *progress, OnChange onChange);
    bool activeEdge(const uint8_t *word);
    uint32_t dataBits(const uint8_t *word, int lines) const;

    void record(uint32_t code, int64_t at) { AddRecord(code, at); }
    void takeUnit(uint32_t unit, int64_t at);
    void flushPending();
    void nibbleFrameEnd(int64_t at);
    void byteFrameEnd();
    void resetFrame();
    void recogniseMii(uint32_t nibble, int64_t at);
    void recogniseRmii(uint32_t dibit, int64_t at);
    void headerUnit(uint32_t unit, int64_t at, int bits);
    void dataByte(uint8_t b, int64_t at);
    void classify(uint32_t symbol, int64_t at);
    void once(int flag, uint32_t code, int64_t at);

    // The frame buffer with a CRC over every byte of the frame, however long.
    void bufferClear();
    void bufferByte(uint8_t b);
    uint32_t bufferCrc() const;
    void emitFrame(int fcsUnits, int bits);
    void pcapOnlyFrame(int fcsUnits, int bits);
    // The data units after the header as bytes (nibbles paired, first low); the last
    // `fcsUnits` units stay out.
    void dataBytes(int fcsUnits, int bits, std::vector<Unit> *out) const;
    void writePacket(int64_t at);
    void openPcap();

    _PLUGINCFG *m_cfg = nullptr;
    Mii::Settings m_set;
    int32_t m_ch[Mii::kMappedInputs] = {};
    ChannelBit m_bit[Mii::kMappedInputs];
    int64_t m_first = 0, m_last = 0;
    SampleCursor *m_cursor = nullptr;
    bool m_headers = false;          // Ethernet decoding or PCAP: look for headers
    FrameRecord m_frame;
    RunState m_run;
    uint8_t m_buffer[Mii::kFrameBufferBytes] = {};
    size_t m_bufferLength = 0;       // bytes held
    uint64_t m_frameLength = 0;      // bytes of the frame, held or not
    uint32_t m_crc = 0;              // running CRC of the bytes past the buffer
    bool m_crcRunning = false;
    PcapWriter m_pcap;
    PcapClock m_clock;               // the packets' time base, set when the file is opened
    bool m_reportable = false;       // the last Analysis published records worth a report
};
