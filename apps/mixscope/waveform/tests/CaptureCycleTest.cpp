// The view's side of a capture: data update, stop with a trigger, the acquisition-error box,
// the remote view state and the storage rule, over the landed capture lists.
#include "ViewFixture.h"

#include "core/data/StorageRule.h"
#include "testing/ScriptedModalDialogs.h"

#include <QDialog>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using CaptureCycle = ViewTest;

TEST_F(CaptureCycle, EmptyCaptureHasNoRangeAndDisabledBars)
{
    MakeView();
    m_view->onDataUpdate();
    const auto window = m_view->MakeWindow();
    EXPECT_EQ(window.captureEnd, 0u);
    EXPECT_EQ(window.firstIndex, 0u);
    EXPECT_EQ(window.columns, nullptr);
    EXPECT_FALSE(m_view->findChild<QScrollBar *>(QStringLiteral("wdHScrollBar"))->isEnabled());
}

TEST_F(CaptureCycle, CaptureEndingBeforeTheStartJumpsBack)
{
    MakeView();
    for (int k = 0; k < 100; ++k)
        Append(T(k * 100), uint16_t(k & 1));
    // T(1000000) lies far past the last sample at T(9900), so the update has to pull the start
    // back to the last window that still ends on that sample.
    m_view->SetDisplayStart(T(1000000));
    m_view->onDataUpdate();
    // Longer than the span: the last span-wide window.
    EXPECT_EQ(m_view->GetDisplayStart(), T(9900) - m_view->GetDisplaySpan());

    // Empties the lists for a second, tiny capture from T(10) to T(20). Taking a whole span off
    // T(20) would go below zero, so the start falls back to the first time stamp.
    m_view->onClearWaveform();
    Append(T(10), 0);
    Append(T(20), 1);
    m_view->SetDisplayStart(T(5000));
    m_view->onDataUpdate();
    EXPECT_EQ(m_view->GetDisplayStart(), T(10)); // shorter than the span: its first time stamp
}

TEST_F(CaptureCycle, StopMovesEveryCursorButTAndKeepsTheTriggerOnScreen)
{
    MakeView();
    for (int k = 0; k < 2000; ++k)
        Append(T(k * 10), uint16_t(k & 1));
    m_view->onTrigCursorPosChanged(T(500), true);
    m_view->SetDisplayStart(T(100));
    CURSOR_INFO &ci = m_view->CursorInfo();
    // Index c is the letter 'A' + c, and 19 is T, which the trigger report sets itself. The other
    // cursors get distinct positions, so a mix-up between two of them would show.
    for (int c = 0; c < 26; ++c)
        if (c != 19)
            ci.i64Position[c] = int64_t(T(600 + c));
    // The next capture triggers 300 columns later.
    m_view->onStartCapture();
    // The shift applied at the stop is new trigger minus old, T(800) - T(500) = T(300): cursor A
    // goes from T(600) to T(900) and the start from T(100) to T(400). This report has to come
    // between start and stop.
    m_view->onTrigCursorPosChanged(T(800), true);
    m_view->onStopCaptureEx(false);
    for (int c = 0; c < 26; ++c) {
        if (c != 19) {
            EXPECT_EQ(ci.i64Position[c], int64_t(T(900 + c))) << char('A' + c);
        }
    }
    EXPECT_EQ(ci.i64Position[19], int64_t(T(800)));
    // The trigger stays where it was on screen: 400 columns from the left edge.
    EXPECT_EQ(m_view->GetDisplayStart(), T(400));
}

TEST_F(CaptureCycle, StopOfACaptureShorterThanHalfASpanStartsAtZero)
{
    MakeView();
    Append(T(10), 0);
    Append(T(20), 1);
    // The capture ends at T(20), less than half a span from time zero, and no trigger is reported
    // here, so the start T(15) gives way to 0.
    m_view->SetDisplayStart(T(15));
    m_view->onStopCapture();
    EXPECT_EQ(m_view->GetDisplayStart(), 0u);
}

TEST_F(CaptureCycle, AcquisitionErrorNamesTheCursorOnItsSecondLine)
{
    MakeView();
    for (int k = 0; k < 10; ++k)
        Append(T(k * 100), uint16_t(k & 1));
    // Cursor C stands at exactly the time passed with the error, which is what lets the box name
    // it.
    m_view->CursorInfo().fShow[2] = 1;
    m_view->CursorInfo().i64Position[2] = int64_t(T(300));
    ScriptedModalDialogs dialogs;
    m_view->onWaveErrorOccur(qlonglong(T(300)), 3);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Acquisition Error"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Detecting waveform acquisition timeout error: 3\r\n"
                                                      "Please see waveform at Cursor C"));
}

TEST_F(CaptureCycle, RestoringAScaleThatWasNeverSavedFails)
{
    MakeView();
    m_view->SetDisplayStart(T(50));
    EXPECT_TRUE(m_view->SaveViewState(2));
    // Slot 2 has been saved and slot 1 has not. The index is kept to show that a failed restore
    // leaves the scale alone.
    const int index = m_view->GetTimeDivIndex();
    EXPECT_FALSE(m_view->RestoreViewState(1));
    EXPECT_EQ(m_view->GetTimeDivIndex(), index);
    EXPECT_TRUE(m_view->RestoreViewState(2));
}

TEST_F(CaptureCycle, LoggerFileGoesToMappedStorageWhenMemoryIsShort)
{
    const uint64_t file = 100ull << 20;
    // For the same file size the answer turns from true at 143360 to false at 163840, so the limit
    // lies between these two.
    EXPECT_TRUE(jx::data::LoggerNeedsMappedStorage(file, 140ull << 10));
    EXPECT_FALSE(jx::data::LoggerNeedsMappedStorage(file, 160ull << 10));
    MakeView();
    m_view->SelectSampleStorage(true);
    EXPECT_TRUE(m_view->GetCaptureLists()->IsMapped());
    for (int k = 0; k < 100; ++k)
        Append(T(k), uint16_t(k));
    // The mapped lists are prepared after the last append and before the update reads them.
    ASSERT_TRUE(m_view->GetCaptureLists()->PrepareForRead());
    m_view->onDataUpdate();
    EXPECT_EQ(m_view->MakeWindow().captureEnd, T(99));
}

TEST_F(CaptureCycle, XAtTimeClampsOneWidthBeyondEitherSide)
{
    MakeView();
    const QRect wf = m_view->WaveformRect();
    // With the width w = right - left + 1, the expected x is right + 2w: for left 0 and right 999
    // it is 2999.
    EXPECT_EQ(m_view->XAtTime(~0ull / 2), 3 * wf.right() - 2 * wf.left() + 2);
    EXPECT_EQ(m_view->XAtTime(T(10)), wf.left() + 10);
}

TEST_F(CaptureCycle, AddMenuEntriesFollowTheChannelCountAndDecoderInitials)
{
    WaveformArea::SetDecoderNamesSource([] { return QStringList{"ADC", "CAN", "CXPI", "can2"}; });
    MakeView(16);
    QStringList adds, heads;
    // The type check is needed because toInt() gives 0 for an action without data, which would
    // pass the limit of 64.
    for (QAction *a : m_view->AddMenu()->actions())
        if (a->data().type() == QVariant::Int && a->data().toInt() <= 64)
            adds << a->text();
    QMenu *decode = m_view->AddMenu()->findChildren<QMenu *>().value(0);
    ASSERT_NE(decode, nullptr);
    for (QAction *a : decode->actions())
        if (a->isSeparator())
            heads << a->text();
    EXPECT_EQ(adds, (QStringList{"Add Label x 1", "Add Label x 2", "Add Label x 4", "Add Label x 8", "Add Label x 16"}));
    // CAN, CXPI and can2 share one heading, so the initial is compared without regard to case.
    EXPECT_EQ(heads, (QStringList{"A", "C"}));
    MakeView(128);
    int n = 0;
    for (QAction *a : m_view->AddMenu()->actions())
        n += a->data().type() == QVariant::Int && a->data().toInt() <= 64 ? 1 : 0;
    EXPECT_EQ(n, 7);
    // The source is static and outlives this view, so it is cleared for the tests that follow.
    WaveformArea::SetDecoderNamesSource({});
}

TEST_F(CaptureCycle, ProtocolAnalyserViewHasDecodeButtonsAndOnlyTheChannelColumn)
{
    SetEnvSettingValue(12, 1);
    MakeView(128, true);
    EXPECT_NE(m_view->ButtonDecode(), nullptr);
    EXPECT_EQ(m_view->ButtonAddLabel(), nullptr);
    EXPECT_TRUE(m_view->IsInfoColumnShown(0));
    EXPECT_FALSE(m_view->IsInfoColumnShown(1));
}

TEST_F(CaptureCycle, NoHintOutsideAMainWindow)
{
    MakeView();
    m_view->on_ShowMsgHint(QStringLiteral("Waveform is empty!"));
    EXPECT_TRUE(m_window->findChildren<QDialog *>().isEmpty());
}

} // namespace
