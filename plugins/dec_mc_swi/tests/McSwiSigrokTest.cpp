// The command packets of the decoder against Debian's sigrok atsha204a on the same bytes sent as
// I2C writes to word address 3 (the I2C bus generator): the same opcodes (by value) and the same
// checksum bytes; the checksum verdict against Python's crcmod.
#include "plugins/dec_mc_swi/McSwiDecoder.h"
#include "plugins/dec_mc_swi/tests/AtshaOpcodes.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"

#include "plugins/framework/export/MsgStore.h"
#include "testing/RequireOrSkip.h"
#include "testing/decodehost/SingleWireBus.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

using namespace SingleWireBus;

namespace {

// The sample callback receives no context pointer, so the capture reaches it through this
// variable. It must be set before DecodeSwi runs, and it points to a local of the test.
const Capture *g_capture = nullptr;
int64_t serve(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }

// One command packet reduced to what both decoders report. The checksum bytes stay in wire order,
// low byte first; good is filled for our decoder only, as sigrok's side is judged by opcode and
// bytes.
struct Packet {
    int opcode = -1;
    std::vector<int> crc;
    bool good = false;
};

} // namespace

TEST(McSwiSigrok, OpcodesAndChecksumsAgreeWithAtsha204aOverI2c)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const std::map<int, std::string> opcodes = AtshaOpcodes();
    // An empty map means that the opcode table could not be had, and there would be nothing to
    // send or compare.
    JX_REQUIRE_OR_SKIP(!opcodes.empty(), "sigrok's atsha204a decoder is not installed");
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path() + "/");
    StoreMsgInfo(0, folder.constData());

    // Every opcode sigrok names, with random parameters and data of the length its reader
    // indexes (it has no bounds checks: CheckMac 77 bytes, ECDH and Verify 64, DeriveKey and MAC
    // 32, GenDig and GenKey 4, zone numbers 0-2); every fifth packet with a checksum bit flipped.
    const std::map<int, size_t> dataLength = {{0x28, 77}, {0x43, 64}, {0x45, 64}, {0x1C, 32},
                                              {0x08, 32}, {0x15, 4},  {0x40, 4},  {0x12, 4}};
    // A fixed seed gives the same packets on every run. Adding or moving a draw changes all the
    // bytes after it.
    std::mt19937 rng(89);
    std::vector<std::vector<uint8_t>> packets;
    for (const auto &entry : opcodes) {
        const auto length = dataLength.find(entry.first);
        // Opcodes without an entry get 0 to 4 data bytes.
        std::vector<uint8_t> data(length != dataLength.end() ? length->second : rng() % 5);
        for (uint8_t &b : data)
            b = uint8_t(rng());
        const bool zone = entry.first == 0x15 || entry.first == 0x02 || entry.first == 0x12;
        const uint8_t param1 = zone ? uint8_t(rng() % 3) : uint8_t(rng());
        std::vector<uint8_t> p = SwiCommand(uint8_t(entry.first), param1, uint16_t(rng()), data);
        // Hits packets 4, 9, 14 and so on. The index reaches only the last two bytes, which are
        // the checksum, so the count and the opcode stay readable for both decoders.
        if (packets.size() % 5 == 4)
            p[p.size() - 1 - rng() % 2] ^= uint8_t(1u << (rng() % 8));
        packets.push_back(p);
    }

    constexpr uint64_t rate = 50000000;
    PulseTrain t(rate, true);
    t.Space(100000);
    SwiWake(t);
    I2cBusGenerator i2c(0, 1, 10, 100);
    for (const auto &p : packets) {
        SwiPacket(t, p, kSwiToDevice);
        i2c.Start();
        i2c.Address7(0x64, false);
        i2c.Byte(0x03); // word address: command
        // Starts at 1 because p[0] is the SWI command flag, which has no place on I2C; the word
        // address sent above stands for it.
        for (size_t k = 1; k < p.size(); ++k)
            i2c.Byte(p[k]);
        i2c.Stop();
        i2c.Idle(100);
    }
    // One more falling edge, without which the last token of the last packet would not be
    // committed.
    t.Mark(6000).Space(100000);

    // Ours.
    Capture capture = t.ToCapture(0, 2000);
    g_capture = &capture;
    _PLUGINCFG cfg;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.dwSize = kPluginCfgSize;
    cfg.pfnSample = &serve;
    cfg.i64Marks[0] = capture.End();
    cfg.u64SampleRate = rate;
    paBuildReport stores;
    ASSERT_TRUE(McSwi::DecodeSwi(&cfg, stores, nullptr));
    std::vector<Packet> ours;
    // A command flag record (kind 0xC) opens a packet, and the opcode and checksum records after
    // it go to the latest one. The back() calls rely on the flag coming first.
    for (int64_t i = 0; i < stores.Codes().Count(); ++i) {
        const uint32_t code = stores.Codes().Get(i);
        const uint32_t kind = McSwi::KindOf(code);
        if (kind == 0xC)
            ours.emplace_back();
        else if (kind == McSwi::kKindOpcode)
            ours.back().opcode = int(code & 0xFF);
        else if (kind == McSwi::kKindChecksumGood || kind == McSwi::kKindChecksumWrong) {
            // Each checksum byte has a record of its own and the kind carries the verdict, so two
            // records fill one packet.
            ours.back().crc.push_back(int(code & 0xFF));
            ours.back().good = kind == McSwi::kKindChecksumGood;
        }
    }
    // The stores are released before the message store is reset, and both happen while the
    // temporary folder still exists.
    stores.ReleaseStores();
    ResetMsgStore();

    // sigrok's, by opcode value.
    const QString raw = dir.path() + "/i2c.bin";
    {
        // The inner scope closes the file, so that its bytes are written out before sigrok-cli
        // opens it.
        QFile f(raw);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(i2c.Raw());
    }
    const SigrokResult r =
        RunSigrokDecoder(SigrokRawInput(raw, rate), "i2c:scl=0:sda=1,atsha204a", "atsha204a=opcode:crc");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // sigrok prints names, so the table is turned round to get back to values. A name missing from
    // it makes at() throw.
    std::map<std::string, int> byName;
    for (const auto &[value, name] : opcodes)
        byName[name] = value;
    std::vector<Packet> theirs;
    for (const SigrokAnnotation &a : r.annotations) {
        if (a.text.startsWith("Opcode: ")) {
            theirs.emplace_back();
            theirs.back().opcode = byName.at(a.text.mid(8).toStdString());
        } else if (a.text.startsWith("CRC: ") && !theirs.empty()) {
            for (const QString &h : a.text.mid(5).split(' '))
                theirs.back().crc.push_back(h.toInt(nullptr, 16));
        }
    }

    // The verdict by crcmod: CRC-16 (0x8005 reflected) of count .. last data byte, bits reversed.
    QStringList hex;
    // The flag byte is left out, since the checksum covers the bytes from the count on.
    for (const auto &p : packets)
        hex << QByteArray(reinterpret_cast<const char *>(p.data() + 1), int(p.size() - 1)).toHex();
    // The script reverses the 16 bits of the CRC, so 0x0001 becomes 0x8000, and compares them with
    // the last two bytes, low byte first. In Python == binds looser than | and <<, so the whole
    // right side is put together before the comparison.
    const jxtest::PythonRun v = jxtest::RunPython(
        QStringList{"-c", "import sys,crcmod.predefined\nf=crcmod.predefined.mkCrcFun('crc-16')\n"
                          "for h in sys.argv[1:]:\n b=bytes.fromhex(h); c=f(b[:-2])\n"
                          " r=int('{:016b}'.format(c)[::-1],2)\n print(1 if r==b[-2]|b[-1]<<8 else 0)"} +
        hex);
    ASSERT_TRUE(v.ok()) << v;
    const QStringList verdicts = QString::fromLatin1(v.out).split('\n', Qt::SkipEmptyParts);

    // The sizes are asserted first because the loop below indexes all three lists by packet
    // number.
    ASSERT_EQ(ours.size(), packets.size());
    ASSERT_EQ(theirs.size(), packets.size());
    ASSERT_EQ(size_t(verdicts.size()), packets.size());
    int wrong = 0;
    for (size_t k = 0; k < packets.size(); ++k) {
        EXPECT_EQ(ours[k].opcode, theirs[k].opcode) << k;
        EXPECT_EQ(ours[k].crc, theirs[k].crc) << k;
        EXPECT_EQ(ours[k].good, verdicts[int(k)] == "1") << k;
        wrong += !ours[k].good;
    }
    // With the 20 opcodes of sigrok's table the flipped packets are 4, 9, 14 and 19. The fixed
    // count also catches a verdict that is the same for every packet.
    EXPECT_EQ(wrong, 4);
}
