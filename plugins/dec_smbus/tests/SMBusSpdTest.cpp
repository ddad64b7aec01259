// The SPD interpreter over whole transfers as the transaction report hands them to it (the byte
// number, then the bytes read from it): the byte's name for the chosen memory type, the decoded
// text of the first byte after it, the scratch that carries module type, saved low bytes and
// timebases from one transfer to the next, and the byte names' particular spellings.
#include "plugins/dec_smbus/interp/Jep106.h"
#include "plugins/dec_smbus/interp/SpdNames.h"
#include "plugins/dec_smbus/interp/VoSPD.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <unistd.h>

#include <string>
#include <vector>

using namespace SMBus;

namespace {

enum : int { kDdr4 = 0, kDdr3 = 1, kDdr2 = 2, kDdr = 3, kSdram = 4 };

std::vector<std::string> spdLines(VoSPD &spd, int memoryType, const std::vector<int> &bytes)
{
    spd.Reset();
    std::vector<std::string> lines;
    int state = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        InterpretCall call;
        call.index = int(i);
        call.value = bytes[i];
        call.count = int(bytes.size());
        call.memoryType = memoryType;
        state = spd.Interpret(call, state, lines);
    }
    return lines;
}

// The decoded line of one byte (the second line of a two-byte transfer).
std::string decoded(VoSPD &spd, int memoryType, int byte, int value)
{
    const std::vector<std::string> lines = spdLines(spd, memoryType, {byte, value});
    return lines.size() == 2 ? lines[1] : "(" + std::to_string(lines.size()) + " lines)";
}

} // namespace

TEST(SMBusSpdTest, TransfersMakeANameLineAndOneDecodedLine)
{
    VoSPD spd;
    EXPECT_EQ(spdLines(spd, kDdr4, {0x01, 0x11}),
              (std::vector<std::string>{"00 [7:0] SPD Revision(01)", "01 [7:0] Revsion 1.1"}));
    EXPECT_EQ(spdLines(spd, kSdram, {0x01, 0x08}),
              (std::vector<std::string>{"00 [7:0] Total number of Bytes in SPD device(01)", "01 [7:0] 256 Bytes"}));
    // An address-setting write: the name only.
    EXPECT_EQ(spdLines(spd, kDdr4, {0x12}), (std::vector<std::string>{"00 [7:0] SDRAM Minimum Cycle Time(tCKAVGmin)(12)"}));
    // A sequential read: only the first data byte is decoded.
    EXPECT_EQ(spdLines(spd, kDdr4, {0x12, 0x0A, 0x0D, 0xF8, 0x0F, 0x00, 0x00, 0x6E, 0x6E}),
              (std::vector<std::string>{"00 [7:0] SDRAM Minimum Cycle Time(tCKAVGmin)(12)", "01 [7:0] 1.25 ns (DDR4-1600)"}));
    // A current-address read: the first data byte is taken as the byte number.
    EXPECT_EQ(spdLines(spd, kDdr4, {0x02, 0x0C}),
              (std::vector<std::string>{"00 [7:0] Key Byte/DRAM Device Type(02)", "01 [7:0] DDR4 SDRAM"}));
    EXPECT_EQ(spdLines(spd, kDdr4, {0xFF}), (std::vector<std::string>{"00 [7:0] Reserved/CRC for SPD Block 1, MSB(FF)"}));
    // The selection decides, never the data: DDR3 contents with DDR4 chosen read as DDR4.
    EXPECT_EQ(decoded(spd, kDdr4, 0x02, 0x0B), "01 [7:0] DDR3 SDRAM");
    EXPECT_EQ(decoded(spd, kDdr4, 0x03, 0x02), "01 [7:0] UDIMM/Not hybrid/Not hybrid");
    // Memory-type indexes without tables give no lines.
    EXPECT_TRUE(spdLines(spd, 5, {0x01, 0x11}).empty());
    EXPECT_TRUE(spdLines(spd, 15, {0x01, 0x11}).empty());
}

TEST(SMBusSpdTest, ByteDecodersOfEachMemoryType)
{
    struct Case {
        int type, byte, value;
        const char *text;
    };
    const std::vector<Case> cases = {
        {kDdr4, 0, 0x23, "384/512"},
        {kDdr4, 1, 0xFF, "Revision Undefined"},
        {kDdr4, 4, 0x45, "Density = 8Gb;Bank Addr = 2(4 banks);Bank Group Bits =1(2 bank group)"},
        {kDdr4, 5, 0x19, "Col = 10 Bits Row = 15 Bits"},
        {kDdr4, 12, 0x09, "Device Width = 8 bits;Number of Ranks = 2 Package Ranks;Rank Mix = Symmetrical"},
        {kDdr4, 13, 0x0B, "Primary Bus Width = 64 bits;Bus Width Extension = 8 bits ECC"},
        {kDdr4, 18, 0x0A, "1.25 ns (DDR4-1600)"},
        {kDdr4, 18, 0x0B, "--"},
        {kDdr4, 19, 13, "1.600 ns"},
        {kDdr4, 20, 0x81, "Actual CAS Latencies supported = 7,14,"},
        {kDdr4, 23, 0x80, "Actual CAS Latencies supported = 54,"},
        {kDdr4, 23, 0x00, "Actual CAS Latencies supported = --"},
        {kDdr4, 24, 110, "13.750 ns"},
        {kDdr4, 60, 0x28, "Nibble Map=DQ4; DQ5; DQ6; DQ7"},
        {kDdr4, 60, 0x19, "Reserved"},
        {kDdr4, 60, 0x00, "Bit Map not specified"},
        {kDdr4, 120, 151, "-0.105 ns"},
        {kDdr4, 120, 152, "--"},
        {kDdr4, 128, 0x11, "11"}, // no module type read yet as DDR4
        {kDdr3, 4, 0x03, "Density = 2Gb Bank Addr = 3(8 banks)"},
        {kDdr3, 9, 0x11, "Timebase: 1.00 ps"},
        {kDdr3, 9, 0x10, "Timebase: Undefined"},
        {kDdr3, 14, 0xFE, "Actual CAS Latencies supported = 5, 6, 7, 8, 9, 10, 11"},
        {kDdr3, 15, 0xC0, "Actual CAS Latencies supported = 18, Reserved"},
        {kDdr3, 128, 'K', "'K'"},
        {kDdr2, 9, 0x3A, "3.25 ns"},
        {kDdr2, 12, 0x82, "Reduced(.5x)...7.8us"},
        {kDdr2, 12, 0x02, "--"},
        {kDdr2, 18, 0x84, "CAS Latency = 2, 7"},
        {kDdr2, 18, 0x03, "CAS Latency = "},
        {kDdr2, 18, 0x00, "CAS Latency = TBD"},
        {kDdr2, 49, 0x29,
         "Support high temperature self-refresh entry.  Double refresh isn't required.  3.00 degree C"},
        {kDdr2, 47, 0xF3, "Tcasemax:Exceed 30 degree C. "},
        {kDdr2, 47, 0x25, "Tcasemax:4 degree C. DT4R4W:2.00 degree C"},
        {kDdr2, 50, 255, "Exceed 25.5 degree C"},
        {kDdr2, 11, 0x02, "ECC"},
        {kDdr, 11, 0x01, "Parity"},
        {kDdr, 17, 4, "Number of Banks = 4"},
        {kDdr, 19, 0x00, "CS#Latency "},
        {kDdr, 19, 0x01, "CS#Latency = 0"},
        {kDdr, 31, 0x40, "256 MB"},
        {kDdr, 62, 0x10, "Revision 1.0"},
        {kSdram, 0, 128, "--"},
        {kSdram, 0, 0xFF, "Number SPD Bytes = 255"},
        {kSdram, 2, 4, "SDRAM"},
        {kSdram, 93, 5, "Year: 2005"},
    };
    for (const Case &c : cases) {
        VoSPD spd;
        EXPECT_EQ(decoded(spd, c.type, c.byte, c.value), std::string("01 [7:0] ") + c.text)
            << "type " << c.type << " byte " << c.byte << " value " << c.value;
    }
}

// A "*" in a decoded text keeps only what follows it on the line.
TEST(SMBusSpdTest, MarkedTextShowsItsTail)
{
    VoSPD spd;
    EXPECT_EQ(decoded(spd, kDdr3, 31, 0x85), "PASR is supported!");
    EXPECT_EQ(decoded(spd, kDdr3, 31, 0x05), "01 [7:0] 0-95 degree C Supported!1X refresh rate from 85-95 degree C!ASR is supported!");
}

// The decoder scratch outlives transfers: the module type, saved low bytes and the DDR3 timebase.
TEST(SMBusSpdTest, ScratchCarriesFromOneTransferToTheNext)
{
    VoSPD spd;
    EXPECT_EQ(decoded(spd, kDdr4, 2, 12), "01 [7:0] DDR4 SDRAM");
    EXPECT_EQ(decoded(spd, kDdr4, 3, 0x01), "01 [7:0] RDIMM/Not hybrid/Not hybrid");
    EXPECT_EQ(decoded(spd, kDdr4, 131, 0x05),
              "01 [7:0] # of Registers used on RDIMM = 1 register; # of rows of DRAMs on RDIMM = 1 row; Register Type = "
              "DDR4RCD01");
    EXPECT_EQ(decoded(spd, kDdr4, 2, 11), "01 [7:0] DDR3 SDRAM");
    EXPECT_EQ(decoded(spd, kDdr4, 131, 0x05), "01 [7:0] 05");

    // tRFC1: the LSB saved, the MSB read twice with the same LSB; tRFC2's MSB clears it.
    EXPECT_EQ(decoded(spd, kDdr4, 30, 0x30), "01 [7:0] --");
    EXPECT_EQ(decoded(spd, kDdr4, 31, 0x11), "01 [7:0] 550.000 ns");
    EXPECT_EQ(decoded(spd, kDdr4, 31, 0x11), "01 [7:0] 550.000 ns");
    EXPECT_EQ(decoded(spd, kDdr4, 33, 0x11), "01 [7:0] 550.000 ns");
    EXPECT_EQ(decoded(spd, kDdr4, 33, 0x11), "01 [7:0] ");

    VoSPD ddr3;
    EXPECT_EQ(decoded(ddr3, kDdr3, 11, 8), "01 [7:0] "); // no dividend yet: no text, no timebase
    EXPECT_EQ(decoded(ddr3, kDdr3, 10, 1), "01 [7:0] Dividend: 1");
    EXPECT_EQ(decoded(ddr3, kDdr3, 11, 8), "01 [7:0] Divisor: 8 Timebase: 0.125 ns");
    EXPECT_EQ(decoded(ddr3, kDdr3, 12, 8), "01 [7:0] DDR3 1000 MHz Clock");
    EXPECT_EQ(decoded(ddr3, kDdr3, 16, 0x69), "01 [7:0] 13.125 ns");

    VoSPD ddr;
    EXPECT_EQ(decoded(ddr, kDdr, 6, 72), "01 [7:0] 72 Data Width");
    EXPECT_EQ(decoded(ddr, kDdr, 7, 0), "01 [7:0] Module Data Width = 72");
}

TEST(SMBusSpdTest, ByteNames)
{
    EXPECT_EQ(Spd::ByteName(kDdr4, 0x31), "Reserved(31");
    EXPECT_EQ(Spd::ByteName(kDdr4, 0x30), "Reserved(30)");
    EXPECT_EQ(Spd::ByteName(kSdram, 0x40), "Manufacturer\xA1\xA6s JEDEC ID Code(40)");
    EXPECT_EQ(Spd::ByteName(kDdr3, 0x96), "Manufacturer\xA1\xA6s Specific Data(96)");
    for (int t : {kDdr2, kDdr, kSdram}) {
        EXPECT_EQ(Spd::ByteName(t, 0x63), "Manufacturer's Specific Data(63)");
        EXPECT_EQ(Spd::ByteName(t, 0x7F), "Manufacturer's Specific Data(7F)");
    }
    const int ddr2Differs[] = {0x07, 0x0F, 0x13, 0x14, 0x24, 0x25, 0x26, 0x27, 0x28};
    for (int b = 0; b < 256; ++b) {
        const bool shared = b <= 0x28 || b >= 0x3E;
        if (shared) {
            EXPECT_EQ(Spd::ByteName(kSdram, b), Spd::ByteName(kDdr, b)) << b;
        }
        bool differs = b >= 0x2E && b <= 0x3D;
        for (int d : ddr2Differs)
            differs = differs || b == d;
        EXPECT_EQ(Spd::ByteName(kDdr2, b) != Spd::ByteName(kDdr, b), differs) << b;
    }
    EXPECT_EQ(Spd::ByteName(kDdr2, 0x24), "Write recovery time(tWR)(24)");
    EXPECT_EQ(Spd::ByteName(kDdr, 0x2E), "Reserved(2E)");
}

// The manufacturer names of the carried JEP106 banks against decode-dimms on SDRAM images whose
// manufacturer field holds each code after its bank's continuation codes, read byte by byte from
// byte 64 on. Names are compared by their first word: the standard's revisions add "(former ...)"
// notes and respell some; 0x98 of bank 1 is carried under its older name.
TEST(SMBusSpdTest, ManufacturerNamesAgreeWithDecodeDimms)
{
    if (std::system("command -v decode-dimms > /dev/null 2>&1") != 0) {
        if (std::getenv("CI"))
            FAIL() << "decode-dimms (i2c-tools) is missing";
        GTEST_SKIP() << "decode-dimms (i2c-tools) is missing";
    }
    const char *temp = std::getenv("TMPDIR");
    std::string dirTemplate = std::string(temp && *temp ? temp : "/tmp") + "/jx_jep106_XXXXXX";
    const char *dir = mkdtemp(dirTemplate.data());
    ASSERT_NE(dir, nullptr);
    // An SDRAM image decode-dimms reads whole (its timings must be set), the field at 64 to 71.
    std::vector<int> base(256, 0);
    const int head[] = {0x80, 0x08, 0x04, 0x0D, 0x0A, 0x02, 0x40, 0x00, 0x01, 0x75, 0x40, 0x00, 0x82, 0x08, 0x00, 0x00,
                        0x0E, 0x04, 0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0x3C, 0x28, 0x3C, 0x2D, 0x40};
    for (size_t i = 0; i < sizeof head / sizeof head[0]; ++i)
        base[i] = head[i];
    base[62] = 0x10;
    struct Entry {
        int bank, code;
        std::string file;
    };
    std::vector<Entry> entries;
    std::string command = "decode-dimms -x";
    for (int bank = 1; bank <= Spd::kJep106Banks; ++bank) {
        if (!Spd::Jep106BankCarried(bank))
            continue;
        for (int index = 1; index <= 126; ++index) {
            const int code = index | (__builtin_popcount(unsigned(index)) % 2 ? 0 : 0x80);
            std::vector<int> img = base;
            int sum = 0;
            for (int i = 0; i < 63; ++i)
                sum += img[size_t(i)];
            img[63] = sum & 0xFF;
            for (int k = 0; k < bank - 1; ++k)
                img[size_t(64 + k)] = 0x7F;
            img[size_t(64 + bank - 1)] = code;
            char name[4096];
            std::snprintf(name, sizeof name, "%s/b%d_%02x.hex", dir, bank, code);
            FILE *f = std::fopen(name, "w");
            ASSERT_NE(f, nullptr);
            for (int a = 0; a < 256; a += 16) {
                std::fprintf(f, "%02x:", a);
                for (int i = a; i < a + 16; ++i)
                    std::fprintf(f, " %02x", img[size_t(i)]);
                std::fprintf(f, "\n");
            }
            std::fclose(f);
            entries.push_back({bank, code, name});
            command += std::string(" ") + name;
        }
    }
    FILE *p = popen((command + " 2>/dev/null").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::map<std::string, std::string> theirs;
    std::string current;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        std::string l(line);
        if (!l.empty() && l.back() == '\n')
            l.pop_back();
        if (l.rfind("Decoding EEPROM: ", 0) == 0)
            current = l.substr(17);
        else if (l.rfind("Manufacturer ", 0) == 0 && !current.empty())
            theirs[current] = l.substr(l.find_first_not_of(' ', 12));
    }
    pclose(p);
    ASSERT_EQ(theirs.size(), entries.size());
    auto firstWord = [](std::string s) {
        s = s.substr(0, s.find_first_of(" (/"));
        for (char &c : s)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    VoSPD spd;
    for (const Entry &e : entries) {
        // Our decoder on the same field, one byte per transfer from byte 64.
        std::string ours;
        for (int k = 0; k < e.bank; ++k)
            ours = decoded(spd, kSdram, 64 + k, k + 1 < e.bank ? 0x7F : e.code).substr(9);
        EXPECT_EQ(ours, Spd::Jep106Name(e.bank, e.code));
        if (e.bank == 1 && e.code == 0x98)
            continue;
        EXPECT_EQ(firstWord(ours), firstWord(theirs[e.file])) << "bank " << e.bank << " code " << std::hex << e.code;
    }
    for (const Entry &e : entries)
        std::remove(e.file.c_str());
    rmdir(dir);
}

TEST(SMBusSpdTest, ManufacturerBanksFollowTheContinuationCodes)
{
    VoSPD spd;
    // DDR3: byte 117 gives the continuation codes, byte 118 the code.
    EXPECT_EQ(decoded(spd, kDdr3, 117, 0x80), "01 [7:0] 80");
    EXPECT_EQ(decoded(spd, kDdr3, 118, 0x2C), "01 [7:0] Micron Technology");
    EXPECT_EQ(decoded(spd, kDdr3, 117, 0x01), "01 [7:0] 01");
    EXPECT_EQ(decoded(spd, kDdr3, 118, 0x98), "01 [7:0] Kingston");
    // Older types: 0x7F bytes from byte 64 on, then the code; out of order the bank is unknown.
    EXPECT_EQ(decoded(spd, kDdr2, 64, 0x7F), "01 [7:0] 7F");
    EXPECT_EQ(decoded(spd, kDdr2, 65, 0x7F), "01 [7:0] 7F");
    EXPECT_EQ(decoded(spd, kDdr2, 66, 0x9E), "01 [7:0] Corsair");
    EXPECT_EQ(decoded(spd, kDdr2, 67, 0x2C), "01 [7:0] 2C");
    EXPECT_EQ(decoded(spd, kDdr, 64, 0xCE), "01 [7:0] Samsung");
    // A code with even parity, or one of a bank not carried, shows as its value.
    EXPECT_EQ(decoded(spd, kSdram, 64, 0x2D), "01 [7:0] 2D");
    EXPECT_EQ(Spd::Jep106Name(7, 0x01), nullptr);
    EXPECT_EQ(Spd::Jep106Name(9, 0x01), nullptr);
    EXPECT_EQ(Spd::Jep106Name(1, 0x7F), nullptr);
}

// The banks after the third: a maker's code behind three, four, five or seven continuation codes
// reads its name in DDR3 (byte 117, then 118) and in the older types' field from byte 64; the
// seventh bank is not carried, so its codes read as their values.
TEST(SMBusSpdTest, ManufacturersOfTheLaterBanksReadTheirNames)
{
    struct Case {
        int bank, code;
        const char *name;
    };
    const Case cases[] = {
        {4, 0x0B, "Nanya Technology"}, {4, 0x01, "Solectron"},       {5, 0xCD, "G Skill Intl"},
        {5, 0xEF, "Team Group Inc."},  {6, 0x9B, "Crucial Technology"}, {6, 0x02, "Patriot Memory"},
        {8, 0x01, "Siklu Communication Ltd."}, {8, 0x0B, "EKMemory"},  {7, 0x01, nullptr},
    };
    VoSPD spd;
    for (const Case &c : cases) {
        char value[16];
        std::snprintf(value, sizeof value, "01 [7:0] %02X", c.code);
        const std::string expected = c.name ? std::string("01 [7:0] ") + c.name : std::string(value);
        EXPECT_EQ(Spd::Jep106Name(c.bank, c.code) ? std::string(Spd::Jep106Name(c.bank, c.code)) : std::string(),
                  c.name ? std::string(c.name) : std::string())
            << "bank " << c.bank;
        // DDR3: byte 117 holds the continuation count with its parity bit, byte 118 the code.
        const int count = c.bank - 1;
        const int withParity = count | (__builtin_popcount(unsigned(count)) % 2 ? 0 : 0x80);
        decoded(spd, kDdr3, 117, withParity);
        EXPECT_EQ(decoded(spd, kDdr3, 118, c.code), expected) << "DDR3 bank " << c.bank;
        for (int type : {kDdr2, kDdr, kSdram}) {
            std::string last;
            for (int k = 0; k < c.bank; ++k)
                last = decoded(spd, type, 64 + k, k + 1 < c.bank ? 0x7F : c.code);
            EXPECT_EQ(last, expected) << "type " << type << " bank " << c.bank;
        }
    }
}

namespace {

// The SPD interpreter walking every row of its tables, as the descriptor walk does.
class EveryRowSpd : public VoSPD
{
protected:
    int WalkTables(const InterpretCall &call, int state, std::vector<std::string> &lines) override
    {
        return Walk(Tables(), kTables, call, state, lines);
    }
};

} // namespace

// Transfers of random bytes, detail levels, count limits and states (the address-setting byte,
// a read of several bytes, a state carried in from outside) give the same lines, states and
// scratch through the interpreter's own walk as through the walk over every row.
TEST(SMBusSpdTest, OwnWalkGivesWhatTheWalkOverEveryRowGives)
{
    VoSPD own;
    EveryRowSpd every;
    uint32_t seed = 12345;
    auto next = [&](uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    const int carried[] = {0, 0, 0, 0x1000 + 5, 0x20000 + 300, 0x2000 + 17, 0x4000 + 1, 0x10000 + 2, 7};
    for (int transfer = 0; transfer < 3000; ++transfer) {
        SCOPED_TRACE(transfer);
        if (next(8) == 0) {
            own.Reset();
            every.Reset();
        }
        const int memoryType = int(next(6));
        const int count = 1 + int(next(5));
        const int detail = int(next(4)) - 1, limit = int(next(3)) - 1;
        int a = carried[next(9)], b = a;
        std::vector<std::string> ownLines, everyLines;
        for (int i = 0; i < count; ++i) {
            InterpretCall call;
            call.index = i;
            call.value = i == 0 ? int(next(4) ? next(40) : next(256)) : int(next(256));
            call.detail = detail;
            call.countLimit = limit;
            call.count = count;
            call.memoryType = memoryType;
            a = own.Interpret(call, a, ownLines);
            b = every.Interpret(call, b, everyLines);
            ASSERT_EQ(a, b) << "byte " << i;
        }
        ASSERT_EQ(ownLines, everyLines);
        ASSERT_EQ(own.CurrentByte(), every.CurrentByte());
        ASSERT_EQ(own.scratch.savedLow, every.scratch.savedLow);
        ASSERT_EQ(own.scratch.makerByte, every.scratch.makerByte);
    }
}
