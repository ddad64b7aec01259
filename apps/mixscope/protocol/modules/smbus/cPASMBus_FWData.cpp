/*
 * Turns capture words into SMBus records. ParseWord collects the bytes of a segment, and a
 * repeated START or a STOP makes it call EmitRecord, which works out the segment's shape from byte
 * counts and fills the cells. Some state outlives a segment: the write and read counts and the PEC
 * bytes span the transaction, and the last Smart Battery command or SPD offset lets a read segment
 * be decoded by the write before it. Words must therefore arrive in capture order, between
 * StartCapture and FinishCapture.
 */
#include "apps/mixscope/protocol/modules/smbus/cPASMBus_FWData.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/common/I2CFamilyModule.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyStat.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusModule.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "common/crc/Crc8.h"

#include <QStringList>

#include <cstdio>

namespace B = PAParamBlock;
namespace P = SMBusParamBlock;

namespace {

// A row matches when the 7-bit address under the mask equals value and the direction fits. 0x04
// with mask 0x7C covers 0x04 to 0x07.
struct AddressClass
{
    uint8_t value, mask;
    int rw;   // -1: either
    const char *name;
};

// The number of rows must stay equal to kNoAddressClass (13), the index that means no match.
// Address 0 has two rows because the R/W bit decides between general call and START byte.
const AddressClass kClasses[] = {
    {0x00, 0x7F, 0, "General Call Address"},
    {0x00, 0x7F, 1, "START byte"},
    {0x01, 0x7F, -1, "CBUS address"},
    {0x02, 0x7F, -1, "Address reserved for different bus format"},
    {0x03, 0x7F, -1, "Reserved for future use"},
    {0x04, 0x7C, -1, "Reserved for future use"},
    {0x28, 0x7F, -1, "Reserved for ACCESS.bus host"},
    {0x37, 0x7F, -1, "Reserved for ACCESS.bus default address"},
    {0x78, 0x7C, -1, "10-bit slave addressing"},
    {0x7C, 0x7C, -1, "Reserved for future use"},
    {0x08, 0x7F, -1, "SMBus Host"},
    {0x0C, 0x7F, -1, "SMBus Alert Response Address"},
    {0x61, 0x7F, -1, "SMBus Device Default Address"},
};

// A star after the digits marks a byte that was not acknowledged, such as "5A*".
QString hex2(uint8_t v, bool nak = false)
{
    char text[8];
    std::snprintf(text, sizeof text, nak ? "%02X*" : "%02X", unsigned(v));
    return QString::fromLatin1(text);
}

QString named(const std::string &name, uint8_t code)
{
    char text[16];
    std::snprintf(text, sizeof text, " (%02X)", unsigned(code));
    return QString::fromStdString(name) + QString::fromLatin1(text);
}

} // namespace

cPASMBus_FWData::cPASMBus_FWData(PAProtocolSession *session, int columnCount)
    : cSMBusFamilyReader(session, columnCount)
{
}

cPASMBus_FWData::~cPASMBus_FWData() = default;

bool cPASMBus_FWData::CheckPec(const uint8_t *bytes, unsigned count)
{
    // Without this test, a count of 0 would wrap around in count - 1 and read before the buffer.
    if (count < 1 || !bytes)
        return true;
    return Crc8::SmbusPec(bytes, count - 1) == bytes[count - 1];
}

int cPASMBus_FWData::ClassifyAddress(uint8_t addressByte)
{
    const int address = addressByte >> 1;
    const int rw = addressByte & 1;
    for (int i = 0; i < int(std::size(kClasses)); ++i) {
        const AddressClass &c = kClasses[i];
        if ((address & c.mask) == c.value && (c.rw < 0 || c.rw == rw))
            return i;
    }
    return kNoAddressClass;
}

const char *cPASMBus_FWData::AddressClassName(int index)
{
    // The no-match index 13 lies just past the table and gives a blank, so EmitRecord can pass the
    // result of ClassifyAddress on unchecked.
    return index >= 0 && index < int(std::size(kClasses)) ? kClasses[index].name : " ";
}

// Resets what one segment hands to the next, so the first segment of a capture is not judged by
// the end of the previous one.
void cPASMBus_FWData::StartCapture(int64_t length, bool trace)
{
    PrepareFamilyCapture(length, trace);
    SMBusSelectColumns(Session(), AddrMode());
    ClearFrame();
    m_iWrite = m_iRead = 0;
    m_fPecError = false;
    m_uCondition = 0;
    m_iSbsCommand = 0;
    m_iSpdOffset = 0;
    m_iSpdPrevious = 0;
}

// Drops the segment only. The write and read counts and the PEC bytes stay, because a transaction
// may go on after a repeated START.
void cPASMBus_FWData::ClearFrame()
{
    m_fOpen = m_fRestart = m_fStopSeen = false;
    m_iCount = 0;
}

bool cPASMBus_FWData::ParseWord()
{
    const bool P = PecOn();
    if (m_w.start || m_w.restart) {
        // The finished segment has to go out before the flags and the start time below are
        // overwritten, since EmitRecord reads them.
        if (m_iCount > 0) {
            EmitRecord();
            m_iCount = 0;
        }
        m_fOpen = true;
        m_fStopSeen = false;
        m_condition.clear();
        m_fRestart = m_w.restart != 0;
        m_u64SegmentStart = Time();
        // The PEC covers the transaction from its START, address bytes after repeated STARTs
        // included.
        if (m_w.start) {
            m_iWrite = m_iRead = 0;
            m_transaction.clear();
        }
    }
    if (m_w.stop && m_fOpen)
        m_fStopSeen = true;

    // Called after a START has cleared m_condition, so that a condition kept from the same word is
    // not wiped.
    KeepCondition(m_iCount);

    // Tested before the byte is stored, which keeps the index inside the 1024-byte arrays.
    if (m_iCount >= kSegmentBytes) {
        // Too long for a record: the segment is lost.
        ClearFrame();
        return false;
    }

    if (m_w.byteValid) {
        const uint8_t byte = uint8_t(m_w.byte);
        const bool nak = m_w.ack != 0;
        m_naks[m_iCount] = nak ? 1 : 0;
        // The address byte empties the text and adds nothing, so character 0 belongs to byte 1.
        // EmitRecord relies on this offset when it cuts the text.
        if (m_iCount > 0)
            m_ascii += byte >= 0x20 && byte <= 0x7E ? char(byte) : '.';
        else
            m_ascii.clear();
        CountByte(byte, nak, m_iCount == 0);
        m_bytes[m_iCount++] = byte;
        if (P)
            m_transaction.push_back(byte);
        // The direction comes from the segment's address byte, already stored above, and that byte
        // is counted too: address, command and one data byte make a write count of 3.
        if (m_bytes[0] & 1)
            ++m_iRead;
        else
            ++m_iWrite;
    }

    // Handled after the byte, so a word that carries both a byte and the STOP still puts its byte
    // into the record and the PEC.
    if (m_fStopSeen && m_fOpen) {
        if (P) {
            m_fPecError = !CheckPec(m_transaction.data(), unsigned(m_transaction.size()));
            // A condition already kept from the bus takes precedence over the PEC text.
            if (m_fPecError && m_condition.isEmpty())
                m_condition = QStringLiteral("PEC");
        }
        if (cSMBusFamilyStat *stat = Stat())
            stat->CountTransactionEnd();
        EmitRecord();
        ClearFrame();
        m_iWrite = m_iRead = 0;
        m_transaction.clear();
    }
    return true;
}

void cPASMBus_FWData::EmitRecord()
{
    const int n = m_iCount;
    if (n <= 0)
        return;
    const uint8_t *b = m_bytes;
    const uint8_t *k = m_naks;
    const int P = PecOn() ? 1 : 0;
    const bool S = m_fStopSeen;
    const bool Sr = m_fRestart;
    const bool rd = (b[0] & 1) != 0;
    const int W = m_iWrite;
    const int R = m_iRead;
    // 0x16 is the 7-bit address 0x0B with its R/W bit masked off. The SPD test below takes the
    // 7-bit addresses 0x50 to 0x5F.
    const bool sbs = (b[0] & 0xFE) == 0x16;
    const bool spd = (b[0] & 0xE0) == 0xA0;

    PAReportRecord r;
    r.m_u64Time = m_u64SegmentStart;
    // Cell i fills column i + 1, because the timestamp column comes from m_u64Time: cell 0 is
    // Status, cell 9 Information.
    r.m_cells[0] = Sr ? 1 : 0;
    // Bit 24 carries the NAK of the address byte above the address itself. Byte A1 gives 0x50 in
    // 7-bit mode, or 0x01000050 when not acknowledged; in 8-bit mode it gives 0xA1.
    r.m_cells[1] = uint32_t(AddrMode() == 1 ? b[0] : b[0] >> 1) | (k[0] ? 1u << 24 : 0u);
    const int addressClass = ClassifyAddress(b[0]);

    // Tells a command from plain data by length. Without PEC, address, command and data (W = 3)
    // have a command, and so do two bytes ended by a repeated START. Two bytes ended by a STOP do
    // not: the second one is data.
    const bool hasCommand = !Sr && !rd && ((n - P >= 2 && W - P >= 3) || (W == 2 && R == 0 && !S));
    // A block needs a count and at least two data bytes. A write of address, command, count and
    // two data bytes has W = 5, while a word write stops at 4. On the read side, address, count
    // and two data bytes give 4, and a word read gives 3.
    bool block = (W - P >= 5 && R == 0) || (W == 2 && R - P >= 4) || (W >= 5 && R - P >= 4) || (W >= 5 && R == 0 && !S);
    if (!rd)
        block = block && hasCommand;
    const bool firstHalf = W >= 5 && R == 0 && !S;

    r.m_cells[2] = rd ? 2 : 3;
    r.m_u8Flags = rd ? 2 : 3;

    bool errorFilled = false;
    bool infoFilled = false;
    if (m_uCondition == 12 || m_uCondition == 14) {
        r.m_u8Flags = 0;
        r.m_cells[8] = m_condition;
        errorFilled = true;
    } else if (m_uCondition == 13) {
        r.m_cells[9] = m_condition;
        infoFilled = true;
    }
    // Cleared before the address-only return below, or the condition would pass to the next
    // record.
    m_uCondition = 0;

    if (n <= 1) {
        for (int c : {3, 5, 6, 7, 8, 9})
            r.m_cells[c] = QVariant();
        FinishRecord(r);
        return;
    }

    const SMBusValueBytes values{b, n};
    std::string sbsText, spdText;
    bool sbsDecoded = false, spdDecoded = false;
    // decode moves m_iSpdPrevious on. The second decode of the same segment, in the PEC part,
    // needs the value from before the first.
    const int spdPreviousBefore = m_iSpdPrevious;
    // Reads the command or offset left by the latest write segment, so a command has to be stored
    // in the member before this is called for its data.
    const auto decode = [&](int start, int count, int previous) {
        if (sbs)
            sbsDecoded = SbsFormatValue(m_iSbsCommand, values, count, start, sbsText);
        if (spd) {
            spdDecoded = SpdFormatValue(m_iSpdOffset, values, count, start, spdText, previous, m_spd);
            m_iSpdPrevious = values.At(start);
        }
    };
    const auto setData = [&](int from, int count) {
        if (count > 0)
            r.m_cells[5] = PAMakeDataCell2(b + from, k + from, uint16_t(count));
        else
            r.m_cells[5] = QVariant();
    };
    QString ascii = QString::fromLatin1(m_ascii.data(), int(m_ascii.size()));

    if (!rd && hasCommand) {
        r.m_cells[3] = hex2(b[1]);
        std::string name;
        if (sbs) {
            m_iSbsCommand = b[1];
            SbsCommandName(b[1], name);
            r.m_cells[3] = named(name, b[1]);
        } else if (spd) {
            m_iSpdOffset = b[1];
            SpdFieldName(b[1], name);
            r.m_cells[3] = named(name, b[1]);
        }
        if (block) {
            const int c = b[2];
            bool countIsData = false;
            // Five bytes without PEC whose third is 02 match, as 5 - 0 - 3 = 2, and fill Byte
            // Count. A 4 or 8 that does not match the length is taken for data and shown with the
            // rest.
            if (c == n - P - 3)
                r.m_cells[4] = c;
            else
                countIsData = c == 4 || c == 8;
            if (firstHalf) {
                // No PEC precedes a repeated START.
                setData(3, n - 3);
                decode(3, n - 3, m_iSpdPrevious);
            } else {
                ascii.chop(P);
                if (countIsData)
                    setData(2, n - P - 2);
                else
                    setData(3, n - P - 3);
                decode(3, n - P - 3, m_iSpdPrevious);
            }
            // Skips the characters of the command and the count. A write without a count skips the
            // command alone.
            r.m_cells[6] = ascii.mid(2);
        } else {
            r.m_cells[4] = QVariant();
            if (n <= 2) {
                r.m_cells[5] = QVariant();
                r.m_cells[6] = QVariant();
            } else {
                setData(2, n - P - 2);
                decode(2, n - P - 2, m_iSpdPrevious);
                if (S)
                    ascii.chop(P);
                r.m_cells[6] = ascii.mid(1);
            }
        }
    } else {
        r.m_cells[3] = QVariant();
        if (block) {
            const int c = b[1];
            bool countIsData = false;
            if (c == n - P - 2)
                r.m_cells[4] = c;
            else
                countIsData = c == 4 || c == 8;
            if (n > 2) {
                if (countIsData)
                    setData(1, n - P - 1);
                else
                    setData(2, n - P - 2);
                decode(2, n - P - 2, m_iSpdPrevious);
                ascii.chop(P);
                r.m_cells[6] = ascii.mid(1);
            }
        } else {
            r.m_cells[4] = QVariant();
            setData(1, n - P - 1);
            decode(1, n - P - 1, m_iSpdPrevious);
            // A command serves one such segment, so a later read with no command of its own does
            // not inherit it.
            m_iSbsCommand = -1;
            if (S)
                ascii.chop(P);
            r.m_cells[6] = ascii;
        }
    }

    if (P == 1) {
        if (m_fPecError || S) {
            // The last byte of a transaction ended by a STOP is its PEC, which is why the branches
            // above left it out of data and text.
            r.m_cells[7] = hex2(b[n - 1], k[n - 1] != 0);
            r.m_cells[8] = m_condition;
            if (!m_condition.isEmpty())
                r.m_u8Flags = 0;
            m_fPecError = false;
        } else if (!firstHalf && n > 2) {
            // Ended by a repeated START: no PEC byte in this segment.
            setData(2, n - 2);
            decode(2, n - P - 2, spdPreviousBefore);
        }
    } else {
        r.m_cells[7] = QVariant();
        if (!errorFilled)
            r.m_cells[8] = QVariant();
    }

    if (sbs && sbsDecoded && !sbsText.empty()) {
        if (m_iSbsCommand == 3 || m_iSbsCommand == 22) {
            // The flag names one a record, the later ones under the first.
            const QStringList pieces = QString::fromStdString(sbsText).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (int i = 0; i < pieces.size(); ++i) {
                if (i > 0)
                    for (int c : {0, 1, 2, 3, 5, 6, 7, 8})
                        r.m_cells[c] = QVariant();
                r.m_cells[9] = pieces.at(i);
                FinishRecord(r);
            }
            // The pieces have been emitted one by one, so the common record at the end must not
            // follow. Text made of spaces alone yields no piece and falls through.
            if (!pieces.isEmpty())
                return;
        }
        r.m_cells[9] = QString::fromStdString(sbsText);
    } else if (spd && spdDecoded && !spdText.empty()) {
        r.m_cells[9] = QString::fromStdString(spdText);
    } else if (!infoFilled) {
        // The address class is the last choice: decoded values and a condition text come before
        // it.
        r.m_cells[9] = QString::fromLatin1(AddressClassName(addressClass));
    }
    FinishRecord(r);
}

void cPASMBus_FWData::FinishCapture()
{
    Flush();
    ReleaseCapture();
}

int cPASMBus_FWData::RunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    // Without a session there is nowhere to put records, and the result is 0.
    if (!s)
        return 0;
    return RunI2CFamilyDecode<cPASMBus_FWData, cSMBusParam>(s, data, length, phase,
                                                            [](cPASMBus_FWData &r) { r.FinishCapture(); });
}
