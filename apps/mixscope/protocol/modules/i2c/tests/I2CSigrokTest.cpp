// The same transaction lists as capture words for the module and as SCL/SDA samples for
// sigrok-cli's i2c decoder: every frame's address, R/W, data bytes and acknowledgements agree.
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/modules/i2c/tests/I2CFamilySigrok.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using i2ctest::BusWords;

namespace i2csigroktest {

using i2ctest::Frame;

// Turns the module's report records back into frames that can be compared with sigrok's. Record 0
// is skipped, so frames start at record 1. Cell 1 holds the address as hex text, cell 2 the
// direction and cell 3 the data bytes with their acknowledge flags.
std::vector<Frame> moduleFrames(const BusWords &w)
{
    const std::vector<PAReportRecord> records = i2ctest::ModuleRecords(2240, w);
    std::vector<Frame> frames;
    for (size_t i = 1; i < records.size(); ++i) {
        const PAReportRecord &r = records[i];
        Frame f;
        QString a = r.m_cells[1].toString();
        f.addressNack = a.endsWith(QLatin1Char('*'));
        // The star must go before the hex conversion, since toUInt returns 0 for text it cannot
        // parse.
        if (f.addressNack)
            a.chop(1);
        f.address = a.toUInt(nullptr, 16);
        f.read = r.m_cells[2].toInt() == 2;
        const QByteArray cell = r.m_cells[3].toByteArray();
        // The cell is one leading byte, then n values, then n flags. A cell of 7 bytes gives n =
        // 3, with values at 1 to 3 and flags at 4 to 6; a cell of 0 or 1 byte gives a frame
        // without data.
        const int n = cell.size() > 1 ? (cell.size() - 1) / 2 : 0;
        for (int k = 0; k < n; ++k)
            f.data.emplace_back(uint8_t(cell.at(1 + k)), cell.at(1 + n + k) != 0);
        frames.push_back(f);
    }
    return frames;
}

struct SigrokCase
{
    const char *name;
    std::function<void(BusWords &)> bus;
};

const SigrokCase kCases[] = {
    {"WritesAndReads", [](BusWords &w) { w.Frame({0xA0, 0x01, 0x02}).Frame({0xA1, 0xFF}).Frame({0x3C, 0x00, 0x7E, 0x80}); }},
    {"Nacks", [](BusWords &w) { w.Start().Byte(0xA0, true).Stop().Start().Bytes({0x52, 0x11}).Byte(0x22, true).Stop(); }},
    {"RegisterReadWithRepeatedStart",
     [](BusWords &w) { w.Start().Bytes({0xD0, 0x75}).Restart().Byte(0xD1).Byte(0x68).Byte(0x01, true).Stop(); }},
    {"TwoStartsWithoutStop", [](BusWords &w) { w.Start().Bytes({0x40, 0x10}).Start().Bytes({0x41, 0x20}).Stop(); }},
    {"ReservedAddresses", [](BusWords &w) { w.Frame({0x00, 0x06}).Frame({0x09}).Frame({0xF9, 0x12}); }},
    {"ManyBytes",
     [](BusWords &w) {
         w.Start().Byte(0x90);
         // The values wrap at 256: i = 37 gives 259, sent as 0x03.
         for (int i = 0; i < 300; ++i)
             w.Byte(uint8_t(i * 7));
         w.Stop();
     }},
};

class I2CAgainstSigrok : public ::testing::TestWithParam<SigrokCase>
{
protected:
    void SetUp() override { ASSERT_TRUE(RegisterI2CModule()); }
    // Takes the row out again so that each case registers the module for itself.
    void TearDown() override { PAUnregisterProtocolModule(2240); }
};

TEST_P(I2CAgainstSigrok, FramesAgree)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    BusWords w;
    GetParam().bus(w);
    // The words are decoded only when the helper calls the lambda; w is captured by reference and
    // outlives that call.
    i2ctest::ExpectSigrokFramesAgree(w, "i2c.raw", [&] { return moduleFrames(w); });
}

// Case names become part of the test names, so they must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, I2CAgainstSigrok, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SigrokCase> &i) { return std::string(i.param.name); });

} // namespace i2csigroktest
