// The I3C tests' decoding run: the packet and word lists the two decoders' records give (as
// tables of scripted records), the drive of every packet with the look-ahead of a dynamic-address
// assignment, and the kit's traffic through the shipped I3C decoder.
#include "libs/scopeapi/ev/i3c/tests/I3cEvKit.h"

#include "common/scope/wave/WaveBase.h"
#include "libs/scopeapi/ev/EdgeList.h"
#include "libs/scopecalc/LaDecodeHandler.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace i3ctest;

constexpr uint32_t kEnd = 0x02000000u; // the closing record, never read

struct Records
{
    std::vector<int64_t> pos;
    std::vector<uint32_t> codes;
    // A mode record and, when `field` is not negative, its field record at the same position.
    Records &add(int64_t at, uint32_t mode, int field = -1)
    {
        pos.push_back(at);
        codes.push_back(M(mode));
        if (field >= 0) {
            pos.push_back(at);
            codes.push_back(F(uint32_t(field)));
        }
        return *this;
    }
    Records &end()
    {
        pos.push_back(pos.empty() ? 0 : pos.back());
        codes.push_back(kEnd);
        return *this;
    }
};

std::unique_ptr<I3C_EV> NewTest(bool ddr5, bool mixed = true, uint32_t options = 4097)
{
    Bus b;
    b.mixed = mixed;
    b.decodeOptions = options;
    auto s = Settings(b);
    std::unique_ptr<I3C_EV> ev(ddr5 ? new DDR5I3C_EV : new I3C_EV);
    ev->SetSettings(s.get());
    return ev;
}

void Decode(I3C_EV &ev, const Records &packets, Records words = Records())
{
    ev.BuildPacketAndWordLists(packets.pos.data(), packets.codes.data(), int64_t(packets.codes.size()),
                               words.pos.data(), words.codes.data(), int64_t(words.codes.size()));
}

QList<int32_t> States(const I3C_EV &ev)
{
    QList<int32_t> out;
    for (int32_t c : ev.packetCode())
        out.append(c & 0xFF);
    return out;
}

TEST(I3cEvDecode, ModesAndFieldsGiveThePacketStates)
{
    for (bool ddr5 : {false, true}) {
        auto ev = NewTest(ddr5);
        Records r;
        r.add(0, 1).add(10, 5, 0x33).add(20, 24, 0x28).add(25, 26, 0x11).add(30, 13, 0xF0).add(40, 34, 0x12).end();
        Decode(*ev, r);
        // Mode 5 makes no packet and its field none either; mode 13's address is flagged.
        EXPECT_EQ(ev->packetCode(), (QList<int32_t>{1, 11, 13, 9 | 0x200, 19}));
        EXPECT_EQ(ev->packetStart(), (QList<int64_t>{0, 20, 25, 30, 40}));
        EXPECT_EQ(ev->packetValue(), (QList<uint8_t>{0x01, 0x28, 0x11, 0xF0, 0x12}));
        EXPECT_EQ(ev->packetMode().size(), ddr5 ? 0 : 5);
    }
    // No record gives a packet the states 7 or 14, whatever its mode.
    auto ev = NewTest(false);
    Records all;
    for (uint32_t m = 0; m < 64; ++m)
        all.add(int64_t(m), m, int(m));
    all.end();
    Decode(*ev, all);
    EXPECT_FALSE(States(*ev).contains(7));
    EXPECT_FALSE(States(*ev).contains(14));
    // A decoder that reports a single record gives no packet and no word.
    Records one;
    one.add(0, 2);
    Records word;
    word.pos = {0};
    word.codes = {1};
    Decode(*ev, one, word);
    EXPECT_TRUE(ev->packetStart().isEmpty());
    EXPECT_TRUE(ev->words().isEmpty());
}

TEST(I3cEvDecode, ALegacyAddressMarksItsTransferFromTheStartBeforeIt)
{
    auto ev = NewTest(false);
    Records r;
    r.add(0, 2).add(10, 10, 0xA0).add(20, 14, 0x00).add(30, 4).add(40, 1);
    r.add(50, 2).add(60, 11, 0x14).add(70, 14, 0x5A).add(80, 10, 0xA0).add(90, 3).end();
    Decode(*ev, r);
    EXPECT_EQ(States(*ev), (QList<int32_t>{3, 9, 10, 5, 1, 3, 9, 10, 9, 4}));
    // The STOP keeps the mark (only IDLE, START and RESTART clear it); after a data packet the
    // legacy address marks only itself.
    EXPECT_EQ(ev->packetLegacy(), (QList<bool>{true, true, true, true, false, false, false, false, true, false}));
    auto ddr5 = NewTest(true);
    Decode(*ddr5, r);
    EXPECT_EQ(States(*ddr5), States(*ev));
    EXPECT_TRUE(ddr5->packetLegacy().isEmpty());
}

TEST(I3cEvDecode, EveryPacketGetsItsDrive)
{
    auto ev = NewTest(false);
    Records r;
    r.add(0, 1).add(10, 2).add(20, 12, 0xFC).add(30, 7, 0).add(40, 17, 0x91).add(50, 8, 1).add(60, 3);
    r.add(70, 11, 0x14).add(80, 7, 0).add(85, 9, 0).add(90, 14, 0x5A).add(100, 8, 1).add(110, 4).add(120, 1).end();
    Decode(*ev, r);
    EXPECT_EQ(States(*ev), (QList<int32_t>{1, 3, 6, 18, 8, 17, 4, 9, 18, 10, 17, 5, 1}));
    EXPECT_EQ(ev->packetDrive(), (QList<int32_t>{0, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 1, 0}));
}

TEST(I3cEvDecode, ARestartDuringAnAssignmentTakesTheDriveOfTheSdaRiseAfterIt)
{
    // START, 7E/W, ENTDAA and its T-bit, then a RESTART whose look-ahead meets the ID field.
    const auto entdaa = [] {
        Records r;
        r.add(0, 2).add(10, 12, 0xFC).add(20, 7, 0).add(30, 17, 0x07).add(40, 8, 1).add(50, 3);
        r.add(60, 12, 0xFD).add(70, 7, 1).add(80, 18, 0x45).end();
        return r;
    };
    const struct {
        QList<EV_SDA_RISE> rises;
        int restart;
    } cases[] = {
        {{}, 1},                      // no rise: open drain
        {{{65, true}}, 1},            // a slow rise: released to the pull-up
        {{{65, false}}, 2},           // a driven rise
        {{{58, false}, {69, true}}, 1}, // the last rise inside the next packet decides
        {{{70, false}}, 1},           // at the packet after next: outside
    };
    for (const auto &c : cases) {
        auto ev = NewTest(false);
        // The rises as a PrepareAnalysis of SDA would have left them.
        ev->SetSdaRises(c.rises);
        Decode(*ev, entdaa());
        ASSERT_EQ(ev->packetDrive().size(), 9);
        EXPECT_EQ(ev->packetDrive()[4], 1); // the T-bit under assignment
        EXPECT_EQ(ev->packetDrive()[5], c.restart);
        EXPECT_EQ(ev->packetDrive()[6], c.restart); // the header after it keeps that drive
        EXPECT_EQ(ev->packetDrive()[8], 1);         // the ID field: open drain
    }
    // A data field after the RESTART ends the assignment: push-pull without looking at SDA.
    auto ev = NewTest(false);
    ev->SetSdaRises({{65, true}});
    Records r;
    r.add(0, 2).add(10, 12, 0xFC).add(30, 17, 0x07).add(40, 8, 1).add(50, 3).add(60, 11, 0x14).add(70, 14, 0).end();
    Decode(*ev, r);
    EXPECT_EQ(ev->packetDrive(), (QList<int32_t>{1, 1, 1, 1, 2, 2, 2}));
}

TEST(I3cEvDecode, WordsTakeTheirPacketsDriveAndTheirOwnMode)
{
    Records packets;
    packets.add(0, 1).add(10, 2).add(60, 3).add(90, 14, 0x5A).add(120, 1).end();
    Records words;
    words.pos = {0, 15, 65, 95, 125, 130};
    words.codes = {2 | 0 << 2, 3 | 2 << 2, 0 | 12 << 2 | 0x100, 1 | 5 << 2, 3 | 3 << 2, kEnd};
    const uint32_t B = 0x20000000, OD = 0x80000000, PP = 0x40000000;
    {
        auto ev = NewTest(false);
        Records w = words;
        ev->BuildPacketAndWordLists(packets.pos.data(), packets.codes.data(), int64_t(packets.codes.size()),
                                    w.pos.data(), w.codes.data(), int64_t(w.codes.size()));
        EXPECT_EQ(ev->packetDrive(), (QList<int32_t>{0, 1, 2, 2, 0}));
        EXPECT_EQ(ev->words(), (QList<uint32_t>{16 | 0x200000 | B | PP, 16 | 0x800000 | B | OD, 1 | 0x800000 | B | PP,
                                                16 | 0x1000000 | B | PP, 16 | 0x2000000 | B | PP}));
        EXPECT_EQ(ev->wordStart(), (QList<int64_t>{0, 15, 65, 95, 125}));
        // The packet's drive is written back into the state decoder's records.
        EXPECT_EQ(w.codes, (std::vector<uint32_t>{2, 1 | 2 << 2, 2 | 12 << 2 | 0x100, 2 | 5 << 2, 3 | 3 << 2, kEnd}));
    }
    {
        // DDR5: the state decoder's drive, untouched records, a pure bus.
        auto ev = NewTest(true, false);
        Records w = words;
        ev->BuildPacketAndWordLists(packets.pos.data(), packets.codes.data(), int64_t(packets.codes.size()),
                                    w.pos.data(), w.codes.data(), int64_t(w.codes.size()));
        const uint32_t P = 0x10000000;
        EXPECT_EQ(ev->words(), (QList<uint32_t>{16 | 0x200000 | P | PP, 16 | 0x800000 | P | PP, 1 | 0x800000 | P,
                                                16 | 0x1000000 | P | OD, 16 | 0x2000000 | P | OD}));
        EXPECT_EQ(w.codes, words.codes);
    }
    // Before the first word the mode is the options' default; without packets every word is
    // open drain and says so in the records.
    for (const auto &c : {std::pair<uint32_t, uint32_t>{4097, 0x200000}, {4097 | 0x04, 0x100000},
                          {4097 | 0x20, 0x800000}, {4097 | 0x24, 0x800000}}) {
        auto ev = NewTest(false, true, c.first);
        Records w;
        w.pos = {0, 10};
        w.codes = {0 | 40 << 2, kEnd};
        ev->BuildPacketAndWordLists(nullptr, nullptr, 0, w.pos.data(), w.codes.data(), 2);
        EXPECT_EQ(ev->words(), (QList<uint32_t>{16 | c.second | B | OD})) << c.first;
        EXPECT_EQ(w.codes[0], 1u | 40u << 2);
    }
    // A legacy packet's words take the legacy mode.
    auto ev = NewTest(false);
    Records legacy;
    legacy.add(0, 2).add(10, 10, 0xA0).end();
    Records w;
    w.pos = {12, 20};
    w.codes = {1 | 0 << 2, kEnd};
    ev->BuildPacketAndWordLists(legacy.pos.data(), legacy.codes.data(), int64_t(legacy.codes.size()), w.pos.data(),
                                w.codes.data(), 2);
    EXPECT_EQ(ev->words(), (QList<uint32_t>{16 | 0x100000 | B | OD}));
}

TEST(I3cEvDecode, TheKitsTrafficThroughTheShippedDecoder)
{
    DecoderFolder folder;
    ASSERT_TRUE(folder.ok());
    auto s = KitSettings(true);
    const sim::I3cLines lines = sim::BenchI3cTraffic(true);
    I3C_EV ev;
    ev.SetSettings(s.get());
    auto wave = evbus::I3cWaveData(lines, 1000000000);
    CtrlPanelParam p = Panel(1);
    ev.ApplyToCtrlPanel(&p);
    p.i64SampleRate = 1000000000;
    std::unique_ptr<EvAnalysisInput> input(ev.PrepareAnalysis(wave.get(), &p));
    ASSERT_NE(input, nullptr);
    // SDA's open-drain rises are slow beside its driven falls.
    int slow = 0;
    for (const EV_SDA_RISE &r : ev.sdaRises())
        slow += r.slow;
    EXPECT_GT(slow, 20);
    EXPECT_LT(slow, ev.sdaRises().size());

    ASSERT_TRUE(ev.Analyse(input.get(), &p, folder.work(), nullptr, nullptr));
    dso::LaDecodeHandler *first = ev.packetDecoder();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetDecodeRptName(), "I3C");
    EXPECT_EQ(ev.stateDecoder()->GetDecodeRptName(), "I3C_State");
    const QList<int32_t> codes = ev.packetCode();
    ASSERT_GT(codes.size(), 40);
    EXPECT_EQ(codes[0] & 0xFF, 1);
    EXPECT_EQ(codes[1] & 0xFF, 3);
    // The ENTDAA's ID field is open drain, the private write's data push-pull, and the legacy
    // transfer at the end is marked from its START on.
    int entdaa = 0, written = 0, legacy = 0;
    for (int i = 0; i < codes.size(); ++i) {
        if ((codes[i] & 0xFF) == 16)
            entdaa += ev.packetDrive()[i] == 1;
        if ((codes[i] & 0xFF) == 10 && ev.packetValue()[i] == 0x5A)
            written += ev.packetDrive()[i] == 2;
        legacy += ev.packetLegacy()[i];
    }
    EXPECT_GE(entdaa, 4);
    EXPECT_EQ(written, 1);
    EXPECT_GE(legacy, 5);
    // Only the words of an idle bus carry no drive.
    int untyped = 0;
    for (uint32_t word : ev.words())
        untyped += (word & 0xC0000000u) == 0;
    EXPECT_LT(untyped, 10);
    EXPECT_GT(ev.words().size(), 50);

    // A second analysis of the same input replaces the lists with equal ones and the uncommitted
    // decoders with new ones.
    const QList<uint32_t> words = ev.words();
    ASSERT_TRUE(ev.Analyse(input.get(), &p, folder.work(), nullptr, nullptr));
    EXPECT_EQ(ev.packetCode(), codes);
    EXPECT_EQ(ev.words(), words);
    EXPECT_EQ(ev.committedPacketDecoder(), nullptr);
    // A commit makes them the shown ones; GetReportList names both.
    ASSERT_TRUE(ev.CommitAcquisition(wave.get(), &p, true));
    EXPECT_EQ(ev.committedPacketDecoder(), ev.packetDecoder());
    EXPECT_EQ(ev.GetReportList(), (QStringList{"I3C", "I3C_State"}));
    const QList<dso::LaDecodeHandler *> handed = ev.GetReportDecoders();
    ASSERT_EQ(handed.size(), 2);
    EXPECT_EQ(handed[1], ev.committedStateDecoder());
    // Handed out, they are the caller's: the next analysis and the test's end leave them.
    ASSERT_TRUE(ev.Analyse(input.get(), &p, folder.work(), nullptr, nullptr));
    ASSERT_TRUE(ev.CommitAcquisition(wave.get(), &p, true));
    EXPECT_NE(ev.committedPacketDecoder(), handed[0]);
    delete handed[0];
    delete handed[1];
}

} // namespace

namespace {

QByteArray LineImage(const WAVE_DATA &wave, int channel)
{
    std::unique_ptr<WaveBase> w(wave.CreateWave(channel));
    const WaveScaleRecord &s = wave.scaleRecords[channel];
    QByteArray out;
    const auto put = [&out](const auto v) { out.append(reinterpret_cast<const char *>(&v), int(sizeof v)); };
    put(int32_t(channel));
    put(s.zeroCode);
    put(s.offset);
    put(s.voltsPerCode);
    put(s.reserved);
    put(s.probeFactor);
    put(int32_t(w->GetLength()));
    for (int i = 0; i < w->GetLength(); ++i)
        put(int32_t(w->GetSample(i)));
    return out;
}

TEST(I3cEvPrepare, TheChangeListAndTheSdaRisesAgreeWithAnIndependentReading)
{
    const sim::I3cLines lines = sim::BenchI3cTraffic(true);
    for (int64_t rate : {1000000000LL, 500000000LL}) {
        auto s = KitSettings(true);
        // The SDA line entered twice: its second pass starts from where the first left it.
        s->lines[2].sSource = 1;
        I3C_EV ev;
        ev.SetSettings(s.get());
        auto wave = evbus::I3cWaveData(lines, rate);
        CtrlPanelParam p = Panel(1);
        ev.ApplyToCtrlPanel(&p);
        p.i64SampleRate = rate;
        std::unique_ptr<EvAnalysisInput> input(ev.PrepareAnalysis(wave.get(), &p));
        ASSERT_NE(input, nullptr);
        const auto *list = dynamic_cast<const EdgeList *>(input.get());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->u16SampleBytes, 2);
        QByteArray mine;
        for (uint64_t i = 0; i < WfmListCount(*list); ++i)
            mine += "entry=" + QByteArray::number(qulonglong(*list->pTimeStamps->GetAt(i))) + "," +
                    QByteArray::number(*list->pSamples->GetAt(2 * i) | *list->pSamples->GetAt(2 * i + 1) << 8) + "\n";
        for (const EV_SDA_RISE &r : ev.sdaRises())
            mine += "rise=" + QByteArray::number(qlonglong(r.position)) + "," + QByteArray::number(int(r.slow)) + "\n";
        const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
            "libs/scopeapi/ev/i3c/tests/i3c_prepare.py",
            {{"lines", LineImage(*wave, 0) + LineImage(*wave, 1)},
             {"run", "1800 " + QByteArray::number(qlonglong(1000000000000LL / rate))}});
        ASSERT_TRUE(run.ok()) << run;
        EXPECT_EQ(mine, run.out);
        EXPECT_GT(ev.sdaRises().size(), 50);
    }
}

TEST(I3cEvPrepare, AnUnusableClockGivesNoInputAnEmptyOneTheSingleEntry)
{
    auto s = KitSettings(true);
    I3C_EV ev;
    ev.SetSettings(s.get());
    CtrlPanelParam p = Panel(1);
    ev.ApplyToCtrlPanel(&p);
    WAVE_DATA empty;
    empty.scaleRecords = QList<WaveScaleRecord>() << WaveScaleRecord() << WaveScaleRecord();
    std::unique_ptr<EvAnalysisInput> input(ev.PrepareAnalysis(&empty, &p));
    ASSERT_NE(input, nullptr);
    const auto *list = dynamic_cast<const EdgeList *>(input.get());
    ASSERT_EQ(WfmListCount(*list), 1u);
    EXPECT_EQ(*list->pTimeStamps->GetAt(0), 0u);
    EXPECT_EQ(*list->pSamples->GetAt(0), 0);
    EXPECT_TRUE(ev.sdaRises().isEmpty());
    for (int scl : {-1, 4}) {
        s->lines[0].sSource = int16_t(scl);
        ev.SetSettings(s.get());
        EXPECT_EQ(ev.PrepareAnalysis(&empty, &p), nullptr) << scl;
    }
}

} // namespace
