// The secure mailbox's second packet family (a 16-bit count, commands written with 0x2E and read
// with 0x2A, no decryption) in the test process: field lines of fixed, variable-length and
// bit-field rows, the output after its input, frames that are no packet; and the lines of random
// packets of every command against a Python model of the family's rules.
#include "plugins/dec_sflash/SecureMailboxDecoder.h"

#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace sflash;

namespace {

std::vector<uint8_t> packet(uint8_t command, int length, std::vector<std::pair<int, uint8_t>> bytes = {})
{
    std::vector<uint8_t> p(size_t(length), 0);
    p[0] = uint8_t(length >> 8);
    p[1] = uint8_t(length);
    p[2] = command;
    for (const auto &b : bytes)
        p[size_t(b.first)] = b.second;
    return p;
}

std::vector<std::string> run(SecureMailboxDecoder &m, uint8_t opcode, const std::vector<uint8_t> &data,
                             uint32_t address = 0x7FF000)
{
    m.OnCommand(opcode);
    m.OnAddress(address);
    for (uint8_t b : data)
        m.OnData(b);
    m.OnFrameEnd();
    std::vector<std::string> out;
    for (int i = 0; i < m.LineCount(); ++i)
        out.push_back(m.Line(i));
    return out;
}

SecureMailboxDecoder familyB()
{
    SecureMailboxDecoder m;
    m.SetEnabled(true, true);
    m.Reset(""); // no side files
    return m;
}

using Lines = std::vector<std::string>;

} // namespace

TEST(SflashSecureFamilyB, FieldLinesOfInputsAndTheirOutputs)
{
    std::vector<std::pair<int, uint8_t>> salt;
    for (int i = 0; i < 32; ++i)
        salt.push_back({12 + i, uint8_t(i)});
    salt.push_back({3, 0x01}); // variant 1: the salt key
    salt.push_back({44, 0xAB});
    salt.push_back({45, 0xCD});
    struct Case {
        const char *what;
        std::vector<uint8_t> input, output;
        Lines in, out;
    } cases[] = {
        {"PKWR salt key, its output with an error",
         packet(0x20, 46, salt),
         packet(0x00, 5, {{2, 0x44}, {3, 0x12}, {4, 0x34}}),
         {"[1-0]Count= 46(2Eh)", "[2][Input]Command= PKWR(20h) ", "[3][0]OP= 1h ", "[43-12]Write Salt Key= ",
          "00h 01h 02h 03h 04h 05h 06h 07h ", "08h 09h 0Ah 0Bh 0Ch 0Dh 0Eh 0Fh ", "10h 11h 12h 13h 14h 15h 16h 17h ",
          "18h 19h 1Ah 1Bh 1Ch 1Dh 1Eh 1Fh ", "[45-44]CRC= ABh CDh "},
         {"[1-0]Count= 5(05h)", "[Output]Command= PKWR(20h) ", "[2]ERR= CRCerr(44h) ", "[4-3]CRC= 12h 34h "}},
        {"PGWR data as long as its count, the CRC after it",
         packet(0x29, 18, {{6, 0x10}, {9, 0x04}, {12, 0xA0}, {13, 0xA1}, {14, 0xA2}, {15, 0xA3}, {16, 0x5A}, {17, 0xA5}}),
         packet(0x00, 5),
         {"[1-0]Count= 18(12h)", "[2][Input]Command= PGWR(29h) ", "[7-4]ADDR= 00h 00h 10h 00h ", "[9]WBC= 04h ",
          "[15-12]IDATA= A0h A1h A2h A3h ", "[17-16]CRC= 5Ah A5h "},
         {"[1-0]Count= 5(05h)", "[Output]Command= PGWR(29h) ", "[2]ERR= Pass(00h) ", "[4-3]CRC= 00h 00h "}},
        {"PGRD output data as long as the input's count",
         packet(0x0C, 14, {{3, 0x02}, {8, 0x00}, {9, 0x02}}),
         packet(0x00, 39, {{35, 0x61}, {36, 0x62}, {37, 0xC1}, {38, 0xC2}}),
         {"[1-0]Count= 14(0Eh)", "[2][Input]Command= PGRD(0Ch) ",
          "[3][1]OP= with OutMAC when access Configuration Memory(1h) ", "[7-5]ADDR= 00h 00h 00h ",
          "[9-8]RBC= 00h 02h ", "[11]Session ID= 00h ", "[13-12]CRC= 00h 00h "},
         {"[1-0]Count= 39(27h)", "[Output]Command= PGRD(0Ch) ", "[2]ERR= Pass(00h) ", "[34-3]OMAC= ",
          "00h 00h 00h 00h 00h 00h 00h 00h ", "00h 00h 00h 00h 00h 00h 00h 00h ", "00h 00h 00h 00h 00h 00h 00h 00h ",
          "00h 00h 00h 00h 00h 00h 00h 00h ", "[36-35]ODATA= 61h 62h ", "[38-37]CRC= C1h C2h "}},
        {"SPRWR policy fields by name",
         packet(0x28, 14, {{9, 0xC7}}),
         packet(0x00, 5),
         {"[1-0]Count= 14(0Eh)", "[2][Input]Command= SPRWR(28h) ", "[11-8]SPF[31:0]= 00h C7h 00h 00h ",
          "  SPF[3:0]= C(0e,2s)(00h) ", "  SPF[9:4]= P-256(00h) ", "  SPF[15:10]= HMAC256(00h) ",
          "  SPF[21:16]= AES-GCM 128(07h) ", "  SPF[25:22]= 2^16=64K(03h) ", "  SPF[31:26]= Reserved(00h) ",
          "[13-12]CRC= 00h 00h "},
         {"[1-0]Count= 5(05h)", "[Output]Command= SPRWR(28h) ", "[2]ERR= Pass(00h) ", "[4-3]CRC= 00h 00h "}},
        {"LKD of a key: its KID row, not the zone's",
         packet(0x14, 14, {{3, 0x07}, {9, 0x05}}),
         packet(0x00, 5, {{2, 0xA0}}),
         {"[1-0]Count= 14(0Eh)", "[2][Input]Command= LKD(14h) ", "[3][2:0]OP= set the KeyConfig[KID](07h) ",
          "[9][KID]= 05h ", "[13-12]CRC= 00h 00h "},
         {"[1-0]Count= 5(05h)", "[Output]Command= LKD(14h) ", "[2]ERR= LKDerr(A0h) ", "[4-3]CRC= 00h 00h "}},
        {"KCONF: one-bit options only where set, its 32-byte OMAC",
         packet(0x24, 14, {{3, 0x20}, {11, 0x09}}),
         packet(0x00, 37),
         {"[1-0]Count= 14(0Eh)", "[2][Input]Command= KCONF(24h) ", "[3][5]OP= Include the Global NVM MC(1h) ",
          "[11]Session ID= 09h ", "[13-12]CRC= 00h 00h "},
         {"[1-0]Count= 37(25h)", "[Output]Command= KCONF(24h) ", "[2]ERR= Pass(00h) ", "[34-3]OMAC= ",
          "00h 00h 00h 00h 00h 00h 00h 00h ", "00h 00h 00h 00h 00h 00h 00h 00h ", "00h 00h 00h 00h 00h 00h 00h 00h ",
          "00h 00h 00h 00h 00h 00h 00h 00h ", "[36-35]CRC= 00h 00h "}},
    };
    for (const Case &c : cases) {
        SecureMailboxDecoder m = familyB();
        EXPECT_EQ(run(m, 0x2E, c.input), c.in) << c.what;
        EXPECT_EQ(run(m, 0x2A, c.output), c.out) << c.what;
        // An output links one input: a second read of the window is no packet.
        EXPECT_EQ(run(m, 0x2A, c.output), Lines{}) << c.what;
    }
}

// A count that is not the frame's length, an unknown command, an output without its input and a
// frame outside the window give no lines; a written frame that is no packet is a plain write
// into the image.
TEST(SflashSecureFamilyB, FramesThatAreNoPacket)
{
    SecureMailboxDecoder m = familyB();
    std::vector<uint8_t> shortCount = packet(0x20, 14);
    shortCount[1] = 13;
    EXPECT_EQ(run(m, 0x2E, shortCount), Lines{});
    EXPECT_EQ(run(m, 0x2E, packet(0x55, 14)), Lines{});
    EXPECT_EQ(run(m, 0x2A, packet(0x00, 5)), Lines{});
    EXPECT_EQ(run(m, 0x2E, packet(0x21, 14), 0x7FE000), Lines{});
    // The unknown-command frame went into the image at its window offset.
    EXPECT_EQ(m.Image()[2], 0x55);
    EXPECT_EQ(m.Image()[1], 14);
    EXPECT_TRUE(m.Changed());
    // Read frames write nothing.
    SecureMailboxDecoder r = familyB();
    run(r, 0x2A, packet(0x77, 14));
    EXPECT_EQ(r.Image()[2], 0xFF);
    EXPECT_FALSE(r.Changed());
}

// Random packets of every command and variant: the lines equal those of a Python model written
// from the family's rules (count, command lines, rows by direction and variant, variable-length
// rows, value and byte formats).
TEST(SflashSecureFamilyB, RandomPacketsAgreeWithPythonModel)
{
    std::mt19937 random(176);
    const uint8_t commands[] = {0x20, 0x21, 0x22, 0x23, 0x24, 0x0C, 0x0D, 0x26,
                                0x28, 0x29, 0x10, 0x13, 0x18, 0x14, 0x2A, 0x17};
    QByteArray frames, expected;
    for (int round = 0; round < 12; ++round)
        for (uint8_t command : commands) {
            SecureMailboxDecoder m = familyB();
            for (int k = 0; k < 2; ++k) {
                std::vector<uint8_t> p(size_t(14 + random() % 90));
                for (uint8_t &b : p)
                    b = uint8_t(random());
                if (k == 0) {
                    p[2] = command;
                    p[8] = 0; // a variable length within the packet
                    p[9] = uint8_t(random() % 24);
                }
                p[0] = uint8_t(p.size() >> 8);
                p[1] = uint8_t(p.size());
                const Lines lines = run(m, k == 0 ? 0x2E : 0x2A, p);
                frames += (k == 0 ? "in " : "out ") + QByteArray(reinterpret_cast<const char *>(p.data()), int(p.size())).toHex() + "\n";
                for (const std::string &l : lines)
                    expected += QByteArray::fromStdString(l) + "\n";
                expected += "--\n";
            }
        }
    const jxtest::PythonRun py =
        jxtest::RunPythonScriptOnFiles("plugins/dec_sflash/tests/secure_family_b.py", {{"frames.txt", frames}});
    ASSERT_TRUE(py.ok()) << py;
    const QList<QByteArray> want = expected.split('\n'), got = py.out.split('\n');
    EXPECT_GT(want.size(), 16 * 12 * 8) << "the packets give their field lines";
    ASSERT_EQ(got.size(), want.size());
    for (int i = 0; i < want.size(); ++i)
        ASSERT_EQ(got[i].toStdString(), want[i].toStdString()) << "line " << i;
}
