// The same traffic through sigrok-cli's microwire and eeprom93xx decoders on generated captures.
// The recorded captures of real EEPROMs are rows of the table in MicrowireRecordedTest.cpp.
#include "plugins/dec_microwire/tests/MicrowireHostFixture.h"
#include "plugins/dec_microwire/tests/MicrowireSigrokEvents.h"

#include "testing/sigrok/SigrokCli.h"
#include "testing/RequireOrSkip.h"

#include <QFile>
#include <QTemporaryDir>

using G = MicrowireBusGenerator;

using namespace MicrowireSigrok;

// Sends a read, a write, an enable, an erase and a disable to three parts and expects the same
// field texts in the same order from both decoders.
TEST_F(MicrowireHostTest, GeneratedTrafficAgreesWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    struct Case {
        uint32_t part;
        int dataBits, addressBits, dummy;
    };
    // The last case has a dummy bit in front of the address, so sigrok is told an address size of
    // 8 + 1 = 9.
    for (const Case c : {Case{0, 8, 7, 0}, Case{5, 16, 8, 0}, Case{2, 8, 8, 1}}) {
        SetPart(c.part);
        G g;
        g.Read(0x15, c.addressBits, {0x41, 0x42, 0x43}, c.dataBits, c.dummy);
        g.Write(0x2A, c.addressBits, c.dataBits == 16 ? 0xBEEF : 0x5A, c.dataBits, c.dummy);
        g.Select();
        // The two command bits come first after the opcode, so the shift counts the dummy bit: 3
        // << 5 for 7 bits, 3 << 7 for 8 + 1.
        g.Instruction(0, 3u << (c.addressBits + c.dummy - 2), c.addressBits + c.dummy);
        g.Release();
        g.Select();
        g.Instruction(3, 0x07, c.addressBits, c.dummy);
        g.Release();
        g.Select();
        g.Instruction(0, 0, c.addressBits + c.dummy);
        g.Release();
        const std::vector<Record> records = Decode(g.Build());

        QTemporaryDir dir;
        QFile raw(dir.filePath("bus.bin"));
        ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
        raw.write(g.RawSamples());
        // Closing flushes the samples to disk before sigrok-cli opens the file.
        raw.close();
        const SigrokResult result = RunSigrokDecoder(
            SigrokRawInput(raw.fileName(), 1000000, 8),
            QString("microwire:cs=0:sk=1:si=2:so=3,eeprom93xx:addresssize=%1:wordsize=%2")
                .arg(c.addressBits + c.dummy)
                .arg(c.dataBits),
            "eeprom93xx");
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        // The joined texts compare count, order and content at once; the part number tells which
        // case failed.
        EXPECT_EQ(OurTexts(records).join("|").toStdString(), SigrokTexts(result).join("|").toStdString()) << c.part;
    }
}
