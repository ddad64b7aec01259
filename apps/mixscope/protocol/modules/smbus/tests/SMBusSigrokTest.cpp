// The same SMBus transaction lists as capture words for the module and as SCL/SDA samples for
// sigrok-cli's i2c decoder: every segment's address, R/W, bytes and acknowledgements agree; the
// command, byte count, data and PEC cells read back into the bytes of the segment.
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusModule.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"
#include "apps/mixscope/protocol/modules/smbus/tests/SMBusFamilySigrok.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using i2ctest::BusWords;
namespace P = SMBusParamBlock;

namespace smbussigroktest {

using smbusfamilytest::Frame;
using smbusfamilytest::pec;
using smbusfamilytest::SigrokCase;
using smbusfamilytest::sigrokFrames;

// The 3 and 4 are the cell numbers that RowOf reads as command and count.
std::vector<Frame> moduleFrames(const BusWords &w, bool pec)
{
    return smbusfamilytest::ModuleFrames(P::kSMBusProtocolId, w, pec, {3, 4});
}

// Each entry gives a test name, whether the module decodes with PEC, and a function that builds
// the bus traffic. The name becomes part of the test's name, so it must be unique and free of
// spaces.
const SigrokCase kCases[] = {
    {"WriteByteAndWord", false,
     [](BusWords &w) { w.Frame({0x16, 0x03, 0x01, 0x80}).Frame({0x16, 0x09, 0x34, 0x12}).Frame({0x10, 0x01}); }},
    {"ReadWordWithRepeatedStart", false,
     [](BusWords &w) { w.Start().Bytes({0x16, 0x0A}).Restart().Bytes({0x17, 0x38}).Byte(0xFF, true).Stop(); }},
    {"ReadWordWithPec", true,
     [](BusWords &w) {
         // The check byte covers the whole transaction across the repeated start, including the
         // second address byte 0x17.
         w.Start().Bytes({0x16, 0x09}).Restart().Bytes({0x17, 0x34, 0x12}).Byte(pec({0x16, 0x09, 0x17, 0x34, 0x12}), true)
             .Stop();
     }},
    {"BlockReadsWithAndWithoutMatchingCount", false,
     [](BusWords &w) {
         // The first reply announces 3 bytes and sends three; the second announces 4 and stops
         // after two.
         w.Start().Bytes({0x16, 0x20}).Restart().Bytes({0x17, 0x03, 'A', 'B', 'C'}).Stop();
         w.Start().Bytes({0x16, 0x21}).Restart().Bytes({0x17, 0x04, 'A', 'B'}).Stop();
     }},
    {"GoodAndBadPec", true,
     [](BusWords &w) {
         w.Start().Bytes({0x16, 0x09, 0x34, 0x12, pec({0x16, 0x09, 0x34, 0x12})}).Stop();
         // XOR with 0x55 flips four bits, so this byte can't equal the right PEC.
         w.Start().Bytes({0x16, 0x09, 0x34, 0x12, uint8_t(pec({0x16, 0x09, 0x34, 0x12}) ^ 0x55)}).Stop();
     }},
    {"QuickCommandAndNacks", false,
     [](BusWords &w) {
         // Three short transactions: an address alone, an address that is refused, and a write
         // whose last byte is refused.
         w.Start().Byte(0x16).Stop().Start().Byte(0x30, true).Stop().Start().Bytes({0xA0, 0x10}).Byte(0x80, true).Stop();
     }},
    {"ClockStretchingCodes", false,
     [](BusWords &w) {
         // The event words sit between the address and the first data byte, and the bytes on
         // either side must still form one segment.
         w.Start().Byte(0x74).Event(12).Byte(0x01).Stop();
         w.Start().Byte(0x74).Event(13).Bytes({0x01, 0x02}).Stop();
         w.Start().Byte(0x10).Event(14).Byte(0x01).Stop();
     }},
    {"SpdReads", false,
     [](BusWords &w) {
         w.Start().Bytes({0xA0, 0x00}).Restart().Bytes({0xA1, 0x92}).Stop();
         w.Start().Bytes({0xA0, 0x02}).Restart().Bytes({0xA1, 0x0B}).Stop();
     }},
};

class SMBusAgainstSigrok : public ::testing::TestWithParam<SigrokCase>
{
protected:
    // Registration is done anew for each case and undone in TearDown; if it fails, the test body
    // doesn't run.
    void SetUp() override { ASSERT_TRUE(RegisterSMBusModule()); }
    void TearDown() override { PAUnregisterProtocolModule(P::kSMBusProtocolId); }
};

TEST_P(SMBusAgainstSigrok, SegmentsAgree)
{
    // Checked before any traffic is built, since there is nothing to compare with when the tool is
    // absent.
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    BusWords w;
    GetParam().bus(w);
    // The same words feed both decoders, and the PEC flag goes only to the module's side.
    smbusfamilytest::ExpectSigrokFramesAgree(w, "smbus.raw", [&] { return moduleFrames(w, GetParam().pec); });
}

INSTANTIATE_TEST_SUITE_P(Cases, SMBusAgainstSigrok, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SigrokCase> &i) { return std::string(i.param.name); });

} // namespace smbussigroktest
