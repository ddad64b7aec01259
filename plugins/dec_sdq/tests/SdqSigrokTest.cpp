// Reset-framed SDQ transactions (reset, presence, ROM and memory commands with their CRC bytes,
// 32 and 33 bytes) against Debian's sigrok onewire_link and onewire_network on the same samples
// at 1, 2 and 10 MS/s: the same resets, presence pulses and byte values; every CRC verdict
// against Python's crcmod ('crc-8-maxim').
#include "SdqBus.h"

#include "testing/RequireOrSkip.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/python/RunPython.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <vector>

using namespace SdqBus;

namespace {

struct Transaction {
    std::vector<uint8_t> written, read;
};

std::vector<Transaction> transactions()
{
    std::vector<uint8_t> rom = {0x09, 0x5E, 0x3A, 0x10, 0x00, 0x00, 0x00};
    rom.push_back(OneWireCrc(rom));
    std::vector<uint8_t> badRom = rom;
    badRom[7] ^= 0x01;
    std::vector<Transaction> list = {{{0x33}, rom}, {{0x33}, badRom}};
    std::vector<uint8_t> match = {0x55};
    match.insert(match.end(), rom.begin(), rom.end());
    list.push_back({match, {}});
    list.push_back({{0xCC, 0xF0, 0x00, 0x00}, {OneWireCrc({0xF0, 0x00, 0x00})}});
    list.push_back({{0xCC, 0xAA, 0x01, 0x00}, {uint8_t(OneWireCrc({0xAA, 0x01, 0x00}) ^ 0x80)}});
    list.push_back({{0xCC, 0x0F, 0x10, 0x00, 0x5A}, {OneWireCrc({0x0F, 0x10, 0x00, 0x5A})}});
    // 32 and 33 bytes: a read of memory whose data runs on.
    for (int count : {32, 33}) {
        Transaction t{{0xCC, 0xF0, 0x00, 0x00}, {OneWireCrc({0xF0, 0x00, 0x00})}};
        while (int(t.written.size() + t.read.size()) < count)
            t.read.push_back(uint8_t(t.read.size() * 29 + 3));
        list.push_back(t);
    }
    return list;
}

struct Seen {
    int resets = 0, presences = 0;
    std::vector<std::vector<int>> bytes; // per transaction
    std::vector<int> verdicts;           // ours: 1 CRC good, 0 failed, -1 no CRC byte
};

} // namespace

class SdqSigrokTest : public PluginHostFixture
{
protected:
    SdqSigrokTest() : PluginHostFixture("dec_sdq", 1000000) {}
};

TEST_F(SdqSigrokTest, ResetsPresencesAndBytesAgreeWithOnewireAndCrcmod)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const std::vector<Transaction> list = transactions();
    QTemporaryDir dir;
    for (uint64_t rate : {1000000ull, 2000000ull, 10000000ull}) {
        SCOPED_TRACE(rate);
        PulseTrain t(rate, true);
        t.Space(300000);
        std::vector<std::vector<int>> sent;
        for (const Transaction &x : list) {
            ResetWriter w(t);
            w.Reset().Write(x.written).Read(x.read).Idle(300000);
            std::vector<int> all(x.written.begin(), x.written.end());
            all.insert(all.end(), x.read.begin(), x.read.end());
            sent.push_back(all);
        }
        // A closing reset, and one slot after it so that sigrok ends the presence it reads.
        ResetWriter(t).Reset().Write({0x01}).Idle(600000);

        // Ours.
        host.Cfg().dwSettings[0] = 0;
        const int n = Run(t.ToCapture(0, 1000), rate);
        ASSERT_GT(n, 0);
        Seen ours;
        const _PLUGINCFG &cfg = host.Cfg();
        for (int i = 0; i < n; ++i) {
            const uint32_t code = cfg.pCodes[i];
            if (code == 0xD0000000) {
                ++ours.resets;
                ours.bytes.emplace_back();
            } else if (code == 0xC0000000) {
                ++ours.presences;
            } else if ((code >> 28) == 0xE && !ours.bytes.empty()) {
                ours.bytes.back().push_back(int(code & 0xFF));
                const uint32_t count = (code >> 16) & 0xFF, k = (code >> 8) & 0xFF;
                if (k + 1 == count)
                    ours.verdicts.push_back((code & 0x02000000) ? -1 : (code & 0x01000000) ? 1 : 0);
            }
        }
        // The closing reset: its command's last bit is only told by the high before a next slot.
        ASSERT_EQ(ours.bytes.size(), list.size() + 1);
        EXPECT_TRUE(ours.bytes.back().empty());
        ours.bytes.pop_back();

        // sigrok's: resets with their presence, bits least significant first since the last one.
        const QString raw = dir.filePath(QString("sdq_%1.bin").arg(rate));
        {
            QFile f(raw);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(t.ToRaw(0, 1000));
        }
        const SigrokResult r = RunSigrokDecoder(SigrokRawInput(raw, rate), "onewire_link:owr=0,onewire_network",
                                                "onewire_link=reset:presence:bit");
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        Seen theirs;
        int bit = 0, value = 0;
        for (const SigrokAnnotation &a : r.annotations) {
            if (a.text == "Reset") {
                ++theirs.resets;
                theirs.bytes.emplace_back();
                bit = value = 0;
            } else if (a.text.startsWith("Slave presence detected")) {
                ++theirs.presences;
            } else if (a.text.startsWith("Bit: ") && !theirs.bytes.empty()) {
                value |= a.text.mid(5).toInt() << bit;
                if (++bit == 8) {
                    theirs.bytes.back().push_back(value);
                    bit = value = 0;
                }
            }
        }
        ASSERT_FALSE(theirs.bytes.empty()) << r.lines.mid(0, 12).join("\n").toStdString();
        theirs.bytes.pop_back();
        EXPECT_EQ(ours.resets, theirs.resets);
        EXPECT_EQ(ours.presences, theirs.presences);
        ASSERT_EQ(theirs.bytes.size(), list.size());
        for (size_t k = 0; k < list.size(); ++k) {
            std::vector<int> expected = theirs.bytes[k];
            if (expected.size() > 32)
                expected.resize(32); // a transaction keeps its first 32 bytes
            EXPECT_EQ(ours.bytes[k], expected) << k;
            EXPECT_EQ(std::vector<int>(sent[k].begin(), sent[k].begin() + std::min<size_t>(32, sent[k].size())),
                      ours.bytes[k])
                << k;
        }

        // The verdicts by crcmod, where the data sheets put a CRC byte: the ROM code after Read or
        // Match ROM, the device's CRC after a memory command and its address (and data).
        QStringList args;
        for (const std::vector<int> &b : ours.bytes) {
            QString h;
            for (int x : b)
                h += QString::asprintf("%02x", x);
            args << h;
        }
        const jxtest::PythonRun v = jxtest::RunPython(
            QStringList{"-c",
                        "import sys,crcmod.predefined\nf=crcmod.predefined.mkCrcFun('crc-8-maxim')\n"
                        "for h in sys.argv[1:]:\n b=bytes.fromhex(h); n=len(b); first=None\n"
                        " if b[0] in (0x33,0x0f,0x55) and n==9: first=1\n"
                        " else:\n  m={0xcc:1,0x55:9}.get(b[0])\n"
                        "  if m is not None and n>m:\n"
                        "   if b[m] in (0xf0,0xaa,0xc3) and n==m+4: first=m\n"
                        "   if b[m] in (0x0f,0x55) and n==m+5: first=m\n"
                        " print(-1 if first is None else int(f(b[first:n-1])==b[n-1]))"} +
                args);
        ASSERT_TRUE(v.ok()) << v;
        const QStringList verdicts = QString::fromLatin1(v.out).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(size_t(verdicts.size()), ours.verdicts.size());
        int good = 0, failed = 0;
        for (size_t k = 0; k < ours.verdicts.size(); ++k) {
            EXPECT_EQ(ours.verdicts[k], verdicts[int(k)].toInt()) << k;
            good += ours.verdicts[k] == 1;
            failed += ours.verdicts[k] == 0;
        }
        EXPECT_EQ(good, 4);
        EXPECT_EQ(failed, 2);
    }
}
