// The external function generator over our own VISA transport, against the simulated SCPI
// generator on loopback: the connection's queries, every kind's command block as the instrument
// takes it, and the refusals.
#include "libs/scopehw/calibration/TekAFG.h"
#include "libs/scopehw/core/ZD5T_HW.h"
#include "sim/scpi/SimScpiGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using scopehw::TekAFG;

namespace {
// What the generator receives when a connection is made. Comparisons in these tests are byte for
// byte, including where a newline is absent, as after the query.
const std::string kConnect = "*idn?header off\n*RST\n";
// The ending that kinds 0, 1, 3 and 4 have in common. Kinds 2 and 10 write theirs out because one
// command differs in letter case (VOlT), and a byte comparison sees that.
const std::string kTail = "PHAS:ADJ 0DEG\nFREQ:CONC:STAT ON\nVOLT:CONC:STAT ON\nPHAS:INIT\nSOUR2:PHAS:INIT\nOUTP:STAT ON\nOUTP2:STAT ON\n";
} // namespace

TEST(FunctionGenerator, WithNoUsbInstrumentTheLanResourceIsOpenedAndQueried)
{
    sim::SimScpiGenerator gen;
    // The simulated generator's own resource string takes the place of the default one, so the
    // connection stays on this machine.
    TekAFG afg(QString::fromStdString(gen.resource()), jxvisa::SocketVisa());
    ASSERT_TRUE(afg.connected());
    EXPECT_EQ(afg.error(), 0);
    EXPECT_EQ(gen.receivedAtLeast(kConnect.size()), kConnect);
}

TEST(FunctionGenerator, EveryKindSendsItsBlockFollowedByWait)
{
    // One call of Send and the text it must produce. The factor matters for kind 10, where the
    // second output gets its own amplitude: 0.5 for amplitude 1 and factor 0.5.
    struct Case
    {
        int kind;
        double frequency, amplitude, offset, factor;
        std::string block;
    };
    // Kinds 3 and 4 ignore their arguments: 5, 5, 5 gives the same block as zeros. Kind 6 depends
    // on the offset: 1.25 is sent as plain DC, while 3.0 and -3.0 become user waveforms of
    // amplitude 1 at an offset of 2.5 or -2.5. Kind 5 has an empty block but still succeeds.
    const Case cases[] = {
        {0, 1000, 1.5, 0.25, 0,
         "FUNC SIN\nSOUR2:FUNC SIN\nFREQ 1000.000000\nVOLT:AMPL 1.500000\nVOLT:OFFSET 0.250000\n" + kTail},
        {1, 2e6, 0.5, -0.1, 0,
         "FUNC SQU\nSOUR2:FUNC SQU\nFREQ 2000000.000000\nVOLT:AMPL 0.500000\nVOLT:OFFSET -0.100000\n" + kTail},
        {2, 50, 2, 0, 0,
         "FUNC RAMP\nSOUR2:FUNC RAMP\nFREQ 50.000000\nVOLT:AMPL 2.000000\nVOLT:OFFSET 0.000000\nPHAS:ADJ 0DEG\n"
         "FREQ:CONC:STAT ON\nVOlT:CONC:STAT ON\nPHAS:INIT\nSOUR2:PHAS:INIT\nOUTP:STAT ON\nOUTP2:STAT ON\n"},
        {3, 0, 0, 0, 0, "FUNC USER2\nSOUR2:FUNC USER2\nFREQ 29.970027\nVOLT:AMPLITUDE 1.7\nVOLT:OFFSET 0\n" + kTail},
        {4, 5, 5, 5, 0, "FUNC USER2\nSOUR2:FUNC USER2\nFREQ 29.970027\nVOLT:AMPLITUDE 1.7\nVOLT:OFFSET 0\n" + kTail},
        {6, 0, 0, 3.0, 0,
         "FUNC USER4\nSOUR2:FUNC USER4\nVOLT:AMPLITUDE 1.000000\nSOUR2:VOLT:AMPLITUDE 1.000000\nVOLT:OFFSET 2.5\n"
         "SOUR2:VOLT:OFFSET 2.5\nOUTP:STAT ON\nOUTP2:STAT ON\n"},
        {6, 0, 0, -3.0, 0,
         "FUNC USER3\nSOUR2:FUNC USER3\nVOLT:AMPLITUDE 1.000000\nSOUR2:VOLT:AMPLITUDE 1.000000\nVOLT:OFFSET -2.5\n"
         "SOUR2:VOLT:OFFSET -2.5\nOUTP:STAT ON\nOUTP2:STAT ON\n"},
        {6, 0, 0, 1.25, 0,
         "FUNC DC\nVOLTAGE:OFFSET 1.250\nOUTP:STAT ON\nSOUR2:FUNC DC\nSOUR2:VOLTAGE:OFFSET 1.250\nOUTP2:STAT ON\n"},
        {7, 0, 0, 0, 0, "OUTP:STAT OFF\nOUTP2:STAT OFF\n"},
        {8, 1e6, 1, 0.5, 0,
         "FUNC PULS\nSOUR2:FUNC PULS\nFREQ 1000000.000000\nVOLT:AMPL 1.000000\nVOLT:OFFSET 0.500000\nPHAS:ADJ 0DEG\n"
         "SOUR1:PULS:TRAN:LEAD 10ns\nSOUR1:PULS:TRAN:TRA 10ns\nFREQ:CONC:STAT ON\nVOLT:CONC:STAT ON\nPHAS:INIT\n"
         "SOUR2:PULS:TRAN:LEAD 10ns\nSOUR2:PULS:TRAN:TRA 10ns\nSOUR2:PHAS:INIT\nOUTP:STAT ON\nOUTP2:STAT ON\n"},
        {10, 100, 1, 0, 0.5,
         "FUNC SIN\nSOUR2:FUNC SIN\nFREQ 100.000000\nVOLT:AMPL 1.000000\nVOLT:OFFSET 0.000000\nPHAS:ADJ 0DEG\n"
         "FREQ:CONC:STAT ON\nVOlT:CONC:STAT OFF\nSOUR2:VOLT:AMPL 0.500000\nPHAS:INIT\nSOUR2:PHAS:INIT\nOUTP:STAT ON\nOUTP2:STAT ON\n"},
        {999, 0, 0, 0, 0, "*RST\n"},
        {5, 0, 0, 0, 0, ""}};
    // One connection serves all the cases, so the received text accumulates and is compared as a
    // whole at the end. The order of the cases is therefore the order of the text.
    sim::SimScpiGenerator gen;
    TekAFG afg(QString::fromStdString(gen.resource()), jxvisa::SocketVisa());
    ASSERT_TRUE(afg.connected());
    std::string want = kConnect;
    for (const Case &c : cases) {
        EXPECT_TRUE(afg.Send(c.kind, c.frequency, c.amplitude, c.offset, c.factor)) << c.kind;
        // The wait command has no newline after it, so the next block follows it directly. Kind 5
        // adds nothing but this command.
        want += c.block + "*WAI";
    }
    EXPECT_EQ(gen.receivedAtLeast(want.size()), want);
}

TEST(FunctionGenerator, APulseAtZeroHertzAndAGeneratorNotConnectedAreRefused)
{
    sim::SimScpiGenerator gen;
    {
        // The inner scope ends this connection before the received text is checked.
        TekAFG afg(QString::fromStdString(gen.resource()), jxvisa::SocketVisa());
        ASSERT_TRUE(afg.connected());
        EXPECT_FALSE(afg.Send(8, 0, 1, 0, 0));
        // The next command follows the connection's queries directly: the pulse sent nothing.
        EXPECT_TRUE(afg.Send(7, 0, 0, 0, 0));
    }
    const std::string want = kConnect + "OUTP:STAT OFF\nOUTP2:STAT OFF\n*WAI";
    EXPECT_EQ(gen.receivedAtLeast(want.size()), want);
    // The default INSTR resource names a host off this machine: the test refuses it, nothing
    // opens, and a send says so.
    std::vector<std::string> hosts;
    // The hook notes each host asked for and allows loopback alone. It holds a reference to the
    // local list, so it must not stay installed beyond this test.
    const auto old = jxvisa::SetVisaConnectHook([&](const std::string &host, int) {
        hosts.push_back(host);
        return host == "127.0.0.1";
    });
    TekAFG none(QString::fromLatin1(TekAFG::kDefaultLanResource), jxvisa::SocketVisa());
    // Restored before the checks, so that a failing one cannot leave the hook to later tests.
    jxvisa::SetVisaConnectHook(old);
    EXPECT_FALSE(none.connected());
    EXPECT_FALSE(none.Send(7, 0, 0, 0, 0));
    // The list must hold one entry: the default resource was tried once, and the refused send did
    // not try to connect again.
    EXPECT_EQ(hosts, std::vector<std::string>{"192.168.1.100"});
}

TEST(FunctionGenerator, ACalibrationWithoutASourceDrivesTheGenerator)
{
    sim::SimScpiGenerator gen;
    scopehw::ZD5T_HW hw(nullptr, 0, QString());
    // Set before the calibration, which makes the connection itself: the connection's queries are
    // part of the text expected below.
    hw.setGeneratorResource(QString::fromStdString(gen.resource()));
    // No binding: the offset search fails at once; the pass still resets the generator.
    EXPECT_EQ(hw.RunHardwareCalibration(nullptr), 1);
    // The reset is the block of kind 999 followed by the wait command, as in the table of kinds.
    const std::string want = kConnect + "*RST\n*WAI";
    EXPECT_EQ(gen.receivedAtLeast(want.size()), want);
}
