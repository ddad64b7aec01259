// The Agilent/Keysight driver and the VISA session under it, against the simulated scope on
// loopback behind our VISA transport: what reaches the instrument (its log of messages), what
// the driver makes of the replies, the connection report and the scripted clock's waits. Every
// host the transport connects to is recorded and must be the loopback address.
#include "apps/mixscope/stacking/dso/AgiDso.h"

#include "apps/mixscope/stacking/dso/tests/VisaScopeTest.h"
#include "apps/mixscope/stacking/report/VisaStatusText.h"
#include "apps/mixscope/stacking/report/cStackConnectReportDlg.h"
#include "platform/visa/VisaApi.h"
#include "sim/scpi/SimScpiScope.h"
#include "testing/ScriptedClock.h"
#include "testing/RequireOrSkip.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The text the driver has to build from the packed address 0x0301A8C0; the connection report test
// below compares its row with the same string.
const char kAgiResource[] = "TCPIP::192.168.1.3::inst0::INSTR";

// A test passes a configuration to the base's Scope, which stands up the simulated instrument, and
// then opens a driver on it, through Connect when the messages of the open are of no interest.
// Connect hands back a driver with a known model and a log that starts with the test's own first
// command.
class AgiDsoTest : public VisaScopeTest
{
protected:
    AgiDsoTest() : VisaScopeTest(kAgiResource) {}
    // Sets nothing but the model name; a test that needs other channels, points or waveforms
    // changes them on the returned configuration.
    static sim::SimScpiScope::Config Model(const std::string &name)
    {
        sim::SimScpiScope::Config c;
        c.model = name;
        return c;
    }
    // A driver connected over TCP/IP to the address of the resource table, its log emptied.
    std::unique_ptr<AgiDso> Connect(sim::SimScpiScope &scope)
    {
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns the driver.
        auto dso = std::make_unique<AgiDso>();
        EXPECT_TRUE(dso->openIpAddress(0x0301A8C0, 1));
        DsoModelInfo row{};
        dso->modelRecord(&row);
        // The identification, the rate query and, on family 9, the unlock.
        scope.logAtLeast(row.family == 9 ? 3 : 2);
        // The messages of the open are asked for by count before the log is emptied, so that one
        // of them cannot turn up later in a test's expected sequence.
        scope.clearLog();
        return dso;
    }
};

} // namespace

TEST_F(AgiDsoTest, OpenOverTcpIdentifiesTheModelAtTheAddressLowByteFirst)
{
    sim::SimScpiScope &scope = Scope(Model("DSO5014A"));
    AgiDso dso;
    EXPECT_EQ(VisaStackDso::DottedAddress(0x0301A8C0), "192.168.1.3");
    ASSERT_TRUE(dso.openIpAddress(0x0301A8C0, 1));
    // The exact comparison shows that the open sends these two queries and nothing else. It has to
    // come before identify() below, which sends another identification query.
    EXPECT_EQ(scope.log(), (Log{"*idn?", ":Acquire:SRATe?"}));
    QString name;
    EXPECT_TRUE(dso.modelName(&name));
    EXPECT_EQ(name, "DSO5014A");
    EXPECT_EQ(dso.analogChannelCount(), 4);
    EXPECT_EQ(dso.connectError(), 0);
    // The driver was given a different address, so this shows the transport's connection went to
    // the simulator.
    EXPECT_EQ(hosts, (std::vector<std::string>{"127.0.0.1"}));
    DsoModelInfo row;
    ASSERT_TRUE(dso.modelRecord(&row));
    EXPECT_EQ(row.memoryDepth, 8000000);
    EXPECT_EQ(row.brand, 3);
    EXPECT_TRUE(dso.identify());
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
}

TEST_F(AgiDsoTest, IdentificationRulesAndTheRateCheck)
{
    // error is the expected connectError: 0 after a successful open, 1 when no model row matched,
    // 3 when the model matched but its rate was refused, as 2500500 is where 2.5e6 passes. Family
    // -1 marks the reply that matches no row.
    struct Case { const char *reply; double rate; bool opens; int error; int family; };
    const Case cases[] = {
        {"AGILENT TECHNOLOGIES,DSO 5012A,MY1,1\n", 2.5e6, true, 0, 0}, // a blank after the third character
        {"AGILENT TECHNOLOGIES,DSO5012A,MY1,1\n", 2500500, false, 3, 0},
        {"KEYSIGHT,DSO-X 3014A,MY1,1\n", 5e9, true, 0, 5},
        {"KEYSIGHT,DSO1024A,MY1,1\n", 2e9, true, 0, 9},
        {"SOMEONE,XYZ1000,1,2\n", 2e9, false, 1, -1},
    };
    for (const Case &c : cases) {
        sim::SimScpiScope::Config config;
        // The trailing newline of the table text is cut off because the simulator ends its replies
        // itself, as the "2\n" in the USB report test shows.
        config.identification = std::string(c.reply, std::strlen(c.reply) - 1);
        config.sampleRate = c.rate;
        sim::SimScpiScope &scope = Scope(config);
        AgiDso dso;
        // A failing open shows its report before it returns, so the answer to the dialog has to be
        // arranged ahead of the call.
        dialogs.rejectNextDialog();
        EXPECT_EQ(dso.open(QStringLiteral("192.168.1.3"), 1), c.opens) << c.reply;
        EXPECT_EQ(dso.connectError(), c.error) << c.reply;
        if (c.opens) {
            DsoModelInfo row;
            ASSERT_TRUE(dso.modelRecord(&row));
            EXPECT_EQ(row.family, c.family);
        }
        // The number of messages depends on how far the open gets: identification alone for an
        // unknown model, the rate query as a second one, and the unlock as a third on family 9.
        const Log log = scope.logAtLeast(c.family == 9 ? 3 : c.family < 0 ? 1 : 2);
        ASSERT_FALSE(log.empty());
        if (c.family == 9) {
            EXPECT_EQ(log.back(), ":KEY:LOCK DISable");
        }
        if (c.family < 0) { // no row matched: neither the rate query nor the lock
            EXPECT_EQ(log, (Log{"*idn?"}));
        }
    }
    // The failed opens showed the report, the unknown model's row marked as not supported.
    ASSERT_EQ(dialogs.shownDialogs().size(), 2);
    // The two reports come from the refused rate in the second case and from the unknown
    // instrument in the fifth; the last one is looked at here.
    EXPECT_EQ(dialogs.shownDialogs().back().title, "DSO Stack Connection Information");
}

TEST_F(AgiDsoTest, TheReportOfAnUnknownTcpInstrumentAndAnEmptyAddress)
{
    sim::SimScpiScope::Config config;
    config.identification = "SOMEONE,XYZ1000,1,2";
    Scope(config);
    QStringList lines;
    // The rows can be read only while the dialog is up, so the lambda copies the three columns
    // into lines, which is compared after the open has returned.
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto *model = static_cast<cStackConnectReportDlg &>(d).model();
        for (int r = 0; r < model->rowCount(); ++r)
            lines << model->item(r, 0)->text() + "|" + model->item(r, 1)->text() + "|" + model->item(r, 2)->text();
    });
    AgiDso dso;
    EXPECT_FALSE(dso.openIpAddress(0x0301A8C0, 1));
    EXPECT_EQ(lines, QStringList{"viOpen|TCPIP::192.168.1.3::inst0::INSTR|NOT_SUPPORTED_DEVICE"});
    // An empty address fails without a report, and so does a connection the host refuses.
    AgiDso empty;
    EXPECT_FALSE(empty.open(QString(), 1));
    // Still the one dialog of the first driver: open adds no row for an empty address, and the
    // report is shown only when there is a row.
    EXPECT_EQ(dialogs.shownDialogs().size(), 1);
}

TEST_F(AgiDsoTest, UsbSearchTakesTheFirstKnownModelAndReportsUnknownOnes)
{
    // Both models are known, so both get identified. The name check below therefore also covers
    // that the winner's model row survives the questioning of the second instrument.
    Scope(Model("DSO7014A"), "USB0::0x0957::0x1796::MY1::INSTR");
    Scope(Model("DSO5012A"), "USB0::0x0957::0x1796::MY2::INSTR");
    AgiDso dso;
    ASSERT_TRUE(dso.open(QString(), 0));
    QString name;
    dso.modelName(&name);
    EXPECT_EQ(name, "DSO7014A");
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
    // The two known instruments have to leave the resource table, or the next search would find
    // them and succeed.
    for (const std::string &r : jxvisa::RegisteredVisaResources())
        jxvisa::UnregisterVisaResource(r);

    sim::SimScpiScope::Config unknown;
    unknown.identification = "SOMEONE,XYZ1000,1,2";
    Scope(unknown, "USB0::0x1234::0x0001::X::INSTR");
    QString reply;
    dialogs.actOnNextDialog([&](QDialog &d) {
        reply = static_cast<cStackConnectReportDlg &>(d).model()->item(0, 2)->text();
    });
    AgiDso other;
    EXPECT_FALSE(other.open(QString(), 0));
    // A row from the USB search carries the instrument's own reply behind the status, newline
    // included; the TCP/IP row in the test above shows the status alone.
    EXPECT_EQ(reply, "NOT_SUPPORTED_DEVICE (SOMEONE,XYZ1000,1,2\n)");
    EXPECT_EQ(other.connectError(), 1);
}

TEST_F(AgiDsoTest, AnIncompleteLibraryIsConnectErrorTwo)
{
    // A copy of the function table, so that clearing one entry does not touch the transport the
    // other tests use.
    jxvisa::VisaApi incomplete = jxvisa::SocketVisa();
    incomplete.viFindNext = nullptr;
    jxvisa::SetVisaLibraryOverride(&incomplete);
    AgiDso dso;
    EXPECT_FALSE(dso.openIpAddress(0x0301A8C0, 1));
    // The override points at a local variable, so it is taken back before that variable goes out
    // of scope.
    jxvisa::SetVisaLibraryOverride(nullptr);
    EXPECT_EQ(dso.connectError(), 2);
    // The missing entry point is noticed while binding, before a connection is attempted.
    EXPECT_TRUE(hosts.empty());
}

TEST_F(AgiDsoTest, FamilyZeroCaptureSequence)
{
    sim::SimScpiScope::Config config = Model("DSO5012A");
    config.channels = 2;
    // Bit 0 alone shows channel 1. The read must still ask for the display state of channel 2 and
    // then leave that channel out.
    config.displayMask = 0x1;
    config.points = 8;
    sim::SimScpiScope &scope = Scope(config);
    auto dso = Connect(scope);
    StackDsoArmRecord arm;
    ASSERT_TRUE(dso->armSingle(&arm));
    // The scripted clock counts the waits the driver asks for, so the 2000 ms can be checked
    // exactly.
    const qint64 before = clock.elapsedMs();
    EXPECT_EQ(dso->acquisitionStatus(), 4);
    EXPECT_EQ(clock.elapsedMs() - before, 2000);
    EXPECT_TRUE(dso->isAcquisitionDone());
    ASSERT_TRUE(dso->readWaveforms());
    // In call order: arming up to :SINGle, four queries from acquisitionStatus, one :OPER:COND?
    // from isAcquisitionDone, and the rest from readWaveforms. The read sets the range to the
    // length of the record, 8 points at 0.5 ns being 4e-9 s, and finally puts back the range it
    // had asked for at the start.
    const Log want = {
        ":TRIGger:MODE EDGE", ":TRIGger:EDGE:SOURce EXT", "TRIGger:EDGE:SLOPe POSITIVE", ":TRIGger:EDGE:COUPling DC",
        ":TRIGger:EDGE:LEVel 1.4, EXT", ":TRIGger:SWEep NORMAL", ":WAVeform:POINts:MODE MAXimum", ":TIMebase:MODE MAIN",
        ":SINGle",
        ":OPER:EVENT?", ":OPER:COND?", ":AER?", ":ACQuire:SRATe?",
        ":OPER:COND?",
        ":ACQuire:SRATe?", ":TIMebase:DELay?", ":TIMebase:RANGe?",
        ":CHANnel1:DISPlay?", ":CHANnel2:DISPlay?", ":WAVeform:POINts?", ":TIMebase:RANGe 4e-009",
        ":CHANnel1:DISPlay?", ":WAVeform:SOURce CHAN1", ":WAVeform:FORMat BYTE", ":WAVeform:XINCrement?",
        ":WAVeform:XORigin?", ":WAVeform:XREFerence?", ":WAVeform:YINCrement?", ":WAVeform:YORigin?",
        ":CHANnel1:SCALe?", ":WAVeform:YREFerence?", ":WAVeform:POINts Maximum", ":WAVeform:DATA?",
        ":CHANnel2:DISPlay?",
        ":TIMebase:RANGe +1.000000E-03",
    };
    EXPECT_EQ(scope.logAtLeast(want.size()), want);
    // A nonzero argument gives the points of the record just read, 0 the memory depth from the
    // model row.
    EXPECT_EQ(dso->recordLength(1), 8);
    EXPECT_EQ(dso->recordLength(0), 8000000);
    EXPECT_EQ(dso->channelEnabled(-1), 1);
    EXPECT_EQ(dso->channelEnabled(2), 0);
    const std::vector<unsigned char> w = scope.channelWaveform(0);
    EXPECT_EQ(std::vector<unsigned char>(dso->channelSamples(0), dso->channelSamples(0) + 8), w);
    EXPECT_DOUBLE_EQ(dso->yMultiplier(0), 4000.0);
    // The offset works out as 0.1 × (-24 / 0.5) = -4.8.
    EXPECT_DOUBLE_EQ(dso->yOffset(0), 0.1 * (-24 / 0.5));
    EXPECT_DOUBLE_EQ(dso->samplePeriod(), 0.5e-9);
}

TEST_F(AgiDsoTest, ArmSequencesPerFamilyGroup)
{
    // One model for each way of arming. DSO1024A sets the sweep under the edge trigger; DSO9404A
    // and EXR404A trigger on AUX at 0.6 with a single sweep; DSO7014A sends no coupling. The two
    // DSO-X models differ only in how they ask for the points.
    struct Case { const char *model; Log arm; };
    const Case cases[] = {
        {"DSO1024A", {":TRIGger:MODE EDGE", ":TRIGger:EDGE:SOURce EXT", "TRIGger:EDGE:SLOPe POSITIVE",
                      ":TRIGger:EDGE:COUPling DC", ":TRIGger:EDGE:LEVel 1.4, EXT", ":TRIGger:EDGE:SWEep NORMAL",
                      ":WAVeform:POINts:MODE MAXimum", ":TIMebase:MODE MAIN", ":SINGle"}},
        {"DSO9404A", {":TRIGger:MODE EDGE", ":TRIGger:EDGE:SOURce AUX", "TRIGger:EDGE:SLOPe POSITIVE",
                      ":TRIGger:EDGE:COUPling DC", ":TRIGger:LEVel AUX,0.6", ":TRIGger:SWEep SINGle",
                      ":TIMebase:VIEW MAIN", ":SINGle"}},
        {"EXR404A", {":TRIGger:MODE EDGE", ":TRIGger:EDGE:SOURce AUX", "TRIGger:EDGE:SLOPe POSITIVE",
                     ":TRIGger:EDGE:COUPling DC", ":TRIGger:LEVel AUX,0.6", ":TRIGger:SWEep SINGle",
                     ":TIMebase:VIEW MAIN", ":SINGle"}},
        {"DSO7014A", {":TRIGger:MODE EDGE", ":TRIGger:EDGE:SOURce EXT", "TRIGger:EDGE:SLOPe POSITIVE",
                      ":TRIGger:EDGE:LEVel 1.4, EXT", ":TRIGger:SWEep NORMAL", ":ACQuire:POINts 8000000",
                      ":TIMebase:MODE MAIN", ":SINGle"}},
        {"DSO-X 2004A", {":TRIGger:MODE EDGE", ":TRIGger:EDGE:SOURce EXT", "TRIGger:EDGE:SLOPe POSITIVE",
                         ":TRIGger:EDGE:COUPling DC", ":TRIGger:EDGE:LEVel 1.4, EXT", ":TRIGger:SWEep NORMAL",
                         ":WAVeform:POINts:MODE MAXimum", ":TIMebase:MODE MAIN", ":SINGle"}},
        {"DSO-X 3014A", {":TRIGger:MODE EDGE", ":TRIGger:EDGE:SOURce EXT", "TRIGger:EDGE:SLOPe POSITIVE",
                         ":TRIGger:EDGE:COUPling DC", ":TRIGger:EDGE:LEVel 1.4, EXT", ":TRIGger:SWEep NORMAL",
                         ":ACQuire:POINts 8000000", ":TIMebase:MODE MAIN", ":SINGle"}},
    };
    for (const Case &c : cases) {
        sim::SimScpiScope &scope = Scope(Model(c.model));
        auto dso = Connect(scope);
        StackDsoArmRecord arm;
        EXPECT_TRUE(dso->armSingle(&arm)) << c.model;
        // The whole log is compared, so an additional command fails the test just as a missing one
        // does.
        EXPECT_EQ(scope.logAtLeast(c.arm.size()), c.arm) << c.model;
    }
}

TEST_F(AgiDsoTest, FamilyNineBytesMapAndItsStatusPollWaitsOneHundredMs)
{
    sim::SimScpiScope::Config config = Model("DSO1022A");
    config.channels = 2;
    config.displayMask = 0x1;
    config.points = 4;
    // The first two codes are chosen to swap places under the mapping, which shows its direction
    // as well as its constant.
    config.waveform = {{0x00, 0xE4, 0x10, 0x7F}};
    sim::SimScpiScope &scope = Scope(config);
    auto dso = Connect(scope);
    StackDsoArmRecord arm;
    ASSERT_TRUE(dso->armSingle(&arm));
    const qint64 before = clock.elapsedMs();
    EXPECT_EQ(dso->acquisitionStatus(), 4);
    // Family 9 waits 100 ms here, where the family 0 capture above waits 2000.
    EXPECT_EQ(clock.elapsedMs() - before, 100);
    ASSERT_TRUE(dso->readWaveforms());
    // Each stored byte is 0xE4 minus the code received: 0x10 becomes 0xD4 and 0x7F becomes 0x65.
    const uint8_t *p = dso->channelSamples(0);
    EXPECT_EQ(p[0], 0xE4);
    EXPECT_EQ(p[1], 0x00);
    EXPECT_EQ(p[2], 0xD4);
    EXPECT_EQ(p[3], 0x65);
    // Connect has already removed the unlock sent by the open, so the one found here was sent
    // afterwards, as the last message of the capture.
    const Log log = scope.logEndingWith(":KEY:LOCK DISable");
    EXPECT_EQ(log.back(), ":KEY:LOCK DISable");
}

TEST_F(AgiDsoTest, RecordLengthsTrimsAndLongerBlocks)
{
    // Families 3 and 4: channels 1 and 3 on give 8,000,000 points, 1 and 2 on 4,000,000.
    struct Trim { unsigned displayMask; std::vector<std::vector<unsigned char>> waveform; const char *range; };
    // The expected range is points divided by the 2 GS/s rate: 8,000,000 points take 0.004 s and
    // 4,000,000 take 0.002 s. Mask 0x5 shows channels 1 and 3, mask 0x3 channels 1 and 2. The
    // three-byte waveforms keep the transfer short; only the range command is checked.
    const Trim trims[] = {
        {0x5, {{1, 2, 3}, {}, {4, 5, 6}}, ":TIMebase:RANGe 0.004"},
        {0x3, {{1, 2, 3}, {4, 5, 6}}, ":TIMebase:RANGe 0.002"},
    };
    for (const Trim &t : trims) {
        SCOPED_TRACE(t.range);
        sim::SimScpiScope::Config config = Model("DSO7014A");
        config.displayMask = t.displayMask;
        config.waveform = t.waveform;
        sim::SimScpiScope &scope = Scope(config);
        auto dso = Connect(scope);
        ASSERT_TRUE(dso->readWaveforms());
        const Log log = scope.logEndingWith(":TIMebase:RANGe +1.000000E-03");
        // The command is searched for anywhere in the log, since its place among the other queries
        // is not what this test is about.
        EXPECT_NE(std::find(log.begin(), log.end(), t.range), log.end());
    }
    // Family 5: a block longer than the record raises the points and the rate alike; the
    // channel read before keeps its bytes under the wider stride; a channel ending in 0x7F
    // keeps its points, one ending in 0x00 loses the fill pattern's tail.
    sim::SimScpiScope::Config config = Model("DSO-X 3014A");
    config.points = 4;
    config.displayMask = 0x7;
    // The first block has the announced 4 points, the second has 8 and forces the wider stride,
    // and the third holds two real samples followed by pairs of 0xFF and 0x00.
    config.waveform = {{10, 11, 12, 0x7F}, {20, 21, 22, 23, 24, 25, 26, 0x7F}, {30, 31, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00}};
    sim::SimScpiScope &scope = Scope(config);
    auto dso = Connect(scope);
    ASSERT_TRUE(dso->readWaveforms());
    EXPECT_EQ(dso->sampleRate(), 2000000000); // the instrument's own, asked again
    // The rate is the integer part of points / duration: 8 / (4 × 0.5 ns) rounds down.
    EXPECT_NEAR(dso->samplePeriod(), 1.0 / 4e9, 1e-18);
    // Dropping the third channel's fill pairs leaves 30 and 31, and that length then holds for the
    // whole record. The bytes beyond it remain in each channel's place, which is why 4 and 8 of
    // them can still be compared below.
    EXPECT_EQ(dso->recordLength(1), 2);
    const uint8_t *c0 = dso->channelSamples(0);
    const uint8_t *c1 = dso->channelSamples(1);
    const uint8_t *c2 = dso->channelSamples(2);
    EXPECT_EQ(std::vector<uint8_t>(c0, c0 + 4), (std::vector<uint8_t>{10, 11, 12, 0x7F}));
    EXPECT_EQ(std::vector<uint8_t>(c1, c1 + 8), (std::vector<uint8_t>{20, 21, 22, 23, 24, 25, 26, 0x7F}));
    EXPECT_EQ(std::vector<uint8_t>(c2, c2 + 2), (std::vector<uint8_t>{30, 31}));
}

TEST_F(AgiDsoTest, ARateOrRecordOfZeroFailsTheRead)
{
    sim::SimScpiScope &scope = Scope(Model("DSO-X 3014A"));
    auto dso = Connect(scope);
    // A reply of just a newline contains no number and reads as 0.
    scope.setRawReply(":ACQuire:SRATe?", "\n");
    EXPECT_FALSE(dso->readWaveforms());
    // A rate no 64-bit count holds reads as no rate at all.
    scope.setRawReply(":ACQuire:SRATe?", "+2.2E+33\n");
    // 2.2E+33 is a finite number but far beyond the 9e18 limit of WholeReading, which makes it 0
    // rather than an undefined conversion.
    EXPECT_EQ(dso->sampleRate(), 0);
    EXPECT_FALSE(dso->readWaveforms());
    // The rate is made valid again so that the last failure can come only from the record length
    // of 0.
    scope.setRawReply(":ACQuire:SRATe?", "+2E+09\n");
    scope.setRawReply(":ACQuire:POINts?", "0\n");
    EXPECT_FALSE(dso->readWaveforms());
}

TEST_F(AgiDsoTest, ProbeWritesAndTheBaseAnswers)
{
    sim::SimScpiScope &scope = Scope(Model("DSO9404A"));
    auto dso = Connect(scope);
    // Channels count from 0 in the driver and from 1 at the instrument, so index 1 is written as
    // CHANnel2.
    EXPECT_TRUE(dso->setProbeAttenuation(1, 10));
    EXPECT_TRUE(dso->setProbeAttenuation(1, 100));
    EXPECT_EQ(scope.logAtLeast(2), (Log{":CHANnel2:PROBe:ATTenuation DIV10", ":CHANnel2:PROBe:ATTenuation DIV1"}));
    EXPECT_EQ(dso->probeFactor(0, true), 1);
    EXPECT_TRUE(dso->setRecordLength(0));
    // This sets the current record to 1000 points, and the rate below makes the period 1 µs, so
    // time 0 falls on index 500. The depth asked for with recordLength(0) comes from the model row
    // and is not affected.
    dso->allocateSamples(0, 1000);
    dso->setSampleRate(1000000);
    EXPECT_EQ(dso->sampleIndexAt(0.0), 500);
    EXPECT_EQ(dso->recordLength(0), 10000000);
    // The three number forms: an exponent is widened to three digits, while 1000 and 0.004 need
    // none and stay plain.
    EXPECT_EQ(VisaStackDso::GeneralForm(1.5e-6), "1.5e-006");
    EXPECT_EQ(VisaStackDso::GeneralForm(1000), "1000");
    EXPECT_EQ(VisaStackDso::GeneralForm(0.004), "0.004");
    EXPECT_DOUBLE_EQ(VisaStackDso::RealReading("  +1.5E-03\n"), 1.5e-3);
    // Reading stops at the first character that is not a digit, and a text that starts with a
    // letter has no number at all.
    EXPECT_EQ(VisaStackDso::IntegerReading(" -12abc"), -12);
    EXPECT_EQ(VisaStackDso::IntegerReading("abc"), 0);
}

TEST_F(AgiDsoTest, HostileBlockHeadersEndTheChannelLoopWithoutAllocating)
{
    struct Case { const char *name; std::string reply; };
    // By the rules of readBlockHeader, "#0" gives no length, "#" followed by a newline has no
    // digit count, "#3ab" has letters where digits belong, and "12345" lacks the '#'. The "#9"
    // case is well formed: its nine digits claim 100,000,000 bytes, with fewer than twenty behind
    // them.
    const Case cases[] = {
        {"indefinite", std::string("#0abc\n")},
        {"a billion", std::string("#91000000000") + std::string(16, 'x') + "\n"},
        {"no digits", std::string("#\n")},
        {"letters for digits", std::string("#3ab\n")},
        {"no hash", std::string("12345\n")},
    };
    for (const Case &c : cases) {
        sim::SimScpiScope::Config config = Model("DSO-X 3014A");
        config.points = 16;
        config.displayMask = 0x1;
        sim::SimScpiScope &scope = Scope(config);
        auto dso = Connect(scope);
        // The reply is replaced after Connect, so the open and the channel's scaling queries still
        // get ordinary answers and only the data block is malformed.
        scope.setRawReply(":WAVeform:DATA?", c.reply);
        // The loop ends at the header; the time base is still restored.
        dso->readWaveforms();
        const Log log = scope.logEndingWith(":TIMebase:RANGe +1.000000E-03");
        EXPECT_EQ(log.back(), ":TIMebase:RANGe +1.000000E-03") << c.name;
        // The instrument announced 16 points, so a larger value would mean that the size claimed
        // in the header had been taken over as the record length.
        EXPECT_LE(dso->recordLength(1), 16) << c.name;
    }
}

TEST(VisaTransport, BlocksHoldingNewlinesAndReadsEndingAtTheCount)
{
    sim::SimScpiScope::Config config;
    config.points = 6;
    // Three of the six samples are newline bytes. A transport that ended a message at the first
    // newline would cut this block short.
    config.waveform = {{'\n', 0x00, '\n', 0xFF, '\n', 'A'}};
    sim::SimScpiScope scope(config);
    const std::string resource = "TCPIP0::127.0.0.1::" + std::to_string(scope.port()) + "::SOCKET";
    const jxvisa::VisaApi &visa = jxvisa::SocketVisa();
    jxvisa::ViSession rm = 0, vi = 0;
    ASSERT_EQ(visa.viOpenDefaultRM(&rm), jxvisa::kSuccess);
    ASSERT_EQ(visa.viOpen(rm, resource.c_str(), 0, 0, &vi), jxvisa::kSuccess);
    const char query[] = ":WAVeform:DATA?\n";
    jxvisa::ViUInt32 n = 0;
    ASSERT_EQ(visa.viWrite(vi, reinterpret_cast<const uint8_t *>(query), sizeof query - 1, &n), jxvisa::kSuccess);
    uint8_t buffer[64] = {};
    // The status tells why a read ended: kSuccessMaxCount when the requested count was reached
    // with more to come, kSuccess when the end of the message was reached.
    EXPECT_EQ(visa.viRead(vi, buffer, 2, &n), jxvisa::kSuccessMaxCount);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(buffer), n), "#8");
    EXPECT_EQ(visa.viRead(vi, buffer, 8, &n), jxvisa::kSuccessMaxCount);
    EXPECT_EQ(visa.viRead(vi, buffer, 6, &n), jxvisa::kSuccessMaxCount);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 6), config.waveform[0]);
    // The message's own newline follows the block: END.
    EXPECT_EQ(visa.viRead(vi, buffer, sizeof buffer, &n), jxvisa::kSuccess);
    EXPECT_EQ(n, 1u);
    // The whole reply in one read: END after the block's newlines, at the message's end.
    ASSERT_EQ(visa.viWrite(vi, reinterpret_cast<const uint8_t *>(query), sizeof query - 1, &n), jxvisa::kSuccess);
    EXPECT_EQ(visa.viRead(vi, buffer, sizeof buffer, &n), jxvisa::kSuccess);
    // The two characters "#8", eight length digits, six samples and the closing newline make 17
    // bytes.
    EXPECT_EQ(n, 2u + 8u + 6u + 1u);
    // A command after a half-read reply drops its rest.
    ASSERT_EQ(visa.viWrite(vi, reinterpret_cast<const uint8_t *>(query), sizeof query - 1, &n), jxvisa::kSuccess);
    EXPECT_EQ(visa.viRead(vi, buffer, 4, &n), jxvisa::kSuccessMaxCount);
    const char idn[] = "*idn?\n";
    ASSERT_EQ(visa.viWrite(vi, reinterpret_cast<const uint8_t *>(idn), sizeof idn - 1, &n), jxvisa::kSuccess);
    EXPECT_EQ(visa.viRead(vi, buffer, sizeof buffer, &n), jxvisa::kSuccess);
    // Without the drop, this read would begin with the leftover length digits of the block instead
    // of the identification.
    EXPECT_EQ(std::string(reinterpret_cast<char *>(buffer), 7), "AGILENT");
    uint32_t timeout = 0;
    ASSERT_EQ(visa.viSetAttribute(vi, jxvisa::kAttrTimeoutValue, 1234), jxvisa::kSuccess);
    ASSERT_EQ(visa.viGetAttribute(vi, jxvisa::kAttrTimeoutValue, &timeout), jxvisa::kSuccess);
    EXPECT_EQ(timeout, 1234u);
    // Closing the resource manager closes the instrument session opened through it as well, so the
    // write on vi is refused although vi itself was not closed.
    EXPECT_EQ(visa.viClose(rm), jxvisa::kSuccess);
    EXPECT_EQ(visa.viWrite(vi, reinterpret_cast<const uint8_t *>(idn), 1, &n), jxvisa::kErrorInvalidObject);
}

TEST(VisaTransport, ExpressionsAndTheResourceTableSearch)
{
    EXPECT_TRUE(jxvisa::VisaExpressionMatches("USB?*INSTR", "USB0::0x0957::0x1796::MY1::INSTR"));
    EXPECT_FALSE(jxvisa::VisaExpressionMatches("USB?*INSTR", "TCPIP::1.2.3.4::INSTR"));
    EXPECT_TRUE(jxvisa::VisaExpressionMatches("?*INSTR", "TCPIP::1.2.3.4::INSTR"));
    // The "?*" needs at least one character before INSTR, so the bare word does not match.
    EXPECT_FALSE(jxvisa::VisaExpressionMatches("?*INSTR", "INSTR"));
    EXPECT_FALSE(jxvisa::VisaExpressionMatches("?*INSTR", "ASRL1::SOCKET"));
    jxvisa::RegisterVisaResource("USB0::1::A::INSTR", 1);
    jxvisa::RegisterVisaResource("USB0::1::B::INSTR", 2);
    const jxvisa::VisaApi &visa = jxvisa::SocketVisa();
    jxvisa::ViSession rm = 0;
    jxvisa::ViFindList list = 0;
    jxvisa::ViUInt32 count = 0;
    char desc[256];
    ASSERT_EQ(visa.viOpenDefaultRM(&rm), jxvisa::kSuccess);
    // The search reports the total and the first match together; viFindNext then delivers the
    // second, and a third call finds the list used up.
    ASSERT_EQ(visa.viFindRsrc(rm, "USB?*INSTR", &list, &count, desc), jxvisa::kSuccess);
    EXPECT_EQ(count, 2u);
    EXPECT_STREQ(desc, "USB0::1::A::INSTR");
    EXPECT_EQ(visa.viFindNext(list, desc), jxvisa::kSuccess);
    EXPECT_STREQ(desc, "USB0::1::B::INSTR");
    EXPECT_EQ(visa.viFindNext(list, desc), jxvisa::kErrorResourceNotFound);
    // Written in lower case on purpose: the search below finds nothing, so names are removed
    // regardless of case. Removing both also keeps them out of later tests, which share the table.
    jxvisa::UnregisterVisaResource("usb0::1::a::instr");
    jxvisa::UnregisterVisaResource("USB0::1::B::INSTR");
    EXPECT_EQ(visa.viFindRsrc(rm, "USB?*INSTR", &list, &count, desc), jxvisa::kErrorResourceNotFound);
    visa.viClose(rm);
}

TEST(VisaTransport, AnIndependentClientReadsTheSameBlockAndCodes)
{
    // Needs the Python VISA client together with its pure Python backend; without them there is
    // nothing independent to compare with.
    JX_REQUIRE_OR_SKIP(jxtest::RunPython({"-c", "import pyvisa, pyvisa_py"}).ok(), "python3-pyvisa-py is missing");
    sim::SimScpiScope::Config config;
    config.points = 6;
    config.waveform = {{'\n', 0x00, '\n', 0xFF, '\n', 'A'}};
    sim::SimScpiScope scope(config);
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        "apps/mixscope/stacking/dso/tests/pyvisa_client.py", {"block", QString::number(scope.port()), "6"}, 30000);
    ASSERT_TRUE(run.ok()) << run.err.toStdString();
    // Ours on the same instrument, the same reads.
    const std::string resource = "TCPIP0::127.0.0.1::" + std::to_string(scope.port()) + "::SOCKET";
    const jxvisa::VisaApi &visa = jxvisa::SocketVisa();
    jxvisa::ViSession rm = 0, vi = 0;
    ASSERT_EQ(visa.viOpenDefaultRM(&rm), jxvisa::kSuccess);
    ASSERT_EQ(visa.viOpen(rm, resource.c_str(), 0, 0, &vi), jxvisa::kSuccess);
    const char query[] = ":WAVeform:DATA?\n";
    jxvisa::ViUInt32 n = 0;
    visa.viWrite(vi, reinterpret_cast<const uint8_t *>(query), sizeof query - 1, &n);
    QStringList ours;
    // The header start, the eight length digits, the six samples and the closing newline are read
    // one after another, giving one line each of status and bytes in hexadecimal. The script's
    // output has to show the same lines, followed by the identification.
    for (jxvisa::ViUInt32 count : {2u, 8u, 6u, 1u}) {
        uint8_t buffer[16] = {};
        const jxvisa::ViStatus status = visa.viRead(vi, buffer, count, &n);
        // A one-byte read of the message's last byte ends at both the count and END.
        ours << QString::number(status == jxvisa::kSuccess && count == 1 ? jxvisa::kSuccessMaxCount : status) + " "
                    + QByteArray(reinterpret_cast<char *>(buffer), int(n)).toHex();
    }
    const char idn[] = "*idn?\n";
    visa.viWrite(vi, reinterpret_cast<const uint8_t *>(idn), sizeof idn - 1, &n);
    char reply[256] = {};
    visa.viRead(vi, reinterpret_cast<uint8_t *>(reply), sizeof reply - 1, &n);
    ours << QString::fromLatin1(reply, int(n)).trimmed();
    visa.viClose(rm);
    QStringList theirs = QString::fromLatin1(run.out).trimmed().split('\n');
    EXPECT_EQ(theirs, ours);
}

TEST(VisaTransport, TheStatusNamesAreThoseOfAnIndependentTable)
{
    JX_REQUIRE_OR_SKIP(jxtest::RunPython({"-c", "import pyvisa"}).ok(), "python3-pyvisa is missing");
    QByteArray table;
    // One line per entry, name and code separated by a blank, is the table handed to the script,
    // which compares it with the constants of its own library and answers "ok" at the start of its
    // output.
    for (int i = 0; i < 100; ++i)
        table += QByteArray(VisaStatusText[i].text) + " " + QByteArray::number(VisaStatusText[i].code) + "\n";
    const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
        "apps/mixscope/stacking/dso/tests/pyvisa_client.py", {{"status", QByteArray()}, {"table.txt", table}});
    EXPECT_TRUE(run.out.startsWith("ok")) << run.out.toStdString() << run.err.toStdString();
}

TEST(VisaTransport, RepliesThatNeverEndStopAtTheTimeOut)
{
    sim::SimScpiScope scope(sim::SimScpiScope::Config{});
    scope.setRawReply("*idn?", "no newline");
    // The header claims 1000 bytes, but only 10 follow.
    scope.setRawReply(":WAVeform:DATA?", "#800001000" + std::string(10, 'x'));
    const std::string resource = "TCPIP0::127.0.0.1::" + std::to_string(scope.port()) + "::SOCKET";
    const jxvisa::VisaApi &visa = jxvisa::SocketVisa();
    jxvisa::ViSession rm = 0, vi = 0;
    ASSERT_EQ(visa.viOpenDefaultRM(&rm), jxvisa::kSuccess);
    ASSERT_EQ(visa.viOpen(rm, resource.c_str(), 0, 0, &vi), jxvisa::kSuccess);
    // Both reads below have to run into the time-out, so a short one of 30 ms keeps the test
    // quick.
    ASSERT_EQ(visa.viSetAttribute(vi, jxvisa::kAttrTimeoutValue, 30), jxvisa::kSuccess);
    jxvisa::ViUInt32 n = 0;
    const char idn[] = "*idn?\n";
    visa.viWrite(vi, reinterpret_cast<const uint8_t *>(idn), sizeof idn - 1, &n);
    uint8_t buffer[64] = {};
    EXPECT_EQ(visa.viRead(vi, buffer, sizeof buffer, &n), jxvisa::kErrorTimeout);
    // The text that arrived before the time-out is still delivered along with its count, so a
    // caller must look at the status to know that the reply is incomplete.
    EXPECT_EQ(std::string(reinterpret_cast<char *>(buffer), n), "no newline");
    // A block that claims more than is sent: the read gives what came and times out.
    ASSERT_EQ(visa.viClear(vi), jxvisa::kSuccess);
    const char data[] = ":WAVeform:DATA?\n";
    visa.viWrite(vi, reinterpret_cast<const uint8_t *>(data), sizeof data - 1, &n);
    // Ten bytes cover the whole header: '#', the digit 8 and the eight digits "00001000".
    EXPECT_EQ(visa.viRead(vi, buffer, 10, &n), jxvisa::kSuccessMaxCount);
    std::vector<uint8_t> block(1000);
    EXPECT_EQ(visa.viRead(vi, block.data(), 1000, &n), jxvisa::kErrorTimeout);
    EXPECT_EQ(n, 10u);
    visa.viClose(rm);
}

TEST_F(AgiDsoTest, LargeSeriesPollAndReadSequences)
{
    // The status poll's rate query is the large series' own for families 10 to 12 only.
    struct Case { const char *model; const char *rate; Log head, tail; double offsetFactor; };
    // head and tail surround the read sequence. EXR404A asks for the interpolation setting,
    // switches it off for the read and puts the old value back at the end; DSO9404A does nothing
    // of the kind. The offset factors give 0.1 × (-24 / 0.5) = -4.8 and 0.1 × (-30 / 0.5) = -6.
    const Case cases[] = {
        {"DSO9404A", ":Acquire:SRATe:ANALog?", {}, {}, -24.0},
        {"EXR404A", ":ACQuire:SRATe?", {":ACQuire:INTerpolate?", ":ACQuire:INTerpolate 0"}, {":ACQuire:INTerpolate +0"},
         -30.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        sim::SimScpiScope::Config config = Model(c.model);
        config.displayMask = 0x1;
        config.points = 8;
        sim::SimScpiScope &scope = Scope(config);
        auto dso = Connect(scope);
        StackDsoArmRecord arm;
        ASSERT_TRUE(dso->armSingle(&arm));
        // Arming either model takes eight messages, as the arm test above lists them; they are
        // waited for and dropped so that the comparison below starts at the status poll.
        scope.logAtLeast(8);
        scope.clearLog();
        EXPECT_EQ(dso->acquisitionStatus(), 4);
        EXPECT_TRUE(dso->isAcquisitionDone());
        ASSERT_TRUE(dso->readWaveforms());
        Log want = {":OPER:EVENT?", ":OPER:COND?", ":AER?", c.rate, ":OPER:COND?"};
        want.insert(want.end(), c.head.begin(), c.head.end());
        const Log read = {
            ":ACQuire:MODE RTIME", ":ACQuire:SRATe:ANALog?", ":TIMebase:WINDow:DELay?", ":TIMebase:RANGe?",
            ":ACQuire:POINts:ANALog?", ":TIMebase:RANGe 4e-009",
            ":CHANnel1:DISPlay?", ":WAVeform:SOURce CHAN1", ":WAVeform:FORMat BYTE", ":WAVeform:XINCrement?",
            ":WAVeform:XORigin?", ":WAVeform:XREFerence?", ":WAVeform:YINCrement?", ":WAVeform:YORigin?",
            ":CHANnel1:SCALe?", ":WAVeform:YREFerence?", ":WAVeform:DATA?",
            ":CHANnel2:DISPlay?", ":CHANnel3:DISPlay?", ":CHANnel4:DISPlay?", ":TIMebase:RANGe +1.000000E-03",
        };
        want.insert(want.end(), read.begin(), read.end());
        want.insert(want.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(scope.logAtLeast(want.size()), want);
        // The codes arrive offset by 128.
        const std::vector<unsigned char> w = scope.channelWaveform(0);
        // The subtraction wraps within a byte: 0x10 is stored as 0x90, and 0x80 as 0x00.
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(dso->channelSamples(0)[k], uint8_t(w[size_t(k)] - 128));
        EXPECT_DOUBLE_EQ(dso->yOffset(0), 0.1 * (c.offsetFactor / 0.5));
    }
}
