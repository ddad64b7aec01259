// The PMBus module registered the real way: frames decoded from the capture words of the I2C
// engine for lists of bus transactions, the software PEC against Python's crcmod, the detail
// texts of the value formats against a Python model, the statistics tree, the filter and the
// blocks read back by a Python struct reader.
#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/common/testing/ModuleSessionFixture.h"
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/modules/pmbus/PMBusDetail.h"
#include "apps/mixscope/protocol/modules/pmbus/PMBusModule.h"
#include "apps/mixscope/protocol/modules/pmbus/cPAPMBus_FWData.h"
#include "apps/mixscope/protocol/modules/pmbus/cPMBusFilter.h"
#include "apps/mixscope/protocol/modules/pmbus/cPMBusParam.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyStat.h"
#include "apps/mixscope/protocol/modules/smbus/tests/SMBusFamilySession.h"
#include "apps/mixscope/protocol/modules/smbus/tests/SMBusRows.h"
#include "apps/mixscope/protocol/records/PACellText.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "common/crc/Crc8.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QMutex>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace B = PAParamBlock;
namespace P = PMBusParamBlock;
namespace F = PMBusFilterBlock;
using i2ctest::BusWords;

namespace pmbustest {

// Gives upper-case hex pairs with single spaces, such as "00 0A", and an empty string for no
// bytes. The cast to uint8_t keeps a byte above 7Fh from being sign-extended, and t holds exactly
// a space, two digits and the terminator.
std::string hexOf(const QByteArray &b)
{
    std::string s;
    for (int i = 0; i < b.size(); ++i) {
        char t[4];
        std::snprintf(t, sizeof t, i ? " %02X" : "%02X", uint8_t(b.at(i)));
        s += t;
    }
    return s;
}

// One record as the table shows it; data: the data bytes (with "*" for a NAK), header: the
// command header of the cell ("" for a plain cell).
struct Row
{
    // The strings stand in the order of record cells 0 to 9, with header taken out of the data
    // cell as a field of its own. The expected rows in kFrameCases are aggregate-initialised in
    // this order, so a new field has to be added there, in rowOf, in the comparison and in the
    // printer together.
    std::string status, address, rw, ext, command, header, data, ascii, pec, error, info;
    int flags;
};

// An invalid QVariant is an empty cell and becomes "", which is how the expected rows write it.
std::string textOf(const QVariant &v) { return v.isValid() ? v.toString().toStdString() : std::string(); }

// Turns a decoded record into plain strings so that one comparison covers the whole table line.
// Cells are addressed by column number, so a change of the column order must be followed here.
Row rowOf(const PAReportRecord &r)
{
    Row row;
    row.status = textOf(r.m_cells[0]);
    row.address = smbustest::AddressText(r.m_cells[1]);
    row.rw = r.m_cells[2].isValid() ? PMBusRecordTypeName(r.m_cells[2].toInt()).toStdString() : "";
    row.ext = textOf(r.m_cells[3]);
    row.command = textOf(r.m_cells[4]);
    const QByteArray cell = r.m_cells[5].toByteArray();
    const PACellBytes split = PASplitCellBytes(cell);
    if (split.valid) {
        // In layout 3 the layout byte is followed by four header bytes, hence mid(1, 4). For a
        // VOUT_COMMAND write they read 21 00 17 02: command, VOUT_MODE mode, its parameter and the
        // data count. Other layouts leave header empty.
        if (split.layout == 3)
            row.header = hexOf(cell.mid(1, 4));
        row.data = smbustest::MarkedBytes(split);
    }
    row.ascii = textOf(r.m_cells[6]);
    row.pec = textOf(r.m_cells[7]);
    row.error = textOf(r.m_cells[8]);
    row.info = textOf(r.m_cells[9]);
    row.flags = r.m_u8Flags;
    return row;
}

// Compares the flags as well as the texts, so a row that looks right but carries different flags
// still fails.
bool operator==(const Row &a, const Row &b)
{
    return a.status == b.status && a.address == b.address && a.rw == b.rw && a.ext == b.ext &&
           a.command == b.command && a.header == b.header && a.data == b.data && a.ascii == b.ascii &&
           a.pec == b.pec && a.error == b.error && a.info == b.info && a.flags == b.flags;
}

// GoogleTest prints a Row through this operator when a comparison fails; the bars keep empty cells
// visible and countable.
std::ostream &operator<<(std::ostream &o, const Row &r)
{
    return o << "{" << r.status << "|" << r.address << "|" << r.rw << "|" << r.ext << "|" << r.command << "|"
             << r.header << "|" << r.data << "|" << r.ascii << "|" << r.pec << "|" << r.error << "|" << r.info
             << "|" << r.flags << "}";
}

// The caller lists every byte in bus order, address bytes included, because the PEC covers them
// too.
uint8_t pec(std::initializer_list<uint8_t> bytes)
{
    const std::vector<uint8_t> v(bytes);
    return Crc8::SmbusPec(v.data(), v.size());
}

using Fixture =
    patest::ModuleSessionFixture<P::kProtocolId, &PMBusModuleOps, cPMBusParam, cPMBusFilter, cPAPMBus_FWData>;

struct PMBusSession : smbusfamilytest::SMBusFamilySession<Fixture, Row, rowOf>
{
    // Decodes one bus list from a clean statistics tree, so that counts from an earlier decode in
    // the same test do not add up. The value returned is that of the first call; the second call
    // hands over no words and its result is dropped.
    int decode(const BusWords &w)
    {
        session.m_pStat->ResetTree();
        const int n = session.RunProtocolDecode(w.Data(), w.Length(), 3);
        session.RunProtocolDecode(nullptr, 0, 0);
        return n;
    }
};

using FrameCase = smbusfamilytest::BusCase<Row>;

// Address B4h (5Ah writes, B5h reads).
const uint8_t kVoutPec = pec({0xB4, 0x21, 0x00, 0x0A});
// A read's PEC runs over the write half, the repeated address byte and the data: B4 8B, then B5 00
// 0A.
const uint8_t kReadPec = pec({0xB4, 0x8B, 0xB5, 0x00, 0x0A});

// Writes a PEC as the table's PEC cell shows it, two upper-case digits, so expected rows can use
// computed values.
std::string hex2(uint8_t v)
{
    char t[4];
    std::snprintf(t, sizeof t, "%02X", v);
    return t;
}

// Each case gives a name, whether PEC checking is on, the bus traffic and the expected rows.
// Status is "0" after a START and "1" after a repeated START. Header bytes two and three are FF FF
// for VOUT commands until a VOUT_MODE has been seen; after VOUT_MODE 17h they become 00 17. In
// VOUT_COMMAND rows the ASCII text includes the command byte, so 21 00 0A shows as "!..". FEh
// takes one more byte into the extended column. A list may end without STOP or START, and its last
// frame must still appear.
const FrameCase kFrameCases[] = {
    {"VoutCommandWithPec", true,
     [](BusWords &w) { w.Start().Bytes({0xB4, 0x21, 0x00, 0x0A, kVoutPec}).Stop().Start(); },
     {{"0", "5A", "Wr", "", "VOUT_COMMAND (21)", "21 FF FF 02", "00 0A", "!..", hex2(kVoutPec), "", "", 3}}},
    {"ReadWithRepeatedStart", true,
     [](BusWords &w) { w.Start().Bytes({0xB4, 0x8B}).Restart().Bytes({0xB5, 0x00, 0x0A, kReadPec}).Stop().Start(); },
     {{"0", "5A", "Wr", "", "READ_VOUT (8B)", "", "", "", "", "", "", 3},
      {"1", "5A", "Rd", "", "", "8B FF FF 02", "00 0A", "..", hex2(kReadPec), "", "", 2}}},
    {"AddressAloneWithTimeout", false, [](BusWords &w) { w.Start().Byte(0xB4).Event(14).Stop().Start(); },
     {{"0", "5A", "Wr", "", "", "", "", "", "", "", "", 0}}},
    {"BadPec", true, [](BusWords &w) { w.Start().Bytes({0xB4, 0x21, 0x00, 0x0A, uint8_t(kVoutPec ^ 1)}).Stop().Start(); },
     {{"0", "5A", "Wr", "", "VOUT_COMMAND (21)", "21 FF FF 02", "00 0A", "!..", hex2(kVoutPec ^ 1), "PEC", "", 0}}},
    {"PecOffKeepsLastByte", false, [](BusWords &w) { w.Start().Bytes({0xB4, 0x21, 0x00, 0x0A}).Stop().Start(); },
     {{"0", "5A", "Wr", "", "VOUT_COMMAND (21)", "21 FF FF 02", "00 0A", "!..", "", "", "", 3}}},
    {"ReadBeforeAnyWrite", false, [](BusWords &w) { w.Start().Bytes({0xB5, 0x12, 0x34}).Stop(); },
     {{"0", "5A", "Rd", "", "", "", "12 34", ".4", "", "", "", 2}}},
    {"NakedDataAndClockStretching", false,
     [](BusWords &w) { w.Start().Byte(0xB4, true).Event(13).Byte(0x78).Byte(0x41, true).Stop(); },
     {{"0", "5A*", "Wr", "", "STATUS_BYTE (78)", "78 78 00 01", "41*", "xA", "", "", "Clock Stretching", 3}}},
    {"ExtendedCommand", false, [](BusWords &w) { w.Start().Bytes({0xB4, 0xFE, 0x05, 0x11}).Stop(); },
     {{"0", "5A", "Wr", "5", "MFR_SPECIFIC_COMMAND_EXT (FE)", "FE FE 00 01", "11", "...", "", "", "", 3}}},
    {"BytesBeforeAnyStart", false, [](BusWords &w) { w.Bytes({0xB4, 0x03}).Start().Bytes({0x20, 0x99}); },
     {{"0", "5A", "Wr", "", "CLEAR_FAULTS (03)", "", "", ".", "", "", "", 3},
      {"0", "10", "Wr", "", "MFR_ID (99)", "", "", ".", "", "", "", 3}}},
    {"VoutModeThenCommand", false,
     [](BusWords &w) { w.Start().Bytes({0xB4, 0x20, 0x17}).Start().Bytes({0xB4, 0x21, 0x00, 0x0A}); },
     {{"0", "5A", "Wr", "", "VOUT_MODE (20)", "20 20 00 01", "17", " .", "", "", "", 3},
      {"0", "5A", "Wr", "", "VOUT_COMMAND (21)", "21 00 17 02", "00 0A", "!..", "", "", "", 3}}},
};

SMBUS_FAMILY_BUS_CASES(PMBusFrames, PMBusSession, FrameCase, kFrameCases);

// The address and 1024 data bytes make 1025 bytes, which the decoder drops as a whole. The short
// frame after it must still decode, so the oversized one may not disturb what follows.
TEST_F(PMBusSession, FrameOf1025BytesIsLost)
{
    BusWords w;
    w.Start().Byte(0xB4);
    for (int i = 0; i < 1024; ++i)
        w.Byte(uint8_t(i));
    w.Start().Bytes({0xB4, 0x01, 0x80}).Stop();
    decode(w);
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(rowOf(*list.GetAt(0)).command, "OPERATION (01)");
    // The lost frame left no end in the statistics: only the second one is counted in "Length".
    const PAStatList &t = *session.GetStatData(0);
    // Guards the indexing below: one address gives four nodes, the bus, the address, Read and
    // Write, with the address at index 1.
    ASSERT_GE(t.size(), 4);
    EXPECT_EQ((*t[1].children)[cI2CFamilyStat::kLength].value1, 1);
}

TEST_F(PMBusSession, PecOfTheReadCoversBothHalves)
{
    // A PEC computed over the read half alone fails: the check spans the repeated START.
    setPec(true);
    BusWords w;
    // The bytes are those of ReadWithRepeatedStart except for the PEC, which is kReadPec there and
    // passes. The differing last byte is therefore the only cause of the error.
    w.Start().Bytes({0xB4, 0x8B}).Restart().Bytes({0xB5, 0x00, 0x0A, pec({0xB5, 0x00, 0x0A})}).Stop().Start();
    decode(w);
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(rowOf(*list.GetAt(1)).error, "PEC");
}

// Passes the module's own CheckPec to the shared comparison, so what is tested is the function the
// module offers and not just the Crc8 helper. The lists include a lone zero byte, whose CRC is 0
// because the register starts at 0.
TEST(PMBusPec, AgreesWithCrcmod)
{
    smbusfamilytest::ExpectPecAgreesWithCrcmod(
        {{0xB4, 0x21, 0x00, 0x0A}, {0x16, 0x09, 0x17, 0x34, 0x12}, {0x00}, {0xFF, 0xFF}}, &cPAPMBus_FWData::CheckPec);
}

// ---- Detail text ------------------------------------------------------------------------------

QString detail(uint32_t header, std::vector<uint8_t> data, const QByteArray &previous = QByteArray(),
               bool status = false, bool read = false)
{
    // The formatter expects the data bytes followed by one NAK flag for each of them: 42 80 is
    // passed as 42 80 00 00, both bytes acknowledged.
    QByteArray own(reinterpret_cast<const char *>(data.data()), int(data.size()));
    own += QByteArray(int(data.size()), '\0');   // the NAK flags
    QString out;
    FormatPMBusDetailText(header, own, previous, status, read, out);
    return PAHtmlPlainText(out);
}

// Packs the four header bytes of an ordinary command, highest first: headerOf(0x79, 2) is
// 79790002h. VOUT commands carry the VOUT_MODE mode and parameter in the middle bytes instead, so
// their cases spell the header out.
uint32_t headerOf(int command, int count) { return uint32_t(command) << 24 | uint32_t(command) << 16 | uint32_t(count); }

// contains lists pieces the text must hold and absent lists pieces it must not; an empty list
// checks nothing.
struct DetailCase
{
    const char *name;
    uint32_t header;
    std::vector<uint8_t> data;
    std::vector<std::string> contains;
    std::vector<std::string> absent;
};

// Data words are little-endian, so 42 80 is 8042h: bits 6, 1 and 15 give OFF, CML and VOUT. EB20h
// has exponent 11101b = -3 and mantissa 320h = 800, and 800 / 8 = 100. For VOUT the second header
// byte selects the format: 0 linear, 1 VID, 2 direct, 3 half precision; FFh and 7 leave only the
// raw data. Linear with 17h means 2^-9, so 0A00h = 2560 gives 5.00 V. Half 4500h is 1.25 * 4 = 5.
// Revision 22h holds one nibble for each part.
const DetailCase kDetailCases[] = {
    {"StatusWord", headerOf(0x79, 2), {0x42, 0x80}, {"8042:\nOFF\nCML\nVOUT\n\n[Raw Data]"}, {"BUSY"}},
    {"Temperature2", headerOf(0x8E, 2), {0x20, 0xEB}, {"READ_TEMPERATURE_2(8E)", "100.000000 degree C"}, {}},
    {"NegativeMantissa", headerOf(0x88, 2), {0x00, 0x04}, {"-1024.000000 V"}, {}},
    {"VoutLinear", 0x21001702u, {0x00, 0x0A}, {"Voltage(5.00 V)"}, {}},
    {"VoutHalf", 0x21030002u, {0x00, 0x45}, {"Voltage(5.00 V)"}, {"-"}},
    {"VoutHalfNegative", 0x21030002u, {0x00, 0xC5}, {"Voltage(-5.00 V)"}, {}},
    {"VoutHalfInfinity", 0x21030002u, {0x00, 0x7C}, {"Voltage(inf V)"}, {}},
    {"VoutVid", 0x21010002u, {0x34, 0x12}, {"VID(1234)"}, {}},
    {"VoutDirect", 0x21020002u, {0x34, 0x12}, {"Y(1234)"}, {}},
    {"VoutBeforeVoutMode", 0x21FFFF02u, {0x00, 0x0A}, {"[Raw Data]"}, {"VOUT_COMMAND", "Voltage"}},
    {"VoutUnknownMode", 0x21070002u, {0x00, 0x0A}, {"[Raw Data]"}, {"VOUT_COMMAND"}},
    {"CapabilityWithoutLineBreak", headerOf(0x19, 1), {0xB0},
     {"b[2]:AVSBus Not Supported\n[Raw Data]", "Maximum speed:400 kHz", "Have a SMBALERT#"},
     {"Supported\n\n[Raw Data]"}},
    {"Unknown", headerOf(0x03, 1), {0x55}, {"[Raw Data]"}, {"CLEAR_FAULTS"}},
    {"Revision", headerOf(0x98, 1), {0x22}, {"Part I Rev.:1.2\nPart II Rev.:1.2"}, {}},
};

class PMBusDetails : public ::testing::TestWithParam<DetailCase>
{
};

// Both loops print the whole text on failure, since a missing piece alone does not show what the
// formatter produced instead.
TEST_P(PMBusDetails, Text)
{
    const DetailCase &c = GetParam();
    const std::string text = detail(c.header, c.data).toStdString();
    for (const std::string &s : c.contains)
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n---\n" << text;
    for (const std::string &s : c.absent)
        EXPECT_EQ(text.find(s), std::string::npos) << s << "\n---\n" << text;
}

// GoogleTest uses the case names as test name suffixes, so they must be unique and hold no spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, PMBusDetails, ::testing::ValuesIn(kDetailCases),
                         [](const ::testing::TestParamInfo<DetailCase> &i) { return std::string(i.param.name); });

// A count of 0 in the header's low byte ends in an empty text, without even the "[Raw Data]" part
// that an unknown command still gets.
TEST(PMBusDetail, DataCountZeroGivesNothing)
{
    QString out;
    FormatPMBusDetailText(headerOf(0x79, 0), QByteArray(), QByteArray(), false, false, out);
    EXPECT_TRUE(out.isEmpty());
}

TEST(PMBusDetail, PagePlusReadTakesPageAndCommandFromTheWriteHalf)
{
    // The write half's cell: header, layout byte 2, then block count 2, page 3, command 8Bh.
    QByteArray previous("\x03\x06\x06\x00\x03\x02\x02\x03\x8B\x00\x00\x00", 12);
    // The first three expected lines come from the write half's 02 03 8B and the last three from
    // this cell's own 02 00 0A. The write half's array is built with an explicit length of 12
    // because its zero bytes would otherwise end the string early.
    const std::string text = detail(headerOf(0x06, 3), {0x02, 0x00, 0x0A}, previous, true, true).toStdString();
    EXPECT_NE(text.find("BLOCK COUNT=2\nPAGE NUMBER=03\nCOMMAND CODE=8B\nBLOCK COUNT=2\nLOWER DATA BYTE=00\nUPPER DATA BYTE=0A\n"),
              std::string::npos)
        << text;
}

// The value formats against a Python model: LINEAR11 words, ULINEAR16 with VOUT_MODE exponents
// and IEEE half precision through struct 'e'.
TEST(PMBusDetail, FormatsAgreeWithPython)
{
    // The words cover the ends of both fields: 7BFFh has the largest exponent and mantissa, 15 and
    // 1023, 8001h the smallest exponent, -16, 07FFh the mantissa -1 and 0400h the mantissa -1024.
    // D3E8h is an ordinary value, 1000 * 2^-6 = 15.625.
    const uint16_t linear[] = {0xEB20, 0x0000, 0x07FF, 0x0400, 0xF801, 0x7BFF, 0x8001, 0xD3E8, 0x1234};
    // Among these are the smallest subnormal 0001h, the largest finite value 7BFFh = 65504, and
    // B800h = -0.5.
    const uint16_t halves[] = {0x4500, 0xC500, 0x3C00, 0x0001, 0x7BFF, 0x3555, 0xB800};
    // Five-bit two's complement: 17h is -9, 1Fh is -1, 0Fh is 15, 10h is -16 and 1Ah is -6.
    const uint8_t exponents[] = {0x17, 0x1F, 0x00, 0x0F, 0x10, 0x1A};
    // lin() is the LINEAR11 model: it sign-extends the upper five bits as exponent and the lower
    // eleven as mantissa. It is written apart from the C++ code so that both sides do not share
    // one mistake.
    std::string script = (
        "import struct\n"
        "def lin(w):\n"
        "    n=(w>>11)&31\n"
        "    n=n-32 if n&16 else n\n"
        "    y=w&0x7FF\n"
        "    y=y-2048 if y&0x400 else y\n"
        "    return y*2.0**n\n");
    // Every loop pass adds one print to the script and one entry here, in the same order. The
    // final comparison pairs them by index, so the two must stay in step.
    std::vector<std::string> mine;
    for (uint16_t w : linear) {
        script += "print('%f V' % lin(" + std::to_string(w) + "))\n";
        const std::string t = detail(headerOf(0x88, 2), {uint8_t(w), uint8_t(w >> 8)}).toStdString();
        // The value stands alone on the line after the title's colon; the cut runs from there to
        // the next line break.
        const size_t at = t.find(":\n");
        mine.push_back(t.substr(at + 2, t.find('\n', at + 2) - at - 2));
    }
    for (uint8_t e : exponents) {
        // The word stays at 2560 while the exponent varies, so the results run from 2560 * 2^-16,
        // printed as 0.04, up to 2560 * 2^15.
        const uint16_t w = 0x0A00;
        script += "n=" + std::to_string(e) + "\nn=n-32 if n&16 else n\nprint('Voltage(%0.2f V)' % (" + std::to_string(w) + "*2.0**n))\n";
        const std::string t =
            detail(0x21000002u | uint32_t(e) << 8, {uint8_t(w), uint8_t(w >> 8)}).toStdString();
        // If the text has no voltage, the whole text is stored instead, so the comparison fails
        // and shows it.
        const size_t at = t.find("Voltage(");
        mine.push_back(at == std::string::npos ? t : t.substr(at, t.find('\n', at) - at));
    }
    for (uint16_t w : halves) {
        const std::string n = std::to_string(w);
        // The Python side takes the sign from bit 15 and formats the magnitude after a written
        // minus sign, so B800h prints as Voltage(-0.50 V).
        script += "v=struct.unpack('<e',struct.pack('<H'," + n + "))[0]\n"
                  "print(('Voltage(-%0.2f V)' % -v) if " + n + " & 0x8000 else ('Voltage(%0.2f V)' % v))\n";
        const std::string t = detail(0x21030002u, {uint8_t(w), uint8_t(w >> 8)}).toStdString();
        const size_t at = t.find("Voltage(");
        mine.push_back(at == std::string::npos ? t : t.substr(at, t.find('\n', at) - at));
    }
    // All models run in one Python process, started once after the script is complete.
    const jxtest::PythonRun run = jxtest::RunPython({QStringLiteral("-c"), QString::fromStdString(script)});
    ASSERT_TRUE(run.ok()) << run;
    // trimmed() removes the last line break, which would otherwise split off an empty extra line
    // and upset the count below.
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    // Must stop the test here: the loop indexes lines by the length of mine.
    ASSERT_EQ(lines.size(), int(mine.size()));
    for (size_t i = 0; i < mine.size(); ++i)
        EXPECT_EQ(mine[i], lines[int(i)].toStdString()) << i;
}

TEST(PMBusDetail, CommandNames)
{
    EXPECT_STREQ(PMBusCommandName(0x21), "VOUT_COMMAND");
    EXPECT_STREQ(PMBusCommandName(0x0A), "Reserved");
    EXPECT_STREQ(PMBusCommandName(0xB3), "USER_DATA_03");
    EXPECT_STREQ(PMBusCommandName(0xD5), "MFR_SPECIFIC_D5");
    EXPECT_STREQ(PMBusCommandName(0xC3), "Reserved");
    EXPECT_STREQ(PMBusCommandName(0xFF), "PMBUS_COMMAND_EXT");
    // The width selects the meaning. Five bits are an exponent and come back as a power of two,
    // 1Dh = -3 giving 0.125. Eleven bits are a signed mantissa, where 7FFh is -1 and 3FFh, with
    // the sign bit clear, stays 1023. The eight-bit call returns its value unchanged.
    EXPECT_DOUBLE_EQ(PMBusDecodeLinearField(0x1D, 5), 0.125);
    EXPECT_DOUBLE_EQ(PMBusDecodeLinearField(0x7FF, 11), -1.0);
    EXPECT_DOUBLE_EQ(PMBusDecodeLinearField(0x3FF, 11), 1023.0);
    EXPECT_DOUBLE_EQ(PMBusDecodeLinearField(77, 8), 77.0);
}

// ---- Statistics -------------------------------------------------------------------------------

TEST_F(PMBusSession, StatisticsTree)
{
    // Three frames: a write of three bytes to 5Ah, a read of 5Ah that ends after its address, and
    // a one-byte write to 10h.
    BusWords w;
    w.Start().Bytes({0xB4, 0x01, 0x02, 0x03}).Stop();
    w.Start().Bytes({0xB5}).Stop();
    w.Start().Bytes({0x20, 0x10}).Stop();
    decode(w);
    const PAStatList &t = *session.GetStatData(0);
    // The bus node plus three nodes for each of the two addresses: the address itself, Read and
    // Write.
    ASSERT_EQ(t.size(), 7);
    EXPECT_EQ(QString::fromLatin1(t[0].szName), QStringLiteral("PMBus Bus"));
    EXPECT_EQ(t[0].parentId, 2);
    EXPECT_EQ(QString::fromLatin1(t[1].szName), QStringLiteral("7 bit Address: 5A"));
    // value1 counts frames and value2 bytes after the address: two frames, and only the write's 01
    // 02 03 add bytes.
    EXPECT_EQ(t[1].value1, 2);
    EXPECT_EQ(t[1].value2, 3);
    EXPECT_EQ(QString::fromLatin1(t[2].szName), QStringLiteral("Read"));
    EXPECT_EQ(t[2].value1, 1);
    EXPECT_EQ(QString::fromLatin1(t[3].szName), QStringLiteral("Write"));
    EXPECT_EQ(t[3].value1, 1);
    EXPECT_EQ(t[3].value2, 3);
    const PAStatList &d = *t[1].children;
    EXPECT_EQ(d[cI2CFamilyStat::kLength].value1, 1);   // the address-only read adds no length
    EXPECT_EQ(d[cI2CFamilyStat::kLength].value2, 3);
    EXPECT_EQ(d[cI2CFamilyStat::kBucket16].value1, 1);
    // Address bytes count here as well: four acknowledged bytes of the write and one of the read
    // make 5.
    EXPECT_EQ(d[cI2CFamilyStat::kAck].value2, 5);
    EXPECT_EQ(d[cI2CFamilyStat::kAcknowledgement].value1, 2);
    EXPECT_EQ(QString::fromLatin1(t[4].szName), QStringLiteral("7 bit Address: 10"));
    // A reset takes out the address nodes and leaves the bus node alone.
    session.m_pStat->ResetTree();
    EXPECT_EQ(session.GetStatData(0)->size(), 1);
}

// In 8-bit mode 5Ah and 5Bh are the write and read forms of one address, 5Ah >> 1 = 2Dh. The tree
// therefore has one address node for both frames, four nodes in all, while the table's address
// cell keeps the 8-bit value.
TEST_F(PMBusSession, EightBitModeNamesTheSevenBitAddress)
{
    B::Put<int32_t>(block(), P::kAddrMode, 1);
    BusWords w;
    w.Start().Bytes({0x5A, 0x01}).Stop().Start().Bytes({0x5B, 0x01}).Stop();
    decode(w);
    const PAStatList &t = *session.GetStatData(0);
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(QString::fromLatin1(t[1].szName), QStringLiteral("7 bit Address: 2D"));
    EXPECT_EQ(rowOf(*list.GetAt(0)).address, "5A");
}

// ---- Filter -----------------------------------------------------------------------------------

TEST_F(PMBusSession, FilterRulesInListOrder)
{
    setPec(true);
    BusWords w;
    w.Start().Bytes({0xB4, 0x21, 0x00, 0x0A, kVoutPec}).Stop();                 // 0: write, good PEC
    w.Start().Bytes({0xB4, 0x21, 0x00, 0x0A, uint8_t(kVoutPec ^ 1)}).Stop();    // 1: write, bad PEC
    w.Start().Bytes({0xB5, 0x00}).Stop();                                       // 2: read
    w.Start().Byte(0x20, true).Stop();                                          // 3: NACKed 10h
    // The last frame is followed by one more START, which closes it.
    w.Start();
    decode(w);
    ASSERT_EQ(list.GetCount(), 4u);
    struct Case
    {
        const char *name;
        std::function<void(uint8_t *)> set;
        std::vector<bool> kept;
    };
    // A rule removes the rows it matches, so false in kept marks a match. WriteOnly drops rows 0,
    // 1 and 3 and leaves the read. A record without a command compares as command 0, which is why
    // CommandZero drops rows 2 and 3. Rows 2 and 3 match neither PEC rule, so both rules leave
    // them in.
    const Case cases[] = {
        {"Off", [](uint8_t *) {}, {true, true, true, true}},
        {"WriteOnly", [](uint8_t *b) { B::Put<int32_t>(b, F::kWrite, 3); }, {false, false, true, false}},
        {"Address5A", [](uint8_t *b) { B::Put<int32_t>(b, F::kAddr, 0x5A); b[F::kAddrOn] = 1; }, {false, false, false, true}},
        {"NotAddress5A", [](uint8_t *b) { B::Put<int32_t>(b, F::kAddr, 0x5A); B::Put<int32_t>(b, F::kAddrNot, 1); b[F::kAddrOn] = 1; },
         {true, true, true, false}},
        {"CommandZero", [](uint8_t *b) { b[F::kCmdOn] = 1; }, {true, true, false, false}},
        {"Command21", [](uint8_t *b) { B::Put<int32_t>(b, F::kCmd, 0x21); b[F::kCmdOn] = 1; }, {false, false, true, true}},
        {"ValidPec", [](uint8_t *b) { b[F::kValidPec] = 1; }, {false, true, true, true}},
        {"InvalidPec", [](uint8_t *b) { b[F::kInvalidPec] = 1; }, {true, false, true, true}},
        {"AddressAcked", [](uint8_t *b) { b[F::kAcked] = 1; }, {false, false, false, true}},
        {"AddressNacked", [](uint8_t *b) { b[F::kNacked] = 1; }, {true, true, true, false}},
    };
    for (const Case &c : cases) {
        // Loading null puts the filter back to its defaults; without it the rules of earlier cases
        // would pile up.
        filter().LoadFilter(nullptr);
        uint8_t *b = filter().Block();
        // The active byte is set for every case but Off, which runs on the block just as the load
        // left it.
        if (std::string(c.name) != "Off")
            b[cProtocolFilter::kOnOffset] = 1;
        c.set(b);
        std::vector<bool> kept;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            kept.push_back(session.RecordPasses(list.GetAt(i), 0));
        EXPECT_EQ(kept, c.kept) << c.name;
    }
}

// ---- Blocks -----------------------------------------------------------------------------------

TEST_F(PMBusSession, BlocksReadBackByPython)
{
    // User channels 3 and 5, PEC on, 8-bit mode; stretching and timeout checks, 100000 ns.
    expectBlocksReadBackByPython("apps/mixscope/protocol/modules/pmbus/tests/pmbus_blocks.py", "pmbus", "PMBus", {},
                                 [](uint8_t *b) {
                                     b[P::kExtPort] = 0;
                                     B::Put<int32_t>(b, P::kScl, 3);
                                     B::Put<int32_t>(b, P::kSda, 5);
                                     B::Put<int32_t>(b, P::kPecOn, 1);
                                     B::Put<int32_t>(b, P::kAddrMode, 1);
                                     b[P::kStretchCheck] = b[P::kTimeoutCheck] = 1;
                                     B::Put<int32_t>(b, P::kTimeoutNs, 100000);
                                     // The settings page normally writes the period on OK. No page
                                     // runs here, so the value belonging to 50 MHz is set by hand.
                                     B::Put<int32_t>(b, P::kPeriodNs, 20);
                                 });
}

TEST_F(PMBusSession, ShortHardwareBufferWritesOnlyTheTag)
{
    uint8_t hw[390];
    expectShortHardwareBufferWritesOnlyTheTag("PMBus", hw);
    // The byte still holds the fill value, which shows that nothing was written this far into the
    // buffer. The array itself starts uninitialised, so the check relies on the helper having
    // filled it.
    EXPECT_EQ(hw[388], 0xAA);
}

TEST_F(PMBusSession, StoredEightBitModeSwitchesTheAddressTitle)
{
    char title[64] = {};
    ASSERT_TRUE(session.ColumnTitle(2, title, false));
    EXPECT_STREQ(title, "Address(7b)");
    // Works on a copy, so the session's own block still says 7-bit until SetParamBlock takes the
    // changed one over. The title must follow the stored mode without any page being opened.
    std::vector<uint8_t> stored(block(), block() + P::kSize);
    B::Put<int32_t>(stored.data(), P::kAddrMode, 1);
    session.SetParamBlock(stored.data());
    ASSERT_TRUE(session.ColumnTitle(2, title, false));
    EXPECT_STREQ(title, "Address(8b)");
    // Record type 3 is a write, the same number the filter's write rule stores, and type 1 a
    // repeated START. A code without a name gives an empty string.
    EXPECT_EQ(PMBusRecordTypeName(3), QStringLiteral("Wr"));
    EXPECT_EQ(PMBusRecordTypeName(1), QStringLiteral("Repeat Start"));
    EXPECT_TRUE(PMBusRecordTypeName(7).isEmpty());
}

TEST_F(PMBusSession, DefaultsAndNullLoad)
{
    const uint8_t *b = block();
    EXPECT_EQ(B::Get<uint32_t>(b, B::kProtocolId), 2350u);
    EXPECT_EQ(b[P::kExtPort], 1);
    EXPECT_EQ(B::Get<int32_t>(b, P::kScl), 14);
    EXPECT_EQ(B::Get<int32_t>(b, P::kSda), 15);
    EXPECT_EQ(B::Get<uint16_t>(b, B::kThreshold134), 1600);
    EXPECT_EQ(B::Get<uint64_t>(b, B::kSampleRate), 50000000u);
    EXPECT_EQ(B::Get<int32_t>(b, P::kPecOn), 0);
    EXPECT_EQ(b[B::kLaSideCapture], 1);
}

TEST_F(PMBusSession, EmptyBlockParsesNothing)
{
    // A null pointer goes with a length of 0 and the same last argument that decode() passes for
    // real words; the record count must be 0.
    EXPECT_EQ(session.RunProtocolDecode(nullptr, 0, 3), 0);
}

} // namespace pmbustest
