// The recorded CAN captures (250 kbit/s on the receive line, 500 kHz sampling): the frames'
// identifiers, DLCs, data bytes and CRCs against sigrok-cli's can decoder on the same file, each
// side judged by the frame's own CRC.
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
    bool crcFailed = false, fd = false, ext = false;
    bool hasCrc = false; // the frame reached its CRC field
};

// Whether a data frame's fields give its CRC-15 (x^15 + x^14 + x^10 + x^8 + x^7 + x^4 + x^3 + 1
// over the unstuffed bits from the start of frame to the data's end).
bool crcChecks(const Seen &f)
{
    if (f.dlc < 0 || f.data.size() != size_t(f.dlc))
        return false;
    std::vector<int> bits{0};
    const auto field = [&](uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i)
            bits.push_back(int(v >> i) & 1);
    };
    if (f.ext) {
        field(f.id >> 18, 11);
        field(3, 2); // SRR, IDE
        field(f.id & 0x3FFFF, 18);
        field(0, 3); // RTR, r1, r0
    } else {
        field(f.id, 11);
        field(0, 3); // RTR, IDE, r0
    }
    field(uint32_t(f.dlc), 4);
    for (uint32_t b : f.data)
        field(b, 8);
    uint32_t crc = 0;
    for (int b : bits) {
        const bool next = (b ^ int(crc >> 14)) & 1;
        crc = (crc << 1) & 0x7FFF;
        if (next)
            crc ^= 0x4599;
    }
    return crc == f.crc;
}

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
            case 5:
                f->id = f->id << 18 | v;
                f->ext = true;
                break;
            case 9: case 10: f->fd |= v != 0; break;
            case 11: f->dlc = int(v); break;
            case 12: case 13: f->data.push_back(v); break;
            case 14: case 19: case 20:
                f->crc = v & 0x1FFFFFFF;
                f->crcFailed = (v >> 31) != 0;
                f->hasCrc = true;
                break;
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
            f->ext = true;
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
        // sigrok-cli's frames do not say whether their CRC checks: it is worked out here from
        // their fields, so that both decoders' readings are judged by the frame's own check.
        size_t same = 0, compared = 0, missing = 0, crcOk = 0, checkedAlike = 0, theirCrcOk = 0, bothOk = 0,
               bothOkAlike = 0;
        for (const auto &[at, s] : theirs) {
            if (s.fd)
                continue; // a frame sigrok misread as CAN FD from a sample off its bit
            ++compared;
            const bool theirsChecks = crcChecks(s);
            theirCrcOk += theirsChecks;
            auto o = ours.lower_bound(at - 2);
            if (o == ours.end() || o->first > at + 2) {
                ++missing;
                continue;
            }
            const Seen &f = o->second;
            const bool alike = f.id == s.id && f.dlc == s.dlc && f.data == s.data && f.crc == s.crc;
            same += alike ? 1 : 0;
            // Ours checked its CRC, and the fields as read give it.
            const bool oursChecks = f.hasCrc && !f.crcFailed && !f.fd && crcChecks(f);
            if (oursChecks) {
                ++crcOk;
                checkedAlike += alike ? 1 : 0;
                if (theirsChecks) {
                    ++bothOk;
                    bothOkAlike += alike;
                }
            }
        }
        std::printf("%s: sigrok %zu frames, compared %zu, same %zu, missing %zu, ours %zu, our CRC ok %zu, alike %zu, "
                    "sigrok's CRC ok %zu, both ok %zu, alike %zu\n",
                    path.toStdString().c_str(), theirs.size(), compared, same, missing, ours.size(), crcOk, checkedAlike,
                    theirCrcOk, bothOk, bothOkAlike);
        // At two samples a bit (the recording's 250 kbit/s at 500 kHz) runs come a sample short
        // or long, and a one-sample run is still a bit; where the slow dominant-to-recessive edge
        // lengthens the dominant runs by half a bit, the frame's own runs say so. Ours reads
        // more than nine frames in ten of sigrok-cli's with fields their CRC confirms, a third
        // more than sigrok-cli reads so, and where both readings are confirmed they are alike.
        EXPECT_LE(missing * 100, compared * 8) << missing << " of " << compared;
        EXPECT_GE(crcOk * 100, compared * 92) << crcOk << " of " << compared;
        EXPECT_GE(crcOk * 3, theirCrcOk * 4) << crcOk << " against " << theirCrcOk;
        EXPECT_EQ(bothOkAlike, bothOk);
        // Frames of the session's first seconds whose dominant runs come half a bit long, one
        // of them with five dominant bits and a stuff bit one sample long at 165514.
        if (path.endsWith("nmea2000_fuel_flow_gps.sr")) {
            for (int64_t sof : {165514, 664431, 913833, 916276}) {
                const auto o = ours.lower_bound(sof);
                ASSERT_TRUE(o != ours.end() && o->first <= sof + 4) << "no frame at " << sof;
                EXPECT_TRUE(o->second.hasCrc && !o->second.crcFailed && crcChecks(o->second)) << "frame at " << sof;
            }
        }
    }
}
