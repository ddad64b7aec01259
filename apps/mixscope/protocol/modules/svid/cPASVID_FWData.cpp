/*
 * Decodes SVID capture words into report records. RunProtocolDecode feeds the words to ParseWord,
 * which collects bytes between a start and an end, and EmitRecord splits them into fields, builds
 * the cell texts and updates the statistics. Building the texts also changes the reader's state
 * (targets, slew rates, register pointer, generations) that later transactions and the alert
 * timing rely on, so transactions must be decoded once each and in order. PrepareCapture has to
 * run first, because it resets that state and loads the settings.
 */
#include "apps/mixscope/protocol/modules/svid/cPASVID_FWData.h"

#include "apps/mixscope/protocol/modules/svid/SVIDModule.h"
#include "apps/mixscope/protocol/modules/svid/SVIDTexts.h"
#include "apps/mixscope/protocol/modules/svid/cSVIDStat.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <QMutexLocker>

#include <cmath>
#include <cstdio>

namespace B = PAParamBlock;
namespace P = SVIDParamBlock;

namespace {

const CaptureWordField *svidLayoutOf(SVIDWordFields &f)
{
    // One list per thread, rewritten by each call, so a pointer from an earlier call then shows
    // the fields of the newest reader.
    static thread_local CaptureWordField list[9];
    // Each entry names its target, the highest bit and the width: 7 and 8 stand for bits 7..0, 14
    // and 3 for bits 14..12.
    list[0] = {&f.frameStart, 10, 1, 0, 0};
    list[1] = {&f.byteValid, 11, 1, 0, 0};
    list[2] = {&f.frameEnd, 9, 1, 0, 0};
    list[3] = {&f.alertEvent, 8, 1, 0, 0};
    list[4] = {&f.dataByte, 7, 8, 0, 0};
    list[5] = {&f.unused15, 15, 1, 0, 0};
    list[6] = {&f.coreByte, 23, 8, 0, 0};
    list[7] = {&f.errCode, 14, 3, 0, 0};
    list[8] = {};
    return list;
}

QString printed(const char *format, int a, int b)
{
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return QString::fromLatin1(text);
}

QString decimalHex(int v) { return printed("%d(%02Xh)", v, v); }
QString hex2(int v) { return printed("%02Xh", v, 0); }

QString named(const QString &name, int value)
{
    return name + QString::fromLatin1(printed(" (%02Xh)", value, 0).toLatin1());
}

} // namespace

// The fields run across byte borders. The five bytes 13 83 01 2A 02 (hex) give address 1, command
// 7, master 06h, acknowledge 2 and slave 55h, whose lowest bit comes from bit 1 of the last byte.
SVIDTransaction SVIDFieldsOf(const uint8_t *bytes, int count)
{
    uint64_t r = 0;
    // Only eight bytes fit the 64-bit number, so a longer transaction is read from its last eight.
    for (int i = count > 8 ? count - 8 : 0; i < count; ++i)
        r = r << 8 | bytes[i];
    // Bits 2 to 7 of the collected number carry nothing of the transaction.
    const uint64_t w = ((r >> 6) & ~uint64_t(3)) | (r & 3);
    SVIDTransaction t;
    t.address = int(w >> 30 & 0xF);
    t.command = int(w >> 25 & 0x1F);
    t.master = int(w >> 17 & 0xFF);
    t.ack = int(w >> 9 & 3);
    t.slave = int(w >> 1 & 0xFF);
    // The answer byte and the bit after it are all ones, as on a line that nobody drives.
    t.noAnswer = (w & 0x1FF) == 0x1FF;
    return t;
}

cPASVID_FWData::cPASVID_FWData(PAProtocolSession *session, int columnCount)
    : cPAFWData(session), m_iColumns(columnCount)
{
    // The layout holds addresses of this object's m_w, so the words are unpacked straight into it.
    SetWordLayout(svidLayoutOf(m_w));
}

cPASVID_FWData::~cPASVID_FWData() = default;

// Looked up at each use because svidCreate makes the statistics after the reader.
cSVIDStat *cPASVID_FWData::Stat() const
{
    return Session() ? static_cast<cSVIDStat *>(Session()->m_pStat.get()) : nullptr;
}

const uint8_t *cPASVID_FWData::Block() const { return Session() ? Session()->GetParamData() : nullptr; }

bool cPASVID_FWData::singleRegulator() const
{
    const uint8_t *b = Block();
    return !b || b[P::kMultiple] == 0;
}

// Drops only what belongs to one transaction; the targets, the rates, m_bAlertArmed and the last
// command must outlive it.
void cPASVID_FWData::clearTransaction()
{
    m_iBytes = 0;
    m_bInFrame = m_bEndSeen = false;
    m_bTriggerPending = false;
    m_bAlertReport = false;
}

void cPASVID_FWData::PrepareCapture(int64_t length, bool flag)
{
    Prepare(length, flag, 16, true);
    if (cSVIDStat *stat = Stat())
        stat->m_iRecord = int32_t(RecordCount());
    // Loaded settings may have brought an older column list. The records fill the current columns,
    // so both the list and the block's generation byte are brought up to date.
    PAProtocolSession::ReplaceColumns(Session(), SVIDColumnList(P::kCurrentGeneration), kSVIDColumnOrder);
    uint8_t *b = Session() ? Session()->GetParamData() : nullptr;
    if (b)
        b[P::kGeneration] = P::kCurrentGeneration;
    m_errorText.clear();
    m_bTriggerPending = false;
    m_iRegPointer = -1;
    m_iPowerState = 0;
    m_iTarget = m_iPreviousTarget = -1;
    m_iLastSetVidKind = 0;
    m_u64FrameEndTime = m_u64ThirdByteTime = m_u64AlertDelay = 0;
    m_bAlertReport = false;
    m_iLastCommand = -1;
    m_iBytes = 0;
    m_bInFrame = m_bEndSeen = m_bAlertArmed = false;
    for (int32_t &s : m_iAddressSpec)
        s = 0;
    if (!b)
        return;
    SVIDStoredSpecs(b, m_iAddressSpec);
    // With a single regulator, address 0's generation counts for all addresses.
    if (b[P::kMultiple] == 0)
        for (int32_t &s : m_iAddressSpec)
            s = m_iAddressSpec[0];
    int32_t f = B::Get<int32_t>(b, P::kFastSlew);
    int32_t s = B::Get<int32_t>(b, P::kSlowSlew);
    // Indices outside the page's lists count as the first entry.
    if (f < 0 || f > 9)
        f = 0;
    if (s < 0 || s > 3)
        s = 0;
    const int spec = SVIDTexts::ValidSpec(m_iAddressSpec[0]);
    if (spec == 2) {
        // Rates are in 0.1 mV/us: index 0 gives 120, that is 12 mV/us, and the divider index 0 to
        // 3 gives 2, 4, 8 or 16.
        m_iFastSlewRate = (f + 1) * 120;
        m_iSlowDivider = 2 << s;
    } else {
        // Index 0 gives 100 (10 mV/us) and 8 gives 300; 9 breaks the series with 480. The stored
        // slow index is not used for these generations.
        m_iFastSlewRate = f == 9 ? 480 : (f + 4) * 25;
        m_iSlowDivider = spec == 4 || spec >= 14 ? 2 : 4;
    }
}

int cPASVID_FWData::RunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    auto *r = static_cast<cPASVID_FWData *>(s ? s->m_pFwData.get() : nullptr);
    if (!r)
        return 0;
    // Phase 3 prepares and then goes on to decode the data of the same call.
    if (phase == 3) {
        const uint8_t *block = s->GetParamData();
        r->PrepareCapture(length, block && block[B::kLaSideCapture] != 0);
    }
    r->ClearBlockState();
    if (phase == 0) {
        // A transaction the capture ended in is listed as far as it came.
        if (r->m_iBytes > 0) {
            QMutexLocker lock(s->m_pStat ? &s->m_pStat->Lock() : nullptr);
            r->EmitRecord();
            r->clearTransaction();
        }
        r->Flush();
    }
    if (!r->SetSource(data, length))
        return 0;
    for (uint32_t code = r->NextWord(); code != PACaptureWord::kEnd; code = r->NextWord()) {
        if (code != PACaptureWord::kData)
            continue;
        // EmitRecord counts into the statistics, so the lock is held for the whole word and let go
        // between words; a null mutex makes the locker do nothing.
        QMutexLocker lock(s->m_pStat ? &s->m_pStat->Lock() : nullptr);
        r->ParseWord();
    }
    return int(r->Counter());
}

bool cPASVID_FWData::ParseWord()
{
    const uint64_t now = Time();
    if (m_w.frameStart) {
        // A transaction that never saw its end is listed here, before its start time and error
        // text are overwritten.
        if (m_iBytes > 0) {
            EmitRecord();
            clearTransaction();
        }
        m_bInFrame = true;
        m_bEndSeen = false;
        m_errorText.clear();
        m_u64RecordTime = now;
    }
    // Only noted here: the same word may still carry a byte or an error code, so the record is
    // made at the bottom.
    if (m_bInFrame && m_w.frameEnd) {
        m_bEndSeen = true;
        m_bAlertArmed = true;
        m_u64FrameEndTime = now;
    }
    // Stands before the store below, so m_iBytes never indexes past m_bytes. The rest of the
    // dropped transaction is ignored until the next start.
    if (m_iBytes >= kMaxBytes) {
        m_bInFrame = m_bEndSeen = false;
        m_iBytes = 0;
        return false;
    }
    // One alert is taken per frame end, and only from a later word. The delay counts from the
    // third byte, and the report waits for the next record.
    if (m_w.alertEvent && m_bAlertArmed && !m_bAlertReport && m_u64FrameEndTime != 0 && now > m_u64FrameEndTime) {
        m_u64AlertDelay = now - m_u64ThirdByteTime;
        m_bAlertReport = true;
        m_bAlertArmed = false;
    }
    // Kept until EmitRecord, since the record to be marked does not exist yet.
    if (Trigger())
        m_bTriggerPending = true;
    if (m_w.errCode != 0)
        m_errorText = jx::pa::TableText(jx::pa::SvidErrorTexts, int(m_w.errCode));
    if (m_bInFrame && m_w.byteValid) {
        m_bytes[m_iBytes++] = uint8_t(m_w.dataByte);
        if (m_iBytes == 3)
            m_u64ThirdByteTime = now;
    }
    if (m_bEndSeen && m_bInFrame) {
        EmitRecord();
        clearTransaction();
    }
    return true;
}

// Besides the text this updates the state for later transactions. volts stays -1 when the payload
// is no voltage.
QString cPASVID_FWData::masterText(const SVIDTransaction &t, double *volts)
{
    const int p = t.master;
    const int32_t spec = m_iAddressSpec[t.address];
    *volts = -1;
    switch (t.command) {
    case 1:
    case 2:
    case 3: {
        const double v = SVIDTexts::VidToVolt(p, spec);
        // The voltage before the change is what the alert timing measures against.
        if (m_iTarget != -1)
            m_iPreviousTarget = m_iTarget;
        // Stored in 0.1 mV, so 1 V becomes 10000; the old target had to be saved first.
        m_iTarget = int32_t(v * 10000);
        m_iLastSetVidKind = t.command;
        *volts = v;
        return SVIDTexts::VidText(p, spec);
    }
    case 4:
        if (p <= 4) {
            m_iPowerState = p;
            if (p == 4)
                m_iPreviousTarget = 0;
            return SVIDTexts::PowerStateName(p, spec);
        }
        return hex2(p);
    case 5:
    case 7: {
        // Only command 5 moves the pointer that a later command 6 writes through; command 7 merely
        // names its register.
        if (t.command == 5)
            m_iRegPointer = p;
        const QString name = SVIDTexts::RegisterName(p);
        return name.isEmpty() ? printed("Reserved(%02Xh)", p, 0) : name;
    }
    case 6:
        // A write to 2Ah also sets the divider used for judging slow voltage changes.
        if (m_iRegPointer == 0x2A) {
            const QString divider = SVIDTexts::SlowDividerText(p, &m_iSlowDivider);
            return divider.isEmpty() ? hex2(p) : named(divider, p);
        }
        if (m_iRegPointer == 0x30) {
            *volts = SVIDTexts::VidToVolt(p, spec);
            return SVIDTexts::VidText(p, spec);
        }
        return hex2(p);
    case 9:
        return SVIDTexts::WorkingPointText(p);
    default:
        return hex2(p);
    }
}

// Only answers to command 7 have a meaning of their own, given by the register in the master
// payload. Several of them also correct the state that the settings supplied.
QString cPASVID_FWData::slaveText(const SVIDTransaction &t, QString *capability)
{
    const int v = t.slave;
    if (t.command != 7)
        return decimalHex(v);
    switch (t.master) {
    case 0x00: {
        const QString vendor = v >= 16 && v <= 43 ? SVIDTexts::VendorName(v) : QString();
        return vendor.isEmpty() ? decimalHex(v) : named(vendor, v);
    }
    case 0x05:
        if (v >= 1 && v <= 20) {
            // The answer is the generation index plus 1, so 5 selects index 4 for later voltages
            // of this address. Answer 14 is named but leaves the stored generation alone.
            if (v != 14)
                m_iAddressSpec[t.address] = v - 1;
            return named(SVIDTexts::SpecProtocolIdText(v - 1), v);
        }
        return decimalHex(v);
    case 0x06:
        *capability = SVIDTexts::CapabilityText(v);
        return decimalHex(v);
    case 0x24:
        // From mV/us to 0.1 mV/us: 25 is stored as 250.
        m_iFastSlewRate = v * 10;
        return printed("%d mV/us (%02Xh)", v, v);
    case 0x25:
        if (v > 0 && m_iFastSlewRate > 0) {
            // The ratio is cut to an even divider, and the rate shown is worked out from it: fast
            // 250 with answer 6 gives 250 / 60 = 4, then 250 / 4 / 10, shown as 6.25 mV/us. A
            // ratio below 2 gives 0 and the plain number.
            m_iSlowDivider = (m_iFastSlewRate / (v * 10)) & 0xFE;
            if (m_iSlowDivider != 0) {
                char rate[32];
                std::snprintf(rate, sizeof rate, "%.2f", double(m_iFastSlewRate) / m_iSlowDivider / 10);
                return named(SVIDTexts::TrimZeros(QString::fromLatin1(rate)) + QStringLiteral(" mV/us"), v);
            }
        }
        return decimalHex(v);
    case 0x2A: {
        const QString divider = SVIDTexts::SlowDividerText(v, &m_iSlowDivider);
        return divider.isEmpty() ? decimalHex(v) : named(divider, v);
    }
    case 0x2B:
    case 0x2C:
    case 0x2D: {
        char text[48];
        // The low four bits count sixteenths and the high four are a power of two: 58h is 0.5 * 32
        // = 16 us.
        std::snprintf(text, sizeof text, "%.4f us (%02Xh)", std::ldexp(double(v & 0xF) * 0.0625, (v >> 4) & 0xF),
                      unsigned(v));
        return QString::fromLatin1(text);
    }
    case 0x30:
    case 0x31:
        return SVIDTexts::VidText(v, m_iAddressSpec[t.address]);
    case 0x35: {
        // The answer becomes the register pointer, as if command 5 had sent it.
        m_iRegPointer = v;
        const QString name = SVIDTexts::RegisterName(v);
        return name.isEmpty() ? decimalHex(v) : name;
    }
    default:
        return decimalHex(v);
    }
}

// Judges the alert against the time the voltage change should take. It needs a single regulator, a
// known earlier voltage and command 1 or 2 in the transaction just before this one.
QString cPASVID_FWData::alertText()
{
    if (!m_bAlertReport || m_iPreviousTarget == -1 || !singleRegulator() || m_u64AlertDelay == 0
        || (m_iLastCommand != 1 && m_iLastCommand != 2))
        return QString();
    // Picoseconds to microseconds; the delay is then zeroed so that it is reported once.
    const double t = double(m_u64AlertDelay) / 1000000.0;
    m_u64AlertDelay = 0;
    const bool slow = m_iLastSetVidKind == 2;
    // A slow divider of 0 (a read of SR_SLOW can leave it so) gives no slow rate to judge by.
    const double rate = slow ? (m_iSlowDivider != 0 ? double(m_iFastSlewRate) / m_iSlowDivider : 0.0)
                             : double(m_iFastSlewRate);
    char number[32];
    std::snprintf(number, sizeof number, "%.3f", rate / 10);
    const QString rateText = (slow ? QStringLiteral("Slow SR %1 mV/us") : QStringLiteral("Fast SR %1 mV/us"))
                                 .arg(SVIDTexts::TrimZeros(QString::fromLatin1(number)));
    const int32_t delta = std::abs(m_iTarget - m_iPreviousTarget);
    // 0.1 mV over 0.1 mV/us gives microseconds: a 100 mV step at 20 mV/us is 1000 / 200 = 5 us.
    double expected = rate > 0 ? delta / rate : 0.0;
    // The regulator's exit latency from the power state of the last SetPS.
    if (m_iPowerState == 3)
        expected += 10;
    else if (m_iPowerState == 4)
        expected += 200;
    m_iPowerState = m_iLastSetVidKind == 3 ? 2 : 0;
    // Without a rate or a voltage difference there is nothing to judge, so the alert counts as in
    // time.
    const bool fits = rate <= 0 || delta == 0 || expected >= t;
    m_iPowerState = 0;
    char text[96];
    std::snprintf(text, sizeof text, fits ? "T_Alert= %.2fus; " : "Alert timeout,T_Alert= %.2fus; ", t);
    m_iPreviousTarget = m_iTarget;
    return QString::fromLatin1(text) + rateText;
}

void cPASVID_FWData::EmitRecord()
{
    if (m_iBytes <= 0)
        return;
    PAReportRecord &r = m_record;
    r.ClearCells();
    r.m_u64Time = m_u64RecordTime;
    // Later assignments win: command kind, then acknowledge 0, then an error text; the trigger
    // mark is added on top.
    r.m_u8Flags = kPlain;
    const SVIDTransaction t = SVIDFieldsOf(m_bytes, m_iBytes);
    r.m_cells[0] = printed("%01X", t.address, 0);
    if (t.command >= 1 && t.command <= 3)
        r.m_u8Flags = kSetVid;
    else if (t.command >= 5 && t.command <= 7)
        r.m_u8Flags = kRegister;
    r.m_cells[1] = t.command + 8;
    // An all-zero transaction is no transaction.
    if (t.address == 0 && t.command == 0 && t.master == 0) {
        r.ClearCells();
        return;
    }
    double volts = -1;
    r.m_cells[2] = masterText(t, &volts);
    QString capability;
    const QString slave = slaveText(t, &capability);
    r.m_cells[4] = t.ack;
    if (t.ack == 0)
        r.m_u8Flags = kErrorAck;
    // A silent answer leaves the cell empty, except for a register read acknowledged with 2, which
    // shows FFh and a parity error.
    if (!t.noAnswer) {
        r.m_cells[3] = slave;
    } else if (t.command == 7 && t.ack == 2) {
        r.m_cells[3] = slave;
        m_errorText = QStringLiteral("Parity error");
    }
    if (cSVIDStat *stat = Stat())
        stat->CountFrame(t.address, t.command, t.master, t.slave, t.ack, volts);
    r.m_cells[5] = m_errorText;
    if (!m_errorText.isEmpty()) {
        r.m_u8Flags = kError;
        m_errorText.clear();
    }
    QString information;
    // An alert report takes the column before the capability text. The status part is filled only
    // when this transaction's master payload is 10h or 11h.
    if (m_bAlertReport)
        information = SVIDTexts::StatusText(t.master, t.slave) + alertText();
    else if (t.command == 7 && t.master == 0x06)
        information = capability;
    r.m_cells[6] = information;
    if (m_bTriggerPending) {
        r.m_u8Flags |= PAReportRecord::kTriggerMark;
        m_bTriggerPending = false;
        // The count before AddRecord is the zero-based place of this record.
        AddTriggerMark(uint32_t(RecordCount()));
    }
    // Set only now, because alertText needs the command of the transaction before.
    m_iLastCommand = t.command;
    AddRecord(r);
    ++Counter();
    if (cSVIDStat *stat = Stat())
        stat->m_iRecord = int32_t(RecordCount());
    r.ClearCells();
}
