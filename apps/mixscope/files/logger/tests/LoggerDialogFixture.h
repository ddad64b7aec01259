#pragma once
// The logger dialogs' tests: a shown main window whose logic-analyser kind is a window that
// takes logger parts (and can hold a part's load until the test lets it go), the run time bound
// from the build, logger files recorded by the run time's logger from a demo slot's stream, and
// the volume figures given by the test.

#include "apps/mixscope/shell/parts/LoggerFileParts.h"
#include "apps/mixscope/files/logger/LoggerVolumeSpace.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "apps/mixscope/shell/mainwindow/tests/MainWindowFixture.h"
#include "apps/mixscope/services/project/FileCommandParts.h"
#include "apps/mixscope/services/system/DeviceFamilies.h"
#include "common/stream/jXDataStream.h"
#include "libs/acqlink/logger/tests/PyLogReader.h"
#include "testing/subwindow/LoggerTestSubWindow.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSemaphore>

#include <thread>

namespace loggertest {

namespace RL = RuntimeLibraryLoader;

// What the conversion loaded into its window, and a gate that holds a load while it is shut.
struct PartLoads
{
    QList<QByteArray> data;
    bool gated = false;
    QSemaphore entered;
    QSemaphore gate;
};
inline PartLoads &partLoads()
{
    static PartLoads loads;
    return loads;
}

class GatedLoggerWindow : public LoggerTestSubWindow
{
public:
    using LoggerTestSubWindow::LoggerTestSubWindow;
    bool LoadLoggerPart(const QString &partFile, int32_t dataFlag, const QByteArray &extra, qint64 usable,
                        const QString &label) override
    {
        PartLoads &loads = partLoads();
        if (loads.gated) {
            loads.entered.release();
            loads.gate.acquire();
        }
        const bool ok = LoggerTestSubWindow::LoadLoggerPart(partFile, dataFlag, extra, usable, label);
        loads.data.append(data);
        return ok;
    }
};

class LoggerDialogTest : public ShownMainWindowTest
{
protected:
    static constexpr int kModel = 200;

    void SetUp() override
    {
        ShownMainWindowTest::SetUp();
        RL::setSystemSearch(false);
        RL::setLibraryFolder(QStringLiteral(JX_BUILD_DIR "/lib"));
        ASSERT_TRUE(RL::load());
        m_family = RL::CurrentModelFamily;
        RL::CurrentModelFamily = DeviceFamilyOfModel(kModel);
        SubWindowKinds::registerKind(SubWindowKinds::kLogicAnalyser, [](SubWindowHost *host, QWidget *parent) {
            auto *v = new GatedLoggerWindow(host, parent);
            v->SetWindowKind(SubWindowKinds::kLogicAnalyser);
            return v;
        });
        RegisterLoggerFileParts();
        setLoggerVolumeSpaceQuery([this](const QString &folder) {
            askedVolumes.append(folder);
            return volume;
        });
        partLoads().data.clear();
        partLoads().gated = false;
    }
    void TearDown() override
    {
        PartLoads &loads = partLoads();
        loads.gated = false;
        loads.gate.release(8);   // nothing stays held
        setLoggerVolumeSpaceQuery({});
        fileCommandParts() = FileCommandParts();
        for (int i = 0; window && i < window->subWindowCount(); ++i)
            window->subWindowAt(i)->SetModified(false);
        ShownMainWindowTest::TearDown();
        loads.gate.acquire(loads.gate.available());
        loads.entered.acquire(loads.entered.available());
        RL::CurrentModelFamily = m_family;
        RL::unload();
        RL::setLibraryFolder(QString());
        RL::setSystemSearch(true);
    }

    QString folder() const { return documents() + QLatin1Char('/'); }

    // A logger file of `parts` parts, recorded from the demo slot's stream; its user block is
    // the test window's section, a data flag and extra bytes, as the window writes it. The stop
    // is made once the last part has begun, but what the instrument still holds is written after
    // it: when that ran into one more part, the log is recorded again with larger parts.
    QString recordLog(int parts)
    {
        uint64_t splitSize = parts == 1 ? 3145728000ULL : 1024 * 1024;
        for (int attempt = 0; attempt < 5; ++attempt, splitSize *= 2) {
            const QString path = recordOnce(parts, splitSize);
            if (path.isEmpty())
                return path;
            const auto py = pyReadLogger(path.toStdString());
            if (py.count("splitCount") && std::stoi(py.at("splitCount")) == parts)
                return path;
            QFile::remove(path);
        }
        ADD_FAILURE() << "no log of " << parts << " parts";
        return QString();
    }

    QString recordOnce(int parts, uint64_t splitSize)
    {
        TestSubWindow source(nullptr);
        source.sectionText = QStringLiteral("logged settings");
        QByteArray user;
        {
            jXDataStream s(&user, QIODevice::WriteOnly);
            source.SaveToStream(&s, false, false, -1, -1, nullptr);
            s << qint32(7) << QByteArray("extra");
        }
        char name[300] = {};
        const QByteArray dir = folder().toLocal8Bit();
        const bool started = RL::paConnectDev(3, -1, 1) == 1 && RL::paSetDemoModel(3, kModel, 1) == 1
                             && RL::laLogInit(3) == 1
                             && RL::laLogStart(3, dir.constData(), reinterpret_cast<const uint8_t *>(user.constData()),
                                               user.size(), name, sizeof name, splitSize) == 1;
        EXPECT_TRUE(started);
        if (!started)
            return QString();
        // The file on disk tells how far the writer is: the logger's own status shares a lock
        // with the stream, which a fast stream hardly lets go.
        const qint64 head = 152 + user.size();
        const qint64 enough = head + qint64(parts - 1) * qint64(splitSize) + std::min<qint64>(qint64(splitSize) / 8, 128 * 1024);
        QDir logFolder(folder());
        for (long i = 0; i < 100000000L; ++i) {
            const QFileInfoList temp = logFolder.entryInfoList({QStringLiteral("*.Tmp")}, QDir::Files);
            if (!temp.isEmpty() && temp.first().size() >= enough)
                break;
            std::this_thread::yield();
        }
        stopLogging();
        return QString::fromLocal8Bit(name);
    }

    // Stops the demo slot's logger, waits until it has finished its file and frees the slot.
    static void stopLogging()
    {
        EXPECT_EQ(RL::laLogStop(3), 1);
        LA_LOG_HEADER h = {};
        int32_t state = 0;
        for (long i = 0; i < 400000000L && state != 4; ++i) {
            state = RL::laLogGetInfo(3, &h);
            std::this_thread::yield();
        }
        EXPECT_EQ(state, 4);
        RL::laLogClose(3);
        RL::paDisConnectDev(3, 0);
    }

    // The bytes of part i as the reader hands them to a window that loads in units of `unit`
    // bytes (the test window's 3000): the split entries that the independent reader lists, each
    // boundary but the end of the data moved up to a whole unit.
    static QByteArray partBytes(const QString &log, int i, qint64 unit = 3000)
    {
        const auto py = pyReadLogger(log.toStdString());
        const QStringList entry = QString::fromStdString(py.at("split" + std::to_string(i))).split(QLatin1Char(','));
        if (entry.size() != 4)
            return QByteArray();
        auto up = [unit](qint64 v) { return (v + unit - 1) / unit * unit; };
        const qint64 from = up(entry[3].toLongLong());
        const bool last = i + 1 == std::stoi(py.at("splitCount"));
        const qint64 to = last ? std::stoll(py.at("rawLength")) : up(entry[3].toLongLong() + entry[2].toLongLong());
        return rawBytes(log, from, to - from);
    }

    // n bytes of the raw data from offset from.
    static QByteArray rawBytes(const QString &log, qint64 from, qint64 n)
    {
        const auto py = pyReadLogger(log.toStdString());
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        f.seek(152 + std::stoll(py.at("userLength")) + from);
        return f.read(n);
    }

    static QByteArray sha256(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    // A copy of a file cut to its first n bytes.
    QString cutCopy(const QString &source, qint64 n, const QString &name)
    {
        const QString target = folder() + name;
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(source, target));
        QFile f(target);
        EXPECT_TRUE(f.resize(n));
        return target;
    }

    LoggerVolumeSpace volume{200LL << 30, 100LL << 30, 110LL << 30};
    QStringList askedVolumes;
    SimBench bench;

private:
    int32_t m_family = 0;
};

} // namespace loggertest
