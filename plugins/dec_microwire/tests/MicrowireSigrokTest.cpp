// The same traffic through sigrok-cli's microwire and eeprom93xx decoders: generated captures,
// and the recorded captures of real EEPROMs through the test host.
#include "plugins/dec_microwire/tests/MicrowireHostFixture.h"

#include "testing/sigrok/SigrokCli.h"
#include "testing/sigrok/SigrokSession.h"
#include "testing/RequireOrSkip.h"

#include <QFile>
#include <QTemporaryDir>

using G = MicrowireBusGenerator;

namespace {

// Our records as the texts eeprom93xx gives the same fields.
QStringList ourTexts(const std::vector<Record> &records)
{
    QStringList texts;
    for (const Record &r : records) {
        const uint32_t kind = r.first >> 24, value = r.first & 0xFFFFFF;
        switch (kind) {
        case 0xD0: texts << "Read word"; break;
        case 0xC0: texts << "Write word"; break;
        case 0xB0: texts << "Erase word"; break;
        case 0x70: texts << "Write enable"; break;
        case 0x80: texts << "Write disable"; break;
        case 0x90: texts << "Erase all memory"; break;
        case 0xA0: texts << "Write all memory"; break;
        case 0xDF:
        case 0xCF:
        case 0xBF: texts << QString::asprintf("Address: 0x%04x", value); break;
        case 0xDE:
        case 0xCE:
        case 0xAF: texts << QString::asprintf("Data: 0x%04x", value); break;
        default: break;
        }
    }
    return texts;
}

QStringList sigrokTexts(const SigrokResult &result)
{
    QStringList texts;
    for (const SigrokAnnotation &a : result.annotations)
        // Its warnings about short transfers have no counterpart among the values.
        if (a.decoder.startsWith("eeprom93xx") && !a.text.startsWith("Not enough"))
            texts << a.text;
    return texts;
}

} // namespace

TEST_F(MicrowireHostTest, GeneratedTrafficAgreesWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    struct Case {
        uint32_t part;
        int dataBits, addressBits, dummy;
    };
    for (const Case c : {Case{0, 8, 7, 0}, Case{5, 16, 8, 0}, Case{2, 8, 8, 1}}) {
        SetPart(c.part);
        G g;
        g.Read(0x15, c.addressBits, {0x41, 0x42, 0x43}, c.dataBits, c.dummy);
        g.Write(0x2A, c.addressBits, c.dataBits == 16 ? 0xBEEF : 0x5A, c.dataBits, c.dummy);
        g.Select();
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
        raw.close();
        const SigrokResult result = RunSigrokDecoder(
            SigrokRawInput(raw.fileName(), 1000000, 8),
            QString("microwire:cs=0:sk=1:si=2:so=3,eeprom93xx:addresssize=%1:wordsize=%2")
                .arg(c.addressBits + c.dummy)
                .arg(c.dataBits),
            "eeprom93xx");
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(ourTexts(records).join("|").toStdString(), sigrokTexts(result).join("|").toStdString()) << c.part;
    }
}

TEST_F(MicrowireHostTest, RecordedCapturesAgreeWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    struct Case {
        const char *file;
        uint32_t part; // x16 parts
        const char *cs, *clk, *di, *dout;
        int addressBits; // as eeprom93xx counts them (with the don't-care bit)
    };
    const Case cases[] = {
        {"st_m93c66/st_m93c66.sr", 5, "CS", "SK", "SI", "SO", 8},
        {"atc_93lc56/atc_93lc56.sr", 3, "CS", "CLK", "DI", "DO", 8},
    };
    for (const Case &c : cases) {
        const QString path = SigrokDumpsFolder("microwire") + "/" + c.file;
        JX_REQUIRE_OR_SKIP(QFile::exists(path), "no recording " << path.toStdString());
        SigrokSession session;
        QString error;
        ASSERT_TRUE(LoadSigrokSession(path, &session, &error)) << error.toStdString();
        const int channels[4] = {session.Probe(c.cs), session.Probe(c.clk), session.Probe(c.di), session.Probe(c.dout)};
        for (int i = 0; i < 4; ++i) {
            ASSERT_GE(channels[i], 0) << c.file;
            host.Cfg().iChannelMap[i] = channels[i];
        }
        SetPart(c.part);
        // These EEPROMs shift DO out on the rising clock edge: it is read on the falling one.
        host.Cfg().dwSettings[0] &= ~0x4000u;
        const std::vector<Record> records = Decode(Capture::FromRaw(session.samples, session.unitSize), session.sampleRate);
        const SigrokResult result = RunSigrokDecoder(
            {"-i", path},
            QString("microwire:cs=%1:sk=%2:si=%3:so=%4,eeprom93xx:addresssize=%5:wordsize=16")
                .arg(c.cs, c.clk, c.di, c.dout)
                .arg(c.addressBits),
            "eeprom93xx");
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        const QStringList theirs = sigrokTexts(result);
        ASSERT_FALSE(theirs.isEmpty()) << c.file;
        EXPECT_EQ(ourTexts(records).join("|").toStdString(), theirs.join("|").toStdString()) << c.file;
    }
}
