// The two line state machines of the DUZ3 decoder and the CRC auto-detection.
#include "plugins/dec_duz3/Duz3Decoder.h"

#include "plugins/framework/samples/SampleCursor.h"

using namespace Duz3;

// Decodes the two data lines bit by bit into records and finds out whether frames carry a CRC.
// stepSvd and stepSvt gather one field per state with collect, store it at the position of its
// first bit and move on; a broken frame parks its machine until the line has been held. Through
// the last global command, the CRC switch, the init check and the ACK window, SVD traffic changes
// how SVT bits are read, so both must be stepped in time order. detectCrc scans from the first
// sample and borrows the SVD CRC buffer, so it must not run during a frame.
bool Duz3Decoder::collect(Event &e, int bit, int n)
{
    // The first bit received ends up highest: 1, 0, 1 collects to 5.
    e.code = (e.code << 1) | uint32_t(bit & 1);
    return ++e.bits >= n;
}

// A CRC buffer never grows past its 2048 bits: the bit that would pass them closes its frame or
// sequence as broken instead (false).
bool Duz3Decoder::crcPush(CrcBuffer &b, int bit, int64_t edge)
{
    if (b.count >= kCrcBits)
        return false;
    // The position of the first buffered bit is kept so that an overrun can place its Unknown
    // record where the buffered run began.
    if (b.count == 0)
        b.first = edge;
    b.bits[b.count++] = uint8_t(bit & 1);
    return true;
}

// Gives up a frame that filled the CRC buffer: Unknown covers it from its first buffered bit, Idle
// starts at the newest SVC edge, and state 15 ignores the line until it has been held. Clearing
// the event and the count keeps remains of this frame out of the next one.
void Duz3Decoder::svdOverrun()
{
    svdAppend(m_svdCrc->first, kSvdUnknown);
    svdAppend(m_svc.position[0], kSvdIdle);
    m_svdState = 15;
    m_svdCrc->count = 0;
    m_svdEvent = Event();
    m_svdStarted = false;
    m_svdIdle = true;
    m_svdComplete = true;
}

// The SVT counterpart of svdOverrun; its waiting state is 31.
void Duz3Decoder::svtOverrun()
{
    svtAppend(m_svtCrc->first, kSvtUnknown);
    svtAppend(m_svc.position[0], kSvtIdle);
    m_svtState = 31;
    m_svtCrc->count = 0;
    m_svtEvent = Event();
    m_svtStarted = false;
    m_svtIdle = true;
    m_svtComplete = true;
}

// Takes one sampled bit. State 0 hunts for the start, 1 to 12 read the frame body, 13 reads the
// CRC, 14 the end bits, and 15 waits after an error.
void Duz3Decoder::stepSvd(int64_t edge, int bit)
{
    Event &e = m_svdEvent;
    if (e.position < 0)
        e.position = edge;
    // Chosen before the state runs, so a global command that switches the CRC takes effect from
    // the next frame: the frame enabling it still ends without a CRC, and the one disabling it
    // still carries one.
    const int crcOrEnd = m_crcInUse ? 13 : 14;
    // Stores the field and clears the event, so anything needed from e must be read before the
    // call or passed in its arguments.
    auto done = [&](uint32_t code, int next) {
        svdAppend(e.position, code);
        e = Event();
        m_svdComplete = true;
        m_svdState = next;
    };
    // Only body bits enter the buffer; start, CRC and end bits stay out of the checksum. This must
    // come before the switch, because a state may finish its field and move on with this very bit.
    if (m_svdState >= 1 && m_svdState <= 12 && m_crcInUse && !crcPush(*m_svdCrc, bit, edge)) {
        svdOverrun();
        return;
    }
    switch (m_svdState) {
    case 0:
        if (!m_svdStarted) {
            // A sampled 0 opens a start only if SVD already reads 1 at the newest SVC edge;
            // otherwise the line counts as idle.
            if (bit == 0 && m_svc.svdAt[0] == 1) {
                e = Event();
                e.position = edge;
                m_svdIdle = false;
                m_svdStarted = true;
            } else {
                // The flag limits a quiet stretch to a single Idle record, however many bits pass.
                if (!m_svdIdle) {
                    svdAppend(edge, kSvdIdle);
                    m_svdIdle = true;
                    m_svdComplete = true;
                }
                e = Event();
                return;
            }
        }
        m_svdComplete = false;
        if (!collect(e, bit, 2))
            return;
        if (e.code != 1) {
            // Not the start pattern after all: hunt again.
            e = Event();
            m_svdStarted = false;
            m_svdComplete = true;
            return;
        }
        // Whichever line starts first uses up the pending init check, as stepSvt tests the same
        // flag. A window count of 7 is recorded as too short, 8 passes.
        if (m_initCheck && m_initPending) {
            m_initPending = false;
            if (m_initWindow.count < 8)
                svdAppend(m_initWindow.first, kSvdInitShort | uint32_t(m_initWindow.count));
        }
        if (m_initCheck)
            m_initWindow.Close();
        // A new SVD frame cancels the wait for an ACK to the previous one, so the ACK cycle check
        // applies only when the ACK comes before the next start.
        m_ackWindow.Close();
        done(kSvdStart | 1, 1);
        return;
    case 1:
        m_svdComplete = false;
        if (collect(e, bit, 1)) {
            m_vidsel = e.code & 1;
            // With VIDSEL set, the frame goes on to address and VID; without it, ADRSEL decides
            // between a plain address and a command.
            done(kSvdVidsel | e.code, m_vidsel ? 3 : 2);
        }
        return;
    case 2:
        m_svdComplete = false;
        if (collect(e, bit, 1)) {
            m_adrsel = e.code & 1;
            done(kSvdAdrsel | e.code, m_adrsel ? 3 : 5);
        }
        return;
    case 3:
        m_svdComplete = false;
        if (collect(e, bit, 6)) {
            const uint32_t address = e.code & 0x3F;
            // Looked up now because state 4 packs the type into bit 9 of the VID record, so the
            // label needs no address.
            m_vrType = m_settings.VrType(int(address));
            done(kSvdAddress | address, m_vidsel ? 4 : crcOrEnd);
        }
        return;
    case 4:
        m_svdComplete = false;
        if (collect(e, bit, 9))
            done(kSvdVid | (uint32_t(m_vrType & 1) << 9) | (e.code & 0x1FF), crcOrEnd);
        return;
    case 5:
        m_svdComplete = false;
        if (collect(e, bit, 3)) {
            const int command = int(e.code & 7);
            // Kept for state 9, where a register write (2) goes on to a data byte and a read (3)
            // does not.
            m_lastCommand = command;
            switch (command) {
            case 1: done(kSvdCommand | 1, 6); break;
            case 2:
            case 3: done(kSvdCommand | uint32_t(command), 7); break;
            case 4: done(kSvdCommand | 4, 11); break;
            case 7: done(kSvdCommand | 7, 12); break;
            default:
                // No frame of this command exists: the line waits for quiet.
                m_svdState = 15;
                // Both appends must come before the event is cleared, since the command record
                // still needs its position. State 15 then skips the rest of the frame, whose
                // length is unknown.
                m_svdStarted = false;
                m_svdCrc->count = 0;
                svdAppend(e.position, kSvdCommand | uint32_t(command));
                svdAppend(m_svc.position[0], kSvdIdle);
                e = Event();
                m_svdIdle = true;
                m_svdComplete = true;
            }
        }
        return;
    case 6:
        m_svdComplete = false;
        if (collect(e, bit, 3))
            done(kSvdPsi | (e.code & 7), crcOrEnd);
        return;
    case 7:
        m_svdComplete = false;
        if (collect(e, bit, 1))
            done(kSvdMfg | (e.code & 1), 8);
        return;
    case 8:
        m_svdComplete = false;
        if (collect(e, bit, 2))
            done(kSvdReserved | (e.code & 3), 9);
        return;
    case 9:
        m_svdComplete = false;
        if (collect(e, bit, 8))
            done(kSvdRegOffset | (e.code & 0xFF), m_lastCommand == 2 ? 10 : crcOrEnd);
        return;
    case 10:
        m_svdComplete = false;
        if (collect(e, bit, 8))
            done(kSvdRegData | (e.code & 0xFF), crcOrEnd);
        return;
    case 11:
        m_svdComplete = false;
        if (collect(e, bit, 3))
            done(kSvdRegType | (e.code & 7), crcOrEnd);
        return;
    case 12:
        m_svdComplete = false;
        if (collect(e, bit, 3)) {
            // Copied first because done() clears the event. The value is also remembered for SVT:
            // 0 makes the next packet start a target count, 1 restarts the header sequence.
            const int value = int(e.code & 7);
            done(kSvdGlobal | uint32_t(value), crcOrEnd);
            m_lastGlobal = value;
            if (value == 2)
                m_crcInUse = true;
            else if (value == 3)
                m_crcInUse = false;
        }
        return;
    case 13:
        m_svdComplete = false;
        if (collect(e, bit, 3)) {
            const uint32_t crc = e.code & 7;
            const bool ok = Crc3(m_svdCrc->bits, m_svdCrc->count, crc);
            // Emptied right after the check, so the next frame's checksum starts from its own
            // first body bit.
            m_svdCrc->count = 0;
            done((ok ? kSvdCrcOk : kSvdCrcFail) | crc, 14);
        }
        return;
    case 14:
        m_svdComplete = false;
        // Cleared on the first end bit, so that state 0 looks for a fresh start once the frame has
        // closed.
        if (e.bits == 0)
            m_svdStarted = false;
        if (!collect(e, bit, 2))
            return;
        // The ACK wait is measured from here, whether or not the end bits turn out right.
        m_ackWindow.Open();
        // The end pattern is 1 then 0, which collects to 2. Anything else becomes Unknown followed
        // by Idle, and the machine waits in state 15.
        if ((e.code & 3) == 2) {
            done(kSvdEnd | 2, 0);
        } else {
            m_svdState = 15;
            m_svdCrc->count = 0;
            svdAppend(e.position, kSvdUnknown);
            svdAppend(m_svc.position[0], kSvdIdle);
            e = Event();
            m_svdIdle = true;
            m_svdComplete = true;
        }
        return;
    case 15:
        // Bits are dropped until the line has been held; only then may a 0 be taken as a start
        // again, so the tail of a broken frame is not decoded as a new one.
        if (heldFor2100(m_svd)) {
            m_svdState = 0;
            m_svdStarted = false;
        }
        e = Event();
        return;
    default:
        return;
    }
}

// Ends a packet that cannot be continued. The record goes to the start of the field just read and
// the Idle to the newest SVC edge, after which state 31 waits. The event is cleared last because
// its position is needed for the record.
void Duz3Decoder::svtBrokenEnd(uint32_t record)
{
    m_svtState = 31;
    m_svtCrc->count = 0;
    m_brokenPosition = m_svc.position[0];
    m_svtStarted = false;
    svtAppend(m_svtEvent.position, record);
    svtAppend(m_brokenPosition, kSvtIdle);
    m_svtEvent = Event();
    m_svtIdle = true;
    m_svtComplete = true;
}

void Duz3Decoder::idlePlacement()
{
    if (m_svtIdle)
        return;
    // After an ACK the Idle goes where the TLM window began, after a CRC where the idle window
    // began; otherwise the only position at hand (the last broken packet's) may lie before records
    // already stored, so no Idle is placed.
    int64_t at = -1;
    if (m_lastSvtEnd == 28)
        at = m_tlmWindow.first;
    else if (m_lastSvtEnd == 29)
        at = m_idleWindow.first;
    // A negative position means there is nothing to place, and one equal to the new event's start
    // would give an Idle of no length. The flag below is set in either case, so the question is
    // not raised again for this gap.
    if (at >= 0 && at != m_svtEvent.position)
        svtAppend(at, kSvtIdle);
    m_svtIdle = true;
}

// Takes one sampled SVT bit. State 16 hunts for a start, 17 to 27 read packets, 28 the ACK, 29 the
// CRC, 30 counts targets after INIT, 31 waits after an error and 32 swallows data of reserved
// types.
void Duz3Decoder::stepSvt(int64_t edge, int bit)
{
    Event &e = m_svtEvent;
    if (e.position < 0)
        e.position = edge;
    auto done = [&](uint32_t code, int next) {
        svtAppend(e.position, code);
        e = Event();
        m_svtComplete = true;
        m_svtState = next;
    };
    // Start, ACK and CRC bits, the target count and reserved-type data stay out of the checksum.
    const bool crcState = (m_svtState >= 17 && m_svtState <= 22) || (m_svtState >= 24 && m_svtState <= 27);
    if (crcState && m_crcInUse && !crcPush(*m_svtCrc, bit, edge)) {
        svtOverrun();
        return;
    }
    switch (m_svtState) {
    case 16: {
        if (!m_svtStarted) {
            if (bit == 0) {
                e = Event();
                e.position = edge;
                m_svtStarted = true;
            } else {
                if (!m_svtIdle) {
                    // An Idle can be placed early only when no check still needs the gap: after an
                    // ACK if the telemetry wait is not checked, after a CRC if the last global
                    // command was not TLM REQ (1).
                    const bool afterAck = !m_tlmCheck && m_lastSvtEnd == 28;
                    const bool afterCrc = !afterAck && m_lastGlobal != 1 && m_lastSvtEnd == 29;
                    if (afterAck || afterCrc) {
                        const Window &w = afterAck ? m_tlmWindow : m_idleWindow;
                        // Here the code serves as a counter of high bits rather than a shifted
                        // value. Two of them with the window count at 2 place the Idle at the
                        // window's start; otherwise idlePlacement settles it at the next start.
                        e.code += uint32_t(bit);
                        m_svtComplete = false;
                        if (w.count == 2 && e.code == 2) {
                            svtAppend(w.first, kSvtIdle);
                            m_svtIdle = true;
                            m_svtComplete = true;
                            e = Event();
                        }
                        return;
                    }
                }
                e = Event();
                return;
            }
        }
        m_svtComplete = false;
        if (!collect(e, bit, 2))
            return;
        if (m_initCheck && m_initPending) {
            m_initPending = false;
            if (m_initWindow.count < 8)
                svtAppend(m_initWindow.first, kSvtInitShort | uint32_t(m_initWindow.count));
        }
        if (m_initCheck)
            m_initWindow.Close();
        // The first bit was 0, so the pair is either 00, an ACK, or 01, a packet start.
        if ((e.code & 3) == 0) {
            // Two counts are taken off before comparing with twice the target count. With 3
            // targets a window count of 8 gives 6 and passes, while 9 gives 7 and is recorded.
            if (m_ackCheck && m_ackWindow.open && m_ackWindow.count - 2 != 2 * m_targetInForce) {
                // The Idle of the earlier gap goes in before the ACK record, and only if it lies
                // before it, which keeps the stored positions ascending.
                if (!m_svtIdle && m_tlmWindow.first >= 0 && m_tlmWindow.first < m_ackWindow.first)
                    svtAppend(m_tlmWindow.first, kSvtIdle);
                svtAppend(m_ackWindow.first, kSvtAckWait | (uint32_t(m_ackWindow.count - 2) & 0xFFFFF));
                m_ackWindow.Close();
            } else {
                idlePlacement();
            }
            m_idleWindow.Close();
            m_tlmWindow.Close();
            done(kSvtAckStart, 28);
        } else {
            // The same two counts come off here: a window count of 10 passes as 8, and 11 is
            // recorded as 9.
            if (m_tlmCheck && m_tlmWindow.open && m_tlmWindow.count - 2 != 8) {
                svtAppend(m_tlmWindow.first, kSvtTlmWait | (uint32_t(m_tlmWindow.count - 2) & 0xFFFFF));
                m_tlmWindow.Close();
            } else {
                idlePlacement();
            }
            int next = 17;
            // After INIT the packet is a run of bits to be counted, so the old target count is
            // zeroed before state 30 adds to it. After TLM REQ the header sequence starts over and
            // the next header counts as the first.
            if (m_lastGlobal == 0) {
                next = 30;
                m_targetInForce = 0;
            } else if (m_lastGlobal == 1) {
                m_firstHeader = m_currentHeader = -1;
                m_headerSeen = false;
            }
            m_tlmWindow.Close();
            done(kSvtPacketStart, next);
        }
        return;
    }
    case 17:
        m_svtComplete = false;
        if (collect(e, bit, 2)) {
            const uint32_t type = e.code & 3;
            m_idleWindow.Close();
            if (type == 3 || type == 2) {
                // Overwrites the 28 or 29 left by an ACK or CRC, so that neither Idle rule applies
                // to a sequence that is still running.
                m_lastSvtEnd = 17;
                done(kSvtPacketType | type, type == 3 ? 18 : 19);
            } else {
                svtBrokenEnd(kSvtPacketType | type);
            }
        }
        return;
    case 18:
        m_svtComplete = false;
        if (collect(e, bit, 6)) {
            const int address = int(e.code & 0x3F);
            bool accepted;
            // The first header must equal the target count, unless that is still 0 and so unknown;
            // each later one must be one lower. With 3 targets the order is 3, 2, 1, 0, and a 1
            // straight after 3 becomes an address error.
            if (m_firstHeader < 0) {
                m_firstHeader = m_currentHeader = address;
                accepted = m_targetInForce == 0 || m_targetInForce == address;
            } else {
                accepted = address == m_currentHeader - 1;
                if (accepted)
                    m_currentHeader = address;
            }
            if (accepted) {
                // A CRC follows each header except the first, closing the group of packets before
                // it. The closing header's own bits are already in the buffer and so are covered.
                const int next = m_headerSeen && m_crcInUse ? 29 : 17;
                m_headerSeen = true;
                done(kSvtHeader | uint32_t(address), next);
            } else {
                m_svtState = 31;
                m_svtCrc->count = 0;
                svtAppend(e.position, kSvtAddrError | uint32_t(address));
                svtAppend(m_svc.position[0], kSvtIdle);
                e = Event();
                m_svtIdle = true;
                m_svtComplete = true;
            }
        }
        return;
    case 19:
        m_svtComplete = false;
        // A clear Exp bit leads straight to index and data; a set one puts a type field first.
        if (collect(e, bit, 1))
            done(kSvtExp | (e.code & 1), (e.code & 1) ? 22 : 20);
        return;
    case 20:
        m_svtComplete = false;
        if (collect(e, bit, 3))
            done(kSvtTlmIndex | (e.code & 7), 21);
        return;
    case 21:
        m_svtComplete = false;
        if (collect(e, bit, 10))
            done(kSvtTlmData | (e.code & 0x3FF), 17);
        return;
    case 22:
        m_svtComplete = false;
        if (collect(e, bit, 2)) {
            const uint32_t t = e.code & 3;
            // Type 0 rejoins the normal index and data path, type 3 leads to a register readback,
            // and 1 and 2 are followed by 19 bits stored as unknown data.
            if (t == 0)
                done(kSvtExpType | t, 20);
            else if (t == 3)
                done(kSvtExpType | t, 24);
            else
                done(kSvtReserved | t, 32);
        }
        return;
    case 24:
        m_svtComplete = false;
        if (collect(e, bit, 1))
            done(kSvtMfg | (e.code & 1), 25);
        return;
    case 25:
        m_svtComplete = false;
        if (collect(e, bit, 2)) {
            // Both reserved bits must be 1; any other pattern abandons the packet.
            if ((e.code & 3) == 3)
                done(kSvtReserved | 3, 26);
            else
                svtBrokenEnd(kSvtUnknown | (e.code & 3));
        }
        return;
    case 26:
        m_svtComplete = false;
        if (collect(e, bit, 8))
            done(kSvtRdOffset | (e.code & 0xFF), 27);
        return;
    case 27:
        m_svtComplete = false;
        if (collect(e, bit, 8))
            done(kSvtRdData | (e.code & 0xFF), 17);
        return;
    case 28:
        m_svtComplete = false;
        if (collect(e, bit, 2)) {
            done(kSvtAck | (e.code & 3), 16);
            // Both windows start at the end of the ACK: one can supply the position of the coming
            // Idle, the other also measures the telemetry wait. Clearing m_svtIdle marks that Idle
            // as still owed.
            m_idleWindow.Open();
            m_tlmWindow.Open();
            m_svtStarted = false;
            m_svtIdle = false;
            m_lastSvtEnd = 28;
        }
        return;
    case 29:
        m_svtComplete = false;
        if (collect(e, bit, 3)) {
            const uint32_t crc = e.code & 7;
            const bool ok = Crc3(m_svtCrc->bits, m_svtCrc->count, crc);
            m_svtCrc->count = 0;
            // Header 0 is the lowest, so the CRC after it ends the whole sequence; after any other
            // header the next packet follows at once.
            const bool ends = m_currentHeader == 0;
            done((ok ? kSvtCrcOk : kSvtCrcFail) | crc, ends ? 16 : 17);
            m_lastSvtEnd = 29;
            if (ends) {
                // Forgets the TLM REQ that led here, so the next packet start does not reset the
                // headers on its account and the early Idle after a CRC becomes possible.
                m_lastGlobal = -1;
                m_svtStarted = false;
                m_svtIdle = false;
                m_headerSeen = false;
                m_idleWindow.Open();
                m_tlmWindow.Close();
            }
        }
        return;
    case 30:
        if (m_lastGlobal != 0)
            return; // bits ignored while the last global command is not INIT
        m_svtComplete = false;
        // Each 0 adds one target and the first 1 ends the count. Four zeros give 4, after which
        // the ACK check expects 8 cycles and the first header address 4.
        if (bit == 0) {
            ++m_targetInForce;
            ++e.bits;
        } else {
            svtAppend(e.position, kSvtAddrOffset | (uint32_t(m_targetInForce) & 0xFFFFF));
            svtAppend(edge, kSvtIdle);
            e = Event();
            m_svtState = 16;
            m_svtStarted = false;
            m_svtComplete = true;
            // The INIT is used up; left in place, the next packet start would be counted as
            // targets again.
            m_lastGlobal = -1;
        }
        return;
    case 31:
        if (heldFor2100(m_svt)) {
            m_svtState = 16;
            m_svtStarted = false;
        }
        e = Event();
        return;
    case 32:
        m_svtComplete = false;
        if (collect(e, bit, 19))
            done(kSvtUnknownData | (e.code & 0x7FFFF), 17);
        return;
    default:
        return;
    }
}

// Returns true once three frames have a matching CRC. A complete frame without one, a stop
// request, a full buffer or the end of the capture gives false.
bool Duz3Decoder::detectCrc(SampleCursor &cursor)
{
    uint8_t word[16] = {};
    cursor.Seek(0, word);
    const ChannelBit svcBit(m_svcChannel), svdBit(m_svdChannel);
    History svc;
    svc.Reset(svcBit.In(word), m_markFrom);
    // All three history slots start at the line's opening level, so bits read before three edges
    // have passed still see a real level.
    for (int i = 0; i < 3; ++i)
        svc.svdAt[i] = svdBit.In(word);
    CrcBuffer &buf = *m_svdCrc;
    buf.count = 0;
    int payload = -1; // unknown
    bool inFrame = false, armed = false, seenStart = false, reenter = false;
    int passed = 0;
    const ChangeBit c_svc(m_svcChannel), c_svd(m_svdChannel);
    CursorChange batch[128];
    for (int n; (n = cursor.NextChanges(batch, 128)) > 0;) {
        if (PluginStopRequested(m_cfg))
            return false;
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            const int lsvc = c_svc.In(c);
            // Changes on other lines arrive in the same batches; only SVC edges advance the
            // history.
            if (lsvc == svc.level[0])
                continue;
            svc.Shift(lsvc, c.position, c_svd.In(c), 0);
            if (!checkClock(svc)) {
                if (buf.count > 0) {
                    // When the clock check fails, exactly payload plus two bits ending in 1, 0
                    // prove a frame without CRC: 18 bits for a payload of 16, where a CRC would
                    // make it 21.
                    if (buf.count == (payload < 0 ? 0 : payload) + 2 && buf.count >= 2 &&
                        buf.bits[buf.count - 2] == 1 && buf.bits[buf.count - 1] == 0)
                        return false; // a frame whose end bits follow its payload: no CRC
                    buf.count = 0;
                    // A frame cut short after its start may go on: the next sampled bit is
                    // consumed unstored and reopens it, with no start pattern required.
                    if (inFrame && seenStart)
                        reenter = true;
                    inFrame = false;
                }
                continue;
            }
            // Bits come from rising SVC edges, judged two edges late, so SVD is taken from the
            // same slot of the history.
            if (svc.direction[2] <= 0)
                continue;
            const int bit = svc.svdAt[2];
            if (!inFrame) {
                if (reenter) {
                    reenter = false;
                    inFrame = true;
                    buf.count = 0;
                    continue;
                }
                // A 0 arms the hunt and the next 1 opens the frame; further zeros in between only
                // keep it armed.
                if (bit == 0) {
                    armed = true;
                    buf.count = 0;
                } else if (armed) {
                    armed = false;
                    inFrame = true;
                    seenStart = true;
                    buf.count = 0;
                }
                continue;
            }
            // A frame that never shows its end pattern ends the auto-detection with CRC off.
            if (buf.count >= kCrcBits)
                return false;
            buf.bits[buf.count++] = uint8_t(bit);
            // The length follows from the leading bits and matches the fields stepSvd reads. A
            // leading 1 means 1 + 6 + 9 = 16 bits, 01 means 2 + 6 = 8, and a register write takes
            // 2 + 3 + 1 + 2 + 8 + 8 = 24.
            if (payload < 0) {
                if (buf.count == 1 && buf.bits[0] == 1)
                    payload = 16;
                else if (buf.count == 2 && buf.bits[0] == 0 && buf.bits[1] == 1)
                    payload = 8;
                else if (buf.count == 5 && buf.bits[0] == 0 && buf.bits[1] == 0) {
                    const int command = buf.bits[2] << 2 | buf.bits[3] << 1 | buf.bits[4];
                    if (command == 1 || command == 4 || command == 7)
                        payload = 8;
                    else if (command == 2)
                        payload = 24;
                    else if (command == 3)
                        payload = 16;
                }
            }
            // Three CRC bits and two end bits follow the payload. For 16 bits that makes 21: the
            // CRC sits at indexes 16 to 18 and the end pattern 1, 0 at 19 and 20.
            const int need = (payload < 0 ? 0 : payload) + 5;
            if (buf.count == need && buf.bits[need - 2] == 1 && buf.bits[need - 1] == 0) {
                const int p = need - 5;
                const uint32_t received = uint32_t(buf.bits[p] << 2 | buf.bits[p + 1] << 1 | buf.bits[p + 2]);
                // A mismatch is not counted but does not end the search either, so the three
                // passes need not be consecutive.
                if (Crc3(buf.bits, p, received))
                    ++passed;
                payload = -1;
                inFrame = false;
                seenStart = false;
                buf.count = 0;
                if (passed >= 3)
                    return true;
            }
        }
    }
    buf.count = 0;
    return false;
}
