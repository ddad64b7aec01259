// The serial-bus EV tests' result blob as the oscilloscope program hands it back from its
// project files, read by a three-group test whose header holds the bus mode and by a five-group
// one without it. A refused blob changes nothing; an accepted one saves in bytes that load and
// save again the same, and its work files read inside their lists.
#include "fuzz/FuzzSupport.h"
#include "fuzz/InstantClock.h"
#include "libs/scopeapi/ev/serial/SerialBusEV.h"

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

void RoundTrip(const QByteArray &blob, int groups, bool busMode)
{
    const QString base = g_dir->path() + QStringLiteral("/g%1/").arg(groups);
    FuzzSerialBus test(groups, busMode, base + QStringLiteral("a/Temp/EV/"));
    test.ClearResult();
    const QByteArray empty = test.SaveToMEVFile();
    if (!test.LoadFromMEVFile(blob)) {
        if (test.SaveToMEVFile() != empty)
            std::abort();
        return;
    }
    if (test.acquisitionIdx() > kMostAcquisitionsWalked)
        return;
    const QByteArray saved = test.SaveToMEVFile();
    FuzzSerialBus again(groups, busMode, base + QStringLiteral("b/Temp/EV/"));
    again.ClearResult();
    if (!again.LoadFromMEVFile(saved) || again.SaveToMEVFile() != saved)
        std::abort();
    for (int r = 0; r < test.paramRows().size() && r < 4; ++r) {
        QList<EV_PARAM_RECORD> records;
        test.GetParamRecords(1, r, -1, &records);
        int a = 0, p = 0, o = 0;
        test.GetParamIndices(0, r, &a, &p, &o);
        QList<int> bins;
        QList<double> values;
        QList<bool> flags;
        if (test.ReadAcquisitionRecords(r, &bins, 10, &values, &flags) && bins.size() != 10)
            std::abort();
    }
    test.GetTestCount();
    test.GetTestFailCount();
    test.TrimToAcqCount(1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    g_dir = new QTemporaryDir();
    setProgramClock(&g_clock);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray blob(reinterpret_cast<const char *>(data), int(size));
    RoundTrip(blob, 3, true);
    RoundTrip(blob, 5, false);
    return 0;
}
