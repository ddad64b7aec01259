// Ethernet frames of protocol records written as PCAP and PCAPNG files and read back by the
// Debian network tools (tshark, capinfos); the cell layouts and data-cell kinds that give a
// frame, and what a failed or empty save leaves on disk.
#include "apps/mixscope/protocol/export/PaPacketFiles.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "testing/RequireOrSkip.h"
#include "testing/TimeFactor.h"
#include "testing/fulldisk/FullDisk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace packet_files_test {

// Takes ints so that values above 0x7f can be listed without a cast; zeros are kept, as the array
// does not end at a NUL.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller that must
// tell them apart has to check for existence.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads four bytes, lowest first, whatever the host's byte order. Each goes through uint8_t
// because a signed char above 0x7f would spread its sign into the upper bits. The bytes 20 00 01
// 00 give 65568. The caller must make sure that four bytes follow the offset.
uint32_t le32(const QByteArray &b, int at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16
           | uint32_t(uint8_t(b[at + 3])) << 24;
}

// Runs a Debian tool; its standard output, or a null array when it is missing or fails.
QByteArray runTool(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    // The wait is bounded, so a hanging tool fails the test instead of blocking the run.
    if (!p.waitForFinished(jx::test::HangBound()) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray();
    QByteArray out = p.readAllStandardOutput();
    // A run without output must not look like a failure, so a null array becomes an empty one that
    // is not null.
    if (out.isNull())
        out = QByteArray("");
    return out;
}

bool haveTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("tshark")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("capinfos")).isEmpty();
}

// Hands out the frames one by one, then returns false on every further call. The frames are copied
// into the source, so the caller's list may go away. The position sits behind a shared pointer, so
// copies of the source advance together and the lambda need not be mutable. A source serves one
// pass only.
PcapFrameSource sourceOf(const std::vector<PcapFrame> &frames)
{
    auto at = std::make_shared<size_t>(0);
    return [frames, at](PcapFrame &f) {
        if (*at >= frames.size())
            return false;
        f = frames[(*at)++];
        return true;
    };
}

// Layout 1: cells 1-4 (destination, source, type, data); layout 2: cells 0-2 and 7.
PAReportRecord frameRecord(int layout, uint64_t timePs, const QString &dst, const QString &src, const QString &type,
                           const QByteArray &data)
{
    PAReportRecord r;
    r.m_u64Time = timePs;
    const int base = layout == 1 ? 1 : 0;
    r.m_cells[base] = dst;
    r.m_cells[base + 1] = src;
    r.m_cells[base + 2] = type;
    // The data cell does not follow the type in the second layout, so it is chosen separately from
    // the base.
    r.m_cells[layout == 1 ? 4 : 7] = data;
    return r;
}

// HexTextToBytes drops the separators and wants exactly n bytes, or takes any length when n is 0.
// It is all or nothing: a text that is too short or has a wrong digit gives an empty array, never
// the part that could be read.
TEST(PacketFrames, AddressTextsWithDashesColonsOrBlanksGiveTheSameBytes)
{
    const QByteArray want = bytes({0x00, 0x1b, 0x21, 0x3a, 0x4f, 0x5c});
    struct Case
    {
        const char *text;
        int n;
        QByteArray expected;
    } const cases[] = {
        {"00-1B-21-3A-4F-5C", 6, want},
        {"00:1b:21:3a:4f:5c", 6, want},
        {"00 1B 21 3A 4F 5C", 6, want},
        {"001B213A4F5C", 6, want},
        {"001B213A4F", 6, {}},          // 5 bytes where 6 are needed
        {"00-1B-21-3A-4F-5G", 6, {}},   // not hexadecimal
        {"0800", 2, bytes({0x08, 0x00})},
        {"12345", 0, bytes({0x12, 0x34})}, // without a count a trailing digit is ignored
        {"1", 0, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HexTextToBytes(QString::fromLatin1(c.text), c.n), c.expected) << c.text;
}

// The first byte of a data cell is its kind and decides where the payload lies. Kinds 1, 4 and 5
// take all that follows. Kind 2 takes the first half, so 9 bytes leave 8 and give 4. Kind 3 has a
// sub-kind in byte 5 and data from byte 6. Kinds 0 and 6 give nothing, even with bytes behind
// them.
TEST(PacketFrames, DataCellKindsGiveTheirPayload)
{
    struct Case
    {
        QByteArray cell;
        QByteArray payload;
    } const cases[] = {
        {{}, {}},
        {bytes({0, 1, 2}), {}},
        {bytes({1, 0xaa, 0xbb}), bytes({0xaa, 0xbb})},
        {bytes({4, 0xaa}), bytes({0xaa})},
        {bytes({5, 0xaa, 0xbb, 0xcc}), bytes({0xaa, 0xbb, 0xcc})},
        // kind 2, 9 bytes: the 4 data bytes before their marks
        {bytes({2, 1, 2, 3, 4, 9, 9, 9, 9}), bytes({1, 2, 3, 4})},
        // kind 3, sub-kind 2, 14 bytes: the first half of the 8 bytes after byte 5
        {bytes({3, 0, 0, 0, 0, 2, 1, 2, 3, 4, 9, 9, 9, 9}), bytes({1, 2, 3, 4})},
        {bytes({3, 0, 0, 0, 0, 1, 1, 2, 3}), bytes({1, 2, 3})},
        {bytes({3, 0, 0, 0, 0, 2}), {}},
        {bytes({6, 1, 2}), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RecordDataBytes(c.cell), c.payload) << c.cell.toHex().constData();
}

// The first layout needs at least 6 columns and the second at least 9. At 9 both are open, and the
// record shows which one fits: read by the first layout, the second record has its source as
// destination and its type as source, which is not 6 bytes long.
TEST(PacketFrames, TheColumnCountDecidesWhichLayoutsAreTried)
{
    const QByteArray data = bytes({1, 0xde, 0xad});
    const PAReportRecord one = frameRecord(1, 0, "01-02-03-04-05-06", "0a:0b:0c:0d:0e:0f", "0800", data);
    const PAReportRecord two = frameRecord(2, 0, "01-02-03-04-05-06", "0a:0b:0c:0d:0e:0f", "08 06", data);
    // Destination, source and type take 14 bytes, then the payload follows without the kind byte.
    const QByteArray frame1 = bytes({1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 8, 0, 0xde, 0xad});
    QByteArray frame2 = frame1;
    // Byte 13 is the low byte of the type, the only difference between 0800 and 0806.
    frame2[13] = 6;
    struct Case
    {
        const PAReportRecord *record;
        int columns;
        QByteArray frame;
    } const cases[] = {
        {&one, 6, frame1}, {&one, 9, frame1}, {&one, 5, {}}, {&two, 6, {}}, {&two, 9, frame2}, {&two, 8, {}},
    };
    for (const Case &c : cases) {
        bool valid = true;
        // The function takes the index of the last column, hence the count less one.
        EXPECT_EQ(BuildEthernetFrame(*c.record, c.columns - 1, &valid), c.frame) << c.columns;
        EXPECT_EQ(valid, !c.frame.isEmpty());
    }
    PAReportRecord shortAddress = one;
    // Five bytes must reject the whole frame; a padded or shortened address would shift everything
    // behind it.
    shortAddress.m_cells[1] = QStringLiteral("01-02-03-04-05");
    bool valid = true;
    EXPECT_TRUE(BuildEthernetFrame(shortAddress, 8, &valid).isEmpty());
    EXPECT_FALSE(valid);
}

// Times are in picoseconds, so 2500000000 becomes 2500 microseconds. Setting 1 adds the capture
// start, 1700000000123 ms * 1000, unless that start is 0. Setting 3 subtracts the second record's
// time: 2500 - 1000 = 1500. Without a second record it counts from the origin.
TEST(PacketFrames, TimeStampsFollowTheReportTimeSetting)
{
    const int64_t startMs = 1700000000123;
    EXPECT_EQ(PcapMicroseconds(PAReportRecord::kNoTime, 1, 0, startMs), 0u);
    EXPECT_EQ(PcapMicroseconds(2500000000, 0, 0, startMs), 2500u);                  // from the record origin
    EXPECT_EQ(PcapMicroseconds(2500000000, 1, 0, startMs), 1700000000123000u + 2500u); // capture start's Unix time
    EXPECT_EQ(PcapMicroseconds(2500000000, 1, 0, 0), 2500u);
    EXPECT_EQ(PcapMicroseconds(2500000000, 3, 1000000000, startMs), 1500u);         // from the second record
    // The times are unsigned, so a plain subtraction would wrap to a huge value instead of going
    // below 0.
    EXPECT_EQ(PcapMicroseconds(500000000, 3, 1000000000, startMs), 0u);             // earlier ones clamp to 0
    EXPECT_EQ(PcapMicroseconds(2500000000, 3, PAReportRecord::kNoTime, startMs), 2500u);
}

// A known extension in any letter case wins over the filter and leaves the name alone. Otherwise
// the filter decides and its extension is appended, so "a.txt" becomes "a.txt.pcap" and no other
// extension is replaced. An empty filter means PCAP.
TEST(PacketFrames, TheNameOrTheFilterChoosesTheFormat)
{
    const QString pcap = QStringLiteral("PCAP files (*.pcap)"), pcapng = QStringLiteral("PCAPNG files (*.pcapng)");
    struct Case
    {
        const char *name;
        QString filter;
        const char *written;
        PacketFileFormat format;
    } const cases[] = {
        {"/t/a.PCAPNG", pcap, "/t/a.PCAPNG", PacketFileFormat::Pcapng},
        {"/t/a.Pcap", pcapng, "/t/a.Pcap", PacketFileFormat::Pcap},
        {"/t/a", pcapng, "/t/a.pcapng", PacketFileFormat::Pcapng},
        {"/t/a", pcap, "/t/a.pcap", PacketFileFormat::Pcap},
        {"/t/a.txt", QString(), "/t/a.txt.pcap", PacketFileFormat::Pcap},
    };
    for (const Case &c : cases) {
        // The name is passed by pointer and may be changed, so each case needs its own copy.
        QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(PacketFileFormatFor(&name, c.filter), c.format) << c.name;
        EXPECT_EQ(name, QString::fromLatin1(c.written));
    }
}

// Each test runs once per format with a new folder of its own, which is removed with its contents
// afterwards. The tests that count the files in it rely on that.
class PacketFileReadBack : public ::testing::TestWithParam<PacketFileFormat>
{
protected:
    QTemporaryDir dir;
};

// Follows records through the whole path: cells to frame bytes, times to microseconds, frames to a
// file, and the file to the network tools. The tools judge the result independently of the writing
// code.
TEST_P(PacketFileReadBack, TsharkAndCapinfosReadWhatWasWritten)
{
    JX_REQUIRE_OR_SKIP(haveTools(), "tshark or capinfos is not installed (Debian package tshark)");
    const bool ng = GetParam() == PacketFileFormat::Pcapng;
    const QString path = dir.filePath(ng ? QStringLiteral("f.pcapng") : QStringLiteral("f.pcap"));

    // With the 14 header bytes the frame is 70000 bytes long, more than the 65535 that are
    // captured.
    QByteArray big(70000 - 14, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    const std::vector<PAReportRecord> records = {
        frameRecord(1, 1000000, "01-02-03-04-05-06", "0a:0b:0c:0d:0e:0f", "0800", bytes({1, 0x45, 0, 0, 0x14})),
        frameRecord(1, 2000000, "bad", "0a:0b:0c:0d:0e:0f", "0800", bytes({1, 0x45})), // skipped
        frameRecord(1, 3500000000, "11 12 13 14 15 16", "21-22-23-24-25-26", "86DD",
                    bytes({2, 1, 2, 3, 4, 9, 9, 9, 9})),
        frameRecord(1, 4000000000, "31:32:33:34:35:36", "41:42:43:44:45:46", "0806", QByteArray(1, char(1)) + big),
        // The second layout (cells 0-2 and 7) with a kind-3 data cell.
        frameRecord(2, 5000000000, "51-52-53-54-55-56", "61 62 63 64 65 66", "88:B5",
                    bytes({3, 0, 0, 0, 0, 2, 1, 2, 3, 4, 9, 9, 9, 9})),
    };
    const int64_t startMs = 1700000000000;
    std::vector<PcapFrame> frames;
    for (const PAReportRecord &r : records) {
        bool valid = false;
        PcapFrame f;
        // Column index 8 means nine columns, so both layouts can be found.
        f.bytes = BuildEthernetFrame(r, 8, &valid);
        f.timeUs = PcapMicroseconds(r.m_u64Time, 1, PAReportRecord::kNoTime, startMs);
        if (valid)
            frames.push_back(f);
    }
    // Five records give four frames, because the one with the address "bad" is left out.
    ASSERT_EQ(frames.size(), 4u);
    ASSERT_TRUE(WritePacketFile(path, GetParam(), sourceOf(frames)));

    const QByteArray fields = runTool(QStringLiteral("tshark"),
                                      {QStringLiteral("-r"), path, QStringLiteral("-T"), QStringLiteral("fields"),
                                       QStringLiteral("-e"), QStringLiteral("frame.time_epoch"), QStringLiteral("-e"),
                                       QStringLiteral("frame.len"), QStringLiteral("-e"), QStringLiteral("frame.cap_len"),
                                       QStringLiteral("-e"), QStringLiteral("eth.dst"), QStringLiteral("-e"),
                                       QStringLiteral("eth.src"), QStringLiteral("-e"), QStringLiteral("eth.type")});
    ASSERT_FALSE(fields.isNull()) << "tshark could not read " << path.toStdString();
    // Without trimming, the last line end would add an empty fifth entry.
    const QList<QByteArray> lines = fields.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 4) << fields.constData();
    // 18 is 14 header bytes plus 4 of payload. The third frame keeps its true length of 70000
    // beside the 65535 captured bytes. The times are the start plus the record time: 3500000000 ps
    // is 0.0035 s.
    const char *const expected[][6] = {
        {"1700000000.000001000", "18", "18", "01:02:03:04:05:06", "0a:0b:0c:0d:0e:0f", "0x0800"},
        {"1700000000.003500000", "18", "18", "11:12:13:14:15:16", "21:22:23:24:25:26", "0x86dd"},
        {"1700000000.004000000", "70000", "65535", "31:32:33:34:35:36", "41:42:43:44:45:46", "0x0806"},
        {"1700000000.005000000", "18", "18", "51:52:53:54:55:56", "61:62:63:64:65:66", "0x88b5"},
    };
    for (int i = 0; i < 4; ++i) {
        const QList<QByteArray> cols = lines[i].trimmed().split('\t');
        ASSERT_EQ(cols.size(), 6) << lines[i].constData();
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(cols[c].toStdString(), expected[i][c]) << "frame " << i << " field " << c;
    }

    const QByteArray info = runTool(QStringLiteral("capinfos"), {path});
    ASSERT_FALSE(info.isNull());
    const QString text = QString::fromUtf8(info);
    // The blanks are matched loosely because the tool pads its columns.
    EXPECT_TRUE(text.contains(ng ? QRegularExpression(QStringLiteral("File type:\\s+Wireshark/... - pcapng"))
                                 : QRegularExpression(QStringLiteral("File type:\\s+Wireshark/tcpdump/... - pcap"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("File encapsulation:\\s+Ethernet")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("precision:\\s+microseconds")))) << text.toStdString();

    if (ng) {
        // The long frame's block: 65,535 captured bytes, 1 padding byte, 65,568 in all.
        const QByteArray raw = readAll(path);
        // Offset of the third packet block: 28 bytes of section header, 20 of interface
        // description, then two packet blocks. Each has 32 bytes of fixed fields and 18 frame
        // bytes padded to 20, so the offset is 28 + 20 + 52 + 52 = 152.
        const int third = 28 + 20 + (32 + 20) + (32 + 20);
        // Makes sure the header fields read next lie inside the file.
        ASSERT_GT(raw.size(), third + 28);
        // Type 6 is the enhanced packet block; its captured length is at byte 20 and its original
        // length at byte 24.
        EXPECT_EQ(le32(raw, third), 6u);
        EXPECT_EQ(le32(raw, third + 4), 65568u);
        EXPECT_EQ(le32(raw, third + 20), 65535u);
        EXPECT_EQ(le32(raw, third + 24), 70000u);
        // A block repeats its total length in its last four bytes, so that a reader can walk
        // backwards.
        EXPECT_EQ(le32(raw, third + 65568 - 4), 65568u);
        // Only the block of the last 18-byte frame may follow, again 52 bytes.
        EXPECT_EQ(raw.size(), third + 65568 + 52);
    }
}

// An empty source counts as a failed save. It must neither touch an existing file nor create a new
// one.
TEST_P(PacketFileReadBack, AnExportWithoutFramesLeavesTheOldFileAsItWas)
{
    const QString path = dir.filePath(QStringLiteral("old.pcap"));
    const QByteArray old("an older capture");
    {
        // The inner scope closes the file, so its bytes are on disk before the save runs.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    EXPECT_FALSE(WritePacketFile(path, GetParam(), sourceOf({})));
    EXPECT_EQ(readAll(path), old);
    EXPECT_FALSE(WritePacketFile(dir.filePath(QStringLiteral("new.pcap")), GetParam(), sourceOf({})));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("new.pcap"))));
    // One file in the folder also means that no temporary file was left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST_P(PacketFileReadBack, AFullDiskReportsTheFailureAndLeavesNoPartialFile)
{
    const PacketFileFormat format = GetParam();
    jxtest::FullDiskOptions options;
    // The 200 frames of 1500 bytes need about 300000 bytes, so 64 KiB run out after part of them
    // has been written.
    options.room = 64 * 1024;
    const std::string old = "the capture saved before";
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options,
        [&old](const std::string &folder) {
            QFile f(QString::fromStdString(folder + "/c.pcap"));
            if (f.open(QIODevice::WriteOnly))
                f.write(old.data(), qint64(old.size()));
        },
        [format](const std::string &folder) -> std::string {
            std::vector<PcapFrame> frames(200);
            for (size_t i = 0; i < frames.size(); ++i) {
                frames[i].timeUs = i;
                frames[i].bytes = QByteArray(1500, char(i));
            }
            // An empty outcome is the expected one: the save has to return false.
            return WritePacketFile(QString::fromStdString(folder + "/c.pcap"), format, sourceOf(frames))
                       ? "reported success"
                       : "";
        });
    // The outcome and the files mean something only if the child process did run.
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.outcome, "") << jxtest::kindName(run.kind);
    ASSERT_EQ(run.after.count("c.pcap"), 1u);
    EXPECT_EQ(run.after.at("c.pcap"), old);
    EXPECT_EQ(run.after.size(), 1u); // no sibling left behind
}

// Runs every test of the fixture for both formats. The last argument gives the instances readable
// names in place of the numbers that gtest uses otherwise.
INSTANTIATE_TEST_SUITE_P(Formats, PacketFileReadBack,
                         ::testing::Values(PacketFileFormat::Pcap, PacketFileFormat::Pcapng),
                         [](const ::testing::TestParamInfo<PacketFileFormat> &info) {
                             return info.param == PacketFileFormat::Pcap ? std::string("Pcap") : std::string("Pcapng");
                         });

} // namespace packet_files_test
