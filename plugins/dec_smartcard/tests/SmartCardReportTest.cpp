// The report and labels as the host receives them, read back by the independent report reader;
// the answers-to-reset in it checked against Debian's pyscard on the bytes that were sent.
#include "plugins/dec_smartcard/tests/SmartCardHostFixture.h"
#include "testing/python/RunPython.h"

#include <QRegularExpression>
#include <QSet>

#include <string>

namespace {

// The two colour-code characters of palette pair k in a report line.
QString pairCode(int k)
{
    // Digits run 0 to 9 and then on from A, and pair k starts at 2k + 2: pair 1 gives "45", pair 5
    // gives "CD" and pair 14 gives "UV".
    auto c = [](int x) { return QChar(x < 10 ? '0' + x : 'A' + x - 10); };
    return QString(c(2 * k + 2)) + c(2 * k + 3);
}

} // namespace

class SmartCardReportTest : public SmartCardHostTest
{
protected:
    // Decodes first, because the report is read from what the host holds after that decode. Cells
    // come back trimmed, so tests that use this can compare them without the padding.
    ReportTable Run(const SmartCardLineGenerator &gen, const SmartCardFormat &f)
    {
        Decode(gen, f);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
    // Rows whose raw cell holds a byte.
    static std::vector<ReportRow> ByteRows(const ReportTable &t)
    {
        // The match wants exactly two upper-case hex digits. Reset rows, explanation lines with an
        // empty raw cell and the "[!]" summary therefore drop out, and the index into the result
        // is the index of the character sent.
        std::vector<ReportRow> rows;
        for (const ReportRow &r : t.rows)
            if (r.cells.size() > 0 && QRegularExpression("^[0-9A-F]{2}$").match(r.cells[0]).hasMatch())
                rows.push_back(r);
        return rows;
    }
};

TEST_F(SmartCardReportTest, DirectTsInTheDataColourWithItsParityAndEtu)
{
    SmartCardFormat f;
    SmartCardLineGenerator gen(f);
    gen.Reset();
    gen.AddBytes({0x3B, 0x00});
    const ReportTable t = Run(gen, f);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"Raw", "Description", "Parity", "ETU"}));
    // The host's column list includes Clock, while the reader leaves it out of its columns and
    // gives it as each row's clock value.
    EXPECT_EQ(host.ReportColumns(), "Clock,Raw,Description,Parity,ETU");
    ASSERT_GE(t.rows.size(), 3u);
    EXPECT_TRUE(t.rows[0].cells[1].startsWith("Reset Deassertion"));
    EXPECT_EQ(t.rows[0].Code(1), pairCode(1)); // End colour
    // The reset row is placed at the rising edge of RST, 10 etu after the fall with the
    // generator's default.
    EXPECT_EQ(t.rows[0].clock, gen.ResetEdge(0));
    const std::vector<ReportRow> bytes = ByteRows(t);
    ASSERT_EQ(bytes.size(), 2u);
    EXPECT_EQ(bytes[0].cells[0], "3B");
    EXPECT_EQ(bytes[0].clock, gen.StartOf(0));
    EXPECT_EQ(bytes[0].Code(0), pairCode(5));
    EXPECT_EQ(bytes[0].Code(1), pairCode(5));
    EXPECT_TRUE(bytes[0].cells[1].startsWith("Initial Character TS=0x3B - Direct Convention"));
    EXPECT_EQ(bytes[0].cells[2], "OK");
    EXPECT_EQ(bytes[0].Code(2), pairCode(11));
    // The measured etu equals the format's default clocksPerEtu.
    EXPECT_EQ(bytes[0].cells[3], "372");
}

TEST_F(SmartCardReportTest, RawCellKeepsItsBlank)
{
    SmartCardFormat f;
    SmartCardLineGenerator gen(f);
    gen.AddBytes({0x3B, 0x00});
    Decode(gen, f);
    const ReportTable t = ReadReport(host.Report(), ReportCells::AsWritten);
    ASSERT_TRUE(t.ok);
    ASSERT_GE(t.rows.size(), 1u);
    // No reset was sent, so the first row is already the byte. Reading the cells as written shows
    // the blank after the digits, which the trimmed reading in Run would hide.
    EXPECT_EQ(t.rows[0].cells[0], "3B ");
}

// An inverse-convention card read without MSB First and Invert Bits: the raw 0x03 becomes 3F
// with the long text, and what follows up to the next reset is reversed and inverted; labels
// keep the raw values.
TEST_F(SmartCardReportTest, InverseConventionIsDetectedForTheReportOnly)
{
    SmartCardFormat f;
    f.inverse = true;
    SmartCardLineGenerator gen(f);
    gen.Reset();
    gen.AddBytes({0x3F, 0x00, 0x3B});
    gen.Reset();
    gen.AddBytes({0x3F});
    // The decoder takes high as 1, so it sees all nine data and parity bits inverted. An even
    // count of ones among nine bits becomes an odd one: 0x3F is sent with six ones and arrives as
    // 0x03 with its parity bit high, three ones in all.
    const ReportTable t = Run(gen, f);
    ASSERT_TRUE(t.ok);
    const std::vector<ReportRow> bytes = ByteRows(t);
    ASSERT_EQ(bytes.size(), 4u);
    EXPECT_EQ(bytes[0].cells[0], "3F");
    EXPECT_TRUE(bytes[0].cells[1].startsWith("Initial Character TS=0x3F - Inverse Convention"));
    EXPECT_EQ(bytes[1].cells[0], "00");
    EXPECT_EQ(bytes[2].cells[0], "3B");
    // T0 is 0x00, which announces neither interface nor historical bytes, so the answer to reset
    // ends there and the third byte already opens a command.
    EXPECT_TRUE(bytes[2].cells[1].startsWith("Class Byte CLA=0x3B"));
    EXPECT_EQ(bytes[3].cells[0], "3F"); // after the second reset, detected again
    // The long text's second line follows as a line of its own.
    bool found = false;
    // The row is searched for rather than indexed, so the test does not depend on how many lines
    // come before it.
    for (const ReportRow &r : t.rows)
        found = found || r.cells[1].startsWith(">> Auto-detected from raw 0x03");
    EXPECT_TRUE(found);
    // Inverse convention on an even-parity decode: every parity reads NG, as the text says.
    EXPECT_EQ(bytes[0].cells[2], "NG");
    // The labels show the line's own bits.
    std::vector<QString> labels;
    // The codes cover several kinds of label; the mask keeps those of bytes, in the order sent.
    for (uint32_t code : host.Codes())
        if ((code & VoSmartCard::kKindMask) == VoSmartCard::kByte)
            labels.push_back(host.Label(code).text);
    ASSERT_EQ(labels.size(), 4u);
    // 0x3F is 00111111; reversed it is 11111100, and inverted 00000011, the raw 0x03.
    EXPECT_EQ(labels[0], "03");
    EXPECT_EQ(labels[2], "23"); // 0x3B reversed and inverted on the wire
}

TEST_F(SmartCardReportTest, AFourLineExplanationGivesFourLines)
{
    SmartCardFormat f;
    SmartCardLineGenerator gen(f);
    gen.Reset();
    gen.AddBytes({0x3B, 0x00, 0x00}); // the third byte is CLA: five lines
    const ReportTable t = Run(gen, f);
    ASSERT_TRUE(t.ok);
    size_t at = 0;
    // Stops at the end of the table if no T0 row exists, and the assertion after it then ends the
    // test before a row is read.
    while (at < t.rows.size() && !t.rows[at].cells[1].startsWith("Format Byte T0"))
        ++at;
    ASSERT_LT(at + 2, t.rows.size());
    // T0: three lines; the byte's line, then two lines with only the description.
    EXPECT_EQ(t.rows[at].cells[0], "00");
    EXPECT_TRUE(t.rows[at + 1].cells[1].startsWith("[7:4] Y1=0x0"));
    EXPECT_EQ(t.rows[at + 1].cells[0], "");
    // Continuation lines have their own palette pair, 7, where the TS byte's line has 5.
    EXPECT_EQ(t.rows[at + 1].Code(1), pairCode(7));
    EXPECT_TRUE(t.rows[at + 2].cells[1].startsWith("[3:0] K=0"));
    EXPECT_TRUE(t.rows[at + 3].cells[1].startsWith("Class Byte CLA=0x00"));
    for (int k = 1; k <= 4; ++k)
        ASSERT_LT(at + 3 + size_t(k), t.rows.size() + 1);
    EXPECT_TRUE(t.rows[at + 4].cells[1].startsWith("[7:6] class=0"));
    EXPECT_TRUE(t.rows[at + 7].cells[1].startsWith("[1:0] logical channel=0"));
}

// The errors field is the number of bad characters sent, and column2 the text then expected in the
// parity cell of the closing summary row.
struct SummaryCase {
    const char *name;
    int errors;
    QString column2;
};

class SmartCardSummaryTest : public SmartCardReportTest, public ::testing::WithParamInterface<SummaryCase>
{
};

TEST_P(SmartCardSummaryTest, ParityErrorsAreSummed)
{
    const SummaryCase c = GetParam();
    SmartCardFormat f;
    SmartCardLineGenerator gen(f);
    gen.AddBytes({0x3B, 0x00});
    // The two characters before these have correct parity, so the sum must equal c.errors and not
    // the number of characters.
    for (int i = 0; i < c.errors; ++i) {
        SmartCardByte b;
        b.value = uint8_t(0x10 + i);
        b.badParity = true;
        gen.Add(b);
    }
    const ReportTable t = Run(gen, f);
    ASSERT_TRUE(t.ok);
    const ReportRow &last = t.rows.back();
    EXPECT_EQ(last.cells[0], "[!]");
    // The wording follows the count: "1 parity error" but "3 parity errors".
    EXPECT_TRUE(last.cells[1].startsWith(QString("*** %1 parity error%2 detected").arg(c.errors).arg(c.errors == 1 ? "" : "s")))
        << last.cells[1].toStdString();
    EXPECT_LE(last.cells[1].size(), 159);
    // Only the case with one error expects a text here, "1 NG"; with three the cell stays empty.
    EXPECT_EQ(last.cells[2], c.column2);
    EXPECT_EQ(last.Code(1), pairCode(14));
    // The summary has no character of its own and takes the position of the last record.
    EXPECT_EQ(last.clock, host.Positions().back());
}

// The lambda names each case after its name field. GoogleTest allows only letters, digits and
// underscores there, so new cases need such names, and no two alike.
INSTANTIATE_TEST_SUITE_P(Cases, SmartCardSummaryTest,
                         ::testing::Values(SummaryCase{"one", 1, "1 NG"}, SummaryCase{"three", 3, ""}),
                         [](const ::testing::TestParamInfo<SummaryCase> &i) { return std::string(i.param.name); });

TEST_F(SmartCardReportTest, OneRecordGivesNoHeader)
{
    SmartCardFormat f;
    SmartCardLineGenerator gen(f);
    gen.AddBytes({0x3B});
    host.Cfg().i64Marks[2] = 100;
    SmartCard::Word(&host.Cfg(), 0) |= 2u << 20 | 2u << 16;
    // The base class's Decode is named explicitly because it takes a built capture and a sample
    // rate, not the generator and format passed elsewhere. The range set above must leave exactly
    // one record, or the check for the missing header would test something else.
    EXPECT_EQ(PluginHostFixture::Decode(gen.Build(), f.sampleRate).size(), 1u);
    EXPECT_FALSE(host.Report().contains("Clock,Raw"));
}

struct NameCase {
    const char *name;
    bool clk, rst;
    std::vector<QString> names;
};

class SmartCardNameTest : public SmartCardHostTest, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(SmartCardNameTest, ChannelNamesFollowTheBoxes)
{
    const NameCase c = GetParam();
    uint32_t &w2 = SmartCard::Word(&host.Cfg(), 2);
    // Both box bits are cleared first, so bits already set in the word cannot leak into a case
    // that leaves a box off.
    w2 = (w2 & ~(SmartCard::kClkUsed | SmartCard::kRstUsed)) | (c.clk ? SmartCard::kClkUsed : 0u) |
         (c.rst ? SmartCard::kRstUsed : 0u);
    // The list as a decode rebuilds it: CLK (when used), DATA, RST (when used).
    int n = 0;
    if (c.clk)
        host.Cfg().iChannelMap[n++] = 0;
    // The list is packed without holes: with CLK off, DATA moves to position 0 but keeps channel
    // number 1, hence "1 DATA" as the first name.
    host.Cfg().iChannelMap[n++] = 1;
    if (c.rst)
        host.Cfg().iChannelMap[n++] = 2;
    for (size_t i = 0; i < c.names.size(); ++i)
        EXPECT_EQ(host.ChannelName(int(i)), c.names[i]);
    // The position just past the last used channel must give an empty name.
    EXPECT_EQ(host.ChannelName(int(c.names.size())), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, SmartCardNameTest,
                         ::testing::Values(NameCase{"all", true, true, {"0 CLK", "1 DATA", "2 RST"}},
                                           NameCase{"no_clk", false, true, {"1 DATA", "2 RST"}},
                                           NameCase{"data_only", false, false, {"1 DATA"}}),
                         [](const ::testing::TestParamInfo<NameCase> &i) { return std::string(i.param.name); });

TEST_F(SmartCardReportTest, LabelsOfEveryKind)
{
    struct Case {
        uint32_t code;
        const char *text;
        int colour; // palette index, -1: none set
    };
    // The top four bits of a code choose the kind of label. For 0xC the lowest bit separates OK
    // from NG; for 0xD the low byte is the value shown, so 0xD001743B reads "3B" whatever the bits
    // above that byte hold.
    const Case cases[] = {{0xC0000001, "OK", 11}, {0xC0000000, "NG", 14}, {0x90000123, "T/O", 1},
                          {0xA0000000, "RST", 1},  {0xB0000000, "E", 1},   {0xD001743B, "3B", 5},
                          {0xE0000000, "S", 1}};
    for (const Case &c : cases) {
        const DecodeLabel l = host.Label(c.code);
        EXPECT_EQ(l.text, c.text) << std::hex << c.code;
    }
    // MSB First then Invert Bits on the label only.
    SmartCard::Word(&host.Cfg(), 2) |= SmartCard::kMsbFirst | SmartCard::kInvertBits;
    // 0x03 reversed is 0xC0, and inverted 0x3F.
    EXPECT_EQ(host.Label(0xD0000003).text, "3F");
}

// Answers-to-reset sent on the wire, decoded and explained by the plug-in, and read from the same
// bytes by pyscard: convention, interface bytes, protocols and historical bytes agree.
struct AtrCase {
    const char *name;
    bool inverse;
    // Values as the card means them, in either convention; the generator turns them into line
    // levels, and the script receives them unchanged.
    std::vector<uint8_t> atr;
};

class SmartCardAtrTest : public SmartCardReportTest, public ::testing::WithParamInterface<AtrCase>
{
};

TEST_P(SmartCardAtrTest, PyscardReadsTheSameAtr)
{
    const AtrCase c = GetParam();
    std::vector<uint8_t> atr = c.atr;
    SmartCardFormat f;
    f.inverse = c.inverse;
    SmartCardLineGenerator gen(f);
    gen.Reset();
    gen.AddBytes(atr);
    const ReportTable t = Run(gen, f);
    ASSERT_TRUE(t.ok);
    QStringList ours;
    QStringList hist;
    QSet<QString> protocols;
    bool anyTd = false;
    // Captures the letter, the group number and the value, so the row for TA1 = 0x11 becomes
    // "TA1=11", the form compared with the script's lines.
    const QRegularExpression interfaceByte("^(?:Global Interface |Specific Mode Byte |Interface Byte |Structural Interface )T([ABCD])(\\d+)=0x([0-9A-F]{2})");
    const QRegularExpression protocol("^\\[3:0\\] T=(\\d+) - protocol T=");
    const QRegularExpression historical("^Historical Byte #\\d+ of \\d+ = 0x([0-9A-F]{2})");
    for (const ReportRow &r : t.rows) {
        // value(1) gives an empty string for a row with too few cells, where indexing would go out
        // of range.
        const QString d = r.cells.value(1);
        if (d.startsWith("Initial Character"))
            ours << QString("convention %1").arg(d.contains("Direct Convention") ? "direct" : "inverse");
        QRegularExpressionMatch m = interfaceByte.match(d);
        if (m.hasMatch()) {
            ours << QString("T%1%2=%3").arg(m.captured(1), m.captured(2), m.captured(3));
            anyTd = anyTd || m.captured(1) == "D";
        }
        m = protocol.match(d);
        if (m.hasMatch())
            protocols << "T=" + m.captured(1);
        m = historical.match(d);
        if (m.hasMatch())
            hist << m.captured(1);
    }
    // ISO 7816-3 makes T=0 the protocol of an answer that has no TD byte, and no row of the report
    // names it then.
    if (!anyTd)
        protocols << "T=0";
    // A QSet has no fixed order, so the protocols are sorted before they are joined.
    QStringList sorted = protocols.values();
    sorted.sort();
    // pyscard lists the interface bytes by letter, then group.
    QStringList interface, other;
    for (const QString &s : ours)
        (s.startsWith("T") ? interface : other) << s;
    interface.sort();
    // The order must match expectedTheirs: convention, sorted interface bytes, protocols,
    // historical bytes. Trimming removes the blank left behind "historical" when there are none.
    const QStringList expectedOurs = other + interface + QStringList{("protocols " + sorted.join(' ')).trimmed(), ("historical " + hist.join(' ')).trimmed()};

    QStringList args{QStringLiteral(JX_SOURCE_DIR "/plugins/dec_smartcard/tests/atr_pyscard.py")};
    for (uint8_t b : atr)
        args << QString::asprintf("%02X", b);
    const jxtest::PythonRun run = jxtest::RunPython(args);
    ASSERT_TRUE(run.ok()) << run;
    QStringList theirs = QString::fromUtf8(run.out).trimmed().split('\n');
    for (QString &s : theirs)
        s = s.trimmed();
    QStringList theirInterface, theirOther;
    // Testing for TA to TD separates the interface bytes from the convention, protocol and
    // historical lines.
    for (const QString &s : theirs)
        (s.startsWith("TA") || s.startsWith("TB") || s.startsWith("TC") || s.startsWith("TD") ? theirInterface : theirOther) << s;
    theirInterface.sort();
    // The script's first other line must be the convention. value(0) keeps empty output from
    // reading out of range, and the comparison then fails normally.
    const QStringList expectedTheirs = QStringList{theirOther.value(0)} + theirInterface + theirOther.mid(1);
    EXPECT_EQ(expectedOurs, expectedTheirs);
}

// When T=1 is offered, the last byte is a check byte that makes the XOR from T0 on zero: in
// t1_groups 90^11^71^11^00^01 is E0. Editing such an answer means working it out again. In
// t0_t1_with_history, T0 = 0xD3 announces TA1, TC1, TD1 and three historical bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmartCardAtrTest,
    ::testing::Values(AtrCase{"minimal", false, {0x3B, 0x00}},
                      AtrCase{"historical", false, {0x3B, 0x02, 0x14, 0x50}},
                      AtrCase{"t1_groups", false, {0x3B, 0x90, 0x11, 0x71, 0x11, 0x00, 0x01, 0xE0}},
                      AtrCase{"t0_t1_with_history", false, {0x3B, 0xD3, 0x96, 0x00, 0x80, 0x31, 0xFE, 0x45, 0x41, 0x42, 0x43, 0x0F}},
                      AtrCase{"inverse", true, {0x3F, 0x94, 0x11, 0x80, 0x01, 0x41, 0x42, 0x43, 0x44, 0x00}}),
    [](const ::testing::TestParamInfo<AtrCase> &i) { return std::string(i.param.name); });
