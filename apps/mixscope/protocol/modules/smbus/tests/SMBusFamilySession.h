#pragma once
// What the SMBus family's module tests (SMBus, and PMBus on top of it) share: a session that
// switches PEC checking and reads the list back as the table's rows, a case of the table of bus
// transactions, and that table's one test, which decodes each case's bus and compares the rows.

#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace smbusfamilytest {

// Base: the module's session fixture; RowOf: how the module's table shows one record.
template <typename Base, typename Row, Row (*RowOf)(const PAReportRecord &)>
struct SMBusFamilySession : Base
{
    void setPec(bool on) { PAParamBlock::Put<int32_t>(this->block(), SMBusFamilyParamBlock::kPecOn, on ? 1 : 0); }
    std::vector<Row> rows()
    {
        std::vector<Row> out;
        for (uint64_t i = 0; i < this->list.GetCount(); ++i)
            out.push_back(RowOf(*this->list.GetAt(i)));
        return out;
    }
};

// One named list of bus transactions, decoded with PEC checking on or off, and the rows it gives.
template <typename Row>
struct BusCase
{
    const char *name;
    bool pecOn;
    std::function<void(i2ctest::BusWords &)> bus;
    std::vector<Row> expected;
};

} // namespace smbusfamilytest

// The table's test Suite.Records over Session (an SMBusFamilySession with its decode(words)),
// one named row per case of the array CaseArray, instantiated as "Cases".
#define SMBUS_FAMILY_BUS_CASES(Suite, Session, Case, CaseArray)                                                     \
    class Suite : public Session, public ::testing::WithParamInterface<Case>                                      \
    {                                                                                                             \
    };                                                                                                            \
    TEST_P(Suite, Records)                                                                                        \
    {                                                                                                             \
        const Case &c = GetParam();                                                                               \
        setPec(c.pecOn);                                                                                          \
        i2ctest::BusWords w;                                                                                      \
        c.bus(w);                                                                                                 \
        decode(w);                                                                                                \
        EXPECT_EQ(rows(), c.expected);                                                                            \
    }                                                                                                             \
    INSTANTIATE_TEST_SUITE_P(Cases, Suite, ::testing::ValuesIn(CaseArray),                                        \
                             [](const ::testing::TestParamInfo<Case> &i) { return std::string(i.param.name); })
