// The recorded CAN captures (250 kbit/s on the receive line, 500 kHz sampling): the frames'
// identifiers, DLCs, data bytes and CRCs against sigrok-cli's can decoder on the same file.
// The expected-records files of the recorded-capture runner would hold over a million records for
// this session, so the frames are compared with sigrok-cli directly.
#include "plugins/dec_can/tests/CanHostFixture.h"

#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"
#include "testing/sigrok/SigrokSession.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace {

struct Seen {
    uint32_t id = 0;
    int dlc = -1;
    std::vector<uint32_t> data;
    uint32_t crc = 0;
    bool crcFailed = false, fd = false;
};

// Ours by the sample of the identifier's first bit (sigrok's identifier annotation starts there).
std::map<int64_t, Seen> ourRecordedFrames(const std::vector<Record> &r)
{
    std::map<int64_t, Seen> out;
    Seen *f = nullptr;
    for (size_t i = 0; i < r.size(); ++i) {
        const uint32_t k = r[i].first;
        const bool valued = i + 1 < r.size() && r[i + 1].second == r[i].second && k >= 4 && k <= 25;
        const uint32_t v = valued ? r[i + 1].first : 0;
        if (k == 4) {
            f = &out[r[i].second];
            f->id = v;
        } else if (f) {
            switch (k) {
            case 5: f->id = f->id << 18 | v; break;
            case 9: case 10: f->fd |= v != 0; break;
            case 11: f->dlc = int(v); break;
            case 12: case 13: f->data.push_back(v); break;
            case 14: case 19: case 20: f->crc = v & 0x1FFFFFFF; f->crcFailed = (v >> 31) != 0; break;
            default: break;
            }
        }
        if (valued)
            ++i;
    }
    return out;
}

std::map<int64_t, Seen> theirRecordedFrames(const SigrokResult &result)
{
    std::map<int64_t, Seen> out;
    Seen *f = nullptr;
    static const QRegularExpression number(R"(: (\d+) \(0x)");
    for (const SigrokAnnotation &a : result.annotations) {
        const QString &t = a.text;
        if (t.startsWith("Identifier: ")) {
            f = &out[a.start];
            f->id = number.match(t).captured(1).toUInt();
        } else if (!f) {
            continue;
        } else if (t.startsWith("Extended Identifier: ")) {
            f->id = f->id << 18 | number.match(t).captured(1).toUInt();
        } else if (t.startsWith("Data length code: ")) {
            f->dlc = std::min(t.mid(18).toInt(), 8);
        } else if (t.startsWith("Data byte ")) {
            f->data.push_back(t.section("0x", 1).toUInt(nullptr, 16));
        } else if (t.startsWith("CRC-15 sequence: ")) {
            f->crc = t.section("0x", 1).toUInt(nullptr, 16);
        } else if (t.startsWith("CRC-1")) {
            f->fd = true;
        }
    }
    return out;
}

} // namespace

TEST_F(CanHostTest, RecordedCapturesAgreeWithSigrok)
{
    const QString folder = SigrokDumpsFolder("can");
    QStringList files;
    for (QDirIterator it(folder, {"*.sr"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next();
    JX_REQUIRE_OR_SKIP(!files.isEmpty(), "no recorded CAN captures in " + folder.toStdString());
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is missing");
    for (const QString &path : files) {
        SigrokSession session;
        QString error;
        ASSERT_TRUE(LoadSigrokSession(path, &session, &error)) << error.toStdString();
        const int probe = session.Probe("0");
        ASSERT_GE(probe, 0);
        SetLine(2, 250);
        host.Cfg().iChannelMap[0] = probe;
        const std::map<int64_t, Seen> ours = ourRecordedFrames(Decode(Capture::FromRaw(session.samples, session.unitSize),
                                                              session.sampleRate));
        const SigrokResult sr = RunSigrokDecoder({"-i", path}, QString("can:can_rx=%1:nominal_bitrate=250000").arg(probe),
                                                 "can=id:ext-id:dlc:data:crc-sequence", 600000);
        ASSERT_TRUE(sr.ok) << sr.error.toStdString();
        const std::map<int64_t, Seen> theirs = theirRecordedFrames(sr);
        ASSERT_FALSE(theirs.empty());
        size_t same = 0, compared = 0, missing = 0, crcOk = 0, checkedAlike = 0;
        for (const auto &[at, s] : theirs) {
            if (s.fd)
                continue; // a frame sigrok misread as CAN FD from a sample off its bit
            ++compared;
            auto o = ours.lower_bound(at - 2);
            if (o == ours.end() || o->first > at + 2) {
                ++missing;
                continue;
            }
            const Seen &f = o->second;
            const bool alike = f.id == s.id && f.dlc == s.dlc && f.data == s.data && f.crc == s.crc;
            same += alike ? 1 : 0;
            if (!f.crcFailed) {
                ++crcOk;
                checkedAlike += alike ? 1 : 0;
            }
        }
        std::printf("%s: sigrok %zu frames, compared %zu, same %zu, missing %zu, ours %zu, our CRC ok %zu, alike %zu\n",
                    path.toStdString().c_str(), theirs.size(), compared, same, missing, ours.size(), crcOk, checkedAlike);
        // At two samples a bit neither decoder reads every frame: sigrok-cli flags thousands of
        // delimiters, and the run rounding of ours takes a run of three samples for one bit. The
        // frames both read alike, the frames ours finds, and the frames whose CRC ours verifies
        // that sigrok-cli reads alike stay at least what they are.
        EXPECT_GE(same * 100, compared * 83) << same << " of " << compared;
        EXPECT_LE(missing * 100, compared * 8) << missing << " of " << compared;
        EXPECT_GE(checkedAlike * 100, crcOk * 88) << checkedAlike << " of " << crcOk;
        EXPECT_GE(crcOk * 100, compared * 65) << crcOk << " of " << compared;
    }
}
