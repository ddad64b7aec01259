// The plug-in against Debian's sigrok-cli on the same captures: generated ones (positions to the
// sample) and real recordings from devices (bytes, read/write, ACK/NACK).
#include "plugins/dec_i2c/tests/I2cHostFixture.h"
#include "testing/sigrok/SigrokCli.h"
#include "testing/sigrok/SigrokSession.h"
#include "testing/RequireOrSkip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// One bus event in the terms both decoders share.
struct BusEvent {
    QString kind; // S, Sr, P, A, N, AW, AR, DW, DR
    int value = 0;
    int64_t pos = 0;
    bool operator==(const BusEvent &o) const { return kind == o.kind && value == o.value && pos == o.pos; }
};

std::ostream &operator<<(std::ostream &os, const BusEvent &e)
{
    return os << e.kind.toStdString() << "(" << std::hex << e.value << std::dec << ")@" << e.pos;
}

std::vector<BusEvent> sigrokEvents(const QStringList &input, const QString &scl, const QString &sda)
{
    const SigrokResult run = RunSigrokDecoder(
        input, QString("i2c:scl=%1:sda=%2").arg(scl, sda),
        "i2c=start:repeat-start:stop:ack:nack:address-read:address-write:data-read:data-write");
    EXPECT_TRUE(run.ok) << run.error.toStdString();
    std::vector<BusEvent> events;
    for (const SigrokAnnotation &a : run.annotations) {
        BusEvent e;
        e.pos = a.start;
        const QString text = a.text;
        static const QRegularExpression value(R"(^(Address|Data) (read|write): ([0-9A-Fa-f]+)$)");
        const QRegularExpressionMatch v = value.match(text);
        if (text == "Start")
            e.kind = "S";
        else if (text == "Start repeat")
            e.kind = "Sr";
        else if (text == "Stop")
            e.kind = "P";
        else if (text == "ACK")
            e.kind = "A";
        else if (text == "NACK")
            e.kind = "N";
        else if (v.hasMatch()) {
            e.kind = QString(v.captured(1)[0]) + (v.captured(2) == "read" ? "R" : "W");
            e.value = v.captured(3).toInt(nullptr, 16);
        } else
            continue; // the R/W bit annotation
        events.push_back(e);
    }
    std::stable_sort(events.begin(), events.end(), [](const BusEvent &a, const BusEvent &b) { return a.pos < b.pos; });
    return events;
}

std::vector<BusEvent> ourEvents(const std::vector<uint32_t> &codes, const std::vector<int64_t> &pos)
{
    std::vector<BusEvent> events;
    for (size_t i = 0; i < codes.size(); ++i) {
        const uint32_t x = codes[i] & 0xFF;
        const uint32_t kind = codes[i] >> 28;
        const bool read = i + 1 < codes.size() && (codes[i + 1] >> 28) == 0xC && (codes[i + 1] & 1);
        switch (kind) {
        case 0xE: events.push_back({x ? "Sr" : "S", 0, pos[i]}); break;
        case 0xD: events.push_back({read ? "AR" : "AW", int(x), pos[i]}); break;
        case 0x7: events.push_back({(x & 1) ? "AR" : "AW", int(x >> 1), pos[i]}); break;
        // sigrok-cli 0.7 knows no 10-bit addresses: it shows the first byte as a 7-bit address
        // (11110 and address bits 9-8) and the second byte as data.
        case 0x6: events.push_back({read ? "AR" : "AW", int(x), pos[i]}); break;
        case 0x5: events.push_back({"DW", int(x), pos[i]}); break;
        case 0xB: events.push_back({x ? "N" : "A", 0, pos[i]}); break;
        case 0x9: events.push_back({"DW", int(x), pos[i]}); break;
        case 0xA: events.push_back({"DR", int(x), pos[i]}); break;
        case 0x8: events.push_back({"P", 0, pos[i]}); break;
        default: break;
        }
    }
    return events;
}

std::vector<BusEvent> only(const std::vector<BusEvent> &events, const QStringList &kinds, bool withPositions)
{
    std::vector<BusEvent> out;
    for (const BusEvent &e : events)
        if (kinds.contains(e.kind))
            out.push_back({e.kind, e.value, withPositions ? e.pos : 0});
    return out;
}

// By design the last acknowledge before a STOP or a (repeated) START has no record of its own:
// that slot is the STOP record (or IDLE). sigrok reports it; such ACK/NACKs are left out here.
std::vector<BusEvent> acknowledgesWithRecords(const std::vector<BusEvent> &sigrok, std::vector<int64_t> *dropped)
{
    std::vector<BusEvent> out;
    for (size_t i = 0; i < sigrok.size(); ++i) {
        if (sigrok[i].kind != "A" && sigrok[i].kind != "N")
            continue;
        const QString next = i + 1 < sigrok.size() ? sigrok[i + 1].kind : QString("end");
        if (next == "P" || next == "S" || next == "Sr" || next == "end") {
            if (dropped && next == "P")
                dropped->push_back(sigrok[i].pos);
            continue;
        }
        out.push_back(sigrok[i]);
    }
    return out;
}

} // namespace

class I2cSigrokTest : public I2cHostTest
{
protected:
    void Compare(const I2cBusGenerator &g, uint64_t rate)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("bus.bin");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(g.Raw());
        f.close();
        Decode(g.Build(), rate);
        const std::vector<BusEvent> ours = ourEvents(host.Codes(), host.Positions());
        const std::vector<BusEvent> theirs = sigrokEvents(SigrokRawInput(path, rate), "0", "1");
        ASSERT_FALSE(theirs.empty());

        // Every address and data byte with its direction, at the same first SCL rise.
        EXPECT_EQ(only(ours, {"AW", "AR", "DW", "DR"}, true), only(theirs, {"AW", "AR", "DW", "DR"}, true));
        // Starts at the same SDA fall.
        EXPECT_EQ(only(ours, {"S", "Sr"}, true), only(theirs, {"S", "Sr"}, true));
        // ACK/NACK at the same acknowledge clock, except the last before STOP or START.
        std::vector<int64_t> stopSlots;
        EXPECT_EQ(only(ours, {"A", "N"}, true), acknowledgesWithRecords(theirs, &stopSlots));
        // Our STOP record starts at that last acknowledge clock; sigrok's at the SDA rise.
        std::vector<int64_t> ourStops;
        for (const BusEvent &e : ours)
            if (e.kind == "P")
                ourStops.push_back(e.pos);
        EXPECT_EQ(ourStops, stopSlots);
    }
};

TEST_F(I2cSigrokTest, GeneratedTrafficAgrees)
{
    I2cBusGenerator g(0, 1, 50);
    g.Start();
    g.Address7(0x50, false);
    g.Byte(0x00);
    g.Byte(0xFF);
    g.RepeatedStart();
    g.Address7(0x50, true);
    g.Byte(0x12);
    g.Byte(0x34, false);
    g.Stop();
    g.Idle(300);
    g.Start();
    g.Address7(0x2A, false, false); // nobody answers
    g.Stop();
    g.Idle(300);
    g.Start();
    g.Address7(0x77, false);
    g.StretchNext(2000); // the slave holds SCL low
    g.Byte(0xC3, false);
    g.Byte(0x3C);
    g.RepeatedStart(); // START without STOP
    g.Address7(0x01, true);
    g.Byte(0x80, false);
    g.Stop();
    g.Idle(300);
    g.Start();
    g.Address10(0x2C5, false);
    g.Byte(0x42);
    g.Stop();
    Compare(g, 10000000);
}

TEST_F(I2cSigrokTest, EightBitAddressingAgrees)
{
    host.Cfg().dwSettings[0] = 0x40000000;
    I2cBusGenerator g(0, 1, 25);
    g.Start();
    g.Address7(0x68, true);
    g.Byte(0x55);
    g.Byte(0xAA, false);
    g.Stop();
    Compare(g, 2000000);
}

TEST_F(I2cSigrokTest, GlitchShorterThanTheFilterAgreesWithTheCleanBus)
{
    I2cBusGenerator g(0, 1, 50);
    g.Start();
    g.Address7(0x50, false);
    g.Glitch(1, 80, 1); // one-sample SDA pulse while SCL is high
    g.Byte(0xA5);
    g.Stop();
    Decode(g.Build());
    const std::vector<BusEvent> ours = ourEvents(host.Codes(), host.Positions());
    EXPECT_EQ(only(ours, {"AW", "DW"}, false), (std::vector<BusEvent>{{"AW", 0x50, 0}, {"DW", 0xA5, 0}}));
}

TEST_F(I2cSigrokTest, RealCapturesDecodeToTheSameBytes)
{
    // The recordings sit beside the repository.
    const QString root = SigrokDumpsFolder("i2c");
    JX_REQUIRE_OR_SKIP(QDir(root).exists(), "no recordings at " << root.toStdString());
    QDirIterator it(root, {"*.sr"}, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        SigrokSession session;
        QString error;
        ASSERT_TRUE(LoadSigrokSession(path, &session, &error)) << error.toStdString();
        const QStringList &names = session.probes;
        const int scl = session.Probe("scl"), sda = session.Probe("sda");
        ASSERT_GE(scl, 0);
        ASSERT_GE(sda, 0);
        host.Cfg().iChannelMap[0] = scl;
        host.Cfg().iChannelMap[1] = sda;
        // sigrok has no glitch filter, and some recordings hold SCL high for a single sample
        // (a 400 kHz bus at 2 MS/s), which the default 2-sample filter would swallow.
        host.Cfg().dwSettings[2] &= ~1u;
        Decode(Capture::FromRaw(session.samples, session.unitSize), session.sampleRate);
        const std::vector<BusEvent> ours = ourEvents(host.Codes(), host.Positions());
        const std::vector<BusEvent> theirs = sigrokEvents({"-i", path}, names[scl], names[sda]);
        ASSERT_FALSE(theirs.empty());
        const auto ourBytes = only(ours, {"AW", "AR", "DW", "DR"}, false);
        auto theirBytes = only(theirs, {"AW", "AR", "DW", "DR"}, false);
        // A byte whose acknowledge clock the recording cut off is open and not written (by
        // design); sigrok reports it after its eighth bit.
        if (!theirs.empty() && QStringList({"AW", "AR", "DW", "DR"}).contains(theirs.back().kind))
            theirBytes.pop_back();
        EXPECT_EQ(ourBytes.size(), theirBytes.size());
        for (size_t i = 0; i < std::min(ourBytes.size(), theirBytes.size()); ++i)
            if (!(ourBytes[i] == theirBytes[i])) {
                ADD_FAILURE() << "byte " << i << ": " << ourBytes[i] << " / " << theirBytes[i];
                break;
            }
        EXPECT_EQ(only(ours, {"A", "N"}, false), only(acknowledgesWithRecords(theirs, nullptr), {"A", "N"}, false));
        ++files;
    }
    EXPECT_GE(files, 12);
}
