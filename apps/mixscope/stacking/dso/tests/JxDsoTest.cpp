// The driver of the maker's own oscilloscopes through the stand-in VISA-like libraries, whose
// entry points carry the commands as remote frames to a scripted server on a local socket: the
// connection and its failures by library, the identification, the arm with its run/stop loop,
// the status words, the waveform read with its scaling, and the setters' edge cases.
#include "apps/mixscope/stacking/dso/JxDso.h"

#include "testing/ScriptedClock.h"
#include "testing/jxvisa/ScriptedRemoteServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>


#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using JxLog = std::vector<std::string>;

using Answer = ScriptedRemoteServer::Answer;

Answer Text(const std::string &t) { return {Answer::Text, t}; }

// An instrument as the oscilloscope program answers for it; `replies` overrides single queries
// and `status` gives the "*STB?" answers in turn (the last one repeats).
struct JxInstrument
{
    std::string identification = "Model: QR6108E, Serial No.: ZS-SIM01";
    std::string channels = "2";
    std::map<std::string, std::string> replies;
    std::vector<int> status = {0};
    size_t statusAt = 0;
    std::vector<std::string> waveforms; // per channel, the WAVEFORM? data
    int source = 1;

    Answer answer(const std::string &c)
    {
        const auto r = replies.find(c);
        if (r != replies.end())
            return Text(r->second);
        if (c == "*NUMCHS?")
            return Text(channels);
        if (c == "*IDN?")
            return Text(identification);
        if (c == "*STB?") {
            const int s = status[std::min(statusAt, status.size() - 1)];
            ++statusAt;
            return Text(std::to_string(s));
        }
        if (c.rfind("DATA:SOURCE:CH", 0) == 0) {
            source = std::atoi(c.c_str() + 14);
            return {};
        }
        if (c == "WAVEFORM?")
            return {Answer::Data, size_t(source - 1) < waveforms.size() ? waveforms[size_t(source - 1)] : std::string()};
        if (c.find(":PROBETYPE?") != std::string::npos)
            return Text("VOLTAGE");
        if (c.find(":PROBE?") != std::string::npos || c.find(":Probe?") != std::string::npos)
            return Text("10");
        if (c.back() == '?')
            return Text("0");
        return {};
    }
};

class JxDsoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock.setAutoAdvance(true);
        ASSERT_TRUE(dir.isValid());
        socketPath = (dir.path() + "/jxvisa.sock").toStdString();
        qputenv("JX_VISA_SERVER", QByteArray::fromStdString(socketPath));
        server = std::make_unique<ScriptedRemoteServer>(socketPath);
        server->setScript([this](const std::string &c) { return instrument.answer(c); });
        UseLibraries("full");
    }
    void TearDown() override
    {
        dso.reset();
        server.reset();
        JxDso::SetLibraryFolder(QString());
        qunsetenv("JX_VISA_SERVER");
    }
    // An empty folder: where the program looks by itself, the lib folder beside its own.
    static void UseLibraries(const char *folder)
    {
        JxDso::SetLibraryFolder(*folder ? QStringLiteral(JX_JXVISA_STANDIN_DIR "/") + QLatin1String(folder) : QString());
    }
    JxDso &Connect()
    {
        dso = std::make_unique<JxDso>();
        EXPECT_TRUE(dso->openIpAddress(0xFFFFFFFFu, 0));
        server->clearLog();
        return *dso;
    }

    ScriptedClock clock;
    QTemporaryDir dir;
    std::string socketPath;
    JxInstrument instrument;
    std::unique_ptr<ScriptedRemoteServer> server;
    std::unique_ptr<JxDso> dso;
};

} // namespace

TEST_F(JxDsoTest, TheConnectionCountsTheChannelsIdentifiesTheModelAndAsksTheProbes)
{
    dso = std::make_unique<JxDso>();
    ASSERT_TRUE(dso->openDefault());
    EXPECT_EQ(server->log(), (JxLog{"*NUMCHS?", "*IDN?", "CH1:PROBETYPE?", "CH1:PROBE?", "CH2:PROBETYPE?", "CH2:PROBE?"}));
    EXPECT_EQ(dso->connectError(), 0);
    EXPECT_EQ(dso->analogChannelCount(), 2);
    QString name;
    EXPECT_TRUE(dso->modelName(&name));
    EXPECT_EQ(name, "QR6108E");
    int number = -1;
    EXPECT_TRUE(dso->modelNumber(&number));
    EXPECT_EQ(number, 7);
    EXPECT_EQ(dso->recordLength(0), 10000);
    EXPECT_EQ(dso->recordLength(1), 10000);
    EXPECT_EQ(dso->probeFactor(1, false), 10);
    EXPECT_EQ(dso->channelEnabled(-1), 0x3);
    EXPECT_DOUBLE_EQ(dso->triggerPosition(), 50.0);
    EXPECT_EQ(dso->sampleRate(), 100000000);
    EXPECT_EQ(dso->verticalScale(0), 100000);
    DsoModelInfo row{};
    EXPECT_TRUE(dso->modelRecord(&row));
    EXPECT_EQ(row.brand, 1);
    EXPECT_EQ(row.channelCount, 2);
    server->clearLog();
    EXPECT_TRUE(dso->identify());
    EXPECT_EQ(server->log(), JxLog{"*STB?"});
    EXPECT_TRUE(dso->stop());
    EXPECT_EQ(server->log().back(), "RUNSTOP");
    // The server gone: the link fails and the driver says so.
    server.reset();
    EXPECT_FALSE(dso->identify());
    EXPECT_FALSE(dso->readWaveforms());
}

TEST_F(JxDsoTest, ConnectionsFailByLibraryAndByInstrument)
{
    struct Case {
        const char *what;
        const char *folder;
        std::string identification;
        std::string channels;
        bool connects;
        int error;
    };
    const Case cases[] = {
        {"no library", "none", "Model: QR6108E, S", "2", false, 2},
        {"the library shipped beside the programs", "", "Model: QR6108E, S", "2", true, 0},
        {"the first library without its type selector: the second one", "noselect", "Model: QR6108E, S", "2", true, 0},
        {"the open fails with error code 7", "err7", "Model: QR6108E, S", "2", false, 3},
        {"no channels", "full", "Model: QR6108E, S", "0", false, 2},
        {"an identity without a comma", "full", "Model: QR6108E", "2", false, 2},
        {"an unknown model", "full", "Model: XY1234, S", "2", false, 2},
        {"more than twelve channels", "full", "Model: NR7410H, S", "16", true, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        UseLibraries(k.folder);
        instrument.identification = k.identification;
        instrument.channels = k.channels;
        dso = std::make_unique<JxDso>();
        EXPECT_EQ(dso->openDefault(), k.connects);
        EXPECT_EQ(dso->connectError(), k.error);
        if (k.connects) {
            EXPECT_LE(dso->analogChannelCount(), 12);
        } else {
            QString name;
            EXPECT_FALSE(dso->modelName(&name));
        }
        dso.reset();
    }
}

// Without a server named, the library looks for the program's socket in the user's private
// runtime folder, never in the shared temporary folder, where another user's server could be.
TEST_F(JxDsoTest, TheProgramsSocketIsLookedForInThePrivateRuntimeFolder)
{
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR"), savedTmp = qgetenv("TMPDIR");
    const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"), hadTmp = qEnvironmentVariableIsSet("TMPDIR");
    const std::string run = dir.path().toStdString() + "/run", tmp = dir.path().toStdString() + "/tmp";
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(run)) && QDir().mkdir(QString::fromStdString(tmp)));
    ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(run), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                     | QFileDevice::ExeOwner));
    qunsetenv("JX_VISA_SERVER");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(run));
    qputenv("TMPDIR", QByteArray::fromStdString(tmp));
    JxInstrument other;
    other.identification = "Model: NR7410H, Serial No.: ELSEWHERE";
    ScriptedRemoteServer inTmp(tmp + "/Mirel_ZD5T");
    inTmp.setScript([&](const std::string &c) { return other.answer(c); });
    {
        ScriptedRemoteServer own(run + "/Mirel_ZD5T");
        own.setScript([this](const std::string &c) { return instrument.answer(c); });
        dso = std::make_unique<JxDso>();
        EXPECT_TRUE(dso->openDefault());
        QString name;
        EXPECT_TRUE(dso->modelName(&name));
        EXPECT_EQ(name, "QR6108E");
        EXPECT_FALSE(own.log().empty());
        dso.reset();
    }
    // With no server there, the one in the temporary folder is not the program's either.
    dso = std::make_unique<JxDso>();
    EXPECT_FALSE(dso->openDefault());
    EXPECT_EQ(dso->connectError(), 2);
    dso.reset();
    EXPECT_TRUE(inTmp.log().empty()) << inTmp.log().front();
    hadRuntime ? qputenv("XDG_RUNTIME_DIR", savedRuntime) : qunsetenv("XDG_RUNTIME_DIR");
    hadTmp ? qputenv("TMPDIR", savedTmp) : qunsetenv("TMPDIR");
}

TEST_F(JxDsoTest, DeepMemoryModelsTakeTheirDepthFromTheirChannelCount)
{
    struct Case {
        const char *identification;
        const char *channels;
        int depth;
    };
    for (const Case &k : {Case{"Model: LP7410H, S", "6", 16000000}, Case{"Model: LP7420D, S", "4", 32000000}}) {
        SCOPED_TRACE(k.identification);
        instrument.identification = k.identification;
        instrument.channels = k.channels;
        // The depth is lowered in the row the process keeps; a fresh process would start from
        // the table, so each case checks the depth it leaves.
        dso = std::make_unique<JxDso>();
        ASSERT_TRUE(dso->openDefault());
        EXPECT_LE(dso->recordLength(0), k.depth);
        dso.reset();
    }
}

TEST_F(JxDsoTest, ArmingSetsTheExternalEdgeTriggerAndRunsUntilTheScopeLeavesItsStoppedState)
{
    JxDso &d = Connect();
    instrument.replies = {{"TRIGGER:A:METHOD?", "EDGE FALLING"}, {"TRIGGER:A:MODE?", "2"}, {"TRIGGER:A:SOURCE?", "CH1"}};
    instrument.status = {4, 4, 4, 4, 0};
    instrument.statusAt = 0;
    StackDsoArmRecord arm;
    EXPECT_TRUE(d.armSingle(&arm));
    const JxLog probes = {"CH1:PROBETYPE?", "CH1:PROBE?", "CH2:PROBETYPE?", "CH2:PROBE?"};
    // The first arm of a connection first notes whether the scope is stopped, for un-stacking.
    JxLog expected = {"*STB?", "TRIGGER:A:METHOD?", "TRIGGER:A:METHOD EDGE RISING", "TRIGGER:A:MODE?",
                      "TRIGGER:A:SOURCE?", "TRIGGER:A:SOURCE EXT", "*STB?", "RUNSTOP"};
    expected.insert(expected.end(), probes.begin(), probes.end());
    for (const char *c : {"*STB?", "RUNSTOP", "*STB?", "RUNSTOP", "*STB?"})
        expected.push_back(c);
    EXPECT_EQ(server->log(), expected);

    {
        SCOPED_TRACE("configure only: no trigger and no start");
        server->clearLog();
        StackDsoArmRecord configure;
        configure.armMode = 1;
        EXPECT_TRUE(d.armSingle(&configure));
        EXPECT_EQ(server->log(), probes);
    }
    {
        SCOPED_TRACE("a scope that stays stopped is given up after 50 rounds");
        instrument.replies = {{"TRIGGER:A:METHOD?", "EDGE RISING"}, {"TRIGGER:A:MODE?", "2"}, {"TRIGGER:A:SOURCE?", "EXT"}};
        instrument.status = {4};
        instrument.statusAt = 0;
        server->clearLog();
        const qint64 before = clock.elapsedMs();
        EXPECT_FALSE(d.armSingle(&arm));
        EXPECT_EQ(clock.elapsedMs() - before, 50 * 400);
        const JxLog log = server->log();
        EXPECT_EQ(std::count(log.begin(), log.end(), "RUNSTOP"), 50);
    }
    {
        SCOPED_TRACE("with the program's settings: the channels and the time base follow them");
        d.setControlsSettings(true);
        d.setVerticalScale(0, 500000);
        d.setBandwidthLimit(1, 1);
        d.setCoupling(0, 1);
        d.setSampleRate(100000000);
        instrument.status = {3, 4, 0};   // running: stopped, then started for the single shot
        instrument.statusAt = 0;
        instrument.replies["CH1:VOLTS?"] = "500";
        server->clearLog();
        EXPECT_TRUE(d.armSingle(&arm));
        const JxLog log = server->log();
        const JxLog settings(log.begin() + 3, log.begin() + 3 + 19);
        EXPECT_EQ(settings, (JxLog{"CH1:VOLTS?", "CH1:Probe?", "CH1:BWLimit?", "CH1:BWLimit FULL", "CH1:Coupling?",
                                   "CH1:Coupling AC", "CH2:VOLTS?", "CH2:VOLTS 100", "CH2:Probe?", "CH2:BWLimit?",
                                   "CH2:BWLimit 20MHZ", "CH2:Coupling?", "CH2:Coupling DC", "Horizontal:RecordLength?",
                                   "Horizontal:RecordLength 10000", "Horizontal:TRIGGER:POSITION?",
                                   "Horizontal:TRIGGER:POSITION 50.000000%", "Horizontal:Scale 10000000", "CH1:PROBETYPE?"}));
    }
}

// The oscilloscope program's run state as far as the arm meets it: RUNSTOP stops a running scope
// at once and starts a stopped one on a fresh shot of its current trigger settings; in the
// automatic mode a finished shot is followed by the next, in the single mode the scope stops
// after it. A shot takes `pollsPerShot` status reads to finish, and a shot waiting for its
// external trigger finishes only on a trigger.
struct RunningScope
{
    bool running = true;
    std::string mode = "0", source = "CH1";   // as the program answers: auto, channel 1
    bool shotWaitsOnExternal = false;          // the shot under way was started single on EXT
    int pollsLeft = 2;                         // of the shot under way
    int pollsPerShot = 3;
    bool triggered = false;

    void startShot()
    {
        shotWaitsOnExternal = mode == "2" && source == "EXT";
        pollsLeft = pollsPerShot;
    }
    Answer answer(const std::string &c)
    {
        if (c == "*NUMCHS?")
            return Text("2");
        if (c == "*IDN?")
            return Text("Model: QR6108E, Serial No.: ZS-SIM01");
        if (c == "TRIGGER:A:MODE?")
            return Text(mode);
        if (c == "TRIGGER:A:SOURCE?")
            return Text(source);
        if (c == "TRIGGER:A:METHOD?")
            return Text("EDGE RISING");
        if (c == "TRIGGER:A:MODE SINGLE")
            mode = "2";
        else if (c == "TRIGGER:A:SOURCE EXT")
            source = "EXT";
        else if (c == "RUNSTOP") {
            running = !running;
            if (running)
                startShot();
        } else if (c == "*STB?") {
            if (!running)
                return Text("132");
            if (shotWaitsOnExternal && !triggered)
                return Text("0");
            if (--pollsLeft > 0)
                return Text("1");
            // The shot is over: the single mode stops here, the automatic one goes on.
            if (mode == "2")
                running = false;
            else
                startShot();
            return Text(running ? "1" : "132");
        } else if (c.find(":PROBETYPE?") != std::string::npos) {
            return Text("VOLTAGE");
        } else if (c.back() == '?') {
            return Text("0");
        }
        return {};
    }
};

// A user leaves the program free-running in its automatic mode: the arm switches it to single
// on the external input while a free shot is under way. The scope is stopped and started again,
// so that its next shot is the single one waiting for the analyser's trigger, and it is still
// waiting however often the capture engine asks.
TEST_F(JxDsoTest, ArmingAFreeRunningScopeLeavesItWaitingForTheAnalysersTrigger)
{
    for (const int polls : {1, 3, 6}) {
        SCOPED_TRACE(std::to_string(polls) + " status reads a shot");
        RunningScope scope;
        scope.pollsPerShot = polls;
        scope.pollsLeft = polls;
        server->setScript([&scope](const std::string &c) { return scope.answer(c); });
        JxDso &d = Connect();
        StackDsoArmRecord arm;
        ASSERT_TRUE(d.armSingle(&arm));
        EXPECT_EQ(scope.mode, "2");
        EXPECT_EQ(scope.source, "EXT");
        for (int poll = 0; poll < 10; ++poll)
            ASSERT_EQ(d.acquisitionStatus(), 4) << "armed and waiting, read " << poll;
        EXPECT_TRUE(scope.running && scope.shotWaitsOnExternal);
        scope.triggered = true;
        EXPECT_NE(d.acquisitionStatus(), 4) << "the trigger ends the wait";
        dso.reset();
    }
}

// The oscilloscope program's trigger as its remote commands set it: each trigger type keeps its
// own source (the method's first word names the type), AUTO runs and SINGLE arms one shot as they
// set the mode, NORMAL sets the mode alone, and RUNSTOP stops a running or armed scope and starts
// a stopped one (armed for one shot in the single mode).
struct ProgramTrigger
{
    std::string method = "EDGE RISING";
    std::map<std::string, std::string> sources = {{"EDGE", "CH1"}};
    std::string mode = "0";
    int runState = -1;   // -1 running, 0 stopped, 1 a single shot armed

    std::string type() const { return method.substr(0, method.find(' ')); }
    Answer answer(const std::string &c)
    {
        auto word = [&c](const char *command) {
            const std::string head = std::string(command) + " ";
            return c.rfind(head, 0) == 0 ? c.substr(head.size()) : std::string();
        };
        if (c == "*NUMCHS?")
            return Text("2");
        if (c == "*IDN?")
            return Text("Model: QR6108E, Serial No.: ZS-SIM01");
        if (c == "TRIGGER:A:METHOD?")
            return Text(method);
        if (c == "TRIGGER:A:SOURCE?")
            return Text(sources[type()]);
        if (c == "TRIGGER:A:MODE?")
            return Text(mode);
        if (c == "*STB?")
            return Text(runState == 0 ? "132" : "0");
        if (c.find(":PROBETYPE?") != std::string::npos)
            return Text("VOLTAGE");
        if (c.back() == '?')
            return Text("0");
        if (!word("TRIGGER:A:METHOD").empty()) {
            method = word("TRIGGER:A:METHOD");
        } else if (!word("TRIGGER:A:SOURCE").empty()) {
            sources[type()] = word("TRIGGER:A:SOURCE");
        } else if (!word("TRIGGER:A:MODE").empty()) {
            const std::string m = word("TRIGGER:A:MODE");
            mode = m == "AUTO" ? "0" : m == "NORMAL" ? "1" : "2";
            runState = m == "AUTO" ? -1 : m == "SINGLE" ? 1 : runState;
        } else if (c == "RUNSTOP") {
            runState = runState != 0 ? 0 : mode == "2" ? 1 : -1;
        }
        return {};
    }
    bool operator==(const ProgramTrigger &o) const
    {
        return method == o.method && sources == o.sources && mode == o.mode && runState == o.runState;
    }
};

std::ostream &operator<<(std::ostream &os, const ProgramTrigger &t)
{
    os << t.method << ", mode " << t.mode << ", run state " << t.runState << ", sources";
    for (const auto &s : t.sources)
        os << ' ' << s.first << '=' << s.second;
    return os;
}

// The arm leaves the scope waiting for one shot on its external input, which nothing drives once
// the analyser is gone: un-stacking gives the scope back the trigger and the run state the user
// had before the first arm, however many captures there were.
TEST_F(JxDsoTest, UnstackingGivesTheScopeBackTheTriggerTheUserHad)
{
    auto user = [](const char *method, const char *source, const char *mode, int runState) {
        ProgramTrigger t;
        t.method = method;
        t.sources[t.type()] = source;
        t.mode = mode;
        t.runState = runState;
        return t;
    };
    const ProgramTrigger cases[] = {
        user("EDGE RISING", "CH1", "0", -1),               // free-running, as the program starts
        user("EDGE FALLING", "CH2", "1", -1),              // normal, running
        user("WIDTH POSITIVE < 1.5 us", "CH2", "0", 0),    // another type, stopped
        user("EDGE RISING", "CH1", "2", 0),                // single, its shot taken
        user("EDGE RISING", "EXT", "2", 1),                // the user's own single shot on EXT
    };
    for (const ProgramTrigger &had : cases) {
        SCOPED_TRACE(testing::Message() << had);
        ProgramTrigger program = had;
        server->setScript([&program](const std::string &c) { return program.answer(c); });
        JxDso &d = Connect();
        StackDsoArmRecord arm;
        for (int capture = 0; capture < 2; ++capture)
            ASSERT_TRUE(d.armSingle(&arm));
        EXPECT_EQ(program.method, "EDGE RISING");
        EXPECT_EQ(program.sources["EDGE"], "EXT");
        EXPECT_EQ(program.mode, "2");
        EXPECT_EQ(program.runState, 1);
        dso.reset();
        EXPECT_EQ(program, had);
    }
    {
        SCOPED_TRACE("a driver that never armed, or only configured, leaves the trigger alone");
        ProgramTrigger program = user("EDGE FALLING", "CH2", "1", -1);
        server->setScript([&program](const std::string &c) { return program.answer(c); });
        JxDso &d = Connect();
        StackDsoArmRecord configure;
        configure.armMode = 1;
        ASSERT_TRUE(d.armSingle(&configure));
        server->clearLog();
        dso.reset();
        for (const std::string &c : server->log())
            EXPECT_EQ(c.rfind("TRIGGER:", 0), std::string::npos) << c;
    }
    {
        SCOPED_TRACE("closed, then destroyed: given back once");
        ProgramTrigger program = user("EDGE RISING", "CH1", "0", -1);
        server->setScript([&program](const std::string &c) { return program.answer(c); });
        JxDso &d = Connect();
        StackDsoArmRecord arm;
        ASSERT_TRUE(d.armSingle(&arm));
        d.close();
        EXPECT_EQ(program.mode, "0");
        EXPECT_EQ(program.sources["EDGE"], "CH1");
        server->clearLog();
        dso.reset();
        EXPECT_TRUE(server->log().empty());
    }
}

TEST_F(JxDsoTest, StatusWordsAndTheRecordLengthOfADoneAcquisition)
{
    JxDso &d = Connect();
    struct Case {
        int stb;
        int status;
    };
    for (const Case &k : {Case{0, 4}, Case{1, 8}, Case{2, 8}, Case{3, 0}, Case{132, 0}, Case{16, 4}}) {
        instrument.status = {k.stb};
        instrument.statusAt = 0;
        EXPECT_EQ(d.acquisitionStatus(), k.status) << k.stb;
    }
    struct Done {
        int stb;
        const char *length;
        bool done;
        int points;
    };
    for (const Done &k : {Done{4, "10000", false, 10000}, Done{132, "10000", true, 10000}, Done{132, "5000", true, 5000},
                          Done{132, "20000", false, 5000}, Done{132, "0", false, 5000}, Done{132, "-3", false, 5000}}) {
        SCOPED_TRACE(k.length);
        instrument.status = {k.stb};
        instrument.statusAt = 0;
        instrument.replies["HORIZONTAL:RECORDLENGTH?"] = k.length;
        EXPECT_EQ(d.isAcquisitionDone(), k.done);
        EXPECT_EQ(d.recordLength(1), k.points);
        EXPECT_NE(d.channelSamples(1), nullptr);
    }
}

TEST_F(JxDsoTest, TheReadBringsTheCodesTheirScalingTheRateAndTheMeasurements)
{
    JxDso &d = Connect();
    instrument.replies = {{"HORIZONTAL:RECORDLENGTH?", "8"}};
    instrument.status = {132};
    ASSERT_TRUE(d.isAcquisitionDone());
    ASSERT_EQ(d.recordLength(1), 8);
    instrument.waveforms = {std::string("\x01\x00\x02\x00\x03\x00\x04\x00\x05\x00\x06\x00\x07\x00\x08\x00", 16),
                            std::string("\x10\x01\x20\x01\x30\x01\x40\x01\x50\x01\x60\x01\x70\x01\x80\x01\xff\xff", 18)};
    instrument.replies = {{"WFMPRE:XOFS?", "1000"},       {"CH1:VOLTS?", "500"},        {"CH1:POSition?", "1.25"},
                          {"MEASurement:VPP?", "12.5mV"}, {"MEASurement:VHIGH?", "0.0125"}, {"MEASurement:VLOW?", "-3mV"},
                          {"WFMPRE:XINCR?", "2000"},      {"Horizontal:TRIGGER:POSITION?", "25"},
                          {"WFMPRE:YMUL?", "40"},         {"WFMPRE:YOFSA?", "1"},       {"WFMPRE:YOFSB?", "0.5"}};
    server->clearLog();
    ASSERT_TRUE(d.readWaveforms());
    EXPECT_EQ(d.dataValid(), 1);
    const auto *c0 = reinterpret_cast<const uint16_t *>(d.channelSamples(0));
    const auto *c1 = reinterpret_cast<const uint16_t *>(d.channelSamples(1));
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(c0[k], k + 1) << k;
        // The second block's two extra bytes stay out of the buffer.
        EXPECT_EQ(c1[k], 0x0110 + 0x10 * k) << k;
    }
    EXPECT_EQ(d.verticalScale(0), 500000);
    EXPECT_EQ(d.channelPosition(0, 7), -5);
    EXPECT_EQ(d.measurement(0, 0), 12);
    EXPECT_EQ(d.measurement(0, 1), 12);
    EXPECT_EQ(d.measurement(0, 2), -3);
    EXPECT_EQ(d.sampleRate(), 500000000);
    EXPECT_DOUBLE_EQ(d.samplePeriod(), 2e-9);
    EXPECT_DOUBLE_EQ(d.triggerPosition(), 25.0);
    EXPECT_DOUBLE_EQ(d.yMultiplier(1), 40.0);
    EXPECT_DOUBLE_EQ(d.yOffset(1), 1.0);
    EXPECT_DOUBLE_EQ(d.yPostOffset(1), 0.5);
    EXPECT_DOUBLE_EQ(d.yMultiplier(5), 0.0);
    DsoModelInfo row{};
    d.modelRecord(&row);
    EXPECT_EQ(row.reserved68, 1000);
    // (8 - 1) * 40 / 1000 + 0.5 and (1 - 1) * 40 / 1000 + 0.5, truncated.
    int most = 0, least = 0;
    d.channelExtremes(0, &most, &least);
    EXPECT_EQ(most, 0);
    EXPECT_EQ(least, 0);
    const JxLog log = server->log();
    EXPECT_EQ(JxLog(log.begin(), log.begin() + 10),
              (JxLog{"DATA:SOURCE:CH1", "WAVEFORM?", "WFMPRE:XOFS?", "CH1:VOLTS?", "CH1:OFFSET?", "CH1:POSition?",
                     "MEASurement:VPP?", "MEASurement:VHIGH?", "MEASurement:VLOW?", "DATA:SOURCE:CH2"}));
    EXPECT_EQ(JxLog(log.end() - 12, log.end()),
              (JxLog{"WFMPRE:XINCR?", "Horizontal:TRIGGER:POSITION?", "CH1:PROBE?", "CH2:PROBE?", "DATA:SOURCE:CH1",
                     "WFMPRE:YMUL?", "WFMPRE:YOFSA?", "WFMPRE:YOFSB?", "DATA:SOURCE:CH2", "WFMPRE:YMUL?",
                     "WFMPRE:YOFSA?", "WFMPRE:YOFSB?"}));
}

TEST_F(JxDsoTest, TheSettersEdgeCases)
{
    instrument.identification = "Model: QR5202, S";
    instrument.channels = "6";
    JxDso &d = Connect();
    EXPECT_EQ(d.setSampleRate(70000000), 100000000);
    EXPECT_EQ(d.setSampleRate(1), 100);
    EXPECT_DOUBLE_EQ(d.samplePeriod(), 0.01);
    EXPECT_EQ(d.setVerticalScale(0, 150000), 100000);
    EXPECT_EQ(d.verticalScale(0), 100000);
    EXPECT_EQ(d.setVerticalScale(0, 1000), 0);
    EXPECT_EQ(d.setVerticalScale(12, 150000), 0);
    EXPECT_FALSE(d.setCoupling(12, 1));
    EXPECT_TRUE(d.setBandwidthLimit(3, 1));
    EXPECT_EQ(d.bandwidthLimit(3), 1);
    EXPECT_EQ(d.coupling(3), 0);
    EXPECT_FALSE(d.setSampleFormat(1));
    EXPECT_TRUE(d.setSampleFormat(0));
    EXPECT_EQ(d.bytesPerSample(), 8);
    EXPECT_TRUE(d.setSampleFormat(2));
    EXPECT_EQ(d.bytesPerSample(), 2);
    EXPECT_TRUE(d.setYMultiplier(0, 40.0));
    EXPECT_DOUBLE_EQ(d.yMultiplier(0), 0.04);
    dso.reset();

    instrument.identification = "Model: QR5102, S";
    JxDso &row0 = Connect();
    EXPECT_EQ(row0.setSampleRate(300000000), 50000000);
    double position = 101.0;
    EXPECT_FALSE(row0.setTriggerPosition(&position));
    EXPECT_DOUBLE_EQ(position, 50.0);
    position = 30.0;
    EXPECT_TRUE(row0.setTriggerPosition(&position));
    EXPECT_DOUBLE_EQ(row0.triggerPosition(), 30.0);
    dso.reset();

    {
        SCOPED_TRACE("current probes keep a factor of at least 1");
        instrument.identification = "Model: QR6108E, S";
        instrument.channels = "2";
        instrument.replies = {{"CH1:PROBETYPE?", "CURRENT"}, {"CH1:PROBECURRENT?", "400"},
                              {"CH2:PROBETYPE?", "CURRENT"}, {"CH2:PROBECURRENT?", "2600"}};
        JxDso &probes = Connect();
        EXPECT_EQ(uint32_t(probes.probeFactor(0, false)), StackDso::kCurrentProbe | 1u);
        EXPECT_EQ(uint32_t(probes.probeFactor(1, false)), StackDso::kCurrentProbe | 3u);
    }
}

TEST_F(JxDsoTest, HostileRepliesStayInsideTheModelsDepthAndTheChannelsShares)
{
    struct Case {
        const char *what;
        std::map<std::string, std::string> replies;
        std::string waveform; // of channel 1
    };
    const std::string endless(5000, '9');
    const Case cases[] = {
        {"numbers that are not numbers", {{"CH1:VOLTS?", "nan"}, {"CH1:POSition?", "inf"}, {"MEASurement:VPP?", "-nan"},
                                          {"WFMPRE:XINCR?", "-5"}, {"WFMPRE:YMUL?", "inf"}}, std::string(3, 'x')},
        {"endless replies", {{"CH1:VOLTS?", endless}, {"WFMPRE:XOFS?", endless}, {"WFMPRE:XINCR?", endless}},
         std::string(100000, '\x7f')},
        {"random bytes", {{"CH1:OFFSET?", "\x01\xff\x80"}, {"WFMPRE:YOFSA?", "\xc3\x28"}}, std::string()},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        JxDso &d = Connect();
        instrument.replies = k.replies;
        instrument.waveforms = {k.waveform, std::string(40000, '\x01')};
        EXPECT_TRUE(d.readWaveforms());
        EXPECT_EQ(d.recordLength(1), 10000);
        EXPECT_GT(d.sampleRate(), 0);
        // The second channel's share is whole: the first one's long block did not reach it.
        const auto *c1 = reinterpret_cast<const uint16_t *>(d.channelSamples(1));
        ASSERT_NE(c1, nullptr);
        EXPECT_EQ(c1[0], 0x0101);
        EXPECT_EQ(c1[9999], 0x0101);
        d.computeChannelExtremes();
        d.sampleIndexAt(1e-6);
        dso.reset();
    }
    {
        SCOPED_TRACE("an identity far longer than a model name");
        instrument.identification = "Model: " + endless + "QR6108E, S";
        dso = std::make_unique<JxDso>();
        EXPECT_FALSE(dso->openDefault());
        EXPECT_EQ(dso->connectError(), 2);
    }
    {
        SCOPED_TRACE("a channel count that is not a number");
        instrument.identification = "Model: QR6108E, S";
        instrument.channels = "many";
        dso = std::make_unique<JxDso>();
        EXPECT_FALSE(dso->openDefault());
        EXPECT_EQ(dso->connectError(), 2);
    }
    {
        SCOPED_TRACE("the buffer the program asks for stays within the model's memory");
        instrument.channels = "2";
        JxDso &d = Connect();
        d.allocateSamples(0, 1 << 30);
        EXPECT_EQ(d.recordLength(1), 10000);
        d.setSampleFormat(0);
        d.computeChannelExtremes();
    }
}
