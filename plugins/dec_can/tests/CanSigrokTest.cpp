// The decoder against sigrok-cli's can decoder on the same generated captures: identifiers
// (base and extended), IDE, RTR, DLC, data bytes, the classic CRC value, the ACK slot and the
// stuff bits that stand on field boundaries. sigrok switches to the data phase at the end of
// BRS, so the CAN FD captures end BRS one sample before ours would count a data bit of it; sigrok
// reads the ISO CRC field as one sequence with its stuff count and fixed stuff bits, so an FD
// frame's CRC is held to the generator's value and our check, as our rule gives it.
#include "plugins/dec_can/tests/CanHostFixture.h"

#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

struct FrameView {
    int64_t sof = 0;
    uint32_t id = 0;
    bool ext = false, rtr = false, fd = false;
    int dlc = -1;
    std::vector<uint32_t> data;
    uint32_t crc = 0;
    bool crcFailed = false;
    int ack = -1;
    std::vector<int64_t> stuffBits;
};

const int kFdLengths[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64};

std::vector<FrameView> ourFrames(const std::vector<Record> &r)
{
    std::vector<FrameView> out;
    for (size_t i = 0; i < r.size(); ++i) {
        const uint32_t k = r[i].first;
        const bool valued = i + 1 < r.size() && r[i + 1].second == r[i].second;
        const uint32_t v = valued ? r[i + 1].first : 0;
        if (k == 3) {
            out.push_back({});
            out.back().sof = r[i].second;
            continue;
        }
        if (out.empty())
            continue;
        FrameView &f = out.back();
        switch (k) {
        case 2:
            // In CAN FD the stuff bits after the data field are the fixed ones.
            if (!(f.fd && f.dlc >= 0 && int(f.data.size()) == f.dlc))
                f.stuffBits.push_back(r[i].second);
            continue;
        case 9: case 10: f.fd |= v != 0; break;
        case 4: f.id = v; break;
        case 5: f.id = f.id << 18 | v; f.ext = true; break;
        case 8: f.rtr = v != 0; break;
        case 11: f.dlc = int(v); break;
        case 12:
        case 13: f.data.push_back(v); break;
        case 14: case 19: case 20: f.crc = v & 0x1FFFFFFF; f.crcFailed = (v >> 31) != 0; break;
        case 22: f.ack = int(v & 1); break;
        default: break;
        }
        if (valued && k >= 4 && k <= 25)
            ++i;
    }
    return out;
}

std::vector<FrameView> theirFrames(const SigrokResult &result, bool fd)
{
    std::vector<FrameView> out;
    std::vector<int64_t> stuff;
    static const QRegularExpression number(R"(: (\d+) \(0x)");
    for (const SigrokAnnotation &a : result.annotations) {
        const QString &t = a.text;
        if (t == "0" || t == "1") {
            stuff.push_back(a.start);
            continue;
        }
        if (t.startsWith("Identifier: ")) {
            out.push_back({});
            out.back().id = number.match(t).captured(1).toUInt();
            continue;
        }
        if (out.empty())
            continue;
        FrameView &f = out.back();
        if (t.startsWith("Extended Identifier: ")) {
            f.id = f.id << 18 | number.match(t).captured(1).toUInt();
            f.ext = true;
        } else if (t.startsWith("Remote transmission request: ")) {
            f.rtr = t.endsWith("remote frame");
        } else if (t.startsWith("Data length code: ")) {
            const int code = t.mid(18).toInt();
            f.dlc = fd ? kFdLengths[code & 15] : std::min(code, 8);
        } else if (t.startsWith("Data byte ")) {
            f.data.push_back(t.section("0x", 1).toUInt(nullptr, 16));
        } else if (t.startsWith("CRC-15 sequence: ")) {
            f.crc = t.section("0x", 1).toUInt(nullptr, 16);
        } else if (t.startsWith("ACK slot: ")) {
            f.ack = t.endsWith("NACK") ? 1 : 0;
        }
    }
    if (!out.empty())
        out.back().stuffBits = stuff; // all of them; matched by position below
    return out;
}

} // namespace

TEST_F(CanHostTest, FramesAgreeWithSigrok)
{
    ASSERT_TRUE(SigrokCliAvailable());
    struct Rates {
        int nominal, data, rate;
        bool fd;
        int bus = 0; // the rate the bus runs at, when not the nominal one
    } const rates[] = {
        {125000, 125000, 2000000, false}, {500000, 500000, 8000000, false}, {1000000, 1000000, 16000000, false},
        {500000, 2000000, 40000000, true}, {1000000, 5000000, 40000000, true},
        // Two samples a bit, the bus a little fast: runs a sample short of their bits, a one-bit
        // run (a stuff bit among them) a single sample. sigrok-cli, which samples each bit at
        // its sample point after the last edge, loses half the frames: ours are held to the
        // frames sent.
        {250000, 250000, 500000, false, 260000},
    };
    std::mt19937 rng(0xC4A);
    for (const Rates &r : rates) {
        QStringList events{R"(["idle",20])"};
        for (int n = 0; n < 12; ++n) {
            const bool ext = rng() % 2;
            const uint32_t id = ext ? rng() % (1u << 29) : rng() % 2048;
            const bool rtr = !r.fd && rng() % 5 == 0;
            const int lengths[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64};
            // sigrok reads a remote frame's DLC as data to come: its remote frames ask for none.
            const int length = rtr ? 0 : r.fd ? lengths[rng() % 16] : int(rng() % 9);
            QStringList data;
            for (int b = 0; b < (rtr ? 0 : length); ++b)
                data << QString::number(rng() % 4 == 0 ? 0 : rng() % 256);
            const bool ack = rng() % 6 != 0;
            events << QString(R"(["frame",{"id":%1,"ext":%2,"rtr":%3,"fd":%4,"data":[%5],"dlc":%6,"ack":%7}])")
                          .arg(id)
                          .arg(ext ? "true" : "false")
                          .arg(rtr ? "true" : "false")
                          .arg(r.fd ? "true" : "false")
                          .arg(data.join(','))
                          .arg(r.fd ? (length <= 8 ? length : int(std::find(lengths, lengths + 16, length) - lengths)) : length)
                          .arg(ack ? "true" : "false")
                   << R"(["idle",14])";
        }
        const QString json = QString(R"({"rate":%1,"nominal":%2,"data":%3,"whole_brs":true,"events":[%4]})")
                                 .arg(r.rate)
                                 .arg(r.bus ? r.bus : r.nominal)
                                 .arg(r.bus ? r.bus : r.data)
                                 .arg(events.join(','));
        const CanTraffic t = GenerateCan(json);
        ASSERT_TRUE(t.ok) << t.error.toStdString();
        if (r.bus) {
            // The traffic holds the runs it is here for: stuff bits a single sample long.
            std::set<int64_t> stuff;
            for (const QJsonObject &f : t.frames)
                for (const QJsonValue &p : f["stuff"].toArray())
                    stuff.insert(p.toInt());
            int single = 0;
            for (size_t i = 0; i + 1 < t.changes.size(); ++i)
                single += t.changes[i + 1].first - t.changes[i].first == 1 && stuff.count(t.changes[i].first);
            EXPECT_GE(single, 3);
        }
        SetLine(2, uint32_t(r.nominal / 1000), r.fd, true, uint32_t(r.data / 1000));
        const std::vector<FrameView> ours = ourFrames(DecodeTraffic(t));
        if (r.bus) {
            ASSERT_EQ(ours.size(), t.frames.size());
            for (size_t i = 0; i < ours.size(); ++i) {
                const QJsonObject &f = t.frames[i];
                std::vector<uint32_t> data;
                for (const QJsonValue &v : f["data"].toArray())
                    data.push_back(uint32_t(v.toInt()));
                const std::string what = QJsonDocument(f).toJson(QJsonDocument::Compact).toStdString();
                EXPECT_EQ(ours[i].id, uint32_t(f["id"].toInt())) << what;
                EXPECT_EQ(ours[i].ext, f["ext"].toBool()) << what;
                EXPECT_EQ(ours[i].dlc, f["dlc"].toInt()) << what;
                EXPECT_EQ(ours[i].data, data) << what;
                EXPECT_EQ(ours[i].crc, uint32_t(f["crc"].toInt())) << what;
                EXPECT_FALSE(ours[i].crcFailed) << what;
                EXPECT_EQ(ours[i].ack, f["ack"].toInt()) << what;
            }
            continue;
        }

        QTemporaryDir dir;
        const QString path = dir.filePath("can.bin");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(t.capture.ToRaw(1));
        file.close();
        const SigrokResult sr = RunSigrokDecoder(
            SigrokRawInput(path, t.rate),
            QString("can:can_rx=0:nominal_bitrate=%1:fast_bitrate=%2:sample_point=80").arg(r.nominal).arg(r.data),
            "can=id:ext-id:rtr:dlc:data:crc-sequence:ack-slot:stuff-bit");
        ASSERT_TRUE(sr.ok) << sr.error.toStdString();
        const std::vector<FrameView> theirs = theirFrames(sr, r.fd);
        const std::string at = std::to_string(r.nominal) + "/" + std::to_string(r.data);
        ASSERT_EQ(ours.size(), t.frames.size()) << at;
        ASSERT_EQ(theirs.size(), t.frames.size()) << at;
        const double bit = double(t.rate) / r.nominal;
        for (size_t i = 0; i < ours.size(); ++i) {
            const FrameView &o = ours[i], &s = theirs[i];
            const std::string what = at + " frame " + std::to_string(i) + " " +
                                     QJsonDocument(t.frames[i]).toJson(QJsonDocument::Compact).toStdString();
            EXPECT_EQ(o.id, s.id) << what;
            EXPECT_EQ(o.ext, s.ext) << what;
            EXPECT_EQ(o.rtr, s.rtr) << what;
            EXPECT_EQ(o.dlc, s.dlc) << what;
            EXPECT_EQ(o.data, s.data) << what;
            EXPECT_EQ(o.ack, t.frames[i]["ack"].toInt()) << what;
            if (!r.fd) { // sigrok miscounts the ISO CRC field and reads the slot after it
                EXPECT_EQ(o.ack, s.ack) << what;
            }
            EXPECT_FALSE(o.crcFailed) << what;
            EXPECT_EQ(o.crc, uint32_t(t.frames[i]["crc"].toInt())) << what;
            if (!r.fd) {
                EXPECT_EQ(o.crc, s.crc) << what;
            }
            // Every BS record stands at a stuff bit sigrok saw, within one bit time.
            for (int64_t p : o.stuffBits) {
                bool found = false;
                for (int64_t q : theirs.back().stuffBits)
                    found |= std::abs(double(p - q)) <= bit;
                EXPECT_TRUE(found) << what << " BS at " << p;
            }
        }
    }
}

// A receive line whose dominant-to-recessive edges come late, as a transceiver's slow edge shows
// on the recorded NMEA 2000 session (250 kbit/s at 500 kS/s), at two and four samples a bit, the
// bus a little slow and the idle between frames a fraction of a bit long, so that the edges walk
// across the samples: dominant runs come half a bit long and recessive ones half a bit short.
// Ours reads every frame as sent, its CRC checked; sigrok-cli, which samples each bit at its
// sample point after the last dominant edge, is held to the frames sent where it reads them.
TEST_F(CanHostTest, ALaggingReceiveLineDecodesAtTwoAndFourSamplesABit)
{
    ASSERT_TRUE(SigrokCliAvailable());
    struct Case {
        int rate;
        double lag; // in bit times
    } const cases[] = {{500000, 0.3}, {500000, 0.45}, {1000000, 0.3}, {1000000, 0.45}};
    std::mt19937 rng(0x2000);
    for (const Case &c : cases) {
        QStringList events{R"(["idle",20])"};
        for (int n = 0; n < 40; ++n) {
            // NMEA 2000 sends extended frames of eight bytes; a few base frames among them.
            const bool ext = rng() % 4 != 0;
            const uint32_t id = ext ? rng() % (1u << 29) : rng() % 2048;
            const int length = rng() % 3 ? 8 : int(rng() % 9);
            QStringList data;
            for (int b = 0; b < length; ++b)
                data << QString::number(rng() % 4 == 0 ? 0 : rng() % 256);
            events << QString(R"(["frame",{"id":%1,"ext":%2,"data":[%3]}])")
                          .arg(id)
                          .arg(ext ? "true" : "false")
                          .arg(data.join(','))
                   << QString(R"(["run",1,%1])").arg(11 + double(rng() % 1000) / 500.0);
        }
        const QString json = QString(R"({"rate":%1,"nominal":249900,"lag":%2,"events":[%3]})")
                                 .arg(c.rate)
                                 .arg(c.lag)
                                 .arg(events.join(','));
        const CanTraffic t = GenerateCan(json);
        ASSERT_TRUE(t.ok) << t.error.toStdString();
        const std::string at = std::to_string(c.rate) + " S/s, lag " + std::to_string(c.lag);
        // The traffic holds the runs it is here for: dominant runs half a bit over their bits.
        int halfWay = 0;
        const int64_t samplesPerBit = c.rate / 250000;
        for (size_t i = 0; i + 1 < t.changes.size(); ++i)
            halfWay += t.changes[i].second == 0 &&
                       2 * ((t.changes[i + 1].first - t.changes[i].first) % samplesPerBit) == samplesPerBit;
        EXPECT_GE(halfWay, 40) << at;

        SetLine(2, 250);
        const std::vector<FrameView> ours = ourFrames(DecodeTraffic(t));
        ASSERT_EQ(ours.size(), t.frames.size()) << at;
        for (size_t i = 0; i < ours.size(); ++i) {
            const QJsonObject &f = t.frames[i];
            std::vector<uint32_t> data;
            for (const QJsonValue &v : f["data"].toArray())
                data.push_back(uint32_t(v.toInt()));
            const std::string what = at + " " + QJsonDocument(f).toJson(QJsonDocument::Compact).toStdString();
            EXPECT_EQ(ours[i].id, uint32_t(f["id"].toInt())) << what;
            EXPECT_EQ(ours[i].ext, f["ext"].toBool()) << what;
            EXPECT_EQ(ours[i].data, data) << what;
            EXPECT_EQ(ours[i].crc, uint32_t(f["crc"].toInt())) << what;
            EXPECT_FALSE(ours[i].crcFailed) << what;
            EXPECT_EQ(ours[i].ack, 0) << what;
        }

        QTemporaryDir dir;
        const QString path = dir.filePath("can.bin");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(t.capture.ToRaw(1));
        file.close();
        const SigrokResult sr = RunSigrokDecoder(SigrokRawInput(path, t.rate), "can:can_rx=0:nominal_bitrate=250000",
                                                 "can=id:ext-id:rtr:dlc:data:crc-sequence:ack-slot:stuff-bit");
        ASSERT_TRUE(sr.ok) << sr.error.toStdString();
        size_t theirsAlike = 0;
        for (const FrameView &s : theirFrames(sr, false))
            for (const QJsonObject &f : t.frames)
                if (s.id == uint32_t(f["id"].toInt()) && s.crc == uint32_t(f["crc"].toInt())) {
                    ++theirsAlike;
                    break;
                }
        std::printf("%s: %zu frames sent, ours %zu as sent, sigrok-cli %zu\n", at.c_str(), t.frames.size(),
                    ours.size(), theirsAlike);
    }
}
