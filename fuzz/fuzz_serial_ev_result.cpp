// The serial-bus EV tests' result blob as the oscilloscope program hands it back from its
// project files, read by a three-group test whose header holds the bus mode and by a five-group
// one without it, and by the bus tests themselves (UART, SPI, PDM, I2S, RFFE), whose tables are built
// from what they restored. A refused blob changes nothing; an accepted one saves in bytes that
// load and save again the same, and its work files read inside their lists.
#include "fuzz/FuzzSupport.h"
#include "fuzz/InstantClock.h"
#include "libs/scopeapi/ev/serial/SerialBusEV.h"
#include "libs/scopeapi/ev/serial/i2s/I2sEv.h"
#include "libs/scopeapi/ev/serial/pdm/PdmEv.h"
#include "libs/scopeapi/ev/serial/rffe/RffeEv.h"
#include "libs/scopeapi/ev/serial/spi/SpiEv.h"
#include "libs/scopeapi/ev/serial/uart/UartEv.h"

#include <QStandardItemModel>

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {
QTemporaryDir *g_dir = nullptr;
// A missing or empty work file costs its retries' pauses by design.
fuzz::InstantClock g_clock;
// Saving and the histogram read one work file per acquisition: a blob claiming a long run is
// loaded and checked above, its round trip left to the tests.
constexpr int kMostAcquisitionsWalked = 4096;

// The frame with an evaluation that measures nothing.
class FuzzSerialBus final : public SerialBusEV
{
public:
    FuzzSerialBus(int groups, bool busMode, const QString &folder) : SerialBusEV(groups), m_busMode(busMode)
    {
        m_workFolder = folder;
        QDir().mkpath(folder);
    }
    bool SetSettings(EV_SETTINGS *) override { return true; }
    QString GetStandardName() override { return QStringLiteral("SPI"); }
    int GetStandardType() override { return kSpi; }
    bool ApplyToCtrlPanel(CtrlPanelParam *) override { return true; }
    bool Analyse(EvAnalysisInput *, CtrlPanelParam *, QString, int *, const std::atomic<bool> *) override { return true; }
    QStandardItemModel *GetOverviewModel() override { return nullptr; }
    QStandardItemModel *GetDetailModel(int) override { return nullptr; }

protected:
    bool EvaluateAcquisition(WAVE_DATA *, CtrlPanelParam *) override { return true; }
    bool BlobCarriesBusMode() const override { return m_busMode; }
    const char *ClassName() const override { return "FUZZ_EV"; }

private:
    bool m_busMode;
};

// A test of the standard `name`, or the frame's own with `groups` groups, in a fresh work folder.
std::unique_ptr<SerialBusEV> MakeTest(const QString &name, int groups, bool busMode, const QString &folder)
{
    if (name.isEmpty())
        return std::make_unique<FuzzSerialBus>(groups, busMode, folder + QStringLiteral("Temp/EV/"));
    std::unique_ptr<SerialBusEV> test(dynamic_cast<SerialBusEV *>(VirtualEV::Create(name, folder)));
    if (!test)
        std::abort();
    return test;
}

void RoundTrip(const QByteArray &blob, const QString &name, int groups, bool busMode)
{
    const QString base = g_dir->path() + QStringLiteral("/%1%2/").arg(name.isEmpty() ? QStringLiteral("g") : name.left(3)).arg(groups);
    std::unique_ptr<SerialBusEV> test = MakeTest(name, groups, busMode, base + QStringLiteral("a/"));
    test->ClearResult();
    const QByteArray empty = test->SaveToMEVFile();
    if (!test->LoadFromMEVFile(blob)) {
        if (test->SaveToMEVFile() != empty)
            std::abort();
        return;
    }
    if (test->acquisitionIdx() > kMostAcquisitionsWalked)
        return;
    const QByteArray saved = test->SaveToMEVFile();
    std::unique_ptr<SerialBusEV> again = MakeTest(name, groups, busMode, base + QStringLiteral("b/"));
    again->ClearResult();
    if (!again->LoadFromMEVFile(saved) || again->SaveToMEVFile() != saved)
        std::abort();
    for (int r = 0; r < test->paramRows().size() && r < 4; ++r) {
        QList<EV_PARAM_RECORD> records;
        test->GetParamRecords(1, r, -1, &records);
        int a = 0, p = 0, o = 0;
        test->GetParamIndices(0, r, &a, &p, &o);
        QList<int> bins;
        QList<double> values;
        QList<bool> flags;
        if (test->ReadAcquisitionRecords(r, &bins, 10, &values, &flags) && bins.size() != 10)
            std::abort();
    }
    // A bus test tabulates whatever it restored.
    std::unique_ptr<QStandardItemModel> overview(test->GetOverviewModel());
    if (overview && overview->rowCount() > 0)
        std::unique_ptr<QStandardItemModel>(test->GetDetailModel(0));
    test->GetTestCount();
    test->GetTestFailCount();
    test->TrimToAcqCount(1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    g_dir = new QTemporaryDir();
    setProgramClock(&g_clock);
    RegisterUARTEV();
    RegisterSPIEV();
    RegisterPDMEV();
    RegisterI2SEV();
    RegisterRFFEEV();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray blob(reinterpret_cast<const char *>(data), int(size));
    RoundTrip(blob, QString(), 3, true);
    RoundTrip(blob, QString(), 5, false);
    RoundTrip(blob, QStringLiteral("UART(RS232)"), 5, false);
    RoundTrip(blob, QStringLiteral("SPI"), 3, true);
    RoundTrip(blob, QStringLiteral("PDM"), 3, false);
    RoundTrip(blob, QStringLiteral("I2S"), 3, true);
    RoundTrip(blob, QStringLiteral("MIPI RFFE"), 3, true);
    return 0;
}
