/*
 * Turns captured words into LTPI frames, records and statistics. Each word carries one Rx and one
 * Tx symbol; ParseWord hands them to CollectByte, which gathers 16 bytes per direction from a
 * comma onwards, and FinishFrame then checks, classifies, lists and counts the frame and passes
 * default I/O frames on to tunnel decoding. BeginCapture must run before the first word, since the
 * CRC tallies, the learned data rate and the frame positions carry over from word to word. In
 * raw-waveform mode the words bypass all this and go to FeedRawWaveform as samples.
 */
#include "apps/mixscope/protocol/modules/ltpi/cPALTPI_FWData.h"

#include "apps/mixscope/protocol/capture/PAWaveSink.h"
#include "apps/mixscope/protocol/modules/ltpi/LTPIFrameText.h"
#include "apps/mixscope/protocol/modules/ltpi/cLTPIParam.h"
#include "apps/mixscope/protocol/modules/ltpi/cLTPIStat.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

#include <QMutexLocker>

#include <cstring>

namespace P = LTPIParamBlock;

namespace {

// Describes the word by top bit and width, Rx in the upper half and Tx in the lower: 23 and 8
// stand for bits 23..16. The empty last entry ends the list. The next call on the same thread
// overwrites it.
const CaptureWordField *ltpiLayoutOf(LTPIWordFields &f)
{
    static thread_local CaptureWordField list[11];
    list[0] = {&f.rxValid, 31, 1, 0, 0};
    list[1] = {&f.rxCodeErr1, 30, 1, 0, 0};
    list[2] = {&f.rxCodeErr2, 29, 1, 0, 0};
    list[3] = {&f.rxK, 24, 1, 0, 0};
    list[4] = {&f.rxByte, 23, 8, 0, 0};
    list[5] = {&f.txValid, 15, 1, 0, 0};
    list[6] = {&f.txCodeErr1, 14, 1, 0, 0};
    list[7] = {&f.txCodeErr2, 13, 1, 0, 0};
    list[8] = {&f.txK, 8, 1, 0, 0};
    list[9] = {&f.txByte, 7, 8, 0, 0};
    list[10] = {};
    return list;
}

// The 8b/10b control codes K28.5, K28.6 and K28.7. The byte values also occur as plain data, so
// callers test the K flag too.
bool ltpiIsComma(uint32_t b) { return b == 0xBC || b == 0xDC || b == 0xFC; }

} // namespace

cPALTPI_FWData::cPALTPI_FWData(PAProtocolSession *session, int columnCount)
    : cPAFWData(session), m_iColumns(columnCount)
{
    SetWordLayout(ltpiLayoutOf(m_w));
    ResetTunnels();
}

cPALTPI_FWData::~cPALTPI_FWData() = default;

cLTPIParam *cPALTPI_FWData::Param() const
{
    // The cast relies on the session having been set up with an LTPI parameter set; without a
    // session the result is null, and Option then returns its fallback.
    return Session() ? static_cast<cLTPIParam *>(Session()->m_pParam.get()) : nullptr;
}

cLTPIStat *cPALTPI_FWData::Stat(int table) const
{
    if (!Session())
        return nullptr;
    return static_cast<cLTPIStat *>(table == 1 ? Session()->m_pStat2.get() : Session()->m_pStat.get());
}

int32_t cPALTPI_FWData::Option(int offset, int32_t fallback) const
{
    const cLTPIParam *p = Param();
    return p ? p->Field(offset) : fallback;
}

QString cPALTPI_FWData::FrameSpeed(uint64_t start) const
{
    // FinishFrame fills the map under the same lock. A start time without an entry gives an empty
    // text.
    QMutexLocker lock(&m_speedLock);
    return m_frameSpeeds.value(start);
}

void cPALTPI_FWData::BeginCapture(int64_t length, bool waveform)
{
    Prepare(length, waveform, 19, true);
    if (cLTPIStat *s = Stat(0))
        s->m_iRecord = int32_t(RecordCount());
    if (cLTPIStat *s = Stat(1))
        s->m_iRecord = int32_t(RecordCount2());
    for (int d = 0; d < 2; ++d) {
        // Position 0 means waiting for a comma, so bytes before the first comma are dropped.
        m_pos[d] = 0;
        m_end[d] = 0;
    }
    m_iCrcMatches = m_iCrcMatchesReflected = 0;
    m_iCrcReflected = 0;
    // -1 means no Link Speed frame has been seen yet.
    m_iLinkDdr = -1;
    {
        QMutexLocker lock(&m_speedLock);
        m_frameSpeeds.clear();
    }
    ResetTunnels();
    m_u64RawPosition = 0;
    m_u64TriggerTime = 0;
    m_fTriggerSeen = false;
}

bool cPALTPI_FWData::ParseWord()
{
    // Only the first trigger word sets the time; later ones are ignored.
    if (Trigger() && !m_fTriggerSeen) {
        m_fTriggerSeen = true;
        m_u64TriggerTime = Time();
    }
    if (Option(P::kRawWaveform, 0) == 1) {
        FeedRawWaveform(uint32_t(Data()));
        return true;
    }
    const uint64_t t = Time();
    {
        const bool k = m_w.rxK && ltpiIsComma(m_w.rxByte);
        const bool e = m_w.rxCodeErr1 || m_w.rxCodeErr2;
        // A symbol with a code error is taken even without its valid flag, so it keeps its place
        // and the bytes after it do not move up.
        if (m_w.rxValid || k || e)
            CollectByte(1, uint8_t(m_w.rxByte), k, e, t);
    }
    {
        const bool k = m_w.txK && ltpiIsComma(m_w.txByte);
        const bool e = m_w.txCodeErr1 || m_w.txCodeErr2;
        if (m_w.txValid || k || e)
            CollectByte(0, uint8_t(m_w.txByte), k, e, t);
    }
    return true;
}

void cPALTPI_FWData::CollectByte(int d, uint8_t byte, bool k, bool e, uint64_t t)
{
    // A comma starts a new frame at any position, and a partly collected one is dropped without a
    // record.
    if (k) {
        m_frame[d][0] = byte;
        m_err[d][0] = e ? 1 : 0;
        m_start[d] = t;
        m_pos[d] = 1;
        return;
    }
    const int p = m_pos[d];
    if (p == 0 || p >= 16)
        return;
    m_frame[d][p] = byte;
    m_err[d][p] = e ? 1 : 0;
    if (p == 15)
        m_end[d] = t;
    m_pos[d] = p + 1;
    if (p == 15) {
        FinishFrame(d);
        // Back to waiting, so bytes after the sixteenth are skipped until the next comma.
        m_pos[d] = 0;
    }
}

void cPALTPI_FWData::FinishFrame(int d)
{
    const uint8_t *f = m_frame[d];
    const bool plainOk = LTPICheckCrc(false, f);
    const bool reflectedOk = LTPICheckCrc(true, f);
    m_iCrcMatches += plainOk ? 1 : 0;
    m_iCrcMatchesReflected += reflectedOk ? 1 : 0;
    // Both CRC bit orders are tried on each frame and the one with more matches so far decides; a
    // tie goes to the plain order. The current frame is tallied first, so an opening frame that
    // matches only the reflected order (0 to 1) is already judged by it. Frames listed earlier are
    // not judged again.
    const bool reflected = m_iCrcMatchesReflected > m_iCrcMatches;
    m_iCrcReflected = reflected ? 1 : 0;
    const bool good = reflected ? reflectedOk : plainOk;
    bool codeError = false;
    for (int i = 0; i < 16; ++i)
        codeError = codeError || m_err[d][i] != 0;
    const LTPIFrameClass c = LTPIClassifyFrame(f);
    const QString info = LTPIFrameInfoText(f, c.type);
    if (c.type == kLTPILinkSpeed)
        m_iLinkDdr = (f[4] >> 7) & 1;
    // A rate learned from a Link Speed frame goes before the parameter. Setting 2 with nothing
    // learned yet counts as SDR.
    int32_t rate = m_iLinkDdr >= 0 ? m_iLinkDdr : Option(P::kRateMode, 2);
    if (rate == 2)
        rate = 0;
    const bool ddr = rate == 1;
    // First to last byte spans 15 symbols of 10 bits, so 150 clocks at SDR or 75 at DDR. A span of
    // 1,500,000 time units gives 100 at SDR and 50 at DDR. Without a positive span x stays 0,
    // which avoids a division by zero.
    double x = 0;
    if (m_end[d] > m_start[d])
        x = (ddr ? 75.0 : 150.0) * 1000000.0 / double(m_end[d] - m_start[d]);
    const int s = LTPINearestSpeed(x);
    const QString speed = s >= 0 ? QStringLiteral("  %1 %2").arg(QLatin1String(kLTPISpeedTable[s].text),
                                                                 ddr ? QStringLiteral("DDR") : QStringLiteral("SDR"))
                                 : QString();
    if (Option(P::kListFrames, 1) != 0) {
        PAReportRecord r;
        r.m_u64Time = m_start[d];
        // The flags need both a good CRC and clean symbols, while the status cell below reports
        // the CRC alone; a code error shows up in the info text.
        r.m_u8Flags = good && !codeError ? 15 : 0;
        r.m_cells[0] = d;
        r.m_cells[1] = c.frame;
        r.m_cells[2] = c.subtype;
        QByteArray data(1, char(3));
        data.append(reinterpret_cast<const char *>(f), 16);
        r.m_cells[3] = data;
        r.m_cells[4] = good ? QStringLiteral("OK") : QStringLiteral("Error");
        QString text = info;
        if (codeError)
            text += text.isEmpty() ? QStringLiteral("[code err]") : QStringLiteral("  [code err]");
        text += speed;
        r.m_cells[5] = text;
        // Stored before the record is added, so the speed can be looked up as soon as the record
        // exists.
        if (!speed.isEmpty()) {
            QMutexLocker lock(&m_speedLock);
            m_frameSpeeds.insert(m_start[d], speed.trimmed());
        }
        // The frame is counted only if AddRecord raised the record count; otherwise after - 1
        // would point the statistics at an older record.
        const uint64_t before = RecordCount();
        AddRecord(r);
        ++Counter();
        const uint64_t after = RecordCount();
        if (cLTPIStat *st = Stat(0)) {
            st->m_iRecord = int32_t(after);
            if (after > before)
                st->CountFrame(d, s, rate, c.type, int32_t(after - 1));
        }
    }
    // Does not depend on the listing switch or the CRC result: tunnels are decoded even when
    // frames are not listed.
    if (Option(P::kDecodeTunnels, 1) != 0 && c.type == kLTPIDefaultIo)
        DecodeIoFrame(d, f, m_start[d]);
}

void cPALTPI_FWData::FeedRawWaveform(uint32_t word)
{
    const cLTPIParam *p = Param();
    PAWaveSink *sink = static_cast<PAWaveSink *>(Output(2));
    // A word holds eight samples of four bits, the earliest in the top nibble.
    for (int n = 7; n >= 0; --n) {
        const uint32_t nibble = (word >> (4 * n)) & 0xF;
        uint32_t sample = 0;
        // Moves each signal's bit to its probe input, with input 32 as bit 0. Nibble 0x2 (Tx DATA)
        // on input 35 gives sample 0x8.
        for (int f = 0; f < 4; ++f)
            if (nibble & (1u << f))
                sample |= 1u << ((p ? p->SignalInput(f) : 32 + f) & 31);
        SampleValue() = sample;
        if (RawMode() && sink)
            sink->Advance(m_u64RawPosition, &sample, 4);
        // Advances even when no sink takes the sample, so positions keep counting samples from the
        // start of the capture.
        ++m_u64RawPosition;
    }
}
