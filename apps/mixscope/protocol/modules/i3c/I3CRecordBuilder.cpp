// The I3C record builder: the frame in the current slot becomes the report records (an HDR
// restart record before it and an HDR exit record after it where the frame has them), with
// the CCC name, the length check, the HDR-DDR word checks, the ENTDAA device data, the error
// texts and counts and the RAW cell the detail text is built from.
#include "apps/mixscope/protocol/modules/i3c/cPAI3C_FWData.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/i3c/I3CRawCell.h"
#include "apps/mixscope/protocol/modules/i3c/I3CTables.h"
#include "apps/mixscope/protocol/modules/i3c/cI3CStat.h"

#include <QStringList>

#include <algorithm>

namespace S = I3CSymbol;

namespace {

// Keeps the low byte and pads to two digits: 7 gives "07" and 1ABh gives "AB".
QString i3cBuilderHex2(uint32_t v) { return QString::number(v & 0xFF, 16).rightJustified(2, QLatin1Char('0')).toUpper(); }

bool i3cBuilderHas(const std::vector<int32_t> &list, int32_t code)
{
    return std::find(list.begin(), list.end(), code) != list.end();
}

} // namespace

// Takes the word from its top bit down and returns the new 5-bit remainder, to be passed in again
// with the next word. From 1Fh a first bit of 0 shifts to 1Eh, and as the bit that left was 1 the
// result is 1Eh ^ 05h = 1Bh.
uint8_t I3CCrc5Feed(uint8_t crc, uint16_t word)
{
    for (int bit = 15; bit >= 0; --bit) {
        const uint8_t in = uint8_t((word >> bit) & 1);
        const uint8_t top = uint8_t((crc >> 4) & 1);
        crc = uint8_t((crc << 1) & 0x1F);
        if (in ^ top)
            crc ^= 0x05;   // x^2 + 1
    }
    return crc & 0x1F;
}

// The upper parity bit is the XOR of the odd-numbered bits, the lower one the inverted XOR of the
// even-numbered bits. Word 0000h wants 01 in binary; 8001h, with bits 15 and 0 set, wants 10.
bool I3CDdrParityError(uint16_t word, uint8_t parityBits)
{
    uint8_t odd = 0, even = 0;
    for (int bit = 15; bit >= 1; bit -= 2)
        odd ^= uint8_t((word >> bit) & 1);
    for (int bit = 14; bit >= 0; bit -= 2)
        even ^= uint8_t((word >> bit) & 1);
    const uint8_t want = uint8_t(odd << 1 | (even ^ 1));
    return (parityBits & 3) != want;
}

// Colour part of the record's flag byte. EmitRecord clears it again when the frame has errors.
uint8_t I3CRowColour(int32_t type)
{
    switch (type) {
    case 2: return 15;
    case 5: return 3;
    case 6: return 2;
    case 7: return 4;
    case 8: return 3;
    case 15: return 3;
    case 18: return 6;
    default: return 9;
    }
}

// Turns the current slot into one to three records, added in bus order, and then resets the slot.
// The member record is filled along the way and cleared at the end, so cells must not be expected
// to survive the call. m_cells[k] belongs to column k + 1 of the current column list, as the time
// is held apart.
void cPAI3C_FWData::EmitRecord()
{
    if (emitEnabled != 1)
        return;
    // The mask wraps the slot number, which works while kSlots is a power of two.
    I3CFrameSlot &slot = m_slots[size_t(currentSlot & (kSlots - 1))];
    PAReportRecord &rec = record;
    const size_t L = slot.symbols.size();
    // A start followed directly by a stop is dropped unless the frame is of type 3. What passes
    // has at least two symbols, so symbols[0] can be read below.
    const bool recorded = L > 2 || (L == 2 && (slot.type == 3 || slot.symbols[1] == S::kAddress));
    if (!recorded) {
        slot.Reset();
        return;
    }
    cI3CStat *stat = Stat();

    size_t skip = 0;
    if (slot.symbols[0] == S::kHdrRestart) {
        PAReportRecord restart;
        restart.m_u64Time = slot.times[0];
        restart.m_cells[0] = 16;
        restart.m_cells[8] = QStringLiteral("HDR Restart (Sr)");
        restart.m_u8Flags = triggerPending ? 0x8F : 15;
        restart.m_u8Table = rec.m_u8Table;
        AddRecord(restart);
        ++Counter();
        // The restart has its own record now, so the main loop begins at the symbol after it.
        skip = 1;
    }
    size_t end = L;
    const bool hdrExit = L >= 2 && slot.symbols[L - 2] == S::kHdrExit && slot.symbols[L - 1] == S::kStop;
    // Leaves the closing exit and stop to the exit record, or they would overwrite the main
    // record's time and text.
    if (hdrExit)
        end = L - 2;

    if (slot.count == 0 && slot.code != -1)
        rec.m_cells[1] = slot.code + 0x20000;
    QString info;
    if (slot.type == 8 && slot.count > 0) {
        ++m_iDaaRound;
        info = QStringLiteral("ENTDAA Round %1").arg(m_iDaaRound);
    }

    // Symbols before i that carry no word.
    size_t controls = 0;
    // Start, restart, HDR restart and HDR exit symbols have no entry in words, so they are counted
    // off to get from a symbol to its word.
    for (size_t i = 0; i < skip; ++i)
        if (slot.symbols[i] == S::kStart || slot.symbols[i] == S::kRestart || slot.symbols[i] == S::kHdrRestart ||
            slot.symbols[i] == S::kHdrExit)
            ++controls;
    int addrCcc = 0;
    int dataBytes = 0;
    uint32_t address = 0;
    for (size_t i = skip; i < end; ++i) {
        const uint8_t s = slot.symbols[i];
        // For start, address, CCC the address is at i = 1 with one control before it and uses word
        // 0, and the CCC at i = 2 uses word 1.
        const size_t w = i - controls;
        const bool valid = w < slot.words.size();
        if (slot.count == 0 && i == skip) {
            // The slot itself is changed, so the colour, the RAW cell and the later type tests all
            // see 7.
            if (slot.type == 3)
                slot.type = 7;
            rec.m_cells[0] = slot.type;
            rec.m_u8Flags = uint8_t(I3CRowColour(slot.type) | (triggerPending ? PAReportRecord::kTriggerMark : 0));
            triggerPending = 0;
        }
        switch (s) {
        case S::kStart:
        case S::kRestart:
            rec.m_u64Time = slot.times[i];
            rec.m_cells[2] = int(s);
            break;
        case S::kAddress:
            // The address is the upper seven bits and the direction the lowest: FCh gives 7Eh and
            // cell value 51, while 61h gives 30h and 52.
            if (valid)
                address = (slot.words[w] >> 1) & 0x7F;
            rec.m_cells[3] = address == 0x7E ? QStringLiteral("Broadcast Addr.(7Eh)") : i3cBuilderHex2(address) + 'h';
            if (valid)
                rec.m_cells[4] = 51 + (slot.words[w] & 1);
            if (!slot.tbits.empty())
                rec.m_cells[5] = 56 + slot.tbits[0];
            // Address and CCC words are counted here so that the data column can start behind
            // them.
            ++addrCcc;
            break;
        case S::kCcc:
            if (valid) {
                rec.m_cells[1] = int(slot.words[w]) + 0x20000;
                info = QString::fromLatin1(I3CCccDescriptions(slot.words[w] & 0xFF));
            }
            ++addrCcc;
            break;
        case S::kStop:
            rec.m_cells[9] = int(s);
            break;
        case S::kHdrRestart:
            rec.m_u64Time = slot.times[i];
            info = QStringLiteral("HDR_RESTART");
            break;
        case S::kHdrExit:
            rec.m_u64Time = slot.times[i];
            info = QStringLiteral("HDR_EXIT");
            break;
        case S::kData:
            ++dataBytes;
            break;
        default:
            break;
        }
        if (s == S::kStart || s == S::kRestart || s == S::kHdrRestart || s == S::kHdrExit)
            ++controls;
    }

    // A negative expected length means there is nothing to compare with. A frame without data
    // bytes is not reported either.
    const int expected = I3CExpectedCccLength(slot.code);
    if (expected >= 0 && dataBytes > 0 && dataBytes != expected) {
        const QString mismatch = QStringLiteral("Len mismatch: got %1, expected %2").arg(dataBytes).arg(expected);
        info = info.isEmpty() ? mismatch : info + QStringLiteral(" | ") + mismatch;
    }

    // HDR-DDR: the CRC-5 over the command and data words and each word's parity.
    bool crcFound = false;
    // The CRC register starts with all five bits set.
    uint8_t crc = 0x1F, received = 0;
    QStringList parityWords;
    // Each DDR word spans three symbol groups: two with a byte in words and a third without one.
    // wi is the next word to read, and group the position within the three.
    if (slot.type == 10) {
        size_t wi = 0;
        int group = 0, m = 0;
        uint8_t firstSymbol = 0;
        for (size_t j = 0; j < L && !crcFound; ++j) {
            const uint8_t s = slot.symbols[j];
            // A control symbol ends any unfinished word, so counting restarts at its first group.
            if (S::IsControl(s)) {
                group = 0;
                continue;
            }
            // Other symbols use up one entry of words without taking part in the grouping.
            if (s != S::kHdr && s != S::kHdrCommand && s != S::kHdrCrc) {
                ++wi;
                continue;
            }
            if (group == 0) {
                firstSymbol = s;
                ++wi;
            } else if (group == 1) {
                const bool pair = wi < slot.words.size();
                if (firstSymbol == S::kHdrCrc && s == S::kHdrCrc) {
                    if (pair) {
                        // The five CRC bits are the low four of the first byte and the top one of
                        // the second: C5h and 80h give 5 * 2 + 1 = 0Bh.
                        received = uint8_t(((slot.words[wi - 1] & 0x0F) << 1) | ((slot.words[wi] >> 7) & 1));
                        crcFound = true;
                    } else {
                        break;   // the CRC word lacks its second byte: no comparison
                    }
                } else if (pair) {
                    // wi has already moved past the first byte, so wi - 1 is the high byte and wi
                    // the low one: 12h and 34h make 1234h.
                    const uint16_t value = uint16_t((slot.words[wi - 1] & 0xFF) << 8 | (slot.words[wi] & 0xFF));
                    crc = I3CCrc5Feed(crc, value);
                    // Each word has two entries in parity, so word m uses 2m and 2m + 1. If they
                    // are not both present the word is not checked, but it still goes into the
                    // CRC.
                    const size_t p = size_t(2 * m);
                    if (p + 1 < slot.parity.size() &&
                        I3CDdrParityError(value, uint8_t(slot.parity[p] << 1 | slot.parity[p + 1])))
                        parityWords << QStringLiteral("#%1").arg(m + 1);
                    ++m;
                }
                ++wi;
            }
            group = (group + 1) % 3;
        }
        // Added once at most, so an error already in the slot's list is not counted a second time.
        if (crcFound && received != crc && !i3cBuilderHas(slot.errors, 2))
            slot.errors.push_back(2);
        if (!parityWords.isEmpty() && !i3cBuilderHas(slot.errors, 4))
            slot.errors.push_back(4);
    }

    QString errorText;
    if (!slot.errors.empty()) {
        // Each error is counted with the number of the record that carries it.
        if (stat)
            stat->m_iRecordNumber = int32_t(RecordCount());
        std::vector<int32_t> handled;
        for (int32_t code : slot.errors) {
            // Every entry is counted, repeats included, while the text below names each code once.
            // The record number is the record count before AddRecord, which is this record's index
            // from 0.
            if (stat)
                stat->CountError(code);
            if (i3cBuilderHas(handled, code))
                continue;
            handled.push_back(code);
            if (!errorText.isEmpty())
                errorText += QStringLiteral("; ");
            // The detailed texts need values found in the word checks above; a code that came with
            // the slot alone gets the table text.
            if (code == 2 && crcFound && received != crc)
                errorText += QStringLiteral("DDR-CRC (got %1h, exp %2h)")
                                 .arg(i3cBuilderHex2(received), i3cBuilderHex2(crc))
                                 .toUpper();
            else if (code == 4 && !parityWords.isEmpty())
                errorText += QStringLiteral("DDR Parity (word %1)").arg(parityWords.join(QStringLiteral(", ")));
            else
                errorText += QString::fromLatin1(I3CErrorTexts(code));
        }
        rec.m_cells[7] = errorText;
        // Drops the row colour and keeps the trigger mark.
        rec.m_u8Flags &= PAReportRecord::kTriggerMark;
    }

    // Built after the loop so that a changed type is included, and before the reset that empties
    // the lists.
    rec.m_cells[10] = I3CBuildRawCell(slot);

    // The data column.
    QString data;
    // An ENTDAA answer: word 0 is the address, and words 1 to 8 with their T-bits carry the
    // device's 72 bits.
    if (slot.code == 7 && slot.words.size() == 9 && slot.tbits.size() >= 9) {
        uint8_t b[9] = {};
        int bit = 0;
        for (int unit = 1; unit <= 8; ++unit) {
            // The stream has no T-bits, so each ninth bit is ordinary data. Eight units of nine
            // bits become nine bytes: unit 1 fills b[0], and its T-bit becomes the top bit of
            // b[1].
            const uint32_t nine = uint32_t(slot.words[size_t(unit)] & 0xFF) << 1 | (slot.tbits[size_t(unit)] & 1);
            for (int k = 8; k >= 0; --k, ++bit)
                if ((nine >> k) & 1)
                    b[bit / 8] |= uint8_t(0x80 >> (bit % 8));
        }
        // The last byte holds the assigned seven-bit address above its parity bit; the entry is
        // filed under that address.
        const uint8_t da = b[8] >> 1;
        I3CDaaEntry entry;
        entry.valid = 1;
        std::copy(b, b + 6, entry.pid);
        entry.bcr = b[6];
        entry.dcr = b[7];
        entry.round = m_iDaaRound;
        SetDaaEntry(da, entry);
        // The whole byte must have an odd number of ones: 10h passes and 11h is error 8. The error
        // loop has already run, so this error is counted and given its text here.
        if ((__builtin_popcount(b[8]) & 1) == 0 && !i3cBuilderHas(slot.errors, 8)) {
            slot.errors.push_back(8);
            if (!errorText.isEmpty())
                errorText += QStringLiteral("; ");
            errorText += QStringLiteral("TE3 ");
            if (stat) {
                stat->m_iRecordNumber = int32_t(RecordCount());
                stat->CountError(8);
            }
            rec.m_cells[7] = errorText;
            rec.m_u8Flags &= PAReportRecord::kTriggerMark;
        }
        for (int k = 0; k < 8; ++k)
            data += i3cBuilderHex2(b[k]) + ' ';
        data += QStringLiteral("...");
    } else {
        QStringList nacks;
        // Skips the address and CCC words, as those have columns of their own.
        const size_t first = size_t(addrCcc);
        const size_t count = slot.words.size() > first ? slot.words.size() - first : 0;
        for (size_t k = 0; k < count && k < 9; ++k) {
            const size_t at = first + k;
            data += i3cBuilderHex2(slot.words[at]);
            // In type 2 frames a set T-bit marks a byte that was not acknowledged. For words A0,
            // 11, 22 with one address word and the third T-bit set, the data reads "11 22*" and
            // the information "NACK: D2", replacing any earlier text.
            if (slot.type == 2 && at < slot.tbits.size() && slot.tbits[at]) {
                data += '*';
                nacks << QStringLiteral("D%1").arg(k + 1);
            }
            data += ' ';
        }
        if (count > 8)
            data += QStringLiteral("...");
        if (slot.type == 2 && !nacks.isEmpty())
            info = QStringLiteral("NACK: ") + nacks.join(QStringLiteral(", "));
    }
    if (!data.isEmpty())
        rec.m_cells[6] = data;
    if (!info.isEmpty())
        rec.m_cells[8] = info;

    AddRecord(rec);
    ++Counter();

    // Follows the main record and takes the stop symbol that the loop left out.
    if (hdrExit) {
        PAReportRecord exit;
        exit.m_u64Time = slot.times[L - 2];
        exit.m_cells[0] = 17;
        exit.m_cells[8] = QStringLiteral("Exit HDR, return to SDR");
        exit.m_cells[9] = int(slot.symbols[L - 1]);
        exit.m_u8Flags = 7;
        exit.m_u8Table = rec.m_u8Table;
        AddRecord(exit);
        ++Counter();
    }

    // The record object is used again for the next frame, so old cells must not show through. The
    // slot is reset last because the exit record still reads its times and symbols.
    rec.ClearCells();
    if (Sr)
        slot.ResetForRestart();
    else
        slot.Reset();
}
