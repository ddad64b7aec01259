// The Qi decoder against sigrok's qi decoder on the same generated captures (±5 % jitter,
// preambles of 11 to 25 ones, wrong parity, wrong checksums, gaps): every packet's bytes and
// checksum verdict agree, and the packets start within one (jittered) half bit of each other. sigrok's
// decoder fails on the Power Control Hold-off and Extended Identification headers, so the
// captures leave those out.
#include "plugins/dec_qi/tests/QiSignal.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/sigrok/SigrokCli.h"
#include "testing/RequireOrSkip.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using namespace QiSignal;

namespace {

struct Seen {
    std::vector<uint32_t> bytes;
    bool ok = false;
    int64_t start = 0;
    bool operator==(const Seen &o) const { return bytes == o.bytes && ok == o.ok; }
};

std::string dump(const std::vector<Seen> &packets)
{
    std::ostringstream s;
    for (const Seen &p : packets) {
        s << "[" << std::hex;
        for (uint32_t b : p.bytes)
            s << b << " ";
        s << (p.ok ? "ok" : "err") << std::dec << " @" << p.start << "] ";
    }
    return s.str();
}

PulseTrain traffic(uint64_t rate)
{
    PulseTrain t(rate, false);
    t.Space(4000000);
    Writer w(t, 0.05, 11);
    int preamble = 11;
    auto next = [&] {
        preamble = preamble >= 25 ? 11 : preamble + 3;
        return preamble;
    };
    w.Send(0x01, {0x80}, next());
    w.Send(0x03, {0xF4}, next());
    w.Send(0x04, {0x20}, next(), true);
    w.Send(0x05, {0x64}, next(), false, 1);
    w.Send(0x02, {0x01}, next());
    w.Send(0x51, {0x85, 0x00, 0x03, 0x8B, 0x7A}, next());
    w.Send(0x71, {0x12, 0x00, 0x5A, 0x81, 0x02, 0x03, 0x04}, next());
    w.Send(0x28, {0xAA, 0x55}, next(), true);
    for (int i = 0; i < 6; ++i)
        w.Send(uint8_t(0x03 + (i & 1)), {uint8_t(i * 37)}, next(), i == 4, -1, 3000000 + uint64_t(i) * 700000);
    w.Send(0xA4, std::vector<uint8_t>(12, 0x3C), next());
    return t;
}

} // namespace

class QiSigrokTest : public PluginHostFixture, public ::testing::WithParamInterface<uint64_t>
{
protected:
    QiSigrokTest() : PluginHostFixture("dec_qi") {}
};

TEST_P(QiSigrokTest, PacketsAgreeWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const uint64_t rate = GetParam();
    const PulseTrain train = traffic(rate);
    QTemporaryDir dir;
    QFile raw(dir.filePath("qi.bin"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(train.ToRaw(0, 20000));
    raw.close();
    const SigrokResult result = RunSigrokDecoder(SigrokRawInput(raw.fileName(), rate, 8), "qi:qi=0",
                                                 "qi=bytes-start:bytes-data:packets-checksum-ok");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    std::vector<Seen> theirs;
    Seen current;
    bool open = false, closing = false;
    const QRegularExpression byte("^([0-9a-f]{2})$");
    // The verdict begins with the checksum's start bit, before its data byte: the packet closes
    // at the byte after the verdict.
    for (const SigrokAnnotation &a : result.annotations) {
        if (a.text == "Start bit" && !open) {
            current = Seen{};
            current.start = a.start;
            open = true;
        } else if (byte.match(a.text).hasMatch() && open) {
            current.bytes.push_back(a.text.toUInt(nullptr, 16));
            if (closing) {
                theirs.push_back(current);
                open = closing = false;
            }
        } else if ((a.text == "Checksum OK" || a.text == "Checksum error") && open) {
            current.ok = a.text == "Checksum OK";
            closing = true;
        }
    }
    ASSERT_EQ(theirs.size(), train.Duration() > 0 ? 15u : 0u) << result.lines.join("\n").toStdString();

    const std::vector<Record> records = Decode(train.ToCapture(0, 20000), rate);
    // Entries in pairs: (type, value), each pair's position twice.
    std::vector<Seen> ours;
    const std::vector<uint32_t> &codes = host.Codes();
    const std::vector<int64_t> &positions = host.Positions();
    int64_t lastStart = 0;
    for (size_t i = 0; i + 1 < codes.size(); i += 2) {
        const uint32_t type = codes[i], value = codes[i + 1];
        if (type == 5)
            lastStart = positions[i];
        if (type == 1) {
            ours.push_back(Seen{{value}, false, lastStart});
        } else if ((type == 2 || type == 3 || type == 4) && !ours.empty()) {
            ours.back().bytes.push_back(value);
            if (type != 2)
                ours.back().ok = type == 3;
        }
    }
    (void)records;
    ASSERT_EQ(ours, theirs) << "\nours   " << dump(ours) << "\ntheirs " << dump(theirs);
    // One half bit as the jitter may have stretched it: sigrok pairs the preamble's half bits
    // from where its own pairing began, so its start may lie a half bit early.
    const int64_t half = int64_t(rate / 4000) * 105 / 100;
    for (size_t i = 0; i < ours.size(); ++i)
        EXPECT_LE(std::llabs(ours[i].start - theirs[i].start), half) << i;
}

INSTANTIATE_TEST_SUITE_P(Rates, QiSigrokTest, ::testing::Values(uint64_t(1000000), uint64_t(10000000)));
