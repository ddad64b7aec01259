// The LIN report as the host reads it back (the independent report reader): frame rows, the
// format line, the checksum error in red, and with a description file in the host's data folder
// the frame and signal rows with logical and physical values.
#include "plugins/dec_lin/tests/LinHostFixture.h"

#include <QDir>
#include <QFile>

#include <clocale>
#include <string>

namespace {

constexpr uint64_t kReportRate = 1000000;

const char *const kDescription = R"(LIN_description_file;
Signals {
  Lamp: 8, 0, ECU, Door ;
  Nib: 4, 0, ECU, Door ;
  Temp: 8, 0, ECU, Door ;
  Wide: 64, 0, ECU, Door ;
  None: 0, 0, ECU, Door ;
  Raw16: 16, 0, ECU, Door ;
}
Diagnostic_signals {
  ReqB0: 8, 0 ;
}
Frames {
  LampFrame: 0x10, ECU, 1 {
    Lamp, 0 ;
  }
  NibFrame: 0x11, ECU, 1 {
    Nib, 0 ;
  }
  TempFrame: 0x12, ECU, 1 {
    Temp, 0 ;
  }
  OddFrame: 0x13, ECU, 2 {
    None, 0 ;
    Wide, 8 ;
    Lamp, 0 ;
  }
  LongFrame: 0x14, ECU, 2 {
    Raw16, 0 ;
  }
}
Diagnostic_frames {
  MasterReq: 0x3c {
    ReqB0, 0 ;
  }
}
Signal_encoding_types {
  LampEnc {
    logical_value, 42, "on" ;
  }
  TempEnc {
    physical_value, 0, 200, 0.5, -40, "degC" ;
  }
}
Signal_representation {
  LampEnc: Lamp ;
  TempEnc: Temp ;
}
)";

class LinReportTest : public LinHostTest
{
protected:
    void SetUp() override
    {
        LinHostTest::SetUp();
        host.SetWantReport(true);
        SetRateIndex(6);
        host.Cfg().dwSettings[1] = 0x06543210;
    }

    // The description file and the list naming it at line 1, switched on.
    void useDescription()
    {
        const QString folder = host.DataFolder();
        const QString ldf = folder + "door.ldf";
        QFile f(ldf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kDescription);
        f.close();
        QFile list(folder + "JxLin.txt");
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(QFile::encodeName(folder + "other.ldf") + "\n" + QFile::encodeName(ldf) + "\n");
        Lin::ModeWord(&host.Cfg()) |= Lin::kDescriptionOn | 1u << 20;
    }

    ReportTable report(const LinBus &bus)
    {
        Spans(bus.Build(30), kReportRate);
        ReportTable t = ReadReport(host.Report());
        EXPECT_TRUE(t.ok);
        return t;
    }

    static QString cell(const ReportTable &t, size_t row, int column)
    {
        return row < t.rows.size() ? t.rows[row].cells.value(column) : QString("<no row %1>").arg(row);
    }
};

LinFrameSpec reportFrame(uint8_t id, std::vector<uint8_t> data, bool enhanced = false)
{
    LinFrameSpec f;
    f.id = id;
    f.data = std::move(data);
    f.enhanced = enhanced;
    return f;
}

} // namespace

TEST_F(LinReportTest, AFrameRowWithTheFormatLine)
{
    SetEnhanced(true);
    LinBus bus(kReportRate, 9600);
    const int64_t start = bus.Frame(reportFrame(0x10, {0x10}, true));
    bus.Frame(reportFrame(0x3D, {0x01}, true));
    const ReportTable t = report(bus);
    EXPECT_EQ(t.columns, QStringList({"Event Type", "PID(ID+Parity)", "ID", "Parity", "Data(h)", "Checksum(h)",
                                      "Data ASCII", "Frame Duration", "Information"}));
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].clock, start);
    EXPECT_EQ(cell(t, 0, 0), "LIN Frame");
    EXPECT_EQ(cell(t, 0, 1), "50");
    EXPECT_EQ(cell(t, 0, 2), "10");
    EXPECT_EQ(cell(t, 0, 3), "1");
    EXPECT_EQ(cell(t, 0, 4), "10 ");
    EXPECT_EQ(cell(t, 0, 5), "9F");
    EXPECT_EQ(cell(t, 0, 6), ".");
    EXPECT_TRUE(cell(t, 0, 7).endsWith("ms")) << cell(t, 0, 7).toStdString();
    EXPECT_EQ(cell(t, 0, 8), "Baud rate: 9600bps, N-8-1");
    // PID 0x7D (identifier 0x3D) is a LIN frame; the format line is on the first row only.
    EXPECT_EQ(cell(t, 1, 0), "LIN Frame");
    EXPECT_EQ(cell(t, 1, 1), "7D");
    EXPECT_EQ(cell(t, 1, 3), "1");
    EXPECT_EQ(cell(t, 1, 8).trimmed(), "");

    // Sync colour (2) on the event, identifier colour (3) on PID, ID and parity, data (4) and
    // checksum (5) colours on a correct frame; other cells in pair 7. The header's plain pair
    // comes first, so pair p shows as the characters 2p + 2 and 2p + 3.
    EXPECT_EQ(t.rows[0].codes, "67898989ABCDGHGHGH");
}

TEST_F(LinReportTest, DataAsciiShowsAQuoteAndABackslashAsTheyAre)
{
    LinBus bus(kReportRate, 9600);
    bus.Frame(reportFrame(0x10, {'A', '"', '\\', 0x01, 'B'}));
    const ReportTable t = report(bus);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(cell(t, 0, 4), "41 22 5C 01 42 ");
    EXPECT_EQ(cell(t, 0, 6), "A\"\\.B");
}

TEST_F(LinReportTest, WrongChecksumInRedWithoutSignalRows)
{
    useDescription();
    LinBus bus(kReportRate, 9600);
    LinFrameSpec f = reportFrame(0x10, {0x2A});
    f.checksumOffset = 3;
    bus.Frame(f);
    const ReportTable t = report(bus);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(cell(t, 0, 5), QString("%1(Error)").arg(LinChecksum(0x50, {0x2A}, false) + 3, 2, 16, QChar('0')).toUpper().replace("ERROR", "Error"));
    // Red (pair 14) on the checksum, plain on the data.
    EXPECT_EQ(t.rows[0].Code(5), "UV");
    EXPECT_EQ(t.rows[0].Code(4), "GH");
}

TEST_F(LinReportTest, DiagnosticFrameUsesTheDiagnosticTables)
{
    useDescription();
    LinBus bus(kReportRate, 9600);
    bus.Frame(reportFrame(0x3C, {0x07}));
    const ReportTable t = report(bus);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(cell(t, 0, 0), "Diagnostic Frame");
    EXPECT_EQ(cell(t, 1, 4), "MasterReq(3C)");
    EXPECT_EQ(cell(t, 2, 4), "[00:07]ReqB0 = 7");
}

struct SignalCase {
    const char *name;
    uint8_t id;
    std::vector<uint8_t> data;
    std::vector<QString> rows; // column 4 of the rows after the frame row
};

class LinSignalRowsTest : public LinReportTest, public ::testing::WithParamInterface<SignalCase>
{
};

TEST_P(LinSignalRowsTest, InterpretsTheFrame)
{
    const SignalCase &c = GetParam();
    useDescription();
    LinBus bus(kReportRate, 9600);
    bus.Frame(reportFrame(c.id, c.data));
    const ReportTable t = report(bus);
    ASSERT_EQ(t.rows.size(), 1 + c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
        EXPECT_EQ(cell(t, 1 + i, 4), c.rows[i]) << i;
        // Interpretation rows are clocked at the checksum and carry nothing else.
        EXPECT_GT(t.rows[1 + i].clock, t.rows[0].clock);
        EXPECT_EQ(cell(t, 1 + i, 0).trimmed(), "");
    }
}

const SignalCase kSignalCases[] = {
    {"LogicalValue", 0x10, {0x2A}, {"LampFrame(50)", "[00:07]Lamp = 2A (on)"}},
    {"NoMatchingValueKeepsTheHex", 0x10, {0x2B}, {"LampFrame(50)", "[00:07]Lamp = 2B"}},
    {"UpperNibble", 0x11, {0xA5}, {"NibFrame(11)", "[00:03]Nib = A"}},
    {"PhysicalValue", 0x12, {100}, {"TempFrame(92)", "[00:07]Temp = 64 (degC = 10.000000)"}},
    {"RawOutsideThePhysicalRange", 0x12, {200}, {"TempFrame(92)", "[00:07]Temp = C8"}},
    // A size of 0 and one of 64 at offset 8 give no value; the slot after them still does.
    {"SizesWithoutAValue", 0x13, {0x2A, 0x01}, {"OddFrame(D3)", "[00:07]Lamp = 2A (on)"}},
    // A slot past the frame's bytes ends the walk: 16 bits need two data bytes.
    {"ShortFrameTakesNoStaleBytes", 0x14, {0x12}, {"LongFrame(14)", "[00:15]Raw16 = 1200"}},
    {"NoFrameWithTheIdentifier", 0x20, {0x01}, {}},
};

INSTANTIATE_TEST_SUITE_P(Table, LinSignalRowsTest, ::testing::ValuesIn(kSignalCases),
                         [](const ::testing::TestParamInfo<SignalCase> &info) { return std::string(info.param.name); });

TEST_F(LinReportTest, NumbersAreWrittenInTheCLocaleUnderACommaLocale)
{
    useDescription();
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no comma locale is installed";
    LinBus bus(kReportRate, 9600);
    bus.Frame(reportFrame(0x12, {100}));
    const ReportTable t = report(bus);
    std::setlocale(LC_NUMERIC, before.c_str());
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(cell(t, 2, 4), "[00:07]Temp = 64 (degC = 10.000000)");
    EXPECT_TRUE(cell(t, 0, 7).contains('.')) << cell(t, 0, 7).toStdString();
}

TEST_F(LinReportTest, AShortFrameAfterALongOneShowsOnlyItsOwnBytes)
{
    useDescription();
    LinBus bus(kReportRate, 9600);
    bus.Frame(reportFrame(0x14, {0xAB, 0xCD}));
    bus.Frame(reportFrame(0x14, {0x12}));
    const ReportTable t = report(bus);
    ASSERT_EQ(t.rows.size(), 6u);
    EXPECT_EQ(cell(t, 2, 4), "[00:15]Raw16 = ABCD");
    EXPECT_EQ(cell(t, 5, 4), "[00:15]Raw16 = 1200");
}

TEST_F(LinReportTest, OptionOffOrListLineMissingGivesFrameRowsOnly)
{
    useDescription();
    LinBus bus(kReportRate, 9600);
    bus.Frame(reportFrame(0x10, {0x2A}));
    // No line 255 in the list (the dialog's "nothing selected").
    Lin::ModeWord(&host.Cfg()) |= 0xFFu << 20;
    EXPECT_EQ(report(bus).rows.size(), 1u);
    Lin::ModeWord(&host.Cfg()) &= ~(Lin::kDescriptionOn | 0xFFu << 20);
    Lin::ModeWord(&host.Cfg()) |= 1u << 20;
    EXPECT_EQ(report(bus).rows.size(), 1u);
}

TEST_F(LinReportTest, EmptyStoreWritesTheLoneFormatLine)
{
    // No traffic: a line that stays idle.
    LinBus bus(kReportRate, 9600);
    const ReportTable t = report(bus);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(cell(t, 0, 8), "Baud rate: 9600bps, N-8-1");
    EXPECT_EQ(cell(t, 0, 0).trimmed(), "");
}

TEST_F(LinReportTest, UnusableDetectedFormatShowsTheFallbackLine)
{
    SetRateIndex(0);
    LinBus bus(kReportRate, 9600);
    const ReportTable t = report(bus);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(cell(t, 0, 8), "Baud rate: 9600bps, N-8-1");
}

TEST_F(LinReportTest, DurationsAndLongBuffers)
{
    // Breaks not recognised at 19200 bit/s keep 100 bytes in one frame: the texts end with "...".
    LinBus bus(kReportRate, 19200);
    LinFrameSpec f = reportFrame(0x10, {});
    f.breakBits = 30;
    f.noResponse = true;
    bus.Frame(f);
    std::vector<uint8_t> many(100, 0x41);
    bus.Bytes(many, 1);
    SetRateIndex(8);
    const ReportTable t = report(bus);
    ASSERT_EQ(t.rows.size(), 1u);
    const QString data = cell(t, 0, 4);
    EXPECT_EQ(data.size(), 84 * 3 + 3);
    EXPECT_TRUE(data.endsWith("41 ...")) << data.toStdString();
    EXPECT_EQ(cell(t, 0, 6), QString(84, 'A') + "...");
    EXPECT_EQ(cell(t, 0, 5), "41(Error)");
    EXPECT_TRUE(cell(t, 0, 7).endsWith("ms"));
}
