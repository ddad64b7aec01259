/*
 * Turns the I3C records of the inherited walk into MCTP fields, four stored words per field, and
 * later formats such a field as text. DecodeMctp prepares the endpoint table, a private copy of
 * the layout rows and the packet states, then starts the walk, which hands its records to
 * AfterDecode at every change. From there bytes pass through WalkPacketByte to walkTable, which
 * matches them by message offset against the rows of the layout key in force; the per-protocol
 * rules switch that key and move the offsets. m_state follows the current packet, m_saved the
 * message being reassembled, and endOfPacket copies the one into the other.
 */
#include "plugins/dec_mctp_i3c/MctpAnalysis.h"

#include "common/crc/Crc8.h"
#include "common/mctp/MctpAddressList.h"
#include "plugins/dec_mctp_i3c/MctpSettings.h"
#include "plugins/framework/export/MsgStore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace mctp {

using namespace i3c;

namespace {

constexpr int kAddressWord = 7; // decoder words 7..22 hold the packed list

// Extends a running CRC-8 by one byte, so the check can grow as bytes arrive without keeping the
// packet. Bits above the low eight of the argument are dropped.
uint8_t pecStep(uint8_t pec, uint32_t byte)
{
    const uint8_t b = uint8_t(byte);
    return Crc8::Espi(&b, 1, pec);
}

// The types that walkTable takes over as layout key and message type; a byte outside this set
// turns the rest of the packet raw.
bool acceptedType(uint32_t t) { return t <= 9 || t == 0x7E || t == 0x7F; }

} // namespace

cJxMCTPAnalysis::cJxMCTPAnalysis()
{
    // The I3C records are taken over at every change of the walk.
    m_afterEachChange = true;
    // Type 0 is a real device type, so an unused address needs a marker of its own; zeroing the
    // table would make all 128 addresses endpoints.
    std::fill(std::begin(m_endpointTypes), std::end(m_endpointTypes), kNoEndpoint);
}

cJxMCTPAnalysis::~cJxMCTPAnalysis() { ReleaseStores(); }

// Gives up all four stores, the inherited I3C pair as well as the MCTP pair. Between decodes
// DecodeMctp uses Reset on the same four instead.
void cJxMCTPAnalysis::ReleaseStores()
{
    Codes().Release();
    Positions().Release();
    m_mctpCodes.Release();
    m_mctpPositions.Release();
}

// Rebuilds the address-to-type table and the OEM field map for one decode. It has to run before
// the walk, because AfterDecode asks for the endpoint of each address as it comes in.
void cJxMCTPAnalysis::LoadEndpointTable(const PluginSettingsV2 &s)
{
    std::fill(std::begin(m_endpointTypes), std::end(m_endpointTypes), kNoEndpoint);
    // The settings words first, then the data folder's file, then the built-in list.
    char folder[261] = {};
    // A failed query leaves an empty folder name, which below selects an empty OEM map and skips
    // the address file.
    if (!GetMsgInfo(0, folder))
        folder[0] = 0;
    // Forces a terminator in the last of the 261 bytes, so a name that fills the buffer still ends
    // inside it.
    folder[260] = 0;
    // Without a data folder there is no file to read or write.
    if (folder[0])
        m_oem.Load(OemFilePath(folder));
    else
        m_oem = OemFieldMap();
    std::vector<MctpAddressEntry> entries;
    if (!UnpackAddressWords(s.dwSettings, kAddressWord, &entries)) {
        MctpAddressList list;
        if (folder[0] && list.ReadAddressFile(AddressFilePath(folder))) {
            // Find is asked for addresses 0 to 127 in turn, so the entries come out in address
            // order with one entry per address, whatever the order in the file.
            for (int a = 0; a < 128; ++a)
                if (const MctpAddressEntry *e = list.Find(a))
                    entries.push_back(*e);
        } else {
            list.LoadDefaults();
            entries = list.entries;
        }
    }
    // Only real device types make an address an endpoint.
    for (const MctpAddressEntry &e : entries)
        if (e.address < 0x80 && e.type >= 0 && e.type <= 7)
            m_endpointTypes[e.address] = e.type;
}

// Runs one whole decode and returns true when at least one MCTP word was stored and the code and
// position stores hold equal counts. Endpoint table, rows and states must be ready before Decode,
// since AfterDecode uses them while the walk is still running.
bool cJxMCTPAnalysis::DecodeMctp(PluginSettingsV2 &settings)
{
    Codes().Reset();
    Positions().Reset();
    m_mctpCodes.Reset();
    m_mctpPositions.Reset();
    LoadEndpointTable(settings);
    // Each decode sizes the SPDM rows from its own settings, starting from the rows as built.
    m_rows.assign(FieldRows(), FieldRows() + FieldRowCount());
    m_spdm = SpdmSessionSizes();
    const uint32_t sig = mctp::kSignatureSize.get(&settings), hash = mctp::kHashSize.get(&settings);
    // A signature size outside 1 to 512 becomes 256, and a hash size other than 32, 48 or 64
    // becomes 32. The sizes are fixed here because ResizeSpdmRows turns them into row offsets a
    // few lines further down.
    m_spdm.signature = sig >= 1 && sig <= 512 ? sig : 256;
    m_spdm.hash = hash == 32 || hash == 48 || hash == 64 ? hash : 32;
    // Counts of 4-byte entries, held to the 0 .. 15 the dialog offers: a word a file holds past
    // them would push the rows' offsets beyond the int range.
    m_spdm.extAsym = std::min(mctp::kExtAsymCount.get(&settings), mctp::kExtAsymCount.Highest());
    m_spdm.extHash = std::min(mctp::kExtHashCount.get(&settings), mctp::kExtHashCount.Highest());
    // The snapshot describes the rows of an earlier decode. With the flag cleared, endSpdmMessage
    // takes a new one from the rows just assigned and resized.
    m_spdmSnapshot.clear();
    m_snapshotTaken = false;
    ResizeSpdmRows();
    m_state = MctpPacketState();
    m_saved = MctpPacketState();
    m_savedExists = false;
    m_currentType = kIdle;
    m_cccPending = false;
    // The frame decoder's own result check counts I3C records, which this layer drops at every
    // hand-over: the walk's outcome is what this layer stored.
    Decode(settings);
    // The records of the last line change are handed over after the walk.
    AfterDecode(nullptr);
    Codes().Reset();
    Positions().Reset();
    return m_mctpPositions.Count() > 0 && m_mctpPositions.Count() == m_mctpCodes.Count();
}

// Appends one field as four words that share a position: type, error, byte index, value, each with
// its kind flag above 24 bits of content. The order is fixed: FormatOtherRecord reads the code
// from the first word and the value from the fourth, and ethernetRule and markIntegrityCheck step
// back through the type words in fours. A position of -1 stores nothing.
void cJxMCTPAnalysis::EmitMctpRecord(int64_t position, uint32_t code, uint32_t error, uint32_t value,
                                     uint32_t byteIndex)
{
    if (position == -1)
        return;
    const uint32_t codes[4] = {kType | (code & kLow24), kError | (error & kLow24), kIndex | (byteIndex & kLow24),
                               kValue | (value & kLow24)};
    m_mctpCodes.AppendEach(codes, 4);
    m_mctpPositions.AppendCopies(position, 4);
}

// Clears what belongs to one packet's fields. Key, offset adjustment, repeat index, endpoint ids
// and messageInProgress stay as they are; the message flag has to survive so that a following
// packet can be recognised as a continuation.
void cJxMCTPAnalysis::clearCounters(MctpPacketState &s)
{
    s.continues = 0;
    s.tagSeen = 0;
    s.payload = 0;
    s.itemCount = 0;
    s.itemCounter = 0;
    s.addressSize = 1;
    s.pldmRq = 0;
    s.pldmType = 0;
    s.pldmCommand = 0;
    s.pldmTransferFlag = 0;
    s.messageType = 0;
    s.etherTypeHigh = 0;
    s.vlanTags = 0;
}

// Prepares m_state for the bytes after a START. The check starts from zero here because the
// address byte that follows is part of it. m_saved is left alone, since a message may go on in a
// later transfer.
void cJxMCTPAnalysis::startTransfer()
{
    m_state.mode = 0;
    m_state.key = kHeaderKey;
    m_state.byteCount = 0;
    m_state.pec = 0;
    m_state.hasPending = false;
    clearCounters(m_state);
}

// Gives up on the layout of the current packet. AfterDecode keeps kRaw in force for the following
// kData bytes, so they are shown as plain bytes until the packet ends. It works on m_state, so a
// message held in m_saved keeps its layout.
void cJxMCTPAnalysis::showRaw()
{
    m_state.mode = kRaw;
    m_state.key = kUnknownTypeKey;
}

// Reads the pending I3C records as a stream of type entries, each followed by its values, and
// feeds the bytes of known endpoints to the MCTP walk. A kData byte is held back until the next
// one arrives: the last byte of a packet is its PEC, and whether a byte is the last is known only
// when the transfer ends. m_currentType, m_cccPending and m_state carry an unfinished transfer
// over to the next call.
void cJxMCTPAnalysis::AfterDecode(uint8_t *)
{
    CodeStore &codes = Codes();
    PositionStore &positions = Positions();
    const int64_t codeCount = codes.Count(), positionCount = positions.Count();
    // Most changes add no I3C record: nothing to read and nothing to empty.
    if (codeCount == 0 && positionCount == 0)
        return;
    // A code and its position are read as a pair, so the shorter store sets the limit.
    const int64_t n = std::min(codeCount, positionCount);
    // A CCC holds off MCTP decoding until the next repeated START or STOP, so its data bytes are
    // never read as MCTP bytes; the type of the record being read carries over between calls.
    static_assert(kType == 0x01000000u, "entry kinds");
    MctpPacketState &st = m_state;
    for (int64_t i = 0; i < n; ++i) {
        const uint32_t c = codes.Get(i);
        const int64_t pos = positions.Get(i);
        if (c & kType) {
            const uint32_t k = c & kLow24;
            if (k == kStart) {
                startTransfer();
                m_cccPending = false;
            } else if (k == kRestart || k == kStop) {
                // endTransfer comes first because it compares the held byte with the running
                // check. Only then may the check restart for the address byte after the repeated
                // START.
                endTransfer(k, pos);
                if (k == kRestart)
                    st.pec = 0;
                m_cccPending = false;
            } else if (k == kHdrExit) {
                // The exit pattern also ends the packet, so a byte still held from normal-rate
                // data is its PEC. It is checked before the packet end is recorded.
                if (isEndpoint(st.target) && st.byteCount > 0 && st.mode == 0 && st.hasPending) {
                    st.hasPending = false;
                    WalkPacketByte(kPecCheck, st.pendingPosition - 1, st.pendingValue, 1);
                }
                WalkPacketByte(kPacketEnd, pos, k, 0);
                // The STOP after the exit pattern ends no second packet.
                st.byteCount = 0;
            }
            m_currentType = k;
            continue;
        }
        // Error and index words carry no byte of the packet.
        if (c & (kError | kIndex))
            continue;
        if (!(c & kValue))
            continue;
        const uint32_t v = c & kLow24;
        switch (m_currentType) {
        case kLegacyAddress:
        case kI3cAddress:
            // The address byte holds the 7-bit address above the read bit: 0x3B gives target 0x1D
            // and rnw 1.
            st.target = int((v >> 1) & 0x7F);
            st.rnw = int(v & 1);
            // The PEC covers the address byte too, so it is added although it is no MCTP field.
            st.pec = pecStep(st.pec, v);
            // An address that is not in the endpoint table keeps its I3C record type, so the layer
            // on display still shows where the transfer went.
            EmitMctpRecord(pos, isEndpoint(st.target) ? kEndpointAddress : m_currentType, 0, v & 0xFF,
                           uint32_t(st.byteCount));
            break;
        case kHotJoin:
            st.target = int((v >> 1) & 0x7F);
            break;
        case kCcc:
            m_cccPending = true;
            break;
        case kData:
            if (m_cccPending)
                break;
            // Traffic of other devices is shown raw at once. The count goes up first, so the delay
            // of 1 gives the first byte index 0. The byte is still noted as pending, but
            // endTransfer adds no second record for it, because its PEC step skips raw bytes of a
            // target that is no endpoint.
            if (!isEndpoint(st.target)) {
                ++st.byteCount;
                st.mode = kRaw;
                WalkPacketByte(kRaw, pos, v, 1);
                st.hasPending = true;
                st.pendingPosition = pos;
                st.pendingValue = v;
                break;
            }
            // A new byte proves that the held one was not the PEC, so the held one is walked now.
            // byteCount does not yet include the new byte, hence the delay of 1: when the second
            // byte arrives the count is 1 and the held byte has index 0.
            if (st.hasPending) {
                WalkPacketByte(st.mode, st.pendingPosition, st.pendingValue, 1);
                // Counts bytes from index 4 on, past the four MCTP header bytes. endOfPacket adds
                // this number to the message length, which places the next packet's bytes. The
                // mode is read after the walk, so a byte that just turned the packet raw is left
                // out, and the final PEC byte does not pass here.
                if ((st.mode == 0 || st.mode == 1) && st.byteCount - 1 >= 4)
                    ++st.payload;
            }
            st.hasPending = true;
            st.pendingPosition = pos;
            st.pendingValue = v;
            ++st.byteCount;
            if (st.mode != kRaw)
                st.mode = 0;
            break;
        case kDdrData:
            if (!isEndpoint(st.target))
                break;
            st.mode = 1;
            // A DDR word carries two bytes, the high one first. They are walked without holding
            // back, so byteCount is itself the index of the byte and moves on after each.
            WalkPacketByte(kDdr, pos, (v >> 8) & 0xFF, 0);
            // Without the clock-edge list the second byte sits at the word's position.
            ++st.byteCount;
            WalkPacketByte(kDdr, pos, v & 0xFF, 0);
            ++st.byteCount;
            break;
        case kTerCommand:
        case kTerData:
            if (!isEndpoint(st.target))
                break;
            st.mode = 2;
            // The two bytes sit in bits 17 to 10 and 9 to 2 of the word. byteCount moves on after
            // both, so they share one index: 0 for the first word, 2 for the second, 4 for the
            // third.
            WalkPacketByte(kTernary, pos, (v >> 10) & 0xFF, 0);
            WalkPacketByte(kTernary, pos, (v >> 2) & 0xFF, 0);
            st.byteCount += 2;
            break;
        default:
            break;
        }
    }
    // The I3C records are this layer's input only.
    codes.Reset();
    positions.Reset();
}

// Closes a transfer at a repeated START or STOP and decides what the held byte was. A transfer
// without data bytes leaves no record, which is also how a STOP right after an HDR exit stays
// silent.
void cJxMCTPAnalysis::endTransfer(uint32_t condition, int64_t position)
{
    MctpPacketState &st = m_state;
    if (st.byteCount == 0)
        return;
    if ((st.mode == 0 || st.mode == kRaw) && st.hasPending) {
        st.hasPending = false;
        // A single 0xAE read from an endpoint is an in-band interrupt byte. From the fifth byte
        // on, the last one is past the four header bytes and is taken as the PEC.
        if (st.byteCount == 1 && st.pendingValue == 0xAE && st.rnw == 1 && isEndpoint(st.target))
            WalkPacketByte(kIbi, st.pendingPosition, st.pendingValue, 1);
        else if (st.byteCount > 4)
            WalkPacketByte(kPecCheck, st.pendingPosition, st.pendingValue, 1);
    }
    WalkPacketByte(kPacketEnd, position, condition, 0);
    // The target is cleared after the steps above, because the PEC check still asks whether it is
    // an endpoint.
    st.target = 0;
    st.byteCount = 0;
    // After a repeated START no startTransfer follows, so the packet state is prepared here; after
    // a STOP the next START does it.
    if (condition == kRestart) {
        st.mode = 0;
        st.key = kHeaderKey;
        clearCounters(st);
    }
}

// Handles one byte or event by kind. The argument "delayed" tells how far byteCount has run ahead
// of the byte: 1 for a held byte, 0 for one handled on arrival. Kinds without a case of their own
// go through the layout table.
void cJxMCTPAnalysis::WalkPacketByte(int kind, int64_t position, uint32_t value, int delayed)
{
    MctpPacketState &st = m_state;
    const uint32_t index = uint32_t(std::max(st.byteCount - delayed, 0));
    switch (kind) {
    case kRaw:
        // Raw bytes still enter the check, so the PEC of an endpoint's packet can be verified even
        // when its message type has no layout.
        st.pec = pecStep(st.pec, value);
        EmitMctpRecord(position, kRawByte, 0, value & 0xFF, index);
        break;
    case kIbi: EmitMctpRecord(position, kIbiByte, 0, 0xAE, index); break;
    case kPecCheck: {
        if (st.mode == kRaw && !isEndpoint(st.target))
            break; // already shown raw
        // The last packet of a message with an integrity check has its last four data bytes
        // relabelled. The type byte, which sets the flag, comes in the first packet alone, so a
        // continuation takes the flag from the saved message.
        if (st.mode != kRaw && st.eom && (st.continues && m_savedExists ? m_saved.integrityCheck : st.integrityCheck))
            markIntegrityCheck();
        // The received PEC has not been added to the running check, so the two can be compared
        // directly. A mismatch stores both: computed 0x1B and received 0x2C give 0x2C1B, from
        // which the formatter shows PEC_ERR:2C.
        const uint32_t computed = st.pec, received = value & 0xFF;
        if (received == computed)
            EmitMctpRecord(position, kPecMatch, 0, computed, index);
        else
            EmitMctpRecord(position, kPecMismatch, 0, computed | received << 8, index);
        break;
    }
    case kPacketEnd: endOfPacket(position, value); break;
    case kTernary: {
        st.pec = pecStep(st.pec, value);
        const int wordIndex = st.byteCount;
        // Words from byte 6 on get no record, but their bytes have already entered the check.
        if (wordIndex < 5)
            EmitMctpRecord(position, kTernaryByte + uint32_t(wordIndex), 0, value & 0xFF, uint32_t(wordIndex));
        break;
    }
    default: walkTable(position, value & 0xFF, delayed); break;
    }
}

// Matches one byte against the rows of the current layout and stores one record for each row that
// covers it, so a byte made of bit fields yields several. After each record the rule of the row's
// protocol may change key, offsets or counts, which affects later rows for the same byte as well
// as later bytes. A byte that no row covers is stored raw and turns the packet raw.
void cJxMCTPAnalysis::walkTable(int64_t position, uint32_t byte, int delayed)
{
    MctpPacketState &pkt = m_state;
    pkt.pec = pecStep(pkt.pec, byte);
    const int index = pkt.byteCount - delayed;
    MctpPacketState *s = &pkt;
    int messageIndex = index;
    // Past the header a continuation works on the saved message, so its offsets count through the
    // whole message. messageLength includes the four header bytes: after a first packet with 64
    // payload bytes it is 68, and byte 4 of the next packet becomes message index 4 + 68 - 4 = 68.
    if (m_savedExists && !pkt.som && pkt.messageInProgress && pkt.continues && index >= 4) {
        s = &m_saved;
        messageIndex = index + m_saved.messageLength - 4;
    }
    bool matched = false;
    const MctpFieldRow *rows = m_rows.empty() ? FieldRows() : m_rows.data();
    m_spdmChanged = false;
    // The rows in table order, of the key in force: a rule that switches the key lets the later
    // rows of the new layout take the same byte.
    uint32_t listKey = s->key;
    const std::vector<int> *list = &RowsOfKey(listKey);
    size_t at = 0;
    for (;;) {
        // A rule switched the key (or the state): go on with the new layout's rows after this one.
        if (s->key != listKey) {
            // The search goes by row number. A new layout whose rows all lie before the row just
            // taken therefore gets nothing from this byte and starts with the next one.
            const int last = at > 0 ? (*list)[at - 1] : -1;
            listKey = s->key;
            list = &RowsOfKey(listKey);
            at = size_t(std::upper_bound(list->begin(), list->end(), last) - list->begin());
        }
        if (at >= list->size())
            break;
        const int r = (*list)[at++];
        const MctpFieldRow &row = rows[r];
        // Offsets in the table are fixed; offsetAdjust shifts a layout past lists and fields of
        // variable length, and repeatIndex points into a field of several bytes.
        if (row.offset + s->offsetAdjust + s->repeatIndex != messageIndex)
            continue;
        matched = true;
        // A row of N bytes matches N consecutive bytes: the repeat index walks it.
        s->repeatIndex = s->repeatIndex < rowLength(*s, row) - 1 ? s->repeatIndex + 1 : 0;
        const int width = row.highBit - row.lowBit + 1;
        // Cuts the row's bits out of the byte: bits 5 to 4 of 0xD8 are (0xD8 >> 4) & 3 = 1.
        uint32_t value = (byte >> row.lowBit) & ((1u << width) - 1);
        const uint32_t cls = row.id & 0xFF;
        if (row.layoutKey == kHeaderKey && cls == kClassSequence) {
            // A first packet sets the base of the two-bit packet sequence. For a later packet the
            // tag is needed before its own row is reached, so it is taken from the byte directly
            // to decide whether the packet belongs to the saved message.
            if (s->som) {
                s->lastSequence = int(value);
                s->sequenceKnown = 1;
            } else if (pkt.messageInProgress) {
                // Tag owner (bit 3) and tag (bits 0-2) sit in the same header byte.
                const int owner = int((byte >> 3) & 1), tag = int(byte & 7);
                pkt.continues = m_savedExists && m_saved.sourceEid == pkt.sourceEid && m_saved.tagOwner == owner &&
                                m_saved.tag == tag;
                if (pkt.continues) {
                    if (m_saved.sequenceKnown) {
                        // The sequence wraps after 3, so 3 is followed by 0. A wrong number is
                        // stored with a flag and the expected one in bits 9 and 10: last 1 and
                        // received 3 give 3 | flag | 2 << 9.
                        const uint32_t expected = uint32_t(m_saved.lastSequence + 1) & 3;
                        if (value != expected)
                            value = value | kSequenceOutOfOrder | expected << 9;
                    }
                    // The received number becomes the new base, without the flag bits, so one lost
                    // packet is reported once and not again on each following packet.
                    m_saved.lastSequence = int(value & 3);
                    pkt.lastSequence = int(value & 3);
                }
            }
        }
        uint32_t code = row.id;
        if (row.id == 0x65) {
            // A request has no completion code: the byte is message data.
            if (s->request)
                code = 0x66;
            if (value >= 0x80)
                value |= (s->controlCommand & 0xFF) << 8;
        } else if (s->messageType == 2 && row.layoutKey != kHeaderKey && (row.id == 0x9A || row.id == 0x9C)) {
            // NC-SI response and reason codes are 16 bits, their high byte read first.
            value |= (row.id == 0x9A ? s->ncsiResponseHigh : s->ncsiReasonHigh) << 8;
        } else if ((s->messageType == 7 || s->messageType == 8) && row.layoutKey != kHeaderKey) {
            // CXL: a command set and a return code's high byte carry the byte before them.
            if ((row.id & 0xFF) == 0xCC)
                s->cxlFirst = value & 0xFF;
            else if ((row.id & 0xFF) == 0xCD)
                value |= s->cxlFirst << 8;
            else if ((row.id & 0xFF) == 0xD0 && ((row.id >> 16) & 0xFF) == 0)
                s->cxlFirst = value & 0xFF;
            else if ((row.id & 0xFF) == 0xD0 && ((row.id >> 16) & 0xFF) == 1)
                value |= s->cxlFirst << 8;
        } else if (row.id == 0x77) {
            // The same for PLDM: a request's byte after the command is payload.
            if (s->pldmRq)
                code = 0x78;
            if (value >= 0x80 && s->pldmType == 0)
                value |= (s->pldmCommand & 0xFF) << 8;
        }
        EmitMctpRecord(position, code, 0, value, uint32_t(pkt.byteCount));
        // Moving the offset by one for each byte lets this row match again on the next, so it runs
        // on to the end of the message.
        if (IsRestOfMessage(row))
            ++s->offsetAdjust;
        // The low byte of a layout key tells the protocol family and the rules are chosen by it or
        // by the message type. Each rule ends with "continue", because ids of payload rows can
        // share their low byte with the header classes handled in the switch further down.
        const uint32_t family = row.layoutKey & 0xFF;
        if (row.layoutKey == 0x0000 || (row.layoutKey != kHeaderKey && (family == 0x80 || family == 0x81))) {
            controlRule(*s, row.id, value);
            continue;
        }
        if (row.layoutKey == 0x0001 || (row.layoutKey != kHeaderKey && (family == 0x82 || family == 0x83))) {
            pldmRule(*s, row.id, value);
            continue;
        }
        if (s->messageType == 2 && row.layoutKey != kHeaderKey) {
            ncsiRule(*s, row, value);
            continue;
        }
        if (s->messageType == 3 && row.layoutKey != kHeaderKey) {
            ethernetRule(*s, row.id, value);
            continue;
        }
        if (s->messageType == 4 && row.layoutKey != kHeaderKey) {
            nvmeRule(*s, row.id, value, byte);
            continue;
        }
        if (s->messageType == 5 && row.layoutKey != kHeaderKey) {
            spdmRule(*s, row.id, value, byte, messageIndex);
            continue;
        }
        // Bit 0 of this field selects the partner layout, whose key differs just by 0x8000.
        if ((s->messageType == 7 || s->messageType == 8) && (row.id & 0xFF) == 0xC9 && (value & 1))
            s->key |= 0x8000;
        if (row.layoutKey != kHeaderKey)
            continue;
        switch (cls) {
        case kClassSourceEid: s->sourceEid = int(value); break;
        case kClassSom:
            s->som = int(value);
            if (value) {
                // A message starts with its four header bytes counted; endOfPacket adds the
                // payload of each packet.
                s->messageLength = 4;
                s->messageInProgress = 1;
            }
            break;
        case kClassEom:
            s->eom = int(value);
            // A packet without a start, while no message is open, has nothing to continue, so its
            // content cannot be placed in a layout.
            if (!s->messageInProgress)
                showRaw();
            break;
        case kClassTagOwner: s->tagOwner = int(value); break;
        case kClassTag:
            s->tag = int(value);
            // With the tag the header is complete enough to assign the packet, and endOfPacket
            // relies on tagSeen before it touches the saved message. A matching continuation goes
            // over to the saved state at once, and the changed key makes the loop pick up the
            // saved layout; a packet that matches no open message is shown raw.
            pkt.tagSeen = 1;
            if (!pkt.som && pkt.messageInProgress && m_savedExists) {
                if (pkt.continues) {
                    m_saved.tagOwner = pkt.tagOwner;
                    m_saved.som = pkt.som;
                    m_saved.eom = pkt.eom;
                    s = &m_saved;
                } else {
                    showRaw();
                }
            }
            break;
        case kClassIc: s->ic = int(value); break;
        case kClassType:
            if (s->som && s->messageInProgress) {
                // The flag is set for type 4 with the IC bit; for other types the IC bit is shown
                // but marks no trailing bytes.
                s->integrityCheck = value == 4 && s->ic;
                s->etherTypeHigh = 0;
                s->vlanTags = 0;
            }
            // The type number doubles as the key of the type's first layout, so type 5 goes on
            // with key 5. A type byte without a start of message is not accepted.
            if (acceptedType(value) && s->som) {
                s->key = value;
                s->messageType = value;
            }
            else
                showRaw();
            break;
        default: break;
        }
    }
    // New sizes are applied after all rows have taken this byte, so offsets do not move under the
    // loop while it is still matching.
    if (m_spdmChanged)
        ResizeSpdmRows();
    if (!matched) {
        EmitMctpRecord(position, kRawByte, 0, byte, uint32_t(pkt.byteCount));
        showRaw();
    }
}

// Follows an MCTP control message. The command and completion bytes pick a layout: request 0x02
// continues with key 0x0280, its response with 0x0281. Commands 0x15 to 0xEF keep the general
// layout, and those from 0xF0 up share one key per direction.
void cJxMCTPAnalysis::controlRule(MctpPacketState &s, uint32_t id, uint32_t value)
{
    switch (id) {
    case 0x60: s.controlRq = int(value); break;
    case 0x61: s.controlD = int(value); break;
    case 0x64:
        s.controlCommand = value;
        s.request = s.controlRq;
        // A request takes its command's layout; a response reads the completion code first.
        if (s.request) {
            if (value <= 0x14)
                s.key = value << 8 | 0x80;
            else if (value >= 0xF0)
                s.key = 0xF080;
        }
        break;
    case 0x65: {
        const uint32_t command = s.controlCommand;
        if (command <= 0x14)
            s.key = command << 8 | 0x81;
        else if (command >= 0xF0)
            s.key = 0xF081;
        break;
    }
    case 0x010665:
        // Get Vendor Defined Message Support: an IANA enterprise number in place of a PCI id.
        if (value != 0)
            s.key = 0x8681;
        break;
    default: break;
    }
    // Counted lists: a count field announces the items; the last field of an item counts it and,
    // below the count, moves the same rows over the next item; at the count the list ends and
    // the rest of the message matches no row.
    struct List {
        uint32_t count, item;
        int size; // 0: the physical address size plus `extra`
        int extra;
        uint32_t end;
    };
    // Count field, last item field, item size and end key of each list. With a count of 2 in the
    // first list, the end of item one moves the rows by 4 and the end of item two switches to key
    // 0x800481.
    static const List kLists[] = {{0x000465, 0x040465, 4, 0, 0x800481}, {0x000565, 0x010565, 1, 0, 0x800581},
                                  {0x000964, 0x040964, 4, 0, 0x800980}, {0x010A65, 0x0A0A65, 0, 6, 0x800A81},
                                  {0x011065, 0x061065, 0, 4, 0x801081}, {0x001465, 0x021465, 2, 0, 0x801481}};
    // A size of 0 is read as 1, so the address field always takes at least one byte and the item
    // step stays right.
    if (id == 0x090A65 || id == 0x051065)
        s.addressSize = value == 0 ? 1 : int(value);
    for (const List &l : kLists) {
        if (id == l.count) {
            s.itemCount = int(value);
            s.itemCounter = 0;
        } else if (id == l.item && s.repeatIndex == 0) {
            ++s.itemCounter;
            if (s.itemCounter < s.itemCount)
                s.offsetAdjust += l.size ? l.size : s.addressSize + l.extra;
            else
                s.key = l.end;
        }
    }
}

// Follows a PLDM message through command, lists and record transfer. A request chooses its layout
// at the command byte; a response waits for the completion code, since its fields come after it.
void cJxMCTPAnalysis::pldmRule(MctpPacketState &s, uint32_t id, uint32_t value)
{
    // The layout of a command: type 0 for its commands 1..5, types 2, 4 and 5 where the table
    // describes the command; 0 when there is none.
    const auto commandKey = [&](uint32_t low) -> uint32_t {
        const uint32_t command = s.pldmCommand & 0xFF;
        if (s.pldmType == 0)
            return command >= 1 && command <= 5 ? (command << 8 | low) : 0;
        if (s.pldmType == 2 || s.pldmType == 4 || s.pldmType == 5) {
            // The key joins type, command and direction: type 2, command 0x39 as a request gives
            // 0x023982. It is used only if the table has a row for it, otherwise the key in force
            // stays and the bytes remain general payload.
            const uint32_t key = s.pldmType << 16 | command << 8 | low;
            return NextRowOfKey(key, -1) >= 0 ? key : 0;
        }
        return 0;
    };
    switch (id) {
    case 0x70: s.pldmRq = int(value); break;
    case 0x75: s.pldmType = value & 0x3F; break;
    case 0x76:
        s.pldmCommand = value;
        if (s.pldmRq)
            if (const uint32_t key = commandKey(0x82))
                s.key = key;
        break;
    case 0x77:
        if (const uint32_t key = commandKey(0x83))
            s.key = key;
        break;
    default: break;
    }
    // Lists of sensor and effecter states; a record transfer counted over its response count.
    struct List {
        uint32_t count, item;
        int size;
        uint32_t end;
    };
    static const List kLists[] = {{0x002177, 0x042177, 4, 0x802183}, {0x023976, 0x043976, 2, 0x803982}};
    for (const List &l : kLists) {
        if (id == l.count) {
            s.itemCount = int(value);
            s.itemCounter = 0;
        } else if (id == l.item) {
            ++s.itemCounter;
            if (s.itemCounter < s.itemCount)
                s.offsetAdjust += l.size;
            else
                s.key = l.end;
        }
    }
    // A transfer flag of 4 has one more layout after the record data; with other flags the rest of
    // the message takes an end key like those of the lists above.
    const auto transferEnd = [&]() { s.key = s.pldmTransferFlag == 4 ? 0x115183u : 0x805183u; };
    switch (id) {
    case 0x085177: s.pldmTransferFlag = value; break;
    // The response count comes low byte first over two fields: 0x20, then 0x01, make 0x0120, or
    // 288 data bytes. A count of 0 ends the data right there, as there is no data byte that could
    // end it later.
    case 0x095177:
        s.itemCount = int(value);
        s.itemCounter = 0;
        break;
    case 0x0A5177:
        s.itemCount |= int(value) << 8;
        if (s.itemCount == 0)
            transferEnd();
        break;
    case 0x0B5177:
        if (++s.itemCounter >= s.itemCount)
            transferEnd();
        break;
    default: break;
    }
}

// Follows an NC-SI packet: header, payload counted against the length field, padding, checksum.
// The cases that return are outside the payload; those that break go on to the payload count at
// the end.
void cJxMCTPAnalysis::ncsiRule(MctpPacketState &s, const MctpFieldRow &row, uint32_t value)
{
    const uint32_t id = row.id, low = id & 0xFF;
    switch (id) {
    case 0x84:
        s.ncsiPacketType = value;
        s.ncsiPayloadCount = 0;
        s.ncsiPadding = 0;
        s.ncsiResponseHigh = s.ncsiReasonHigh = 0;
        s.itemCount = s.itemCounter = 0;
        s.key = 2;
        return;
    // The payload length has 12 bits, the upper four read first: 1 and then 0x2C make 0x12C, or
    // 300.
    case 0x87: s.ncsiPayloadLength = int(value & 0xF) << 8 | (s.ncsiPayloadLength & 0xFF); return;
    case 0x88: s.ncsiPayloadLength = (s.ncsiPayloadLength & 0xF00) | int(value & 0xFF); return;
    case 0x90:
        // The last header byte: the checksum follows at once, or the payload's layout.
        if (s.ncsiPayloadLength == 0)
            s.key = 0x84;
        else if (s.ncsiPacketType == 0xFF)
            s.key = 0xFF86;
        else if (s.ncsiPacketType & 0x80)
            s.key = 0x86;
        else if (s.ncsiPacketType == 0x50)
            s.key = 0x5002;
        return;
    case 0x99: s.ncsiResponseHigh = value & 0xFF; break;
    case 0x9B: s.ncsiReasonHigh = value & 0xFF; break;
    // Counts the padding down; after its last byte the checksum layout takes over.
    case 0xD3:
        if (--s.ncsiPadding <= 0)
            s.key = 0xA1;
        return;
    default: break;
    }
    const bool payload = id == 0x91 || id == 0x92 ||
                         (low >= 0x99 && low <= 0x9F && (row.layoutKey & 0xFF) == 0x86) || row.layoutKey == 0x5002;
    // Two responses have layouts of their own after the reason code. This is set before the
    // payload is counted, so a payload that ends with the reason code still goes on to padding or
    // checksum.
    if (id == 0x9C) {
        if (s.ncsiPacketType == 0x8A)
            s.key = 0x8A86;
        else if (s.ncsiPacketType == 0xD0)
            s.key = 0xD086;
    }
    if (!payload)
        return;
    // The payload counted to its length; then the padding to a 32-bit boundary, and the checksum.
    if (++s.ncsiPayloadCount >= s.ncsiPayloadLength) {
        // The adjustment is set to the payload length rather than increased, because rows that run
        // along with the payload may have moved it already. A length of 6 gives (-6) & 3 = 2
        // padding bytes; a length of 8 gives none and leads straight to the checksum.
        s.offsetAdjust = s.ncsiPayloadLength;
        s.repeatIndex = 0;
        s.ncsiPadding = (-s.ncsiPayloadLength) & 3;
        s.key = s.ncsiPadding ? 0xA0 : 0xA1;
    }
}

// Follows an Ethernet frame, whose header grows by four bytes for each VLAN tag. The key
// alternates between the plain layout and the tag layout until a type that is no tag arrives.
void cJxMCTPAnalysis::ethernetRule(MctpPacketState &s, uint32_t id, uint32_t value)
{
    switch (id) {
    case 0xB0: s.etherTypeHigh = value & 0xFF; break;
    case 0xB1: {
        // A VLAN tag (at most two): the two bytes just read were its TPID, the tag follows.
        const uint32_t etherType = s.etherTypeHigh << 8 | (value & 0xFF);
        if ((etherType == 0x8100 || etherType == 0x88A8) && s.vlanTags < 2) {
            s.key = 0x103;
            ++s.vlanTags;
            // The two bytes were stored as an EtherType before it was known that they announce a
            // tag, so their type words are renamed: the newest record starts at n - 4, the one
            // before at n - 8. If other records lie between them, as at a packet border, nothing
            // is renamed.
            const int64_t n = m_mctpCodes.Count();
            if (n >= 8 && m_mctpCodes.Get(n - 4) == (kType | 0xB1) && m_mctpCodes.Get(n - 8) == (kType | 0xB0)) {
                m_mctpCodes.Set(n - 4, kType | 0xE6);
                m_mctpCodes.Set(n - 8, kType | 0xE5);
            }
        }
        break;
    }
    case 0xAF:
        // After the tag the untagged layout goes on, four bytes later.
        s.offsetAdjust += 4;
        s.key = 3;
        break;
    default: break;
    }
}

// Chooses NVMe management layouts from the whole byte, since one byte carries the direction and
// the message type in separate rows. 0x88 has bit 7 set and type (0x88 >> 3) & 0xF = 1, so the key
// becomes 0x8104; a request of type 1 keeps the layout it is in.
void cJxMCTPAnalysis::nvmeRule(MctpPacketState &s, uint32_t id, uint32_t, uint32_t byte)
{
    if (id == 0xBC) {
        // The first byte picks the layout: response or request, and the NVMe-MI message type.
        const uint32_t nmimt = (byte >> 3) & 0xF;
        if (byte & 0x80)
            s.key = nmimt == 0 ? 0x8504 : nmimt == 1 ? 0x8104 : nmimt == 2 ? 0x8204 : nmimt == 4 ? 0x8404 : 0x8004;
        else if (nmimt != 1)
            s.key = nmimt == 0 ? 0x504 : nmimt == 2 ? 0x204 : nmimt == 4 ? 0x404 : 0x604;
        return;
    }
    // A response status of 0 keeps the normal layout. Other values lead to a different content: 4
    // and the range from 0xE0 have their own keys, the rest share 0x8604.
    if (id == 0xBE || id == 0x81BE || id == 0x82BE || id == 0x84BE || id == 0x85BE) {
        if (byte == 4)
            s.key = 0x8704;
        else if (byte >= 0xE0)
            s.key = 0x8004;
        else if (byte != 0)
            s.key = 0x8604;
    }
}

// Relabels the last four data bytes of a message as its integrity check. They were stored as
// ordinary data, because their place is known only at the end. The search goes backwards over the
// type words and is limited to the last 64 records.
void cJxMCTPAnalysis::markIntegrityCheck()
{
    static const uint32_t kDataFields[] = {0xBF,   0x80BF,  0x2BF,   0x4BF,   0x85BF,  0x6BF,  0x81BF, 0x82BF,
                                           0x84BF, 0x86BF,  0x87BF,  0x2D9,   0x2DA,   0x2DB,  0x102BB, 0x2DC,
                                           0x82DD, 0x82DE,  0x82DF,  0x182BB, 0x184BB, 0x4E0,  0x4E1,  0x4E2};
    const int64_t n = m_mctpCodes.Count();
    if (n < 16)
        return;
    int64_t taken[4];
    int count = 0;
    for (int64_t at = n - 4; at >= 0 && at >= n - 256 && count < 4; at -= 4) {
        const uint32_t entry = m_mctpCodes.Get(at);
        // A word that is not a type entry means the records do not line up in fours, so nothing is
        // changed.
        if (!(entry & kType))
            return;
        const uint32_t code = entry & kLow24;
        // Header and packet-end records are stepped over, so the four bytes are found even when
        // they are split between two packets. Any other field stops the search.
        if (std::find(std::begin(kDataFields), std::end(kDataFields), code) != std::end(kDataFields))
            taken[count++] = at;
        else if (!(code == 1 || (code >= 0x40 && code <= 0x49) || code == 0x4D || code == 0x4E ||
                   (code >= 0x58 && code <= 0x5A)))
            break;
    }
    // The relabelling waits until all four are found; a shorter tail keeps its data codes.
    if (count != 4)
        return;
    for (int64_t at : taken)
        m_mctpCodes.Set(at, kType | 0x5C3);
}

// Finds a row by id in the built-in table and returns the decode's writable copy at the same
// index. This needs m_rows to keep the order of that table. An unknown id, or no decode yet, gives
// null.
MctpFieldRow *cJxMCTPAnalysis::sizedRow(uint32_t id)
{
    const MctpFieldRow *row = FindRowById(id);
    if (!row || m_rows.empty())
        return nullptr;
    return &m_rows[size_t(row - FieldRows())];
}

// Moves and sizes one row for the rest of the decode; an id without a row is ignored.
void cJxMCTPAnalysis::place(uint32_t id, int32_t offset, int32_t length)
{
    if (MctpFieldRow *row = sizedRow(id)) {
        row->offset = offset;
        row->length = length;
    }
}

// Works out the place of the variable SPDM rows from the sizes in m_spdm. The offsets are computed
// afresh, not added to old ones, so it may be called any number of times.
void cJxMCTPAnalysis::ResizeSpdmRows()
{
    const int32_t S = int32_t(m_spdm.signature), H = int32_t(m_spdm.hash);
    const int32_t A4 = int32_t(4 * m_spdm.extAsym), E4 = int32_t(4 * m_spdm.extHash);
    // The extended algorithm lists of NEGOTIATE_ALGORITHMS and ALGORITHMS, hidden when empty.
    place(0x2DE3B8, A4 ? 37 : kAbsent, A4);
    // The hash list follows the signature list: with two signature entries A4 is 8 and it starts
    // at 37 + 8 = 45. An empty list gets kAbsent instead of a length of 0, because walkTable would
    // still match one byte for it.
    place(0x2EE3B8, E4 ? 37 + A4 : kAbsent, E4);
    place(0x2A63B8, A4 ? 41 : kAbsent, A4);
    place(0x2B63B8, E4 ? 41 + A4 : kAbsent, E4);
    // CHALLENGE_AUTH: the hash, the nonce and the summary hash by H, then the opaque data and
    // the signature.
    place(0x0303B8, 9, H);
    // The nonce has one row per byte. With H = 32 it covers offsets 41 to 72 and the next field
    // starts at H + 41 = 73.
    for (uint32_t index = 4; index <= 0x23; ++index)
        if (MctpFieldRow *row = sizedRow(index << 16 | 0x03B8))
            row->offset = H + int32_t(index) + 5;
    int32_t at = H + 41;
    place(0x2403B8, m_spdm.summary ? at : kAbsent, H);
    if (m_spdm.summary)
        at += H;
    place(0x2503B8, at, 0);
    place(0x2603B8, at + 1, 0);
    // Steps over the two bytes of the opaque length. With H = 32, a summary hash and four opaque
    // bytes, the length lies at 105 and 106, the data at 107 and the signature at 111.
    at += 2;
    place(0x2703B8, m_spdm.opaque ? at : kAbsent, int32_t(m_spdm.opaque));
    at += int32_t(m_spdm.opaque);
    place(0x2803B8, at, S);
    // MEASUREMENTS: the record by its length W, then the nonce, the opaque data, the signature.
    const int32_t W = int32_t(m_spdm.measurement);
    place(0x0760B8, 13, W);
    // The nonce follows the record: for W = 4 it covers 17 to 48, and the opaque length comes at
    // 49 and 50.
    for (uint32_t index = 8; index <= 0x27; ++index)
        if (MctpFieldRow *row = sizedRow(index << 16 | 0x60B8))
            row->offset = W + int32_t(index) + 5;
    place(0x2860B8, W + 45, 0);
    place(0x2960B8, W + 46, 0);
    place(0x2A60B8, m_spdm.opaque ? W + 47 : kAbsent, int32_t(m_spdm.opaque));
    place(0x2B60B8, W + 47 + int32_t(m_spdm.opaque), S);
    // DIGESTS: one digest of H bytes.
    place(0x0301B8, 9, H);
}

// Puts the per-message sizes back to their start values and the SPDM rows back to their recorded
// places. The signature and hash sizes, the extension counts and the summary flag are not touched,
// since a message sets them for the ones after it.
void cJxMCTPAnalysis::endSpdmMessage()
{
    m_spdm.opaque = 4;
    m_spdm.measurement = 4;
    m_spdm.signatureRequested = 1;
    m_spdm.version = 0x12;
    m_spdm.vendorIdLength = 4;
    m_spdm.vendorPayload = 4;
    if (m_rows.empty())
        return;
    // The first call records offset and length of the SPDM rows, later ones write them back. That
    // undoes the changes ResizeSpdmRows does not cover, such as hidden nonce rows or a placed
    // vendor id. ResizeSpdmRows then runs last, so that the sizes now negotiated win over the
    // recorded ones.
    if (!m_snapshotTaken) {
        for (size_t r = 0; r < m_rows.size(); ++r)
            if ((m_rows[r].layoutKey & 0xFF) == 0x05 && m_rows[r].layoutKey != kHeaderKey)
                m_spdmSnapshot.push_back({int(r), {m_rows[r].offset, m_rows[r].length}});
        m_snapshotTaken = true;
    } else {
        for (const auto &saved : m_spdmSnapshot) {
            m_rows[size_t(saved.first)].offset = saved.second.first;
            m_rows[size_t(saved.first)].length = saved.second.second;
        }
    }
    ResizeSpdmRows();
}

// Learns sizes, counts and layouts from the SPDM fields as they are read. A size that moves later
// rows goes through "changed", which makes walkTable resize the rows after this byte; fields
// needed by the very next bytes are placed directly.
void cJxMCTPAnalysis::spdmRule(MctpPacketState &s, uint32_t id, uint32_t value, uint32_t byte, int messageIndex)
{
    const auto changed = [&](uint32_t &field, uint32_t v) {
        if (field != v) {
            field = v;
            m_spdmChanged = true;
        }
    };
    // Shows or hides rows that have one byte each and carry their number in bits 16 to 23 of the
    // id. Shown rows sit at number plus shift, so number 11 with shift 6 lies at offset 17.
    const auto rowsOfIndex = [&](uint32_t key, uint32_t first, uint32_t last, bool shown, int32_t shift) {
        for (int r = NextRowOfKey(key, -1); r >= 0; r = NextRowOfKey(key, r)) {
            const uint32_t index = (m_rows[size_t(r)].id >> 16) & 0xFF;
            if (index >= first && index <= last)
                m_rows[size_t(r)].offset = shown ? int32_t(index) + shift : kAbsent;
        }
    };
    // The algorithm structures start after the last extension field of the (NEGOTIATE_)ALGORITHMS.
    const auto startStructures = [&](uint32_t key) {
        if (s.structures < 1)
            return;
        s.key = key;
        s.repeatIndex = 0;
        s.itemCounter = 0;
        // Offsets in the structure layout count from the first structure. If the last field before
        // it ended at message index 40, the adjustment is 41 and the row with offset 0 takes the
        // next byte.
        s.offsetAdjust = messageIndex + 1;
    };
    static const uint32_t kAsymSizes[8] = {96, 512, 512, 64, 384, 384, 256, 256}; // bits 7..0 in row order
    static const uint32_t kHashSizes[6] = {32, 48, 64, 32, 48, 64};                // bits 0..5
    const uint32_t index = (id >> 16) & 0xFF, layout = id & 0xFFFF;
    // A packet of another message while an SPDM message is being reassembled only finds its
    // layout: the sizes and rows stay the reassembled message's.
    const MctpPacketState &pkt = m_state;
    const bool foreign = m_savedExists && m_saved.messageInProgress && m_saved.key != kHeaderKey &&
                         (m_saved.key & 0xFF) == 0x05 && pkt.tagSeen &&
                         (m_saved.sourceEid != pkt.sourceEid || m_saved.tagOwner != pkt.tagOwner || m_saved.tag != pkt.tag);
    if (foreign) {
        // The layout key goes into the packet's own state, so setting it does not disturb the
        // message in m_saved.
        if (id == 0xB5)
            s.key = value << 8 | 0x05;
        return;
    }
    switch (id) {
    case 0xB3: m_spdm.version = byte; return;
    case 0xB5:
        s.key = value << 8 | 0x05;
        // DataTransferSize and MaxSPDMmsgSize exist from version 1.2 on.
        if (value == 0xE1 || value == 0x61)
            rowsOfIndex(s.key, 11, 18, m_spdm.version >= 0x12, 6);
        return;
    case 0x017FB8:
        if (value == 0x42)
            s.key = 0x9F;
        return;
    // Bit 0 asks for a signature, and the request carries its nonce rows only in that case.
    case 0x01E0B8:
        m_spdm.signatureRequested = int(value & 1);
        rowsOfIndex(0xE005, 3, 0x23, value & 1, 6);
        return;
    case 0x0283B8: {
        // The flag is an int while "changed" takes an unsigned reference, so it goes through a
        // local copy.
        uint32_t summary = uint32_t(m_spdm.summary);
        changed(summary, value != 0);
        m_spdm.summary = int(summary);
        return;
    }
    // Each set bit of the mask stands for one digest: 0x05 announces two.
    case 0x0201B8:
        s.itemCount = __builtin_popcount(value & 0xFF);
        s.itemCounter = 0;
        return;
    case 0x0301B8:
        // With a 32-byte hash the first digest covers offsets 9 to 40. If another follows, the row
        // moves on by 32 and takes 41 to 72; after the last one the key changes.
        if (s.repeatIndex == 0) {
            if (++s.itemCounter < s.itemCount)
                s.offsetAdjust += int(m_spdm.hash);
            else
                s.key = 0x185;
        }
        return;
    case 0x0404B8:
        s.itemCount = int(value);
        s.itemCounter = 0;
        return;
    case 0x0604B8:
        if (++s.itemCounter < s.itemCount)
            s.offsetAdjust += 2;
        else
            s.key = 0x485;
        return;
    case 0x01E3B8: case 0x0163B8: s.structures = int(value); return;
    case 0x29E3B8: case 0x2663B8: changed(m_spdm.extAsym, value); return;
    case 0x2AE3B8: case 0x2763B8:
        changed(m_spdm.extHash, value);
        ResizeSpdmRows();
        return;
    // Bits are tested from the lowest pair up and the first match decides: 0x10 gives a 64-byte
    // signature. If no bit is set, the size stays as it was.
    case 0x1263B8:
        if (value & 0x03)
            changed(m_spdm.signature, 256);
        else if (value & 0x0C)
            changed(m_spdm.signature, 384);
        else if (value & 0x10)
            changed(m_spdm.signature, 64);
        else if (value & 0x60)
            changed(m_spdm.signature, 512);
        else if (value & 0x80)
            changed(m_spdm.signature, 96);
        return;
    case 0x1363B8:
        if (value & 1)
            changed(m_spdm.signature, 132);
        return;
    case 0x1663B8:
        // The lowest set bit decides the hash size, and no set bit leaves it alone.
        for (int bit = 0; bit < 6; ++bit)
            if (value & (1u << bit)) {
                changed(m_spdm.hash, kHashSizes[bit]);
                break;
            }
        return;
    // Lengths arrive low byte first, and each byte replaces its own part of the stored number. The
    // other part keeps its start value until its byte is read, so the final length is known after
    // the last one.
    case 0x2503B8: case 0x2860B8: changed(m_spdm.opaque, (m_spdm.opaque & 0xFF00) | (value & 0xFF)); return;
    case 0x2603B8: case 0x2960B8: changed(m_spdm.opaque, (m_spdm.opaque & 0xFF) | (value & 0xFF) << 8); return;
    case 0x0460B8: changed(m_spdm.measurement, (m_spdm.measurement & 0xFFFF00) | (value & 0xFF)); return;
    case 0x0560B8: changed(m_spdm.measurement, (m_spdm.measurement & 0xFF00FF) | (value & 0xFF) << 8); return;
    case 0x0660B8: changed(m_spdm.measurement, (m_spdm.measurement & 0x00FFFF) | (value & 0xFF) << 16); return;
    default: break;
    }
    // NEGOTIATE_ALGORITHMS: BaseAsymAlgo and BaseHashAlgo bits, the last set one winning.
    if (layout == 0xE3B8 && index >= 7 && index <= 14 && (value & 1))
        changed(m_spdm.signature, kAsymSizes[index - 7]);
    if (id == 0x10E3B8 && (value & 1))
        changed(m_spdm.signature, 132);
    if (layout == 0xE3B8 && index >= 20 && index <= 25 && (value & 1))
        changed(m_spdm.hash, kHashSizes[index - 20]);
    // Where the algorithm structures begin.
    if ((id == 0x2CE3B8 && m_spdm.extAsym == 0 && m_spdm.extHash == 0) ||
        (id == 0x2DE3B8 && s.repeatIndex == 0 && m_spdm.extHash == 0 && m_spdm.extAsym != 0) ||
        (id == 0x2EE3B8 && s.repeatIndex == 0 && m_spdm.extHash != 0))
        startStructures(0xE345);
    // The same three cases for the other layout: no list at all, the signature list alone, or a
    // hash list as the last part. The zero repeat index waits for the last byte of the list in
    // question.
    if ((id == 0x2963B8 && m_spdm.extAsym == 0 && m_spdm.extHash == 0) ||
        (id == 0x2A63B8 && s.repeatIndex == 0 && m_spdm.extHash == 0 && m_spdm.extAsym != 0) ||
        (id == 0x2B63B8 && s.repeatIndex == 0 && m_spdm.extHash != 0))
        startStructures(0x6345);
    // In a structure: its counts size it; its last field counts it.
    if (id == 0x02E3F8 || id == 0x0263F8) {
        const uint32_t low = id & 0xFFFF;
        // The upper half of the byte is the size of the fixed part, with 0 read as 2, the lower
        // half the number of 4-byte extensions. 0x21 gives a structure of 2 + 2 + 4 = 8 bytes with
        // its extensions at offset 4.
        s.fixedAlgCount = (byte >> 4) ? int(byte >> 4) : 2;
        s.extAlgCount = int(byte & 0xF);
        s.structureSize = 4 * s.extAlgCount + 2 + s.fixedAlgCount;
        place(0x040000 | low, 2, s.fixedAlgCount);
        place(0x050000 | low, s.extAlgCount ? s.fixedAlgCount + 2 : kAbsent, 4 * s.extAlgCount);
    }
    // A structure ends with its extensions if it has some, otherwise with its fixed part, so
    // exactly one of the two fields counts it.
    const bool structureEnd = s.repeatIndex == 0 && (((id == 0x04E3F8 || id == 0x0463F8) && s.extAlgCount == 0) ||
                                                     ((id == 0x05E3F8 || id == 0x0563F8) && s.extAlgCount != 0));
    if (structureEnd) {
        if (++s.itemCounter < s.structures)
            s.offsetAdjust += s.structureSize;
        else
            s.key = (id & 0xFFFF) == 0xE3F8 ? 0xE3C5 : 0x63C5;
    }
    // VENDOR_DEFINED_REQUEST and _RESPONSE: the vendor id and the payload by their lengths.
    if (id == 0x04FEB8 || id == 0x047EB8) {
        const uint32_t low = id & 0xFFFF;
        // For an id of four bytes the id covers 12 to 15, the payload length lies at 16 and 17 and
        // the payload starts at 18. The rows are placed here because ResizeSpdmRows does not
        // handle them and the next byte may already belong to the id.
        m_spdm.vendorIdLength = value & 0xFF;
        const int32_t len = int32_t(m_spdm.vendorIdLength);
        place(0x050000 | low, len ? 12 : kAbsent, len);
        place(0x060000 | low, len + 12, 0);
        place(0x090000 | low, len + 13, 0);
        if (MctpFieldRow *payload = sizedRow(0x070000 | low))
            payload->offset = len + 14;
    }
    if (id == 0x06FEB8 || id == 0x067EB8 || id == 0x09FEB8 || id == 0x097EB8) {
        const bool high = index == 9;
        // Index 9 is the high byte of the payload length, index 6 the low one; each leaves the
        // other half in place.
        m_spdm.vendorPayload = high ? (m_spdm.vendorPayload & 0xFF) | (value & 0xFF) << 8
                                    : (m_spdm.vendorPayload & 0xFF00) | (value & 0xFF);
        if (MctpFieldRow *payload = sizedRow(0x070000 | (id & 0xFFFF)))
            payload->length = int32_t(m_spdm.vendorPayload);
    }
}

int cJxMCTPAnalysis::rowLength(const MctpPacketState &s, const MctpFieldRow &row)
{
    // The physical address of a routing or UUID entry is as long as its size field says.
    if (row.id == 0x0A0A65 || row.id == 0x061065)
        return s.addressSize;
    return row.length;
}

// Stores the end record and brings the saved message up to date. It needs a seen tag, since
// without one the packet cannot be assigned. A packet header may belong to the saved message,
// start a new one, or be a complete short message that slips in between; the last kind must not
// disturb the saved one.
void cJxMCTPAnalysis::endOfPacket(int64_t position, uint32_t value)
{
    MctpPacketState &pkt = m_state;
    const bool same = pkt.tagSeen && m_saved.messageInProgress && m_saved.sourceEid == pkt.sourceEid &&
                      m_saved.tagOwner == pkt.tagOwner && m_saved.tag == pkt.tag;
    const bool another = pkt.tagSeen && pkt.som && pkt.eom && m_saved.messageInProgress && !same;
    // The packet's own flag stays set while the message is open. walkTable needs it to accept the
    // next packet as a continuation.
    if (pkt.tagSeen && pkt.eom && !another && (pkt.som || pkt.continues))
        pkt.messageInProgress = 0;
    EmitMctpRecord(position, kEndOfPacket, 0, value, uint32_t(pkt.byteCount));
    pkt.endByteCount = pkt.byteCount;
    if (pkt.tagSeen && !another) {
        if (pkt.som) {
            // A start replaces the saved message when none is open or when it has the same source
            // and tag. The copy is made after the length is updated and before the key and offsets
            // are cleared below, because the next packet resumes from exactly that layout
            // position.
            if (!m_saved.messageInProgress || same) {
                pkt.messageLength += pkt.payload;
                m_saved = pkt;
                m_savedExists = true;
            }
        } else if (pkt.continues) {
            m_saved.messageLength += pkt.payload;
            if (pkt.eom)
                m_saved.messageInProgress = 0;
        }
    }
    // A complete message: the per-message SPDM sizes start again; negotiated ones stay.
    if (pkt.tagSeen && pkt.eom && !another)
        endSpdmMessage();
    pkt.mode = 0;
    pkt.key = kHeaderKey;
    pkt.offsetAdjust = 0;
    pkt.repeatIndex = 0;
}

namespace {

// Names the special endpoint ids, or returns null for an ordinary one. 0xFF is a broadcast just as
// a destination, so as a source it gets no note.
const char *eidNote(uint32_t b, bool destination)
{
    if (b == 0)
        return "Null EID";
    if (b <= 7)
        return "Reserved";
    if (destination && b == 0xFF)
        return "Broadcast";
    return nullptr;
}

// Returns a format string, not finished text: each one takes a single number, which the caller
// passes to snprintf.
const char *messageTypeText(uint32_t t)
{
    static const char *const names[10] = {"MCTP Control(%02X)", "PLDM(%02X)", "NC-SI(%02X)", "Ethernet(%02X)",
                                          "NVMe Management(%02X)", "SPDM(%02X)", "Secured Messages(%02X)",
                                          "CXL FM API(%02X)", "CXL CCI(%02X)", "PCIe-MI(%02X)"};
    if (t <= 9)
        return names[t];
    if (t == 0x7E)
        return "Vendor PCI(%02X)";
    if (t == 0x7F)
        return "Vendor IANA(%02X)";
    return "Reserved(%02X)";
}

} // namespace

// Writes the text and colour of one stored field. It reads the words in the order EmitMctpRecord
// wrote them; some values carry context above their low byte, such as the expected sequence number
// or the command. Nothing is written for a null record or a size below 1, and longer texts are cut
// to the buffer.
void cJxMCTPAnalysis::FormatOtherRecord(const PluginSettingsV2 &s, const int32_t *record, char *text, int32_t size,
                                        int32_t *colour)
{
    if (!record || size <= 0)
        return;
    const int32_t n = record[0];
    // A word outside the record's own count reads as 0, so a short record is still formatted.
    const auto word = [&](int k) -> uint32_t { return (k >= 1 && k <= n) ? uint32_t(record[k]) & kLow24 : 0u; };
    const uint32_t code = word(1), v = word(4), b = v & 0xFF;
    const size_t cap = size_t(size);
    const auto slotColour = [&](int k) { return mctp::SlotColour(s, k); };
    *colour = slotColour(code <= 64 ? 0 : code <= 95 ? 1 : code <= 111 ? 2 : code <= 127 ? 3 : 4);
    if (code == kRawByte)
        *colour = 7;
    else if (code == 76 || code == kPecMatch)
        *colour = 11;
    else if (code == kPecMismatch)
        *colour = 14;

    // Fields without a row count as eight bits wide; the width decides the number of digits.
    const MctpFieldRow *row = code >= 96 && code != kRawByte ? FindRowById(code) : nullptr;
    const int width = row ? row->highBit - row->lowBit + 1 : 8;
    if (s.dwFlags & kCfgValueOnly) {
        // The digit counts are minimums: with the one-digit form 0x1D still prints as 1D, while
        // 0x08 prints as 8.
        const bool two = code == 76 || code == kPecMatch || code == kPecMismatch || code == kRawByte ||
                         (code >= 128 && width >= 4);
        if (code == 71 && (v & kSequenceOutOfOrder))
            std::snprintf(text, cap, "%01X!", b & 3);
        else
            std::snprintf(text, cap, two ? "%02X" : "%01X", b);
        return;
    }
    switch (code) {
    case kRawByte: std::snprintf(text, cap, "%02X", b); return;
    case kEndpointAddress: std::snprintf(text, cap, "%s %02X (%02X)", (b & 1) ? "RD" : "WR", b >> 1, b); return;
    case 65: case 98: case 114: std::snprintf(text, cap, "Reserved: %01X", b); return;
    case 66: std::snprintf(text, cap, (b & 0xF) == 1 ? "Ver: %01X" : "Ver: %01X (invalid!)", b); return;
    case 67: case 68: {
        const char *note = eidNote(b, code == 67);
        const char *label = code == 67 ? "Dest EID" : "Src EID";
        if (note)
            std::snprintf(text, cap, "%s: %02X (%s)", label, b, note);
        else
            std::snprintf(text, cap, "%s: %02X", label, b);
        return;
    }
    case 69: std::snprintf(text, cap, "%s(%01X)", b ? "Start" : "Continue", b); return;
    case 70: std::snprintf(text, cap, "%s(%01X)", b ? "End" : "Middle", b); return;
    case 71:
        if (v & kSequenceOutOfOrder)
            std::snprintf(text, cap, "Pkt.Seq: %01X (OoS, exp %01X)", b & 3, (v >> 9) & 3);
        else
            std::snprintf(text, cap, "Pkt.Seq: %01X", b);
        return;
    case 72: std::snprintf(text, cap, "TO:%s(%01X)", b ? "Requester" : "Responder", b); return;
    case 73: std::snprintf(text, cap, "MsgTag: %01X", b); return;
    case 74: std::snprintf(text, cap, "IC: %01X", b); return;
    case 75: std::snprintf(text, cap, messageTypeText(b), b); return;
    case 76: case 80: case 81: case 82: case 83: case 84: case 85: std::snprintf(text, cap, "Data: %02X", b); return;
    case kPecMatch: std::snprintf(text, cap, "PEC:%02X", b); return;
    case kPecMismatch: std::snprintf(text, cap, "PEC_ERR:%02X", (v >> 8) & 0xFF); return;
    case kIbiByte: std::snprintf(text, cap, "IBI:%02X", b); return;
    case 96: case 112: std::snprintf(text, cap, "%s(%01X)", b ? "Request" : "Response", b); return;
    case 97: case 113: std::snprintf(text, cap, "%s(%01X)", b ? "Datagram" : "Non-datagram", b); return;
    case 99: case 115: std::snprintf(text, cap, "Instance: %01X", b); return;
    case 100:
        if (b <= 20)
            std::snprintf(text, cap, "%s(%02X)", ValueShortName(kControlCommandNames, b), b);
        else
            std::snprintf(text, cap, b >= 240 ? "Transport Specific(%02X)" : "Reserved(%02X)", b);
        return;
    case 101: {
        // walkTable adds the command for codes from 0x80 up, so 0x480 is split here into command 4
        // and code 0x80.
        const uint32_t command = (v >> 8) & 0xFF;
        if (b <= 5)
            std::snprintf(text, cap, "%s: %02X", ValueShortName(kControlCompletionNames, b), b);
        else if (b <= 0x7F)
            std::snprintf(text, cap, "Reserved: %02X", b);
        else if (b == 0x80 && command == 4)
            std::snprintf(text, cap, "%s: %02X", "message type number not supported", b);
        else if (b == 0x80 && command == 9)
            std::snprintf(text, cap, "%s: %02X", "insufficient space in routing table", b);
        else
            std::snprintf(text, cap, "COMMAND_SPECIFIC: %02X", b);
        return;
    }
    case 102: std::snprintf(text, cap, "Ctrl Data: %02X", b); return;
    case 116: std::snprintf(text, cap, "HDR Ver: %01X", b); return;
    case 117: {
        static const char *const types[7] = {"Messaging Control", "SMBIOS", "Platform Monitoring", "BIOS Control",
                                             "FRU Data", "Firmware Update", "RDE"};
        std::snprintf(text, cap, "%s(%02X)", b <= 6 ? types[b] : b == 63 ? "OEM" : "PLDM Type", b);
        return;
    }
    case 118: std::snprintf(text, cap, "PLDM CMD: %02X", b); return;
    case 119:
        if (const char *name = PldmCompletionName((v >> 8) & 0xFF, b))
            std::snprintf(text, cap, "Complete: %02X (%s)", b, name);
        else
            std::snprintf(text, cap, "Complete: %02X", b);
        return;
    case 120: std::snprintf(text, cap, "Payload: %02X", b); return;
    default: break;
    }
    if (code >= 128 && row) {
        const char *f2 = width < 4 ? "%s: %01X" : "%s: %02X";
        const char *missing = width < 4 ? "%s: %01X(Not in table)" : "%s: %02X(Not in table)";
        // The earlier byte of a CXL pair was stored in the high half, while the names are looked
        // up with the later byte on top: bytes 0x01 and 0x51 are stored as 0x0151 and looked up as
        // 0x5101.
        const uint32_t low = code & 0xFF, swapped = (v & 0xFF) << 8 | ((v >> 8) & 0xFF);
        if (code == 0x84) {
            // Bit 7 marks a response and is masked for the name, so 0x8A takes the name of 0x0A
            // with "(Rsp)". 0x7F and 0xFF both mask to 0x7F and get no name.
            const char *name = (b & 0x7F) == 0x7F ? nullptr : ValueShortName(kNcsiPacketTypeNames, b & 0x7F);
            if (name)
                std::snprintf(text, cap, "%s: %02X%s", name, b, (b & 0x80) && b != 0xFF ? " (Rsp)" : "");
            else
                std::snprintf(text, cap, "%s: %02X(Not in table)", row->name, b);
        } else if (code == 0x9C) {
            if (const char *name = NcsiReasonName(v, false))
                std::snprintf(text, cap, "%s: %02X", name, b);
            else
                std::snprintf(text, cap, "%s: %02X(Not in table)", row->name, b);
        } else if (code == 0x9A) {
            // The full 16-bit code decides: with bit 15 set it is a vendor's, and a nonzero high
            // byte without that bit has no name, even if the low byte alone would match one.
            if (v & 0x8000)
                std::snprintf(text, cap, "%s: %02X", "OEM/Vendor Response", b);
            else if (const char *name = (v >> 8) & 0xFF ? nullptr : ValueShortName(kNcsiResponseNames, b))
                std::snprintf(text, cap, "%s: %02X", name, b);
            else
                std::snprintf(text, cap, "%s: %02X(Not in table)", row->name, b);
        } else if (low == 0xCD || (low == 0xD0 && ((code >> 16) & 0xFF) == 1)) {
            const MctpValueName *table = low == 0xD0                   ? kCxlReturnCodeNames
                                         : ((code >> 8) & 0x7F) == 0x07 ? kCxlFmApiCommandNames
                                                                        : kCxlCciCommandNames;
            const MctpValueName *e = FindWholeValue(table, swapped);
            std::snprintf(text, cap, "%s: %02X", e ? e->shortName : row->name, b);
        } else if (row->values) {
            // An exact name comes first, then a reserved range, and what neither covers is marked
            // as not in the table.
            if (const char *name = ValueShortName(row->values, b))
                std::snprintf(text, cap, f2, name, b);
            else if (const char *range = ReservedRangeName(row->values, b))
                std::snprintf(text, cap, width < 4 ? "%s: %01X(%s)" : "%s: %02X(%s)", row->name, b, range);
            else
                std::snprintf(text, cap, missing, row->name, b);
        } else if (code == 0x10164 && (b == 0 || b == 0xFF)) {
            std::snprintf(text, cap, "%s: %02X (illegal)", row->name, b);
        } else {
            std::snprintf(text, cap, f2, row->name, b);
        }
        return;
    }
    std::snprintf(text, cap, "%02X", b);
}

} // namespace mctp
