// The packet checksum and the header ECC of the shared decoder against Python (crcmod and the
// standard's parity equations), and the lane writer's own against both.
#include "plugins/framework/dphy/DphyLpDecoder.h"
#include "plugins/framework/dphy/tests/DphyLanes.h"

#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Covers the empty payload, single bytes of both extremes and a ramp of 300 bytes. As 7 is odd, i
// * 7 + 3 runs through all 256 byte values before it repeats, and the length needs more than one
// byte.
std::vector<std::vector<uint8_t>> payloads()
{
    std::vector<std::vector<uint8_t>> out = {{}, {0x00}, {0xFF}, {0x01, 0x02, 0x03}, {0x39, 0x2C, 0x00, 0xFF, 0x55}};
    std::vector<uint8_t> ramp;
    for (int i = 0; i < 300; ++i)
        ramp.push_back(uint8_t(i * 7 + 3));
    out.push_back(ramp);
    return out;
}

} // namespace

TEST(PacketChecks, CrcAndEccEqualPythonsOnPayloadsAndHeaders)
{
    // Takes arguments of the form c:hex for a checksum and e:hex for an ECC, and prints one line
    // for each in order. The expected text must therefore be built in the same order as args.
    std::string script = "import crcmod,sys\nf=crcmod.mkCrcFun(0x11021, initCrc=0xFFFF, rev=True, xorOut=0)\n"
                         "P=[[0,1,2,4,5,7,10,11,13,16,20,21,22,23],[0,1,3,4,6,8,10,12,14,17,20,21,22,23],"
                         "[0,2,3,5,6,9,11,12,15,18,20,21,22],[1,2,3,7,8,9,13,14,15,19,20,21,23],"
                         "[4,5,6,7,8,9,16,17,18,19,20,22,23],[10,11,12,13,14,15,16,17,18,19,21,22,23]]\n"
                         "def e(h):\n return sum((sum((h>>b)&1 for b in p)&1)<<i for i,p in enumerate(P))\n"
                         "for a in sys.argv[1:]:\n"
                         " k,v=a.split(':')\n"
                         " print('%04X'%f(bytes.fromhex(v)) if k=='c' else '%02X'%e(int(v,16)))\n";
    QStringList args{QStringLiteral("-c"), QString::fromStdString(script)};
    std::string expected;
    char t[16];
    for (const auto &p : payloads()) {
        QByteArray hex;
        // Padded to two digits because bytes.fromhex needs pairs: 0 must become 00.
        for (uint8_t b : p)
            hex += QByteArray::number(b, 16).rightJustified(2, '0');
        args << QStringLiteral("c:") + QString::fromLatin1(hex);
        // Checked directly against the lane writer, and through the expected text against Python,
        // so all three have to agree.
        const uint16_t crc = Dphy::PacketCrc(p.data(), int64_t(p.size()));
        EXPECT_EQ(crc, dphytest::Crc(p));
        std::snprintf(t, sizeof t, "%04X\n", crc);
        expected += t;
    }
    // Headers are 24 bits with the DI in the lowest byte: 0x000139 is DI 0x39 with word count 1.
    for (uint32_t header : {0x000000u, 0x00002Cu, 0x0C0229u, 0xFFFFFFu, 0x800001u, 0x123456u, 0x000139u}) {
        args << QStringLiteral("e:") + QString::number(header, 16);
        const uint8_t ecc = Dphy::HeaderEcc(header);
        EXPECT_EQ(ecc, dphytest::Ecc(header));
        std::snprintf(t, sizeof t, "%02X\n", ecc);
        expected += t;
    }
    const jxtest::PythonRun run = jxtest::RunPython(args);
    ASSERT_TRUE(run.ok()) << run;
    EXPECT_EQ(run.out.toStdString(), expected);
    // With no bytes the start value 0xFFFF comes back, and a null pointer is accepted for length
    // 0.
    EXPECT_EQ(Dphy::PacketCrc(nullptr, 0), 0xFFFF);
}

TEST(PacketChecks, EscapeCommandsAreInReceivedOrder)
{
    // The kinds are plain numbers here, so renumbering Kind, which is part of the record format,
    // makes this fail.
    struct Row { uint32_t command, kind; const char *name; };
    for (const Row &r : {Row{0xE1, 14, "LPDT"}, Row{0x1E, 16, "ULPS"}, Row{0x62, 13, "RAR"}, Row{0x21, 19, "ACK"},
                         Row{0x5D, 18, "TEE"}}) {
        const Dphy::EscapeCommand *c = Dphy::FindEscapeCommand(r.command);
        ASSERT_NE(c, nullptr) << r.name;
        EXPECT_EQ(c->kind, r.kind);
        EXPECT_STREQ(c->name, r.name);
    }
    EXPECT_EQ(Dphy::FindEscapeCommand(0x00), nullptr);
    // 0x87 is 10000111, read backwards 11100001, or 0xE1, the LPDT command above.
    EXPECT_EQ(Dphy::ReverseBits(0x87), 0xE1);
}
