/*
 * Tests the JxLogger switches by their effect on real output. The fixture points the "trivial"
 * logger at a fresh temporary file, the tests flip switches and write one record per level, and
 * the lines that reached the file are read back and compared by level name. The logger is shared
 * by the whole process, so SetUp turns everything back on before each fixture test. The final test
 * works without the fixture, because it takes the logger out of the registry.
 */
#include "core/logging/JxLogger.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <easylogging++.h>
#include <gtest/gtest.h>

#include <string>

namespace {

const char kDateTime[] = R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2},\d{3})";

// One record of each level, through the default logger, in the order of kAllLevels.
void writeOneRecordPerLevel()
{
    // VERBOSE has no record here, so tests that care about that level look at its configuration
    // entry instead. The FATAL line relies on the library not aborting, or the records after it
    // would never be written.
    LOG(DEBUG) << "probe";
    LOG(INFO) << "probe";
    LOG(WARNING) << "probe";
    LOG(ERROR) << "probe";
    LOG(FATAL) << "probe";
    LOG(TRACE) << "probe";
}

// The tests compare whole lists, so this order has to follow the order of the writes above.
const QStringList kAllLevels = {"DEBUG", "INFO", "WARNING", "ERROR", "FATAL", "TRACE"};

// Points "trivial" at a file of its own, everything switched on, nothing on the standard output.
class TrivialLogger : public ::testing::Test
{
protected:
    // A failed assertion here keeps the test body from running, so the tests can rely on the
    // logger being registered and the folder existing.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("trivial.log");
        el::Logger *logger = el::Loggers::getLogger("trivial", false);
        ASSERT_NE(logger, nullptr);
        // Starting from the current configuration keeps the record format, which the tests match
        // against; only the four items below are replaced.
        el::Configurations conf(*logger->configurations());
        conf.setGlobally(el::ConfigurationType::Filename, path.toStdString());
        // Set for all levels because an earlier test may have left some of them off.
        conf.setGlobally(el::ConfigurationType::Enabled, "true");
        conf.setGlobally(el::ConfigurationType::ToFile, "true");
        conf.setGlobally(el::ConfigurationType::ToStandardOutput, "false");
        el::Loggers::reconfigureLogger(logger, conf);
    }

    // Later lines only: the library keeps its file open, so the file is never removed under it.
    void skipWrittenLines() { offset = QFile(path).size(); }

    // Reads what was written since the last skipWrittenLines through a handle of its own. A file
    // that cannot be opened gives an empty list, just like one without new records.
    QStringList lines() const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
            return {};
        // The text ends with a newline, so the split leaves an empty last piece: "a\nb\n" gives
        // three pieces, of which two are lines. An empty file gives one empty piece and ends as an
        // empty list.
        QStringList result = QString::fromUtf8(file.readAll()).split('\n');
        if (!result.isEmpty() && result.last().isEmpty())
            result.removeLast();
        return result;
    }

    // The level names of the records that reached the file, one per line.
    QStringList writeEveryLevel() const
    {
        // The result covers all lines after offset, not just the ones written here, so a test that
        // has written before calls skipWrittenLines first.
        writeOneRecordPerLevel();
        QStringList levels;
        // A line in another format yields an empty name, which makes the list comparison in the
        // test fail.
        const QRegularExpression level(QStringLiteral("^%1 (\\w+) ").arg(kDateTime));
        for (const QString &line : lines())
            levels << level.match(line).captured(1);
        return levels;
    }

    static std::string item(el::Level level, el::ConfigurationType type)
    {
        // The entry is null when the configuration has none for this level and type; the
        // placeholder text then shows up in the failed comparison.
        el::Configuration *conf =
            el::Loggers::getLogger("trivial", false)->configurations()->get(level, type);
        return conf ? conf->value() : std::string("<missing>");
    }

    QTemporaryDir dir;
    QString path;
    // A size in bytes; 0 means reading from the start of the file.
    qint64 offset = 0;
};

} // namespace

TEST_F(TrivialLogger, WritesTheDefaultFormatToItsFile)
{
    LOG(INFO) << "device list ready";
    LOG(WARNING) << "slot 3 busy";
    // Naming the logger has to give the same format as the default logger used by LOG above.
    CLOG(ERROR, "trivial") << "firmware missing";

    const QStringList written = lines();
    ASSERT_EQ(written.size(), 3);
    // Anchored at both ends, so extra text before the date or after the message fails the match.
    const QString format = QStringLiteral("^%1 %2 \\[trivial\\] %3$");
    EXPECT_TRUE(QRegularExpression(format.arg(kDateTime, "INFO", "device list ready"))
                    .match(written[0]).hasMatch()) << written[0].toStdString();
    EXPECT_TRUE(QRegularExpression(format.arg(kDateTime, "WARNING", "slot 3 busy"))
                    .match(written[1]).hasMatch()) << written[1].toStdString();
    EXPECT_TRUE(QRegularExpression(format.arg(kDateTime, "ERROR", "firmware missing"))
                    .match(written[2]).hasMatch()) << written[2].toStdString();
}

TEST_F(TrivialLogger, DisablingWithAnyOtherCodeSilencesEveryLevel)
{
    // Shows first that all six levels reach the file, so the empty list further down can only come
    // from the switch.
    ASSERT_EQ(writeEveryLevel(), kAllLevels);
    skipWrittenLines();

    JxLogger::setEnabled(false, 0);

    EXPECT_TRUE(writeEveryLevel().isEmpty());
    // Covers Global and Verbose too, for which no record was written.
    for (el::Level level : {el::Level::Global, el::Level::Trace, el::Level::Debug, el::Level::Fatal,
                            el::Level::Error, el::Level::Warning, el::Level::Verbose,
                            el::Level::Info})
        EXPECT_EQ(item(level, el::ConfigurationType::Enabled), "false");
}

TEST_F(TrivialLogger, EachLevelCodeSwitchesOnlyItsLevel)
{
    const struct
    {
        int code;
        const char *level;
    } cases[] = {{10, "DEBUG"}, {20, "INFO"}, {30, "WARNING"}, {40, "ERROR"}, {50, "FATAL"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        skipWrittenLines();
        JxLogger::setEnabled(false, c.code);
        QStringList expected = kAllLevels;
        expected.removeAll(c.level);
        EXPECT_EQ(writeEveryLevel(), expected);
        // Switched on again so that the next row misses only its own level.
        JxLogger::setEnabled(true, c.code);
    }
}

TEST_F(TrivialLogger, SwitchingALevelTwiceChangesOneEntry)
{
    // Makes sure the Info entry exists before the entries are counted; the second call must then
    // overwrite it rather than add another.
    JxLogger::setEnabled(true, JxLogger::Info);
    const std::size_t entries = el::Loggers::getLogger("trivial", false)->configurations()->size();
    JxLogger::setEnabled(false, JxLogger::Info);

    EXPECT_EQ(el::Loggers::getLogger("trivial", false)->configurations()->size(), entries);
    EXPECT_EQ(item(el::Level::Info, el::ConfigurationType::Enabled), "false");
    EXPECT_EQ(item(el::Level::Warning, el::ConfigurationType::Enabled), "true");
}

TEST_F(TrivialLogger, FileOutputSwitchesByLevel)
{
    JxLogger::setToFile(false, JxLogger::Error);
    QStringList expected = kAllLevels;
    expected.removeAll("ERROR");
    EXPECT_EQ(writeEveryLevel(), expected);

    // Needed because the five lines from the first half are still in the file.
    skipWrittenLines();
    JxLogger::setToFile(false, 0);
    EXPECT_TRUE(writeEveryLevel().isEmpty());
    EXPECT_EQ(item(el::Level::Global, el::ConfigurationType::ToFile), "false");
}

TEST_F(TrivialLogger, StandardOutputSwitchesByLevel)
{
    // SetUp left standard output off for all levels, so Info is the only one on.
    JxLogger::setToStandardOutput(true, JxLogger::Info);
    ::testing::internal::CaptureStdout();
    LOG(INFO) << "to the console";
    LOG(WARNING) << "not to the console";
    const std::string console = ::testing::internal::GetCapturedStdout();
    // The level and logger name are part of the search because "to the console" also occurs inside
    // the warning's text.
    EXPECT_NE(console.find("INFO [trivial] to the console"), std::string::npos) << console;
    EXPECT_EQ(console.find("not to the console"), std::string::npos) << console;

    JxLogger::setToStandardOutput(false, 0);
    ::testing::internal::CaptureStdout();
    LOG(INFO) << "to the console";
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(TrivialLogger, SetLevelWritesOneEmptyRecordAndKeepsTheSwitches)
{
    const struct
    {
        int code;
        const char *level; // nullptr: no record
    } cases[] = {{10, nullptr},   {20, "INFO"},    {30, "WARNING"}, {40, "ERROR"},
                 {50, "FATAL"},   {0, "WARNING"},  {77, "WARNING"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        skipWrittenLines();
        JxLogger::setLevel(c.code);
        const QStringList written = lines();
        if (!c.level) {
            EXPECT_TRUE(written.isEmpty());
            continue;
        }
        ASSERT_EQ(written.size(), 1);
        // The space before the end of the pattern is the format's separator, left standing in
        // front of an empty message.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1 %2 \\[trivial\\] $").arg(kDateTime, c.level))
                        .match(written[0]).hasMatch()) << written[0].toStdString();
    }
    skipWrittenLines();
    // None of the seven calls may have changed which levels are written.
    EXPECT_EQ(writeEveryLevel(), kAllLevels);
}

TEST_F(TrivialLogger, StartUpSequenceSilencesTheLibrary)
{
    // Comes first, while the logger still writes, so its record is the one line the file ends up
    // with.
    JxLogger::setLevel(30);
    JxLogger::setEnabled(false, 0);
    JxLogger::setToFile(false, 0);
    JxLogger::setToStandardOutput(false, 0);
    ASSERT_EQ(lines().size(), 1);

    ::testing::internal::CaptureStdout();
    const QStringList written = writeEveryLevel();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // Nothing was skipped, so the count still includes the record from setLevel; the six new
    // records add nothing.
    EXPECT_EQ(written.size(), 1);
}

TEST(TrivialLoggerUnregistered, SettersChangeNothing)
{
    // Not used again after the unregistering below; the logger is looked up afresh at the end.
    el::Logger *logger = el::Loggers::getLogger("trivial", false);
    ASSERT_NE(logger, nullptr);
    // The library refuses to unregister its default logger by name, so go beneath that check.
    ELPP->registeredLoggers()->unregister(logger);
    ASSERT_FALSE(el::Loggers::hasLogger("trivial"));

    JxLogger::setLevel(30);
    JxLogger::setEnabled(false, 0);
    JxLogger::setToFile(false, 30);
    JxLogger::setToStandardOutput(false, 0);

    EXPECT_FALSE(el::Loggers::hasLogger("trivial"));
    // Unlike the look-ups before it, this one registers the logger again, with default settings.
    // Had a setter stored its change anywhere that outlives the logger, the checks below would
    // show it.
    el::Logger *again = el::Loggers::getLogger("trivial");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->typedConfigurations()->enabled(el::Level::Warning));
    EXPECT_TRUE(again->typedConfigurations()->enabled(el::Level::Debug));
    EXPECT_TRUE(again->typedConfigurations()->toFile(el::Level::Warning));
}
