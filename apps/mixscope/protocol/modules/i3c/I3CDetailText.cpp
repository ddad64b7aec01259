/*
 * Builds the rich text shown for one cell of an I3C report row. The row's record is copied out of
 * the store, and the raw cell behind the chosen column is read into words, symbols and flags. One
 * loop walks the symbols in order, adding text for addresses, CCC codes, data bytes and HDR words,
 * while running counters keep each word matched to its flag bits. Data bytes of a CCC go to that
 * code's formatter, which carries state from byte to byte in a variable owned by the loop. The
 * record's errors and a hex dump of the payload close the text.
 */
#include "apps/mixscope/protocol/modules/i3c/I3CDetailText.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/i3c/I3CCccFormat.h"
#include "apps/mixscope/protocol/modules/i3c/I3CRawCell.h"
#include "apps/mixscope/protocol/modules/i3c/I3CTables.h"
#include "apps/mixscope/protocol/modules/i3c/cPAI3C_FWData.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "core/data/jXListBase.h"

#include <QModelIndex>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace S = I3CSymbol;

namespace {

const QString kSepA = QStringLiteral("\n===============================\n\n");
const QString kSepB = QStringLiteral("\n===============================\n");
const QString kSepC = QStringLiteral("\n\n===============================\n\n");
const QColor kErrorColour(200, 0, 0);

// Masks to the low byte, so wider values lose their upper bits: 0x5 gives "05" and 0x1A3 gives
// "A3".
QString detailHex2(uint32_t v) { return QString::number(v & 0xFF, 16).rightJustified(2, QLatin1Char('0')).toUpper(); }
QString detailBin2(int v) { return QString::number(v & 3, 2).rightJustified(2, QLatin1Char('0')); }

// How far back the defining byte of a reply is looked for: a transfer's segments follow each
// other, so its first frame is a few records before the reply.
constexpr int kDefiningByteLookBack = 64;

// Copies the record at row into out. An invalid model index has row -1, so the negative test must
// come before the unsigned cast; on failure out is left as it was.
bool detailRecordAt(jXListBase<PAReportRecord> *store, int64_t row, PAReportRecord &out)
{
    if (!store || row < 0 || uint64_t(row) >= store->GetCount())
        return false;
    const PAReportRecord *r = store->GetAt(uint64_t(row));
    if (!r)
        return false;
    out = *r;
    return true;
}

// The byte a GETSTATUS, GETMXDS or GETCAPS transfer sent after its CCC code: the third word
// of the transfer's first frame (the record whose frame count is 0), -1 when there is none.
int detailDefiningByte(jXListBase<PAReportRecord> *store, int64_t row, int rawCell)
{
    PAReportRecord r;
    // Starts at the record before the reply and stops after 64 of them: for row 100 it reads rows
    // 99 down to 36. An unreadable record or raw cell on the way ends the search with -1 rather
    // than being skipped.
    for (int64_t at = row - 1; at >= 0 && at >= row - kDefiningByteLookBack; --at) {
        if (!detailRecordAt(store, at, r))
            return -1;
        const I3CRawView v = I3CReadRawCell(r.m_cells[rawCell].toByteArray());
        if (!v.valid)
            return -1;
        if (v.frameCount == 0)
            return v.wordCount > 2 ? int(v.words[2]) : -1;
    }
    return -1;
}

const char *detailCccLine(int c)
{
    switch (c) {
    case 0x02: return "  Enter Activity State 0 (no latency requirement)\n";
    case 0x03: return "  Enter Activity State 1 (~1us latency tolerance)\n";
    case 0x04: return "  Enter Activity State 2 (~100us latency tolerance)\n";
    case 0x05: return "  Enter Activity State 3 (~10ms latency tolerance)\n";
    case 0x06: return "  Reset Dynamic Address Assignment\n";
    case 0x29: return "  Set All Addresses to Static Address\n";
    case 0x82: return "  Enter Activity State 0 [Direct] (no latency requirement)\n";
    case 0x83: return "  Enter Activity State 1 [Direct] (~1us latency tolerance)\n";
    case 0x84: return "  Enter Activity State 2 [Direct] (~100us latency tolerance)\n";
    case 0x85: return "  Enter Activity State 3 [Direct] (~10ms latency tolerance)\n";
    case 0x86: return "  Reset Dynamic Address Assignment [Direct]\n";
    default: return nullptr;
    }
}

} // namespace

// Each path fills out and returns true, including the one for a row or cell with no usable data,
// where out gets a short placeholder text.
bool I3CBuildRecordDetail(const cPAI3C_FWData *parser, jXListBase<PAReportRecord> *store, const QModelIndex &index,
                          QString &out)
{
    out.clear();
    PAReportRecord rec;
    const int64_t row = index.row();
    const int column = index.column();
    const bool haveRecord = detailRecordAt(store, row, rec);
    // -1 stands for a missing record or an unset kind cell, so neither can match the two HDR kinds
    // tested next.
    const int t = haveRecord && rec.m_cells[0].isValid() ? rec.m_cells[0].toInt() : -1;

    // These two kinds are bus events explained by fixed text, so they are answered before the raw
    // cell is read.
    if (t == 16 || t == 17) {
        QString text = PAWrapColorHtml(PAWrapBoldHtml(QString::fromLatin1(I3CRecordKindNames(t))), I3CTypeColor(t)) + kSepA;
        if (t == 16)
            text += QStringLiteral("  Phase    : Repeated START inside HDR transaction\n"
                                   "  Meaning  : Master keeps the bus and re-addresses\n"
                                   "             without releasing HDR mode.\n");
        else
            text += QStringLiteral("  Phase    : HDR Exit pattern + STOP\n"
                                   "  Meaning  : Bus exits HDR mode and returns to SDR.\n"
                                   "             Subsequent transactions resume as SDR.\n");
        out = PAWrapCourierHtml(text + kSepB);
        return true;
    }

    // Report column 0 has no cell, so column n shows cell n - 1. The bounds test below turns
    // column 0 and columns past the last cell into an empty array.
    const int rawCell = column - 1;
    const QByteArray R = haveRecord && rawCell >= 0 && rawCell < PAReportRecord::kCells
                             ? rec.m_cells[rawCell].toByteArray()
                             : QByteArray();
    const I3CRawView v = I3CReadRawCell(R);
    if (!v.valid) {
        out = PAWrapCourierHtml(QStringLiteral("(no detail data available)\n"));
        return true;
    }

    const int frameType = v.type;
    const QColor colour = I3CTypeColor(frameType);
    const auto title = [&colour](const QString &x) { return PAWrapColorHtml(PAWrapBoldHtml(x), colour); };
    // Escaped because the text is inserted into rich text, where a stray < or & would be taken as
    // markup.
    const QString addressText = rec.m_cells[3].toString().toHtmlEscaped();
    bool cccOk = false;
    const int cccCell = rec.m_cells[1].isValid() ? rec.m_cells[1].toInt(&cccOk) : 0;
    // Frames after a repeated START carry no CCC cell; their transfer's code is in the RAW cell.
    const int c = cccOk ? (cccCell & 0xFF) : v.code;
    const QString errorCell = rec.m_cells[7].toString();

    QString text = title(QString::fromLatin1(I3CRecordKindNames(frameType)));
    // The code 0xFF in the raw cell means no CCC, and the heading then names the frame kind alone.
    if (v.code != 0xFF)
        text += QStringLiteral(" - ") + title(QString::fromLatin1(I3CCccMnemonics(v.code)));
    text += kSepB + QStringLiteral("\n");

    // Taken once per call, so all addresses in the record are looked up in the same table; without
    // a parser the table is empty and no target details appear.
    const I3CDaaTable daa = parser ? parser->DaaSnapshot() : I3CDaaTable{};
    CccFormatState st = -1;
    // Replies after a repeated START don't contain the defining byte, so the formatter's state is
    // seeded from the transfer's first frame. For frame 0 the state stays -1.
    if (v.frameCount > 0 && (c == 0x90 || c == 0x94 || c == 0x95))
        st = detailDefiningByte(store, row, rawCell);

    // A private copy, since an ENTDAA round writes its realigned bytes over these words.
    std::vector<uint8_t> words(v.words, v.words + v.wordCount);
    // The smaller count keeps both arrays in range; words beyond it get no line of their own but
    // can still appear in the raw dump.
    const int n = std::min(v.wordCount, v.symbolCount);
    const auto flag = [&v](int k) { return k >= 0 && k < v.flagCount ? int(v.flags[k]) : 0; };
    // Tells whether ninth bit k was captured, because flag() returns 0 for a missing bit and could
    // not be told from a real 0.
    const auto tLeft = [&v](int k) { return k < v.nt && k < v.flagCount; };
    // HDR word m owns flags 2m and 2m + 1, and both must exist: word 1 needs flags 2 and 3, so a
    // count of at least 4.
    const auto pairLeft = [&v](int m, int count) { return 2 * m + 1 < count && 2 * m + 1 < v.flagCount; };
    // tIndex counts ninth bits and hdrWord counts two-byte HDR words, each selecting its flags;
    // dataIndex is the byte index given to formatters; dumpStart is the first word of the raw
    // dump.
    int tIndex = 0, hdrWord = 0, dataIndex = 0, dumpStart = 0;
    // Start value of the CRC-5 that the command and data words feed and the CRC word is compared
    // with.
    uint8_t crc = 0x1F;
    bool entdaa = false;
    int addressRw = -1;
    uint8_t daaUnits[8] = {};
    uint8_t daaTs[8] = {};
    int daaCount = 0;
    uint8_t daaBytes[9] = {};

    for (int k = 0; k < n; ++k) {
        const uint8_t s = v.symbols[k];
        const uint8_t prev = k > 0 ? v.symbols[k - 1] : 0;
        const uint8_t w = words[size_t(k)];
        switch (s) {
        case S::kAddress: {
            text += QStringLiteral("  Address  : %1\n").arg(addressText);
            text += QStringLiteral("  R/W      : %1 (%2)\n").arg((w & 1) ? QStringLiteral("Read") : QStringLiteral("Write")).arg(w & 1);
            // The first address fixes the direction used by the parity check on data bytes; later
            // addresses leave it alone.
            if (addressRw < 0)
                addressRw = w & 1;
            if (tLeft(tIndex))
                text += QStringLiteral("  ACK      : %1\n").arg(flag(tIndex) & 1);
            // The low bit is R/W, so 0x61 is address 0x30 with Read. The range test also guards
            // the table index.
            const int a = w >> 1;
            if (frameType != 7 && a >= 1 && a <= 0x7D && daa[size_t(a)].valid) {
                const I3CDaaEntry &e = daa[size_t(a)];
                text += QStringLiteral("  Target   : assigned in ENTDAA Round %1\n").arg(e.round);
                text += QStringLiteral("    PID    : %1 %2 %3 %4 %5 %6\n")
                            .arg(detailHex2(e.pid[0]), detailHex2(e.pid[1]), detailHex2(e.pid[2]),
                                 detailHex2(e.pid[3]), detailHex2(e.pid[4]), detailHex2(e.pid[5]));
                text += QStringLiteral("    BCR    : %1h\n").arg(detailHex2(e.bcr));
                text += QStringLiteral("    DCR    : %1h\n").arg(detailHex2(e.dcr));
            }
            // SETDASA's formatter needs the address the segment was sent to, so each address byte,
            // R/W bit included, replaces the state.
            if (c == 0x87)
                st = w;
            ++tIndex;
            // Moved past each address and CCC code, so the dump starts with the payload after the
            // last of them.
            dumpStart = k + 1;
            break;
        }
        case S::kCcc: {
            // toUpper applies to the bracketed part alone, giving "(CCC 87H)"; the mnemonic's
            // markup keeps its case.
            text += QStringLiteral("\n") + title(QString::fromLatin1(I3CCccMnemonics(c))) +
                    QStringLiteral(" (CCC %1)\n").arg(detailHex2(c) + 'h').toUpper();
            if (tLeft(tIndex))
                text += QStringLiteral("  T-bit    : %1\n").arg((flag(tIndex) & 1) ? QStringLiteral("T1") : QStringLiteral("T0"));
            if (const char *line = detailCccLine(c))
                text += QString::fromLatin1(line);
            ++tIndex;
            dumpStart = k + 1;
            break;
        }
        case S::kData: {
            const bool left = tLeft(tIndex);
            const int T = flag(tIndex) & 1;
            // ENTDAA data is a continuous bit stream cut into nine-bit units. The units are
            // collected first and nothing is printed until eight are present, as 8 x 9 = 72 bits
            // make the nine bytes of ID, BCR, DCR and address.
            if (c == 0x07) {
                if (daaCount < 8) {
                    daaUnits[daaCount] = w;
                    daaTs[daaCount] = uint8_t(T);
                    ++daaCount;
                }
                if (daaCount == 8 && !entdaa) {
                    int bit = 0;
                    for (int u = 0; u < 8; ++u) {
                        // The ninth bit is payload here, not a T-bit. A first unit of 0x04 with
                        // ninth bit 1 gives 000001001: byte 0 becomes 0x04 and the last 1 becomes
                        // the top bit of byte 1, shifting each later unit one bit further.
                        const uint32_t nine = uint32_t(daaUnits[u]) << 1 | daaTs[u];
                        for (int b = 8; b >= 0; --b, ++bit)
                            if ((nine >> b) & 1)
                                daaBytes[bit / 8] |= uint8_t(0x80 >> (bit % 8));
                    }
                    for (int i = 0; i < 9 && dumpStart + i < int(words.size()); ++i)
                        words[size_t(dumpStart + i)] = daaBytes[i];
                    FormatI3CProvisionedId(daaBytes, text);
                    FormatI3CBcr(daaBytes[6], text);
                    FormatI3CDcr(daaBytes[7], text);
                    FormatI3CDynamicAddressByte(daaBytes[8], text);
                    entdaa = true;
                }
                ++tIndex;
                ++dataIndex;
                break;
            }
            const I3CCccFormatter f = I3CCccFormatterFor(c);
            if (f || c == 0x8E || c == 0x8F) {
                if (f)
                    f(frameType, v.frameCount, dataIndex, w, st, text);
                else if (frameType == 6 && v.frameCount > 0 && dataIndex == 0)
                    c == 0x8E ? FormatI3CBcr(w, text) : FormatI3CDcr(w, text);
                if (left) {
                    text += QStringLiteral(", %1\n").arg(T ? QStringLiteral("T1") : QStringLiteral("T0"));
                    ++tIndex;
                }
            } else if (frameType != 7) {
                QString line = QStringLiteral("\n") + detailHex2(w);
                if (left) {
                    line += T ? QStringLiteral(", NACK") : QStringLiteral(", ACK");
                    ++tIndex;
                }
                text += line + QStringLiteral("\n");
            } else {
                QString line = detailHex2(w);
                bool te2 = false;
                if (left) {
                    line += QStringLiteral(", ") + (T ? QStringLiteral("T1") : QStringLiteral("T0"));
                    // On writes the T-bit is odd parity, so data bits plus T must hold an odd
                    // number of ones: 0x03 needs T1, and with T0 the sum is 2, an error. On reads
                    // T signals whether data continues, so it isn't checked.
                    te2 = addressRw == 0 && ((__builtin_popcount(w) + T) & 1) == 0;
                    if (te2)
                        line += QStringLiteral(" (TE2 Error)");
                    ++tIndex;
                }
                text += QStringLiteral("\n") + (te2 ? PAWrapColorHtml(line, kErrorColour) : line) + QStringLiteral("\n");
            }
            ++dataIndex;
            break;
        }
        case S::kHdrCommand:
        case S::kHdr: {
            // An HDR word takes two symbols; a lone trailing byte is dropped.
            if (k + 1 >= n)
                break;
            const bool command = s == S::kHdrCommand;
            // prev is the second byte of the preceding word, so a run of words of one kind gets a
            // single heading.
            if (prev != s)
                text += QStringLiteral("\n") + title(command ? QStringLiteral("Command") : QStringLiteral("Data")) +
                        QStringLiteral("\n");
            const uint8_t w2 = words[size_t(k + 1)];
            const uint16_t word = uint16_t(w << 8 | w2);
            // Words must be fed in order, commands included, before the CRC word is reached.
            crc = I3CCrc5Feed(crc, word);
            const int m = hdrWord++;
            const bool preLeft = pairLeft(m, v.np);
            const bool parLeft = pairLeft(m, v.npar);
            // Bit 2 of each flag is a preamble bit and bit 1 a parity bit, the first flag giving
            // the high bit: flags 0x06 and 0x00 give preamble 10 and parity 10.
            const int pre = ((flag(2 * m) >> 2) & 1) << 1 | ((flag(2 * m + 1) >> 2) & 1);
            const int par = ((flag(2 * m) >> 1) & 1) << 1 | ((flag(2 * m + 1) >> 1) & 1);
            const bool bad = parLeft && I3CDdrParityError(word, uint8_t(par));
            if (command) {
                // Upper-cased before the colour is wrapped around it, so the markup isn't altered.
                const QString line = QStringLiteral("  Word #%1  : %2 %3%4\n")
                                         .arg(hdrWord)
                                         .arg(detailHex2(w), detailHex2(w2),
                                              bad ? QStringLiteral("    [PARITY ERR]") : QString())
                                         .toUpper();
                text += bad ? PAWrapColorHtml(line, kErrorColour) : line;
                if (preLeft)
                    text += QStringLiteral("  Preamble : %1\n").arg(detailBin2(pre));
                if (parLeft) {
                    const QString pl = QStringLiteral("  Parity   : %1%2\n").arg(detailBin2(par), bad ? QStringLiteral("   (bad)") : QString());
                    text += bad ? PAWrapColorHtml(pl, kErrorColour) : pl;
                }
                // Bytes 0x85 0x60 read as Read, command code 05h, target address 30h and parity
                // adjust 0.
                text += QStringLiteral("  [15]    R/W           : %1\n").arg((w & 0x80) ? QStringLiteral("Read") : QStringLiteral("Write"));
                text += QStringLiteral("  [14:8]  Command Code  : %1h\n").arg(detailHex2(w & 0x7F));
                text += QStringLiteral("  [7:1]   Target Address: %1h\n").arg(detailHex2(w2 >> 1));
                text += QStringLiteral("  [0]     Parity Adjust : %1\n").arg(w2 & 1);
            } else {
                QString line = QStringLiteral("  Word #%1 : %2 %3").arg(hdrWord).arg(detailHex2(w), detailHex2(w2)).toUpper();
                if (preLeft)
                    line += QStringLiteral("   Preamble=%1").arg(detailBin2(pre));
                if (parLeft)
                    line += QStringLiteral("   Parity=%1").arg(detailBin2(par));
                if (bad)
                    line += QStringLiteral("    [PARITY ERR]");
                line += QStringLiteral("\n");
                text += bad ? PAWrapColorHtml(line, kErrorColour) : line;
            }
            ++k;   // the word's second byte
            break;
        }
        case S::kHdrCrc: {
            if (k + 1 >= n)
                break;
            if (prev != S::kHdrCrc)
                text += QStringLiteral("\n") + title(QStringLiteral("CRC-5 Checksum")) + QStringLiteral("\n");
            const uint8_t w2 = words[size_t(k + 1)];
            // The five CRC bits straddle the two bytes: 0xCA 0x80 gives 0x0A << 1 | 1 = 0x15.
            const uint8_t received = uint8_t(((w & 0x0F) << 1) | (w2 >> 7));
            // The CRC word takes its own flag pair, so it advances the same counter as the other
            // HDR words.
            const int m = hdrWord++;
            text += QStringLiteral("  Received : %1h (raw word %2 %3)\n")
                        .arg(detailHex2(received), detailHex2(w), detailHex2(w2))
                        .toUpper();
            const QString computed = QStringLiteral("  Computed : %1h%2\n")
                                         .arg(detailHex2(crc), received != crc ? QStringLiteral("    [CRC MISMATCH]") : QString())
                                         .toUpper();
            text += received != crc ? PAWrapColorHtml(computed, kErrorColour) : computed;
            if (pairLeft(m, v.np)) {
                const int pre = ((flag(2 * m) >> 2) & 1) << 1 | ((flag(2 * m + 1) >> 2) & 1);
                text += QStringLiteral("  Preamble : %1\n").arg(detailBin2(pre));
            }
            ++k;
            break;
        }
        default:
            break;
        }
    }
    text += kSepC;

    if (!errorCell.trimmed().isEmpty()) {
        text += PAWrapColorHtml(PAWrapBoldHtml(QStringLiteral("Errors")), kErrorColour) + QStringLiteral("\n");
        // Errors are separated by semicolons; blank pieces, such as after a trailing one, give no
        // line.
        for (const QString &part : errorCell.split(QLatin1Char(';'))) {
            const QString p = part.trimmed();
            if (!p.isEmpty())
                text += QStringLiteral("  ") + PAWrapColorHtml(QStringLiteral("- ") + p.toHtmlEscaped(), kErrorColour) +
                        QStringLiteral("\n");
        }
        text += kSepA;
    }

    QByteArray dump;
    // For a complete ENTDAA round the dump shows the eight realigned ID, BCR and DCR bytes and
    // leaves out the assigned address.
    if (entdaa)
        dump = QByteArray(reinterpret_cast<const char *>(daaBytes), 8);
    else if (dumpStart < int(words.size()))
        dump = QByteArray(reinterpret_cast<const char *>(words.data()) + dumpStart, int(words.size()) - dumpStart);
    text += PAHexDumpText(dump, 8, 0, QStringLiteral("[Raw Data]"), true, 0);
    out = PAWrapCourierHtml(text);
    return true;
}
