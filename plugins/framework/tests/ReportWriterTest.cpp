// Report text through the line callback and through named shared memory.
#include "plugins/framework/report/ReportWriter.h"
#include "testing/decodehost/DecodeHost.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

std::string g_text;
std::vector<std::pair<bool, uint32_t>> g_calls; // (null pointer, length)

bool collect(const char *bytes, uint32_t count)
{
    g_calls.emplace_back(bytes == nullptr, count);
    if (bytes)
        g_text.append(bytes, count);
    return false;
}

class ReportWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::memset(&cfg, 0, sizeof cfg);
        cfg.dwSize = kPluginCfgSize;
        g_text.clear();
        g_calls.clear();
    }
    void Callback() { cfg.pfnReportLine = &collect; }
    void Named(const char *name) { std::strcpy(cfg.szReportName, name); }
    // A report to the line callback with these titles and pairs 0 .. pairs - 1, its header written.
    void Start(ReportWriter &w, std::initializer_list<const char *> titles, int pairs = 0)
    {
        Callback();
        w.Open(&cfg, 10, false);
        int c = 0;
        for (const char *title : titles)
            w.SetColumnName(c++, title);
        for (int k = 0; k < pairs; ++k)
            w.SetColorPair(k, 0, 0);
        w.WriteHeader();
    }
    _PLUGINCFG cfg;
};

} // namespace

TEST_F(ReportWriterTest, TheDocumentedExample)
{
    Callback();
    ReportWriter w;
    ASSERT_TRUE(w.Open(&cfg, 1, false));
    w.SetColorPair(0, 0x000000, 0xCCFFCC);
    w.SetColumnName(0, "Data");
    w.SetColumnName(1, "Info");
    w.WriteHeader();
    w.SetClock(1234);
    w.SetColumnText(0, "5A");
    w.SetColumnText(1, "ok");
    w.FlushLine();
    EXPECT_EQ(w.Finish(), nullptr);
    EXPECT_EQ(g_text, "||000000FFFFFF000000CCFFCC||Clock,Data,Info\r\n|@012323|@1234,\"5A\",\"ok\"\r\n");
    ASSERT_FALSE(g_calls.empty());
    EXPECT_EQ(g_calls.back(), std::make_pair(true, 0u)); // the end of the report comes last
}

TEST_F(ReportWriterTest, NoColumnsQuotingAndEmptyCells)
{
    Callback();
    ReportWriter w;
    w.Open(&cfg, 2, false);
    w.SetClock(-7);
    w.FlushLine();
    w.Finish();
    EXPECT_EQ(g_text, "||000000FFFFFF||Clock\r\n|@01|@-7\r\n");

    g_text.clear();
    ReportWriter q;
    q.Open(&cfg, 2, false);
    q.SetColumnName(0, "A");
    q.SetColumnName(1, "B");
    q.SetColorPair(0, 0, 0);
    q.SetColorPair(15, 0, 0);
    EXPECT_EQ(q.SetColumnColor(1, 15), 1);
    EXPECT_EQ(q.SetColumnColor(0, 16), 0); // no such pair: the column keeps its pair
    q.WriteHeader();
    q.SetClock(1);
    q.SetColumnText(0, "\"\\\t\xe9");
    q.FlushLine();
    q.Finish();
    EXPECT_NE(g_text.find("|@0123WX|@1,\"\\\"\\\\..\",\" \"\r\n"), std::string::npos) << g_text;
}

// Every byte that is quoted as something else, at every place of cells of the lengths given,
// in cells before and after a long one (what a longer text leaves behind is no part of a shorter).
namespace {

void ExpectEveryByteQuotedAtEveryPlace(_PLUGINCFG &cfg, int shortest, int longest)
{
    auto quotedAsItIs = [](const std::string &text) {
        std::string out = "\"";
        for (unsigned char b : text)
            out += b == '"' || b == '\\' ? std::string{'\\', char(b)} : b < 0x20 || b > 0x7F ? "." : std::string(1, char(b));
        return out + "\"";
    };
    g_text.clear();
    cfg.pfnReportLine = &collect;
    ReportWriter w;
    w.Open(&cfg, 1, false);
    w.SetColumnName(0, "A");
    w.SetColumnName(1, "B");
    w.WriteHeader();
    const unsigned char specials[] = {1, 0x1F, '"', '\\', 0x7F, 0x80, 0xFF, ' ', '~'};
    std::string expected;
    for (int length = shortest; length <= longest; ++length) {
        for (int at = 0; at < length; ++at) {
            for (unsigned char b : specials) {
                std::string text(size_t(length), 'x');
                text[size_t(at)] = char(b);
                w.SetClock(length);
                w.SetColumnText(0, text.c_str());
                w.SetColumnText(1, std::string(size_t(at), 'y').c_str());
                w.FlushLine();
                expected += "|@012323|@" + std::to_string(length) + "," + quotedAsItIs(text) + "," +
                            (at ? quotedAsItIs(std::string(size_t(at), 'y')) : "\" \"") + "\r\n";
            }
        }
    }
    w.Finish();
    const size_t header = g_text.find("\r\n") + 2;
    EXPECT_EQ(g_text.substr(header), expected);
}

} // namespace

// Cells up to three words long.
TEST_F(ReportWriterTest, EveryByteQuotedAtEveryPlace)
{
    ExpectEveryByteQuotedAtEveryPlace(cfg, 1, 24);
}

// Longer cells, whose bytes past the first sixteen are tested a word at a time, up to the
// longest a cell keeps.
TEST_F(ReportWriterTest, EveryByteOfALongCellQuotedAtEveryPlace)
{
    ExpectEveryByteQuotedAtEveryPlace(cfg, 25, 48);
    ExpectEveryByteQuotedAtEveryPlace(cfg, 253, 255);
}

TEST_F(ReportWriterTest, ByteCountCells)
{
    Callback();
    ReportWriter w;
    w.Open(&cfg, 1, false);
    w.SetColumnName(0, "Raw");
    EXPECT_TRUE(w.SetColumnByteCount(0, 3));
    EXPECT_FALSE(w.SetColumnByteCount(1, 3));
    w.WriteHeader();
    w.SetClock(0);
    w.SetColumnText(0, "a\0b");
    w.FlushLine();
    w.Finish();
    EXPECT_NE(g_text.find(",\"a.b\"\r\n"), std::string::npos) << g_text;
}

TEST_F(ReportWriterTest, LongestHeaderAndLineArriveWhole)
{
    // 48 titles of 255 characters and 48 cells of 255 quotes: far beyond a 2 KB line buffer.
    Callback();
    ReportWriter w;
    w.Open(&cfg, 1, false);
    const std::string title(255, 'T'), quotes(255, '"');
    for (int c = 0; c < 48; ++c)
        ASSERT_EQ(w.SetColumnName(c, title.c_str()), 1);
    EXPECT_EQ(w.SetColumnName(48, "x"), 0);
    for (int k = 0; k < 16; ++k)
        w.SetColorPair(k, 0x123456, 0x654321);
    w.WriteHeader();
    w.SetClock(INT64_MIN);
    for (int c = 0; c < 48; ++c)
        w.SetColumnText(c, quotes.c_str());
    w.FlushLine();
    w.Finish();
    const size_t headerEnd = g_text.find("\r\n");
    EXPECT_EQ(headerEnd, 14 + 16 * 12 + 7 + 48 * 256);
    EXPECT_EQ(g_text.size() - headerEnd - 2, 4 + 96 + 2 + 20 + 48 * (2 + 510 + 1) + 2);
}

TEST_F(ReportWriterTest, SharedMemoryIsBoundedAndReplaced)
{
    Named("JxReportWriterTest");
    ReportWriter w;
    ASSERT_TRUE(w.Open(&cfg, 0, false)); // room for (0 + 2) x 256 bytes
    w.SetColumnName(0, "Text");
    w.WriteHeader();
    const std::string cell(200, 'x');
    for (int i = 0; i < 10; ++i) {
        w.SetClock(i);
        w.SetColumnText(0, cell.c_str());
        w.FlushLine();
    }
    EXPECT_TRUE(w.Truncated());
    ReportHandle handle = w.Finish();
    ASSERT_NE(handle, nullptr);
    const QByteArray text = ReadSharedReport("JxReportWriterTest");
    EXPECT_TRUE(text.startsWith("||000000FFFFFF||Clock,Text\r\n|@0123|@0,"));
    EXPECT_TRUE(text.endsWith("\r\n"));
    EXPECT_LT(text.size(), 512);

    // A second report under the same name while the first is still held: made anew.
    ReportWriter again;
    ASSERT_TRUE(again.Open(&cfg, 4, false));
    again.SetColumnName(0, "Other");
    again.WriteHeader();
    again.SetClock(5);
    again.FlushLine();
    ReportHandle second = again.Finish();
    handle.reset(); // closing the older one leaves the newer name alone
    EXPECT_TRUE(ReadSharedReport("JxReportWriterTest").startsWith("||000000FFFFFF||Clock,Other"));
    second.reset();
    EXPECT_TRUE(ReadSharedReport("JxReportWriterTest").isEmpty());
}

TEST_F(ReportWriterTest, TempFileModeEndsInSharedMemory)
{
    Named("JxReportWriterTemp");
    ReportWriter w;
    ASSERT_TRUE(w.Open(&cfg, 1, true));
    w.SetColumnName(0, "V");
    w.WriteHeader();
    for (int i = 0; i < 100; ++i) {
        w.SetClock(i);
        w.SetColumnText(0, "value");
        w.FlushLine();
    }
    ReportHandle h = w.Finish();
    const QByteArray text = ReadSharedReport("JxReportWriterTemp");
    EXPECT_EQ(text.count("\r\n"), 101);
    EXPECT_FALSE(w.Truncated());
}

// A temporary report that fits its window and one that goes to its file on the way end in the
// mapping as the same lines written straight into it would.
TEST_F(ReportWriterTest, TempReportInMemoryOrFileEndsAsTheDirectOne)
{
    const std::string cell(200, 'v');
    const int kinds[] = {40, int(ReportWriter::kTempWindow / 200) + 100};
    for (const int lines : kinds) {
        SCOPED_TRACE(lines);
        QByteArray texts[2];
        for (const bool temp : {false, true}) {
            Named(temp ? "JxReportWriterTempA" : "JxReportWriterDirectA");
            ReportWriter w;
            ASSERT_TRUE(w.Open(&cfg, lines, temp));
            w.SetColumnName(0, "V");
            w.SetColorPair(0, 0x112233, 0x445566);
            w.WriteHeader();
            for (int i = 0; i < lines; ++i) {
                w.SetClock(int64_t(i) * 7);
                w.SetColumnText(0, (std::to_string(i) + cell).c_str());
                w.FlushLine();
            }
            ReportHandle h = w.Finish();
            ASSERT_NE(h, nullptr);
            EXPECT_FALSE(w.Truncated());
            texts[temp] = ReadSharedReport(temp ? "JxReportWriterTempA" : "JxReportWriterDirectA");
        }
        EXPECT_EQ(texts[0].count("\r\n"), lines + 1);
        EXPECT_GT(texts[0].size(), lines * 200);
        EXPECT_TRUE(texts[0] == texts[1]);
    }
}

// A temporary report's lines go to a new "BD_Rpt" file in the temporary folder, which holds them
// while the report is written and is gone once it is finished; the report reaches the named
// mapping whole. Without a temporary folder to write in, the report still arrives.
TEST_F(ReportWriterTest, TempReportGoesThroughItsFileAndLeavesNone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct KeptTmpdir {
        const QByteArray saved = qgetenv("TMPDIR");
        ~KeptTmpdir() { saved.isEmpty() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", saved); }
    } kept;
    const int lines = 40000; // some 4.5 MB: through the window to the file more than once
    const QByteArray header = "||000000FFFFFF||Clock,V\r\n";
    for (const bool usable : {true, false}) {
        SCOPED_TRACE(usable ? "temporary folder" : "no temporary folder");
        qputenv("TMPDIR", (folder.path() + (usable ? "" : "/missing")).toLocal8Bit());
        Named("JxReportWriterTempFile");
        ReportWriter w;
        const bool opened = w.Open(&cfg, 10, true);
        const QStringList made = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        ASSERT_TRUE(opened);
        w.SetColumnName(0, "V");
        w.WriteHeader();
        const std::string cell(100, 'f');
        for (int i = 0; i < lines; ++i) {
            w.SetClock(i);
            w.SetColumnText(0, (cell + std::to_string(i)).c_str());
            w.FlushLine();
        }
        const QStringList during = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        QByteArray fileText;
        if (during.size() == 1) {
            QFile file(folder.filePath(during.front()));
            if (file.open(QIODevice::ReadOnly))
                fileText = file.readAll();
        }
        ReportHandle h = w.Finish();
        const QStringList after = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        ASSERT_NE(h, nullptr);
        EXPECT_FALSE(w.Truncated());
        const QByteArray text = ReadSharedReport("JxReportWriterTempFile");
        EXPECT_EQ(text.count("\r\n"), lines + 1);
        EXPECT_TRUE(text.startsWith(header));
        EXPECT_TRUE(text.endsWith("\"" + QByteArray::fromStdString(cell) + QByteArray::number(lines - 1) + "\"\r\n"));
        EXPECT_TRUE(after.isEmpty()) << after.join(',').toStdString();
        if (usable) {
            ASSERT_EQ(made.size(), 1) << made.join(',').toStdString();
            EXPECT_TRUE(made.front().startsWith("BD_Rpt")) << made.front().toStdString();
            EXPECT_EQ(during, made);
            // All but the lines still in the window.
            EXPECT_GT(fileText.size(), text.size() - int(ReportWriter::kTempWindow)) << "the file holds the lines";
            EXPECT_TRUE(text.startsWith(fileText)) << "the file holds the lines";
        } else {
            EXPECT_TRUE(during.isEmpty()) << during.join(',').toStdString();
        }
    }
}

// A temporary file that the system stops taking (the file-size limit stands in for a full disk)
// ends the report at the last whole window it took: the report says it was cut, the host still
// finds the lines before the cut, whole, and the file is gone.
TEST_F(ReportWriterTest, TempReportOnAFullDiskKeepsTheWholeLinesBeforeTheCut)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct KeptTmpdir {
        const QByteArray saved = qgetenv("TMPDIR");
        ~KeptTmpdir() { saved.isEmpty() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", saved); }
    } kept;
    qputenv("TMPDIR", folder.path().toLocal8Bit());
    Named("JxReportWriterFullDisk");
    ReportWriter w;
    ASSERT_TRUE(w.Open(&cfg, 10, true));
    w.SetColumnName(0, "V");
    w.WriteHeader();
    const int lines = 40000; // some 4.5 MB, far past the limit
    const std::string cell(100, 'f');
    {
        struct FileLimit {
            rlimit saved{};
            void (*handler)(int) = signal(SIGXFSZ, SIG_IGN);
            FileLimit()
            {
                getrlimit(RLIMIT_FSIZE, &saved);
                rlimit small = saved;
                small.rlim_cur = 256 << 10;
                setrlimit(RLIMIT_FSIZE, &small);
            }
            ~FileLimit()
            {
                setrlimit(RLIMIT_FSIZE, &saved);
                signal(SIGXFSZ, handler);
            }
        } limit;
        for (int i = 0; i < lines; ++i) {
            w.SetClock(i);
            w.SetColumnText(0, (cell + std::to_string(i)).c_str());
            w.FlushLine();
        }
    }
    EXPECT_TRUE(w.Truncated());
    ReportHandle h = w.Finish();
    ASSERT_NE(h, nullptr);
    const QByteArray text = ReadSharedReport("JxReportWriterFullDisk");
    const QList<QByteArray> rows = text.split('\n');
    ASSERT_GT(rows.size(), 2);
    EXPECT_LT(rows.size(), lines) << "the lines past the cut are left out";
    EXPECT_TRUE(text.startsWith("||000000FFFFFF||Clock,V\r\n"));
    EXPECT_TRUE(text.endsWith("\r\n")) << "the report ends on a whole line";
    for (int i = 1; i + 1 < rows.size(); ++i)
        ASSERT_TRUE(rows[i].endsWith("\"" + QByteArray::fromStdString(cell) + QByteArray::number(i - 1) + "\"\r"))
            << "line " << i << " is whole and in its place: " << rows[i].right(40).toStdString();
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "the temporary file is gone";
}

// Lines built in place in the mapping (20 columns, most of them blank cells, which the line
// copies as a whole row) read as the report, and every byte of the mapping after its NUL is still
// zero when the report is finished.
TEST_F(ReportWriterTest, InPlaceLinesLeaveZerosAfterTheReport)
{
    Named("JxReportWriterInPlace");
    const int lines = 3000;
    ReportWriter w;
    ASSERT_TRUE(w.Open(&cfg, lines, false));
    const int columns = 20;
    for (int c = 0; c < columns; ++c)
        w.SetColumnName(c, "C");
    w.WriteHeader();
    for (int i = 0; i < lines; ++i) {
        w.SetClock(i);
        w.SetColumnText(i % 3, "x");
        w.FlushLine();
    }
    ReportHandle h = w.Finish();
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(w.Truncated());
    const QByteArray text = ReadSharedReport("JxReportWriterInPlace");
    EXPECT_EQ(text.count("\r\n"), lines + 1);
    EXPECT_TRUE(text.endsWith("|@2999,\" \",\" \",\"x\"," + QByteArray("\" \",").repeated(columns - 4) +
                              "\" \"\r\n"));
    const int fd = ::shm_open(ReportMapping::ObjectName("JxReportWriterInPlace").c_str(), O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    struct stat st = {};
    ASSERT_EQ(::fstat(fd, &st), 0);
    void *view = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    ASSERT_NE(view, MAP_FAILED);
    const char *bytes = static_cast<const char *>(view);
    size_t nonzero = 0;
    for (size_t k = size_t(text.size()); k < size_t(st.st_size); ++k)
        nonzero += bytes[k] != 0;
    ::munmap(view, size_t(st.st_size));
    EXPECT_EQ(nonzero, 0u) << "bytes after the report's NUL";
}

TEST_F(ReportWriterTest, TwoLanesMergeInClockOrder)
{
    Callback();
    ReportWriter w;
    w.Open(&cfg, 10, false);
    w.SetColumnName(0, "Lane");
    w.SetColorPair(0, 0, 0);
    w.WriteHeader();
    const int32_t limits[2] = {100, 100};
    w.SetLanes(false, 2, limits);
    auto line = [&](int lane, int64_t clock, const char *text) {
        w.SetLaneTime(lane, clock);
        w.SetLaneClock(clock);
        w.SetLaneColumnText(0, text);
        w.EndLaneLine();
    };
    line(0, 10, "a10");
    line(0, 30, "a30");
    EXPECT_EQ(g_text.find("|@"), std::string::npos); // lane 1 has nothing yet: nothing written
    line(1, 20, "b20");
    line(1, 30, "b30");
    w.FlushLanes();
    w.Finish();
    std::vector<std::string> cells;
    size_t at = 0;
    while ((at = g_text.find(",\"", at)) != std::string::npos) {
        const size_t end = g_text.find('"', at + 2);
        cells.push_back(g_text.substr(at + 2, end - at - 2));
        at = end;
    }
    EXPECT_EQ(cells, (std::vector<std::string>{"a10", "b20", "a30", "b30"})); // equal clocks: lane 0 first
}

TEST_F(ReportWriterTest, AFullLaneForcesItsOldestLineOut)
{
    Callback();
    ReportWriter w;
    w.Open(&cfg, 10, false);
    w.SetColumnName(0, "Lane");
    w.SetColumnName(1, "Other");
    w.WriteHeader();
    const int32_t limits[2] = {100, 100};
    w.SetLanes(false, 2, limits);
    for (int i = 0; i < 4; ++i) {
        w.SetLaneTime(0, i);
        w.SetLaneClock(i + 1);
        w.SetLaneColumnText(0, "x");
        if (i == 0)
            w.SetLaneColumnText(1, "only first");
        w.EndLaneLine();
    }
    // Four committed lines in lane 0: the first went out on its own, and its second cell with it.
    EXPECT_NE(g_text.find("|@1,\"x\",\"only first\"\r\n"), std::string::npos) << g_text;
    w.FlushLanes();
    w.Finish();
    EXPECT_NE(g_text.find("|@2,\"x\",\" \"\r\n"), std::string::npos) << g_text;
}

// A lane's slots go round: a slot used again shows only what its new line set (a shorter text
// after a longer one, nothing where the earlier line had a text), texts that need escaping and
// texts given with their length show as the writer's lines show them, and a column set outside
// the lanes before a lane line is written shows that line's cell.
TEST_F(ReportWriterTest, LaneSlotsUsedAgainShowOnlyTheirNewLine)
{
    ReportWriter w;
    Start(w, {"A", "B"});
    const int32_t limits[2] = {100, 100};
    w.SetLanes(false, 2, limits);
    auto line = [&](int64_t clock, const char *a, const char *b) {
        w.SetLaneTime(0, clock);
        w.SetLaneClock(clock);
        if (a)
            w.SetLaneColumnText(0, a);
        if (b)
            w.SetLaneColumnText(1, b, int(std::strlen(b)));
        w.EndLaneLine();
    };
    line(1, "a long text of \"quotes\" and a \\ backslash", "b1");
    line(2, nullptr, "tab\there");
    w.SetLaneTime(0, 3);
    w.SetLaneClock(3);
    w.SetLaneColumnText(0, "short and more", 5); // only its first five bytes
    w.EndLaneLine();
    line(4, "", "");
    line(5, "x", nullptr);        // in the first line's slot
    line(6, nullptr, "y");        // in the second's
    line(7, "z", nullptr);
    w.SetColumnText(1, "outside"); // while the fifth line, in the first's slot, waits
    w.FlushLanes();
    w.SetLanes(false, 2, limits); // the slots made empty again
    line(8, nullptr, "last");
    w.FlushLanes();
    w.Finish();
    const size_t header = g_text.find("\r\n") + 2;
    EXPECT_EQ(g_text.substr(header), "|@012323|@1,\"a long text of \\\"quotes\\\" and a \\\\ backslash\",\"b1\"\r\n"
                                      "|@012323|@2,\" \",\"tab.here\"\r\n"
                                      "|@012323|@3,\"short\",\" \"\r\n"
                                      "|@012323|@4,\" \",\" \"\r\n"
                                      "|@012323|@5,\"x\",\" \"\r\n"
                                      "|@012323|@6,\" \",\"y\"\r\n"
                                      "|@012323|@7,\"z\",\" \"\r\n"
                                      "|@012323|@8,\" \",\"last\"\r\n");
}

// A column keeps its colour from line to line until it is given another, in plain and in lane
// lines alike; a pair that was never defined leaves the column as it was.
TEST_F(ReportWriterTest, ColoursHoldFromLineToLine)
{
    ReportWriter w;
    Start(w, {"C", "C", "C"}, 3);
    auto line = [&](int64_t clock) {
        w.SetClock(clock);
        w.FlushLine();
    };
    line(1);
    w.SetColumnColor(1, 2);
    line(2);
    line(3);
    w.SetColumnColor(0, 1);
    w.SetColumnColor(2, 3);
    line(4);
    w.SetColumnColor(1, 0);
    line(5);
    // A run of columns, cut to the columns there are; a pair never defined changes nothing.
    EXPECT_EQ(w.SetColumnsColor(1, 100, 1), ReportWriter::kColumns - 1);
    EXPECT_EQ(w.SetColumnsColor(0, 3, 3), 0);
    line(55);
    EXPECT_EQ(w.SetColumnsColor(-2, 3, 2), 1);
    line(56);
    const int32_t limits[2] = {100, 100};
    w.SetLanes(false, 2, limits);
    w.SetLaneDefaults(0, std::vector<int32_t>(ReportWriter::kColumns, 2).data());
    w.SetLaneTime(0, 6);
    w.SetLaneClock(6);
    w.SetLaneColumnColor(2, 1);
    w.SetLaneColumnText(0, "x");
    w.EndLaneLine();
    w.SetLaneTime(1, 7);
    w.SetLaneClock(7);
    w.SetLaneColumnText(0, "y");
    w.EndLaneLine();
    w.FlushLanes();
    w.SetLanes(false, 1, limits);
    line(8);
    w.Finish();
    const size_t header = g_text.find("\r\n") + 2;
    EXPECT_EQ(g_text.substr(header), "|@01232323|@1,\" \",\" \",\" \"\r\n"
                                      "|@01236723|@2,\" \",\" \",\" \"\r\n"
                                      "|@01236723|@3,\" \",\" \",\" \"\r\n"
                                      "|@01456723|@4,\" \",\" \",\" \"\r\n"
                                      "|@01452323|@5,\" \",\" \",\" \"\r\n"
                                      "|@01454545|@55,\" \",\" \",\" \"\r\n"
                                      "|@01674545|@56,\" \",\" \",\" \"\r\n"
                                      "|@01676745|@6,\"x\",\" \",\" \"\r\n"
                                      "|@01676745|@7,\"y\",\" \",\" \"\r\n"
                                      "|@01676745|@8,\" \",\" \",\" \"\r\n");
}

// What a line shows of cells that were set before a header that is still to be written, and of
// a cell that becomes a byte-count cell after it held text.
TEST_F(ReportWriterTest, CellsAcrossAHeaderAndAByteCount)
{
    ReportWriter w;
    Start(w, {"A", "B"});
    w.SetClock(1);
    w.SetColumnText(0, "abcdef");
    w.SetColumnText(1, "gh");
    w.FlushLine();
    // A new title sends the header again before the next line; the text set for that line is
    // taken into the header.
    w.SetColumnName(2, "C");
    w.SetClock(2);
    w.SetColumnText(1, "late");
    w.FlushLine();
    w.SetClock(3);
    w.SetColumnByteCount(0, 6);
    w.FlushLine();
    w.SetClock(4);
    w.SetColumnText(2, "z");
    w.FlushLine();
    w.Finish();
    // The byte-count cell shows what the last line left of the text, and then its zeros.
    EXPECT_EQ(g_text, "||000000FFFFFF||Clock,A,B\r\n"
                      "|@012323|@1,\"abcdef\",\"gh\"\r\n"
                      "||000000FFFFFF||Clock,,late,C\r\n"
                      "|@01232323|@2,\" \",\" \",\" \"\r\n"
                      "|@01232323|@3,\".bcdef\",\" \",\" \"\r\n"
                      "|@01232323|@4,\"......\",\" \",\"z\"\r\n");
}

// A cell set as known-plain text, alone or in a run of kept texts, leaves the line, and the cell
// for every later line, exactly as the same text set through the byte check does: cut at 255
// bytes, what a longer text left behind cleared (a later byte count shows it), a byte-count
// column taking its bytes.
TEST_F(ReportWriterTest, PlainCellsReadAsCheckedText)
{
    enum Setter { kChecked, kPlain, kKeptRun };
    const int lengths[] = {5, 0, 12, 3, 16, 9, 24, 1, 300, 2, 8, 17, 4, 7, 11, 6};
    std::string texts[3];
    for (int setter = kChecked; setter <= kKeptRun; ++setter) {
        auto set = [&](ReportWriter &w, int column, const std::string &text) {
            return setter == kChecked ? w.SetColumnText(column, text.c_str())
                                      : w.SetColumnPlain(column, text.data(), int(text.size()));
        };
        ReportWriter w;
        Start(w, {"A", "B", "Raw"});
        w.SetColumnByteCount(2, 4);
        int64_t clock = 0;
        for (int length : lengths) {
            std::string text;
            for (int i = 0; i < length; ++i)
                text += char('a' + (i * 7 + length) % 26);
            const std::string row[3] = {text, text.substr(0, size_t(length / 2)), text + "____"};
            w.SetClock(++clock);
            if (setter == kKeptRun && row[2].size() < sizeof ReportWriter::PlainCell::text) {
                ReportWriter::PlainCell kept[3];
                const ReportWriter::PlainCell *cells[3];
                for (int c = 0; c < 3; ++c) {
                    std::memcpy(kept[c].text, row[c].data(), row[c].size());
                    kept[c].length = uint8_t(row[c].size());
                    cells[c] = &kept[c];
                }
                EXPECT_EQ(w.SetColumnsPlain(0, 3, cells), 1);
                EXPECT_EQ(w.SetColumnsPlain(1, 3, cells), 0); // past the last column: nothing set
            } else {
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(set(w, c, row[c]), 1);
            }
            w.FlushLine();
        }
        EXPECT_EQ(set(w, 3, "x"), 0); // no such column
        w.SetClock(++clock);
        w.SetColumnText(0, "ab");
        w.SetColumnByteCount(0, 20);
        w.FlushLine();
        w.Finish();
        texts[setter] = g_text;
        g_text.clear();
    }
    EXPECT_NE(texts[kChecked].find("|@01232323|@1,\"fmtah\",\"fm\",\"fmta\"\r\n"), std::string::npos) << texts[0];
    EXPECT_EQ(texts[kPlain], texts[kChecked]);
    EXPECT_EQ(texts[kKeptRun], texts[kChecked]);
}

// A run of kept line cells leaves each line exactly as the same texts set through the byte check
// do, whatever is set around it: a column set again after the run shows its later text, one set
// before it shows the run, a byte count set after it reads the run's text, and a header still
// pending takes them as titles. A run past the last column, over a byte-count column, or of a
// text a form cannot hold sets nothing.
TEST_F(ReportWriterTest, LineCellRunsReadAsCheckedText)
{
    enum After { kNothing, kTextAfter, kPlainAfter, kTextBefore, kCountAfter, kClearAfter, kPairAfter };
    const char *const texts[3] = {"5A", "abcdefghijkl", "x"};
    ReportWriter::LineCell kept[3];
    const ReportWriter::LineCell *cells[3];
    for (int c = 0; c < 3; ++c) {
        ASSERT_TRUE(kept[c].Make(texts[c], int(std::strlen(texts[c]))));
        cells[c] = &kept[c];
    }
    ReportWriter::LineCell refused;
    for (const char *text : {"", "abcdefghijklm", "a\"b", "a\\b", "a\x01"})
        EXPECT_FALSE(refused.Make(text, int(std::strlen(text)))) << text;
    std::string results[2];
    for (int byRun = 0; byRun < 2; ++byRun) {
        ReportWriter w;
        Start(w, {"A", "B", "C", "D"}, 2);
        int64_t clock = 0;
        for (int after = kNothing; after <= kPairAfter; ++after) {
            w.SetClock(++clock);
            if (after == kTextBefore)
                w.SetColumnText(2, "before, longer than the run's text");
            if (byRun) {
                EXPECT_EQ(w.SetColumnsLineCells(1, 3, cells), 1);
            } else {
                for (int c = 0; c < 3; ++c)
                    w.SetColumnText(1 + c, texts[c]);
            }
            if (after == kTextAfter)
                w.SetColumnText(2, "later \"text\"");
            if (after == kPlainAfter)
                w.SetColumnPlain(3, "later", 5);
            if (after == kCountAfter)
                w.SetColumnByteCount(1, 3);
            if (after == kClearAfter)
                w.ClearColumns();
            if (after == kPairAfter)
                w.SetColorPair(1, 0x123456, 0x654321); // the header goes out again, with the cells as titles
            w.SetColumnText(0, "s");
            w.FlushLine();
            if (after == kCountAfter)
                w.SetColumnByteCount(1, 0);
        }
        // Refused runs: past the last column, over a byte-count column.
        w.SetClock(++clock);
        EXPECT_EQ(w.SetColumnsLineCells(2, 3, cells), 0);
        w.SetColumnByteCount(3, 2);
        EXPECT_EQ(w.SetColumnsLineCells(1, 3, cells), 0);
        w.SetColumnText(3, "zz");
        w.FlushLine();
        w.Finish();
        results[byRun] = g_text;
        g_text.clear();
    }
    EXPECT_NE(results[0].find("|@1,\"s\",\"5A\",\"abcdefghijkl\",\"x\"\r\n"), std::string::npos) << results[0];
    EXPECT_EQ(results[1], results[0]);
}

// A line's clock reads as std::to_chars writes it, at every count of digits and either side of
// the widths the writer converts in.
TEST_F(ReportWriterTest, ClocksReadAsTheStandardConversion)
{
    std::vector<int64_t> clocks = {0, INT64_MIN, INT64_MAX, -1, -10, int64_t(UINT32_MAX), int64_t(UINT32_MAX) + 1};
    for (int64_t power = 1;; power *= 10) {
        for (int64_t clock : {power - 1, power, power + 1, 2 * power + 7})
            clocks.push_back(clock);
        if (power > INT64_MAX / 10)
            break;
        clocks.push_back(9 * power + power / 2);
    }
    ReportWriter w;
    Start(w, {"A"});
    std::string expected = g_text;
    for (int64_t clock : clocks) {
        w.SetClock(clock);
        w.SetColumnText(0, "x");
        w.FlushLine();
        char digits[24];
        expected += "|@0123|@" + std::string(digits, std::to_chars(digits, digits + sizeof digits, clock).ptr) +
                    ",\"x\"\r\n";
    }
    w.Finish();
    EXPECT_EQ(g_text, expected);
}
