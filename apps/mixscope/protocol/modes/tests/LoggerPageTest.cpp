// The logger page with the capture worker on the stand-in run time: parts split when a block
// takes them past the split size, each part read back by an independent Python reader (the
// parameter block, the 160-byte header, then exactly the bytes the device sent); the names; the
// page's display on a clock the test moves; the stops; and the header reader.
#include "apps/mixscope/protocol/capture/tests/CaptureFixture.h"
#include "apps/mixscope/protocol/modes/PALoggerFileHeader.h"
#include "apps/mixscope/protocol/modes/cPALogger.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedClock.h"
#include "testing/python/RunPython.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace palogger_test {
namespace {

using namespace pacapture_test;

constexpr char kReader[] = "apps/mixscope/protocol/modes/tests/read_logger_part.py";

// Fills a block with bytes that can be computed again. The seed shifts the whole pattern from
// block to block, and the i >> 9 term shifts it every 512 bytes, so swapped blocks or data
// displaced by a sector show up in the comparison.
std::vector<uint8_t> block(size_t n, uint8_t seed)
{
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = uint8_t(seed * 7 + i * 13 + (i >> 9));
    return b;
}

// Joins the half-open range from..to, so the end of one part serves as the start of the next.
QByteArray joined(const std::vector<std::vector<uint8_t>> &blocks, size_t from, size_t to)
{
    QByteArray all;
    for (size_t i = from; i < to; ++i)
        all.append(reinterpret_cast<const char *>(blocks[i].data()), int(blocks[i].size()));
    return all;
}

// The page's controls by their object names.
struct LoggerForm
{
    // findChild gives null for a name the form does not have, so a renamed control shows up as a
    // null pointer here and not as a compile error.
    explicit LoggerForm(QWidget &page)
        : m_ElapsedTime(page.findChild<QLabel *>("m_ElapsedTime")), m_FileSize(page.findChild<QLabel *>("m_FileSize")),
          m_Throughput(page.findChild<QLabel *>("m_Throughput")), m_DiskStatus(page.findChild<QLabel *>("m_DiskStatus")),
          m_ProtocolName(page.findChild<QLabel *>("m_ProtocolName")),
          m_Filename(page.findChild<QLineEdit *>("m_Filename")),
          m_DiskStatusProgress(page.findChild<QProgressBar *>("m_DiskStatusProgress")),
          m_btnStop(page.findChild<QPushButton *>("m_btnStop"))
    {
    }
    QLabel *m_ElapsedTime, *m_FileSize, *m_Throughput, *m_DiskStatus, *m_ProtocolName;
    QLineEdit *m_Filename;
    QProgressBar *m_DiskStatusProgress;
    QPushButton *m_btnStop;
};

// Runs a real capture worker against the page and gives access to the folder its parts land in.
// The tests set no folder on the page, so the names are built on the working folder.
class LoggerCapture : public StandInWorld
{
protected:
    // Runs a logger capture of blocks: all but the last before the stop, the last carrying
    // the stop handshake. Events are processed while waiting, so the page's start arrives.
    void capture(cPALogger &page, const std::vector<std::vector<uint8_t>> &blocks)
    {
        static const int slotList[2] = {0, -1};
        auto *c = new PACapture(slotList, 1, &session, nullptr, PACapture::kLogger, &page, nullptr);
        c->SetLoggerBudget(409600);
        // Written as i + 1 < size() because size() - 1 would wrap for an empty list. The list
        // still needs at least one block, since the last one is taken with back().
        for (size_t i = 0; i + 1 < blocks.size(); ++i)
            queueBlock(0, blocks[i]);
        start(c);
        // The stop comes once every block before it is in its part: a stop while the worker still
        // handles a block would take that block for the stop handshake and end the capture there.
        int64_t before = 0;
        for (size_t i = 0; i + 1 < blocks.size(); ++i)
            before += int64_t(blocks[i].size());
        const auto deadline = std::chrono::steady_clock::now() + jx::test::HangGuard();
        // Both conditions matter: the bytes are counted by the worker, while the page becomes
        // visible only when its queued start is delivered, which needs the events that qWait
        // processes.
        while ((c->LoggedBytes() < before || !page.isVisible()) && std::chrono::steady_clock::now() < deadline)
            QTest::qWait(2);
        // These assertions also report a wait that ran out. A failure leaves only this helper; the
        // calling test goes on to its own checks.
        ASSERT_TRUE(page.isVisible());
        ASSERT_EQ(c->LoggedBytes(), before);
        c->Stop(false);
        queueTrigInfo(0, 0, 0);
        queueTrigInfo(0, 0, 0);
        queueBlock(0, blocks.back());
        ASSERT_TRUE(join(120000));
    }
    QString folder() { return path("work") + QStringLiteral("/"); }
    // Writes the bytes a part should hold to a file of their own, for the Python reader to compare
    // with.
    QString writeExpected(const QString &name, const QByteArray &bytes)
    {
        const QString file = path(name + QStringLiteral(".expected"));
        QFile f(file);
        // An ASSERT cannot be used in a function that returns a value, so a failed open is only
        // recorded. The file is closed, and thereby flushed, when f goes out of scope on return.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return file;
    }
};

TEST_F(LoggerCapture, SplitPartsCarryTheBlockHeaderAndExactlyTheStream)
{
    cPALogger page;
    page.SetProtocolId(2240);
    page.SetProtocolName(QStringLiteral("I2C.v2"));
    page.SetSplitSize(10);
    // The 37 bytes run from 0xC0 to 0xE4. The odd length places the header at an unaligned offset,
    // which shows that nothing relies on its position.
    QByteArray prefix(37, '\0');
    for (int i = 0; i < prefix.size(); ++i)
        prefix[i] = char(0xC0 + i);
    page.SetUserParamBlock(prefix);

    // Twelve blocks of 1 MiB and a small one: the eleventh takes part 0 above 10 MiB.
    std::vector<std::vector<uint8_t>> blocks;
    // Ten blocks come to 10 whole MiB, which is not above the split size, and the 197 bytes of
    // block and header do not change that. The eleventh makes 11, so part 0 ends with it, and the
    // twelfth and the small one go to part 1.
    for (uint8_t k = 0; k < 12; ++k)
        blocks.push_back(block(1048576, k));
    blocks.push_back(block(1000, 99));
    capture(page, blocks);

    // Sorting by name puts _0 before _1, so the index in the list is also the part number.
    const QStringList parts = QDir(folder()).entryList({QStringLiteral("*.LOG")}, QDir::Files, QDir::Name);
    ASSERT_EQ(parts, (QStringList{"LogI2C_240101_120000_0.LOG", "LogI2C_240101_120000_1.LOG"}));
    // A .tmp file left behind would mean a part that never got its final name.
    EXPECT_TRUE(QDir(folder()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());

    const QString e0 = writeExpected("part0", joined(blocks, 0, 11));
    // Part 1 should hold the last full block and the small one, 1048576 + 1000 = 1049576 bytes.
    const QString e1 = writeExpected("part1", joined(blocks, 11, blocks.size()));
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        kReader, {QStringLiteral("37"), folder() + parts[0], e0, folder() + parts[1], e1});
    ASSERT_TRUE(run.ok()) << run;
    auto f = jxtest::NameValueLines<int64_t>(run.out);
    const int64_t day = QDate(2024, 1, 1).toJulianDay();
    // The reader's values carry the prefix p0_ or p1_ for the file they belong to.
    for (int p = 0; p < 2; ++p) {
        const std::string k = "p" + std::to_string(p) + "_";
        SCOPED_TRACE(k);
        EXPECT_EQ(f[k + "size"], 160);
        EXPECT_EQ(f[k + "magic"], 1);
        EXPECT_EQ(f[k + "zeros"], 1);
        EXPECT_EQ(f[k + "mark"], 5894);
        EXPECT_EQ(f[k + "protocol"], 2240);
        EXPECT_EQ(f[k + "part"], p);
        EXPECT_EQ(f[k + "start_day"], day);
        EXPECT_EQ(f[k + "end_day"], day);
        // Noon in milliseconds since midnight, 43200000, as in the file names.
        EXPECT_EQ(f[k + "start_ms"], 12 * 3600000);
        // The size stamped into the header must equal the real length of the file, parameter block
        // and header included.
        EXPECT_EQ(f[k + "file_size"], f[k + "length"]);
        EXPECT_EQ(f[k + "data_equal"], 1) << run.out.toStdString();
    }
    EXPECT_EQ(f["p0_data"], 11 * 1048576);
    // Finishing a part always moves the counter on, the last part too, so two parts leave it at 2.
    EXPECT_EQ(page.PartCounter(), 2);
}

TEST_F(LoggerCapture, WithoutSplittingOnePartWithoutSuffix)
{
    cPALogger page;
    page.SetProtocolId(2240);
    page.SetProtocolName(QStringLiteral("SPI"));
    const std::vector<std::vector<uint8_t>> blocks{block(4096, 1), block(4096, 2), block(512, 3)};
    capture(page, blocks);
    const QStringList parts = QDir(folder()).entryList({QStringLiteral("*.LOG")}, QDir::Files);
    // With no split size set the name ends after the time, without a part number.
    ASSERT_EQ(parts, QStringList{"LogSPI_240101_120000.LOG"});
    const QString e0 = writeExpected("only", joined(blocks, 0, blocks.size()));
    // No parameter block was set, so the header is expected at the very start of the file; "auto"
    // is given in place of a length, and the prefix is checked below.
    const jxtest::PythonRun run =
        jxtest::RunPythonScript(kReader, {QStringLiteral("auto"), folder() + parts[0], e0});
    ASSERT_TRUE(run.ok()) << run;
    auto f = jxtest::NameValueLines<int64_t>(run.out);
    EXPECT_EQ(f["p0_prefix"], 0);
    EXPECT_EQ(f["p0_part"], 0);
    EXPECT_EQ(f["p0_data_equal"], 1);
}

// ---- The page on its own: names, display, stops -------------------------------------------------

class LoggerPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock is set before SetProtocolId, which stamps the start time that the elapsed time
        // is measured from.
        clock.setCurrentDateTime(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)));
        page.SetFolder(QStringLiteral("/logs/"));
        page.SetProtocolId(0x210044C);
        PASetDiskSpaceQuery([this](const QString &p) {
            asked = p;
            return space;
        });
    }
    // The query captures this fixture, so it must be taken out before the fixture is destroyed.
    void TearDown() override { PASetDiskSpaceQuery(nullptr); }

    // Members are built in this order and destroyed in reverse, so the clock exists for the page's
    // whole life.
    ScriptedClock clock;
    cPALogger page;
    DiskSpace space;
    // The path of the last disk query; empty as long as none was made.
    QString asked;
};

TEST_F(LoggerPage, PartNamesTakeTheShortNameTheTimeAndTheCounterWhenSplitting)
{
    struct Case
    {
        // The display name goes in; the expected file names show it cut at the first dot.
        const char *display;
        int64_t split;
        const char *first, *finished, *second;
    } cases[] = {
        {"I2C", 0, "/logs/LogI2C_250304_050607.tmp", "/logs/LogI2C_250304_050607.LOG", "/logs/LogI2C_250304_050609.tmp"},
        {"eSPI.1.2", 0, "/logs/LogeSPI_250304_050607.tmp", "/logs/LogeSPI_250304_050607.LOG",
         "/logs/LogeSPI_250304_050609.tmp"},
        {"CAN", 100, "/logs/LogCAN_250304_050607_0.tmp", "/logs/LogCAN_250304_050607_0.LOG",
         "/logs/LogCAN_250304_050609_1.tmp"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.display);
        clock.setCurrentDateTime(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)));
        // Sets the part counter back to 0. Each row finishes one part, so without this the CAN row
        // would start at _2.
        page.SetProtocolId(0x210044C);
        page.SetProtocolName(QString::fromLatin1(c.display));
        page.SetSplitSize(c.split);
        EXPECT_EQ(page.PartFileName(false), QString::fromLatin1(c.first));
        // The finished name repeats the time and number of the opened part and differs only in its
        // extension.
        EXPECT_EQ(page.FinishPartName(), QString::fromLatin1(c.finished));
        clock.setCurrentDateTime(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 9)));
        // The next part takes the clock's new time and, when splitting, the raised number.
        EXPECT_EQ(page.PartFileName(false), QString::fromLatin1(c.second));
    }
}

TEST_F(LoggerPage, SplitIsDueAboveTheSplitSizeInWholeMiB)
{
    page.SetSplitSize(10);
    // One byte below 11 MiB still counts as 10 whole MiB, which is not above 10.
    page.SetFileSize((int64_t(11) << 20) - 1);
    EXPECT_FALSE(page.SplitDue());
    page.SetFileSize(int64_t(11) << 20);
    EXPECT_TRUE(page.SplitDue());
    page.SetSplitSize(0);
    // Even 1 TiB is not due for a split while the split size is 0.
    page.SetFileSize(int64_t(1) << 40);
    EXPECT_FALSE(page.SplitDue());
}

TEST_F(LoggerPage, TheDisplayShowsTimeSizeRateAndDisk)
{
    page.SetProtocolName(QStringLiteral("USB PD"));
    // The page shows the path kept by this call, so a part must be named before the display is
    // checked.
    page.PartFileName(false);
    page.On_Run(true);
    ASSERT_TRUE(page.isVisible());
    const LoggerForm ui(page);
    ASSERT_TRUE(ui.m_btnStop && ui.m_Filename && ui.m_DiskStatusProgress && ui.m_ProtocolName);
    EXPECT_EQ(ui.m_ProtocolName->text(), "USB PD");
    EXPECT_EQ(ui.m_DiskStatus->text(), "--");

    // Within the first second: the size, but no rate and no disk yet.
    page.SetFileSize(5 << 20);
    // 900 ms count as 0 whole seconds, so the rate is left out, and the disk query with it. The
    // size is already shown: 5242880 / 1024 = 5120.
    clock.setCurrentDateTime(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7, 900)));
    page.UpdateUI();
    EXPECT_EQ(ui.m_ElapsedTime->text(), "00:00:00");
    EXPECT_EQ(ui.m_FileSize->text(), "5,120 K Bytes");
    EXPECT_EQ(ui.m_Throughput->text(), "---");
    EXPECT_EQ(ui.m_Filename->text(), "/logs/LogUSB PD_250304_050607.LOG");
    EXPECT_TRUE(asked.isEmpty());

    // In the first row the bar is (100 - 40) * 100 / 100 = 60, taken from the available space,
    // while the text names the 42 GB free. In the second the total is one byte short of 1 GiB and
    // counts as 0; its bar of -1 means the value is not checked.
    struct Case
    {
        uint64_t total, free, available;
        const char *text;
        int bar;
    } cases[] = {
        {uint64_t(100) << 30, uint64_t(42) << 30, uint64_t(40) << 30, "42 GB free of 100 GB", 60},
        {(uint64_t(1) << 30) - 1, 1 << 29, 1 << 29, "", -1},   // under 1 GiB: no disk text
    };
    // One hour, one minute and one second after the start, 3661 s.
    clock.setCurrentDateTime(QDateTime(QDate(2025, 3, 4), QTime(6, 7, 8)));
    for (const Case &c : cases) {
        space.valid = true;
        space.totalBytes = c.total;
        space.freeBytes = c.free;
        space.availableBytes = c.available;
        page.UpdateUI();
        EXPECT_EQ(ui.m_ElapsedTime->text(), "01:01:01");
        EXPECT_EQ(ui.m_Throughput->text(), "1 KB/S");   // 5120 KiB in 3661 s
        EXPECT_EQ(asked, "/logs/LogUSB PD_250304_050607.tmp");
        EXPECT_EQ(ui.m_DiskStatus->text(), QString::fromLatin1(c.text));
        if (c.bar >= 0) {
            EXPECT_EQ(ui.m_DiskStatusProgress->value(), c.bar);
        }
    }
    SaveWidgetGrab(page.grab(), QStringLiteral("cPALogger"));
    page.On_Run(false);
}

TEST_F(LoggerPage, StopsEndThePageOnceAndTheStopSizeIsNotedOnce)
{
    QSignalSpy stops(&page, &cPALogger::sig_LoggerStop);
    page.PartFileName(false);
    page.On_Run(true);
    // The stop flag is still down, so this size is not noted as the stop size.
    page.SetFileSize(1000);
    EXPECT_EQ(page.StopFileSize(), -1);
    page.SetStopFlag(true);
    // The first size after the flag is the one noted; the next must not replace it.
    page.SetFileSize(2000);
    page.SetFileSize(3000);
    EXPECT_EQ(page.StopFileSize(), 2000);

    clock.setCurrentDateTime(QDateTime(QDate(2025, 3, 4), QTime(5, 7, 0)));
    page.On_Run(false);   // the window's stop: the button stays as it was
    EXPECT_FALSE(page.isVisible());
    EXPECT_TRUE(LoggerForm(page).m_btnStop->isEnabled());
    ASSERT_EQ(stops.count(), 1);
    // The signal carries the stop flag, which tells a device-full stop from the user's.
    EXPECT_EQ(stops[0][0].toBool(), true);
    EXPECT_EQ(page.Header().End(), QDateTime(QDate(2025, 3, 4), QTime(5, 7, 0)));
    // The header gets the size at the moment of the stop, 3000, and not the noted stop size of
    // 2000.
    EXPECT_EQ(page.Header().FileSize(), 3000u);
    // The page is already hidden, so this stop must not signal again.
    page.On_Run(false);
    EXPECT_EQ(stops.count(), 1);

    // The user's stop; a new start clears the stop flag and the stop size.
    page.On_Run(true);
    EXPECT_FALSE(page.StopFlag());
    EXPECT_EQ(page.StopFileSize(), -1);
    QTest::mouseClick(LoggerForm(page).m_btnStop, Qt::LeftButton);
    EXPECT_FALSE(page.isVisible());
    EXPECT_FALSE(LoggerForm(page).m_btnStop->isEnabled());
    ASSERT_EQ(stops.count(), 2);
    // The new start cleared the flag, so the user's stop reports false.
    EXPECT_EQ(stops[1][0].toBool(), false);
}

// ---- The header and its reader ----------------------------------------------------------------

TEST(LoggerFileHeader, TheReaderTakesOnlyWholeHeadersWithTheFormatMark)
{
    PALoggerFileHeader h;
    // The number is set before the reset and still expected below: a full reset keeps it.
    h.SetPartNumber(3);
    h.Reset(true, 0x210041A, QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)));
    // This size does not fit into 32 bits, so a field cut to that width would be noticed.
    h.StampEnd(QDateTime(QDate(2024, 1, 1), QTime(0, 0, 1)), 123456789012);
    std::vector<uint8_t> bytes(h.Bytes(), h.Bytes() + 160);

    struct Case
    {
        const char *name;
        uint16_t mark;
        size_t length;
        bool accepted;
    } cases[] = {{"mark 5894", 5894, 160, true},
                 {"longer input", 5894, 161, true},
                 {"other mark", 5895, 160, false},
                 {"byte-swapped mark", 0x0617, 160, false},
                 {"short", 5894, 159, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> in = bytes;
        // The buffer never gets shorter than 160 bytes; the short case only states a length of
        // 159.
        in.resize(std::max<size_t>(c.length, 160));
        // The mark sits at offset 36 with its low byte first: 0x06, then 0x17 for the valid one.
        in[36] = uint8_t(c.mark);
        in[37] = uint8_t(c.mark >> 8);
        PALoggerFileHeader read;
        EXPECT_EQ(PALoggerFileHeader::Read(in.data(), c.length, &read), c.accepted);
        cPALogger page;
        // The page must decide exactly as the reader does, for the same bytes and length.
        EXPECT_EQ(page.LoadHeader(in.data(), c.length), c.accepted);
        if (!c.accepted)
            continue;
        EXPECT_EQ(read.HeaderSize(), 160u);
        EXPECT_EQ(read.ProtocolId(), 0x210041Au);
        EXPECT_EQ(read.PartNumber(), 3u);
        EXPECT_EQ(read.FileSize(), 123456789012u);
        EXPECT_EQ(read.Start(), QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)));
        EXPECT_EQ(read.End(), QDateTime(QDate(2024, 1, 1), QTime(0, 0, 1)));
        // An accepted header replaces the page's own, so the loaded part number shows.
        EXPECT_EQ(page.Header().PartNumber(), 3u);
    }
}

} // namespace
} // namespace palogger_test
