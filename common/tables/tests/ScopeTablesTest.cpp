// The oscilloscope's start-up tables.
#include "common/tables/ScopeTables.h"

#include "common/format/ScopeNames.h"
#include "testing/python/TableCsv.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ScopeTables, PrefixesAndUnitWords)
{
    const QStringList prefixes = SIPrefixTable();
    ASSERT_EQ(prefixes.size(), 9);
    EXPECT_EQ(prefixes[2], QString(QChar(0x03BC)));
    EXPECT_EQ(prefixes[4], QString());
    // The prefix at position 4 is empty, hence the two commas in a row. Inserting or dropping an
    // entry would shift every prefix after it.
    EXPECT_EQ(prefixes.join(','), QString::fromUtf8("p,n,\u03bc,m,,k,M,G,T"));
    EXPECT_EQ(SIMicroAlternative(), "u");
    EXPECT_EQ(UnitWords().mid(0, 4), (QStringList{"bps", "u", "S", "S/s"}));
    EXPECT_EQ(UnitWords().size(), 13);
}

TEST(ScopeTables, PaletteAndEvBuses)
{
    EXPECT_EQ(ColourPalette(51), QColor(255, 116, 29));
    EXPECT_EQ(ColourPalette(42), QColor(255, 255, 251));
    EXPECT_EQ(ColourPalette(52), QColor(204, 204, 204));
    EXPECT_EQ(ColourPalette(55), QColor(128, 128, 128));
    // An index below the palette gives an invalid QColor, which a caller can tell apart from
    // black.
    EXPECT_FALSE(ColourPalette(-1).isValid());
    const char *names[] = {"I2C", "MIPI I3C", "SPI", "UART(RS232)", "I2S", "MIPI RFFE", "PDM", "MIPI SPMI", "SMBus"};
    for (int kind = 0; kind < 9; ++kind)
        EXPECT_EQ(EVBusName(kind), QString(names[kind])) << kind;
    EXPECT_EQ(EVBusName(9), QString());
    // EVBusTable is indexed by list position, while EVBusName above takes the bus type: row 8
    // holds type 3, UART(RS232), not type 8, SMBus.
    EXPECT_EQ(EVBusTable()[8].sampleRate, 1000000000u);
    EXPECT_EQ(EVBusTable()[2].triggerPosition, -30);
}

} // namespace

// The prefixes, the palette and the EV bus table against data files typed from their
// definitions, and the readings their users rely on.
namespace {

// Writes each UTF-16 unit as at least four upper-case hex digits, separated by blanks, so that
// look-alike characters stay distinct in the CSV: the Greek mu becomes 03BC, and an empty text
// gives an empty cell.
QString codePoints(const QString &text)
{
    QStringList points;
    for (const QChar c : text)
        points.append(QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper());
    return points.join(QLatin1Char(' '));
}

// Exports three tables as CSV files into one temporary folder, then has a Python run compare it
// with the stored data folder. The folder is deleted when dir goes out of scope, so the comparison
// has to finish inside this test.
TEST(ScopeTables, PrefixesPaletteAndBusTableMatchTheirDataFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<QStringList> prefixes;
    // The exponent follows from the position: 3 * (0 - 4) = -12 for p, 0 for the empty prefix at
    // 4, and 3 * (8 - 4) = 12 for T.
    for (int i = 0; i < SIPrefixTable().size(); ++i)
        prefixes.push_back({QString::number(i), codePoints(SIPrefixTable()[i]), QString::number(3 * (i - 4))});
    ASSERT_TRUE(jxtest::WriteTableCsv(dir.path(), "SIPrefixes", {"index", "code_points", "exponent"}, prefixes));

    std::vector<QStringList> palette;
    for (int i = 0; i < kColourPaletteSize; ++i) {
        const QColor c = ColourPalette(i);
        palette.push_back({QString::number(i), QString::number(c.red()), QString::number(c.green()),
                           QString::number(c.blue()), QString::number(c.alpha())});
    }
    ASSERT_TRUE(jxtest::WriteTableCsv(dir.path(), "DisplayPalette", {"index", "red", "green", "blue", "alpha"}, palette));

    std::vector<QStringList> buses;
    for (int i = 0; i < kEVBusRows; ++i) {
        const EVBusRow &r = EVBusTable()[i];
        buses.push_back({QString::number(i), QString::number(r.kind), QString::fromLatin1(r.name),
                         QString::number(r.clockCount), QString::number(r.sampleRate), QString::number(r.minDivisions),
                         QString::number(r.maxDivisions), QString::number(r.triggerPosition)});
    }
    ASSERT_TRUE(jxtest::WriteTableCsv(dir.path(), "EVProtocolLimits",
                                      {"position", "type", "name", "clock_count", "sample_rate", "min_divisions",
                                       "max_divisions", "trigger_position"},
                                      buses));
    const jxtest::PythonRun run = jxtest::CompareTableCsv("common/tables/tests/data", dir.path());
    EXPECT_TRUE(run.ok()) << run << "\n" << run.out.constData();
    // The output must also report three tables, so a run that succeeds after comparing fewer does
    // not pass.
    EXPECT_NE(run.out.indexOf("tables=3"), -1) << run.out.constData();
}

TEST(ScopeTables, TheWizardListPositionIsNotTheBusType)
{
    EXPECT_EQ(EVBusTypeAtPosition(1), 4);
    EXPECT_EQ(EVBusName(EVBusTypeAtPosition(1)), "I2S");
    EXPECT_EQ(EVBusTypeAtPosition(8), 3);
    EXPECT_EQ(EVBusName(EVBusTypeAtPosition(8)), "UART(RS232)");
    EXPECT_EQ(EVBusTypeAtPosition(9), -1);
    EXPECT_EQ(EVBusTypeAtPosition(-1), -1);
    // This round trip can hold for every row only while no two rows share a type, since a repeated
    // type would map back to just one of its positions.
    for (int position = 0; position < kEVBusRows; ++position)
        EXPECT_EQ(EVBusPosition(EVBusTypeAtPosition(position)), position);
    // A type no row holds: no name for the report and the project loader, "I2C" in the wizard.
    for (int kind : {9, -1, 100}) {
        EXPECT_EQ(EVBusName(kind), QString()) << kind;
        EXPECT_TRUE(EVBusName(kind).isEmpty());
        // Position 0 is both the place of I2C and the fallback for an unknown type, so the result
        // alone does not tell the two apart.
        EXPECT_EQ(EVBusPosition(kind), 0) << kind;
    }
    EXPECT_EQ(QString::fromLatin1(EVBusTable()[EVBusPosition(9)].name), "I2C");
}

TEST(ScopeTables, MicroHasTwoSpellingsAndChannelsTheirColours)
{
    const QString greekMu(QChar(0x03BC));
    const QString microSign(QChar(0x00B5));
    EXPECT_EQ(SIPrefixTable().indexOf(greekMu), 2);
    EXPECT_EQ(SIMicroAlternative(), "u");
    // The two characters look alike but are different code units, and QString compares units, so a
    // search for U+00B5 misses the Greek letter.
    EXPECT_EQ(SIPrefixTable().indexOf(microSign), -1);
    EXPECT_EQ(UnitWords().indexOf(microSign), -1);
    EXPECT_EQ(SIPrefixTable()[4].size(), 0); // not a blank or a dash
    EXPECT_EQ(dso::ChannelColor(4), QColor(108, 255, 167));
    EXPECT_EQ(dso::ChannelColor(5), QColor(255, 116, 29));
    EXPECT_EQ(dso::ChannelColor(17), dso::ChannelColor(1));
    EXPECT_EQ(dso::ChannelColor(1), QColor(0, 255, 255));
    for (int i = 0; i < kColourPaletteSize; ++i)
        EXPECT_EQ(ColourPalette(i).alpha(), 255) << i;
}

} // namespace
