// PSI5's labels and report through the plug-in as a host loads it, read with the independent
// report reader: the columns with and without regions, the column-width list the host reads
// after a decode, the check texts and their colours.
#include "plugins/dec_psi5/tests/Psi5HostFixture.h"
#include "testing/report/ReportReader.h"

namespace {

// Pair k of the report's colours as the reader shows it.
QString pairCode(int k)
{
    // Pair k stands for the digits 2k+2 and 2k+3, with values from 10 up written as letters: pair
    // 3 gives "89" and pair 4 gives "AB".
    auto digit = [](int x) { return QChar(x < 10 ? '0' + x : 'A' + x - 10); };
    return QString(digit(2 * k + 2)) + digit(2 * k + 3);
}

std::vector<uint32_t> widths(DecodeHost &host)
{
    const _JXPLUGIN info = host.Info();
    // u64Identity holds the address of a list of 32-bit words in this process; a null address
    // leaves the result empty.
    const auto *list = reinterpret_cast<const uint32_t *>(info.u64Identity);
    std::vector<uint32_t> w;
    // The closing 0 is kept, so an expected list must end in 0 too. Without one, reading stops
    // after eight words.
    for (int i = 0; list && i < 8; ++i) {
        w.push_back(list[i]);
        if (!list[i])
            break;
    }
    return w;
}

} // namespace

struct ReportCase {
    const char *name;
    Psi5Setup setup;
    uint32_t data;
    // XORed into the CRC before it is sent, so 1 flips bit 0, the last of the three on the line.
    int checkFlip; // the check bits sent wrong
    QStringList columns;
    QStringList cells;
    QString infoCode;
    std::vector<uint32_t> widths;
};

// Each case sends one frame at 125 kbit/s between two idle stretches, decodes it through the host
// and checks the single report row against the columns, cells, colour code and widths of the
// table.
TEST_F(Psi5HostTest, ReportRowsColumnsAndWidths)
{
    auto setup = [](uint32_t bits, uint32_t check, uint32_t msg, uint32_t rb) {
        Psi5Setup s;
        s.dataBits = bits;
        s.check = check;
        s.messaging = msg;
        s.regionB = rb;
        return s;
    };
    // 0x155 has five ones, so its even parity bit is 1; 0x154 has four and sends 0, where odd
    // parity wants 1. In the regions row 0xABD splits from the low end: two message bits give 1,
    // the next four give F for region B, and the six left give 2A for region A.
    const ReportCase cases[] = {
        {"regions off, even parity", setup(10, 0, 0, 0), 0x155, 0,
         {"Data", "CRC/Parity", "Information"}, {"155", "1", "Parity OK"}, pairCode(3), {150, 120, 200, 0}},
        {"odd parity wrong", setup(10, 1, 0, 0), 0x154, 1,
         {"Data", "CRC/Parity", "Information"}, {"154", "0", "Parity ERR"}, pairCode(4), {150, 120, 200, 0}},
        {"CRC wrong", setup(12, 2, 0, 0), 0xABC, 1,
         {"Data", "CRC/Parity", "Information"}, {"ABC", "", "CRC ERR"}, pairCode(4), {150, 120, 200, 0}},
        {"regions", setup(12, 3, 1, 4), 0xABD, 0,
         {"Msg", "Region B", "Region A", "CRC/Parity", "Information"}, {"1", "F", "2A", "", ""}, pairCode(3),
         {50, 70, 80, 120, 200, 0}},
    };
    for (const ReportCase &c : cases) {
        SCOPED_TRACE(c.name);
        const int l = int(c.setup.dataBits);
        std::vector<int> check;
        uint32_t crc = 0;
        if (c.setup.check == 2) {
            // The CRC comes from the Python model, so the decoder is not checked against its own
            // arithmetic. If the script fails the list is empty and at(0) throws, which fails the
            // test.
            crc = PythonCrc3({{c.data, l}}).at(0) ^ uint32_t(c.checkFlip);
            check = Crc3Bits(crc);
        } else if (c.setup.check != 3) {
            check = ParityBits(c.data, l, false); // even parity: odd parity reads it wrong
        }
        Psi5Signal signal(Psi5Line{100000000, 8000.0, false});
        signal.Idle(20000).Frame(c.data, l, check).Idle(20000);
        Set(c.setup);
        ASSERT_GT(Run(signal.ToCapture(), 100000000), 0);
        const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(t.columns, c.columns);
        ASSERT_EQ(t.rows.size(), 1u);
        QStringList cells = c.cells;
        // The table leaves the CRC cell blank because the value is known only now. The report
        // shows the check as received, so a flipped CRC is expected here in its flipped form.
        if (c.setup.check == 2)
            cells[1] = QString::number(crc);
        EXPECT_EQ(t.rows[0].cells, cells);
        // The colour is checked on the last column, Information, whose index differs between the
        // three-column and five-column layouts.
        EXPECT_EQ(t.rows[0].Code(int(c.columns.size()) - 1), c.infoCode);
        EXPECT_EQ(widths(host), c.widths);
    }
}

TEST_F(Psi5HostTest, LabelsAndTheirColours)
{
    Psi5Setup s;
    s.dataBits = 10;
    s.messaging = 1;
    s.regionB = 2; // region A of 6
    Set(s);
    struct Case {
        uint32_t code;
        const char *text;
        int colour;
    } cases[] = {
        {0xFFFFFFFFu, "Idle", 15},       {0x10000000u, "Start", 0},       {0x20000155u, "Data:155", 1},
        {0x58000012u, "RegA:12", 1},     {0x50000002u, "Msg:2", 3},       {0x56000001u, "RegB:1", 6},
        {0x40000001u, "Parity:OK (1)", 2}, {0xC0000000u, "Parity:ERR (0)", 14},
        {0x30000005u, "CRC:OK (5)", 2},  {0xB0000003u, "CRC:ERR (3)", 14}, {0x60000000u, "", -1},
    };
    for (const Case &c : cases) {
        const DecodeLabel label = host.Label(c.code);
        EXPECT_EQ(label.text, c.text) << std::hex << c.code;
        // A colour of -1 marks the code that has no label; it must come back with empty text and
        // style 0.
        if (c.colour >= 0) {
            EXPECT_EQ(label.style, 24u);
        } else {
            EXPECT_EQ(label.style, 0u);
        }
    }
    // The radix is changed in the live block without a new decode, and the next label already
    // follows it: hexadecimal 12 becomes 18.
    host.Cfg().dwRadix = 1;
    EXPECT_EQ(host.Label(0x58000012u).text, "RegA:18");
    EXPECT_EQ(host.Label(0xB0000003u).style, 24u);
    EXPECT_EQ(host.Label(0xB0000003u).fillColor, 0x3333E1u);
}

TEST_F(Psi5HostTest, WithoutACheckTheCheckCellsStayEmpty)
{
    Psi5Setup s;
    s.check = 3;
    s.split = 0;
    Set(s);
    Psi5Signal signal(Psi5Line{100000000, 8000.0, false});
    signal.Idle(20000).Frame(0x3FF, 10, {}).Idle(20000);
    const std::vector<Record> r = Decode(signal.ToCapture());
    // With no check bits the closing idle record follows the data record directly; a check record
    // between them would fail here.
    EXPECT_EQ(CodesOf(r), (std::vector<uint32_t>{0xFFFFFFFFu, 0x10000000u, 0x200003FFu, 0xFFFFFFFFu}));
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].cells, (QStringList{"3FF", "", ""}));
}
