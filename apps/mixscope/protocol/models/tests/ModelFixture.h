#pragma once
// A table model over a session of the single-table test module, with a column table of our own
// (time, a marked byte number, a byte-array cell, a text) and records appended the way the
// decoder appends them: under the table lock.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/testing/TestModules.h"

#include <QMutexLocker>

#include <gtest/gtest.h>

#include <memory>

namespace models_test {

inline const PAColumnDesc kTestColumns[] = {{1, 2, "Time", 200, 0, {}},
                                            {6, 3, "Number", 80, 0, {}},
                                            {3, 4, "Data", 300, 1, {}},
                                            {1, 1, "Text", 100, 0, {}},
                                            {0, 0, "", 0, 0, {}}};

inline PAReportRecord MakeRecord(uint64_t time, uint8_t flags = 15, QVariant cell0 = QVariant())
{
    PAReportRecord r;
    r.m_u64Time = time;
    r.m_u8Flags = flags;
    r.m_cells[0] = cell0;
    return r;
}

struct ModelFixture : ::testing::Test
{
    void SetUp() override { Build(2240, kTestColumns, {"Time", "Number", "Data", "Text"}, {1, 6, 3, 1}); }
    // A session of the module registered under id, with these columns, and its model.
    void Build(uint32_t id, const PAColumnDesc *columns, const QStringList &titles, const QList<int> &types)
    {
        RegisterAllTestModules();
        ASSERT_EQ(session.Create(id), 1);
        session.m_pColumns = std::make_unique<PAColumnTable>(columns);
        model = std::make_unique<PADataModel>(&session, nullptr, nullptr, 0);
        model->SetColumns(titles, types);
        model->RowLists(nullptr, nullptr);
        model->ApplyTimeMode(0);
    }
    void TearDown() override
    {
        model.reset();
        session.Release();
        UnregisterAllTestModules();
    }
    void Append(const PAReportRecord &r)
    {
        QMutexLocker lock(model->TableLock());
        model->Store()->Append(&r);
    }
    QVariant At(int row, int column, int role = Qt::DisplayRole) const
    {
        return model->data(model->index(row, column), role);
    }
    PAProtocolSession session;
    std::unique_ptr<PADataModel> model;
};

} // namespace models_test
