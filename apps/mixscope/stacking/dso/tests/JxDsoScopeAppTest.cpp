// The driver of the maker's own oscilloscopes against the real oscilloscope program running on a
// simulated scope: the stand-in library carries the commands to the program's local socket,
// the channel count is the program's, the arm's trigger settings are what the program reads
// back, and the waveform the driver reads is the program's own.
#include "apps/mixscope/stacking/dso/JxDso.h"
#include "apps/mixscope/stacking/dso/DsoModelInfo.h"
#include "sim/cable/TriggerCable.h"
#include "testing/EventLoopWait.h"
#include "testing/TimeFactor.h"
#include "testing/StretchedClock.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int kStartMs = 90000;

class JxDsoScopeApp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        for (const char *d : {"home", "run", "tmp"})
            ASSERT_TRUE(QDir(root.path()).mkpath(QLatin1String(d)));
        // The program's socket lies in its runtime folder, which must be the user's alone.
        ASSERT_TRUE(QFile::setPermissions(root.path() + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                    | QFileDevice::ExeOwner));
        QProcessEnvironment env;
        const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
        for (const QString &k : system.keys())
            if (!k.startsWith(QLatin1String("XDG_")) && !k.startsWith(QLatin1String("QT_")) && !k.startsWith(QLatin1String("JX_")))
                env.insert(k, system.value(k));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), root.path() + "/home");
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.path() + "/run");
        env.insert(QStringLiteral("TMPDIR"), root.path() + "/tmp");
        env.insert(QStringLiteral("JX_MODAL_SCRIPT"), root.path() + "/boxes.jsonl");
        env.insert(QStringLiteral("JX_MODAL_CLICK"), QStringLiteral("Exit,OK"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("JX_SIM_SCOPE"), QStringLiteral("1"));
        // The analyser's trigger output reaches the program's external input through this cable.
        env.insert(QStringLiteral("JX_SIM_TRIGGER_CABLE"), cablePath());
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(JX_SCOPEAPP_BINARY), QStringList());
        ASSERT_TRUE(program.waitForStarted(jx::test::HangBound(kStartMs)));
        qputenv("JX_VISA_SERVER", (root.path() + "/run/Mirel_ZD5T").toLocal8Bit());
        JxDso::SetLibraryFolder(QStringLiteral(JX_JXVISA_STANDIN_DIR "/full"));
    }
    void TearDown() override
    {
        if (dso) {
            dso->writeCommand("*SHUTDOWN?");
            dso.reset();
        }
        if (!program.waitForFinished(jx::test::HangBound())) {
            program.kill();
            program.waitForFinished(jx::test::HangBound());
        }
        JxDso::SetLibraryFolder(QString());
        qunsetenv("JX_VISA_SERVER");
    }
    // The program answers while it builds its window only once it is connected: the driver is
    // connected as soon as the program counts its channels.
    bool Connect()
    {
        QDeadlineTimer deadline(jx::test::HangBound(kStartMs));
        while (!deadline.hasExpired() && program.state() == QProcess::Running) {
            dso = std::make_unique<JxDso>();
            if (dso->openDefault())
                return true;
            dso.reset();
            QThread::msleep(200);
        }
        return false;
    }
    QString cablePath() const { return root.path() + QStringLiteral("/trigger-cable"); }
    std::string Ask(const char *command, int size = JxDso::kReplyBytes)
    {
        std::string reply(size_t(size) + 1, '\0');
        dso->writeCommand(command);
        dso->readReply(&reply[0], size);
        reply.resize(std::strlen(reply.c_str()));
        return reply;
    }

    // The driver's arm and polls wait on the program's answers: their bounds stretch with the
    // tree's time factor, as the test's own do.
    StretchedClock clock;
    QTemporaryDir root;
    QProcess program;
    std::unique_ptr<JxDso> dso;
};

} // namespace

TEST_F(JxDsoScopeApp, TheProgramsScopeIsCountedArmedAndRead)
{
    ASSERT_TRUE(Connect()) << program.readAll().toStdString();
    EXPECT_EQ(dso->analogChannelCount(), std::stoi(Ask("*NUMCHS?")));
    QString name;
    EXPECT_TRUE(dso->modelName(&name));
    EXPECT_FALSE(name.isEmpty());

    // A waveform to read: the program has acquired once.
    QDeadlineTimer ready(jx::test::HangBound(kStartMs));
    while (Ask("WFMREADY?") != "1" && !ready.hasExpired())
        QThread::msleep(100);
    ASSERT_EQ(Ask("WFMREADY?"), "1");

    StackDsoArmRecord arm;
    // The arm toggles RUNSTOP until the program leaves its stopped state: a program whose single
    // acquisition on the undriven external input ends at once shows stopped at every round.
    EXPECT_TRUE(dso->armSingle(&arm)) << "the program's status after the arm: " << Ask("*STB?");
    EXPECT_EQ(Ask("TRIGGER:A:METHOD?").rfind("EDGE RISING", 0), 0u);
    EXPECT_EQ(Ask("TRIGGER:A:MODE?"), "2");
    EXPECT_EQ(Ask("TRIGGER:A:SOURCE?"), "EXT");

    // Stopped with its record kept, the program shows one waveform to every reader.
    QDeadlineTimer stopped(jx::test::HangBound(kStartMs));
    while (Ask("*STB?") != "132" && !stopped.hasExpired()) {
        dso->writeCommand("RUNSTOP");
        QThread::msleep(300);
    }
    ASSERT_EQ(Ask("*STB?"), "132");
    // The program's record length: where two reads into differently filled buffers part.
    const int most = 4000000;
    std::string zeros(size_t(most), '\0'), ones(size_t(most), '\xff');
    dso->writeCommand("DATA:SOURCE:CH1");
    dso->writeCommand("WAVEFORM?");
    dso->readReply(&zeros[0], most);
    dso->writeCommand("WAVEFORM?");
    dso->readReply(&ones[0], most);
    size_t bytes = 0;
    while (bytes < zeros.size() && zeros[bytes] == ones[bytes])
        ++bytes;
    ASSERT_GT(bytes, 0u);
    ASSERT_EQ(bytes % 2, 0u);
    const int points = int(bytes / 2);
    ASSERT_LE(points, dso->recordLength(0));

    dso->allocateSamples(0, points);
    ASSERT_EQ(dso->recordLength(1), points);
    ASSERT_TRUE(dso->readWaveforms());
    const uint8_t *read = dso->channelSamples(0);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::memcmp(read, zeros.data(), bytes), 0);
    EXPECT_GT(dso->sampleRate(), 0);
}

// The setters keep to the program's model: the rates of its family up to the row's fastest, the
// volts-per-division steps, and trigger positions within the row's range.
TEST_F(JxDsoScopeApp, TheSettersKeepToTheProgramsModel)
{
    ASSERT_TRUE(Connect()) << program.readAll().toStdString();
    DsoModelInfo row{};
    ASSERT_TRUE(dso->modelRecord(&row));
    EXPECT_EQ(row.brand, 1);
    EXPECT_EQ(dso->setSampleRate(70000000), std::min<int64_t>(100000000, row.maxSampleRate));
    EXPECT_EQ(dso->setSampleRate(int64_t(1) << 40), row.maxSampleRate);
    EXPECT_EQ(dso->setVerticalScale(0, 150000), 100000);
    EXPECT_EQ(dso->setVerticalScale(0, 1000), 0);
    const double range = row.reserved60 / 100.0;
    double position = range + 1;
    EXPECT_FALSE(dso->setTriggerPosition(&position));
    EXPECT_DOUBLE_EQ(position, range / 2);
    position = range / 4;
    EXPECT_TRUE(dso->setTriggerPosition(&position));
    EXPECT_DOUBLE_EQ(dso->triggerPosition(), range / 4);
}

// The program free-runs in its automatic mode, as a user leaves it, when the analyser arms it:
// the arm leaves it armed for one shot of the single mode on its external input, waiting for the
// analyser's trigger (no shot of the free run ends it first), and the trigger through the cable
// brings the shot.
TEST_F(JxDsoScopeApp, AFreeRunningProgramIsLeftArmedForTheAnalysersTrigger)
{
    ASSERT_TRUE(Connect()) << program.readAll().toStdString();
    QDeadlineTimer ready(jx::test::HangBound(kStartMs));
    while (Ask("WFMREADY?") != "1" && !ready.hasExpired())
        QThread::msleep(100);
    ASSERT_EQ(Ask("WFMREADY?"), "1") << "the program acquires on its own";
    ASSERT_NE(std::stoi(Ask("*STB?")) & 0xF, 4) << "the program is running";

    StackDsoArmRecord arm;
    ASSERT_TRUE(dso->armSingle(&arm)) << "the program's status after the arm: " << Ask("*STB?");
    EXPECT_EQ(Ask("TRIGGER:A:MODE?"), "2");
    EXPECT_EQ(Ask("TRIGGER:A:SOURCE?"), "EXT");
    // Armed: waiting for its trigger (status 0), which the capture engine waits to see.
    std::string status;
    ASSERT_TRUE(WaitUntil([&] {
        status = Ask("*STB?");
        return dso->acquisitionStatus() == 4 || (std::stoi(status) & 0xF) == 4;
    })) << "the program's status: " << status;
    ASSERT_EQ(dso->acquisitionStatus(), 4) << "stopped before the analyser's trigger; status " << Ask("*STB?");
    EXPECT_FALSE(dso->isAcquisitionDone());

    sim::TriggerCable(cablePath().toStdString()).pulse();
    ASSERT_TRUE(WaitUntil([&] { return dso->isAcquisitionDone(); })) << "status " << Ask("*STB?");
}

// Un-stacked after its captures, the program gets back the trigger its user had, and runs or
// stays stopped as the user left it.
TEST_F(JxDsoScopeApp, UnstackingGivesTheProgramBackItsTrigger)
{
    struct Case
    {
        const char *method, *source, *mode;
        bool stopped;
        const char *modeRead;
    };
    const Case cases[] = {
        {"EDGE FALLING", "CH2", "NORMAL", false, "1"},
        {"EDGE RISING", "CH1", "AUTO", true, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.method) + " on " + c.source + ", " + c.mode + (c.stopped ? ", stopped" : ", running"));
        ASSERT_TRUE(Connect()) << program.readAll().toStdString();
        // The user's trigger: the mode words leave the program running, RUNSTOP then stops it.
        Ask((std::string("TRIGGER:A:METHOD ") + c.method).c_str());
        Ask((std::string("TRIGGER:A:SOURCE ") + c.source).c_str());
        Ask("TRIGGER:A:MODE AUTO");
        Ask((std::string("TRIGGER:A:MODE ") + c.mode).c_str());
        if (c.stopped)
            Ask("RUNSTOP");
        auto settled = [&] { return ((std::stoi(Ask("*STB?")) & 0xF) == 4) == c.stopped; };
        ASSERT_TRUE(WaitUntil(settled)) << "status " << Ask("*STB?");

        StackDsoArmRecord arm;
        ASSERT_TRUE(dso->armSingle(&arm)) << "status " << Ask("*STB?");
        ASSERT_EQ(Ask("TRIGGER:A:SOURCE?"), "EXT");
        sim::TriggerCable(cablePath().toStdString()).pulse();
        ASSERT_TRUE(WaitUntil([&] { return dso->isAcquisitionDone(); })) << "status " << Ask("*STB?");

        dso.reset();
        ASSERT_TRUE(Connect());
        EXPECT_EQ(Ask("TRIGGER:A:METHOD?").rfind(c.method, 0), 0u) << Ask("TRIGGER:A:METHOD?");
        EXPECT_EQ(Ask("TRIGGER:A:SOURCE?"), c.source);
        EXPECT_EQ(Ask("TRIGGER:A:MODE?"), c.modeRead);
        EXPECT_TRUE(WaitUntil(settled)) << "status " << Ask("*STB?");
        dso.reset();
    }
    ASSERT_TRUE(Connect());
}
