/*
 * Turns capture words into listed DALI frames. RunProtocolDecode feeds a block of words to
 * ParseWord, which gathers bytes until an end mark or a time-out calls endFrame; that picks
 * backward, forward or frame24 by the byte count, and finish lists the record. The open frame
 * lives in members, so it can run on from one block into the next. The last command and argument
 * are carried from frame to frame, because an answer can only be explained by what was sent before
 * it. BeginCapture must run first to reset this state and set the time-out.
 */
#include "apps/mixscope/protocol/modules/dali/cPADALI_FWData.h"

#include "apps/mixscope/protocol/modules/dali/DALITables.h"
#include "apps/mixscope/protocol/modules/dali/cDALIParam.h"
#include "apps/mixscope/protocol/modules/dali/cDALIStat.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

#include <algorithm>

namespace {

// A row holds the target, the field's top bit and its width, so the error code with 12 and 2 is
// bits 12 and 11. The empty last row marks the end. The list is shared within a thread and
// refilled with the caller's targets on each call.
const CaptureWordField *daliLayoutOf(DALIWordFields &f, uint32_t &level)
{
    static thread_local CaptureWordField list[7];
    list[0] = {&f.endA, 8, 1, 0, 0};
    list[1] = {&f.endB, 9, 1, 0, 0};
    list[2] = {&f.byte, 7, 8, 0, 0};
    list[3] = {&f.present, 10, 1, 0, 0};
    list[4] = {&level, 27, 15, 0, 0};
    list[5] = {&f.error, 12, 2, 0, 0};
    list[6] = {};
    return list;
}

QString hex2(int v) { return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); }

QString binary8(int v) { return QStringLiteral("%1").arg(v & 0xFF, 8, 2, QLatin1Char('0')); }

} // namespace

int32_t cPADALI_FWData::ExtractBits(uint32_t value, int32_t low, int32_t high)
{
    if (low < 0 || high < 0)
        return -1;
    if (low == 31 && high == 0)
        return int32_t(value);
    if (low > high)
        std::swap(low, high);
    if (low > 31)
        return 0;
    high = std::min<int32_t>(high, 31);
    // Built in 64 bits because a 32-bit field needs a shift by 32. Bits 4 to 7 of 0xB4 give the
    // mask 15 and the result 11.
    const uint64_t mask = (uint64_t(1) << (high - low + 1)) - 1;
    return int32_t((uint64_t(value) >> low) & mask);
}

QString cPADALI_FWData::DescribeResponse(int32_t command, uint8_t byte, int32_t argument)
{
    const QString hexForm = QStringLiteral("0x") + hex2(byte);
    if (command >= dali::kResponseRows)
        return QStringLiteral("Reserved");
    const dali::ResponseRow &row = dali::ResponseRowOf(command);
    QString text;
    switch (row.kind) {
    case 1: text = byte == 255 ? QStringLiteral("YES\n") : QStringLiteral("NO\n"); break;
    case 2:
        // A byte without a name leaves the text empty and falls to the "Res = " line below; for
        // command 153, byte 6 has a name and byte 7 has none.
        if (byte < row.nameCount)
            text = QStringLiteral("%1\n").arg(QString::fromUtf8(row.names[byte]));
        break;
    case 3:
        // The field list ends at a negative low bound or after eight entries. A field outside its
        // range adds no line here, while kind 4 below prints it under the second name.
        for (int i = 0; i < 8 && row.fields[i].low >= 0; ++i) {
            const dali::ResponseField &f = row.fields[i];
            const int32_t h = ExtractBits(byte, f.low, f.high);
            if (h >= f.minimum && h <= f.maximum && i < row.nameCount)
                text += QStringLiteral("%1%2\n").arg(QString::fromUtf8(row.names[i])).arg(h);
        }
        break;
    case 4:
        for (int i = 0; i < 8 && row.fields[i].low >= 0; ++i) {
            const dali::ResponseField &f = row.fields[i];
            const int32_t h = ExtractBits(byte, f.low, f.high);
            const char *name = h >= f.minimum && h <= f.maximum ? row.names[0] : row.names[1];
            text += QString::fromUtf8(name ? name : "") + binary8(h) + QLatin1Char('\n');
        }
        break;
    default: break;
    }
    if (text.isEmpty())
        text = QStringLiteral("Res = %1").arg(argument);
    return text + QStringLiteral("(%1h)").arg(hexForm);
}

cPADALI_FWData::cPADALI_FWData(PAProtocolSession *session, int columnCount)
    : cPAFWData(session), m_iColumns(columnCount)
{
    SetWordLayout(daliLayoutOf(m_w, m_uLevel));
}

cPADALI_FWData::~cPADALI_FWData() = default;

cDALIStat *cPADALI_FWData::Stat() const
{
    return Session() ? static_cast<cDALIStat *>(Session()->m_pStat.get()) : nullptr;
}

void cPADALI_FWData::BeginCapture(int64_t length, bool flag)
{
    Prepare(length, flag, 13, true);
    if (cDALIStat *stat = Stat())
        stat->m_iRecord = int32_t(RecordCount());
    m_iCount = 0;
    m_u64Start = m_u64LastByte = 0;
    m_bEmitted = false;
    m_u64LastEmitted = 0;
    m_iLastCommand = 0;
    m_iLastArgument = 0;
    m_iFirst = m_iThird = 0;
    m_u8Second = 0;
    m_u64LastEnd = 0;
    m_raw.clear();
    m_errorText.clear();
    const uint8_t *block = Session() ? Session()->GetParamData() : nullptr;
    const int32_t rate = block ? PAParamBlock::Get<int32_t>(block, PAParamBlock::kBitRate) : 0;
    // A stored bit rate of 0 (or below) has no bit period: the time-out is then off.
    m_u64Gap = rate > 0 ? 1000000000000ull / uint64_t(rate) * 10u : 0;
}

// Phase 3 starts a capture and phase 0 flushes the reader and resets the counters; other phases
// just go on with the state kept so far. The result is the reader's counter, or 0 without a reader
// or a usable source.
int cPADALI_FWData::RunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    auto *r = static_cast<cPADALI_FWData *>(s ? s->m_pFwData.get() : nullptr);
    if (!r)
        return 0;
    if (phase == 3) {
        const uint8_t *block = s->GetParamData();
        r->BeginCapture(length, block && block[PAParamBlock::kLaSideCapture] != 0);
    }
    r->ClearBlockState();
    if (phase == 0) {
        r->Flush();
        if (s->m_pStat)
            s->m_pStat->ResetCounters();
    }
    if (!r->SetSource(data, length))
        return 0;
    for (uint32_t code = r->NextWord(); code != PACaptureWord::kEnd; code = r->NextWord())
        if (code == PACaptureWord::kData)
            r->ParseWord();
    return int(r->Counter());
}

bool cPADALI_FWData::ParseWord()
{
    // An open frame left without its end mark is closed by a word that comes long after the frame
    // was last extended. The late word's byte belongs to the next frame, not to the closed one.
    // (Measured from the frame's own last byte as well as from the previous frame's end, so that
    // a frame after a long idle bus is not cut after its first byte.)
    const uint64_t from = std::max(m_u64LastEnd, m_u64LastByte);
    if (m_u64Gap && m_iCount > 0 && Time() > from + kTimeoutGaps * m_u64Gap)
        endFrame();
    if (m_w.present) {
        if (m_iCount == 0) {
            m_u64Start = Time();
            m_iFirst = int32_t(m_w.byte);
        } else if (m_iCount == 1) {
            m_u8Second = uint8_t(m_w.byte);
        } else if (m_iCount == 2) {
            m_iThird = int32_t(m_w.byte);
        }
        m_errorText += dali::FrameErrorText(int(m_w.error));
        m_u64LastByte = Time();
        // Held at the maximum so that an endless frame cannot wrap round to a length of one to
        // three bytes.
        if (m_iCount < 0x7FFFFFFF)
            ++m_iCount;
    }
    // An end mark may come on a word without a byte; with no frame open, endFrame then lists
    // nothing.
    if (m_w.endA || m_w.endB)
        endFrame();
    return true;
}

void cPADALI_FWData::endFrame()
{
    m_raw = hex2(m_iFirst);
    // A frame with the start time of the last listed one is not listed again. The flag is needed
    // because a first frame may start at time 0, the reset value of m_u64LastEmitted.
    const bool fresh = !m_bEmitted || m_u64Start != m_u64LastEmitted;
    if (fresh && m_iCount == 1)
        backward();
    else if (fresh && m_iCount == 2)
        forward();
    else if (fresh && m_iCount == 3)
        frame24();
    m_errorText.clear();
    m_iCount = 0;
    m_u8Second = 0;
    m_u64LastEnd = Time();
}

void cPADALI_FWData::finish(PAReportRecord &r)
{
    m_bEmitted = true;
    m_u64LastEmitted = m_u64Start;
    if (!m_errorText.isEmpty()) {
        r.m_u8Flags = uint8_t((r.m_u8Flags & 0xF0) | kAttention);
        r.m_cells[4] = m_errorText;
        // The key is the frame's bytes read as one hex number, so "0106" counts as 262. This comes
        // before m_iRecord moves on, so the position is that of this record.
        if (cDALIStat *stat = Stat())
            stat->Count(r.m_cells[0].toString().toUInt(nullptr, 16), cDALIStat::kError);
    }
    AddRecord(r);
    if (cDALIStat *stat = Stat())
        stat->m_iRecord = int32_t(RecordCount());
}

void cPADALI_FWData::backward()
{
    const uint8_t b = uint8_t(m_iFirst);
    PAReportRecord r;
    r.m_u64Time = m_u64Start;
    r.m_u8Flags = kBackward;
    r.m_cells[0] = m_raw;
    r.m_cells[3] = DescribeResponse(m_iLastCommand, b, m_iLastArgument);
    finish(r);
    if (cDALIStat *stat = Stat())
        stat->Count(b, cDALIStat::kResponse);
    m_iFirst = 0;
    m_u8Second = 0;
}

// The address byte selects the class, and its bit 0 tells a command (1) from a power level (0).
// Bytes outside the classes, such as 0xA2 or 0xE1, are listed as unknown and leave the last
// command as it was.
void cPADALI_FWData::forward()
{
    const int a = m_iFirst & 0xFF;
    int d = m_u8Second;
    PAReportRecord r;
    r.m_u64Time = m_u64Start;
    r.m_cells[0] = hex2(a) + hex2(d);
    int kind = -1;
    if (a < 0x80) {
        r.m_cells[1] = QStringLiteral("Short Address");
        r.m_cells[2] = QString::number((a >> 1) & 0x3F);
        r.m_u8Flags = kAddressed;
        kind = cDALIStat::kShort;
    } else if (a <= 0x9F) {
        r.m_cells[1] = QStringLiteral("Group (%1)").arg(a);
        r.m_cells[2] = QString::number((a >> 1) & 0x0F);
        r.m_u8Flags = kAddressed;
        kind = cDALIStat::kGroup;
    } else if (a == 0xFE || a == 0xFF) {
        r.m_cells[1] = QStringLiteral("Broadcast");
        r.m_cells[2] = QStringLiteral("all");
        r.m_u8Flags = kAttention;
        kind = cDALIStat::kBroadcast;
    }
    if (kind >= 0) {
        r.m_cells[3] = (a & 1) ? QStringLiteral("%1_%2").arg(d).arg(dali::CommandName(d))
                               : QStringLiteral("Arc power level = %1").arg(d);
        if (cDALIStat *stat = Stat())
            stat->Count(uint32_t(d), kind);
        m_iLastCommand = d;
    } else if ((a & 1) && a >= 0xA1 && a <= 0xDF) {
        // The range 0xA1 to 0xDF gives 256 to 287; for 0xA5 the middle bits are 18, which makes
        // 258.
        const int number = dali::kFirstSpecial + ((a >> 1) & 0x3F) - 16;
        r.m_cells[1] = QStringLiteral("Special CMD");
        r.m_u8Flags = kSpecial;
        // These two carry a short address in bits 6 to 1, so 0x0B is shown as 5, and 5 is also
        // kept as the argument.
        if (number == 267 || number == 268)
            d = (d >> 1) & 0x3F;
        r.m_cells[3] = QStringLiteral("%1_%2 = %3(%4").arg(number).arg(dali::SpecialCommandName(number)).arg(d).arg(hex2(d)).toUpper()
                       + QStringLiteral("h)");
        m_iLastCommand = number;
        if (cDALIStat *stat = Stat())
            stat->Count(uint32_t(number), cDALIStat::kSpecialCommand);
    } else {
        r.m_cells[1] = QStringLiteral("Unknown CMD");
        r.m_u8Flags = kAttention;
    }
    // The argument a following answer's "Res = " line shows; kept until the next forward frame.
    m_iLastArgument = d;
    finish(r);
    m_iFirst = 0;
    m_u8Second = 0;
}

// Odd address bytes from 0x81 to 0xDF are special commands; for the rest the third byte is the
// command number. These frames count in the statistics only when they carry an error.
void cPADALI_FWData::frame24()
{
    const int a = m_iFirst & 0xFF, d = m_u8Second, e = m_iThird & 0xFF;
    PAReportRecord r;
    r.m_u64Time = m_u64Start;
    r.m_cells[0] = hex2(a) + hex2(d) + hex2(e);
    if ((a & 1) && a >= 0x81 && a < 0xE0) {
        r.m_cells[1] = QStringLiteral("Special CMD");
        r.m_u8Flags = kSpecial;
        QString text;
        const auto pair = [&](int first, int second) {
            return QStringLiteral("%1 = %2, %3 = %4")
                .arg(dali::Special24Name(dali::kSpecial24Count + first))
                .arg(d)
                .arg(dali::Special24Name(dali::kSpecial24Count + second))
                .arg(e);
        };
        // The second byte selects the command. The first group is shown without an operand, the
        // next with the third byte as its value; other codes leave an empty text.
        if (a == 0xC1) {
            if (d == 0x00 || d == 0x02 || d == 0x03 || d == 0x04 || d == 0x0A)
                text = dali::Special24Name(d);
            else if (d == 0x01 || (d >= 0x05 && d <= 0x09) || d == 0x20 || d == 0x21 || (d >= 0x30 && d <= 0x33))
                text = QStringLiteral("%1 = %2(%3").arg(dali::Special24Name(d)).arg(e).arg(hex2(e)).toUpper()
                       + QStringLiteral("h)");
        } else if (a == 0xC5) {
            text = pair(0, 1);
        } else if (a == 0xC7) {
            text = pair(2, 3);
        } else if (a == 0xC9) {
            text = pair(4, 5);
        }
        r.m_cells[3] = text;
    } else {
        if (a > 0x7F) {
            if (a <= 0x9F) {
                r.m_cells[1] = QStringLiteral("Group (%1)").arg(a);
                r.m_cells[2] = QString::number((a >> 1) & 0x0F);
                r.m_u8Flags = kAddressed;
            } else if (a == 0xFE || a == 0xFF) {
                r.m_cells[1] = QStringLiteral("Broadcast");
                r.m_cells[2] = QStringLiteral("all");
                r.m_u8Flags = kAttention;
            }
        } else {
            r.m_cells[1] = QStringLiteral("Short Address");
            r.m_cells[2] = QString::number((a >> 1) & 0x3F);
            r.m_u8Flags = kAddressed;
        }
        // The second byte 0xFE selects the device command names; with another value the number is
        // shown with its instance name and that byte. Numbers past the table leave the description
        // unset.
        if (e < dali::kDeviceCount)
            r.m_cells[3] = d == 0xFE ? dali::DeviceCommandName(e)
                                     : QStringLiteral("%1_%2 = %3").arg(e).arg(dali::InstanceCommandName(e)).arg(d);
    }
    // A following answer is then read against command 0, while the argument of the last forward
    // frame stays.
    m_iLastCommand = 0;
    finish(r);
    m_iFirst = 0;
    m_u8Second = 0;
}
