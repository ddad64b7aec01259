#pragma once
// The fixture of a protocol module's session tests: the module registered under its id for the
// test, a session of it writing its records into one list in memory, whole captures decoded
// through it, and typed views of the session's parameters, filter and reader.

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"

#include <QMutex>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace patest {

// What a session's firmware block gives for a trigger mode: the call's answer and the block's
// first `size` bytes (the block is freed here).
struct FwResult
{
    int n;
    std::vector<uint8_t> fw;
};

inline FwResult FirmwareConfig(PAProtocolSession &s, uint32_t mode, int size)
{
    uint8_t *b = reinterpret_cast<uint8_t *>(&mode);
    FwResult r;
    r.n = s.GetFwConfig(&b);
    r.fw.assign(b, b + size);
    delete[] b;
    return r;
}

// A hardware record buffer one byte short of `size`: refused and left as it was, the tag written
// anyway; no buffer at all is refused too.
inline void ExpectShortHardwareBufferRefused(PAProtocolSession &s, int size, const char *tag)
{
    std::vector<uint8_t> hw(size_t(size - 1), 0xEE);
    char got[32] = {};
    EXPECT_EQ(s.GetHwConfig(hw.data(), int(hw.size()), got, 0), 0);
    EXPECT_STREQ(got, tag);
    EXPECT_EQ(hw[0], 0xEE);
    EXPECT_EQ(s.GetHwConfig(nullptr, size, nullptr, 0), 0);
}

// A load without a block puts the parameter block back to `defaults` (the protocol id kept); a
// stored block (defaults with 5 in the i32 at probeAt) goes through the core's copy.
inline void ExpectNullLoadResetsAndStoredLoadCopies(PAProtocolSession &s, const std::vector<uint8_t> &defaults,
                                                   int probeAt)
{
    EXPECT_TRUE(s.SetParamBlock(nullptr));
    EXPECT_EQ(std::memcmp(s.GetParamData(), defaults.data(), defaults.size()), 0);
    std::vector<uint8_t> stored = defaults;
    PAParamBlock::Put<int32_t>(stored.data(), probeAt, 5);
    EXPECT_TRUE(s.SetParamBlock(stored.data()));
    EXPECT_EQ(PAParamBlock::Get<int32_t>(s.GetParamData(), probeAt), 5);
}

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
