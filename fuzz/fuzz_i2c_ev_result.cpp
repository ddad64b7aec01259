// The I2C test's result blob as the oscilloscope program hands it back from its project files.
// A refused blob changes nothing; an accepted one saves in bytes that load and save again the
// same, and its tables and occurrence records read inside their lists.
#include "fuzz/FuzzSupport.h"
#include "fuzz/InstantClock.h"
#include "libs/scopeapi/ev/i2c/I2cEv.h"

#include <QStandardItemModel>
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
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    g_dir = new QTemporaryDir();
    RegisterI2CEV();
    setProgramClock(&g_clock);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray blob(reinterpret_cast<const char *>(data), int(size));
    std::unique_ptr<I2C_EV> test(static_cast<I2C_EV *>(VirtualEV::Create("I2C", g_dir->path() + "/a/")));
    test->ClearResult();
    const QByteArray empty = test->SaveToMEVFile();
    if (!test->LoadFromMEVFile(blob)) {
        if (test->SaveToMEVFile() != empty)
            std::abort();
        return 0;
    }
    if (test->acquisitionIdx() > kMostAcquisitionsWalked)
        return 0;
    const QByteArray saved = test->SaveToMEVFile();
    std::unique_ptr<I2C_EV> again(static_cast<I2C_EV *>(VirtualEV::Create("I2C", g_dir->path() + "/b/")));
    again->ClearResult();
    if (!again->LoadFromMEVFile(saved) || again->SaveToMEVFile() != saved)
        std::abort();
    std::unique_ptr<QStandardItemModel> overview(test->GetOverviewModel());
    for (int r = 0; r < test->shownRows().size() && r < 4; ++r) {
        std::unique_ptr<QStandardItemModel> detail(test->GetDetailModel(r));
        QList<EV_PARAM_RECORD> records;
        test->GetParamRecords(1, r, -1, &records);
        int a = 0, p = 0, o = 0;
        test->GetParamIndices(0, r, &a, &p, &o);
        QList<int> bins;
        QList<double> values;
        QList<bool> flags;
        test->ReadAcquisitionRecords(r, &bins, 10, &values, &flags);
    }
    test->TrimToAcqCount(1);
    return 0;
}
