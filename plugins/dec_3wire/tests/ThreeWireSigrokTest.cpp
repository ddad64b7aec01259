// EEPROM mode against sigrok-cli's microwire and eeprom93xx decoders on the same generated capture.
#include "plugins/dec_3wire/tests/ThreeWireHostFixture.h"

#include "testing/sigrok/SigrokCli.h"
#include "testing/RequireOrSkip.h"

#include <QFile>
#include <QTemporaryDir>

using G = ThreeWireBusGenerator;

TEST_F(ThreeWireHostTest, EepromTrafficAgreesWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    EepromMode(0, 0); // HT93LC46 x8: 7 address bits, 8-bit words
    G g(false);
    g.Select();
    g.Bits(0x6, 3);
    g.Bits(0x12, 7);
    g.DoBits(0, 1); // the EEPROM's dummy 0
    g.DoBits(0x41, 8);
    g.Release();
    g.Select();
    g.Bits(0x5, 3);
    g.Bits(0x2A, 7);
    g.Bits(0x5A, 8);
    g.Release();
    g.Select();
    g.Bits(0x4, 3);
    g.Bits(0x60, 7);
    g.Release();
    g.Select();
    g.Bits(0x7, 3);
    g.Bits(0x07, 7);
    g.Release();
    const std::vector<Record> records = Decode(g.Build());

    QStringList ours;
    bool read = false;
    for (const Record &r : records) {
        const uint32_t c = r.first;
        if (c & 0x01000000) {
            read = c & 0x200000;
            ours << (read ? "Read word" : (c & 0x400000) ? "Write word" : "Erase word");
        } else if (c & 0x00800000) {
            ours << ((c & 1) ? "Write enable" : (c & 2) ? "Write disable" : (c & 4) ? "Erase all memory" : "Write all memory");
        } else if (c & 0x02000000) {
            ours << QString::asprintf("Address: 0x%04x", c & 0xFFFF);
        } else if (c & 0x08000000) {
            // By design the read word is the first eight DO bits after the address, the
            // EEPROM's dummy 0 included: sigrok's word shifted right by one.
            ours << QString::asprintf("Data: 0x%04x", read ? (c & 0xFF) << 1 : c & 0xFF);
        }
    }

    QTemporaryDir dir;
    QFile raw(dir.filePath("bus.bin"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(g.RawSamples());
    raw.close();
    const SigrokResult result = RunSigrokDecoder(SigrokRawInput(raw.fileName(), 1000000, 8),
                                                 "microwire:cs=0:sk=1:si=2:so=3,eeprom93xx:addresssize=7:wordsize=8",
                                                 "eeprom93xx");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    QStringList theirs;
    for (const SigrokAnnotation &a : result.annotations)
        if (!a.text.startsWith("Not enough"))
            theirs << a.text;
    // The low bit of the read word is the one bit that only sigrok's word holds.
    ASSERT_EQ(ours.size(), theirs.size()) << theirs.join("|").toStdString();
    for (int i = 0; i < ours.size(); ++i) {
        if (ours[i].startsWith("Data") && i >= 2 && ours[i - 2] == "Read word") {
            bool ok = false;
            const uint32_t theirWord = theirs[i].mid(8).toUInt(&ok, 16);
            EXPECT_TRUE(ok);
            EXPECT_EQ(ours[i].mid(8).toUInt(nullptr, 16), theirWord & ~1u) << theirs[i].toStdString();
        } else {
            EXPECT_EQ(ours[i], theirs[i]);
        }
    }
}
