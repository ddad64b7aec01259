// The texts the logger dialogs compute: elapsed time, the conversion's progress text as the bar
// shows it, and the full-part rule of the conversion.
#include "apps/mixscope/files/logger/LaLogOpenDlg.h"
#include "apps/mixscope/files/logger/LoggerProgressText.h"
#include "apps/mixscope/services/protocol/ElapsedTimeText.h"
#include "apps/mixscope/services/project/ProjectFileFormat.h"

#include <QProgressBar>

#include <gtest/gtest.h>

TEST(LoggerTexts, ElapsedTimePrintsEveryHourDigitAndTwoDigitsForTheRest)
{
    const struct
    {
        qint64 ms;
        const char *text;
    } cases[] = {
        {0, "00:00:00"},
        {999, "00:00:00"},
        {61000, "00:01:01"},
        {(123 * 3600 + 4 * 60 + 5) * 1000LL + 900, "123:04:05"},
        {-5000, "00:00:00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ElapsedTimeText(c.ms), QLatin1String(c.text)) << c.ms;
}

TEST(LoggerTexts, TheBarReadsTheWholePerCentTheTwoDecimalsTheFileAndTheDots)
{
    const struct
    {
        int partProgress, fileProgress, current, total, counterBefore;
        const char *shown;
    } cases[] = {
        {5734, 0, 2, 5, 3, "57.34% - 2 / 5 File(s)....  "},
        {1500, 9000, 1, 3, 4, "15.00% - 1 / 3 File(s)..... "},       // before the save: no file progress
        {5000, 3001, 1, 1, 5, "65.00% - 1 / 1 File(s)......"},      // the save adds half of it
        {9000, 10000, 12, 12, 3, "100.00% - 12 / 12 File(s)....  "},   // never past 100 %
        {4999, 10000, 1, 2, 3, "49.99% - 1 / 2 File(s)....  "},
    };
    for (const auto &c : cases) {
        int counter = c.counterBefore;
        const int dots = LoggerProgress::nextDots(counter);
        const int shown = LoggerProgress::shownValue(c.partProgress, c.fileProgress);
        QProgressBar bar;
        bar.setRange(0, 10000);
        bar.setFormat(LoggerProgress::format(shown, c.current, c.total, dots));
        bar.setValue(shown);
        EXPECT_EQ(bar.text(), QLatin1String(c.shown)) << c.partProgress;
    }
}

TEST(LoggerTexts, TheDotsRunFourFiveSixAndFourAgain)
{
    int counter = 3;
    QList<int> seen;
    for (int i = 0; i < 7; ++i)
        seen << LoggerProgress::nextDots(counter);
    EXPECT_EQ(seen, (QList<int>{4, 5, 6, 4, 5, 6, 4}));
}

TEST(LoggerTexts, TheBarBeforeAndAfterARun)
{
    QProgressBar bar;
    LoggerProgress::showStart(&bar, 5);
    EXPECT_EQ(bar.text(), QStringLiteral("0.00% (1 / 5 File(s))"));
    LoggerProgress::showFinished(&bar);
    EXPECT_EQ(bar.text(), QStringLiteral("100% (Finished!)"));
}

// A repaired log's parts are 3,000,000,000 bytes; a logged one's 3000 MiB. After either the
// conversion goes on with the next chosen part; after a shorter one it ends.
TEST(LoggerTexts, BothFullPartSizesLetTheConversionGoOn)
{
    const struct
    {
        int64_t bytes;
        bool full;
    } cases[] = {
        {3145728000LL, true}, {3000000000LL, true}, {2999999999LL, false}, {0, false}, {-1, false}, {40000, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProjectFile::isFullLoggerPart(c.bytes), c.full) << c.bytes;
}

TEST(LoggerTexts, TheBaseNameDropsTheFoldersAndTheLogSuffixInAnyCase)
{
    EXPECT_EQ(LogBaseName(QStringLiteral("/data/logs/run 1.LOG")), QStringLiteral("run 1"));
    EXPECT_EQ(LogBaseName(QStringLiteral("C:\\logs\\a/b.log")), QStringLiteral("a/b"));
    EXPECT_EQ(LogBaseName(QStringLiteral("plain.Log")), QStringLiteral("plain"));
    EXPECT_EQ(LogBaseName(QStringLiteral("x.logs")), QStringLiteral("x.logs"));
}
