#pragma once
// The MCTP-over-I3C decoder: the shared I3C frame decoder with an MCTP layer that takes the I3C
// records at every line change, assembles MCTP packets from the private transfers to MCTP
// endpoints, checks their PEC, follows multi-packet messages by source EID, tag owner and tag,
// and interprets the message bytes against the message description table. It writes MCTP
// records (four entries each: code, empty error, byte index, value) into stores of its own and
// drops the I3C records after each hand-over, so the host sees MCTP records only.

#include "common/mctp/MctpOemFields.h"
#include "plugins/dec_mctp_i3c/MctpFieldTable.h"
#include "plugins/framework/engines/i3c/I3cAnalysis.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace mctp {

// Record codes of the packet layer; field records carry their row id.
enum MctpCode : uint32_t {
    kEndOfPacket = 1, kLegacyTarget = 10, kI3cTarget = 11, kEndpointAddress = 64, kPecMatch = 77,
    kPecMismatch = 78, kIbiByte = 79, kTernaryByte = 80, kRawByte = 255
};
constexpr uint32_t kSequenceOutOfOrder = 0x100;
constexpr int kNoEndpoint = 8;

// Byte kinds of WalkPacketByte.
enum ByteKind : int { kSdr = 0, kDdr = 1, kTernary = 2, kRaw = 3, kPecCheck = 4, kIbi = 5, kPacketEnd = 6 };

// The state of the current transfer and packet, and (as the saved copy) of the message being
// reassembled.
struct MctpPacketState {
    int mode = 0;               // 0 SDR interpreted, 1 HDR-DDR bytes, 2 HDR-Ternary bytes, 3 raw
    int target = 0;             // 7-bit target address
    int byteCount = 0;          // data bytes of the transfer so far
    int som = 0, eom = 0;
    uint32_t key = kHeaderKey;  // layout key; kHeaderKey while the header is read
    bool hasPending = false;    // a byte held back (the last one is the PEC)
    int64_t pendingPosition = 0;
    uint32_t pendingValue = 0;
    uint8_t pec = 0;            // CRC-8 since the START or repeated START
    int tagOwner = 0;
    int offsetAdjust = 0;
    int repeatIndex = 0;
    int endByteCount = 0;       // byte count at the end of the packet
    int messageInProgress = 0;
    int lastSequence = 0;
    int sequenceKnown = 0;
    int integrityCheck = 0;     // NVMe-MI message with the IC bit
    int ic = 0;
    int messageLength = 0;      // 4 plus the bytes from the message-type byte on
    int payload = 0;            // bytes of this packet from the message-type byte on
    int sourceEid = 0;
    int tag = 0;
    int continues = 0;          // this packet continues the saved message
    int rnw = 0;
    int tagSeen = 0;
    int controlRq = 0;          // MCTP control: Rq and D bits, command code, request flag
    int controlD = 0;
    uint32_t controlCommand = 0;
    int request = 0;
    int itemCount = 0;          // counted lists: items announced and items seen
    int itemCounter = 0;
    int addressSize = 1;        // bytes of the list items' physical address (0 counts as 1)
    int pldmRq = 0;             // PLDM: rq bit, type, command code, transfer flag of a record transfer
    uint32_t pldmType = 0;
    uint32_t pldmCommand = 0;
    uint32_t pldmTransferFlag = 0;
    uint32_t messageType = 0;   // the message's type byte
    uint32_t ncsiPacketType = 0; // NC-SI: packet type, payload length and bytes seen, padding due,
    int ncsiPayloadLength = 0;   // the high bytes of the response and reason codes
    int ncsiPayloadCount = 0;
    int ncsiPadding = 0;
    uint32_t ncsiResponseHigh = 0;
    uint32_t ncsiReasonHigh = 0;
    uint32_t etherTypeHigh = 0; // Ethernet: the Ethertype's high byte, VLAN tags seen
    int vlanTags = 0;
    int structures = 0;         // SPDM: algorithm structures announced; this one's fixed and
    int fixedAlgCount = 0;      // extended algorithm counts and bytes
    int extAlgCount = 0;
    int structureSize = 0;
    uint32_t cxlFirst = 0;      // CXL: the first byte of a two-byte field
};

// The SPDM sizes a decode starts with (from the settings) and the ones the messages negotiate.
struct SpdmSessionSizes {
    uint32_t signature = 256, hash = 32, extAsym = 1, extHash = 1;
    uint32_t opaque = 4, measurement = 4;
    int summary = 1, signatureRequested = 1;
    uint32_t version = 0x12, vendorIdLength = 4, vendorPayload = 4;
};

class cJxMCTPAnalysis : public cJxI3CAnalysis
{
public:
    cJxMCTPAnalysis();
    ~cJxMCTPAnalysis() override;

    // The hand-over: every I3C record since the last call, then the I3C stores emptied.
    void AfterDecode(uint8_t *scratch) override;
    // The MCTP report from the MCTP stores (the settings of the last UseSettings).
    void BuildReport() override;
    // Texts of the MCTP record codes that the I3C record text leaves to this layer.
    void FormatOtherRecord(const PluginSettingsV2 &settings, const int32_t *record, char *text, int32_t size,
                           int32_t *colour) override;

    // One decode: the endpoint table from the settings, the saved message zeroed, the I3C walk
    // with the hand-overs, the last records handed over. False when nothing was decoded.
    bool DecodeMctp(PluginSettingsV2 &settings);

    CodeStore &MctpCodes() { return m_mctpCodes; }
    PositionStore &MctpPositions() { return m_mctpPositions; }
    // Device types by address (kNoEndpoint: not an MCTP endpoint).
    int EndpointType(int address) const { return m_endpointTypes[address & 0x7F]; }
    void SetEndpointType(int address, int type) { m_endpointTypes[address & 0x7F] = type; }
    void LoadEndpointTable(const PluginSettingsV2 &settings);
    void ReleaseStores();

    void WalkPacketByte(int kind, int64_t position, uint32_t value, int delayed);
    void EmitMctpRecord(int64_t position, uint32_t code, uint32_t error, uint32_t value, uint32_t byteIndex);

private:
    bool isEndpoint(int address) const { return m_endpointTypes[address & 0x7F] != kNoEndpoint; }
    void startTransfer();
    void endTransfer(uint32_t condition, int64_t position);
    void clearCounters(MctpPacketState &s);
    void walkTable(int64_t position, uint32_t byte, int delayed);
    void endOfPacket(int64_t position, uint32_t value);
    void controlRule(MctpPacketState &s, uint32_t id, uint32_t value);
    static int rowLength(const MctpPacketState &s, const MctpFieldRow &row);
    void pldmRule(MctpPacketState &s, uint32_t id, uint32_t value);
    static void ncsiRule(MctpPacketState &s, const MctpFieldRow &row, uint32_t value);
    void ethernetRule(MctpPacketState &s, uint32_t id, uint32_t value);
    static void nvmeRule(MctpPacketState &s, uint32_t id, uint32_t value, uint32_t byte);
    // The last four data bytes of an NVMe-MI message with the integrity bit: shown as its MIC.
    void markIntegrityCheck();
    void spdmRule(MctpPacketState &s, uint32_t id, uint32_t value, uint32_t byte, int messageIndex);
    static void cxlRule(MctpPacketState &s, uint32_t id, uint32_t value);
    // The row of an id in this decode's sized table, or none.
    MctpFieldRow *sizedRow(uint32_t id);
    void place(uint32_t id, int32_t offset, int32_t length);
    // The SPDM rows placed and sized for the sizes in force.
    void ResizeSpdmRows();
    // At the end of a complete message: the per-message sizes back to their start values, the
    // SPDM rows as the first complete message left them, then sized again.
    void endSpdmMessage();
    void showRaw();

    OemFieldMap m_oem; // this decoder's OEM field definitions, read at every decode
    CodeStore m_mctpCodes;
    PositionStore m_mctpPositions;
    MctpPacketState m_state;
    MctpPacketState m_saved;
    bool m_savedExists = false;
    int m_endpointTypes[128];
    // The table as this decode sizes it: every decode starts from the rows as built.
    std::vector<MctpFieldRow> m_rows;
    SpdmSessionSizes m_spdm;
    bool m_spdmChanged = false;
    std::vector<std::pair<int, std::pair<int32_t, int32_t>>> m_spdmSnapshot; // row, offset, length
    bool m_snapshotTaken = false;
    uint32_t m_currentType = 1;
    bool m_cccPending = false;
};

} // namespace mctp
