// Names and sizes of the block files, and the start-up clean-up's keep rule.
#include "apps/mixscope/records/capture/SWFilterBlockFiles.h"
#include "core/settings/Folders.h"
#include "core/settings/HeldFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(SWFilterBlockFiles, NamesSeparatePidEngineAndBlock)
{
    // The arguments are temporary folder, engine number and process number. One folder is given
    // without its closing slash and one with it; both must be accepted.
    const SWFilterBlockFiles a(QStringLiteral("/t/Temp"), 5, 12), b(QStringLiteral("/t/Temp/"), 5, 123);
    EXPECT_EQ(a.Folder(), QStringLiteral("/t/Temp/SWFilter_12/"));
    EXPECT_EQ(a.UnfilteredPath(34), QStringLiteral("/t/Temp/SWFilter_12/SWFilter_12_5_34.bin"));
    EXPECT_EQ(a.FilteredPath(34), QStringLiteral("/t/Temp/SWFilter_12/SWFilter_12_5_34_filtered.bin"));
    // Only the last path parts are compared, since the folders already differ by process number
    // and would hide file names that clash.
    EXPECT_NE(a.UnfilteredPath(34).section(QLatin1Char('/'), -1), b.UnfilteredPath(4).section(QLatin1Char('/'), -1));
    // Engines 5 and 6 of one process share a folder, so the engine number in the file name has to
    // keep their blocks apart.
    EXPECT_NE(SWFilterBlockFiles(QStringLiteral("/t"), 6, 12).UnfilteredPath(34), a.UnfilteredPath(34));
    EXPECT_EQ(SWFilterBlockFiles::ProcessOfFolderName(QStringLiteral("SWFilter_123")), 123);
    // Each of these gives -1: no digits, process 0, trailing text, another prefix, and a number
    // too large for 32 bits.
    for (const char *other : {"SWFilter_", "SWFilter_0", "SWFilter_12x", "Jx12_3.tmp", "SWFilter_12345678901"})
        EXPECT_EQ(SWFilterBlockFiles::ProcessOfFolderName(QString::fromLatin1(other)), -1) << other;
}

TEST(SWFilterBlockFiles, BlocksHoldAtMostOneMebibyteOfSamples)
{
    struct Row
    {
        uint16_t bytes;
        uint64_t samples;
    };
    // The count is 1,048,576 / bytes rounded down, so no sample is split between blocks: 9 bytes
    // give 116,508. Zero bytes give zero samples instead of a division by zero.
    for (const Row &r : {Row{1, 1048576}, Row{2, 524288}, Row{3, 349525}, Row{9, 116508}, Row{16, 65536}, Row{0, 0}})
        EXPECT_EQ(swfilter::BlockSamples(r.bytes), r.samples) << r.bytes;
    const uint64_t n = swfilter::BlockSamples(9);
    EXPECT_EQ(swfilter::BlockCount(n, 9), 1u);
    EXPECT_EQ(swfilter::BlockCount(n + 1, 9), 2u);
    EXPECT_EQ(swfilter::BlockLength(1, n + 1, 9), 1u);
    // Block 2 lies past the two blocks that n + 1 samples fill, so its length is 0.
    EXPECT_EQ(swfilter::BlockLength(2, n + 1, 9), 0u);
    EXPECT_EQ(swfilter::BlockCount(0, 9), 0u);
    // Four leading bytes, then 8 + 9 bytes per entry. All time stamps precede the samples, so
    // sample 1 starts after 4 + 3 * 8 + 9 bytes.
    EXPECT_EQ(swfilter::FilteredFileSize(3, 9), 4u + 3 * 17);
    EXPECT_EQ(swfilter::FilteredSampleOffset(3, 1, 9), 4u + 24 + 9);
}

// Above every process number the system hands out.
int64_t DeadPid()
{
    QFile f(QStringLiteral("/proc/sys/kernel/pid_max"));
    // Linux process numbers stay below pid_max, so the value itself is never in use; the fallback
    // is 2^22, the 64-bit kernel's upper limit.
    const int64_t max = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
    return max > 0 ? max : 4194304;
}

void Touch(const QString &path)
{
    // The section drops the file name, leaving the parent folder to create. A failed ASSERT here
    // leaves only this helper; the calling test goes on.
    ASSERT_TRUE(QDir().mkpath(path.section(QLatin1Char('/'), 0, -2)));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(SWFilterBlockFiles, StartUpCleanUpKeepsTheFoldersOfLiveProcesses)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString temp = dir.path() + QStringLiteral("/Temp/");
    const QString live = SWFilterBlockFiles(temp, 1, 1).UnfilteredPath(0); // process 1 is always there
    const QString dead = SWFilterBlockFiles(temp, 1, DeadPid()).UnfilteredPath(0);
    // Both own files lie in this process's folder and differ by engine number, so the clean-up
    // must decide file by file there.
    const QString ownHeld = SWFilterBlockFiles(temp, 1).FilteredPath(0);
    const QString ownStale = SWFilterBlockFiles(temp, 2).FilteredPath(0);
    const QString other = temp + QStringLiteral("Jx1_1.tmp");
    for (const QString &p : {live, dead, ownHeld, ownStale, other})
        Touch(p);
    HoldFile(ownHeld);

    EXPECT_TRUE(RemoveFolderContents(temp, SWFilterBlockFiles::KeepAtStartupCleanUp));
    EXPECT_TRUE(QFile::exists(live));
    EXPECT_TRUE(QFile::exists(ownHeld));
    EXPECT_FALSE(QFile::exists(dead));
    EXPECT_FALSE(QDir(dead.section(QLatin1Char('/'), 0, -2)).exists());
    EXPECT_FALSE(QFile::exists(ownStale));
    EXPECT_FALSE(QFile::exists(other));
    ReleaseFile(ownHeld);
}

TEST(SWFilterBlockFiles, FilesAreReadOnlyWhole)
{
    QTemporaryDir dir;
    SWFilterBlockFiles files(dir.path(), 1);
    ASSERT_TRUE(files.MakeFolder());
    const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    const uint64_t ts[3] = {10, 20, 30};
    ASSERT_TRUE(files.WriteUnfiltered(0, bytes, 6));
    ASSERT_TRUE(files.WriteFiltered(0, 3, ts, bytes, 2));
    uint8_t back[8] = {};
    EXPECT_FALSE(files.ReadUnfiltered(0, back, 4)); // the file holds more than asked
    EXPECT_TRUE(files.ReadUnfiltered(0, back, 6));
    EXPECT_TRUE(files.ReadUnfilteredRange(0, 1, 2, 2, back));
    EXPECT_EQ(back[0], 3);
    // Two samples from sample 2 would need bytes 4 to 7, but the file ends after byte 5.
    EXPECT_FALSE(files.ReadUnfilteredRange(0, 2, 2, 2, back));
    EXPECT_TRUE(files.IsFilteredWhole(0, 3, 2));
    EXPECT_FALSE(files.IsFilteredWhole(0, 2, 2));
    // Sets the top bit of the second byte in entries 1 and 2, so back[3] becomes 0x84 and entry 0
    // keeps its 2.
    ASSERT_TRUE(files.PatchFilteredBit(0, 3, 2, 1, 2, 1, 0x80, 1));
    uint64_t tsBack[3] = {};
    ASSERT_TRUE(files.ReadFiltered(0, 3, 2, tsBack, back));
    EXPECT_EQ(tsBack[2], 30u);
    EXPECT_EQ(back[3], 4 | 0x80);
    EXPECT_EQ(back[5], 6 | 0x80);
    EXPECT_EQ(back[1], 2);
    // A whole file is 4 + 3 * (8 + 2) = 34 bytes, so 20 cuts it inside the time stamps.
    ASSERT_TRUE(QFile::resize(files.FilteredPath(0), 20));
    EXPECT_FALSE(files.IsFilteredWhole(0, 3, 2));
    files.RemoveAll();
    EXPECT_FALSE(QDir(files.Folder()).exists());
}

} // namespace
