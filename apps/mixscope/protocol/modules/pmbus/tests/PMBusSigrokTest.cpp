// The same PMBus transaction lists as capture words for the module and as SCL/SDA samples for
// sigrok-cli's i2c decoder: every frame's address, R/W, bytes and acknowledgements agree, the
// command, extended command, data and PEC cells read back into the bytes of the frame.
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/modules/pmbus/PMBusModule.h"
#include "apps/mixscope/protocol/modules/pmbus/cPMBusParam.h"
#include "apps/mixscope/protocol/modules/smbus/tests/SMBusFamilySigrok.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using i2ctest::BusWords;
namespace P = PMBusParamBlock;

namespace pmbussigroktest {

using smbusfamilytest::Frame;
using smbusfamilytest::pec;
using smbusfamilytest::SigrokCase;
using smbusfamilytest::sigrokFrames;

std::vector<Frame> moduleFrames(const BusWords &w, bool pec)
{
    return smbusfamilytest::ModuleFrames(P::kProtocolId, w, pec, {4, 3});
}

const SigrokCase kCases[] = {
    {"WriteByteAndWord", false,
     [](BusWords &w) { w.Frame({0xB4, 0x01, 0x80}).Frame({0xB4, 0x21, 0x00, 0x0A}).Frame({0x20, 0x03}); }},
    {"ReadWordWithPec", true,
     [](BusWords &w) {
         w.Start().Bytes({0xB4, 0x79}).Restart().Bytes({0xB5, 0x42, 0x80}).Byte(pec({0xB4, 0x79, 0xB5, 0x42, 0x80}), true)
             .Stop();
     }},
    {"BlockReadAndBadPec", true,
     [](BusWords &w) {
         w.Start().Bytes({0xB4, 0x9A}).Restart().Bytes({0xB5, 0x03, 'A', 'B', 'C', 0x00}).Stop();
         w.Start().Bytes({0xB4, 0x21, 0x00, 0x0A, uint8_t(pec({0xB4, 0x21, 0x00, 0x0A}) ^ 0x55)}).Stop();
     }},
    {"QuickCommandAndNacks", false,
     [](BusWords &w) { w.Start().Byte(0xB4).Stop().Start().Byte(0x30, true).Stop().Start().Bytes({0xB4, 0x10}).Byte(0x80, true).Stop(); }},
    {"ExtendedCommand", true,
     [](BusWords &w) { w.Start().Bytes({0xB4, 0xFE, 0x05, 0x11, pec({0xB4, 0xFE, 0x05, 0x11})}).Stop(); }},
};

class PMBusAgainstSigrok : public ::testing::TestWithParam<SigrokCase>
{
protected:
    void SetUp() override { ASSERT_TRUE(RegisterPMBusModule()); }
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }
};

TEST_P(PMBusAgainstSigrok, FramesAgree)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    BusWords w;
    GetParam().bus(w);
    w.Start();   // the last frame closes at the next START
    smbusfamilytest::ExpectSigrokFramesAgree(w, "pmbus.raw", [&] { return moduleFrames(w, GetParam().pec); });
}

INSTANTIATE_TEST_SUITE_P(Cases, PMBusAgainstSigrok, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SigrokCase> &i) { return std::string(i.param.name); });

} // namespace pmbussigroktest
