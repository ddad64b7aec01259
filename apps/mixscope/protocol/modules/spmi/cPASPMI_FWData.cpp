/*
 * Follows the capture words of an SPMI command sequence through six states and lists the sequence
 * as one record. ParseWord works on the fields in m_w and collects results in numbered slots; when
 * the sequence ends it passes the status to the statistics, EmitRecord turns the filled slots into
 * report cells, and resetSequence clears them. StartCapture has to run before the first word,
 * because it picks the start state from the session's parameters. The data cell carries a six-byte
 * header that SPMIGetCellText takes apart again for the detail text.
 */
#include "apps/mixscope/protocol/modules/spmi/cPASPMI_FWData.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/common/RunProtocolDecode.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIParam.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIStat.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PARecordStore.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <QModelIndex>

#include <cstdio>
#include <iterator>

namespace P = SPMIParamBlock;
using jx::pa::SpmiCommandRow;
using jx::pa::SpmiCommandTable;

// SPMIDetailText and the filter refer to rows by position. This check catches a changed row count,
// but not a changed order.
static_assert(std::size(SpmiCommandTable) == 23, "the SPMI command set has 23 rows");

namespace {

const CaptureWordField *spmiLayoutOf(SPMIWordFields &f)
{
    // An entry gives the target, its top bit and its width: {8, 9} covers bits 8 to 0, {20, 3}
    // bits 20 to 18. The list is shared per thread and refilled on each call, so it points at the
    // latest caller's fields.
    static thread_local CaptureWordField list[13];
    list[0] = {&f.transferStart, 15, 1, 0, 0};
    list[1] = {&f.sequenceEnd, 14, 1, 0, 0};
    list[2] = {&f.carried13, 13, 1, 0, 0};
    list[3] = {&f.slaveArb2, 12, 1, 0, 0};
    list[4] = {&f.slaveArb, 11, 1, 0, 0};
    list[5] = {&f.masterArb, 10, 1, 0, 0};
    list[6] = {&f.sequenceStart, 9, 1, 0, 0};
    list[7] = {&f.frame, 16, 1, 0, 0};
    list[8] = {&f.field, 8, 9, 0, 0};
    list[9] = {&f.carried23, 23, 3, 0, 0};
    list[10] = {&f.ackCode, 20, 3, 0, 0};
    list[11] = {&f.ack, 17, 1, 0, 0};
    list[12] = {};
    return list;
}

// EmitRecord walks the slots in numeric order, so the acknowledge slot comes after the command
// slot and can replace its record type. Data has slots 14 to 29, room for 16 bytes.
constexpr int kSlotMaster = 0, kSlotSlaveArb = 1, kSlotMid = 3, kSlotSa = 4, kSlotByteCount = 6, kSlotCommand = 8,
              kSlotRegister = 9, kSlotLongRegister = 10, kSlotAck = 13, kSlotData = 14;

bool oddOnes(uint32_t v) { return (__builtin_popcount(v) & 1) != 0; }

bool isReservedCode(uint8_t lowCode) { return (lowCode >= 0x17 && lowCode <= 0x19) || (lowCode >= 0x1D && lowCode <= 0x1F); }

QString hexText(const char *format, unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return QString::fromLatin1(text);
}

} // namespace

const SpmiCommandRow &SPMICommandRowOf(uint8_t code, int *row)
{
    for (std::size_t i = 0; i < std::size(SpmiCommandTable); ++i)
        if ((code & SpmiCommandTable[i].matchMask) == SpmiCommandTable[i].lowCode) {
            if (row)
                *row = int(i);
            return SpmiCommandTable[i];
        }
    // Not reached: the last row takes every code with bit 7 set and the others cover the rest.
    if (row)
        *row = int(std::size(SpmiCommandTable)) - 1;
    return SpmiCommandTable[std::size(SpmiCommandTable) - 1];
}

uint16_t SPMIFrameKind(const SpmiCommandRow &r, int k)
{
    if (k < 0 || k >= r.frameCount)
        return 0;
    const uint16_t kinds[10] = {r.frame0, r.frame1, r.frame2, r.frame3, r.frame4,
                                r.frame5, r.frame6, r.frame7, r.frame8, r.frame9};
    return kinds[k];
}

cPASPMI_FWData::cPASPMI_FWData(PAProtocolSession *session, int columnCount)
    : cPAFWData(session), m_iColumns(columnCount)
{
    SetWordLayout(spmiLayoutOf(m_w));
}

cPASPMI_FWData::~cPASPMI_FWData() = default;

cSPMIStat *cPASPMI_FWData::Stat() const
{
    return Session() ? static_cast<cSPMIStat *>(Session()->m_pStat.get()) : nullptr;
}

int cPASPMI_FWData::startState() const
{
    // State 2 skips the waits for a transfer start and an arbitration result when the block turns
    // arbitration off. Without a block the full path from state 0 is taken.
    const uint8_t *block = Session() ? Session()->GetParamData() : nullptr;
    return block && block[P::kArbitrationOff] ? 2 : 0;
}

int cPASPMI_FWData::version() const
{
    const uint8_t *block = Session() ? Session()->GetParamData() : nullptr;
    return block ? PAParamBlock::Get<int32_t>(block, P::kVersion) : 1;
}

void cPASPMI_FWData::resetSequence()
{
    // The start time and the pending trigger are left alone: the next sequence overwrites the
    // time, and a trigger seen between sequences must last until a record takes it.
    m_iSlotCount = 0;
    m_u8Slave = 0;
    m_u8Command = 0;
    m_pRow = nullptr;
    m_iExpected = 0;
    m_iFrameIndex = 0;
    m_iDataIndex = 0;
    m_uAccumulator = 0;
    m_uStatus = 0;
    for (int32_t &s : m_slots)
        s = 0;
    m_iState = startState();
    m_uVisited |= 1u << m_iState;
}

void cPASPMI_FWData::StartCapture(int64_t length, bool flag)
{
    Prepare(length, flag, 21, true);
    m_bTriggerPending = false;
    m_u64Start = 0;
    // Cleared before resetSequence, which sets the start state's bit in it; the other order would
    // lose that bit.
    m_uVisited = 0;
    resetSequence();
    if (cSPMIStat *stat = Stat())
        stat->m_iRecord = int32_t(RecordCount());
}

int cPASPMI_FWData::RunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    return RunProtocolDecodeWith<cPASPMI_FWData>(
        s, data, length, phase, [s](cPASPMI_FWData &r, int64_t n) { StartCaptureFromBlock(s, r, n); },
        [](cPASPMI_FWData &r) {
            // A sequence the capture ended in is listed as far as it came (not counted).
            if (r.m_iSlotCount != 0) {
                // EmitRecord leaves the data cell empty if expected bytes are still missing. The
                // reset then returns the slot count to 0, so closing again adds no second record.
                r.EmitRecord();
                r.resetSequence();
            }
        });
}

bool cPASPMI_FWData::ParseWord()
{
    if (m_iSlotCount >= kMaxSlotCount) {
        resetSequence();
        return false;
    }
    if (Trigger())
        m_bTriggerPending = true;
    const uint32_t field = m_w.field & 0x1FF;
    const uint8_t byte = uint8_t(field >> 1);
    switch (m_iState) {
    case 0:
        if (m_w.transferStart) {
            m_u64Start = Time();
            m_iState = 1;
        }
        break;
    case 1:
        if (m_w.slaveArb2 || m_w.slaveArb) {
            // The four result bits sit at every other position of the field. A field of 0x088 has
            // bits 7 and 3 set, which gives 8 + 2 = 0xA, listed as SA(A).
            const uint32_t a = (field >> 7 & 1) << 3 | (field >> 5 & 1) << 2 | (field >> 3 & 1) << 1 | (field >> 1 & 1);
            m_slots[kSlotSlaveArb] = int32_t(kFilled | a);
            m_uStatus |= 1u << 17 | a;
            m_iSlotCount = 1;
            m_iState = 2;
        } else if (m_w.masterArb) {
            const uint32_t v = field & 0xF;
            m_slots[kSlotMaster] = int32_t(kFilled | v);
            m_uStatus |= 1u << 16 | v;
            // With the count at 0, a sequence cut off after master arbitration is not listed,
            // while one with a slave result (count 1) is.
            m_iSlotCount = 0;
            m_iState = 2;
        }
        break;
    case 2:
        if (m_w.sequenceStart) {
            // Without an arbitration phase no transfer start is seen: the sequence starts here.
            if (startState() == 2)
                m_u64Start = Time();
            m_iState = 3;
        }
        break;
    case 3:
        if (m_w.frame) {
            // Kept until the command frame, whose table row tells whether these bits are a slave
            // address or a master id.
            m_u8Slave = uint8_t(field & 0xF);
            m_iState = 4;
        }
        break;
    case 4:
        if (m_w.frame) {
            m_u8Command = byte;
            m_pRow = &SPMICommandRowOf(byte);
            // One parity bit covers address and command together, so the address is placed above
            // the nine field bits and the ones of all 13 must be odd. Address 3 and command 0x10
            // have three ones, so a parity bit of 0 is good.
            const bool good = oddOnes(field | uint32_t(m_u8Slave) << 9);
            if (good) {
                m_slots[kSlotCommand] = int32_t(kFilled | kGoodParity | byte);
            } else {
                m_slots[kSlotCommand] = int32_t(kFilled | byte);
                m_uStatus |= 0x80010u;
            }
            m_iExpected = m_pRow->byteCount;
            if (m_pRow->addressKind == 1)
                m_slots[kSlotSa] = int32_t(kFilled | m_u8Slave);
            else if (m_pRow->addressKind == 2)
                m_slots[kSlotMid] = int32_t(kFilled | m_u8Slave);
            const uint32_t embedded = byte & m_pRow->fieldMask;
            // Kind 1 holds the byte count less one: 3 adds 4 to m_iExpected. Kind 2 is the
            // register address itself. Kind 3 is a data byte carried in the command, so it goes
            // straight into the first data slot and counts as one expected byte.
            switch (m_pRow->fieldKind) {
            case 1:
                m_slots[kSlotByteCount] = int32_t(kFilled | embedded);
                m_iExpected += int(embedded) + 1;
                break;
            case 2:
                m_slots[kSlotRegister] = int32_t(kFilled | embedded);
                break;
            case 3:
                m_slots[kSlotData] = int32_t(kFilled | embedded);
                m_iExpected += 1;
                break;
            default:
                break;
            }
            m_iSlotCount = 14;
            m_uAccumulator = 0;
            m_iState = 5;
        }
        break;
    case 5:
        if (m_w.sequenceEnd) {
            int bytes = 0;
            const uint8_t low = m_pRow ? m_pRow->lowCode : 0;
            if (m_pRow && isReservedCode(low)) {
                m_uStatus |= 1u << 18 | 0x1700u;
            } else {
                m_uStatus |= 1u << 18 | uint32_t(low) << 8;
                for (int i = kSlotData; i < kSlots; ++i)
                    if (m_slots[i] & kFilled)
                        ++bytes;
            }
            // Counted before EmitRecord, while the statistics' m_iRecord is still the index this
            // record will take, and before the reset clears the status.
            if (cSPMIStat *stat = Stat())
                stat->CountFrame(m_uStatus, uint16_t(bytes));
            EmitRecord();
            resetSequence();
        } else if (m_w.frame) {
            const uint16_t kind = m_pRow ? uint16_t(SPMIFrameKind(*m_pRow, m_iFrameIndex) & ~0xFu) : 0;
            const uint32_t parity = oddOnes(field) ? kGoodParity : 0;
            switch (kind) {
            case 0x20:
                m_slots[kSlotRegister] = int32_t(kFilled | parity | byte);
                ++m_iFrameIndex;
                break;
            case 0x40:
                // The high byte waits in the accumulator for the next frame: 0x12 followed by 0x34
                // stores 0x1234.
                m_uAccumulator = uint32_t(byte) << 8;
                ++m_iFrameIndex;
                break;
            case 0x80:
                m_uAccumulator |= byte;
                m_slots[kSlotLongRegister] = int32_t(kFilled | parity | m_uAccumulator);
                ++m_iFrameIndex;
                break;
            case 0x100:
            case 0x200:
            case 0x400:
                if (kSlotData + m_iDataIndex < kSlots) {
                    m_slots[kSlotData + m_iDataIndex] = int32_t(kFilled | parity | byte);
                    ++m_iDataIndex;
                }
                // The frame index stays on the data kind until the expected bytes are in, so one
                // table entry stands for the whole run. Four bytes fill slots 14 to 17 and set the
                // count to 18. Running out of slots also ends the run.
                if (m_iDataIndex >= m_iExpected || kSlotData + m_iDataIndex >= kSlots) {
                    ++m_iFrameIndex;
                    m_iSlotCount = kSlotData + m_iDataIndex;
                    m_iDataIndex = 0;
                }
                break;
            default:
                break;
            }
        } else if (m_w.ack && version() >= 1 && m_w.ackCode == 2) {
            m_uStatus |= 0x80060u;
            m_slots[kSlotAck] = int32_t(kFilled | 6);
        }
        break;
    default:
        m_iState = startState();
        break;
    }
    m_uVisited |= 1u << m_iState;
    return true;
}

void cPASPMI_FWData::EmitRecord()
{
    if (m_iSlotCount == 0)
        return;
    PAReportRecord &r = m_record;
    r.ClearCells();
    r.m_u64Time = m_u64Start;
    r.m_u8Flags = kNoCommand;
    QString error;
    uint8_t address = 0;
    uint16_t registerAddress = 0;
    QByteArray bytes;
    const SpmiCommandRow *row = nullptr;
    for (int i = 0; i < kSlots; ++i) {
        const uint32_t s = uint32_t(m_slots[i]);
        if (!(s & kFilled))
            continue;
        const uint32_t v = s & 0xFFFFu;
        switch (i) {
        case kSlotMaster:
            // The value has one bit set and the name shows that bit's position: 4 gives MPL2.
            // Other values leave the cell empty.
            if (v == 1 || v == 2 || v == 4 || v == 8)
                r.m_cells[0] = QStringLiteral("MPL%1").arg(v == 1 ? 0 : v == 2 ? 1 : v == 4 ? 2 : 3);
            break;
        case kSlotSlaveArb:
            r.m_cells[0] = hexText("SA(%X)", v & 0xF);
            break;
        case kSlotMid:
            address = uint8_t(v & 0xF);
            r.m_cells[2] = hexText("MID(%X)", address);
            break;
        case kSlotSa:
            address = uint8_t(v & 0xF);
            r.m_cells[2] = hexText("SA(%X)", address);
            break;
        case kSlotByteCount:
            r.m_cells[4] = QStringLiteral("%1(%2)").arg(v).arg(v + 1);
            break;
        case kSlotCommand: {
            row = &SPMICommandRowOf(uint8_t(v & 0xFF));
            QString name = QString::fromLatin1(row->shortName);
            if (!(s & kGoodParity))
                name += QLatin1Char('*');
            r.m_cells[1] = name;
            r.m_u8Flags = row->recordType;
            break;
        }
        case kSlotRegister:
            registerAddress = uint16_t(v & 0xFF);
            r.m_cells[3] = hexText("%02X", registerAddress);
            break;
        case kSlotLongRegister:
            registerAddress = uint16_t(v);
            r.m_cells[3] = hexText("%04X", registerAddress);
            break;
        case kSlotAck:
            if ((v & 0xFF) == 6) {
                if (!error.isEmpty())
                    error += QStringLiteral(", ");
                error += QStringLiteral("NACK");
                r.m_u8Flags = kNack;
            }
            break;
        default:
            if (i >= kSlotData)
                bytes.append(char(v & 0xFF));
            break;
        }
    }
    // The cell is filled only when every expected byte is there. Its header is 3, address,
    // command, register high byte, register low byte, 1. SPMIGetCellText reads these by position
    // and the data from index 6, so the two must change together.
    if (row && bytes.size() == m_iExpected && !bytes.isEmpty()) {
        QByteArray cell;
        cell.append(char(3)).append(char(address)).append(char(m_u8Command));
        cell.append(char(registerAddress >> 8)).append(char(registerAddress & 0xFF)).append(char(1));
        cell.append(bytes);
        r.m_cells[5] = cell;
    }
    r.m_cells[6] = error;
    // Done after the loop, because the command and NACK cases assign the flags and would wipe the
    // mark. The count before AddRecord is the new record's index.
    if (m_bTriggerPending) {
        r.m_u8Flags |= PAReportRecord::kTriggerMark;
        m_bTriggerPending = false;
        AddTriggerMark(uint32_t(RecordCount()));
    }
    AddRecord(r);
    if (cSPMIStat *stat = Stat())
        stat->m_iRecord = int32_t(RecordCount());
    r.ClearCells();
}

QString SPMIDetailText(uint32_t key, const QByteArray &data)
{
    int position = 0;
    // The key holds the address in bits 27 to 24, the command in 23 to 16 and the register below:
    // 0x05300012 is address 5, command 0x30, register 0x0012.
    const SpmiCommandRow &row = SPMICommandRowOf(uint8_t(key >> 16), &position);
    const QString section = QStringLiteral("[%1]\n%2\n\n");
    QString text = section.arg(QStringLiteral("Command"), QString::fromLatin1(row.longName));
    const unsigned address = (key >> 24) & 0xF;
    if (row.addressKind == 1)
        text += section.arg(QStringLiteral("Address"), hexText("SA(%X)", address));
    else if (row.addressKind == 2)
        text += section.arg(QStringLiteral("Address"), hexText("MID(%X)", address));
    const bool longAddress = position == 18 || position == 19;
    text += section.arg(QStringLiteral("Register Address"), hexText(longAddress ? "%04X" : "%02X", key & 0xFFFF));
    text += PAHexDumpText(data, 8, 0, QStringLiteral("[Raw Data]"), true, 0);
    return text;
}

void SPMIGetCellText(PAProtocolSession *, jXListBase<PAReportRecord> *store, uint32_t, const QByteArray &,
                     const QModelIndex &index, QString &out)
{
    // The key and data arguments are not used; both are rebuilt from the row's own data cell. Each
    // early return leaves the output text untouched.
    const int64_t row = index.row();
    if (!store || row < 0 || uint64_t(row) >= store->GetCount())
        return;
    const PAReportRecord *r = store->GetAt(uint64_t(row));
    if (!r)
        return;
    const QByteArray cell = r->m_cells[5].toByteArray();
    if (cell.size() < 6)
        return;
    // The uint8_t casts stop a byte of 0x80 or more from sign-extending over the higher parts of
    // the key.
    const uint32_t key = uint32_t(uint8_t(cell[1])) << 24 | uint32_t(uint8_t(cell[2])) << 16
                         | uint32_t(uint8_t(cell[3])) << 8 | uint8_t(cell[4]);
    out = PAWrapCourierHtml(SPMIDetailText(key, cell.mid(6)));
}
