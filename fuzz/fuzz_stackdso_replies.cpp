// An instrument's text replies as the stacking drivers read them: numbers (real and integer
// readings), the Hameg/Rohde & Schwarz waveform header fields, the LeCroy state register and
// the fields of a LeCroy waveform descriptor. Besides not crashing: the readings stop inside
// the text, and a header's point count is what its third field reads as. Then an instrument of
// one of the VISA drivers (Agilent, Hameg, Rohde & Schwarz, LeCroy, Tektronix; the first input
// byte chooses, the second the model among those with a modest memory) answers every read of
// arming, polling and the waveform read with the input's bytes: no read goes past the buffer
// the driver sized, and no record is longer than the driver allows. A GW Instek instrument on a
// serial line does the same: its arm, timing and waveform read take the input's bytes, and
// every channel's share the driver hands out lies inside its buffer.
#include "apps/mixscope/stacking/dso/AgiDso.h"
#include "apps/mixscope/stacking/dso/GwDso.h"
#include "apps/mixscope/stacking/dso/HAMEGDso.h"
#include "apps/mixscope/stacking/dso/LeCroyDso2.h"
#include "apps/mixscope/stacking/dso/RSDso.h"
#include "apps/mixscope/stacking/dso/TekDso.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/ProgramClock.h"
#include "fuzz/FuzzWidgets.h"
#include "fuzz/InstantClock.h"
#include "platform/serial/SerialLink.h"
#include "platform/visa/VisaApi.h"

#include <QDialog>
#include <QMessageBox>
#include <QObject>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The instrument's side: each read takes a length byte and then that many input bytes (fewer
// at the end); an exhausted input times out.
struct FuzzVisaWire
{
    const uint8_t *data = nullptr;
    size_t size = 0;
    size_t at = 0;
    std::string identification;
    bool identified = false;
} g_fuzzVisaWire;

jxvisa::ViStatus FuzzVisaPrintf(jxvisa::ViSession, const char *, ...) { return jxvisa::kSuccess; }
jxvisa::ViStatus FuzzVisaQueryf(jxvisa::ViSession, const char *, const char *, ...) { return jxvisa::kSuccess; }
jxvisa::ViStatus FuzzVisaRm(jxvisa::ViSession *rm)
{
    *rm = 1;
    return jxvisa::kSuccess;
}
jxvisa::ViStatus FuzzVisaFind(jxvisa::ViSession, const char *, jxvisa::ViFindList *, jxvisa::ViUInt32 *, char *)
{
    return jxvisa::kErrorResourceNotFound;
}
jxvisa::ViStatus FuzzVisaOpen(jxvisa::ViSession, const char *, jxvisa::ViUInt32, jxvisa::ViUInt32, jxvisa::ViSession *vi)
{
    *vi = 2;
    return jxvisa::kSuccess;
}
jxvisa::ViStatus FuzzVisaClose(jxvisa::ViSession) { return jxvisa::kSuccess; }
jxvisa::ViStatus FuzzVisaSet(jxvisa::ViSession, jxvisa::ViAttr, jxvisa::ViAttrState) { return jxvisa::kSuccess; }
jxvisa::ViStatus FuzzVisaWrite(jxvisa::ViSession, const uint8_t *, jxvisa::ViUInt32 count, jxvisa::ViUInt32 *returned)
{
    if (returned)
        *returned = count;
    return jxvisa::kSuccess;
}
jxvisa::ViStatus FuzzVisaRead(jxvisa::ViSession, uint8_t *buffer, jxvisa::ViUInt32 count, jxvisa::ViUInt32 *returned)
{
    FuzzVisaWire &w = g_fuzzVisaWire;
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
jxvisa::ViStatus FuzzVisaFindNext(jxvisa::ViFindList, char *) { return jxvisa::kErrorResourceNotFound; }
jxvisa::ViStatus FuzzVisaFlush(jxvisa::ViSession, uint16_t) { return jxvisa::kSuccess; }

// The connection report of an instrument that names no known model closes at once.
class FuzzClosedDialogs : public ModalDialogs
{
public:
    int execMessageBox(QMessageBox &) override { return QMessageBox::Ok; }
    int execDialog(QDialog &) override { return QDialog::Rejected; }
};

// A VISA driver, its model table and the identification its instruments print for a row.
struct FuzzVisaMaker
{
    const DsoModelInfo *table;
    int rows;
    std::function<std::unique_ptr<VisaStackDso>()> make;
    std::function<std::string(int row)> identification;
};

// The Rohde & Schwarz identification prints an order number: the first that names the row.
std::string FuzzRsIdentification(int row)
{
    for (const RsOrderNumber &o : RsOrderNumberTable)
        if (std::strcmp(o.model, RsModelTable[row].name) == 0)
            return std::string("Rohde&Schwarz,RTx,") + o.text + "/100938,4.70\n";
    return std::string("Rohde&Schwarz,") + RsModelTable[row].name + ",0,4.70\n";
}

const std::vector<FuzzVisaMaker> &FuzzVisaMakers()
{
    static const std::vector<FuzzVisaMaker> makers = {
        {AgiModelTable, kAgiModelRows, [] { return std::make_unique<AgiDso>(); },
         [](int row) { return std::string("AGILENT TECHNOLOGIES,") + AgiModelTable[row].name + ",MY0,06.16\n"; }},
        {HamegModelTable, kHamegModelRows, [] { return std::make_unique<HAMEGDso>(); },
         [](int row) { return std::string("HAMEG,") + HamegModelTable[row].name + ",0,05.527\n"; }},
        {RsModelTable, kRsModelRows, [] { return std::make_unique<RSDso>(); }, FuzzRsIdentification},
        {LeCroyModelTable, kLeCroyModelRows, [] { return std::make_unique<LeCroyDso2>(); },
         [](int row) { return std::string("LECROY,") + LeCroyModelTable[row].name + ",LCRY0,6.0\n"; }},
        {TekModelTable, kTekModelRows, [] { return std::make_unique<TekDso>(); },
         [](int row) { return std::string("TEKTRONIX,") + TekModelTable[row].name + ",C0,v1\n"; }},
    };
    return makers;
}

void FuzzVisaDriver(const uint8_t *data, size_t size)
{
    static const jxvisa::VisaApi api = [] {
        jxvisa::VisaApi a;
        a.viOpenDefaultRM = FuzzVisaRm;
        a.viFindRsrc = FuzzVisaFind;
        a.viOpen = FuzzVisaOpen;
        a.viClose = FuzzVisaClose;
        a.viSetAttribute = FuzzVisaSet;
        a.viRead = FuzzVisaRead;
        a.viWrite = FuzzVisaWrite;
        a.viPrintf = FuzzVisaPrintf;
        a.viScanf = FuzzVisaPrintf;
        a.viQueryf = FuzzVisaQueryf;
        a.viFlush = FuzzVisaFlush;
        a.viFindNext = FuzzVisaFindNext;
        return a;
    }();
    static fuzz::InstantClock clock;
    if (size < 2)
        return;
    const FuzzVisaMaker &maker = FuzzVisaMakers()[data[0] % FuzzVisaMakers().size()];
    // The models whose memory holds at most a million points, so that every input stays quick.
    std::vector<int> rows;
    for (int i = 0; i < maker.rows; ++i)
        if (maker.table[i].memoryDepth <= 1000000)
            rows.push_back(i);
    if (rows.empty())
        return;
    const int row = rows[data[1] % rows.size()];
    const DsoModelInfo &m = maker.table[row];
    g_fuzzVisaWire = FuzzVisaWire{data + 2, size - 2, 0, maker.identification(row), false};
    setProgramClock(&clock);
    jxvisa::SetVisaLibraryOverride(&api);
    {
        const std::unique_ptr<VisaStackDso> dso = maker.make();
        if (dso->open(QStringLiteral("10.0.0.1"), 1)) {
            StackDsoArmRecord arm;
            dso->armSingle(&arm);
            dso->acquisitionStatus();
            dso->isAcquisitionDone();
            dso->readWaveforms();
            // A record may reach the larger of the model's memory and eight million points (one
            // more over a serial link), never beyond.
            if (dso->recordLength(1) > std::max<int64_t>(m.memoryDepth, 8000000) + 1)
                std::abort();
            // Each channel's share lies inside the buffer: its first and last byte are read
            // (the sanitizers check them).
            volatile uint8_t touched = 0;
            for (int c = 0; c < dso->analogChannelCount(); ++c) {
                const uint8_t *p = dso->channelSamples(c);
                if (p && dso->recordLength(1) > 0)
                    touched = touched + p[0] + p[dso->recordLength(1) - 1];
            }
            dso->computeChannelExtremes();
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
    static fuzz::InstantClock clock;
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

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartOffscreenApplication("fuzz_stackdso_replies");
    static FuzzClosedDialogs dialogs;
    setModalDialogs(&dialogs);
    return 0;
}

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
    FuzzVisaDriver(data, size);
    FuzzGwDriver(data, size);
    return 0;
}
