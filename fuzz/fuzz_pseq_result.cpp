// The power-sequence test's result blob as the oscilloscope program hands it back from its
// project files. A refused blob changes nothing; an accepted one writes itself again in the same
// bytes, and its detail models read inside their lists.
#include "fuzz/FuzzSupport.h"
#include "libs/scopeapi/powerseq/PowerSeqTest.h"

#include <QAbstractItemModel>
#include <QStandardItemModel>

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray blob(reinterpret_cast<const char *>(data), int(size));
    PowerSeqTest test;
    const QByteArray empty = test.SaveToMEVFile();
    if (!test.LoadFromMEVFile(blob)) {
        if (test.SaveToMEVFile() != empty)
            std::abort();
        return 0;
    }
    PowerSeqTest again;
    if (!again.LoadFromMEVFile(test.SaveToMEVFile()) || again.SaveToMEVFile() != test.SaveToMEVFile())
        std::abort();
    for (int a = -1; a < test.Acquisitions().size() && a < 4; ++a) {
        std::unique_ptr<QAbstractItemModel> m(test.GetDetailModel(a));
        for (int r = 0; r < m->rowCount() && r < 8; ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                for (int role : {Qt::DisplayRole, Qt::BackgroundRole, Qt::ForegroundRole, Qt::UserRole})
                    (void)m->index(r, c).data(role);
    }
    std::unique_ptr<QStandardItemModel> overview(test.GetOverviewModel(0));
    std::unique_ptr<QStandardItemModel> counts(test.GetOverviewModel(1));
    return 0;
}
