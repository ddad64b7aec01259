// An instrument's text replies as the stacking drivers read them: numbers (real and integer
// readings), the Hameg/Rohde & Schwarz waveform header fields, the LeCroy state register and
// the fields of a LeCroy waveform descriptor. Besides not crashing: the readings stop inside
// the text, and a header's point count is what its third field reads as. Then a Tektronix
// instrument of a model with a modest memory answers every read of arming, polling and the
// waveform read with the input's bytes: no read goes past the buffer the driver sized, and no
// record is longer than the model's memory. A GW Instek instrument on a serial line does the
// same: its arm, timing and waveform read take the input's bytes, and every channel's share
// the driver hands out lies inside its buffer.
#include "apps/mixscope/stacking/dso/GwDso.h"
#include "apps/mixscope/stacking/dso/HAMEGDso.h"
#include "apps/mixscope/stacking/dso/LeCroyDso2.h"
#include "apps/mixscope/stacking/dso/TekDso.h"
#include "core/seams/ProgramClock.h"
#include "platform/serial/SerialLink.h"
#include "platform/visa/VisaApi.h"

#include <QObject>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The instrument's side: each read takes a length byte and then that many input bytes (fewer
// at the end); an exhausted input times out.
struct FuzzTekWire
{
    const uint8_t *data = nullptr;
    size_t size = 0;
    size_t at = 0;
    std::string identification;
    bool identified = false;
} g_fuzzTekWire;

jxvisa::ViStatus FuzzTekPrintf(jxvisa::ViSession, const char *, ...) { return jxvisa::kSuccess; }
jxvisa::ViStatus FuzzTekQueryf(jxvisa::ViSession, const char *, const char *, ...) { return jxvisa::kSuccess; }
jxvisa::ViStatus FuzzTekRm(jxvisa::ViSession *rm)
{
    *rm = 1;
    return jxvisa::kSuccess;
}
jxvisa::ViStatus FuzzTekFind(jxvisa::ViSession, const char *, jxvisa::ViFindList *, jxvisa::ViUInt32 *, char *)
{
    return jxvisa::kErrorResourceNotFound;
}
jxvisa::ViStatus FuzzTekOpen(jxvisa::ViSession, const char *, jxvisa::ViUInt32, jxvisa::ViUInt32, jxvisa::ViSession *vi)
{
    *vi = 2;
    return jxvisa::kSuccess;
}
jxvisa::ViStatus FuzzTekClose(jxvisa::ViSession) { return jxvisa::kSuccess; }
jxvisa::ViStatus FuzzTekSet(jxvisa::ViSession, jxvisa::ViAttr, jxvisa::ViAttrState) { return jxvisa::kSuccess; }
jxvisa::ViStatus FuzzTekWrite(jxvisa::ViSession, const uint8_t *, jxvisa::ViUInt32 count, jxvisa::ViUInt32 *returned)
{
    if (returned)
        *returned = count;
    return jxvisa::kSuccess;
}
jxvisa::ViStatus FuzzTekRead(jxvisa::ViSession, uint8_t *buffer, jxvisa::ViUInt32 count, jxvisa::ViUInt32 *returned)
{
    FuzzTekWire &w = g_fuzzTekWire;
    *returned = 0;
    if (!w.identified) {
        // The open's identification names the model.
        w.identified = true;
        const size_t n = std::min<size_t>(w.identification.size(), count);
        std::memcpy(buffer, w.identification.data(), n);
        *returned = jxvisa::ViUInt32(n);
        return jxvisa::kSuccess;
    }
    if (w.at >= w.size)
        return jxvisa::kErrorTimeout;
    const size_t want = std::min<size_t>({size_t(w.data[w.at++]), size_t(count), w.size - w.at});
    std::memcpy(buffer, w.data + w.at, want);
    w.at += want;
    *returned = jxvisa::ViUInt32(want);
    return want == count ? jxvisa::kSuccessMaxCount : jxvisa::kSuccess;
}
jxvisa::ViStatus FuzzTekFindNext(jxvisa::ViFindList, char *) { return jxvisa::kErrorResourceNotFound; }
jxvisa::ViStatus FuzzTekFlush(jxvisa::ViSession, uint16_t) { return jxvisa::kSuccess; }

// Waits pass at once.
class FuzzTekClock : public ProgramClock
{
public:
    void sleepMs(qint64 ms) override { now += std::max<qint64>(ms, 0); }
    qint64 elapsedMs() override { return now; }
    void singleShot(qint64, QObject *, std::function<void()>) override {}
    QDateTime currentDateTime() override { return QDateTime(); }
    qint64 now = 0;
};

void FuzzTekDriver(const uint8_t *data, size_t size)
{
    static const jxvisa::VisaApi api = [] {
        jxvisa::VisaApi a;
        a.viOpenDefaultRM = FuzzTekRm;
        a.viFindRsrc = FuzzTekFind;
        a.viOpen = FuzzTekOpen;
        a.viClose = FuzzTekClose;
        a.viSetAttribute = FuzzTekSet;
        a.viRead = FuzzTekRead;
        a.viWrite = FuzzTekWrite;
        a.viPrintf = FuzzTekPrintf;
        a.viScanf = FuzzTekPrintf;
        a.viQueryf = FuzzTekQueryf;
        a.viFlush = FuzzTekFlush;
        a.viFindNext = FuzzTekFindNext;
        return a;
    }();
    static FuzzTekClock clock;
    if (size < 1)
        return;
    // The models whose memory holds at most a million points, so that every input stays quick.
    std::vector<int> rows;
    for (int i = 0; i < kTekModelRows; ++i)
        if (TekModelTable[i].memoryDepth <= 1000000)
            rows.push_back(i);
    const DsoModelInfo &m = TekModelTable[rows[data[0] % rows.size()]];
    g_fuzzTekWire = FuzzTekWire{data + 1, size - 1, 0, std::string("TEKTRONIX,") + m.name + ",C0,v1\n", false};
    setProgramClock(&clock);
    jxvisa::SetVisaLibraryOverride(&api);
    {
        TekDso dso;
        if (dso.open(QStringLiteral("10.0.0.1"), 1)) {
            StackDsoArmRecord arm;
            dso.armSingle(&arm);
            dso.acquisitionStatus();
            dso.isAcquisitionDone();
            dso.readWaveforms();
            if (dso.recordLength(1) > m.memoryDepth + 1)
                std::abort();
            // Each channel's share lies inside the buffer: its first and last byte are read
            // (the sanitizers check them).
            volatile uint8_t touched = 0;
            for (int c = 0; c < dso.analogChannelCount(); ++c) {
                const uint8_t *p = dso.channelSamples(c);
                if (p && dso.recordLength(1) > 0)
                    touched = touched + p[0] + p[dso.recordLength(1) - 1];
            }
            dso.computeChannelExtremes();
        }
    }
    jxvisa::SetVisaLibraryOverride(nullptr);
    setProgramClock(nullptr);
}

// The serial line's far end: the identification names the model, then each read takes a
// length byte (times 16, so that blocks fill) and that many input bytes; an exhausted input
// reads nothing, as a read that timed out.
class FuzzGwLink : public jxserial::SerialLink
{
public:
    FuzzGwLink(const uint8_t *data, size_t size, std::string identification)
        : m_data(data), m_size(size), m_identification(std::move(identification))
    {
    }
    void purge() override {}
    int64_t write(const QByteArray &bytes) override { return bytes.size(); }
    int64_t read(QByteArray *into, int64_t limit, const jxserial::ReplyComplete &) override
    {
        if (!m_identified) {
            m_identified = true;
            into->append(m_identification.data(), int(std::min<int64_t>(limit, int64_t(m_identification.size()))));
            return std::min<int64_t>(limit, int64_t(m_identification.size()));
        }
        if (m_at >= m_size)
            return 0;
        const size_t want = std::min<size_t>({size_t(m_data[m_at++]) * 16, size_t(limit), m_size - m_at});
        into->append(reinterpret_cast<const char *>(m_data + m_at), int(want));
        m_at += want;
        return int64_t(want);
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
    std::string m_identification;
    bool m_identified = false;
};

void FuzzGwDriver(const uint8_t *data, size_t size)
{
    static FuzzTekClock clock;
    if (size < 1)
        return;
    // The models whose memory holds at most two million points, so that every input stays quick.
    std::vector<int> rows;
    for (int i = 0; i < kGwModelRows; ++i)
        if (GwModelTable[i].memoryDepth <= 2000000)
            rows.push_back(i);
    const DsoModelInfo &m = GwModelTable[rows[data[0] % rows.size()]];
    const std::string identification = std::string("GW,") + m.name + ",EL0,V1\n";
    const QStringList ports = {QStringLiteral("/fuzz/serial")};
    jxserial::SetSerialPortLocations(&ports);
    jxserial::SetSerialLinkOpener([&](const QString &, const jxserial::SerialSettings &) {
        return std::unique_ptr<jxserial::SerialLink>(new FuzzGwLink(data + 1, size - 1, identification));
    });
    setProgramClock(&clock);
    {
        GwDso dso;
        if (dso.openDefault()) {
            StackDsoArmRecord arm;
            dso.armSingle(&arm);
            clock.sleepMs(5000);
            dso.acquisitionStatus();
            dso.isAcquisitionDone();
            dso.readWaveforms();
            if (dso.recordLength(1) > m.memoryDepth)
                std::abort();
            volatile int16_t touched = 0;
            for (int c = 0; c < dso.analogChannelCount(); ++c) {
                const auto *p = reinterpret_cast<const int16_t *>(dso.channelSamples(c));
                if (p && dso.recordLength(1) > 0)
                    touched = int16_t(touched + p[0] + p[dso.recordLength(1) - 1]);
            }
            dso.computeChannelExtremes();
            dso.sampleIndexAt(1e-6);
        }
    }
    setProgramClock(nullptr);
    jxserial::SetSerialLinkOpener({});
    jxserial::SetSerialPortLocations(nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The drivers read replies as NUL-terminated texts of at most their buffer's size.
    std::string text(reinterpret_cast<const char *>(data), size > 8191 ? 8191 : size);
    text.resize(std::strlen(text.c_str()));
    const char *reply = text.c_str();
    VisaStackDso::RealReading(reply);
    VisaStackDso::IntegerReading(reply);
    int64_t points = 0, width = 0;
    HamegFamilyDso::HeaderFields(reply, &points, &width);
    const size_t first = text.find(','), second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos && points != -1)
        std::abort();
    if (second != std::string::npos && points != VisaStackDso::IntegerReading(reply + second + 1))
        std::abort();
    LeCroyDso2::StateValue(reply);
    for (const char *key : {"PNTS_PER_SCREEN", "VERTICAL_GAIN", "VERTICAL_OFFSET", "HORIZ_INTERVAL", "HORIZ_OFFSET"})
        LeCroyDso2::DescriptorValue(reply, key);
    FuzzTekDriver(data, size);
    FuzzGwDriver(data, size);
    return 0;
}
