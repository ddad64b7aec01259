/*
 * Steps a self-closing hint pop-up through its fade by calling onTimer() directly, so no test
 * waits on the clock, and reads opacity, visibility and the timer's state in between. Mouse and
 * focus changes are delivered as synchronous events. Pop-ups expected to destroy themselves are
 * held in a QPointer, and the deferred delete is flushed by hand to prove that they are gone.
 */
#include "apps/mixscope/widgets/HintMsgWidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QTimer *fadeTimer(HintMsgWidget &w)
{
    return w.findChild<QTimer *>();
}

// A deferred delete normally waits for the event loop, which these tests never enter. The null
// receiver flushes it for every object, and the QPointer then turns null by itself if the pop-up
// was destroyed.
bool deletedAfterPostedEvents(QPointer<HintMsgWidget> &p)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return p.isNull();
}

// Indexes into this list stand for the first, second and third text, so the order in which the
// pop-up creates its buttons matters here.
QList<QPushButton *> textButtons(HintMsgWidget &w)
{
    return w.findChildren<QPushButton *>();
}

} // namespace

TEST(HintPopup, ColoursAndCentre)
{
    HintMsgWidget w;
    w.setTexts("Waveform is empty!");
    w.setColors(Qt::black, QColor(192, 192, 192));
    EXPECT_EQ(w.styleSheet(), "background-color: rgb(192,192,192);color: rgb(0,0,0)");
    w.moveCenterTo(QPoint(500, 400));
    EXPECT_EQ(w.pos(), QPoint(500 - w.width() / 2, 400 - w.height() / 2));
    EXPECT_TRUE(w.windowFlags() & Qt::SplashScreen);
    // The mask leaves the lowest four pixel rows of the widget uncovered.
    EXPECT_EQ(w.mask().boundingRect(), QRect(0, 0, w.width(), w.height() - 4));
}

TEST(HintPopup, WithoutTextsOnlyTheMessageShowsAndItFadesOverTwentyTicks)
{
    QPointer<HintMsgWidget> w = new HintMsgWidget;
    w->setTexts("Search reached the end of waveform!");
    // isHidden() is used because the pop-up is not shown yet: isVisible() would be false for every
    // button, offered or not.
    for (QPushButton *b : textButtons(*w))
        EXPECT_TRUE(b->isHidden());
    w->show();
    QTimer *timer = fadeTimer(*w);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 150);
    EXPECT_DOUBLE_EQ(w->windowOpacity(), 1.0);

    // The mouse does not hold a pop-up that offers no texts.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(w, &enter);
    EXPECT_TRUE(timer->isActive());

    // Ten ticks fully opaque (1.5 s), then 0.9 down to 0.1, and gone at the twentieth (3.0 s).
    for (int tick = 1; tick <= 10; ++tick) {
        w->onTimer();
        EXPECT_DOUBLE_EQ(w->windowOpacity(), 1.0) << tick;
    }
    for (int tick = 11; tick <= 19; ++tick) {
        w->onTimer();
        // Tick 11 gives 0.9 and tick 19 gives 0.1. The tolerance absorbs the rounding of the
        // stored window opacity.
        EXPECT_NEAR(w->windowOpacity(), (20 - tick) / 10.0, 0.005) << tick;
        EXPECT_TRUE(w->isVisible());
    }
    w->onTimer();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(deletedAfterPostedEvents(w));
}

TEST(HintPopup, HoverHoldsItAndLeavingGivesTwoSeconds)
{
    QPointer<HintMsgWidget> w = new HintMsgWidget;
    w->setTexts("File is already open", "Open again", QString(), QString());
    const QList<QPushButton *> buttons = textButtons(*w);
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_FALSE(buttons[0]->isHidden());
    EXPECT_TRUE(buttons[1]->isHidden());
    w->show();
    QTimer *timer = fadeTimer(*w);
    for (int i = 0; i < 15; ++i)
        w->onTimer();
    EXPECT_NEAR(w->windowOpacity(), 0.5, 0.005);

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(w, &enter);
    EXPECT_DOUBLE_EQ(w->windowOpacity(), 1.0);
    EXPECT_FALSE(timer->isActive()) << "held while the mouse is on it";

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w, &leave);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 100);
    // The count restarts on leaving: the 15 earlier ticks no longer matter, so 19 more leave it
    // open and the 20th closes it.
    for (int i = 0; i < 19; ++i)
        w->onTimer();
    EXPECT_TRUE(w->isVisible());
    w->onTimer();
    EXPECT_FALSE(w->isVisible()) << "twenty ticks of 100 ms after leaving";
    EXPECT_TRUE(deletedAfterPostedEvents(w));
}

TEST(HintPopup, LosingFocusClosesAtOnce)
{
    QPointer<HintMsgWidget> w = new HintMsgWidget;
    w->setTexts("Waveform is empty!");
    w->show();
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(w, &deactivate);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(deletedAfterPostedEvents(w));
}

TEST(HintPopup, ClickingATextSignalsAndStaysOpen)
{
    QPointer<HintMsgWidget> w = new HintMsgWidget;
    w->setTexts("Notice", "one", "two", "three");
    w->show();
    QSignalSpy one(w.data(), &HintMsgWidget::sig_Text1Clicked);
    QSignalSpy two(w.data(), &HintMsgWidget::sig_Text2Clicked);
    QSignalSpy three(w.data(), &HintMsgWidget::sig_Text3Clicked);
    QTest::mouseClick(textButtons(*w)[1], Qt::LeftButton);
    EXPECT_EQ(one.count(), 0);
    EXPECT_EQ(two.count(), 1);
    EXPECT_EQ(three.count(), 0);
    EXPECT_TRUE(w->isVisible());
    // A click does not close the pop-up, so nothing has scheduled its deletion and the test must
    // free it.
    delete w.data();
}
