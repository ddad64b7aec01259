// The I/O line's bytes and parity results against sigrok-cli's uart decoder on the same
// generated capture: direct convention, and inverse convention (most significant bit first,
// inverted, read by sigrok with invert_rx), with wrong parities and a receiver's error signal.
#include "plugins/dec_smartcard/tests/SmartCardHostFixture.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

namespace {

struct Event {
    uint32_t value; // the byte, or 0x100 + ok for a parity result
    int64_t position;
};

struct SigrokCase {
    const char *name;
    bool inverse;
};

class SmartCardSigrokTest : public SmartCardHostTest, public ::testing::WithParamInterface<SigrokCase>
{
protected:
    void SetUp() override
    {
        JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
        SmartCardHostTest::SetUp();
    }
};

TEST_P(SmartCardSigrokTest, BytesAndParityAgreeWithSigrok)
{
    const SigrokCase c = GetParam();
    SmartCardFormat f;
    f.inverse = c.inverse;
    f.clockHz = 372 * 2688; // about 1 MHz, a whole bit rate for sigrok
    SmartCardLineGenerator gen(f);
    gen.Reset();
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 48; ++i)
        bytes.push_back(uint8_t(i * 73 + 0x3B));
    bytes[0] = c.inverse ? 0x3F : 0x3B;
    for (size_t i = 0; i < bytes.size(); ++i) {
        SmartCardByte b;
        b.value = bytes[i];
        b.gapEtu = double(i % 3);
        b.badParity = i % 7 == 5;
        gen.Add(b);
    }
    // A wrong parity answered by the receiver's error signal, well before the next character.
    SmartCardByte flagged;
    flagged.value = 0x55;
    flagged.badParity = true;
    flagged.errorSignal = true;
    gen.Add(flagged);
    gen.PauseClocks(20 * 372);
    gen.AddBytes({0x90, 0x00});

    if (c.inverse) // the settings a user of an inverse card ticks
        SmartCard::Word(&host.Cfg(), 2) |= SmartCard::kMsbFirst | SmartCard::kInvertBits;
    std::vector<Event> ours;
    for (const Record &r : Decode(gen, f)) {
        const uint32_t kind = r.first & VoSmartCard::kKindMask;
        if (kind == VoSmartCard::kByte) {
            const uint8_t raw = uint8_t(r.first);
            ours.push_back({c.inverse ? uint32_t(uint8_t(~ReverseBits(raw))) : raw, r.second});
        } else if (kind == VoSmartCard::kParity) {
            ours.push_back({0x100 + (r.first & 1), r.second});
        }
    }

    QTemporaryDir dir;
    const QString path = dir.filePath("io.bin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gen.RawBytes());
    file.close();
    const double baud = double(f.clockHz) / f.clocksPerEtu;
    QString options =
        QString("uart:rx=%1:baudrate=%2:data_bits=8:parity=even:stop_bits=1.0").arg(f.io).arg(int(baud));
    // sigrok's invert_rx turns the idle level too, so it would wait for the wrong edge: it reads
    // the inverse convention's line levels instead, most significant bit first, whose parity is
    // odd; its values are then inverted below.
    if (c.inverse)
        options.replace("parity=even", "parity=odd"), options += ":bit_order=msb-first";
    const SigrokResult result = RunSigrokDecoder(SigrokRawInput(path, f.sampleRate), options,
                                                 "uart=rx-data:rx-parity-ok:rx-parity-err");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    std::vector<Event> theirs;
    for (const SigrokAnnotation &a : result.annotations) {
        bool hex = false;
        const uint32_t v = a.text.toUInt(&hex, 16);
        // The row also carries the stop bits; only data and parity annotations count.
        if (hex && a.text.size() == 2)
            theirs.push_back({c.inverse ? (v ^ 0xFF) : v, a.start});
        else if (a.text.contains("arity", Qt::CaseInsensitive))
            theirs.push_back({0x100u + (a.text.contains("rror") ? 0u : 1u), a.start});
    }

    // The sent bytes and their parity results; the receiver's error signal is no character.
    auto dump = [](const std::vector<Event> &events) {
        std::string text;
        for (const Event &e : events)
            text += (e.value >= 0x100 ? (e.value & 1 ? "ok" : "NG") : QString::number(e.value, 16).toStdString()) + "@" +
                    std::to_string(e.position) + " ";
        return text;
    };
    ASSERT_EQ(ours.size(), theirs.size()) << "ours: " << dump(ours) << "\ntheirs: " << dump(theirs);
    const double etu = double(f.sampleRate) / baud;
    for (size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(ours[i].value, theirs[i].value) << "event " << i;
        EXPECT_LE(std::abs(double(ours[i].position - theirs[i].position)), 0.02 * etu) << "event " << i;
    }
    size_t sent = 0;
    for (const Event &e : ours)
        if (e.value < 0x100 && sent < bytes.size()) {
            EXPECT_EQ(e.value, bytes[sent]) << "byte " << sent;
            ++sent;
        }
    EXPECT_EQ(sent, bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, SmartCardSigrokTest,
                         ::testing::Values(SigrokCase{"direct", false}, SigrokCase{"inverse", true}),
                         [](const ::testing::TestParamInfo<SigrokCase> &i) { return std::string(i.param.name); });

} // namespace
