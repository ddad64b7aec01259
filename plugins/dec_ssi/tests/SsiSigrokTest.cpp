// The SSI words of generated frames against sigrok-cli on the same samples: the receive side's
// (frame sync seen at a falling edge, the words after it) against tdm_audio with 8 bits a sample
// taken on the falling edge, the transmit side's (FS high around the words) against spi with FS
// as an active-high select and the bits taken on the falling edge, 8 bits a word.
#include "plugins/dec_ssi/tests/SsiHostFixture.h"

#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace SsiGen;

namespace {

std::vector<uint32_t> words(const std::vector<Record> &records)
{
    std::vector<uint32_t> out;
    for (const Record &r : records)
        if (r.first & (0x08000000u | 0x20000000u))
            out.push_back(r.first & 0xFF);
    return out;
}

// Random frames of 1 to `most` words, with idle stretches between them.
Capture frames(bool receive, int most, std::vector<uint32_t> *sent, uint32_t seed)
{
    QRandomGenerator rng(seed);
    Bus b(3);
    for (int f = 0; f < 60; ++f) {
        std::vector<uint32_t> w;
        const int n = 1 + int(rng.bounded(most));
        for (int k = 0; k < n; ++k)
            w.push_back(rng.bounded(256));
        if (receive)
            b.ReceiveFrame(w);
        else
            b.TransmitFrame(w);
        sent->insert(sent->end(), w.begin(), w.end());
        b.Idle(10 + int(rng.bounded(40)));
    }
    return b.ToCapture();
}

SigrokResult sigrokOn(const Capture &capture, const QString &decoder, const QString &annotations, QTemporaryDir &dir)
{
    QFile raw(dir.filePath("ssi.bin"));
    if (!raw.open(QIODevice::WriteOnly))
        return SigrokResult();
    raw.write(capture.ToRaw(1));
    raw.close();
    return RunSigrokDecoder(SigrokRawInput(raw.fileName(), 1000000, 8), decoder, annotations);
}

} // namespace

TEST_F(SsiHostTest, ReceiveSideWordsAgreeWithSigrokTdmAudio)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    for (const uint16_t mode : {uint16_t(kReceive | kNetwork), uint16_t(kReceive)}) {
        SCOPED_TRACE(mode);
        SetMode(mode);
        std::vector<uint32_t> sent;
        const Capture capture = frames(true, mode & kNetwork ? 6 : 1, &sent, 77 + mode);
        const std::vector<uint32_t> ours = words(All(capture));
        EXPECT_EQ(ours, sent);
        QTemporaryDir dir;
        const SigrokResult r =
            sigrokOn(capture, "tdm_audio:clock=0:frame=1:data=2:bps=8:edge=falling", "", dir);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        std::vector<uint32_t> theirs;
        const QRegularExpression word("^Channel \\d+: ([0-9a-f]{2})$");
        for (const SigrokAnnotation &a : r.annotations) {
            const QRegularExpressionMatch m = word.match(a.text);
            if (m.hasMatch())
                theirs.push_back(m.captured(1).toUInt(nullptr, 16));
        }
        EXPECT_EQ(ours, theirs);
        EXPECT_GT(theirs.size(), 50u);
    }
}

TEST_F(SsiHostTest, TransmitSideWordsAgreeWithSigrokSpi)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    for (const uint16_t mode : {uint16_t(kNetwork), uint16_t(0)}) {
        SCOPED_TRACE(mode);
        SetMode(mode);
        std::vector<uint32_t> sent;
        const Capture capture = frames(false, mode & kNetwork ? 6 : 1, &sent, 91 + mode);
        const std::vector<uint32_t> ours = words(All(capture));
        EXPECT_EQ(ours, sent);
        QTemporaryDir dir;
        const SigrokResult r = sigrokOn(
            capture, "spi:clk=0:mosi=2:cs=1:cs_polarity=active-high:cpol=0:cpha=1:wordsize=8", "spi=mosi-data", dir);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        std::vector<uint32_t> theirs;
        for (const auto &v : SigrokHexValues(r))
            theirs.push_back(uint32_t(v.first));
        EXPECT_EQ(ours, theirs);
        EXPECT_GT(theirs.size(), 50u);
    }
}
