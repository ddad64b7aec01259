// The trigger-advanced pop-up under a test host that stores each emitted record and hands it back,
// as the main window does: the hold-off texts and wheel steps, the menus, the typed hold-off
// through the modal seam, and the close rules on the scripted clock.
#include "apps/scopeapp/dialogs/TrigAdvSetting.h"
#include "apps/scopeapp/dialogs/tests/PanelInput.h"

#include "common/format/ScopeFormat.h"
#include "common/scope/CtrlPanelParam.h"
#include "libs/scopecalc/dialogs/JxInputDialog.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The record is copied before it is handed back, so the pop-up receives the address of a record
// the host owns. The pop-up's texts are therefore up to date as soon as the triggering call
// returns.
struct Host
{
    explicit Host(TrigAdvSetting *popup) : popup(popup)
    {
        QObject::connect(popup, &TrigAdvSetting::sig_CtrlParamChanged, &context, [this](CtrlPanelParam *p, int flags) {
            stored = *p;
            // The signal carries the flags as an int, in which 0x80002000 is negative. The cast
            // lets the tests compare with unsigned constants.
            emitted.push_back(uint32_t(flags));
            this->popup->on_UpdateCtrlParam(&stored);
        });
    }
    // 0xDEAD stands for "nothing emitted yet" and matches none of the flags the tests expect.
    uint32_t last() const { return emitted.empty() ? 0xDEADu : emitted.back(); }
    TrigAdvSetting *popup;
    CtrlPanelParam stored;
    std::vector<uint32_t> emitted;
    QObject context;
};

using panelinput::Wheel;

// Times are in picoseconds: the default time base of 1000000 is 1 us per division. The defaults
// are set first, since they would overwrite the fields given here.
CtrlPanelParam Record(int64_t holdoff, int64_t timeDiv = 1000000, uint32_t mode = 0)
{
    CtrlPanelParam p;
    p.SetDefault();
    p.i64TrigHoldoff = holdoff;
    p.i64TimeDiv = timeDiv;
    p.uModeFlags = mode;
    return p;
}

// Gives null when no entry has the text. The callers trigger the result at once, so the text must
// match the menu exactly.
QAction *Entry(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// The clock and the dialog script exist before a pop-up is built and outlive the pop-ups that are
// locals of a test.
class TrigAdvPopup : public ::testing::Test
{
protected:
    ScriptedClock clock;
    ScriptedModalDialogs modal;
};

// 60000, which is 60 ns, is the least hold-off shown as a time. Anything below it reads "OFF",
// including the 8000 that the wheel can leave behind.
TEST_F(TrigAdvPopup, HoldoffTextsTable)
{
    const struct
    {
        int64_t holdoff;
        QString text;
    } cases[] = {{0, QStringLiteral("OFF")},
                 {59999, QStringLiteral("OFF")},
                 {8000, QStringLiteral("OFF")},
                 {60000, dso::FormatTimeValue(60000.0, 3, true)},
                 {10000000000000LL, dso::FormatTimeValue(1e13, 3, true)}};
    for (const auto &c : cases) {
        CtrlPanelParam p = Record(c.holdoff);
        TrigAdvSetting popup(p);
        EXPECT_EQ(popup.bnHoldOff->text(), c.text) << c.holdoff;
    }
    // Keeps the table honest: if the formatter itself gave "OFF", the 60000 row would prove
    // nothing.
    EXPECT_NE(dso::FormatTimeValue(60000.0, 3, true), QStringLiteral("OFF"));
}

TEST_F(TrigAdvPopup, WheelStepsTable)
{
    // Notches in turn, each row from its own record: hold-off after each, the flags of each.
    const struct
    {
        const char *what;
        // A notch is a tenth of timeDiv, but at least 8000: 1000000 gives 100000, 80000 gives
        // 8000, and 50000 would give 5000 and is raised to 8000.
        int64_t holdoff, timeDiv;
        uint32_t mode;
        std::vector<int> notches;
        // A downward result above 0 but below 60000 becomes one step: 150000 - 100000 = 50000
        // gives 100000, and 65000 - 8000 = 57000 gives 8000. Upwards, 8000 + 8000 = 16000 is
        // raised to 60000. The top is held at 10000000000000, which is 10 s.
        std::vector<int64_t> after;
        // An ordinary change carries 0x80002000, the same in mode 0x10 or 0x20 lacks the top bit,
        // and a notch that changes nothing carries 0.
        std::vector<uint32_t> flags;
    } cases[] = {
        {"up from 0 then down", 0, 1000000, 0, {1, -1}, {100000, 0}, {0x80002000u, 0x80002000u}},
        {"down from 150 ns keeps a step", 150000, 1000000, 0, {-1}, {100000}, {0x80002000u}},
        {"below 60 ns then up", 65000, 80000, 0, {-1, 1}, {8000, 60000}, {0x80002000u, 0x80002000u}},
        {"the top value", 9999999990000LL, 1000000, 0, {1, 1}, {10000000000000LL, 10000000000000LL}, {0x80002000u, 0u}},
        {"least step 8 ns", 100000, 50000, 0, {1}, {108000}, {0x80002000u}},
        {"off stays off", 0, 1000000, 0, {-1}, {0}, {0u}},
        {"validation mode", 0, 1000000, 0x10, {1}, {100000}, {0x2000u}},
        {"validation run", 100000, 1000000, 0x20, {1}, {200000}, {0x2000u}},
    };
    for (const auto &c : cases) {
        CtrlPanelParam p = Record(c.holdoff, c.timeDiv, c.mode);
        TrigAdvSetting popup(p);
        Host host(&popup);
        for (size_t i = 0; i < c.notches.size(); ++i) {
            Wheel(popup.bnHoldOff, c.notches[i]);
            ASSERT_EQ(host.emitted.size(), i + 1) << c.what << ": every notch emits, also without change";
            EXPECT_EQ(host.stored.i64TrigHoldoff, c.after[i]) << c.what << " notch " << i;
            EXPECT_EQ(host.emitted[i], c.flags[i]) << c.what << " notch " << i;
            // The pop-up's own record must agree with the host's after the hand-back, as the next
            // notch starts from it.
            EXPECT_EQ(popup.param().i64TrigHoldoff, c.after[i]);
        }
        // Worked out from the last hold-off of the row, with the same 60000 limit as in the text
        // table.
        const QString shown = double(c.after.back()) < 60000.0 ? QStringLiteral("OFF")
                                                               : dso::FormatTimeValue(double(c.after.back()), 3, true);
        EXPECT_EQ(popup.bnHoldOff->text(), shown) << c.what;
    }
}

TEST_F(TrigAdvPopup, CouplingMenuOrderAndChoices)
{
    CtrlPanelParam p = Record(0);
    p.iTrigCoupling = 3;
    TrigAdvSetting popup(p);
    EXPECT_EQ(popup.bnCoupling->text(), QStringLiteral("Noise Reject"));
    Host host(&popup);
    QStringList texts;
    QList<int> data;
    for (QAction *a : popup.couplingMenu->actions()) {
        texts << a->text();
        data << a->data().toInt();
    }
    EXPECT_EQ(texts, (QStringList{"DC", "LF Reject", "HF Reject", "Noise Reject"}));
    // The menu order is not the order of the values: "LF Reject" stands second but has the value
    // 2. The value must come from the entry's data, not from its position.
    EXPECT_EQ(data, (QList<int>{0, 2, 1, 3}));
    // Starts away from the present value 3 and ends on 0, so each choice is a real change.
    for (int i : {1, 2, 0}) {
        popup.couplingMenu->actions().at(i)->trigger();
        EXPECT_EQ(host.last(), 0x80002000u);
        EXPECT_EQ(host.stored.iTrigCoupling, data.at(i));
        EXPECT_EQ(popup.bnCoupling->text(), texts.at(i));
    }
    // In validation mode the menus still ask for a re-arm.
    p.uModeFlags = 0x10;
    // p still holds coupling 3, so the text going back to "Noise Reject" shows that the pop-up
    // took over the whole record.
    popup.on_UpdateCtrlParam(&p);
    EXPECT_EQ(popup.bnCoupling->text(), QStringLiteral("Noise Reject"));
    popup.couplingMenu->actions().at(0)->trigger();
    // The wheel drops the top bit in this mode, as the step table shows; a menu choice keeps it.
    EXPECT_EQ(host.last(), 0x80002000u);
    Entry(popup.holdoffMenu, QStringLiteral("OFF"))->trigger();
    EXPECT_EQ(host.last(), 0x80002000u);
}

TEST_F(TrigAdvPopup, CustomHoldoffThroughTheInputDialog)
{
    CtrlPanelParam p = Record(0);
    // Held by a QPointer, since the pop-up deletes itself and the last check needs to see that.
    QPointer<TrigAdvSetting> popup = new TrigAdvSetting(p);
    Host host(popup);
    popup->show();
    QStringList holdTexts;
    for (QAction *a : popup->holdoffMenu->actions())
        holdTexts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(holdTexts, (QStringList{"OFF", "-", "Customize..."}));
    bool closeRefused = false;
    QString prompt, startText;
    modal.actOnNextDialog([&](QDialog &dlg) {
        // The cast relies on "Customize..." opening a JxInputDialog; the typed members are needed
        // for the prompt and the field.
        auto &input = static_cast<dso::JxInputDialog &>(dlg);
        prompt = input.lbText->text();
        startText = input.edInput->text();
        // The main window's close request and the pop-up's own close test wait for the entry.
        closeRefused = !popup->close();
        // This request is remembered, not refused: the pop-up has to live on until the entry is
        // stored and emitted.
        popup->on_ForceClose();
        input.edInput->setText(QStringLiteral("2 us"));
        QTest::mouseClick(input.bnOK, Qt::LeftButton);
    });
    Entry(popup->holdoffMenu, QStringLiteral("Customize..."))->trigger();
    EXPECT_TRUE(closeRefused);
    // The same bounds as for the wheel: 60000 is 60 ns and 1e13 is 10 s.
    EXPECT_EQ(prompt, QStringLiteral("Please input trigger hold off time (range from %1 to %2)")
                          .arg(dso::FormatTimeValue(60000.0, 3, false), dso::FormatTimeValue(1e13, 3, false)));
    EXPECT_EQ(dso::JxInputDialog::ValueOf(dso::JxInputDialog::kTime, startText), 60000.0) << "0 starts at 60 ns";
    ASSERT_EQ(modal.shownDialogs().size(), 1);
    EXPECT_EQ(modal.shownDialogs().at(0).title, QStringLiteral("Trigger Hold Off Settings"));
    EXPECT_EQ(host.last(), 0x80002000u);
    // "2 us" is 2000000 ps.
    EXPECT_EQ(host.stored.i64TrigHoldoff, 2000000);
    // The forced close asked for during the entry happens once it is done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
}

TEST_F(TrigAdvPopup, CancelledHoldoffEmitsNothing)
{
    CtrlPanelParam p = Record(250000);
    TrigAdvSetting popup(p);
    Host host(&popup);
    QString startText;
    modal.actOnNextDialog([&](QDialog &dlg) {
        auto &input = static_cast<dso::JxInputDialog &>(dlg);
        startText = input.edInput->text();
        QTest::mouseClick(input.bnCancel, Qt::LeftButton);
    });
    Entry(popup.holdoffMenu, QStringLiteral("Customize..."))->trigger();
    // A hold-off already in range is offered as it stands; the 60 ns start applies to a record
    // with 0.
    EXPECT_EQ(dso::JxInputDialog::ValueOf(dso::JxInputDialog::kTime, startText), 250000.0);
    EXPECT_TRUE(host.emitted.empty());
    EXPECT_EQ(popup.param().i64TrigHoldoff, 250000);
    EXPECT_EQ(popup.bnHoldOff->text(), dso::FormatTimeValue(250000.0, 3, true)) << "the value again, not the entry's text";
    // Cancelling must not leave the close timer running, or the pop-up could vanish after the
    // dialog.
    EXPECT_FALSE(popup.closeTimerActive());
}

TEST_F(TrigAdvPopup, CloseRulesOnTheClock)
{
    CtrlPanelParam p = Record(0);
    QPointer<TrigAdvSetting> popup = new TrigAdvSetting(p);
    popup->move(100, 100);
    popup->show();
    QTest::qWait(0);
    // The pointer is put far from the pop-up, so a close test that ran would find it outside.
    QCursor::setPos(QPoint(1500, 900));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(popup, &leave);
    clock.advance(499);
    EXPECT_TRUE(popup->isVisible());
    // Back inside before the tick: the timer stops.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(popup, &enter);
    // The pointer is still outside; the Enter event alone was sent. The pop-up can survive this
    // second only because the timer was stopped.
    clock.advance(1000);
    ASSERT_FALSE(popup.isNull());
    EXPECT_TRUE(popup->isVisible());
    // The coupling menu closing waits 3 s before the test.
    popup->on_CouplingMenuHovered(nullptr);
    // The slots are called directly, without opening the menu. This leads to the longer wait:
    // still there after 2999 ms, gone at 3000.
    popup->on_CouplingMenuAboutToHide();
    clock.advance(2999);
    EXPECT_TRUE(popup->isVisible());
    clock.advance(1);
    // Delivers the pending deleteLater(), without which the pointer would not yet be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
}

TEST_F(TrigAdvPopup, EscapeAndForcedCloseDeleteThePopup)
{
    CtrlPanelParam p = Record(0);
    QPointer<TrigAdvSetting> popup = new TrigAdvSetting(p);
    popup->show();
    // An ordinary key must leave the pop-up open, so that the close below is due to Escape.
    QTest::keyClick(popup, Qt::Key_A);
    EXPECT_TRUE(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
    popup = new TrigAdvSetting(p);
    popup->show();
    // With no input dialog open, the forced close takes effect at once instead of being put off.
    popup->on_ForceClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
}

TEST_F(TrigAdvPopup, FormAndPicture)
{
    CtrlPanelParam p = Record(1500000);
    p.iTrigCoupling = 2;
    TrigAdvSetting popup(p);
    EXPECT_EQ(popup.windowFlags() & Qt::WindowStaysOnTopHint, Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(popup.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(popup.accessibleName(), QStringLiteral("TrigAdvSetting"));
    EXPECT_GE(popup.width(), 250);
    // The hold-off button takes the focus when clicked, while the coupling button does not take it
    // at all.
    EXPECT_EQ(popup.bnHoldOff->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(popup.bnCoupling->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(popup.bnCoupling->text(), QStringLiteral("LF Reject"));
    popup.show();
    QTest::qWait(0);
    const QImage image = popup.grab().toImage();
    ASSERT_FALSE(image.isNull());
    // Sampled at half height, clear of the corners: the outermost column has the lighter grey of
    // the frame, and two pixels further in lies the darker background.
    EXPECT_EQ(image.pixelColor(0, image.height() / 2), QColor(192, 192, 192));
    EXPECT_EQ(image.pixelColor(2, image.height() / 2), QColor(165, 165, 165));
    // QImage::save() does not create folders, so the path is made first. GRAB_DIR has to be a
    // string literal, as it is joined to the file name at compile time.
    QDir().mkpath(QStringLiteral(GRAB_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(GRAB_DIR "/trigger_advanced.png")));
}

} // namespace
