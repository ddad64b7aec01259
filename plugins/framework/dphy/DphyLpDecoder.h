#pragma once
// The MIPI D-PHY low-power decoder both the CSI and the DSI plug-ins carry: the LP pair of data
// lane 0 read as line states (stop, HS request, escape entry, turnaround), escape mode with its
// entry commands and spaced-one-hot bytes, HS bursts sampled on up to four lanes with the DDR
// clock (or one line by timing), the burst's sync byte, and the packet header, payload and
// checksum states. What the two links differ in (which data types exist, their names, which of
// them carry a DCS command) is the plug-in's data-type table behind FindDataType.
//
// Every record is two codes, the kind word and the value word, at one position appended twice.

#include "plugins/framework/dphy/DphySettings.h"
#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstdint>
#include <string>
#include <vector>

class ReportWriter;

namespace Dphy {

// One row of a link's data-type table.
struct DataTypeRow {
    uint32_t type;    // six bits
    bool longPacket;  // word count, payload and checksum follow; else two parameter bytes
    bool dcs;         // the first payload byte is a DCS command
    const char *name;
};

// An escape-mode entry command in received order.
struct EscapeCommand {
    uint32_t command;
    uint32_t kind;
    const char *name;
};
const EscapeCommand *FindEscapeCommand(uint32_t command);
const char *EscapeCommandName(uint32_t kind); // "" for a kind that is no command

// CRC-16 with the reflected polynomial 0x8408, start 0xFFFF, no final inversion; 0xFFFF for no
// bytes.
uint16_t PacketCrc(const uint8_t *bytes, int64_t count);
// The six-bit header ECC of a 24-bit packet header (data identifier in bits 0-7).
uint8_t HeaderEcc(uint32_t header);
uint8_t ReverseBits(uint8_t byte);

// How the two plug-ins' reports differ.
struct ReportRules {
    bool crcErrorNote = false; // a checksum error also says "CRC Error" in "Transaction Type"
};

// Report columns and their widths (the same for both links).
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Dphy

class DphyLpDecoder : public PluginDecoder
{
public:
    DphyLpDecoder();
    ~DphyLpDecoder() override;

    bool RunDecode(_PLUGINCFG *cfg) override { return Decode(cfg); }
    void BuildReport(_PLUGINCFG *cfg) override;
    // Nothing is published after a refused decode or one that left a store empty.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    void ReportRoutine(_PLUGINCFG *cfg) override;

    // The whole decode; false when the host's data check refused the capture.
    bool Decode(_PLUGINCFG *cfg);
    // The mode flags, lanes and channels of the block, without decoding.
    void LoadSettings(const _PLUGINCFG *cfg);

    // The label of a record (the first two codes of the host's group): its colour index, -1 without
    // a code group (no text). idle: the record is Idle and is not drawn.
    int FormatLabel(const _PLUGINCFG *cfg, uint32_t kindWord, uint32_t value, std::string *text, bool *idle) const;
    // DataConv: the label through the host's buffer; 0 for Idle records and without a code group.
    int32_t DataConv(_PLUGINCFG *cfg, uint64_t codeGroup, char *text, int32_t size) const;

    // The data type's row in the table of the current direction, null when it has none.
    virtual const Dphy::DataTypeRow *FindDataType(uint32_t type, bool peripheralToHost) const = 0;
    // The name of a data type ("Reserved" when the table has none).
    std::string DataTypeName(uint32_t type, bool peripheralToHost) const;
    // The name of a DCS command; "Reserved" unless the link knows DCS.
    virtual const char *DcsName(uint32_t command) const;
    virtual Dphy::ReportRules Rules() const { return {}; }

    // Read by the labels and the tests.
    int Lanes() const { return m_lanes; }
    bool PacketMode() const { return m_packetMode; }

protected:
    // Line states and symbols.
    int ReadLpState(int64_t &pos, int64_t &start, bool advance, int retries = 10);
    int ReadLpSymbol(int64_t &pos, int64_t &start, int first);
    int ReadHsBits(int64_t &pos, int64_t &start);
    int ReadByte(int64_t &pos, int64_t &start);
    uint8_t Reverse(int value) const { return m_hs ? uint8_t(value) : Dphy::ReverseBits(uint8_t(value)); }
    void AppendRecord(int64_t pos, uint32_t kind, uint32_t value, bool force, bool useLaneBytes);

private:
    using Handler = int (DphyLpDecoder::*)(int64_t &pos);

    bool runStateMachine();
    int onIdle(int64_t &pos);
    int onHsRequest(int64_t &pos);
    int onHsSync(int64_t &pos);
    int onWaitStop(int64_t &pos);
    int onEscapeCommand(int64_t &pos);
    int onTurnaround(int64_t &pos);
    int onRawByte(int64_t &pos);
    int onDataIdentifier(int64_t &pos);
    int onWordCount(int64_t &pos);
    int onPayload(int64_t &pos);
    int onEcc(int64_t &pos);
    int onCrc(int64_t &pos);

    int readLpByte(int64_t &pos, int64_t &start);
    int readHsByte(int64_t &pos, int64_t &start);
    int sampleHsBit(int64_t &pos);
    void estimateHsPeriod(int64_t &pos);
    int lineState(const uint8_t *word) const;
    bool level(const uint8_t *word, int32_t channel) const;
    void watchLp();
    void watchHs();
    // Seeks the cursor to pos (the word into m_word), forgetting the batch.
    void seekCursor(int64_t pos);
    // The next batch of the HS walk's changes; false at the walk's end.
    bool fillHsBatch();
    void appendIdle(int64_t pos);
    bool lastIsIdle();
    void markNotCompleteTurnaround();

    void writePacketReport(ReportWriter &w, const _PLUGINCFG *cfg);
    void writeByteReport(ReportWriter &w, const _PLUGINCFG *cfg);
    void setReportColumnColors(ReportWriter &w) const;

    // Mode from the settings.
    bool m_packetMode = false;
    bool m_showDcs = false;
    bool m_dcsFollows = false;  // the current packet's data type carries a DCS command
    bool m_alwaysHs = false;
    bool m_hsDisabled = true;   // bursts are only marked (SOT(HS))
    bool m_inverted = false;
    bool m_singleLine = false;  // one HS line sampled by timing, no clock
    double m_hsPeriod = 0;      // single-line mode: bit period in samples
    double m_hsNext = 0;        // single-line mode: time of the next bit
    _PLUGINCFG *m_cfg = nullptr;
    int64_t m_first = 0, m_last = 0; // decode range in samples
    bool m_hs = false;          // the bytes come from an HS burst
    int m_state = 7;
    int32_t m_dp = 0, m_dn = 1, m_clock = 2, m_lane[4] = {3, 4, 5, 6};
    int m_lanes = 1;
    // The channels' bits in a sample word and in a batched change, located with the settings.
    ChannelBit m_clockBit;
    ChangeBit m_clockChange, m_dpChange, m_dnChange, m_laneChange[4];
    bool m_long = false;        // the packet has a word count, a payload and a checksum
    int m_payloadLength = 0;
    uint32_t m_header[3] = {};  // data identifier and the two following header bytes
    bool m_direction = false, m_expected = false; // true: peripheral to host processor
    bool m_afterEotp = false;   // the last packet was an EoTp (data type 0x08)
    uint32_t m_laneBytes = 0;   // the current HS byte of each lane, lane k in bits 8k..8k+7
    int m_laneCounter = 0;      // lane of the byte handed out last
    uint32_t m_packedKinds = 0; // kinds of the current HS byte time, lane k in bits 5k..5k+4
    int64_t m_byteTime = 0;     // position of the current HS byte time
    bool m_watchingHs = false;  // the cursor watches the clock and lanes as well
    // The HS walk's changes, fetched a batch at a time: valid until the cursor seeks or
    // watches other lines.
    struct HsBatch {
        static constexpr int kSize = 64;
        CursorChange change[kSize];
        int next = 0, count = 0;
    };
    HsBatch m_batch;
    CursorChange m_heldChange = {}; // a batch's last change, kept while the next batch is read
    int64_t m_edgeAt = -1;      // the position of the last HS bit's clock edge (-1: none yet)
    bool m_edgeLevel = false;   // and the clock's level there
    std::vector<uint8_t> m_payload;
    uint8_t m_word[16] = {};
    SampleCursor *m_cursor = nullptr;
    Handler m_handlers[25] = {};
};
