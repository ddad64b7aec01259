#pragma once
// The fixture of a protocol module's session tests: the module registered under its id for the
// test, a session of it writing its records into one list in memory, whole captures decoded
// through it, and typed views of the session's parameters, filter and reader.

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"

#include <QMutex>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace patest {

template <uint32_t Id, PAProtocolOps (*Ops)(), typename Param, typename Filter, typename Reader = cPAFWData>
struct ModuleSessionFixture : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(PARegisterProtocolModule(Id, Ops()));
        ASSERT_EQ(session.Create(Id), 1);
        session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    }
    void TearDown() override { PAUnregisterProtocolModule(Id); }

    // One whole capture: the words in one block, then the call that ends it. The records are
    // added to those already listed.
    void decodeCapture(const uint8_t *data, int64_t length)
    {
        session.ResetDecode();
        session.RunProtocolDecode(data, length, 3);
        session.RunProtocolDecode(nullptr, 0, 0);
    }
    // One whole capture of a word list (Data(), Length()) into an emptied record list.
    template <typename Words>
    void decodeAlone(const Words &words)
    {
        list.Clear();
        decodeCapture(words.Data(), words.Length());
    }
    // The listed records from `from` on, each as the test's row text.
    template <typename RowOf>
    std::vector<std::string> rowsBy(RowOf rowOf, uint64_t from = 0)
    {
        std::vector<std::string> out;
        for (uint64_t i = from; i < list.GetCount(); ++i)
            out.push_back(rowOf(*list.GetAt(i)));
        return out;
    }

    uint8_t *block() { return session.GetParamData(); }
    Param &param() { return *static_cast<Param *>(session.m_pParam.get()); }
    Filter &filter() { return *static_cast<Filter *>(session.m_pFilter.get()); }
    Reader &reader() { return *static_cast<Reader *>(session.GetFwData()); }

    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list;
};

} // namespace patest
