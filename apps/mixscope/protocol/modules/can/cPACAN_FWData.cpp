/*
 * Turns the capture words of a CAN line into one record per frame. RunProtocolDecode pulls words
 * from a block, ParseWord collects their bytes and calls process once the byte that the present
 * state waits for is in, and EmitRecord lists what was reached. m_iState runs 0 identifier, 1
 * extended identifier, 2 length, 3 data, 4 classic CRC, 5 stuff count, 6 FD CRC, 7 acknowledge, 8
 * done. The frame state lives in members, so it outlasts a single call, and BeginDecode must open
 * each pass.
 */
#include "apps/mixscope/protocol/modules/can/cPACAN_FWData.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/can/cCANParam.h"
#include "apps/mixscope/protocol/modules/can/cCANStat.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

namespace {

// Byte index at which each state is due: base format, and extended format.
constexpr int kBaseDue[8] = {1, 3, 3, 4, 4, 4, 4, 1};
// Later than in base format: the identifier ends in byte 4, the length is in byte 5 and data begin
// at byte 6, against 3 and 4 for length and data there.
constexpr int kExtDue[8] = {1, 4, 5, 6, 6, 6, 6, 1};
constexpr int kFdLength[8] = {8, 12, 16, 20, 24, 32, 48, 64};
// Gray code back to a number, indexed by the three bits received: 111 gives 5, 100 gives 7.
constexpr int kStuffGray[8] = {0, 1, 3, 2, 7, 6, 4, 5};

const CaptureWordField *canLayoutOf(CANWordFields &f, uint32_t &level)
{
    // Each entry names a target, its top bit and its width, so error at 14 with 4 bits covers bits
    // 14 to 11.
    static thread_local CaptureWordField list[7];
    list[0] = {&f.byte, 7, 8, 0, 0};
    list[1] = {&f.end, 8, 1, 0, 0};
    list[2] = {&f.start, 9, 1, 0, 0};
    list[3] = {&f.valid, 10, 1, 0, 0};
    list[4] = {&f.error, 14, 4, 0, 0};
    list[5] = {&level, 27, 12, 0, 0};
    list[6] = {};
    return list;
}

// The texts every record repeats, made once so that cells share them.
struct CanTexts
{
    QString error[8];
    CanTexts()
    {
        for (int i = 0; i < 8; ++i)
            error[i] = QString::fromLatin1(jx::pa::CanErrorNames[i]);
    }
};

const CanTexts &canTexts()
{
    static const CanTexts texts;
    return texts;
}

} // namespace

const char *cPACAN_FWData::ErrorText(int code) { return code >= 1 && code <= 7 ? jx::pa::CanErrorNames[code] : ""; }

cPACAN_FWData::cPACAN_FWData(PAProtocolSession *session, int columnCount) : cPAFWData(session), m_iColumns(columnCount)
{
    SetWordLayout(canLayoutOf(m_w, SampleValue()));
}

cPACAN_FWData::~cPACAN_FWData() = default;

cCANStat *cPACAN_FWData::Stat() const
{
    return Session() ? static_cast<cCANStat *>(Session()->m_pStat.get()) : nullptr;
}

bool cPACAN_FWData::isoCrc() const
{
    const uint8_t *block = Session() ? Session()->GetParamData() : nullptr;
    return block && block[CANParamBlock::kIsoCrc] != 0;
}

int cPACAN_FWData::DataLength(const uint8_t *frame)
{
    const int code = frame[3] & 0x0F;
    const bool fdf = (frame[2] & 1) != 0;
    return fdf && (code & 8) ? kFdLength[code & 7] : code;
}

void cPACAN_FWData::BeginDecode(int64_t length, bool flag)
{
    Prepare(length, flag, 16, true);
    cCANStat *stat = Stat();
    // Statistics are counted while a frame is still being read, before its record exists, so the
    // number of the coming record has to be set in advance.
    if (stat)
        stat->m_iRecord = int32_t(RecordCount());
    m_bInFrame = m_bEndPending = false;
    m_iState = 8;
    m_bFdf = false;
    m_uId = 0;
    m_bytes[0] = 0;
    m_iCount = 0;
    if (stat)
        stat->CountErrorState(0);
}

int cPACAN_FWData::RunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    auto *r = static_cast<cPACAN_FWData *>(s ? s->m_pFwData.get() : nullptr);
    if (!r)
        return 0;
    if (phase == 3) {
        const uint8_t *block = s->GetParamData();
        r->BeginDecode(length, block && block[PAParamBlock::kLaSideCapture] != 0);
    }
    r->ClearBlockState();
    if (phase == 0)
        r->Flush();
    if (!r->SetSource(data, length))
        return 0;
    for (uint32_t code = r->NextWord(); code != PACaptureWord::kEnd; code = r->NextWord())
        if (code == PACaptureWord::kData)
            r->ParseWord();
    return int(r->Counter());
}

void cPACAN_FWData::startFrame()
{
    m_bInFrame = true;
    m_bEndPending = false;
    m_uErrorCode = 0;
    m_errorText.clear();
    m_uCrc = 0;
    m_iCrcBytes = 0;
    m_bExtended = false;
    m_bAck = false;
    m_iState = 0;
    m_bIde = false;
    // Nothing is carried over from the frame before: a frame cut before its identifier shows
    // none, and the kind it reached (Data until b1 says otherwise).
    m_iKind = Data;
    m_bHaveId = false;
    m_bCounted = false;
    m_bRtr = m_bFdf = false;
    m_iLength = 0;
    m_iDataCount = 0;
    m_iStuffCount = 0;
    m_u64FrameTime = Time();
}

bool cPACAN_FWData::ParseWord()
{
    if (m_w.start) {
        // A start mark while bytes are still held means the former frame got no end mark; it is
        // listed as far as it was read, before startFrame resets its state.
        if (m_iCount > 0) {
            EmitRecord();
            m_iCount = 0;
        }
        startFrame();
    }
    if (m_w.end && m_bInFrame)
        m_bEndPending = true;
    if (m_w.error != 0 && m_bInFrame) {
        m_uErrorCode = uint8_t(m_w.error);
        // Only the first state 1 to 7 of a frame is named and counted; 8 and 9 leave the text
        // empty and are handled in process.
        if (m_w.error < 8 && m_errorText.isEmpty()) {
            m_errorText = canTexts().error[m_w.error];
            if (cCANStat *stat = Stat())
                stat->CountErrorState(int(m_w.error));
        }
    }
    // Tested before the byte is stored, so index stays at 1023 or below. An overlong frame is
    // dropped without a record, and words are ignored until the next start mark.
    if (m_iCount >= kMaxBytes) {
        m_bInFrame = m_bEndPending = false;
        m_iCount = 0;
        return false;
    }
    if (m_bInFrame && m_w.valid) {
        const int index = m_iCount;
        m_bytes[index] = uint8_t(m_w.byte);
        if (m_iState < 8 && index >= (m_bExtended ? kExtDue : kBaseDue)[m_iState])
            process(index);
        ++m_iCount;
    }
    if (m_bEndPending && m_bInFrame) {
        EmitRecord();
        m_bInFrame = m_bEndPending = false;
        m_iCount = 0;
    }
    return true;
}

void cPACAN_FWData::afterData()
{
    m_iCrcBytes = 0;
    if (m_bFdf) {
        // The CRC has 17 bits up to 16 data bytes and 21 above. ISO frames carry a stuff count
        // byte in front, read in state 5; others go straight to the CRC.
        m_iCrcLength = m_iLength <= 16 ? 17 : 21;
        m_iCrcBits = 0;
        m_iState = isoCrc() ? 5 : 6;
    } else {
        m_iState = 4;
    }
}

void cPACAN_FWData::process(int index)
{
    cCANStat *stat = Stat();
    const uint8_t *b = m_bytes;
    switch (m_iState) {
    case 0:
        // The state stays 0, so EmitRecord lists an overload or error frame as cut, with its kind
        // alone.
        if (m_uErrorCode == 8 || m_uErrorCode == 9) {
            m_iKind = m_uErrorCode == 8 ? Overload : ErrorFrame;
            // The frame is counted once, however many bytes it carries.
            if (!m_bCounted && stat)
                stat->CountFrame(m_iKind, 0);
            m_bCounted = true;
            m_bFdf = false;
            return;
        }
        // Five bits from b0 and six from b1: 0x04 and 0x8C give 0x100 | 0x23 = 0x123. In an
        // extended frame these are the upper 11 of 29 bits.
        m_uId = uint32_t(b[0] & 0x1F) << 6 | uint32_t(b[1] >> 2);
        m_bIde = (b[1] & 1) != 0;
        if (m_bIde) {
            m_bFdf = false;
            m_bExtended = true;
            m_iState = 1;
            return;
        }
        m_bRtr = (b[1] & 2) != 0;
        m_iKind = m_bRtr ? Remote : Data;
        m_bHaveId = true;
        if (stat)
            stat->CountFrame(m_iKind, m_uId);
        m_bFdf = false;
        m_iState = 2;
        return;
    case 1:
        // Bits 17 to 10 come from b2, 9 to 2 from b3 and 4 to 0 from b4; the three bits present
        // twice must agree for the OR to hold. 0x37, 0x84 and 0x90 give 0xDC00 | 0x210 | 0x12 =
        // 0xDE12.
        m_uId = m_uId << 18 | uint32_t(b[3]) << 2 | ((uint32_t(b[2]) << 10 | uint32_t(b[4]) >> 3) & 0x3FFFF);
        m_bRtr = (b[4] & 4) != 0;
        m_iKind = m_bRtr ? RemoteExt : DataExt;
        m_bHaveId = true;
        if (stat)
            stat->CountFrame(m_iKind, m_uId);
        m_iState = 2;
        return;
    case 2:
        if (m_bExtended) {
            m_bFdf = (b[4] & 1) != 0;
            const int code = b[5] & 0x0F;
            m_iLength = m_bFdf && (code & 8) ? kFdLength[code & 7] : code;
        } else {
            m_bFdf = (b[2] & 1) != 0;
            m_iLength = DataLength(b);
        }
        m_iDataCount = 0;
        if (m_iKind == Data || m_iKind == DataExt) {
            if (m_iLength > 0)
                m_iState = 3;
            else
                afterData();
        } else {
            m_iState = 4;
        }
        return;
    case 3:
        while (m_iDataCount < m_iLength && m_iDataCount + offset() <= index) {
            m_data[m_iDataCount] = b[m_iDataCount + offset()];
            ++m_iDataCount;
            if (stat)
                stat->CountDataByte(m_uId, m_iKind);
        }
        if (m_iDataCount >= m_iLength)
            afterData();
        return;
    default:
        break;
    }
    // m_iDataCount goes on past the data as the read position: with 2 data bytes in base format
    // the CRC begins at byte 2 + 4 = 6.
    const int at = m_iDataCount + offset();
    const uint8_t v = at <= index ? b[at] : 0;
    switch (m_iState) {
    case 4:
        ++m_iDataCount;
        m_uCrc = m_uCrc << 8 | v;
        if (++m_iCrcBytes == 2) {
            // Drops the delimiter bit below the 15 CRC bits: 0x34 and 0x57 make 0x3457, which
            // shifts to 0x1A2B.
            m_uCrc >>= 1;
            m_iState = 7;
        }
        break;
    case 5:
        ++m_iDataCount;
        m_iStuffCount = kStuffGray[(v >> 1) & 7];
        m_iCrcBits = 0;
        m_iState = 6;
        break;
    case 6:
        ++m_iDataCount;
        m_uCrc = m_uCrc << 8 | v;
        if (m_iCrcBytes < 3)
            m_crcBytes[m_iCrcBytes] = v;
        ++m_iCrcBytes;
        m_iCrcBits += 8;
        if (m_iCrcBits >= m_iCrcLength) {
            const uint32_t c0 = m_crcBytes[0], c1 = m_crcBytes[1], c2 = m_crcBytes[2];
            // Bit 0 of the third byte is left out. That byte adds one bit to a 17-bit CRC and five
            // to a 21-bit one: 0xFF, 0xFF, 0x3E give 0x1FFFFF.
            m_uCrc = m_iCrcLength == 17 ? (c0 << 9 | c1 << 1 | ((c2 >> 1) & 1))
                                        : (c0 << 13 | c1 << 5 | ((c2 >> 1) & 0x1F));
            m_iState = 7;
        }
        break;
    case 7:
        ++m_iDataCount;
        m_bAck = (v & 0x80) != 0;
        m_iState = 8;
        break;
    default:
        break;
    }
}

void cPACAN_FWData::EmitRecord()
{
    if (m_iCount == 0)
        return;
    PAReportRecord r;
    r.m_u64Time = m_u64FrameTime;
    r.m_u8Flags = kComplete;
    r.m_cells[0] = m_iKind;
    if (m_bHaveId && m_iKind < Overload)
        r.m_cells[1] = int(m_uId);
    const bool dataFrame = m_iKind == Data || m_iKind == DataExt;
    // How far the frame got decides the cells: up to state 2 the kind and any identifier, in state
    // 3 the length too, later the rest. An error text marks even a full frame as cut.
    if (m_iState <= 2) {
        r.m_u8Flags = kCut;
    } else {
        if (dataFrame)
            r.m_cells[2] = uint(m_iLength);
        if (m_iState == 3) {
            r.m_u8Flags = kCut;
        } else {
            if (dataFrame)
                r.m_cells[3] = PAMakeDataCell(m_data, uint16_t(m_iLength));
            r.m_cells[4] = int(m_uCrc);
            r.m_cells[5] = m_bAck;
            r.m_cells[6] = m_errorText;
            if (!m_errorText.isEmpty())
                r.m_u8Flags = kCut;
            r.m_cells[7] = m_bFdf && isoCrc() ? QStringLiteral("SC:%1").arg(m_iStuffCount) : QString();
        }
    }
    AddRecord(r);
    if (cCANStat *stat = Stat())
        stat->m_iRecord = int32_t(RecordCount());
}
