/*
 * Collects the bytes of one bus transaction and, at its STOP, turns them into report records.
 * ParseWord stores bytes, ACK states and times and counts statistics; ClassifyHIDTransaction
 * decides the kind and tags bytes as items; EmitRecord pairs the items into words and appends the
 * records. They share one buffer, so classification has to run before emission and the reset after
 * both. StartCapture comes first, since it clears the state and picks the columns for the address
 * mode. The kind outlives its transaction because it affects how the next plain read is
 * classified.
 */
#include "apps/mixscope/protocol/modules/hidi2c/cPAHIDOverI2C_FWData.h"

#include "apps/mixscope/protocol/modules/hidi2c/HIDOverI2CModule.h"
#include "apps/mixscope/protocol/modules/hidi2c/HIDReportItems.h"
#include "apps/mixscope/protocol/modules/hidi2c/cHIDOverI2CParam.h"
#include "apps/mixscope/protocol/modules/hidi2c/cHIDOverI2CStat.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

#include <algorithm>

namespace B = PAParamBlock;
namespace P = HIDParamBlock;
namespace C = HIDItemCode;

namespace {

const CaptureWordField *layoutOf(I2CWordFields &f)
{
    // One array per thread, refilled by the next call on that thread, so the returned pointer
    // describes this reader's fields only until then.
    static thread_local CaptureWordField list[9];
    I2CWordLayout(f, list);
    return list;
}

struct DescriptorField
{
    const char *field;
    int bytes;
    const char *info;
};

// The rows follow the descriptor's byte order and their sizes add up to 30: thirteen fields of 2
// bytes and one of 4. EmitRecord treats row 12 specially, so inserting a row before it breaks that
// case.
const DescriptorField kDescriptorFields[14] = {
    {"wHIDDescLength(%04X)", 2, "%d bytes HID Descriptor"},
    {"bcdVersion(%04X)", 2, "Compliant with Version 1.00"},
    {"wReportDescLength(%04X)", 2, "%d bytes Report Descriptor"},
    {"wReportDescRegister(%04X)", 2, "Identifier to read Report Descriptor"},
    {"wInputRegister(%04X)", 2, "Identifier to read Input Report"},
    {"wMaxInputLength(%04X)", 2, "%d bytes length field of Input Report"},
    {"wOutputRegister(%04X)", 2, "Identifier to read Output Report"},
    {"wMaxOutputLength(%04X)", 2, "%d bytes length field of Output Report"},
    {"wCommandRegister(%04X)", 2, "Identifier for Command Register"},
    {"wDataRegister(%04X)", 2, "Identifier for Data Register"},
    {"wVendorID(%04X)", 2, "Vendor ID 0x%04X"},
    {"wProductID(%04X)", 2, "Device ID %04X"},
    {"wVersionID(%04X)", 2, "Version 1.%02X"},
    {"RESERVED(%08X)", 4, "RESERVED"},
};

const char *const kOpcodes[16] = {"RESERVED", "RESET",    "GET_REPORT", "SET_REPORT", "GET_IDLE",       "SET_IDLE",
                                  "GET_PROTOCOL", "SET_PROTOCOL", "SET_POWER", "RESERVED", "RESERVED", "RESERVED",
                                  "RESERVED", "RESERVED", "VENDOR RESERVED", "RESERVED"};
const char *const kReportTypes[4] = {"RESERVED", "INPUT", "OUTPUT", "FEATURE"};

// Empties the status, address and R/W cells so that follow-on records do not repeat them; flag
// value 15 stands for neither read (2) nor write (3).
void clearHeader(PAReportRecord &r)
{
    r.m_cells[0] = QVariant();
    r.m_cells[1] = QVariant();
    r.m_cells[2] = QVariant();
    r.m_u8Flags = 15;
}

} // namespace

cPAHIDOverI2C_FWData::cPAHIDOverI2C_FWData(PAProtocolSession *session, int columnCount)
    : cPAFWData(session), m_iColumns(columnCount)
{
    SetWordLayout(layoutOf(m_w));
}

cHIDOverI2CParam *cPAHIDOverI2C_FWData::Param() const
{
    // The cast is unchecked, so the session's parameter object must be the one made for this
    // module. Callers have to expect null.
    return Session() ? static_cast<cHIDOverI2CParam *>(Session()->m_pParam.get()) : nullptr;
}

cHIDOverI2CStat *cPAHIDOverI2C_FWData::Stat() const
{
    return Session() ? static_cast<cHIDOverI2CStat *>(Session()->m_pStat.get()) : nullptr;
}

int32_t cPAHIDOverI2C_FWData::Mode() const
{
    const cHIDOverI2CParam *p = Param();
    return p ? p->AddrMode() : 0;
}

void cPAHIDOverI2C_FWData::StartCapture(int64_t length, bool waveform)
{
    Prepare(length, waveform, 17, false);
    if (cHIDOverI2CStat *stat = Stat())
        stat->m_iRecordNumber = int32_t(RecordCount());
    PAProtocolSession::ReplaceColumns(Session(), HIDOverI2CColumnList(Mode()), kHIDOverI2CColumnOrder);
    m_fInFrame = m_fIsRestart = m_fStopSeen = m_fTenBitShown = m_fAddrPending = false;
    m_iTenBitCount = m_iSaved10 = 0;
    if (cHIDOverI2CParam *p = Param())
        B::Put<int32_t>(p->Block(), P::kTenBitShown, 0);
    m_iWriteLen = m_iReadLen = 0;
    m_iKind = -1;
    m_iSplit = 0;
    m_iItems = 0;
    m_iLen = 0;
}

bool cPAHIDOverI2C_FWData::ParseWord()
{
    cHIDOverI2CStat *stat = Stat();
    if (m_w.start || m_w.restart) {
        m_fInFrame = true;
        m_fStopSeen = false;
        m_fIsRestart = m_w.restart != 0;
        // A plain START with bytes still buffered keeps them and the transaction goes on growing;
        // a repeated START marks where its second part begins.
        if (m_iLen > 0) {
            if (!m_w.restart) {
                m_fAddrPending = false;
            } else {
                const int cls = ClassifyI2CAddressByte(m_bytes[0]);
                if (cls == kI2CClassHsMaster) {
                    // The master code is dropped; the byte after it is the transaction's first
                    // byte and counts as its address by the first-byte rule alone.
                    m_iLen = 0;
                    m_iWriteLen = m_iReadLen = 0;
                    m_fAddrPending = false;
                } else {
                    // The split is the index the second address byte is about to take. The write
                    // length leaves out the address: A8 01 00 gives split 3 and write length 2.
                    m_iSplit = m_iLen;
                    m_iWriteLen = cls == kI2CClass10Bit ? m_iLen - 2 : m_iLen - 1;
                    m_fAddrPending = true;
                }
            }
        }
    }
    if (m_w.stop) {
        m_fStopSeen = true;
        m_fAddrPending = false;
    }
    // Checked before a byte is stored, which keeps the index below 1024. A full buffer drops the
    // whole transaction at the next word, even if that word is its STOP.
    if (m_iLen >= kRoom) {
        m_fInFrame = m_fIsRestart = m_fStopSeen = false;
        m_iLen = 0;
        m_iWriteLen = m_iReadLen = 0;
        m_iSplit = 0;
        m_iItems = 0;
        m_iTenBitCount = 0;
        return false;
    }
    if (m_w.byteValid) {
        const uint8_t byte = uint8_t(m_w.byte);
        const bool nack = m_w.ack != 0;
        const int32_t mode = Mode();
        m_nack[m_iLen] = nack ? 1 : 0;
        if (m_iLen == 0) {
            // The first byte of a 10-bit address is not enough to count it, so counting waits for
            // the second; after a repeated START the remembered address is used.
            if (mode == 2 && ClassifyI2CAddressByte(byte) == kI2CClass10Bit) {
                if (m_fInFrame && m_fIsRestart && stat)
                    stat->CountRepeatedAddress(uint32_t(m_iAddr10x2), byte, nack);
            } else if (stat) {
                stat->CountAddress(byte, nack, 7);
            }
        } else if (mode == 2 && m_iTenBitCount == 0 && ClassifyI2CAddressByte(uint32_t(m_iPrevByte)) == kI2CClass10Bit) {
            // Bits 2..1 of the first byte are the address's top two bits: F4 then 34 gives 0x234,
            // kept doubled as 0x468.
            m_iAddr10x2 = (((m_iPrevByte & 6) << 7) | byte) * 2;
            if (stat) {
                stat->CountAddress(uint32_t(m_iAddr10x2), nack, 10);
                ++stat->m_iFrameLength;
            }
            m_iTenBitCount = 1;
        } else if (m_fAddrPending) {
            if (stat)
                stat->CountAddress(byte, nack, 7);
            m_fAddrPending = false;
        } else if (stat) {
            stat->CountDataByte(byte, nack);
            ++stat->m_iFrameLength;
        }
        m_u64FrameStart = m_times[m_iLen] = Time();
        m_bytes[m_iLen] = byte;
        ++m_iLen;
        m_iPrevByte = byte;
    }
    // Runs last so that a byte in the same word as the STOP still joins the transaction.
    if (m_fStopSeen && m_fInFrame) {
        // Takes off both address bytes: a descriptor read of 34 bytes, less 2 written and 2
        // addresses, leaves 30.
        m_iReadLen = m_iLen - m_iWriteLen - 2;
        m_iKind = ClassifyHIDTransaction();
        CountFrameLength(stat);
        if (m_iKind != -1)
            EmitRecord();
        m_fInFrame = m_fIsRestart = m_fStopSeen = false;
        m_iTenBitCount = 0;
        m_iLen = 0;
        m_iWriteLen = m_iReadLen = 0;
        m_iItems = 0;
        m_iSplit = 0;
    }
    return true;
}

// Tags the bytes after the first address, leaving out the one at the split. In the write form
// roles go by position: A8 05 00 12 02 06 00 A9 04 00 has write length 6, so 05 00 is the command
// register, 12 02 the command, 06 00 the data register and 04 00 the length field. Later bytes get
// no role and become plain data. An odd write length means that byte 5 is a one-byte report ID.
void cPAHIDOverI2C_FWData::CommandItems(bool writeForm)
{
    m_iItems = 0;
    for (int j = 1; j < m_iLen; ++j) {
        if (j == m_iSplit)
            continue;
        uint32_t code = m_bytes[j] | C::kCommandPath;
        if (writeForm) {
            if (j <= 2)
                code |= C::kCommandRegister;
            else if (j <= 4)
                code |= C::kCommand;
            else if (j == 5)
                code |= (m_iWriteLen & 1) ? C::kReportId : C::kDataRegister;
            else if (j <= m_iWriteLen)
                code |= C::kDataRegister;
            else if (j < m_iWriteLen + 4)
                code |= C::kLengthField;
        }
        m_items[m_iItems++] = code;
    }
}

// Returns 0 for a HID descriptor read, 1 for a report descriptor read, 2 for an output report, 3
// for an input report, 4 for a command and 5 for another read. The order of the tests matters: a
// register read also has a repeated START.
int cPAHIDOverI2C_FWData::ClassifyHIDTransaction()
{
    const uint8_t *b = m_bytes;
    const int n = m_iLen;
    m_iItems = 0;
    int kind = -1;
    if (n < 1) {
        m_iKind = -1;
        return -1;
    }
    const int rw = b[0] & 1;
    if (m_iWriteLen == 2 && m_iReadLen != 0) {
        if (n < 7) {
            m_iKind = -1;
            return -1;
        }
        // The descriptor's signature is bytes 4 to 7: a read of seven bytes cannot carry it.
        const bool descriptor = n >= 8 && b[4] == 0x1E && b[5] == 0x00 && b[6] == 0x00 && b[7] == 0x01;
        kind = descriptor ? 0 : 1;
        const uint32_t group = descriptor ? C::kHidDescriptor : C::kReportDescriptor;
        for (int j = 1; j < n; ++j) {
            // Byte 3 is the second address and gives no item, so from there on item i is byte i +
            // 2.
            if (j == 3)
                continue;
            m_items[m_iItems++] = b[j] | group | (j <= 2 ? C::kRegisterAddress : 0);
        }
    } else if (m_fIsRestart) {
        kind = 4;
        CommandItems(true);
    } else if (rw == 0) {
        if (n < 4) {
            m_iKind = -1;
            return -1;
        }
        // An output report's length field counts itself and the report.
        const bool output = n >= 5 && int(b[3] | b[4] << 8) == n - 3;
        if (output) {
            kind = 2;
            for (int j = 1; j < n; ++j) {
                const uint32_t role = j <= 2 ? C::kCommandRegister : j <= 4 ? C::kCommand : 0;
                m_items[m_iItems++] = b[j] | C::kRegisterPath | C::kOutput | role;
            }
        } else {
            kind = 4;
            CommandItems(true);
        }
    } else {
        if (n < 2) {
            m_iKind = -1;
            return -1;
        }
        // Without a repeated START the write length is 0, so this matches a length field of 00 00.
        // m_iKind still holds the previous transaction's kind: right after a HID descriptor read
        // the same bytes count as plain data.
        const bool input = n >= 3 && int(b[1] | b[2] << 8) == m_iWriteLen && m_iKind != 0;
        if (input) {
            kind = 3;
            for (int j = 1; j < n; ++j)
                m_items[m_iItems++] = b[j] | C::kRegisterPath | (j <= 2 ? C::kCommand : 0);
        } else {
            kind = 5;
            CommandItems(false);
        }
    }
    m_iKind = kind;
    return kind;
}

void cPAHIDOverI2C_FWData::Append(PAReportRecord &r)
{
    AddRecord(r);
    ++Counter();
    if (cHIDOverI2CStat *stat = Stat())
        stat->m_iRecordNumber = int32_t(RecordCount());
}

void cPAHIDOverI2C_FWData::EmitRecord()
{
    if (m_iLen <= 0)
        return;
    const int32_t mode = Mode();
    cHIDOverI2CParam *param = Param();
    PAReportRecord r;
    r.m_u8Flags = 15;
    const int cls = ClassifyI2CAddressByte(m_bytes[0]);
    if (cls == kI2CClassHsMaster)
        r.m_cells[0] = 1u;
    else if (m_fInFrame)
        r.m_cells[0] = 0u;
    // Cleared first so that the flag speaks for this transaction alone, also when no record
    // follows.
    if (param)
        B::Put<int32_t>(param->Block(), P::kTenBitShown, 0);
    // Mode 1 shows the whole byte with its R/W bit, A8; otherwise that bit is shifted out and A8
    // shows as 54. Bit 24 carries the NACK.
    const auto shownAddress = [&](uint32_t nackFlag) {
        return uint32_t(mode == 1 ? m_bytes[0] : m_bytes[0] >> 1) | nackFlag << 24;
    };
    if (mode == 2 && cls == kI2CClass10Bit) {
        const uint32_t second = m_iLen > 1 ? m_bytes[1] : 0;
        const uint32_t nack = m_iLen > 1 ? m_nack[1] : m_nack[0];
        r.m_cells[1] = ((uint32_t(m_bytes[0] & 6) << 7) | second) | nack << 24;
        m_fTenBitShown = true;
        if (param)
            B::Put<int32_t>(param->Block(), P::kTenBitShown, 1);
    } else if (cls == kI2CClassHsMaster) {
        return;
    } else {
        r.m_cells[1] = shownAddress(m_nack[0]);
    }
    bool readFlag = (m_bytes[0] & 1) != 0;
    r.m_cells[2] = readFlag ? 2u : 3u;
    r.m_u8Flags = readFlag ? 2 : 3;
    if (m_iLen < 2)
        return;

    int w = 0;
    uint32_t carried = 0;
    QString data;
    bool registerData = false, commandData = false;
    uint64_t dataTime = 0;   // the time of the first word of the report data
    int row = 0, gathered = 0;
    uint32_t fieldValue = 0;
    HIDReportItemWalk items;
    // The same r is appended for each field, so its first three cells carry over until clearHeader
    // empties them. The order of clearHeader and set decides which record shows them.
    const auto set = [&](const QString &field, const QString &info, uint64_t time) {
        r.m_cells[3] = field;
        r.m_cells[4] = info;
        r.m_u64Time = time;
        Append(r);
        carried = 0;
    };
    const auto time = [&](int i) { return m_times[std::min(i, kRoom - 1)]; };

    for (int i = 0; i < m_iItems; ++i) {
        const uint32_t c = m_items[i];
        const uint32_t v = c & 0xFF;
        // Item m_iSplit is the second byte of the read part and completes its first word, so the
        // new header is ready for that word's record. As a byte index, the same number is the
        // second address.
        if (i == m_iSplit && i > 0) {
            r.m_cells[0] = 1u;
            r.m_cells[1] = shownAddress(m_nack[0]);
            readFlag = (m_bytes[i] & 1) != 0;
            r.m_cells[2] = readFlag ? 2u : 3u;
            r.m_u8Flags = readFlag ? 2 : 3;
        }
        const bool reportId = (c & C::kCommandPath) && (c & C::kReportId);
        // A report ID stands alone and stays out of the pairing count, or the words after it would
        // join the wrong bytes. Odd counts are low bytes, kept in carried; even counts complete a
        // word.
        if (!reportId)
            ++w;
        const bool even = w % 2 == 0;
        const uint32_t word = v << 8 | carried;
        if (c & (C::kHidDescriptor | C::kReportDescriptor)) {
            const bool hidDesc = (c & C::kHidDescriptor) != 0;
            if (c & C::kRegisterAddress) {
                if (even)
                    set(QString::asprintf(hidDesc ? "HID Descriptor Address (%04X)" : "Report Descriptor Address (%04X)", word),
                        QLatin1String(hidDesc ? "HID Descriptor" : "Report Descriptor"), time(i));
                else
                    carried = v;
            } else if (hidDesc) {
                if (row >= 14)
                    continue;
                fieldValue |= v << (8 * gathered);
                if (++gathered < kDescriptorFields[row].bytes)
                    continue;
                const DescriptorField &f = kDescriptorFields[row];
                // The first field keeps the header set at the split; readFlag is spent here so
                // that later fields clear it.
                if (readFlag)
                    readFlag = false;
                else
                    clearHeader(r);
                set(QString::asprintf(f.field, fieldValue),
                    row == 12 ? QString::asprintf(f.info, fieldValue & 0xFF) : QString::asprintf(f.info, fieldValue),
                    time(i + 1));
                ++row;
                gathered = 0;
                fieldValue = 0;
            } else if (items.Feed(uint8_t(v), i)) {
                if (items.oneByte) {
                    clearHeader(r);
                    set(items.field, QStringLiteral("Report Descriptor"), time(items.firstItem));
                } else {
                    if (readFlag)
                        readFlag = false;
                    else
                        clearHeader(r);
                    set(items.field, QStringLiteral("Report Descriptor"), time(items.firstItem + 1));
                }
            }
        } else if (c & C::kCommandPath) {
            if (reportId) {
                set(QString::asprintf("Report ID(%02X)", v), QStringLiteral("Request"), time(i));
            } else if (!even) {
                carried = v;
            } else if (c & C::kCommandRegister) {
                set(QString::asprintf("Command Register(%04X)", word), QStringLiteral("Request"), time(i));
            } else if (c & C::kCommand) {
                // The header belongs to the command register's record before this one. In command
                // 0212 the high byte 02 is GET_REPORT, and the low byte 12 gives type 1, INPUT,
                // and report ID 2.
                clearHeader(r);
                set(QString::asprintf("Command(%04X)", word),
                    QString::asprintf("Op Code(%s);Report Type(%s);Report ID(%Xh)", kOpcodes[v & 0xF],
                                      kReportTypes[(carried >> 4) & 3], carried & 0xF),
                    time(i));
            } else if (c & C::kDataRegister) {
                clearHeader(r);
                set(QString::asprintf("Data Register(%04X)", word), QStringLiteral("Request"), time(i));
            } else if (c & C::kLengthField) {
                set(QString::asprintf("Length Field(%04X)", word), QStringLiteral("Request"), time(i));
                // Cleared after the record, not before: the length field is the read part's first
                // word and has to show its header.
                clearHeader(r);
            } else {
                if (!commandData)
                    dataTime = time(i);
                // Words without a role are joined into one string and appended after the loop. A
                // last unpaired byte stays in carried and is not shown: 2A 00 01 gives "002A ".
                data += QString::asprintf("%04X ", word);
                carried = 0;
                commandData = true;
            }
        } else if (c & C::kRegisterPath) {
            if (!even) {
                carried = v;
            } else if (c & C::kCommandRegister) {
                set(QString::asprintf("Output Register(%04X)", word), QStringLiteral("Output Report"), time(i));
            } else if (c & C::kCommand) {
                clearHeader(r);
                set(QString::asprintf("Length Field(%04X)", word),
                    QLatin1String((c & C::kOutput) ? "Output Report" : "Input Report"), time(i));
            } else {
                if (!registerData)
                    dataTime = time(i);
                data += QString::asprintf("%04X ", word);
                carried = 0;
                registerData = true;
            }
        } else {
            clearHeader(r);
            carried = v;
        }
    }
    // r may still hold an earlier field's time; the data record takes that of its first word.
    if (registerData || commandData)
        r.m_u64Time = dataTime;
    if (registerData) {
        clearHeader(r);
        r.m_cells[3] = data;
        r.m_cells[4] = QLatin1String(readFlag ? "Input Report" : "Output Report");
        Append(r);
    } else if (commandData) {
        clearHeader(r);
        r.m_cells[3] = data;
        r.m_cells[4] = QStringLiteral("Input Report");
        Append(r);
    }
}
