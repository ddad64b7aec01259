// The CEC decoder against sigrok's cec decoder on the same generated captures: start bits,
// header, opcode and operand bytes, EOM and ACK values agree in order, each within one bit
// period of sigrok's position, at 1 and 10 MS/s and in both report formats. sigrok inverts the
// ACK of a broadcast (destination 15); the "Advanced" format inverts it for a header with either
// nibble 15 and the "Default" format never, so sigrok's values are mapped by that rule.
#include "plugins/dec_cec/tests/CecBus.h"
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

using namespace CecBus;

namespace {

struct Token {
    char kind; // 'S' start, 'B' byte, 'E' EOM, 'A' ACK
    uint32_t value;
    int64_t position;
    bool operator==(const Token &o) const { return kind == o.kind && value == o.value; }
};

std::string dump(const std::vector<Token> &tokens)
{
    std::ostringstream s;
    for (const Token &t : tokens)
        s << t.kind << std::hex << t.value << std::dec << "@" << t.position << " ";
    return s.str();
}

PulseTrain messages(uint64_t rate)
{
    PulseTrain t(rate, true);
    t.Space(5000000);
    Writer w(t);
    w.Message({0x40}, {true});                                   // a poll, acknowledged
    w.Message({0x44}, {false});                                  // a poll nobody answers
    w.Message({0x40, 0x04}, {true, true});                       // Image View On
    w.Message({0x4F, 0x82, 0x10, 0x00}, {false, false, false, true}); // broadcast, its last block rejected
    w.Message({0xF0, 0x36}, {true, true});                       // from the unregistered address
    w.Start().Block(0x48, false, false).Idle(kFreeTime);         // NACKed header: the initiator stops
    std::vector<uint8_t> sixteen = {0x40, 0x47};
    for (int i = 0; i < 14; ++i)
        sixteen.push_back(uint8_t(0x30 + i));
    w.Message(sixteen, std::vector<bool>(16, true));
    // A broken bit in the second block (its period 3.5 ms).
    w.Start().Block(0x40, false, true).Bit(true).Pulse(kOneLow, 3500000).Bit(true).Idle(kFreeTime);
    for (int n = 3; n <= 5; ++n) {
        std::vector<uint8_t> bytes = {0x4F, 0x87};
        for (int i = 2; i < n; ++i)
            bytes.push_back(uint8_t(0xA0 + i));
        w.Message(bytes, std::vector<bool>(size_t(n), false));
    }
    return t;
}

} // namespace

class CecSigrokTest : public PluginHostFixture, public ::testing::WithParamInterface<uint64_t>
{
protected:
    CecSigrokTest() : PluginHostFixture("dec_cec") {}
};

TEST_P(CecSigrokTest, FieldsAgreeWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const uint64_t rate = GetParam();
    const PulseTrain train = messages(rate);
    QTemporaryDir dir;
    QFile raw(dir.filePath("cec.bin"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(train.ToRaw(0, 20000));
    raw.close();
    const SigrokResult result =
        RunSigrokDecoder(SigrokRawInput(raw.fileName(), rate, 8), "cec:cec=0", "cec=st:eom-0:eom-1:nack:ack:bytes");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    std::vector<Token> theirs;
    const QRegularExpression byte("^0x([0-9a-fA-F]{2})$");
    uint32_t header = 0;
    bool expectHeader = false;
    for (const SigrokAnnotation &a : result.annotations) {
        if (a.text == "ST") {
            theirs.push_back({'S', 0, a.start});
            expectHeader = true;
        } else if (a.text == "EOM=N" || a.text == "EOM=Y") {
            theirs.push_back({'E', a.text == "EOM=Y" ? 1u : 0u, a.start});
        } else if (a.text == "ACK" || a.text == "NACK") {
            theirs.push_back({'A', a.text == "NACK" ? 1u : 0u, a.start});
        } else {
            const QRegularExpressionMatch m = byte.match(a.text);
            if (!m.hasMatch())
                continue;
            const uint32_t v = m.captured(1).toUInt(nullptr, 16);
            if (expectHeader)
                header = v;
            expectHeader = false;
            theirs.push_back({'B', v, a.start});
        }
    }
    ASSERT_GT(theirs.size(), 100u) << result.lines.join("\n").toStdString();

    for (bool advanced : {false, true}) {
        host.Cfg().dwSettings[2] = advanced ? 0x328530u : 0x228530u;
        const std::vector<Record> records = Decode(train.ToCapture(0, 20000), rate);
        std::vector<Token> ours;
        for (const Record &r : records) {
            switch (r.first >> 24) {
            case 0x80: ours.push_back({'S', 0, r.second}); break;
            case 0x40: ours.push_back({'B', r.first & 0xFF, r.second}); break;
            case 0x20: ours.push_back({'E', r.first & 1, r.second}); break;
            case 0x10: ours.push_back({'A', r.first & 3, r.second}); break;
            default: break;
            }
        }
        // sigrok's ACK values as this format stores them.
        std::vector<Token> mapped = theirs;
        for (Token &t : mapped) {
            if (t.kind == 'B' && &t != &mapped.front() && (&t)[-1].kind == 'S')
                header = t.value;
            if (t.kind != 'A')
                continue;
            const bool sigrokInverts = (header & 0xF) == 0xF;
            const bool weInvert = advanced && ((header & 0xF) == 0xF || (header >> 4) == 0xF);
            t.value ^= (sigrokInverts != weInvert) ? 1u : 0u;
        }
        ASSERT_EQ(ours, mapped) << "advanced " << advanced << "\nours   " << dump(ours) << "\ntheirs " << dump(mapped);
        const int64_t bit = int64_t(rate * 24 / 10000);
        for (size_t i = 0; i < ours.size(); ++i)
            EXPECT_LE(std::llabs(ours[i].position - mapped[i].position), bit) << i << " " << ours[i].kind;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, CecSigrokTest, ::testing::Values(uint64_t(1000000), uint64_t(10000000)));
