/*
 * Turns the capture words of an MII, RMII or RGMII capture into report records and statistics.
 * PrepareCapture resets the state and must run before the first word; after that each ParseWord
 * call works on the fields unpacked into m_w. Each direction has its own DirState, which a start
 * word opens, storeByte fills and an end word or an oversized frame closes. On closing, the
 * statistics are counted first, EmitRecord then writes the record from the same state, and
 * clearFrame empties it. A trigger waits in that state until a record takes it up.
 */
#include "apps/mixscope/protocol/modules/mii/cPAMII_FWData.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/mii/MIIModule.h"
#include "apps/mixscope/protocol/modules/mii/cMIIParam.h"
#include "apps/mixscope/protocol/modules/mii/cMIIStat.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/services/system/AnalyserWindowDoor.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"

#include <cstdio>
#include <cstring>

namespace P = MIIParamBlock;

// The index is the three-bit error code and the value a single bit, so several codes seen in one
// frame add up: code 3 and then code 1 give 0x04 | 0x40 = 0x44. Entry 0 is zero because code 0
// means no error.
const uint8_t kMIIErrorFlags[8] = {0, 0x40, 0x02, 0x04, 0x08, 0x01, 0x10, 0x20};

namespace {

// The id the device's MII capture option is asked with.
constexpr int kMiiFeatureId = 3030;

const CaptureWordField *miiLayoutOf(MIIWordFields &f)
{
    // Each entry gives the target, the highest bit and the width: 13, 3 covers bits 13 to 11. The
    // list is static per thread, so a second call on the same thread overwrites the pointers of
    // the first.
    static thread_local CaptureWordField list[8];
    list[0] = {&f.carrierExt, 15, 1, 0, 0};
    list[1] = {&f.dir, 14, 1, 0, 0};
    list[2] = {&f.errCode, 13, 3, 0, 0};
    list[3] = {&f.byteValid, 10, 1, 0, 0};
    list[4] = {&f.frameStart, 9, 1, 0, 0};
    list[5] = {&f.frameEnd, 8, 1, 0, 0};
    list[6] = {&f.dataByte, 7, 8, 0, 0};
    list[7] = {};
    return list;
}

QString miiAddressCell(const uint8_t *bytes, int count)
{
    QString out;
    char hex[4];
    for (int i = 0; i < count && i < 6; ++i) {
        std::snprintf(hex, sizeof hex, "%02X", unsigned(bytes[i]));
        if (i)
            out += QLatin1Char('-');
        out += QLatin1String(hex);
    }
    return out;
}

// The statistics key: lower-case digits padded with a blank, all six bytes.
QString miiAddressKey(const uint8_t *bytes)
{
    QString out;
    char hex[4];
    for (int i = 0; i < 6; ++i) {
        std::snprintf(hex, sizeof hex, "%2x", unsigned(bytes[i]));
        if (i)
            out += QLatin1Char('-');
        out += QLatin1String(hex);
    }
    return out;
}

} // namespace

QByteArray MIIMakeDataCell(uint16_t etherType, const uint8_t *payload, int payloadCount)
{
    QByteArray cell;
    const char hi = char(etherType >> 8), lo = char(etherType & 0xFF);
    cell.append(char(3)).append(hi).append(lo).append(hi).append(lo);
    // The last four bytes are the FCS: 50 stored bytes leave 46 for the cell. A frame with fewer
    // than four payload bytes keeps them all.
    const int n = payloadCount >= 4 ? payloadCount - 4 : payloadCount;
    cell.append(PAMakeDataCell(payload, uint16_t(n > 0 ? n : 0)));
    return cell;
}

QString cPAMII_FWData::EtherTypeName(uint16_t value) { return QString::fromUtf8(jx::pa::EtherTypeNames(value)); }

cPAMII_FWData::cPAMII_FWData(PAProtocolSession *session, int columnCount)
    : cPAFWData(session), m_iColumns(columnCount)
{
    SetWordLayout(miiLayoutOf(m_w));
}

cMIIParam *cPAMII_FWData::Param() const
{
    return Session() ? static_cast<cMIIParam *>(Session()->m_pParam.get()) : nullptr;
}

cMIIStat *cPAMII_FWData::Stat() const
{
    return Session() ? static_cast<cMIIStat *>(Session()->m_pStat.get()) : nullptr;
}

void cPAMII_FWData::PrepareCapture(int64_t length, bool decodeOption)
{
    // The device's sample clock option for MII at this rate and channel count; a window without
    // a device (and a test without a window) has none.
    bool rateOption = false;
    const cMIIParam *p = Param();
    if (auto *door = Session() ? dynamic_cast<AnalyserWindowDoor *>(Session()->m_pWindow) : nullptr; door && p) {
        uint64_t rate = 0;
        // Copied with memcpy because the rate lies at byte 16 of a raw byte block, which promises
        // no alignment for a 64-bit read.
        std::memcpy(&rate, p->Block() + 16, sizeof rate);
        rateOption = door->FeatureAtRate(kMiiFeatureId, qint64(rate), p->Block()[P::kUsableChannels]);
    }
    Prepare(length, decodeOption, 16, rateOption);
    if (cMIIStat *stat = Stat())
        stat->m_iRecord = int32_t(RecordCount());
    MIIResetColumnTable(Session());
    FillEtherTypeNames();
    m_iLastDir = -1;
    m_i64LastTriggerIndex = -1;
    // The address bytes and their counters are left alone here: no byte is stored before a start
    // word, and that word calls clearFrame first.
    for (DirState &s : m_dir) {
        s.inFrame = s.ended = s.carrierDone = s.triggerPending = false;
        s.status = 0;
        s.total = 0;
        s.payloadCount = 0;
    }
    m_bCarrierTriggerLatch = false;
}

void cPAMII_FWData::clearFrame(DirState &s)
{
    s.payloadCount = 0;
    s.fcs = 0;
    s.etherType = 0;
    s.total = 0;
    s.status = 0;
    s.dstCount = s.srcCount = s.typeCount = 0;
    std::memset(s.dst, 0, sizeof s.dst);
    std::memset(s.src, 0, sizeof s.src);
    std::memset(s.payload, 0, sizeof s.payload);
}

uint32_t cPAMII_FWData::frameBytes(const DirState &s) const
{
    // RGMII words carry the seven preamble bytes and the SFD too; the size limits of a frame
    // count from its destination address on, as for MII and RMII.
    const cMIIParam *p = Param();
    // With 108 RGMII bytes the frame counts 100; while the preamble is still running the result is
    // 0 instead of wrapping below zero.
    if (p && p->InterfaceMode() == 2)
        return s.total > 8 ? s.total - 8 : 0;
    return s.total;
}

void cPAMII_FWData::storeByte(DirState &s, uint8_t b)
{
    const cMIIParam *p = Param();
    const uint8_t mode = p ? p->InterfaceMode() : 0;
    const uint32_t t = s.total;
    if (mode == 2) {
        // RGMII fields are found by position: bytes 0 to 7 match no branch and only raise total, 8
        // to 13 are the destination, 14 to 19 the source, 20 and 21 the type.
        if (t >= 8 && t <= 13) {
            s.dst[t - 8] = b;
            ++s.dstCount;
        } else if (t >= 14 && t <= 19) {
            s.src[t - 14] = b;
            ++s.srcCount;
        } else if (t == 20 || t == 21) {
            s.etherType = uint16_t(s.etherType << 8 | b);
            ++s.typeCount;
        } else if (t >= 22 && s.payloadCount < kPayloadBytes) {
            s.payload[s.payloadCount++] = b;
        }
    } else {
        // Here the counters steer the bytes, each field filling up before the next begins. Total
        // still rises when the payload buffer is full, so the length check does not depend on the
        // buffer.
        if (s.dstCount < 6) {
            s.dst[s.dstCount++] = b;
        } else if (s.srcCount < 6) {
            s.src[s.srcCount++] = b;
        } else if (t < 14) {
            s.etherType = uint16_t(s.etherType << 8 | b);
            ++s.typeCount;
        } else if (s.payloadCount < kPayloadBytes) {
            s.payload[s.payloadCount++] = b;
        }
    }
    ++s.total;
}

// Stores the index that RecordCount has now: called before EmitRecord it names the record about to
// be written, called after it the next one.
void cPAMII_FWData::triggerMarkStep()
{
    if (m_iLastDir < 0 || !m_dir[m_iLastDir].triggerPending)
        return;
    const int64_t n = int64_t(RecordCount());
    if (cMIIStat *stat = Stat())
        stat->m_iRecord = int32_t(n);
    if (n != m_i64LastTriggerIndex) {
        AddTriggerMark(uint32_t(n));
        m_i64LastTriggerIndex = n;
    }
}

bool cPAMII_FWData::ParseWord()
{
    if (m_w.frameStart && m_w.frameEnd)
        return false;
    const cMIIParam *p = Param();
    const uint8_t select = p ? p->ChannelSelect() : 0;
    const uint16_t trig = p ? p->TriggerSelect() : 0;
    const int d = int(m_w.dir & 1);
    if ((select == 1 && d == 1) || (select == 2 && d == 0))
        return true;
    if (m_iLastDir == -1)
        m_iLastDir = d;
    // The trigger is credited to the direction of the word before, since m_iLastDir moves on only
    // at the end of this method.
    if (Trigger() && trig != 0)
        m_dir[m_iLastDir].triggerPending = true;
    DirState &s = m_dir[d];
    // Only the first carrier-extend word of a gap makes a record; carrierDone blocks the others
    // until the next start word clears it.
    if (m_w.carrierExt && !s.carrierDone) {
        EmitRecord();
        s.carrierDone = true;
        return true;
    }
    if (m_w.frameStart) {
        // A start word while the last frame is still open closes that frame first; no end word was
        // seen, so its FCS is still zero.
        if (s.total > 0 || (s.inFrame && !s.ended)) {
            if (cMIIStat *stat = Stat())
                stat->CountFrame(s.status);
            triggerMarkStep();
            EmitRecord();
            s.triggerPending = false;
            s.total = 0;
        }
        s.inFrame = true;
        s.ended = false;
        s.carrierDone = false;
        // Clearing must come before the error code is added below, otherwise a code on the start
        // word itself would be lost.
        clearFrame(s);
        s.time = Time();
    }
    if (m_w.errCode)
        s.status |= kMIIErrorFlags[m_w.errCode & 7];
    if (m_w.frameEnd) {
        s.ended = true;
        const int n = s.payloadCount;
        // Bytes the frame never had read as zero. The last byte goes to the top, so an FCS sent
        // low byte first comes out as the CRC value.
        const auto at = [&s, n](int back) { return n - back >= 0 ? uint32_t(s.payload[n - back]) : 0u; };
        s.fcs = at(1) << 24 | at(2) << 16 | at(3) << 8 | at(4);
    }
    if (s.inFrame && !s.ended && m_w.byteValid)
        storeByte(s, uint8_t(m_w.dataByte));
    // The frame is closed at byte 1519 without waiting for its end word; the bytes after it are
    // ignored because inFrame is then false.
    if (frameBytes(s) > kMaxFrame) {
        s.ended = true;
        s.inFrame = true;
    }
    if (s.ended && s.inFrame) {
        const QString dstKey = miiAddressKey(s.dst);
        const QString srcKey = miiAddressKey(s.src);
        if (cMIIStat *stat = Stat()) {
            stat->CountFrame(s.status);
            if (s.status == 0) {
                // Each address call leaves the node position that the CountDirection call after it
                // needs, so the pairs must stay together.
                stat->CountDestination(dstKey, d);
                stat->CountDirection(d, stat->m_iLastDestination);
                stat->CountSource(srcKey, d);
                stat->CountDirection(d, stat->m_iLastSource);
            }
        }
        EmitRecord();
        triggerMarkStep();
        s.triggerPending = false;
        s.inFrame = false;
        s.ended = false;
        clearFrame(s);
    }
    m_iLastDir = d;
    return true;
}

// The type is set in steps and the last one wins: a transmit frame of 64 bytes with flags 0x40 and
// 0x02 starts as kTxFrame, becomes kCrcError and ends as kFrameError.
void cPAMII_FWData::EmitRecord()
{
    const int d = int(m_w.dir & 1);
    DirState &s = m_dir[d];
    const cMIIParam *p = Param();
    const uint16_t trig = p ? p->TriggerSelect() : 0;
    PAReportRecord r;
    r.m_u64Time = s.time;
    if (trig == 0) {
        m_dir[0].triggerPending = m_dir[1].triggerPending = false;
        m_bCarrierTriggerLatch = true;
    }
    const QString dir = d ? QStringLiteral("RX") : QStringLiteral("TX");
    uint8_t type;
    if (m_w.carrierExt && !s.carrierDone) {
        r.m_cells[8] = QStringLiteral("CarrierExtend");
        if (s.triggerPending && !m_bCarrierTriggerLatch) {
            s.triggerPending = false;
            m_bCarrierTriggerLatch = true;
        }
        type = kCarrier;
        r.m_cells[0] = dir;
    } else {
        r.m_cells[0] = dir;
        type = d ? kRxFrame : kTxFrame;
        r.m_cells[1] = miiAddressCell(s.dst, s.dstCount);
        r.m_cells[2] = miiAddressCell(s.src, s.srcCount);
        char text[16];
        const uint32_t counted = frameBytes(s);
        if (counted > 63) {
            std::snprintf(text, sizeof text, "%08X", unsigned(s.fcs));
            QString fcs = QLatin1String(text);
            if (s.status & 0x40) {
                fcs += QStringLiteral("(CRC Error)");
                type = kCrcError;
            }
            r.m_cells[5] = fcs;
        }
        if (s.typeCount == 2) {
            std::snprintf(text, sizeof text, "%04X", unsigned(s.etherType));
            r.m_cells[3] = QLatin1String(text);
        }
        r.m_cells[4] = MIIMakeDataCell(s.etherType, s.payload, s.payloadCount);
        QString info;
        if (s.status & 0x02) {
            info = QStringLiteral("Frame Error ");
            type = kFrameError;
        } else {
            static const struct { uint8_t flag; const char *text; } kTexts[] = {
                {0x08, "Preamble Error "}, {0x10, "Carrier Extension Error "}, {0x20, "False Indication "}};
            for (const auto &t : kTexts)
                if (s.status & t.flag) {
                    info += QLatin1String(t.text);
                    type = kWarning;
                }
            if (info.isEmpty()) {
                QString warning;
                if (counted > kMaxFrame) {
                    warning = QStringLiteral("Exceed Ethernet Maximum Byte Size(1518 Bytes)");
                    type = kWarning;
                } else if (counted < 64) {
                    warning = QStringLiteral("Below Ethernet Minimum Byte Size(64 Bytes)");
                    type = kWarning;
                }
                info = (s.typeCount == 2 ? EtherTypeName(s.etherType) : QString()) + warning;
            }
        }
        r.m_cells[8] = info;
        r.m_cells[6] = (s.status & 0x04) ? QStringLiteral("1") : QStringLiteral("0");
        r.m_cells[7] = (s.status & 0x01) ? QStringLiteral("1") : QStringLiteral("0");
        if (s.status & 0x05)
            type = kWarning;
        if (s.triggerPending) {
            // An error trigger is used up by the first record whose status matches it. A custom
            // trigger stays pending, so that ParseWord can still add its index before clearing it.
            if ((trig & 0x7F) & s.status) {
                type |= PAReportRecord::kTriggerMark;
                s.triggerPending = false;
            } else if (trig & P::Trig::kCustom) {
                type |= PAReportRecord::kTriggerMark;
            }
        }
    }
    r.m_u8Flags = type;
    AddRecord(r);
    ++Counter();
    if (cMIIStat *stat = Stat())
        stat->m_iRecord = int32_t(RecordCount());
}
