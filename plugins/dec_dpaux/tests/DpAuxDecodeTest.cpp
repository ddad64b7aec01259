// Generated AUX, HPD and power lines decoded by the plug-in as a host loads it: the record words
// of native and I2C-over-AUX transactions, AUX_PHY_WAKE, the preamble and direction rules and the
// edge cases of the three decoders, at 10 and 100 MS/s.
#include "plugins/dec_dpaux/tests/DpAuxHostFixture.h"

#include "testing/python/RunPython.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace {

constexpr uint32_t kIdle = 1;

// The records of a whole transaction: SYNC, SYNC End, command and, for native requests, address
// and length, the data bytes and the stop.
std::vector<uint32_t> Request(uint32_t period, uint32_t command, uint32_t address, uint32_t length,
                              const std::vector<uint8_t> &data = {})
{
    std::vector<uint32_t> w = {AuxWord(3, true, false, 0), AuxSyncEnd(true, false, period), AuxWord(6, true, false, command),
                               AuxWord(7, true, false, address), AuxWord(8, true, false, length)};
    for (size_t n = 0; n < data.size(); ++n)
        w.push_back(AuxData(int(n), data[n]));
    w.push_back(AuxWord(2, true, false, 0));
    return w;
}
// An I2C request: its command word holds the command and the address's top nibble; the rest of
// the address, the length and the data come as data bytes.
std::vector<uint32_t> I2cReq(uint32_t period, uint32_t commandByte, const std::vector<uint8_t> &data)
{
    std::vector<uint32_t> w = {AuxWord(3, true, true, 0), AuxSyncEnd(true, true, period), AuxWord(6, true, true, commandByte)};
    for (size_t n = 0; n < data.size(); ++n)
        w.push_back(AuxData(int(n), data[n]));
    w.push_back(AuxWord(2, true, false, 0)); // a stop carries no I2C flag
    return w;
}
std::vector<uint32_t> ReplyWords(uint32_t period, bool i2c, uint32_t command, const std::vector<uint8_t> &data = {})
{
    std::vector<uint32_t> w = {AuxWord(3, false, i2c, 0), AuxSyncEnd(false, i2c, period), AuxWord(6, false, i2c, command)};
    for (size_t n = 0; n < data.size(); ++n)
        w.push_back(AuxData(int(n), data[n]));
    w.push_back(AuxWord(2, false, false, 0));
    return w;
}
std::vector<uint32_t> operator+(std::vector<uint32_t> a, const std::vector<uint32_t> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct AuxCase {
    const char *name;
    std::function<void(AuxLine &)> line;
    std::function<std::vector<uint32_t>(uint32_t period)> expected;
};

const std::vector<uint8_t> kThree = {0x0A, 0x84, 0x01};

std::vector<AuxCase> auxCases()
{
    return {
        {"NativeWriteAndAck",
         [](AuxLine &l) {
             l.Silence(20000).Transaction(NativeRequest(8, 0x00100, 3, kThree)).Silence(10000).Transaction(Reply(0));
         },
         [](uint32_t p) { return Request(p, 8, 0x100, 2, kThree) + ReplyWords(p, false, 0); }},
        {"NativeReadAndDataReply",
         [](AuxLine &l) {
             l.Silence(20000).Transaction(NativeRequest(9, 0x00000, 2)).Silence(10000).Transaction(Reply(0, {0x12, 0x14}));
         },
         [](uint32_t p) { return Request(p, 9, 0, 1) + ReplyWords(p, false, 0, {0x12, 0x14}); }},
        {"I2cFlagCarriedToTheReply",
         [](AuxLine &l) {
             l.Silence(20000).Transaction(I2cRequest(5, 0x50, 0, {})).Silence(10000).Transaction(Reply(0, {0x00}));
         },
         [](uint32_t p) { return I2cReq(p, 0x50, {0x00, 0x50, 0x00}) + ReplyWords(p, true, 0, {0x00}); }},
        {"NativeRequestAfterI2cReplyHasNoFlag",
         [](AuxLine &l) {
             l.Silence(20000).Transaction(I2cRequest(4, 0x50)).Silence(10000).Transaction(Reply(0));
             l.Silence(10000).Transaction(NativeRequest(9, 0x00001, 1)).Silence(10000).Transaction(Reply(0, {0x1E}));
         },
         [](uint32_t p) {
             return I2cReq(p, 0x40, {0x00, 0x50}) + ReplyWords(p, true, 0) + Request(p, 9, 1, 0) +
                    ReplyWords(p, false, 0, {0x1E});
         }},
        {"RequestsFiveHundredMicrosecondsApart",
         [](AuxLine &l) {
             l.Silence(20000).Transaction(NativeRequest(9, 0x00002, 1)).Silence(500000);
             l.Transaction(NativeRequest(9, 0x00003, 1));
         },
         [](uint32_t p) { return Request(p, 9, 2, 0) + Request(p, 9, 3, 0); }},
        {"NativeRequestCutAfterItsAddress",
         [](AuxLine &l) {
             AuxBits b;
             b.Add(9, 4).Add(0x00200, 20);
             l.Silence(20000).Transaction(b);
         },
         [](uint32_t p) {
             return std::vector<uint32_t>{AuxWord(3, true, false, 0), AuxSyncEnd(true, false, p), AuxWord(6, true, false, 9),
                                          AuxWord(7, true, false, 0x200), AuxWord(2, true, false, 1)};
         }},
        {"DeferReply",
         [](AuxLine &l) {
             l.Silence(20000).Transaction(NativeRequest(9, 0x00002, 1)).Silence(10000).Transaction(Reply(2));
         },
         [](uint32_t p) { return Request(p, 9, 2, 0) + ReplyWords(p, false, 2); }},
        {"PhyWakeAndItsAcknowledgement",
         [](AuxLine &l) { l.Silence(20000).PhyWake().Silence(10000).Transaction(Reply(0)); },
         [](uint32_t p) {
             return std::vector<uint32_t>{AuxWord(3, true, false, 2), AuxSyncEnd(true, false, p), AuxWord(2, true, false, 0),
                                          AuxWord(3, false, false, 1), AuxSyncEnd(false, false, p),
                                          AuxWord(2, false, false, 0)};
         }},
    };
}

class AuxCases : public DpAuxHostTest, public ::testing::WithParamInterface<std::tuple<size_t, uint64_t>>
{
};

} // namespace

TEST_P(AuxCases, RecordWords)
{
    const AuxCase c = auxCases()[std::get<0>(GetParam())];
    const uint64_t rate = std::get<1>(GetParam());
    AuxLine line(rate);
    c.line(line);
    // A transaction ends at the change after its STOP: the line starts another preamble.
    line.Silence(20000).Transaction(AuxBits{}, 2, false).Silence(5000);
    const std::vector<Record> records = Decode(line.ToCapture(), rate);
    // The bit period, 1 us, in samples.
    const uint32_t period = uint32_t(rate / 1000000);
    EXPECT_EQ(BusyCodes(records), c.expected(period)) << c.name;
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().first, kIdle); // the capture's end
    for (size_t i = 1; i < records.size(); ++i)
        EXPECT_LE(records[i - 1].second, records[i].second) << c.name << " record " << i;
}

INSTANTIATE_TEST_SUITE_P(Lines, AuxCases,
                         ::testing::Combine(::testing::Range(size_t(0), auxCases().size()),
                                            ::testing::Values(uint64_t(10000000), uint64_t(100000000))),
                         [](const auto &info) {
                             return std::string(auxCases()[std::get<0>(info.param)].name) + "_" +
                                    std::to_string(std::get<1>(info.param) / 1000000) + "MS";
                         });

// The SYNC END is known by its long first half after at least 8 equal pulses of its level: the
// first preamble pulse after a silence restarts the learning, so 10 zeros give 8 high pulses
// and 9 zeros only 7, which restart and record idle instead.
TEST_F(DpAuxHostTest, SyncEndNeedsEightEqualPulses)
{
    for (uint64_t rate : {uint64_t(10000000), uint64_t(100000000)}) {
        for (int zeros : {9, 10}) {
            AuxLine line(rate);
            line.Silence(20000).Transaction(Reply(0, {0x55}), zeros).Silence(20000);
            line.Transaction(AuxBits{}, 2, false).Silence(5000);
            const std::vector<Record> records = Decode(line.ToCapture(), rate);
            const int64_t longPulse = line.Train().SampleAt(20000 + uint64_t(zeros) * 1000 - kAuxHalfNs);
            bool syncThere = false, idleThere = false;
            for (const Record &r : records) {
                syncThere |= (r.first & 0xF) == 3 && r.second == longPulse;
                idleThere |= r.first == kIdle && r.second == line.Train().SampleAt(20000 + uint64_t(zeros) * 1000 + 4 * kAuxHalfNs);
            }
            EXPECT_EQ(syncThere, zeros == 10) << zeros << " zeros at " << rate;
            if (zeros == 9)
                EXPECT_TRUE(idleThere) << "the long pulse restarts the learning at " << rate;
        }
    }
}

// A transaction holds at most 256 data bytes: it ends after byte 256, at the change that
// completes it.
TEST_F(DpAuxHostTest, TransactionEndsAfterByte256)
{
    for (uint64_t rate : {uint64_t(10000000), uint64_t(100000000)}) {
        std::vector<uint8_t> data(257);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = uint8_t(i * 7 + 1);
        AuxLine line(rate);
        line.Silence(20000).Transaction(Reply(0, data)).Silence(20000);
        line.Transaction(AuxBits{}, 2, false).Silence(5000);
        // Started as a reply so that the data follow the command directly.
        SetOption(1u << 16, true);
        const std::vector<Record> busy = Busy(Decode(line.ToCapture(), rate));
        int bytes = 0;
        for (const Record &r : busy)
            if ((r.first & 0xF) == 9 && ((r.first >> 4) & 0xFF) == uint32_t(bytes) && busy.size() > 3) {
                EXPECT_EQ((r.first >> 12) & 0xFF, data[size_t(bytes)]) << bytes;
                ++bytes;
                if (bytes == 256)
                    break;
            }
        EXPECT_EQ(bytes, 256) << rate;
        ASSERT_GE(busy.size(), size_t(260));
        EXPECT_EQ(busy[0].first, AuxWord(3, false, false, 0));
        EXPECT_EQ(busy[3 + 255].first, AuxData(255, data[255]));
        EXPECT_EQ(busy[3 + 256].first, AuxWord(2, false, false, 0)) << "the stop follows byte 256";
        EXPECT_EQ(busy[3 + 256].second, busy[3 + 255].second);
    }
}

// HPD: a low pulse of 0.25 to 1 ms is an IRQ (recorded at its fall with its width), 1.5 ms
// nothing, above 2 ms an unplug 2 ms after the fall and a replug at the rise.
TEST_F(DpAuxHostTest, HpdPulseWidths)
{
    struct Case {
        uint64_t lowUs;
        std::vector<uint32_t> words; // after the first record (1 at 0), before the last (1 at the end)
    };
    for (uint64_t rate : {uint64_t(10000000), uint64_t(100000000)}) {
        const uint32_t ms = uint32_t(rate / 1000);
        const std::vector<Case> cases = {
            {250, {0xF0000000u | (ms / 4), 1}},
            {1000, {0xF0000000u | ms, 1}},
            {1500, {}},
            {3000, {0xE0000000u, 0xD0000000u}},
        };
        for (const Case &c : cases) {
            SetMode(1);
            PulseTrain train(rate, true);
            train.Space(2000000).Mark(c.lowUs * 1000).Space(2000000);
            const std::vector<Record> records = Decode(train.ToCapture(0), rate);
            ASSERT_GE(records.size(), 2u);
            EXPECT_EQ(records.front(), Record(1, 0));
            EXPECT_EQ(records.back().first, 1u);
            std::vector<uint32_t> middle;
            for (size_t i = 1; i + 1 < records.size(); ++i)
                middle.push_back(records[i].first);
            EXPECT_EQ(middle, c.words) << c.lowUs << " us at " << rate;
            const int64_t fall = train.SampleAt(2000000);
            if (c.lowUs == 3000) {
                EXPECT_EQ(records[1].second, fall + 2 * int64_t(ms)) << "unplug 2 ms after the fall";
                EXPECT_EQ(records[2].second, train.SampleAt(2000000 + 3000000)) << "replug at the rise";
            } else if (!c.words.empty()) {
                EXPECT_EQ(records[1].second, fall);
            }
        }
    }
}

// PWR: the level at position 0, each change, and the level again at the last sample; a silent
// line gives exactly two records.
TEST_F(DpAuxHostTest, PowerLine)
{
    SetMode(2);
    PulseTrain silent(10000000, true);
    silent.Space(1000000);
    const Capture quiet = silent.ToCapture(0);
    std::vector<Record> records = Decode(quiet, 10000000);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], Record(0xF0000000u, 0));
    EXPECT_EQ(records[1].first, 0xF0000000u);
    EXPECT_EQ(records[1].second, host.Cfg().i64Marks[0]);

    PulseTrain on(10000000, true);
    on.Space(1000).Mark(5000).Space(1000);
    records = Decode(on.ToCapture(0), 10000000);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(CodesOf(records), (std::vector<uint32_t>{0xF0000000u, 0xE0000000u, 0xF0000000u, 0xF0000000u}));
    EXPECT_EQ(records[1].second, on.SampleAt(1000));
    EXPECT_EQ(records[2].second, on.SampleAt(6000));
}

// A host that asks to stop keeps what was decoded so far; a refusing data check gives nothing.
TEST_F(DpAuxHostTest, StopAndRefusal)
{
    AuxLine line(10000000);
    for (int i = 0; i < 20; ++i)
        line.Silence(20000).Transaction(NativeRequest(9, 0x00002, 1)).Silence(10000).Transaction(Reply(0, {0x84}));
    line.Silence(20000).Transaction(AuxBits{}, 2, false).Silence(5000);
    const Capture capture = line.ToCapture();
    const size_t whole = Decode(capture, 10000000).size();
    host.StopAfterSamples(3);
    Run(capture, 10000000);
    const size_t stopped = size_t(host.RawCount());
    EXPECT_LT(stopped, whole);
    EXPECT_GE(stopped, 1u);

    host.StopAfterSamples(0);
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    EXPECT_EQ(Run(capture, 10000000), 0);
    host.Cfg().pfnDataCheck = nullptr;
}

namespace {

// Our records as the frame model prints transactions: direction, kind, the bits after SYNC END
// as bytes.
QStringList transactionsOf(const std::vector<Record> &records)
{
    QStringList out;
    QString line;
    std::vector<uint8_t> bytes;
    bool request = false, i2c = false;
    for (const Record &r : records) {
        const uint32_t kind = r.first & 0xF, v = r.first >> 12;
        if (kind == 3) {
            bytes.clear();
            request = r.first & 0x10;
            i2c = r.first & 0x100;
        } else if (kind == 6) {
            if (request && !i2c)
                bytes.push_back(uint8_t(v << 4));
            else
                bytes.push_back(uint8_t(request ? v : v << 4));
        } else if (kind == 7) {
            bytes.back() |= uint8_t(v >> 16);
            bytes.push_back(uint8_t(v >> 8));
            bytes.push_back(uint8_t(v));
        } else if (kind == 8 || kind == 9) {
            bytes.push_back(uint8_t(v));
        } else if (kind == 2) {
            QString t = request ? (i2c ? "request i2c" : "request native") : "reply -";
            t += ' ';
            for (size_t k = 0; k < bytes.size(); ++k)
                t += QString::asprintf(k ? " %02X" : "%02X", bytes[k]);
            out << t.trimmed();
        }
    }
    return out;
}

} // namespace

// The records agree with a small model of the AUX frame format run on the same level changes.
TEST_P(AuxCases, AgreeWithTheFrameModel)
{
    const AuxCase c = auxCases()[std::get<0>(GetParam())];
    if (std::string(c.name).find("Cut") != std::string::npos || std::string(c.name).find("PhyWake") != std::string::npos)
        return; // the model reads whole transactions only
    const uint64_t rate = std::get<1>(GetParam());
    AuxLine line(rate);
    c.line(line);
    line.Silence(20000).Transaction(AuxBits{}, 2, false).Silence(5000);
    const std::vector<Record> records = Decode(line.ToCapture(), rate);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile edges(dir.filePath("edges.txt"));
    ASSERT_TRUE(edges.open(QIODevice::WriteOnly));
    edges.write(QByteArray::number(int(line.Train().InitialLevel())) + "\n");
    for (const PulseTrain::Edge &e : line.Train().Edges())
        edges.write(QByteArray::number(qlonglong(e.sample)) + " " + QByteArray::number(int(e.level)) + "\n");
    edges.close();
    const jxtest::PythonRun model = jxtest::RunPythonScript("plugins/dec_dpaux/tests/aux_frame_model.py",
                                                            {edges.fileName(), QString::number(rate)});
    ASSERT_TRUE(model.ok()) << model;
    const QStringList theirs = QString::fromLatin1(model.out).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(transactionsOf(records), theirs) << c.name;
}
