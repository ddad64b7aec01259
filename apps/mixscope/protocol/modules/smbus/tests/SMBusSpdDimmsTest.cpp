// SPD images of a few DDR3 modules read byte by byte over SMBus (address A0h) and decoded by the
// module; the same bytes as a hex dump for decode-dimms of i2c-tools. The fields both print
// agree: module type, sizes, timebase-scaled timings, CAS latencies, voltages, thermal options,
// manufacturer and date.
#include "apps/mixscope/protocol/modules/common/testing/ModuleSessionFixture.h"
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusModule.h"
#include "apps/mixscope/protocol/modules/smbus/cPASMBus_FWData.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusFilter.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"
#include "testing/RequireOrSkip.h"
#include "testing/TimeFactor.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <map>
#include <set>

namespace P = SMBusParamBlock;
using i2ctest::BusWords;

namespace smbusdimmstest {

using Image = std::array<uint8_t, 256>;

// The register starts at 0, takes the most significant bit first with polynomial 0x1021 and is not
// inverted at the end. A single byte 01h is shifted up to 0x8000 in seven steps, and the eighth
// leaves 0x1021.
uint16_t crc16(const uint8_t *data, int n)
{
    uint16_t crc = 0;
    for (int i = 0; i < n; ++i) {
        crc ^= uint16_t(data[i] << 8);
        // The top bit is tested before the shift drops it. The shift is done in int, so the cast
        // back to 16 bits is what removes the carry.
        for (int b = 0; b < 8; ++b)
            crc = uint16_t(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

// Offsets not listed stay zero, and a repeated offset keeps its last value. An offset must lie in
// 0 to 255, as the array index is not checked.
Image image(std::initializer_list<std::pair<int, uint8_t>> bytes)
{
    Image im{};
    for (const auto &b : bytes)
        im[size_t(b.first)] = b.second;
    // The checksum covers offsets 0 to 116, so it has to follow the loop that fills them. It is
    // stored low byte first at 126 and 127, replacing anything the list put there.
    const uint16_t crc = crc16(im.data(), 117);
    im[126] = uint8_t(crc);
    im[127] = uint8_t(crc >> 8);
    return im;
}

// A 4 GB UDIMM of DDR3-1333 (Elpida), a 512 MB SO-DIMM of DDR3-1066 and a 16 GB RDIMM of
// DDR3-1600 with a 1/16 ns timebase.
const Image kModules[] = {
    image({{0, 0x92}, {1, 0x10}, {2, 0x0B}, {3, 0x02}, {4, 0x03}, {5, 0x19}, {6, 0x00}, {7, 0x09}, {8, 0x03},
           {9, 0x52}, {10, 0x01}, {11, 0x08}, {12, 0x0C}, {14, 0x7E}, {15, 0x00}, {16, 0x69}, {17, 0x78},
           {18, 0x69}, {19, 0x30}, {20, 0x69}, {21, 0x11}, {22, 0x18}, {23, 0x81}, {24, 0x70}, {25, 0x03},
           {26, 0x3C}, {27, 0x3C}, {28, 0x00}, {29, 0xF0}, {30, 0x83}, {31, 0x01}, {32, 0x80}, {33, 0x00},
           {117, 0x02}, {118, 0xFE}, {119, 0x01}, {120, 0x12}, {121, 0x22}}),
    image({{0, 0x92}, {1, 0x11}, {2, 0x0B}, {3, 0x03}, {4, 0x02}, {5, 0x11}, {6, 0x02}, {7, 0x02}, {8, 0x03},
           {9, 0x11}, {10, 0x01}, {11, 0x08}, {12, 0x0F}, {14, 0x1C}, {15, 0x00}, {16, 0x69}, {17, 0x78},
           {18, 0x69}, {19, 0x3C}, {20, 0x69}, {21, 0x11}, {22, 0x20}, {23, 0x89}, {24, 0x70}, {25, 0x03},
           {26, 0x3C}, {27, 0x3C}, {28, 0x01}, {29, 0x2C}, {30, 0x82}, {31, 0x00}, {32, 0x00}, {33, 0x00},
           {117, 0x02}, {118, 0x01}, {119, 0x02}, {120, 0x0E}, {121, 0x05}}),
    image({{0, 0x92}, {1, 0x12}, {2, 0x0B}, {3, 0x01}, {4, 0x04}, {5, 0x19}, {6, 0x02}, {7, 0x08}, {8, 0x0B},
           {9, 0x11}, {10, 0x01}, {11, 0x10}, {12, 0x14}, {14, 0xFC}, {15, 0x01}, {16, 0xDC}, {17, 0xF0},
           {18, 0xDC}, {19, 0x60}, {20, 0xDC}, {21, 0x11}, {22, 0x38}, {23, 0x14}, {24, 0x20}, {25, 0x08},
           {26, 0x78}, {27, 0x78}, {28, 0x00}, {29, 0xF0}, {30, 0x83}, {31, 0x05}, {32, 0x00}, {33, 0x00},
           {117, 0x83}, {118, 0x01}, {119, 0x03}, {120, 0x09}, {121, 0x01}}),
};

// Sixteen rows, each an offset, a colon and sixteen bytes; the second row of the first image
// begins "10: 69 78". This is the form decode-dimms reads with -x.
QString hexDump(const Image &im)
{
    QString out;
    for (int row = 0; row < 256; row += 16) {
        out += QString::asprintf("%02x:", row);
        for (int i = 0; i < 16; ++i)
            out += QString::asprintf(" %02x", im[size_t(row + i)]);
        out += QLatin1Char('\n');
    }
    return out;
}

// decode-dimms' "name    value" lines.
std::map<std::string, std::string> dimms(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("decode-dimms"), {QStringLiteral("-x"), path});
    // A tool that does not start, or prints nothing, leaves the map empty, which the first test
    // asserts against.
    p.waitForFinished(jx::test::HangBound());
    std::map<std::string, std::string> out;
    // The name ends at the first run of two or more blanks, so single blanks stay inside it: "SPD
    // Revision    1.0" gives "SPD Revision" and "1.0". Lines without such a gap are passed over,
    // and a repeated name keeps its last value.
    static const QRegularExpression line(QStringLiteral("^(\\S.*?)\\s{2,}(\\S.*?)\\s*$"));
    for (const QString &l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(l);
        if (m.hasMatch())
            out[m.captured(1).toStdString()] = m.captured(2).toStdString();
    }
    return out;
}

using Fixture = patest::ModuleSessionFixture<P::kSMBusProtocolId, &SMBusModuleOps, cSMBusParam, cSMBusFilter,
                                             cPASMBus_FWData>;

struct SMBusSpd : Fixture
{
    // Each byte read on its own: write the offset, repeated START, read the byte.
    std::map<int, std::string> decodeOverSMBus(const Image &im)
    {
        BusWords w;
        for (int offset = 0; offset < 128; ++offset)
            w.Start().Bytes({0xA0, uint8_t(offset)}).Restart().Bytes({0xA1, im[size_t(offset)]}).Stop();
        decodeAlone(w);
        std::map<int, std::string> info;
        // Two records are expected per offset, one for the write and one for the read, hence 256
        // for 128 offsets. A fatal assertion cannot stand in a function that returns a value, so
        // the loop below is bounded by the real count instead.
        EXPECT_EQ(list.GetCount(), 256u);
        // The odd indices are the reads, and halving one gives back its offset: record 33 belongs
        // to offset 16.
        for (uint64_t i = 1; i < list.GetCount(); i += 2)
            info[int(i / 2)] = list.GetAt(i)->m_cells[9].toString().toStdString();
        return info;
    }
};

// A missing key gives an empty text, which leadingInt then turns into 0, so changed wording shows
// up as a failed comparison and not as a stray number.
std::string after(const std::string &text, const std::string &key)
{
    const size_t at = text.find(key);
    return at == std::string::npos ? std::string() : text.substr(at + key.size());
}

// Without the end marker the whole text is kept, because find returns npos and substr then takes
// everything.
std::string upTo(const std::string &text, const std::string &end)
{
    return text.substr(0, text.find(end));
}

// Conversion skips leading blanks and stops at the first character that is no digit, so "64 bits"
// gives 64.
int leadingInt(const std::string &text) { return std::atoi(text.c_str()); }

// The supported latencies are spread over two offsets, so both texts are merged into one set; the
// order in which either side lists them then does not matter. A "-" item is an empty place and is
// left out.
std::set<int> latencies(const std::string &low, const std::string &high)
{
    std::set<int> out;
    for (const std::string *t : {&low, &high}) {
        const QStringList items = QString::fromStdString(after(*t, "supported= ")).split(QRegularExpression(QStringLiteral("[, ]+")),
                                                                                       Qt::SkipEmptyParts);
        for (const QString &s : items)
            if (s != QLatin1String("-"))
                out.insert(s.toInt());
    }
    return out;
}

// The last character of each item is a unit suffix that would make toInt fail and return 0. An
// empty text still splits into one empty item and gives {0}, so a missing line cannot equal an
// empty set from latencies.
std::set<int> theirLatencies(const std::string &text)
{
    std::set<int> out;
    for (const QString &s : QString::fromStdString(text).split(QStringLiteral(", ")))
        out.insert(s.left(s.size() - 1).toInt());
    return out;
}

TEST_F(SMBusSpd, FieldsAgreeWithDecodeDimms)
{
    JX_REQUIRE_OR_SKIP(!QStandardPaths::findExecutable(QStringLiteral("decode-dimms")).isEmpty(),
                       "decode-dimms (i2c-tools) is not installed");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int index = 0;
    for (const Image &im : kModules) {
        SCOPED_TRACE(index);
        const QString path = dir.filePath(QStringLiteral("spd%1.txt").arg(index++));
        {
            // The inner block closes the file, and so writes out its buffer, before the tool opens
            // it.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(hexDump(im).toLatin1());
        }
        std::map<std::string, std::string> theirs = dimms(path);
        ASSERT_FALSE(theirs.empty());
        std::map<int, std::string> ours = decodeOverSMBus(im);

        // Sizes of the EEPROM and the memory type.
        const QStringList used = QString::fromStdString(ours[0]).split(QLatin1Char('/'));
        // Fatal, because the next lines index the parts. The third part is counted here but not
        // compared.
        ASSERT_EQ(used.size(), 3);
        EXPECT_EQ(used[0].toStdString(), theirs["# of bytes written to SDRAM EEPROM"]);
        EXPECT_EQ(used[1].toStdString(), theirs["Total number of bytes in EEPROM"]);
        EXPECT_EQ(after(ours[1], "Revsion "), theirs["SPD Revision"]);
        EXPECT_EQ(ours[2], theirs["Fundamental Memory type"]);
        EXPECT_EQ(upTo(ours[3], " ("), theirs["Module Type"]);
        EXPECT_EQ(upTo(after(ours[3], "width = "), " nom"), theirs["Module Width"]);

        // Organisation and the module's size from it.
        const int densityMb = leadingInt(after(ours[4], "Density= ")) * (ours[4].find("Mb ") != std::string::npos ? 1 : 1024);
        // The bank count starts two characters after the key, so those are dropped before the
        // number is read.
        const int banks = leadingInt(after(ours[4], "Bank Addr= ").substr(2));
        const int rows = leadingInt(after(ours[5], "Row= "));
        const int cols = leadingInt(after(ours[5], "Col= "));
        const int width = leadingInt(after(ours[7], "Width= "));
        const int ranks = leadingInt(after(ours[7], "Rank= "));
        const int bus = leadingInt(after(ours[8], "Primary= "));
        EXPECT_EQ(std::to_string(banks) + " x " + std::to_string(rows) + " x " + std::to_string(cols) + " x " +
                      std::to_string(bus),
                  theirs["Banks x Rows x Columns x Bits"]);
        EXPECT_EQ(std::to_string(ranks), theirs["Ranks"]);
        EXPECT_EQ(std::to_string(width) + " bits", theirs["SDRAM Device Width"]);
        EXPECT_EQ(std::to_string(bus) + " bits", theirs["Primary Bus Width"]);
        // Megabits per device become megabytes, times the devices that fill the primary bus, times
        // the ranks. With 2048 Mb, a 64-bit bus, 8-bit devices and 2 ranks that is 256 * 8 * 2 =
        // 4096 MB. The bus extension is not counted.
        EXPECT_EQ(std::to_string(densityMb / 8 * (bus / width) * ranks) + " MB", theirs["Size"]);
        if (theirs.count("Bus Width Extension"))
            EXPECT_EQ(after(ours[8], "Extension= "), theirs["Bus Width Extension"]);

        // The timebase-scaled timings.
        const int mhz = leadingInt(after(ours[12], "DDR3 "));
        // Double data rate means two transfers per clock. Whole megahertz lose the fraction, so
        // 666 doubled gives 1332 against a printed 1333, and the tolerance of 2 absorbs that.
        EXPECT_NEAR(2 * mhz, leadingInt(theirs["Maximum module speed"]), 2);
        const std::pair<int, const char *> timings[] = {
            {16, "Minimum CAS Latency Time (tAA)"}, {17, "Minimum Write Recovery time (tWR)"},
            {18, "Minimum RAS# to CAS# Delay (tRCD)"}, {19, "Minimum Row Active to Row Active Delay (tRRD)"},
            {20, "Minimum Row Precharge Delay (tRP)"}, {22, "Minimum Active to Precharge Delay (tRAS)"},
            {23, "Minimum Active to Auto-Refresh Delay (tRC)"}, {26, "Minimum Write to Read CMD Delay (tWTR)"},
            {27, "Minimum Read to Pre-charge CMD Delay (tRTP)"}};
        // The texts are compared whole, so number format and unit have to agree as well as the
        // value.
        for (const auto &t : timings)
            EXPECT_EQ(ours[t.first], theirs[t.second]) << t.second;
        // The window's upper nibble (offset 28) is not part of offset 29's text.
        if (im[28] == 0)
            EXPECT_EQ(ours[29], theirs["Minimum Four Activate Window Delay (tFAW)"]);
        EXPECT_EQ(latencies(ours[14], ours[15]), theirLatencies(theirs["Supported CAS Latencies (tCL)"]));

        // Options.
        QString volts = QString::fromStdString(theirs["Operable voltages"]);
        // Their list has commas between the voltages and ours has none, so they are removed before
        // comparing.
        volts.remove(QLatin1Char(','));
        EXPECT_EQ(upTo(ours[6], " operable"), volts.trimmed().toStdString());
        EXPECT_EQ(upTo(ours[31], " degree"), upTo(theirs["Operating temperature range"], " degree"));
        if (theirs.count("Refresh Rate in extended temp range"))
            EXPECT_EQ(upTo(after(ours[31], "Supported!"), " refresh"), theirs["Refresh Rate in extended temp range"]);
        EXPECT_EQ(ours[31].find("ASR is supported!") != std::string::npos ? "Yes" : "No", theirs["Auto Self-Refresh?"]);
        // The negative text can contain "incorporated!" too, so "Yes" also needs "isn't" to be
        // absent.
        EXPECT_EQ(ours[32].find("incorporated!") != std::string::npos &&
                          ours[32].find("isn't") == std::string::npos
                      ? "Yes"
                      : "No",
                  theirs["Module Thermal Sensor"]);

        // Maker and date (BCD digits in two images; in the third the year is no digit pair and both
        // read it in binary).
        EXPECT_EQ(ours[118], theirs["Module Manufacturer"]);
        // The tool's text is held against the image byte itself; our own text for offset 119 plays
        // no part.
        EXPECT_EQ(QString::asprintf("0x%02X", im[119]).toStdString(), theirs["Manufacturing Location Code"]);
        EXPECT_EQ(QString::asprintf("%d-W%02d", leadingInt(after(ours[120], "Year: ")),
                                    leadingInt(after(ours[121], "Weeks: ")))
                      .toStdString(),
                  theirs["Manufacturing Date"]);
    }
}

} // namespace smbusdimmstest

namespace smbusdimmstest {

// Bit 7 is set when the lower seven bits hold an even number of ones: 2 stays 02h, 3 becomes 83h
// and 126 becomes FEh. The argument must lie in 0 to 127.
uint8_t withOddParity(int seven)
{
    return uint8_t(seven | (__builtin_popcount(unsigned(seven)) % 2 == 0 ? 0x80 : 0));
}

// The manufacturer of each bank the module names, at codes across the bank, read from the
// continuation count at offset 117 and the code at 118 as decode-dimms reads them.
TEST_F(SMBusSpd, ManufacturersOfBanksThreeToSixAgreeWithDecodeDimms)
{
    JX_REQUIRE_OR_SKIP(!QStandardPaths::findExecutable(QStringLiteral("decode-dimms")).isEmpty(),
                       "decode-dimms (i2c-tools) is not installed");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int bank = 3; bank <= 6; ++bank) {
        for (int code : {1, 2, 37, 64, 100, 125, 126}) {
            SCOPED_TRACE(QString::asprintf("bank %d code %d", bank, code).toStdString());
            // Offsets 117 and 118 lie behind the range the checksum covers, so changing them in a
            // finished image leaves its checksum valid.
            Image im = kModules[0];
            // The continuation count is one less than the bank number, so bank 3 is stored as 2.
            im[117] = withOddParity(bank - 1);
            im[118] = withOddParity(code);
            const QString path = dir.filePath(QStringLiteral("maker.txt"));
            {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(hexDump(im).toLatin1());
            }
            std::map<std::string, std::string> theirs = dimms(path);
            ASSERT_TRUE(theirs.count("Module Manufacturer"));
            EXPECT_EQ(decodeOverSMBus(im)[118], theirs["Module Manufacturer"]);
        }
    }
    // A code byte without odd parity names nobody.
    Image im = kModules[0];
    // The bank byte keeps its parity, so the code byte alone is at fault: 7Eh has six ones. The
    // loop above reaches the same code 126 as FEh, and there it does name a maker.
    im[117] = withOddParity(2);
    im[118] = 0x7E;
    EXPECT_EQ(decodeOverSMBus(im)[118], "7Eh");
}

} // namespace smbusdimmstest
