/*
 * Turns capture words into frames and hands each finished frame to EmitRecord. ParseWord decides
 * from the slot's frame type and CCC code what the next byte group means, and AppendSymbol files
 * it in the slot's lists. StartCapture has to run first, since it clears the slots and the ENTDAA
 * table and loads the addresses that mark legacy I2C targets. After a repeated START the slot must
 * keep its count, phase and code, because the next address is read in their light. The ENTDAA
 * table has a lock of its own.
 */
#include "apps/mixscope/protocol/modules/i3c/cPAI3C_FWData.h"

#include "apps/mixscope/protocol/modules/i3c/I3CModule.h"
#include "apps/mixscope/protocol/modules/i3c/cI3CParam.h"
#include "apps/mixscope/protocol/modules/i3c/cI3CStat.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

#include <QMutexLocker>

#include <cstring>

namespace B = PAParamBlock;
namespace P = I3CParamBlock;
namespace S = I3CSymbol;

namespace {

// True when the eight data bits and T hold an odd number of ones. 06h has two, so T 1 is correct
// and T 0 is an error.
bool i3cParserOddParity(uint32_t data, uint32_t t)
{
    return ((__builtin_popcount(data & 0xFF) + (t ? 1 : 0)) & 1) != 0;
}

// The values are whole address bytes, R/W bit included. They are the seven addresses one bit away
// from 7Eh (3Eh, 5Eh, 6Eh, 76h, 7Ah, 7Ch, 7Fh) in both directions, plus FDh, a read of 7Eh itself.
// FCh, its write, is the normal broadcast header and is absent.
bool i3cParserReservedAddress(uint32_t byte)
{
    switch (byte) {
    case 0x7C: case 0x7D: case 0xBC: case 0xBD: case 0xDC: case 0xDD: case 0xEC: case 0xED:
    case 0xF4: case 0xF5: case 0xF8: case 0xF9: case 0xFD: case 0xFE: case 0xFF:
        return true;
    default:
        return false;
    }
}

// The R/W bit a direct CCC expects after Sr: 1 read, 0 write, -1 not checked.
int i3cParserDirectDirection(int32_t code)
{
    if ((code >= 0x8B && code <= 0x91) || code == 0x94 || code == 0x95 || code == 0x99)
        return 1;
    if ((code >= 0x80 && code <= 0x8A) || code == 0x93 || code == 0x96 || code == 0x98 || code == 0x9B ||
        code == 0x9C)
        return 0;
    return -1;
}

} // namespace

void I3CFrameSlot::Reset()
{
    ResetForRestart();
    count = 0;
    type = 0;
    phase = 32;
    code = -1;
}

void I3CFrameSlot::ResetForRestart()
{
    times.clear();
    symbols.clear();
    preamble.clear();
    words.clear();
    tbits.clear();
    parity.clear();
    errors.clear();
    texts.clear();
    trig = 0;
    subword = 0;
}

cPAI3C_FWData::cPAI3C_FWData(PAProtocolSession *session, int columns) : cPAFWData(session), columnCount(columns)
{
    // The first number is a field's highest bit and the second its width: DATA is bits 8 to 1 and
    // ERR bits 16 to 13, which matches the shifts in I3CWord.
    const CaptureWordField layout[9] = {{&T, 0, 1, 0, 0},     {&STOP, 9, 1, 0, 0}, {&Sr, 10, 1, 0, 0},
                                        {&START, 11, 1, 0, 0}, {&BYTE, 12, 1, 0, 0}, {&DATA, 8, 8, 0, 0},
                                        {&ERR, 16, 4, 0, 0},   {&m_uField7, 23, 7, 0, 0}, {}};
    SetWordLayout(layout);
}

cPAI3C_FWData::~cPAI3C_FWData() = default;

cI3CParam *cPAI3C_FWData::Param() const
{
    return Session() ? static_cast<cI3CParam *>(Session()->m_pParam.get()) : nullptr;
}

cI3CStat *cPAI3C_FWData::Stat() const
{
    return Session() ? static_cast<cI3CStat *>(Session()->m_pStat.get()) : nullptr;
}

I3CDaaTable cPAI3C_FWData::DaaSnapshot() const
{
    QMutexLocker lock(&m_daaLock);
    return daaTable;
}

void cPAI3C_FWData::SetDaaEntry(int address, const I3CDaaEntry &entry)
{
    QMutexLocker lock(&m_daaLock);
    // The mask keeps the index within the 128 entries.
    daaTable[size_t(address & 0x7F)] = entry;
}

void cPAI3C_FWData::ClearDaaTable()
{
    QMutexLocker lock(&m_daaLock);
    for (I3CDaaEntry &e : daaTable)
        e = I3CDaaEntry();
}

void cPAI3C_FWData::StartCapture(int64_t length, bool waveform)
{
    Prepare(length, waveform, 17, false);
    cI3CStat *stat = Stat();
    if (stat)
        stat->m_iRecordNumber = int32_t(RecordCount());
    m_iDaaRound = 0;
    ClearDaaTable();
    // A parameter block with the older layout byte may have switched the column list; a new
    // capture goes back to the current list, and the byte below is set to 2 to agree with it.
    if (Session() && Session()->m_pColumns && I3COlderColumnListChosen()) {
        I3CChooseColumnList(false);
        PAProtocolSession::ReplaceColumns(Session(), I3CColumnList(false), kI3CColumnOrder);
    }
    cI3CParam *param = Param();
    int32_t startup = 32;
    if (param) {
        param->Block()[P::kColumnLayout] = 2;
        startup = B::Get<int32_t>(param->Block(), P::kStartupMode);
    }
    for (I3CFrameSlot &slot : m_slots) {
        slot.Reset();
        // This has to follow Reset, which puts the phase back to 32.
        slot.phase = startup;
    }
    if (stat)
        stat->ResetTree();
    triggerPending = 0;
    LoadCustomStaticAddresses();
}

void cPAI3C_FWData::LoadCustomStaticAddresses()
{
    m_customStaticList.clear();
    std::memset(legacyI2C, 0, sizeof legacyI2C);
    for (uint8_t a : ReadI3CCustomStaticAddresses(0)) {
        m_customStaticList.push_back(a);
        // The index is the 7-bit address. With 2Dh in the file, ParseWord finds the address byte
        // 5Ah through 5Ah >> 1 = 2Dh and gives the frame type 2.
        legacyI2C[a] = 1;
    }
}

// Files one symbol with its time and, for a byte group, its data. The HDR phase begins only when
// the type repeats: the CCC byte 20h comes with type 10 while the slot still has type 3, so it is
// filed as SDR, and the next group of type 10 gets phase 33.
void cPAI3C_FWData::AppendSymbol(uint8_t s, int32_t t)
{
    I3CFrameSlot &slot = m_slots[size_t(currentSlot & (kSlots - 1))];
    int32_t phase = 32;
    if (slot.type == t) {
        switch (t) {
        case 10: phase = 33; break;
        case 12: phase = 34; break;
        case 11: phase = 35; break;
        case 13: phase = 36; break;
        case 14: phase = 37; break;
        default: break;
        }
    }
    slot.phase = phase;
    slot.type = t;
    slot.times.push_back(Time());
    slot.symbols.push_back(s);
    slot.trig = Trigger() ? 1 : 0;
    // Control symbols carry a time but no data word, which is why symbols and words differ in
    // length. They also restart the count of HDR groups.
    if (S::IsControl(s)) {
        slot.subword = 0;
        return;
    }
    const int k = slot.subword;
    const auto replaceLastTwo = [&slot](uint8_t with) {
        const size_t n = slot.symbols.size();
        if (n >= 2)
            slot.symbols[n - 1] = slot.symbols[n - 2] = with;
    };
    switch (phase) {
    case 32:
        slot.words.push_back(uint16_t(DATA));
        slot.tbits.push_back(T != 0 ? 1 : 0);
        // Our own parity checks stand back when the engine already reported an error, and they
        // skip legacy I2C, whose ninth bit is the ACK.
        if (ERR == 0 && t != 2) {
            // Odd parity over the nine bits is correct; reads are not checked.
            if (s == S::kCcc && !i3cParserOddParity(DATA, T))
                slot.errors.push_back(6);
            // words[0] is the address byte of the frame, so its low bit tells a write from a read.
            if (s == S::kData && slot.words.size() >= 2 && (slot.words[0] & 1) == 0 && !i3cParserOddParity(DATA, T))
                slot.errors.push_back(7);
        }
        break;
    case 33:
        // HDR words come as three groups: two data bytes, then one parity group that holds one bit
        // in DATA and one in T.
        if (k % 3 != 2) {
            slot.preamble.push_back(T != 0 ? 1 : 0);
            uint16_t v = uint16_t(DATA);
            const size_t np = slot.preamble.size();
            // The preamble 01 marks the command word when it is the first of the frame and the CRC
            // word later on. Both groups are relabelled now because the second preamble bit has
            // only just arrived.
            if (k % 3 == 1 && np >= 2 && slot.preamble[np - 2] == 0 && slot.preamble[np - 1] == 1) {
                if (k == 1) {
                    replaceLastTwo(S::kHdrCommand);
                } else {
                    replaceLastTwo(S::kHdrCrc);
                    // The CRC byte is moved up to the top of its word: a received CRC of 5 comes
                    // as C2h and 02h and is kept as C2h and 80h.
                    v = uint16_t((DATA << 6) & 0xFF);
                }
            }
            slot.words.push_back(v);
        } else {
            slot.parity.push_back(uint8_t(DATA & 1));
            slot.parity.push_back(T != 0 ? 1 : 0);
        }
        ++slot.subword;
        break;
    case 34:
    case 35:
        if (k % 3 != 2) {
            // These modes are read without preamble bits, so the first pair is taken as the
            // command by position; the CRC pair is found at STOP.
            if (k == 1)
                replaceLastTwo(S::kHdrCommand);
            slot.words.push_back(uint16_t(DATA));
        } else {
            slot.parity.push_back(uint8_t(DATA & 1));
            slot.parity.push_back(T != 0 ? 1 : 0);
        }
        ++slot.subword;
        break;
    default:   // 36, 37: the bit groups carry no word of their own
        slot.preamble.push_back(0);
        slot.words.push_back(0);
        slot.tbits.push_back(0);
        slot.parity.push_back(0);
        break;
    }
    if (ERR != 0)
        slot.errors.push_back(int32_t(ERR));
    slot.texts.emplace_back();
}

bool cPAI3C_FWData::ParseWord()
{
    currentSlot = 0;
    emitEnabled = 1;
    I3CFrameSlot &slot = m_slots[0];
    if ((START || Sr) && STOP)
        return true;
    if (START) {
        if (Sr)
            return true;
        // Emits a frame that was left open without a STOP before the slot takes the new one.
        EmitRecord();
        slot.count = 0;
        slot.code = -1;
        AppendSymbol(S::kStart, 1);
        return true;
    }
    if (BYTE) {
        if (Trigger())
            triggerPending = 1;
        // The type of the last symbol selects the meaning of this byte: 1 follows a START or
        // repeated START and expects an address, 3 follows FCh and expects a CCC code.
        switch (slot.type) {
        case 1: {
            // FDh is in the reserved list but is the proper address after a repeated START in
            // ENTDAA, hence the exception.
            if (ERR == 0 && !(slot.count >= 1 && slot.code == 7) && i3cParserReservedAddress(DATA))
                slot.errors.push_back(5);
            if (DATA == 0xFC) {
                AppendSymbol(S::kAddress, 3);
                slot.count = 0;
                break;
            }
            if (DATA == 0x04) {
                AppendSymbol(S::kAddress, 15);
                slot.count = 0;
                break;
            }
            int32_t type = 7;
            if (slot.count == 0) {
                // The static list is consulted for the first address after START only; later
                // addresses belong to the transfer already begun.
                type = legacyI2C[(DATA >> 1) & 0x7F] ? 2 : 7;
            } else if (slot.code == 7) {
                if (ERR == 0 && DATA != 0xFD)
                    slot.errors.push_back(9);
                type = 8;
            } else if (slot.code >= 0x20 && slot.code <= 0x23) {
                // CCC codes 20h to 23h map to the types 10 to 13, here and where the code itself
                // is read.
                type = 10 + (slot.code - 0x20);
            } else if (slot.code == -1) {
                type = 7;
            } else if (slot.code < 0x80) {
                type = 5;
            } else {
                const int expected = i3cParserDirectDirection(slot.code);
                // After GETPID (8Dh) a read is expected, so the address byte A0h adds error 10 and
                // A1h does not.
                if (ERR == 0 && expected >= 0 && int(DATA & 1) != expected)
                    slot.errors.push_back(10);
                type = 6;
            }
            AppendSymbol(S::kAddress, type);
            break;
        }
        case 2:
            AppendSymbol(S::kData, 2);
            break;
        case 3: {
            slot.code = int32_t(DATA & 0xFF);
            int32_t type = 5;
            if (slot.code == 0x07)
                type = 8;
            else if (slot.code >= 0x20 && slot.code <= 0x23)
                type = 10 + (slot.code - 0x20);
            else if (slot.code >= 0x80)
                type = 6;
            AppendSymbol(S::kCcc, type);
            break;
        }
        case 5: case 6: case 7: case 8: case 18:
            AppendSymbol(S::kData, slot.type);
            break;
        case 10: case 11: case 12: case 13:
            AppendSymbol(S::kHdr, slot.type);
            break;
        default:   // after a Hot-Join address or before the first START: dropped
            break;
        }
    }
    if (Sr) {
        // The frame is emitted before the count goes up, so it keeps its own number. The phase
        // survives the restart and tells an HDR restart from an SDR one.
        EmitRecord();
        ++slot.count;
        AppendSymbol(slot.phase == 32 ? S::kRestart : S::kHdrRestart, 1);
        return true;
    }
    if (STOP) {
        const size_t n = slot.symbols.size();
        // Only at STOP is it known which groups were the last two, so the CRC is marked here,
        // before the exit and stop symbols follow.
        if ((slot.phase == 34 || slot.phase == 35) && n >= 2 && slot.symbols[n - 1] == S::kHdr &&
            slot.symbols[n - 2] == S::kHdr)
            slot.symbols[n - 1] = slot.symbols[n - 2] = S::kHdrCrc;
        if (slot.type >= 10 && slot.type <= 14)
            AppendSymbol(S::kHdrExit, slot.type);
        AppendSymbol(S::kStop, slot.type);
        EmitRecord();
    }
    return true;
}
