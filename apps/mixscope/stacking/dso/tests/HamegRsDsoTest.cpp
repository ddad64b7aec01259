// The Hameg and Rohde & Schwarz drivers against the simulated scope in their dialect on
// loopback behind our VISA transport: the command sequences per family group from the
// simulator's log, the order-number identification, the sized sample buffer, the stride that
// grows with a longer block, the scaling of the samples and hostile replies.
#include "apps/mixscope/stacking/dso/HAMEGDso.h"
#include "apps/mixscope/stacking/dso/RSDso.h"

#include "apps/mixscope/stacking/dso/tests/VisaScopeTest.h"
#include "apps/mixscope/stacking/report/cStackConnectReportDlg.h"
#include "platform/visa/VisaApi.h"
#include "sim/scpi/SimScpiScope.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
using Dialect = sim::SimScpiScope::Dialect;

// The tests that call openIpAddress pass the same address as the number 0x0301A8C0, whose lowest
// byte, 0xC0, is the leading 192. The text and that number have to change together.
const char kHamegResource[] = "TCPIP::192.168.1.3::INSTR";

// A test fills a Config, hands it to Scope and then opens a driver, either through Connect or with
// openIpAddress where the opening itself is under test. Single answers can still be replaced
// afterwards with setRawReply.
class HamegRsDsoTest : public VisaScopeTest
{
protected:
    HamegRsDsoTest() : VisaScopeTest(kHamegResource) {}
    // Eight points keep the expected samples short. Tests that need another length, mask or scale
    // change the returned copy before they pass it to Scope.
    static sim::SimScpiScope::Config Hameg(const std::string &model, int channels = 4)
    {
        sim::SimScpiScope::Config c;
        c.dialect = Dialect::Hameg;
        c.model = model;
        c.channels = channels;
        c.points = 8;
        return c;
    }
    // For Rohde & Schwarz the model field is the order number the identification prints.
    static sim::SimScpiScope::Config Rs(const std::string &orderNumber, int channels = 4)
    {
        // Built on Hameg so that both dialects start from the same 8 points and differ in the
        // dialect alone.
        sim::SimScpiScope::Config c = Hameg(orderNumber, channels);
        c.dialect = Dialect::RohdeSchwarz;
        return c;
    }
};

// The raw sample code expected at point k of a channel counted from 0, before a driver shifts it.
// The cast wraps at 256: point 479999 of channel 1 gives 1439998, which is stored as 254.
uint8_t Code(int k, int channel) { return uint8_t(k * 3 + channel); }

} // namespace

TEST_F(HamegRsDsoTest, TablesEndWithTheEndRowAndEveryOrderNumberNamesARow)
{
    // The row count leaves out the end row, so the table has one entry more than kHamegModelRows
    // and indexing with the count itself is valid.
    EXPECT_STREQ(HamegModelTable[kHamegModelRows].name, "End");
    EXPECT_EQ(HamegModelTable[kHamegModelRows].channelCount, 0);
    EXPECT_STREQ(RsModelTable[kRsModelRows].name, "End");
    // A set drops duplicates, so its size matches kRsOrderNumbers further down only if no order
    // number occurs twice.
    std::set<std::string> texts;
    for (const RsOrderNumber &o : RsOrderNumberTable) {
        ASSERT_NE(o.text, nullptr);
        texts.insert(o.text);
        // The name has to match a row exactly, and the search stops before the end row, so an
        // order number that named "End" would fail here.
        bool found = false;
        for (int i = 0; i < kRsModelRows; ++i)
            found = found || std::strcmp(RsModelTable[i].name, o.model) == 0;
        EXPECT_TRUE(found) << o.text;
    }
    EXPECT_EQ(texts.size(), size_t(kRsOrderNumbers));
    for (int i = 0; i < kRsModelRows; ++i) {
        EXPECT_EQ(RsModelTable[i].brand, 7);
        // Family 6 is the exception with format 4. That format decides how samples are stored and
        // scaled, as the format-4 case among the edge cases shows.
        EXPECT_EQ(RsModelTable[i].dataFormat, RsModelTable[i].family == 6 ? 4 : 1) << RsModelTable[i].name;
    }
}

TEST_F(HamegRsDsoTest, HamegFamilyZeroCaptureSequenceAndItsSamples)
{
    sim::SimScpiScope::Config config = Hameg("HMO3034");
    // Bits 0 and 2 switch on channels 1 and 3, so the read has to skip a channel between two
    // enabled ones as well as one at the end.
    config.displayMask = 0x5;
    config.delay = 2e-7;
    sim::SimScpiScope &scope = Scope(config);
    HAMEGDso dso;
    ASSERT_TRUE(dso.openIpAddress(0x0301A8C0, 1));
    // Opening sends the identification query and nothing else; the model, and with it the channel
    // count, comes from that one reply.
    EXPECT_EQ(scope.logAtLeast(1), (Log{"*idn?"}));
    QString name;
    ASSERT_TRUE(dso.modelName(&name));
    EXPECT_EQ(name, "HMO3034");
    EXPECT_EQ(dso.analogChannelCount(), 4);
    EXPECT_NEAR(double(dso.sampleRate()), 1e9, 1.0);
    // The expected list below begins with the arm, so the identification must be out of the log
    // first.
    scope.clearLog();

    StackDsoArmRecord arm;
    // The order of the next calls is the order of a capture: arm, poll until done, read. The
    // simulator reports armed to the first poll and triggered to the second.
    ASSERT_TRUE(dso.armSingle(&arm));
    EXPECT_EQ(dso.acquisitionStatus(), 4); // armed: bit 3 of the condition register
    EXPECT_TRUE(dso.isAcquisitionDone());  // and clear once triggered
    ASSERT_TRUE(dso.readWaveforms());
    Log want = {
        ":TRIGger:A:TYPE EDGE", ":TRIGger:A:SOURce EXTernanalog", ":TRIGger:EXTern:COUPling DC",
        ":TRIGger:A:EDGE:SLOPe POSitive", ":TRIGger:A:LEVel 5, 1.4", ":TRIGger:A:MODE NORMal", ":SINGle",
        ":STATus:OPERation:EVENt?", ":STATus:OPERation:CONDition?", ":STATus:OPERation:CONDition?",
        ":TIMebase:POSition?", ":TIMebase:ZOOM:STATe?", ":TIMebase:RANGe?",
    };
    // First pass: each channel is asked for its state, and the enabled ones at once for their
    // point count, scaling and header. No samples are fetched yet.
    for (int ch = 1; ch <= 4; ++ch) {
        const std::string c = ":CHANnel" + std::to_string(ch);
        want.push_back(c + ":STATe?");
        if (ch == 2 || ch == 4)
            continue;
        for (const char *w : {":DATA:POINts MAXimum", ":DATA:XINCrement?", ":DATA:XORigin?", ":DATA:YINCrement?",
                              ":DATA:YORigin?", ":DATA:YRESolution?", ":DATA:HEADer?"})
            want.push_back(c + w);
    }
    // Second pass: the blocks follow once all channels are described, and the sample format is
    // sent again ahead of each block.
    for (const char *c : {":CHANnel1:DATA?", ":CHANnel3:DATA?"}) {
        want.push_back(":FORMat UINTeger, 8");
        want.push_back(c);
    }
    // The lists are compared in order, so a swapped pair of commands fails just as a missing one
    // does. For instance, the source must precede its level, and :SINGle must end the arm.
    EXPECT_EQ(scope.logAtLeast(want.size()), want);
    // An index of -1 returns the mask of all enabled channels instead of the state of one.
    EXPECT_EQ(dso.channelEnabled(-1), 0x5);
    // The driver reports the simulator's delay with its sign reversed.
    EXPECT_DOUBLE_EQ(dso.triggerPosition(), -2e-7);
    EXPECT_DOUBLE_EQ(dso.samplePeriod(), 0.5e-9);
    // After a read the rate is the reciprocal of the sample period, 1 / 0.5 ns = 2e9, and replaces
    // the 1e9 that was reported after opening.
    EXPECT_NEAR(double(dso.sampleRate()), 2e9, 1.0);
    // Argument 1 asks for the length of the capture just read. Argument 0 gives a figure that
    // stays at 4000000 although 8 points arrived.
    EXPECT_EQ(dso.recordLength(1), 8);
    EXPECT_EQ(dso.recordLength(0), 4000000);
    // The Y origin of 0.1 V at 4 mV per code is folded into the samples as 25 codes.
    EXPECT_DOUBLE_EQ(dso.yMultiplier(0), 4000.0);
    // The origin must not be counted twice: 0.1 V / 0.004 V = 25 codes are already in the samples,
    // so the offset is 0.
    EXPECT_DOUBLE_EQ(dso.yOffset(0), 0.0);
    // Samples are stored as code + 25 - 128, wrapped to a byte. Point 0 of the first channel is 0
    // + 25 - 128 = -103, stored as 153.
    for (int ch : {0, 2})
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(dso.channelSamples(ch)[k], uint8_t(Code(k, ch) + 25 - 128)) << ch << " " << k;
    dso.computeChannelExtremes();
    int hi = 0, lo = 0;
    dso.channelExtremes(0, &hi, &lo);
    // Extremes are in microvolts around code 128: (153 - 128) * 4000 = 100000, which is the 0.1 V
    // origin again.
    EXPECT_EQ(lo, (int(uint8_t(Code(0, 0) + 25 - 128)) - 128) * 4000);
}

TEST_F(HamegRsDsoTest, HamegStatusByFamily)
{
    struct Case { const char *model; int condition; int status; bool done; };
    // Done follows bit 3 on both models: 8 is not done, while 0, 1 and 2 are. The status differs
    // by model, since 8 gives 4 on the HMO3032 but 0 on the HMO1002. Status 4 also goes with a
    // finished acquisition when the condition is 0, so it does not by itself mean that the scope
    // is still waiting.
    const Case cases[] = {
        {"HMO3032", 8, 4, false}, {"HMO3032", 0, 4, true}, {"HMO3032", 1, 0, true},
        {"HMO1002", 8, 0, false}, {"HMO1002", 0, 4, true}, {"HMO1002", 2, 0, true},
    };
    for (const Case &c : cases) {
        sim::SimScpiScope &scope = Scope(Hameg(c.model, 2));
        // The expected logs after Connect hold no *idn?, so they count from the opened driver and
        // not from the start of the connection.
        auto dso = Connect<HAMEGDso>(scope);
        // A fixed reply makes both polls see the same condition; the simulator would otherwise
        // move from armed to triggered between them.
        scope.setRawReply(":STATus:OPERation:CONDition?", std::to_string(c.condition) + "\n");
        EXPECT_EQ(dso->acquisitionStatus(), c.status) << c.model << " " << c.condition;
        EXPECT_EQ(dso->isAcquisitionDone(), c.done) << c.model << " " << c.condition;
        EXPECT_EQ(scope.logAtLeast(3), (Log{":STATus:OPERation:EVENt?", ":STATus:OPERation:CONDition?",
                                            ":STATus:OPERation:CONDition?"}));
    }
}

TEST_F(HamegRsDsoTest, SettersSendTheirWordsAndCacheTheValues)
{
    sim::SimScpiScope &h = Scope(Hameg("HMO2024"));
    auto hameg = Connect<HAMEGDso>(h);
    double at = 1.5e-6;
    // Channels are counted from 0 in the driver and from 1 in the commands, so index 1 addresses
    // CHANnel2.
    EXPECT_TRUE(hameg->setCoupling(1, 1));
    EXPECT_TRUE(hameg->setCoupling(0, 0));
    EXPECT_TRUE(hameg->setBandwidthLimit(2, 1));
    EXPECT_TRUE(hameg->setBandwidthLimit(3, 0));
    EXPECT_TRUE(hameg->setTriggerPosition(&at));
    // The exponent is expected with three digits, 1.5e-006, where the standard C formatting would
    // give 1.5e-06. Changing how the driver prints numbers breaks this line.
    EXPECT_EQ(h.logAtLeast(5), (Log{":CHANnel2:COUPling ACLimit", ":CHANnel1:COUPling DCLimit", ":CHANnel3:BANDwidth B20",
                                    ":CHANnel4:BANDwidth FULL", ":TIMebase:HORizontal:POSition 1.5e-006"}));
    EXPECT_EQ(hameg->coupling(1), 1);
    EXPECT_EQ(hameg->bandwidthLimit(2), 1);
    EXPECT_DOUBLE_EQ(hameg->triggerPosition(), 1.5e-6);

    for (const char *order : {"1333.1005k04", "1803.7000k04", "1329.7002k24"}) {
        sim::SimScpiScope &scope = Scope(Rs(order));
        auto rs = Connect<RSDso>(scope);
        // Set anew in each round because the setter receives a pointer and can write through it,
        // as JxDso's does for a position out of range.
        at = -2e-3;
        EXPECT_TRUE(rs->setCoupling(0, 1));
        const bool rtp = std::string(order) == "1803.7000k04";
        // The 1803.7000k04 refuses the bandwidth limit: the setter returns false and no command
        // goes out, which is why the expected log leaves it out.
        EXPECT_EQ(rs->setBandwidthLimit(1, 1), !rtp);
        EXPECT_TRUE(rs->setTriggerPosition(&at));
        Log want = {":CHANnel1:COUPling AC"};
        if (!rtp)
            want.push_back(":CHANnel2:BANDwidth B20");
        // The position command is chosen by model as well: 1333.1005k04 takes the form without
        // HORizontal.
        want.push_back(std::string(order) == "1333.1005k04" ? ":TIMebase:POSition -0.002"
                                                            : ":TIMebase:HORizontal:POSition -0.002");
        EXPECT_EQ(scope.logAtLeast(want.size()), want) << order;
    }
}

TEST_F(HamegRsDsoTest, RsArmSequencesPerFamilyGroup)
{
    struct Case { const char *order; Log arm; };
    // The lists are written out in full because the groups differ in small spellings, such as
    // LEVel5 1.4, LEVel1:VALue 1.4 and ANEDge:LEVel 1.4, or coupling DC against DCLimit. The first
    // group sets neither source nor level, and 1317.5000k02 ends with RUN instead of :SINGle.
    const Case cases[] = {
        {"1000k04", {":TRIGger1:TYPE EDGE", ":TRIGger1:ANEDge:COUPling DCLimit", ":TRIGger1:EDGE:SLOPe POSitive",
                     ":TRIGger1:MODE NORMal", ":SINGle"}}, // families 0 to 2
        {"1803.7000k06", {":TRIGger1:TYPE EDGE", ":TRIGger1:SOURce EXTernanalog", ":TRIGger1:LEVel5 1.4",
                          ":TRIGger1:ANEDge:COUPling DC", ":TRIGger1:EDGE:SLOPe POSitive", ":TRIGger1:MODE NORMal",
                          ":SINGle"}}, // 3
        {"1802.0001k04", {":TRIGger1:TYPE EDGE", ":TRIGger1:SOURce EXTernanalog", ":TRIGger1:LEVel5 1.4",
                          ":TRIGger1:ANEDge:COUPling DCLimit", ":TRIGger1:EDGE:SLOPe POSitive",
                          ":TRIGger1:MODE NORMal", ":SINGle"}}, // 4
        {"1335.8794k04", {":TRIGger:A:TYPE EDGE", ":TRIGger:A:SOURce EXTernanalog", ":TRIGger:A:LEVel5 1.4",
                          ":TRIGger:A:COUPling DC", ":TRIGger:A:EDGE:SLOPe POSitive", ":TRIGger:A:MODE NORMal",
                          ":SINGle"}}, // 5 and 6
        {"1317.5000k02", {":TRIGger:TYPE EDGE", ":TRIGger:LEVel1:VALue 1.4", ":TRIGger1:ANEDge:COUPling DCLimit",
                          ":TRIGger:EDGE:SLOPe POSitive", ":TRIGger:MODE SINGle", ":TRIGger:MODE SINGle", "RUN"}}, // 7
        {"1335.5050k04", {":TRIGger1:TYPE EDGE", ":TRIGger:EVENt1:SOURce EXTernanalog", ":TRIGger:ANEDge:LEVel 1.4",
                          ":TRIGger:ANEDge:COUPling DCLimit", ":TRIGger1:EDGE:SLOPe POSitive", ":TRIGger1:MODE NORMal",
                          ":SINGle"}}, // 8 and 9
    };
    for (const Case &c : cases) {
        sim::SimScpiScope &scope = Scope(Rs(c.order));
        auto dso = Connect<RSDso>(scope);
        StackDsoArmRecord arm;
        EXPECT_TRUE(dso->armSingle(&arm)) << c.order;
        EXPECT_EQ(scope.logAtLeast(c.arm.size()), c.arm) << c.order;
    }
}

TEST_F(HamegRsDsoTest, RsPollAndReadSequencesPerFamilyGroup)
{
    // One channel on; what the status polls and the read send, and the scaling of the samples.
    struct Case { const char *order; int armed, done; Log status; Log timebase; const char *rate; const char *format; };
    // The two polls together send one event query and two condition queries. The handheld row has
    // an empty list instead, and the checks below use that emptiness to recognise it.
    const Log cond = {":STATus:OPERation:EVENt?", ":STATus:OPERation:CONDition?", ":STATus:OPERation:CONDition?"};
    // 1802.1008k08 reports armed as 16 and done as 1, where the others use 8 and 0, so a test for
    // bit 3 alone would misjudge it. 1802.0001k04 asks for range and reference instead of a
    // position, and 1333.1005k02 asks for a sample rate instead of a resolution.
    const Case cases[] = {
        {"1000k12", 8, 0, cond, {":TIMebase:HORizontal:POSition?"}, ":ACQuire:RESolution?", ":FORMat INT, 8"},
        {"1803.7000k04", 8, 0, cond, {":TIMebase:HORizontal:POSition?"}, ":ACQuire:RESolution?", ":FORMat INT, 8"},
        {"1802.0001k04", 8, 0, cond, {":TIMebase:RANGe?", ":TIMebase:REFerence?"}, ":ACQuire:RESolution?",
         ":FORMat INT, 8"},
        {"1333.1005k02", 8, 0, cond, {":TIMebase:POSition?"}, ":ACQuire:SRATe?", ":FORMat UINT, 8"},
        {"1317.5000k04", 8, 0, {}, {":TIMebase:HORizontal:POSition?"}, ":ACQuire:RESolution?", ":FORMat INT, 8"},
        {"1802.1008k08", 16, 1, cond, {":TIMebase:HORizontal:POSition?"}, ":ACQuire:RESolution?", ":FORMat INT, 8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.order);
        sim::SimScpiScope::Config config = Rs(c.order, 2);
        config.displayMask = 0x1;
        config.armedCondition = c.armed;
        config.doneCondition = c.done;
        // Scale, offset and position are all different and non-zero, so that mixing up two of them
        // changes the expected offset below.
        config.channelScale = 0.5;
        config.offset = 0.25;
        config.position = 1.0;
        config.delay = 1e-6;
        config.timebaseRange = 1e-5;
        config.reference = 60.0;
        sim::SimScpiScope &scope = Scope(config);
        auto dso = Connect<RSDso>(scope);
        StackDsoArmRecord arm;
        ASSERT_TRUE(dso->armSingle(&arm));
        // The last command of the arm has no reply to wait for. Clearing the log before it has
        // arrived would let it turn up in the list for the polls and the read.
        scope.logEndingWith(c.status.empty() ? "RUN" : ":SINGle");
        scope.clearLog();
        // Taken before both polls, so the handheld's expected 6000 ms is two waits of 3000.
        const qint64 before = clock.elapsedMs();
        EXPECT_EQ(dso->acquisitionStatus(), 4);
        EXPECT_TRUE(dso->isAcquisitionDone());
        // The handheld series waits 3 s per poll on the program's clock and sends nothing.
        EXPECT_EQ(clock.elapsedMs() - before, c.status.empty() ? 6000 : 0);
        ASSERT_TRUE(dso->readWaveforms());
        Log want = c.status;
        want.insert(want.end(), c.timebase.begin(), c.timebase.end());
        // The range is asked in each group, so 1802.0001k04, which has already asked it for its
        // trigger position, sends it twice.
        for (const char *w : {":TIMebase:RANGe?", ":CHANnel1:STATe?", ":CHANnel1:DATA:HEADer?"})
            want.push_back(w);
        want.push_back(c.rate);
        want.push_back(":CHANnel1:SCALe?");
        // The loop runs to the driver's own channel count, which comes from the model row and not
        // from the 2 channels configured in the simulator.
        for (int ch = 2; ch <= dso->analogChannelCount(); ++ch)
            want.push_back(":CHANnel" + std::to_string(ch) + ":STATe?");
        // The data pass starts here, after the states of all channels. It asks for the scale a
        // second time, now with position and offset, before it fetches the block.
        want.push_back(c.format);
        for (const char *w : {":CHANnel1:SCALe?", ":CHANnel1:POSition?", ":CHANnel1:OFFSet?", ":CHANnel1:DATA?"})
            want.push_back(w);
        EXPECT_EQ(scope.logAtLeast(want.size()), want);
        // For 1802.0001k04 the position comes from range and reference: (50 - 60) / 100 * 1e-5 =
        // -1e-6, reversed to +1e-6. The others reverse the delay of 1e-6. Both have the same size,
        // so the sign shows which way was taken.
        EXPECT_DOUBLE_EQ(dso->triggerPosition(), std::string(c.order) == "1802.0001k04" ? -(-10.0 / 100 * 1e-5) : -1e-6);
        // One model derives the period from a rate and the others from a resolution, so a small
        // tolerance is allowed.
        EXPECT_NEAR(dso->samplePeriod(), 0.5e-9, 1e-15);
        EXPECT_DOUBLE_EQ(dso->yMultiplier(0), 20000.0);
        // In divisions this is 0.25 / 0.5 - 1 = -0.5, and 24 * 20000 * -0.5 = -240000 microvolts.
        // Unlike the Hameg driver, which folds its origin into the samples, this one keeps the
        // shift in the offset, and the samples move by 128 alone.
        EXPECT_DOUBLE_EQ(dso->yOffset(0), 24 * 20000.0 * (0.25 / 0.5 - 1.0));
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(dso->channelSamples(0)[k], uint8_t(Code(k, 0) - 128)) << k;
    }
}

TEST_F(HamegRsDsoTest, EdgeCasesOfTheHamegAndRsDrivers)
{
    // An order number is chosen over a model name the reply also holds.
    {
        sim::SimScpiScope::Config config = Rs("");
        // The two names disagree on purpose: the order number stands for RTO2024, so the name read
        // back shows which part of the reply was used.
        config.identification = "Rohde&Schwarz,RTO1002,1329.7002k24/100938,4.70";
        Scope(config);
        RSDso dso;
        ASSERT_TRUE(dso.openIpAddress(0x0301A8C0, 1));
        QString name;
        dso.modelName(&name);
        EXPECT_EQ(name, "RTO2024");
        EXPECT_TRUE(dso.identify());
    }
    // A bare model name fails the identification, and the open shows its report.
    {
        sim::SimScpiScope::Config config = Rs("");
        config.identification = "Rohde&Schwarz,RTO1002,100938,4.70";
        Scope(config);
        RSDso dso;
        EXPECT_FALSE(dso.openIpAddress(0x0301A8C0, 1));
        // With no row found the index stays at -1, which must not be used to look into the model
        // table.
        EXPECT_EQ(dso.modelIndex(), -1);
        ASSERT_EQ(dialogs.shownDialogs().size(), 1);
        EXPECT_EQ(dialogs.shownDialogs()[0].className, "cStackConnectReportDlg");
    }
    // A header of 480000 points and width 1 on a two-channel model: 960,016 bytes.
    {
        sim::SimScpiScope::Config config = Hameg("HMO3032", 2);
        config.points = 480000;
        config.displayMask = 0x3;
        sim::SimScpiScope &scope = Scope(config);
        auto dso = Connect<HAMEGDso>(scope);
        ASSERT_TRUE(dso->readWaveforms());
        // Points times channels times bytes per sample, plus 16 spare bytes: 480000 * 2 * 1 + 16 =
        // 960016.
        EXPECT_EQ(dso->sampleBufferBytes(), size_t(960016));
        EXPECT_EQ(dso->recordLength(1), 480000);
        // The last point of the last channel shows that the long block was read to its end: 254 +
        // 25 - 128 = 151.
        EXPECT_EQ(dso->channelSamples(1)[479999], uint8_t(Code(479999, 1) + 25 - 128));
    }
    // Zoom on and a block of twice the points: the period halves and the points double.
    {
        sim::SimScpiScope::Config config = Hameg("HMO3032", 2);
        config.zoom = true;
        config.displayMask = 0x1;
        // The header still announces 8 points, so the driver learns the true length from the block
        // itself.
        config.blockPoints = 16;
        sim::SimScpiScope &scope = Scope(config);
        auto dso = Connect<HAMEGDso>(scope);
        ASSERT_TRUE(dso->readWaveforms());
        EXPECT_TRUE(dso->zoomOn());
        EXPECT_EQ(dso->recordLength(1), 16);
        // The time covered stays the same: 8 points at 0.5 ns and 16 points at 0.25 ns both span 4
        // ns.
        EXPECT_DOUBLE_EQ(dso->samplePeriod(), 0.25e-9);
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(dso->channelSamples(0)[k], uint8_t(Code(k, 0) + 25 - 128)) << k;
    }
    // The handheld series answers done after 3 s without a command.
    {
        sim::SimScpiScope &scope = Scope(Rs("1317.5000k02", 2));
        auto dso = Connect<RSDso>(scope);
        const qint64 before = clock.elapsedMs();
        EXPECT_TRUE(dso->isAcquisitionDone());
        EXPECT_EQ(clock.elapsedMs() - before, 3000);
        EXPECT_TRUE(scope.log().empty());
    }
    // The format-4 models keep their bytes and convert extremes around 512.
    {
        sim::SimScpiScope::Config config = Rs("1335.8794k02", 2);
        config.displayMask = 0x1;
        sim::SimScpiScope &scope = Scope(config);
        auto dso = Connect<RSDso>(scope);
        ASSERT_TRUE(dso->readWaveforms());
        // No shift by 128 here, unlike the format-1 models.
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(dso->channelSamples(0)[k], Code(k, 0)) << k;
        dso->computeChannelExtremes();
        int hi = 0, lo = 0;
        dso->channelExtremes(0, &hi, &lo);
        // The highest code is 7 * 3 = 21, so the high extreme is (21 - 512) * 20000 = -9820000 and
        // the low one -10240000. Both are negative because these small codes lie far below the
        // centre.
        EXPECT_EQ(hi, (Code(7, 0) - 512) * 20000);
        EXPECT_EQ(lo, (Code(0, 0) - 512) * 20000);
    }
}

TEST_F(HamegRsDsoTest, ALaterLongerBlockWidensTheStrideAndKeepsTheChannelsReadBefore)
{
    sim::SimScpiScope::Config config = Rs("1000k02", 2);
    config.displayMask = 0x3;
    sim::SimScpiScope &scope = Scope(config);
    // In the block header the 8 says that eight digits follow, and those give the length, 16
    // bytes. Channel 1 keeps its 8 points, so the mismatch appears after its samples are already
    // stored.
    std::string longer = "#800000016";
    for (int k = 0; k < 16; ++k)
        longer += char(200 + k);
    scope.setRawReply(":CHANnel2:DATA?", longer + "\n");
    auto dso = Connect<RSDso>(scope);
    ASSERT_TRUE(dso->readWaveforms());
    EXPECT_EQ(dso->recordLength(1), 16);
    // The distance between the channels is the stride in bytes. It has to grow from 8 to 16, or
    // the longer block would not fit its share, and the samples of channel 1 must survive the
    // change.
    EXPECT_EQ(dso->channelSamples(1) - dso->channelSamples(0), 16);
    // Channel 1 sent 8 points, so nothing is asserted about the rest of its widened share.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(dso->channelSamples(0)[k], uint8_t(Code(k, 0) - 128)) << k;
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(dso->channelSamples(1)[k], uint8_t(200 + k - 128)) << k;
}

TEST_F(HamegRsDsoTest, HeadersWithoutAPointCountAndZeroStepsFailTheRead)
{
    struct Case { const char *name; const char *header; double yIncrement; double scale; bool rs; };
    // The point count is the third field of the header. 99999999999 does not fit in 32 bits
    // either, so a conversion that wraps could turn it into a plausible count. The last two rows
    // fail on the vertical step: the Hameg driver reads a Y increment and the Rohde & Schwarz
    // driver a scale, so each gets its zero in the value it uses.
    const Case cases[] = {
        {"two fields", "-5E-7,5E-7", 0.004, 0.5, false},
        {"zero points", "-5E-7,5E-7,0,1", 0.004, 0.5, false},
        {"negative points", "-5E-7,5E-7,-8,1", 0.004, 0.5, true},
        {"beyond the memory", "-5E-7,5E-7,99999999999,1", 0.004, 0.5, false},
        {"a Y increment of 0", "", 0.0, 0.5, false},
        {"a scale of 0", "", 0.004, 0.0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimScpiScope::Config config = c.rs ? Rs("1000k02", 2) : Hameg("HMO3032", 2);
        config.displayMask = 0x1;
        config.header = c.header;
        config.yIncrement = c.yIncrement;
        config.channelScale = c.scale;
        sim::SimScpiScope &scope = Scope(config);
        std::unique_ptr<StackDso> d;
        if (c.rs)
            d = Connect<RSDso>(scope);
        else
            d = Connect<HAMEGDso>(scope);
        EXPECT_FALSE(d->readWaveforms());
        // A refused count must not be taken over as the record length, even though the read has
        // failed.
        EXPECT_LE(d->recordLength(1), 8);
    }
}

TEST_F(HamegRsDsoTest, HostileBlocksEndWithinTheTimeOutAndStayInTheChannelsShare)
{
    struct Case { const char *name; std::string reply; bool ok; };
    // A well-formed block that is shorter than the header's 8 points is accepted: #800000004abcd
    // carries 4 bytes. The row that claims 8 bytes and sends 4 has no line end, so nothing but the
    // time-out ends that read. The random bytes contain a zero, hence the explicit length of 6.
    const Case cases[] = {
        {"indefinite", "#0abc\n", false},
        {"a billion", "#91000000000" + std::string(16, 'x') + "\n", false},
        {"letters for digits", "#3ab\n", false},
        {"no hash", "12345\n", false},
        {"short block", "#800000004abcd\n", true},
        {"claims more than sent", "#800000008abcd", false},
        {"random bytes", std::string("\x01\x97#\xff\x00\x23", 6) + "\n", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimScpiScope::Config config = Hameg("HMO3032", 2);
        config.displayMask = 0x3;
        sim::SimScpiScope &scope = Scope(config);
        scope.setRawReply(":CHANnel1:DATA?", c.reply);
        auto dso = Connect<HAMEGDso>(scope);
        // Shortened to keep the rows that wait for missing bytes quick.
        dso->shortTimeout(50);
        EXPECT_EQ(dso->readWaveforms(), c.ok);
        EXPECT_EQ(dso->recordLength(1), 8);
        // The buffer follows the header, 2 channels * 8 points + 16 = 32 bytes. A length claimed
        // by a block must not make it grow.
        EXPECT_LE(dso->sampleBufferBytes(), size_t(2 * 8 + 16));
    }
}
