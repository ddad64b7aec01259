// The I3C tests' result blob as the oscilloscope program hands it back from its project files,
// loaded by a MIPI I3C and a JEDEC I3C (DDR5) test. A refused blob changes nothing; an accepted
// one saves in bytes that load and save again the same, and its tables, re-reading, histogram and
// trim stay inside their lists.
#include "fuzz/FuzzSupport.h"
#include "fuzz/InstantClock.h"
#include "libs/scopeapi/ev/i3c/I3cEv.h"

#include <QDir>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {
QTemporaryDir *g_dir = nullptr;
fuzz::InstantClock g_clock;
// Saving and the histogram read one work file per acquisition.
constexpr int kMostAcquisitionsWalked = 4096;

class FuzzI3c final : public I3C_EV
{
public:
    FuzzI3c(bool ddr5, const QString &folder) : I3C_EV(ddr5)
    {
        m_workFolder = folder;
        QDir().mkpath(folder);
    }
};

void RoundTrip(const QByteArray &blob, bool ddr5)
{
    const QString base = g_dir->path() + (ddr5 ? QStringLiteral("/ddr5/") : QStringLiteral("/mipi/"));
    FuzzI3c test(ddr5, base + QStringLiteral("a/Temp/EV/"));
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
    FuzzI3c again(ddr5, base + QStringLiteral("b/Temp/EV/"));
    again.ClearResult();
    if (!again.LoadFromMEVFile(saved) || again.SaveToMEVFile() != saved)
        std::abort();
    std::unique_ptr<QStandardItemModel> overview(test.GetOverviewModel());
    if (!overview || overview->rowCount() > test.paramRows().size())
        std::abort();
    for (int r = 0; r < test.paramRows().size() && r < 4; ++r) {
        std::unique_ptr<QStandardItemModel> detail(test.GetDetailModel(r));
        QList<EV_PARAM_RECORD> records;
        test.GetParamRecords(1, r, -1, &records);
        int a = 0, p = 0, o = 0;
        test.GetParamIndices(0, r, &a, &p, &o);
        QList<int> bins;
        QList<double> values;
        QList<bool> flags;
        if (!test.ReadAcquisitionRecords(r, &bins, 10, &values, &flags) || bins.size() != 10)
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
    RoundTrip(blob, false);
    RoundTrip(blob, true);
    return 0;
}
