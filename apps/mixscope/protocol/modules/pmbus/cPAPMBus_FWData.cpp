/*
 * Turns capture words into table rows. ParseWord collects bytes and their NAK marks until a START
 * or repeated START arrives; CloseFrame then checks the PEC and EmitRecord fills the cells from
 * the collected state. A STOP is merely noted, so a row appears when the next frame begins or when
 * FinishCapture closes the last one. The last command and the output voltage mode outlive a frame,
 * because a read carries no command of its own and relies on the write before it. StartCapture
 * resets both.
 */
#include "apps/mixscope/protocol/modules/pmbus/cPAPMBus_FWData.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/common/I2CFamilyModule.h"
#include "apps/mixscope/protocol/modules/pmbus/PMBusDetail.h"
#include "apps/mixscope/protocol/modules/pmbus/PMBusModule.h"
#include "apps/mixscope/protocol/modules/pmbus/cPMBusParam.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyStat.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "common/crc/Crc8.h"

#include <cstdio>

namespace B = PAParamBlock;

namespace {

// The filter reads the code back from the two digits before the closing parenthesis, so this
// ending must not change: 0x8B ends in "(8B)". A name may have at most 58 characters, or snprintf
// cuts into that ending.
QString commandText(int code)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s (%02X)", PMBusCommandName(code), unsigned(code & 0xFF));
    return QString::fromLatin1(text);
}

} // namespace

cPAPMBus_FWData::cPAPMBus_FWData(PAProtocolSession *session, int columnCount)
    : cSMBusFamilyReader(session, columnCount)
{
}

cPAPMBus_FWData::~cPAPMBus_FWData() = default;

bool cPAPMBus_FWData::CheckPec(const uint8_t *bytes, unsigned count)
{
    // One byte cannot hold both data and a PEC, so it counts as a failed check.
    if (count < 2 || !bytes)
        return false;
    return Crc8::SmbusPec(bytes, count - 1) == bytes[count - 1];
}

void cPAPMBus_FWData::StartCapture(int64_t length, bool waveform)
{
    PrepareFamilyCapture(length, waveform);
    PMBusSelectColumns(Session(), AddrMode());
    ClearFrame();
    m_iLastCommand = -1;
    m_fPecFailed = false;
    m_uCondition = 0;
    // -1 stands for "not seen yet" and reaches the data cell as 0xFF.
    m_iVoutMode = m_iVoutExponent = -1;
    m_condition.clear();
}

void cPAPMBus_FWData::ClearFrame()
{
    // The transaction bytes, last command and voltage mode are left alone, since the read half
    // after a repeated START still needs them.
    m_fOpen = m_fRestart = m_fStopSeen = false;
    m_iCount = 0;
}

void cPAPMBus_FWData::CloseFrame(bool byStart, bool byRestart)
{
    // A frame ended by a repeated START has no PEC yet; its bytes stay in the transaction and are
    // checked with the next half.
    if (byStart && PecOn()) {
        m_fPecFailed = !CheckPec(m_transaction.data(), unsigned(m_transaction.size()));
        // A condition already recorded for the frame keeps its text.
        if (m_fPecFailed && m_condition.isEmpty())
            m_condition = QStringLiteral("PEC");
    }
    if (cSMBusFamilyStat *stat = Stat())
        stat->CountTransactionEnd();
    // Set before EmitRecord, which uses them to decide whether the last byte is a PEC or data.
    m_fClosedByStart = byStart;
    m_fClosedByRestart = byRestart;
    EmitRecord();
    ClearFrame();
}

bool cPAPMBus_FWData::ParseWord()
{
    const bool start = m_w.start != 0;
    const bool restart = m_w.restart != 0;
    if (start || restart) {
        // The old frame is closed before any state is reset, because its PEC check and row still
        // need the old bytes. A START with no bytes before it gives no row.
        if (m_iCount > 0)
            CloseFrame(start, restart);
        // The PEC covers the transaction from its START; a repeated START keeps the bytes so
        // that the PEC of a read covers both halves.
        if (start)
            m_transaction.clear();
        m_fOpen = true;
        m_fStopSeen = false;
        m_condition.clear();
        m_fRestart = restart;
        m_u64FrameStart = Time();
    }
    if (m_w.stop && m_fOpen)
        m_fStopSeen = true;

    KeepCondition(m_iCount);

    if (m_iCount >= kFrameBytes) {
        // Too long for a record: the frame is lost without a record or its end in the statistics.
        ClearFrame();
        return false;
    }
    if (!m_w.byteValid)
        return true;

    const uint8_t byte = uint8_t(m_w.byte);
    // The acknowledge bit is low for ACK on the bus, so a nonzero value is a NAK.
    const bool nak = m_w.ack != 0;
    m_naks[m_iCount] = nak ? 1 : 0;
    // Called before the count goes up, so that index 0 marks the address byte.
    CountByte(byte, nak, m_iCount == 0);
    m_bytes[m_iCount++] = byte;
    if (PecOn())
        m_transaction.push_back(byte);
    return true;
}

void cPAPMBus_FWData::MakeCommandDataCell(PAReportRecord &record, const uint8_t *data, const uint8_t *naks, int count,
                                          int command)
{
    // Remembers VOUT_MODE for later voltage cells. A data byte of 0x17 gives mode 0 and exponent
    // field 0x17, which is -9 as five-bit two's complement.
    if (command == 0x20 && count > 0) {
        m_iVoutMode = (data[0] >> 5) & 3;
        if (m_iVoutMode == 0)
            m_iVoutExponent = data[0] & 0x1F;
    }
    const QByteArray plain = PAMakeDataCell2(data, naks, uint16_t(count < 0 ? 0 : count));
    QByteArray cell(5, '\0');
    cell[0] = 3;
    cell[1] = char(command);
    // Voltage commands carry the mode and exponent in place of the command copy and the high count
    // byte. After VOUT_MODE 0x17, a two-byte 0x8B cell starts 03 8B 00 17 02.
    if (command == 0x21 || command == 0x8B) {
        cell[2] = char(m_iVoutMode < 0 ? 0xFF : m_iVoutMode);
        cell[3] = char(m_iVoutExponent < 0 ? 0xFF : m_iVoutExponent);
    } else {
        cell[2] = char(command);
        cell[3] = char((count >> 8) & 0xFF);
    }
    cell[4] = char(count & 0xFF);
    // The plain cell's layout byte is dropped: the data starts at index 6 after one spare byte.
    cell.append(char(2));
    cell.append(plain.mid(1));
    record.m_cells[5] = cell;
}

void cPAPMBus_FWData::EmitRecord()
{
    const int n = m_iCount;
    if (n <= 0)
        return;
    // P is 1 when the last byte is taken as the PEC and must stay out of the data.
    const int P = PecOn() && m_fClosedByStart ? 1 : 0;
    const int R = m_fClosedByRestart ? 1 : 0;
    const int32_t mode = AddrMode();

    PAReportRecord r;
    r.m_u64Time = m_u64FrameStart;
    r.m_u8Flags = 15;
    r.m_cells[0] = m_fRestart ? 1 : 0;
    // Bit 24 marks a NAKed address. Byte 0xB4 gives 0x5A in 7-bit mode, or 0x0100005A when NAKed.
    const uint32_t address = (mode == 1 ? m_bytes[0] : m_bytes[0] >> 1) | (m_naks[0] ? 1u << 24 : 0u);
    r.m_cells[1] = address;
    const bool read = (m_bytes[0] & 1) != 0;
    r.m_cells[2] = read ? 2 : 3;
    r.m_u8Flags = read ? 2 : 3;

    // Codes 12 and 14 go to the Error cell and 13 to Information; clearing the code keeps it off
    // the next row.
    if (m_uCondition == 12 || m_uCondition == 14) {
        r.m_u8Flags = 0;
        r.m_cells[8] = m_condition;
        m_uCondition = 0;
    } else if (m_uCondition == 13) {
        r.m_cells[9] = m_condition;
        m_uCondition = 0;
    }

    if (n >= 2) {
        // k is the index of the first data byte: 1 for a read, 2 after a command, 3 after a 0xFE
        // or 0xFF prefix with its extended command.
        int k = 1;
        bool extended = false;
        if (!read) {
            if (n >= 3 && (m_bytes[1] == 0xFE || m_bytes[1] == 0xFF)) {
                r.m_cells[3] = int(m_bytes[2]);
                k = 3;
                extended = true;
            } else {
                k = 2;
            }
            r.m_cells[4] = commandText(m_bytes[1]);
            m_iLastCommand = m_bytes[1];
        }
        if (n - k >= 1) {
            // For a read of B5 00 1A plus PEC, n is 4, P is 1 and k is 1, which leaves two data
            // bytes. The count is 0 when the PEC alone follows the command.
            const int count = n - P - k;
            if (m_iLastCommand == -1)
                r.m_cells[5] = PAMakeDataCell2(m_bytes + k, m_naks + k, uint16_t(count < 0 ? 0 : count));
            else
                MakeCommandDataCell(r, m_bytes + k, m_naks + k, count, m_iLastCommand);
        }
        const cSMBusFamilyStat *stat = Stat();
        if (stat) {
            QString ascii = QString::fromLatin1(stat->AsciiText());
            ascii.chop(P + R);
            r.m_cells[6] = ascii;
        }
        // Overwrites the Error and Information cells set above, so a failed PEC shows here; the
        // asterisk marks a NAKed PEC byte.
        if (P == 1 && n >= 3 && (m_fStopSeen || (m_fRestart && !extended))) {
            char pec[8];
            std::snprintf(pec, sizeof pec, m_naks[n - 1] ? "%02X*" : "%02X", unsigned(m_bytes[n - 1]));
            r.m_cells[7] = QString::fromLatin1(pec);
            r.m_cells[8] = m_condition;
            r.m_cells[9] = QVariant();
            if (!m_condition.isEmpty())
                r.m_u8Flags = 0;
        }
    } else {
        // The address byte alone shows Status, Address and RW only.
        r.m_cells[8] = QVariant();
        r.m_cells[9] = QVariant();
    }

    FinishRecord(r);
}

void cPAPMBus_FWData::FinishCapture()
{
    // Flush comes before the count test so that words still pending can add to the last frame. No
    // START follows that frame, so it is closed as if one did, which also gets its PEC checked.
    // The capture is released last because closing still writes a row.
    Flush();
    if (m_iCount > 0) {
        m_w.start = 1;
        CloseFrame(true, m_w.restart != 0);
    }
    ReleaseCapture();
}

int cPAPMBus_FWData::RunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    if (!s)
        return 0;
    return RunI2CFamilyDecode<cPAPMBus_FWData, cPMBusParam>(s, data, length, phase,
                                                            [](cPAPMBus_FWData &r) { r.FinishCapture(); });
}
