// An I3C test's per-acquisition result file as the work folder holds it after a crash or a
// full disk: read back by the edge marks of one acquisition and by the histogram of every
// stored one. Neither reads past the file; the marks come from the records of their parameter
// and acquisition only, and the histogram has the asked bins.
#include "fuzz/FuzzSupport.h"
#include "fuzz/InstantClock.h"
#include "libs/scopeapi/ev/i3c/I3cEv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>

namespace {
QTemporaryDir *g_dir = nullptr;
fuzz::InstantClock g_clock;

// A test with every parameter of its first rows tested and two acquisitions counted.
class FuzzI3c final : public I3C_EV
{
public:
    explicit FuzzI3c(const QString &folder)
    {
        m_workFolder = folder;
        QDir().mkpath(folder);
        EV_SETTINGS s;
        std::memset(s.limitBlock, 0, sizeof s.limitBlock);
        std::memset(s.busBlockA, 0, sizeof s.busBlockA);
        s.limitBlock[50] = 0x07;
        std::memset(s.limitBlock + 904, 0xFF, 7);
        s.limitBlock[946] = 0x03;
        s.limitBlock[947] = 0x01;
        SetSettings(&s);
        m_iAcquisitionIdx = 2;
    }
};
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
    FuzzI3c test(g_dir->path() + QStringLiteral("/Temp/EV/"));
    for (int a = 1; a <= 2; ++a) {
        QFile f(test.WorkFilePath(a));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    for (int r = 0; r < test.paramRows().size(); ++r) {
        QList<EV_PARAM_RECORD> marks;
        if (test.GetParamRecords(2, r, -1, &marks) && qint64(marks.size()) * 108 > qint64(size))
            std::abort();
        QList<int> bins;
        QList<double> values;
        QList<bool> flags;
        if (!test.ReadAcquisitionRecords(r, &bins, 10, &values, &flags) || bins.size() != 10)
            std::abort();
        qint64 counted = 0;
        for (int b : bins)
            counted += b;
        if (counted * 108 > qint64(size))
            std::abort();
    }
    return 0;
}
