// The registry shared by real processes: listing what another process holds without opening it,
// the sixteen process slots, ids of killed processes, owner records whose id now names another
// process, the GetDeviceInfo layout read by Python struct, and the migration of an older segment.
#include "libs/usbport/manager/RegistryRecords.h"

#include "platform/os/ProcessStartTime.h"
#include "platform/os/SharedSegment.h"
#include "testing/TimeFactor.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

const char *kProbe = JX_BUILD_DIR "/tests/usbport_registry_probe";

struct RegistryTest : ::testing::Test
{
    void SetUp() override
    {
        prefix = QStringLiteral("jxreg%1_%2_").arg(::getpid()).arg(++counter);
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("USBPORT_KEY_PREFIX"), prefix);
    }
    void TearDown() override
    {
        for (auto &p : processes) {
            p->kill();
            p->waitForFinished(jx::test::HangBound());
        }
    }

    QProcess *start(const QStringList &args)
    {
        processes.push_back(std::make_unique<QProcess>());
        QProcess *p = processes.back().get();
        p->setProcessEnvironment(env);
        p->start(QString::fromLatin1(kProbe), args);
        EXPECT_TRUE(p->waitForStarted(jx::test::HangBound()));
        return p;
    }
    static QString answer(QProcess *p)
    {
        while (!p->canReadLine())
            if (!p->waitForReadyRead(jx::test::HangBound()))
                return QString();
        return QString::fromLatin1(p->readLine()).trimmed();
    }
    QString runOnce(const QStringList &args)
    {
        QProcess *p = start(args);
        EXPECT_TRUE(p->waitForFinished(jx::test::HangBound()));
        return QString::fromLatin1(p->readAllStandardOutput()).trimmed();
    }
    static void release(QProcess *p)
    {
        p->write("\n");
        p->closeWriteChannel();
        EXPECT_TRUE(p->waitForFinished(jx::test::HangBound()));
    }

    static int counter;
    QString prefix;
    QProcessEnvironment env;
    std::vector<std::unique_ptr<QProcess>> processes;
};
int RegistryTest::counter = 0;

TEST_F(RegistryTest, SecondProcessListsWhatTheFirstHoldsWithoutOpeningIt)
{
    QProcess *holder = start({QStringLiteral("hold")});
    ASSERT_EQ(answer(holder), QStringLiteral("held"));
    const QStringList got = runOnce({QStringLiteral("list")}).split(QLatin1Char(' '));
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0], QStringLiteral("1"));
    EXPECT_EQ(got[1], QStringLiteral("504"));
    EXPECT_EQ(got[2], QStringLiteral("0"));   // its device saw no transfer
    release(holder);
}

TEST_F(RegistryTest, AnInstrumentOfAKilledHolderIsOpenedAgain)
{
    QProcess *holder = start({QStringLiteral("hold")});
    ASSERT_EQ(answer(holder), QStringLiteral("held"));
    ::kill(static_cast<pid_t>(holder->processId()), SIGKILL);
    ASSERT_TRUE(holder->waitForFinished(jx::test::HangBound()));
    // The holder's owner record stays in the registry; the next process opens the instrument
    // itself instead of listing it as the dead one left it.
    const QStringList got = runOnce({QStringLiteral("list")}).split(QLatin1Char(' '));
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0], QStringLiteral("1"));
    EXPECT_EQ(got[1], QStringLiteral("504"));
    EXPECT_NE(got[2], QStringLiteral("0"));
}

// A holder's owner record carries its start time. A record whose id is alive but started at
// another time was left by an ended process whose id the kernel gave again: the instrument is
// opened afresh. A record without a start time (as an earlier version wrote it) is judged by its
// id, as before.
TEST_F(RegistryTest, AnOwnerRecordWhoseIdNowNamesAnotherProcessIsStale)
{
    QProcess *holder = start({QStringLiteral("hold")});
    ASSERT_EQ(answer(holder), QStringLiteral("held"));
    jxos::SharedSegment registry((prefix + QStringLiteral("usbportSharedDataV2")).toStdString());
    ASSERT_TRUE(registry.attach());
    ASSERT_GE(registry.size(), sizeof(usbport::DeviceRegistry));
    auto *r = static_cast<usbport::DeviceRegistry *>(registry.data());
    const uint64_t pid = uint64_t(holder->processId());
    const uint64_t started = ProcessStartTime(int64_t(pid));
    ASSERT_NE(started, 0u);
    ASSERT_TRUE(registry.lock());
    const usbport::OwnerRecord held = r->owners[0];
    registry.unlock();
    ASSERT_EQ(held.processId, pid);
    EXPECT_EQ(held.startTime, started);
    EXPECT_EQ(held.released, 0u);

    struct Case
    {
        const char *what;
        uint64_t startTime;
        bool opened;   // the list process opened the instrument itself
    };
    const Case cases[] = {{"the holder's own record", started, false},
                          {"an ended process's record, its id given again", started + 1, true},
                          {"a record of an earlier version", 0, false}};
    for (const Case &c : cases) {
        ASSERT_TRUE(registry.lock());
        r->owners[0].startTime = c.startTime;
        registry.unlock();
        const QStringList got = runOnce({QStringLiteral("list")}).split(QLatin1Char(' '));
        ASSERT_EQ(got.size(), 3) << c.what;
        EXPECT_EQ(got[0], QStringLiteral("1")) << c.what;
        EXPECT_EQ(got[2] != QStringLiteral("0"), c.opened) << c.what << ": transfers " << got[2].toStdString();
    }
    registry.detach();
    release(holder);
}

TEST_F(RegistryTest, SeventeenthProcessIsRefusedAndAKilledOneLeavesNoStaleId)
{
    std::vector<QProcess *> sixteen;
    for (int i = 0; i < 16; ++i) {
        sixteen.push_back(start({QStringLiteral("init")}));
        ASSERT_EQ(answer(sixteen.back()), QStringLiteral("1")) << i;
    }
    QProcess *seventeenth = start({QStringLiteral("init")});
    EXPECT_EQ(answer(seventeenth), QStringLiteral("0"));
    release(seventeenth);
    ::kill(static_cast<pid_t>(sixteen[3]->processId()), SIGKILL);
    ASSERT_TRUE(sixteen[3]->waitForFinished(jx::test::HangBound()));
    QProcess *next = start({QStringLiteral("init")});
    EXPECT_EQ(answer(next), QStringLiteral("1"));
    release(next);
    for (int i = 0; i < 16; ++i)
        if (i != 3)
            release(sixteen[static_cast<size_t>(i)]);
}

TEST_F(RegistryTest, DeviceInfoLayoutAndAMigratedOlderSegmentReadByPythonStruct)
{
    // An older segment of exactly 20,368 bytes with one owner record.
    jxos::SharedSegment older((prefix + QStringLiteral("usbportSharedData")).toStdString());
    ASSERT_TRUE(older.create(sizeof(usbport::OldDeviceRegistry)));
    auto old = std::make_unique<usbport::OldDeviceRegistry>();
    std::memset(old.get(), 0, sizeof *old);
    old->ownerCount = 1;
    old->owners[0].processId = 4242;
    old->owners[0].device.modelId = 551;
    std::strcpy(old->owners[0].device.serial, "ZS-OLD");
    std::strcpy(old->owners[0].device.path, "sim:gone");
    older.lock();
    std::memcpy(older.data(), old.get(), sizeof *old);
    older.unlock();

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("info.bin"));
    EXPECT_EQ(runOnce({QStringLiteral("info"), file}), QStringLiteral("1"));
    const char *script = R"(
import struct, sys
b = open(sys.argv[1], 'rb').read()
assert len(b) == 20368, len(b)
procs, = struct.unpack_from('<I', b, 0)
count, = struct.unpack_from('<I', b, 136)
present, pid, usb, model, serial, path = struct.unpack_from('<B3xIII32s256s', b, 140)
owners, = struct.unpack_from('<I', b, 9868)
opid, zero, released, zero2 = struct.unpack_from('<QIIQ', b, 9872)
omodel, = struct.unpack_from('<I', b, 9872 + 24 + 12)
oserial, = struct.unpack_from('<32s', b, 9872 + 24 + 16)
print(procs, count, present, hex(pid), usb, model, serial.rstrip(b'\0').decode(), path.rstrip(b'\0').decode(),
      owners, opid, omodel, oserial.rstrip(b'\0').decode())
)";
    QProcess py;
    py.start(QStringLiteral(JX_PYTHON3), {QStringLiteral("-c"), QString::fromLatin1(script), file});
    ASSERT_TRUE(py.waitForFinished(jx::test::HangBound()));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromLatin1(py.readAllStandardOutput()).trimmed(),
              QStringLiteral("1 1 1 0x500 3 504 ZS-SHARED sim:01 1 4242 551 ZS-OLD"));
}

} // namespace
