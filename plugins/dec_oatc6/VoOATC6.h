#pragma once
// The TC6 decoder object (MAC-PHY serial interface over SPI): cuts the SPI stream into
// transactions at chip-select release, tells control transactions (register access) from data
// transactions (Ethernet data chunks), splits headers and footers into their fields, follows the
// link configuration written into OA_CONFIG0 and rebuilds the Ethernet frames of the chunks, with
// their FCS check and an optional PCAP file.
//
// Two record pairs: display records (base stores, one label per field or byte) and report
// records (own stores, one report line per field or byte group).
// Record codes: bits 31-28 kind (0 value or empty label, 1 data header, 2 data footer, 3 footer
// parity, 4 control read, 5 control write, A ignored or echoed words, D payload byte, F not
// decoded), bits 27-24 the field; 23/22 start / end a report line; 21/20 first / last byte of a
// frame line; 17-16 value (2) or complement (3) of a register word, bit 16 receive direction of a
// payload byte; 7-0 the byte; 0x10 parity error.

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/pcap/PcapWriter.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class BitStreamDecoder;

namespace Oatc6 {

// Record codes the labels and the tests name.
constexpr uint32_t kNotDecoded = 0xF0000000;
constexpr uint32_t kEcho = 0xA1000000;
constexpr uint32_t kIgnore = 0xA0000000;
constexpr uint32_t kReportLine = 0xC00000;
constexpr uint32_t kDummy = 0xDF000000;
constexpr uint32_t kSizeError = 0xDE000000;
constexpr uint32_t kParityError = 0x10;
// A PCAP packet keeps at most this many bytes of its frame.
constexpr uint32_t kPacketBytes = 4096;

// "OATC6_" + the local time of `now` as %Y%m%d_%H%M%S + ".pcap" in `folder` ("/" joins them).
std::string PcapFileName(std::time_t now, const std::string &folder);

} // namespace Oatc6

class VoOATC6 : public PluginDecoder
{
public:
    // Decodes the block's range into the four stores; false when the host's stop word ended it.
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // The display stores hold one record more than the count: the closing record.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override
    {
        (void)decoded;
        PublishStores(cfg);
        const int64_t n = Positions().Count();
        return n > 0 ? n - 1 : 0;
    }
    // A report needs report records beyond the first, and a name.
    bool WantsReport(const _PLUGINCFG *cfg, int64_t) const override
    {
        return m_reportPositions.Count() > 1 && cfg->szReportName[0] != 0;
    }
    int32_t DecodeRoutine(_PLUGINCFG *cfg) override { return RunDecode(cfg) ? 1 : 0; }

    // The outside host's streams: 0 and 1 display positions and codes, 3 and 4 report ones.
    void BindHostStreams(const HostStreams *streams);
    CodeStore &ReportCodes() { return m_reportCodes; }
    PositionStore &ReportPositions() { return m_reportPositions; }

private:
    enum Direction { kTx = 0, kRx = 1 };

    // One direction's frame being rebuilt across chunks and transactions.
    struct FrameState {
        uint32_t count = 0;            // bytes of the frame taken so far
        int64_t lineStart = 0;         // position stamping the report line (frame mode: first byte)
        int64_t fieldStart = 0;        // first bit of the address or type field being filled
        int lineBytes = 0;             // raw mode: bytes in the current report line
        std::vector<uint8_t> header;   // the 14 header bytes as they arrive
        std::vector<uint8_t> data;     // the bytes after the header, FCS included
        std::vector<int64_t> dataPos;  // position of each data byte
    };

    // What one decode knows of the link and how it presents it; set from the settings.
    struct LinkState {
        int payload = 64;              // chunk payload bytes (64 or 32)
        bool protectedMode = false;    // register words followed by their complements
        bool txFcs = false;            // frames from the MAC end with their FCS
        int displaySide = 0;           // 0 SDI, 1 SDO, else neither
        int bytesPerLine = 8;          // report bytes per line
        bool fcsByteOrder = false;     // FCS listed from the last byte to the first
        bool assemble = false;         // rebuild frames (or PCAP export)
        bool pcap = false;             // PCAP export, the file open
        bool filter = false;           // data filter
        uint32_t maxFrame = 4096;      // raw mode: frame bytes listed at most
    };

    // The PCAP time base, set when the file is opened.
    struct PcapClock {
        int64_t baseSeconds = 0;       // wall clock at opening
        bool hostTime = false;         // the host's timing block times the packets
        uint64_t baseMicros = 0;       // host: capture start in microseconds since 1970
        uint64_t psPerSample = 0;      // host: sample period in picoseconds
    };

    void display(uint32_t code, int64_t at) { AddRecord(code, at); }
    void report(uint32_t code, int64_t at);
    // A field label: the field record and its value, on the waveform when shown, in the report always.
    void field(uint32_t code, uint32_t value, int64_t at, bool shown);

    void onTransactionEnd();
    void onControl(uint32_t header);
    void onData();
    void onChunk(size_t base);
    void takeConfig(uint32_t word);
    // The payload bytes [start, end] of one chunk; `first` is the chunk's first payload index.
    void onPayload(Direction d, bool shown, const uint8_t *bytes, const int64_t *bits, int first, int start,
                   int end);
    void rawByte(Direction d, bool shown, uint8_t byte, int64_t at, bool last);
    void frameByte(Direction d, bool shown, uint8_t byte, int64_t at);
    void onFrameEnd(Direction d);
    void openPcap();
    void writePcapFrame(const FrameState &f, size_t dataBytes);
    void pcapTime(int64_t position, uint32_t *seconds, uint32_t *micros) const;

    _PLUGINCFG *m_cfg = nullptr;           // the block of the current decode
    int32_t m_channels[4] = {0, 1, 2, 3};  // capture channels of CLK, CS, SDI, SDO
    int64_t m_first = 0;                   // first sample of the decode range
    int64_t m_last = 0;                    // last sample of the decode range
    LinkState m_link;
    FrameState m_frames[2];                // transmit (SDI) and receive (SDO)
    std::vector<uint8_t> m_bytes[2];       // the transaction's SDI and SDO bytes
    std::vector<int64_t> m_bits[2];        // the position of each of their bits
    PcapWriter m_pcap;
    PcapClock m_clock;
    CodeStore m_reportCodes;
    PositionStore m_reportPositions;
};
