// The cursor searches and Move To on a small fixture capture whose edges, values and pulses are
// listed here by hand, each case with its hint text, the cursor signals and the result.
#include "InteractionFixture.h"

#include "apps/mixscope/waveform/view/WaveformHoverTip.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/decode/tests/RecorderControl.h"
#include "testing/EventLoopWait.h"

#include <QAction>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// ts (ps) and channels 0..2 of each entry.
//   idx  ts    ch0 ch1 ch2
//   0    1000   0   0   0
//   1    2000   1   0   0   ch0 rises
//   2    2500   1   1   0   ch1 rises
//   3    3000   0   1   0   ch0 falls   (high pulse 2000-3000, 1000 ps)
//   4    4000   1   1   0   ch0 rises   (low 3000-4000)
//   5    4300   0   1   0   ch0 falls   (high 4000-4300, 300 ps)
//   6    5000   0   0   1   ch1 falls, ch2 rises
//   7    6000   1   0   1   ch0 rises   (low 4300-6000)
//   8    6100   0   0   1   ch0 falls   (high 6000-6100, 100 ps)
//   9    8000   0   0   0   ch2 falls
struct Entry {
    uint64_t ts;
    // Bit n is channel n, so 5 at 6000 ps means ch0 and ch2 high and ch1 low.
    uint16_t v;
};
// The expected times in the cases below are read off this table by hand, so moving one entry or
// changing one value means working those cases out again.
const Entry kFixture[] = {{1000, 0}, {2000, 1}, {2500, 3}, {3000, 2}, {4000, 3},
                          {4300, 2}, {5000, 4}, {6000, 5}, {6100, 4}, {8000, 0}};

const char *const kEnd = "Search reached the end of waveform!";
const char *const kBegin = "Search reached the beginning of waveform!";

class CursorSearch : public InteractionTest
{
public:
    // Builds a new view on each call, so no cursor, selection or result carries over between
    // cases. Signal spies have to be created after it, because they listen to the view it makes.
    // The cases address labels by the order in which they are added here.
    void MakeFixture()
    {
        MakeOwnedView();
        for (const Entry &e : kFixture)
            Append(e.ts, e.v);
        Prepare();
        AddLabel("D0", {0});       // 0: ch0
        AddLabel("Bus", {0, 1});   // 1: ch0 and ch1
        AddLabel("DSO CH1", {8192}, kLabelScope); // 2: no logic channel
        AddLabel("D2", {2});       // 3: ch2
        AddLabel("D1", {1});       // 4: ch1
        m_view->SelectLabels({});
        // 1 ps per division: a centring puts the time 5 ps from the left edge.
        m_view->SetTimeDivIndex(0);
        m_view->SetDisplayStart(0);
        m_view->onDataUpdate(); // the start settles inside the capture
        // The tests rely on no cursor being shown from here on except the one SetReference sets:
        // after a search they expect the slot past the last hit to be hidden.
        m_view->onDelCursor(-1);
    }
    // Writes slot 0 (cursor A) directly. A negative time hides A and stores 0, while 0 itself is a
    // valid time that shows A ahead of the first stamp at 1000.
    void SetReference(int64_t t)
    {
        m_view->CursorInfo().fShow[0] = t >= 0;
        m_view->CursorInfo().i64Position[0] = t >= 0 ? t : 0;
    }
};

// One search and all that it should leave behind. An empty cursor list means that nothing was
// placed and the view keeps its start.
struct SearchCase {
    const char *name;
    int64_t ref; // time of reference cursor A, -1: A hidden
    // Takes the view as an argument because each case runs on a view of its own, made after this
    // table is built.
    std::function<void(WaveformArea &)> search;
    std::vector<int64_t> cursors; // expected times of the cursors placed from B on
    const char *hint;             // null: none shown
    // True in the cases where every requested cursor found a place, false as soon as one is left
    // over.
    bool result;
    // Stays true for a search that ran and found nothing; it is false only where the reference
    // leaves nothing to search in that direction.
    bool cursorSignals;           // sig_CursorMoved and sig_CursorUpdate
};

TEST_F(CursorSearch, SearchesOnTheFixture)
{
    // Slot 0 is the reference and slot 1, cursor B, the first one placed. n counts edges per
    // cursor, and type is 0 for rising, 1 for falling and 2 for either. The closure copies its
    // arguments, since it runs long after this helper has returned.
    auto edge = [](int count, bool right, int ch, int n, int type) {
        return [=](WaveformArea &v) { v.onCursorMoveByEdge(0, 1, count, right, ch, n, type); };
    };
    // The value is compared under the mask over the label's channels. On label 1, value 3 with
    // mask 3 asks for ch0 and ch1 both high, and value 2 with mask 1 can never match because the
    // masked reading is only 0 or 1.
    auto value = [](int count, bool right, int label, qulonglong val, qulonglong mask) {
        return [=](WaveformArea &v) { v.onCursorMoveByValueMatch(0, 1, count, right, label, val, mask); };
    };
    // In these cases type 0 is a high pulse and 1 a low one, while cond 0 asks for longer and 1
    // for shorter than t1. The cursor lands on the pulse's first edge in both directions: 4000 for
    // the pulse 4000-4300, even when searching left.
    auto pulse = [](int count, bool right, int label, int type, int cond, qlonglong t1, qlonglong t2 = 0) {
        return [=](WaveformArea &v) { v.onCursorMoveByPulseWidth(0, 1, count, right, label, type, cond, t1, t2); };
    };
    // Each cursor steps on from the one before and is held inside the capture. From 7000 in steps
    // of 600 the times are 7600, then 8200 held at 8000, then 8000 again.
    auto time = [](int count, bool right, qulonglong step) {
        return [=](WaveformArea &v) { v.onCursorMoveByTime(0, 1, count, right, step); };
    };
    // Worked example for every second edge: ch0 changes at 2000, 3000, 4000, 4300, 6000 and 6100,
    // so three cursors land on 3000, 4300 and 6100. With rising edges only from 4500, just 6000 is
    // left, so one cursor is placed, the end hint appears and the result is false.
    const SearchCase cases[] = {
        {"rising edge right from between entries", 2500, edge(1, true, 0, 1, 0), {4000}, nullptr, true, true},
        {"an edge at the reference is not counted, right", 3000, edge(1, true, 0, 1, 2), {4000}, nullptr, true, true},
        {"an edge at the reference is not counted, left", 3000, edge(1, false, 0, 1, 2), {2000}, nullptr, true, true},
        {"falling edge left from inside a low stretch", 3500, edge(1, false, 0, 1, 1), {3000}, nullptr, true, true},
        {"every second edge into three cursors", -1, edge(3, true, 0, 2, 2), {3000, 4300, 6100}, nullptr, true, true},
        {"fewer hits than cursors", 4500, edge(3, true, 0, 1, 0), {6000}, kEnd, false, true},
        {"reference not valid, left: stops at once", -1, edge(1, false, 0, 1, 2), {}, kBegin, false, false},
        {"reference at the end, right: stops at once", 8000, edge(1, true, 0, 1, 2), {}, kEnd, false, false},
        {"no hit at all", 0, edge(1, true, 3, 1, 2), {}, kEnd, false, true},
        {"value right: the stretch holding R is no hit", 2600, value(1, true, 1, 3, 3), {4000}, nullptr, true, true},
        {"value left: the start of the last entry of a stretch", 5500, value(1, false, 1, 3, 3), {4000}, nullptr, true,
         true},
        {"a value bit outside the mask never matches", 0, value(1, true, 1, 2, 1), {}, kEnd, false, true},
        {"high pulses under 500 ps, right", -1, pulse(2, true, 0, 0, 1, 500), {4000, 6000}, nullptr, true, true},
        {"high pulses under 500 ps, left", 9000, pulse(2, false, 0, 0, 1, 500), {6000, 4000}, nullptr, true, true},
        {"low pulses over 1500 ps", -1, pulse(1, true, 0, 1, 0, 1500), {4300}, nullptr, true, true},
        {"low pulse on a bus finds nothing", -1, pulse(1, true, 1, 1, 2, 1), {}, kEnd, false, true},
        {"condition 8 finds nothing", -1, pulse(1, true, 0, 2, 8, 1), {}, kEnd, false, true},
        {"time steps past the end stay on it", 7000, time(3, true, 600), {7600, 8000, 8000}, nullptr, true, true},
        {"time steps before the start stay on it", 2000, time(2, false, 700), {1300, 1000}, nullptr, true, true},
    };
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(c.name);
        MakeFixture();
        SetReference(c.ref);
        QSignalSpy moved(m_view, &WaveformArea::sig_CursorMoved), updated(m_view, &WaveformArea::sig_CursorUpdate);
        // The count runs on over all cases, so only its growth during this search is compared.
        const int hints = HintCount();
        const uint64_t before = m_view->GetDisplayStart();
        c.search(*m_view);
        for (size_t k = 0; k < c.cursors.size(); ++k)
            EXPECT_EQ(m_view->CursorInfo().i64Position[1 + k], c.cursors[k]) << "cursor " << char('B' + k);
        // With no hits this is slot 1, cursor B itself.
        EXPECT_EQ(bool(m_view->CursorInfo().fShow[1 + c.cursors.size()]), false) << "no cursor past the hits";
        EXPECT_EQ(bool(m_view->CursorInfo().fShow[1]), !c.cursors.empty());
        EXPECT_EQ(HintCount(), hints + (c.hint ? 1 : 0));
        if (c.hint) {
            EXPECT_EQ(LastHint(), QString::fromLatin1(c.hint));
        }
        EXPECT_EQ(m_view->GetCursorMoveResult(), c.result);
        // One signal for the whole search, however many cursors it places.
        EXPECT_EQ(moved.size(), c.cursorSignals ? 1 : 0);
        EXPECT_EQ(updated.size(), c.cursorSignals ? 1 : 0);
        // With a hit the view centres on cursor B (5 ps left of it), else it stays.
        const uint64_t expectedStart = c.cursors.empty() ? before : uint64_t(c.cursors[0]) - 5;
        // Only the first hit counts: for the leftward pulse search with hits 6000 and 4000 the
        // start is 5995.
        EXPECT_EQ(m_view->GetDisplayStart(), expectedStart);
    }
}

// An edge search on an empty capture fails with a hint and reports its first slot, 3, through the
// signal with the index. Time steps look for nothing in the data, so they give no hint and still
// succeed.
TEST_F(CursorSearch, EmptyCaptureAnswersWaveformIsEmptyExceptForTimeSteps)
{
    MakeOwnedView();
    QSignalSpy idx(m_view, &WaveformArea::sig_CursorMoved_WithIdx);
    m_view->onCursorMoveByEdge(0, 3, 1, true, 0, 1, 2);
    EXPECT_EQ(LastHint(), QStringLiteral("Waveform is empty!"));
    ASSERT_EQ(idx.size(), 1);
    EXPECT_EQ(idx[0].at(0).toInt(), 3);
    EXPECT_FALSE(m_view->GetCursorMoveResult());
    const int hints = HintCount();
    m_view->onCursorMoveByTime(0, 3, 2, true, 100);
    EXPECT_EQ(HintCount(), hints);
    EXPECT_TRUE(m_view->GetCursorMoveResult());
}

// Label 0 is a plain channel label inside the table, so the call passes the range checks and fails
// only for want of a decoder. The signal carries the first slot asked for, 2.
TEST_F(CursorSearch, TextSearchWithoutADecoderSaysSo)
{
    MakeFixture();
    QSignalSpy idx(m_view, &WaveformArea::sig_CursorMoved_WithIdx);
    m_view->onCursorMoveByTextMatch(0, 2, 1, true, 0, QStringLiteral("ACK"));
    EXPECT_EQ(LastHint(), QStringLiteral("Decoder is not available!"));
    ASSERT_EQ(idx.size(), 1);
    EXPECT_EQ(idx[0].at(0).toInt(), 2);
    EXPECT_FALSE(m_view->GetCursorMoveResult());
}

// Bad arguments are turned down silently, unlike an empty capture or an absent decoder, which show
// a hint and send the index signal. Slots run from 0 (A) to 25 (Z), so first slot plus count may
// not exceed 26: 20 + 7 and 25 + 2 both fail.
TEST_F(CursorSearch, OutOfRangeArgumentsReturnFalseAndChangeNothing)
{
    MakeFixture();
    SetReference(2500);
    const std::vector<std::function<void()>> calls = {
        [&] { m_view->onCursorMoveByEdge(26, 1, 1, true, 0, 1, 2); },  // reference slot past Z
        [&] { m_view->onCursorMoveByEdge(0, -1, 1, true, 0, 1, 2); },  // first slot before A
        [&] { m_view->onCursorMoveByEdge(0, 1, 0, true, 0, 1, 2); },   // no cursor asked for
        [&] { m_view->onCursorMoveByEdge(0, 20, 7, true, 0, 1, 2); },  // past Z
        [&] { m_view->onCursorMoveByEdge(0, 1, 1, true, 16, 1, 2); },  // channel at 8 x W
        [&] { m_view->onCursorMoveByEdge(0, 1, 1, true, 0, 0, 2); },   // edge count 0
        [&] { m_view->onCursorMoveByValueMatch(0, 1, 1, true, 5, 1, 1); },  // label outside the table
        [&] { m_view->onCursorMoveByValueMatch(0, 1, 1, true, -1, 1, 1); },
        [&] { m_view->onCursorMoveByPulseWidthNew(0, 1, 1, true, 99, 2, 0, 1, 0); },
        [&] { m_view->onCursorMoveByTextMatch(0, 1, 1, true, 250, QStringLiteral("x")); },
        [&] { m_view->onCursorMoveByTime(0, 25, 2, true, 100); },
    };
    QSignalSpy moved(m_view, &WaveformArea::sig_CursorMoved), idx(m_view, &WaveformArea::sig_CursorMoved_WithIdx);
    const int hints = HintCount();
    for (size_t k = 0; k < calls.size(); ++k) {
        // Leaves cursor B at 2501 and the result true, so a call that returned without touching
        // the result would be noticed.
        m_view->onCursorMoveByTime(0, 1, 1, true, 1); // a true result to be replaced
        // Taken after the time step, which moves B itself; the spy is cleared for the same reason.
        const CURSOR_INFO now = m_view->CursorInfo();
        moved.clear();
        calls[k]();
        EXPECT_FALSE(m_view->GetCursorMoveResult()) << k;
        // Compares every slot, not just B. This needs CURSOR_INFO to stay plain data that can be
        // compared byte by byte.
        EXPECT_EQ(std::memcmp(&now, &m_view->CursorInfo(), sizeof now), 0) << k;
        EXPECT_TRUE(moved.isEmpty()) << k;
    }
    // Never cleared in the loop, so this covers the successful time steps as well.
    EXPECT_TRUE(idx.isEmpty());
    EXPECT_EQ(HintCount(), hints);
}

struct MoveToCase {
    const char *name;
    // Handed over as the action's data. 4096 + n addresses cursor slot n.
    int code;
    std::vector<int> selected;
    int64_t start; // display start afterwards (5 ps before the target), -1: the view does not move
    const char *hint;
};

// Targets are the expected start plus 5 ps. Going backwards, the target is the entry before the
// value changes: 6100 ahead of the change at 8000, and for ch1 4300, the last entry still high
// before it falls at 5000.
TEST_F(CursorSearch, MoveToCodes)
{
    const MoveToCase cases[] = {
        {"waveform start (a time before half a span starts at the first stamp)", 0, {}, 1000, nullptr},
        {"first transition", 1, {}, 1995, nullptr},
        {"waveform end, already in view: only marked", 3, {}, -1, nullptr},
        {"last transition", 4, {}, 6095, nullptr},
        {"trigger position without a trigger", 6, {}, 1000, nullptr},
        {"a hidden cursor's stored time", 4096 + 7, {}, 7772, nullptr},
        {"first change of the selected labels", 2, {3}, 4995, nullptr},
        {"last change of the selected labels", 5, {4}, 4295, nullptr},
        {"no label selected", 2, {}, -1, "No Channel Label Selected!"},
        {"only an analog label selected", 2, {2}, -1, kEnd},
        {"only an analog label selected, backwards", 5, {2}, -1, kBegin},
        {"a code beyond the table", 7, {}, -1, nullptr},
    };
    for (const MoveToCase &c : cases) {
        SCOPED_TRACE(c.name);
        MakeFixture();
        // Slot 7 gets a time but is not shown, which proves that Move To uses the stored time of a
        // hidden cursor: 7777 - 5 = 7772.
        m_view->CursorInfo().i64Position[7] = 7777;
        // Far past the last stamp at 8000; the update pulls the start back into the capture. The
        // start is therefore read only afterwards, as the value an unmoved view must keep.
        m_view->SetDisplayStart(100000);
        m_view->onDataUpdate();
        const uint64_t before = m_view->GetDisplayStart();
        m_view->SelectLabels(QList<int>(c.selected.begin(), c.selected.end()));
        QAction action;
        action.setData(c.code);
        QSignalSpy updated(m_view, &WaveformArea::sig_CursorUpdate);
        const int hints = HintCount();
        m_view->onMoveToAction(&action);
        EXPECT_EQ(m_view->GetDisplayStart(), c.start < 0 ? before : uint64_t(c.start));
        EXPECT_EQ(HintCount(), hints + (c.hint ? 1 : 0));
        if (c.hint) {
            EXPECT_EQ(LastHint(), QString::fromLatin1(c.hint));
        }
        // Move To shifts the view only, so no case may report a cursor change.
        EXPECT_TRUE(updated.isEmpty());
    }
    // Fewer than two entries.
    MakeOwnedView();
    // A single entry is still treated as an empty waveform.
    Append(10, 0);
    Prepare();
    QAction action;
    action.setData(0);
    m_view->onMoveToAction(&action);
    EXPECT_EQ(LastHint(), QStringLiteral("Waveform is empty!"));
}

} // namespace

namespace {

// The text search over decoded records: the decode host's recording test plug-in returns
// "Code 41" at 2000 and 6000 ps and "Code 42" at 4000 ps for a decode label.
class TextSearch : public CursorSearch
{
public:
    // The order matters: the view and its capture come first, then the label the handler is
    // attached to, and the records must be set before the decode starts. Tests of this class must
    // not call MakeFixture again, as the new view would have neither the decode label nor its
    // handler.
    void SetUp() override
    {
        CursorSearch::SetUp();
        m_control.Reset();
        MakeFixture();
        m_label = AddDecodeLabel("UART");
        m_control.Records({0x41, 0x42, 0x41}, {2000, 4000, 6000});
        auto *h = new LaDecodeHandler;
        // The handler passes its own result on to itself; as the context object it also ends the
        // connection when it is destroyed.
        QObject::connect(h, &LaDecodeHandler::sig_resultReady, h, [h](QObject *o, int n) { h->onThreadFinished(o, n); });
        // At this rate a record's sample position equals its time in ps, so the positions 2000,
        // 4000 and 6000 can be compared directly with cursor times.
        h->SetDecodeData(m_view->GetCaptureLists(), nullptr, false, 1000000000000ull, 0, 0); // 1 ps a sample
        h->SetDecodeName(m_path);
        h->DefaultSetting();
        m_view->SetDecodeHandler(m_label, h);
        ASSERT_TRUE(h->StartDecode());
        // The result arrives through the event loop, so the test has to wait here. A failed ASSERT
        // in SetUp keeps the test body from running on half-decoded data.
        ASSERT_TRUE(WaitUntil([h] { return !h->IsDecodeProcessing(); }));
        ASSERT_EQ(h->RecordCount(), 3u);
    }
    void TearDown() override
    {
        // The records belong to the plug-in's control, not to the view, so they are cleared here
        // to keep them out of later tests.
        m_control.Reset();
        CursorSearch::TearDown();
    }
    // Must stay declared before m_control, whose initialiser reads it; members are initialised in
    // order of declaration.
    QString m_path = QStringLiteral(JX_DECODE_TEST_PLUGIN_DIR "/dec_test_recorder.so");
    RecorderControl m_control{m_path};
    int m_label = -1;
};

// Cursor A is hidden, so the search starts from the beginning and finds 2000 and 6000, leaving the
// third cursor unplaced. Unlike an edge search that runs short, a text search then sends neither
// cursor signal, although the two hits stay placed and the view moves.
TEST_F(TextSearch, ThreeCursorsAndTwoMatchingRecords)
{
    QSignalSpy moved(m_view, &WaveformArea::sig_CursorMoved), updated(m_view, &WaveformArea::sig_CursorUpdate);
    m_view->onCursorMoveByTextMatch(0, 1, 3, true, m_label, QStringLiteral("Code 41"));
    EXPECT_EQ(m_view->CursorInfo().i64Position[1], 2000);
    EXPECT_EQ(m_view->CursorInfo().i64Position[2], 6000);
    EXPECT_FALSE(m_view->CursorInfo().fShow[3]);
    EXPECT_EQ(LastHint(), QStringLiteral("No more search result in the waveform!"));
    EXPECT_EQ(m_view->GetDisplayStart(), 1995u) << "centred on the first";
    EXPECT_TRUE(moved.isEmpty());
    EXPECT_TRUE(updated.isEmpty());
    EXPECT_FALSE(m_view->GetCursorMoveResult());
}

// The record in force is the latest one starting at or before the pointer: at 4500 that is "Code
// 42" from 4000, at 3000 it is "Code 41" from 2000.
TEST_F(TextSearch, HoverOverTheDecodeRowReadsTheRecordInForce)
{
    std::vector<QString> shown;
    SetWaveformHoverTip({[&](QWidget *, const QPoint &, const QString &text) { shown.push_back(text); }, [] {},
                         [] { return false; }});
    SetEnvSettingValue(9, 1);
    QImage image(m_view->size(), QImage::Format_ARGB32);
    QPainter A(&image), B(&image);
    // In the row's top part: an expanded decode label shows its inputs below.
    const int y = m_view->LabelAreaRect().top() + m_view->LabelWidget(m_label)->geometry().top() + 5;
    for (uint64_t t : {4500ull, 3000ull}) {
        shown.clear();
        m_view->GoToTime(t, false);
        m_view->onDataUpdate();
        m_view->DrawHoverReadout(A, B, QPoint(m_view->XAtTime(t), y));
        ASSERT_EQ(shown.size(), 1u) << t;
        EXPECT_EQ(shown[0], t == 4500 ? QStringLiteral("Code 42") : QStringLiteral("Code 41")) << t;
    }
    // The installed callback refers to the local list, so it has to be taken out before the list
    // goes out of scope.
    SetWaveformHoverTip({});
}

// When every cursor finds a record, both signals come once and the result is true. The second
// search goes left from 8000 and fills slot 4, passing over "Code 41" at 6000 to reach "Code 42"
// at 4000.
TEST_F(TextSearch, AllCursorsPlacedLeftAndRight)
{
    QSignalSpy moved(m_view, &WaveformArea::sig_CursorMoved), updated(m_view, &WaveformArea::sig_CursorUpdate);
    m_view->onCursorMoveByTextMatch(0, 1, 2, true, m_label, QStringLiteral("Code 41"));
    EXPECT_TRUE(m_view->GetCursorMoveResult());
    EXPECT_EQ(moved.size(), 1);
    EXPECT_EQ(updated.size(), 1);
    SetReference(8000);
    m_view->onCursorMoveByTextMatch(0, 4, 1, false, m_label, QStringLiteral("Code 42"));
    EXPECT_TRUE(m_view->GetCursorMoveResult());
    EXPECT_EQ(m_view->CursorInfo().i64Position[4], 4000);
    EXPECT_EQ(m_view->GetDisplayStart(), 3995u);
}

} // namespace
