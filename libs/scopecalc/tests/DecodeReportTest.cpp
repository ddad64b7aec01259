// The report model as the oscilloscope host loads it: the shared model with the scope's time text,
// its edge cases, and a report mapping that ends without a NUL or a line end.
#include "libs/scopecalc/tests/DecodeFixture.h"
#include "libs/scopecalc/tests/ScopeDecodeRuns.h"

#include "core/decode/LaDecodeReport.h"
#include "core/decode/tests/RecorderControl.h"

#include <QBrush>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The text expected at a zero-based place in the model; column 0 is the time.
struct Cell {
    int row, column;
    QString text;
};

// Every case loads a fresh model, so no rows or titles carry over from the case before.
TEST(ScopeDecodeReport, EdgeCases)
{
    struct Case {
        const char *what;
        QByteArray text;
        bool coloured;
        int64_t psPerClock;
        int rows, columns;
        std::vector<Cell> cells;
    };
    // In the last case the first clock is already too large for 64 bits. The second, -2^62, fits,
    // and only its product with 8,000 leaves the range. Both must stop at the nearest end and not
    // wrap to the other sign.
    const Case cases[] = {
        {"a report of its header line only", "Clock,Addr,Data\r\n", false, 1000, 0, 3, {}},
        {"a field of two backslashes shows one; a\\b shows ab", "Clock,A,B\r\n7,\\\\,a\\b\r\n", false, 1000, 1, 3,
         {{0, 1, "\\"}, {0, 2, "ab"}}},
        {"clock 250 at 8,000 ps is 2 us", "Clock,A\r\n250,x\r\n", false, 8000, 1, 2,
         {{0, 0, FormatSITimeText(2000000.0)}, {0, 1, "x"}}},
        {"quoted fields keep their commas", "Clock,A,B\r\n1,\"p,q\",r\r\n", false, 1000, 1, 3,
         {{0, 1, "p,q"}, {0, 2, "r"}}},
        {"a clock past the 64-bit range in ps holds at its end", "Clock,A\r\n99999999999999999999,x\r\n-4611686018427387904,y\r\n",
         false, 8000, 2, 2, {{0, 0, FormatSITimeText(double(INT64_MAX))}, {1, 0, FormatSITimeText(double(INT64_MIN))}}},
    };
    for (const Case &c : cases) {
        LaDecodeReport model;
        model.SetTimeText(&FormatSITimeText);
        // SetReportData is given a writable buffer, so it gets a copy and the case's own text
        // stays as written.
        QByteArray text = c.text;
        model.SetReportData(text.data(), c.coloured, c.psPerClock, 0, false);
        EXPECT_EQ(model.rowCount(), c.rows) << c.what;
        EXPECT_EQ(model.columnCount(), c.columns) << c.what;
        EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Timestamp") << c.what;
        for (const Cell &cell : c.cells)
            EXPECT_EQ(model.data(model.index(cell.row, cell.column)).toString(), cell.text) << c.what;
    }
    {
        LaDecodeReport model;
        QByteArray text = "Clock,A\r\n99999999999999999999,x\r\n";
        model.SetReportData(text.data(), false, 8000, 0, false);
        // The raw clock is held at the limit too, so the clamp is not only part of the conversion
        // to picoseconds.
        EXPECT_EQ(model.data(model.index(0, 0), LaDecodeReport::ClockRole).toLongLong(), INT64_MAX);
    }

    // Colours: pair 0 is red on white; "X" in an entry leaves the column black on white.
    LaDecodeReport model;
    // The first six digits of the pair are the text colour and the next six the background. 0000FF
    // must come out as red, so the digits run blue, green, red.
    QByteArray text = "||0000FFFFFFFF||Clock,A,B\r\n|@01X1|@3,u,v\r\n";
    model.SetReportData(text.data(), true, 1000, 0, false);
    // The lambda below reads row 0, so the test stops here if the row is missing.
    ASSERT_EQ(model.rowCount(), 1);
    auto colour = [&](int column, int role) { return model.data(model.index(0, column), role).value<QBrush>().color(); };
    EXPECT_EQ(colour(0, Qt::ForegroundRole), QColor(255, 0, 0));
    EXPECT_EQ(colour(0, Qt::BackgroundRole), QColor(255, 255, 255));
    EXPECT_EQ(colour(1, Qt::ForegroundRole), QColor(Qt::black));
    EXPECT_EQ(colour(1, Qt::BackgroundRole), QColor(Qt::white));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "u");
}

using ScopeDecodeReportMapping = ScopeDecodeTest;

// The test plays the plug-in's part in delivering the report: it creates the shared memory object
// under the name the handler will look for, fills it, and lets a run pick it up. The object is
// exactly as long as the text, so a reader that waits for a NUL or a line end would run past the
// report.
TEST_F(ScopeDecodeReportMapping, AReportWithoutItsEndIsReadWithinTheMapping)
{
    RecorderControl recorder(TestPlugin("dec_test_recorder"));
    recorder.Reset();
    recorder.Flags(0); // no colours, the report through the mapping (the test writes it)
    auto list = ChangeList({{0, 1}, {5, 2}});
    dso::LaDecodeHandler h(appFolder(), tempFolder(), nullptr);
    h.SetDecodeName("R", TestPlugin("dec_test_recorder"), "Recorder");
    h.SetWaveData(list.get(), false, 1000000, 0);
    // The name contains the handler's address, so the handler has to exist before the object can
    // be created. It is cut to 31 characters like the name in the plug-in's block.
    const QByteArray name = "TMP" +
                            QByteArray::number(uint32_t(reinterpret_cast<uintptr_t>(&h)), 16).toUpper().rightJustified(8, '0') +
                            "_dec_test_recorder.so";
    const std::string object = PluginReportObjectName(name.left(31).constData());
    // The text fills the mapping: no NUL and no line end after its last row.
    const QByteArray report = "Clock,Code\r\n0,11\r\n5,22";
    const int fd = ::shm_open(object.c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(fd, 0);
    // A new shared memory object has length zero; it needs its size before the mapping can be
    // written.
    ASSERT_EQ(::ftruncate(fd, report.size()), 0);
    void *view = ::mmap(nullptr, size_t(report.size()), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ASSERT_NE(view, MAP_FAILED);
    std::memcpy(view, report.constData(), size_t(report.size()));
    ::munmap(view, size_t(report.size()));
    ::close(fd);

    // The object outlives the unmapping and closing above until it is unlinked. The result is kept
    // in a variable so that the unlink happens before an assertion can leave the test.
    const bool ran = h.StartDecode(nullptr, true);
    ::shm_unlink(object.c_str());
    ASSERT_TRUE(ran);
    LaDecodeReport *model = h.GetDecodeTable();
    ASSERT_TRUE(model);
    ASSERT_EQ(model->rowCount(), 2);
    // The last field ends where the object ends, so this shows that it was neither cut short nor
    // extended.
    EXPECT_EQ(model->data(model->index(1, 1)).toString(), "22");
    EXPECT_EQ(model->data(model->index(1, 0), LaDecodeReport::ClockRole).toLongLong(), 5);
}

} // namespace
