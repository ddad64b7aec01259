// The analog channel popup: its menus and buttons on a 12-step record, the value inputs answered
// through the modal-dialog seam, wheel events over the scale and offset buttons, and the ways it
// closes (Escape, focus loss, the close timer run by hand with a pointer of the test's own).
#include "apps/mixscope/logicanalyser/capture/dialogs/LP4W_ChannelSetting.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/Lp4wConfigDlg.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/ConfigDlgParts.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/tests/DialogTestSupport.h"
#include "apps/mixscope/services/dialogs/TextPositionFonts.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// The record the series dialog hands over: channel `ch` current, every channel at `voltDiv`.
LaCtrlPanelParam Record(int ch, int64_t voltDiv = 1000000)
{
    LaCtrlPanelParam p;
    p.iCurChannel = ch;
    // The scale buttons step through these lists, so the record needs them as well as a voltDiv
    // that is one of their entries.
    FillSeriesVoltDivLists(p);
    // Each channel gets the same neutral start: factor 1.0, position 0 and channel word 0. A test
    // can then pick any channel index and see just the effect of its own edits.
    for (int j = 0; j < 32; ++j) {
        p.i64VoltDiv[j] = voltDiv;
        p.dbProbeFactor[j] = 1.0;
        p.iProbeType[j] = 0;
        p.dbPosition[j] = 0.0;
        p.i64ChannelWord[j] = 0;
    }
    return p;
}

// Separators are dropped here, so an index into this list can differ from an index into
// menu->actions().
QStringList Texts(QMenu *menu)
{
    QStringList t;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            t << a->text();
    return t;
}

// Returns the first action whose text matches exactly, including the volts in brackets. A miss
// records a test failure with the wanted text before null is returned.
QAction *Entry(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions())
        if (a->text() == text)
            return a;
    ADD_FAILURE() << text.toStdString();
    return nullptr;
}

// One notch is a delta of 120, positive for away from the user. sendEvent delivers synchronously,
// so the handler has finished when this returns and the result can be checked at once.
void Wheel(QWidget *w, int delta)
{
    QWheelEvent e(QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// Types a number into the next value input and presses OK (or Cancel).
void Answer(ScriptedModalDialogs &dialogs, const QString &typed, bool ok = true, QString *title = nullptr,
            QString *prompt = nullptr)
{
    // This has to be registered before the action that opens the input, because that action blocks
    // in the modal dialog until the callback closes it. Title and prompt are copied out before the
    // button click for the same reason: the click ends the dialog.
    dialogs.actOnNextDialog([typed, ok, title, prompt](QDialog &d) {
        if (title)
            *title = d.windowTitle();
        if (prompt)
            for (QLabel *l : d.findChildren<QLabel *>())
                if (l->text().contains(QLatin1Char('(')))
                    *prompt = l->text();
        auto *edit = d.findChild<QLineEdit *>("edInput");
        // Selecting first makes the typed text replace whatever the input was prefilled with.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        d.findChild<QPushButton *>(ok ? "bnOK" : "bnCancel")->click();
    });
}

class ChannelSettingTest : public ::testing::Test
{
protected:
    // The pointer source is static and outlives the popup. Without this reset, a lambda set by one
    // test, possibly holding a menu pointer, would still answer in the next.
    void TearDown() override { LP4W_ChannelSetting::SetPointerSource(nullptr); }
    ScriptedModalDialogs dialogs;
};

} // namespace

TEST(SeriesVoltDivLists, TwelveStepsWithTheirOffsetLimits)
{
    LaCtrlPanelParam p;
    FillSeriesVoltDivLists(p);
    // Scales are in microvolts and run from coarse to fine in 2-5-10 steps: 10000000 is 10 V and
    // 2000 is 2 mV. Entry 3 is 1 V, the default of Record(), which is why later tests look at
    // index 3 of the scale menu.
    EXPECT_EQ(p.listVoltDiv, QList<int64_t>({10000000, 5000000, 2000000, 1000000, 500000, 200000, 100000, 50000,
                                             20000, 10000, 5000, 2000}));
    // The offset limit depends on the scale entry: 150000000 at 2 V (entry 2), 15000000 from 1 V
    // to 200 mV (checked at entries 3 and 5), and 1500000 at 100 mV (entry 6). The last step, 200,
    // is a tenth of its 2000 scale.
    EXPECT_EQ(p.listOffsetMax[2], 150000000);
    EXPECT_EQ(p.listOffsetMax[3], 15000000);
    EXPECT_EQ(p.listOffsetMin[5], -15000000);
    EXPECT_EQ(p.listOffsetMax[6], 1500000);
    EXPECT_EQ(p.listOffsetStep[11], 200);
}

TEST_F(ChannelSettingTest, OffsetMenuAtOneVoltPerDivision)
{
    const LaCtrlPanelParam rec = Record(0);
    LP4W_ChannelSetting popup(&rec, 0);
    // The volts in brackets are divisions times the scale, so at 1 V per division both numbers
    // agree.
    EXPECT_EQ(Texts(popup.OffsetMenu()),
              QStringList({"+4 Div (+4V)", "+3 Div (+3V)", "+2 Div (+2V)", "+1 Div (+1V)", "+0 Div (+0V)",
                           "-1 Div (-1V)", "-2 Div (-2V)", "-3 Div (-3V)", "-4 Div (-4V)", "Customize..."}));
    EXPECT_EQ(Child<QPushButton>(popup, "bnVoltOfs")->text(), "+0.00 Div\r\n+0V");
    EXPECT_EQ(Child<QPushButton>(popup, "bnVoltDiv")->text(), "1V");
    EXPECT_EQ(Child<QPushButton>(popup, "bnProbe")->text(), "1x");
    // Channel indexes start at 0 but the default label counts from 1, so channel 0 reads "CH 1".
    EXPECT_EQ(Child<QLineEdit>(popup, "enLabelName")->text(), "CH 1");
}

TEST_F(ChannelSettingTest, ListEndsChangeNothingAndEmitZero)
{
    // Each case starts at one end of the scale list and names the button and wheel direction that
    // would step past it. bnVDivL and a positive wheel go towards finer scales, bnVDivS and a
    // negative wheel towards coarser ones.
    struct Case
    {
        int64_t voltDiv;
        const char *button;
        int wheel;
    };
    for (const Case c : {Case{2000, "bnVDivL", 120}, Case{10000000, "bnVDivS", -120}}) {
        const LaCtrlPanelParam rec = Record(3, c.voltDiv);
        LP4W_ChannelSetting popup(&rec, 3);
        QSignalSpy spy(&popup, &LP4W_ChannelSetting::sig_CtrlParamChanged);
        QTest::mouseClick(Child<QToolButton>(popup, c.button), Qt::LeftButton);
        Wheel(Child<QPushButton>(popup, "bnVoltDiv"), c.wheel);
        // The signal still comes once for the click and once for the wheel, with a change code of
        // 0. The count is asserted because the next lines index both entries.
        ASSERT_EQ(spy.count(), 2) << c.button;
        EXPECT_EQ(spy[0][1].toInt(), 0);
        EXPECT_EQ(spy[1][1].toInt(), 0);
        EXPECT_EQ(popup.Settings().i64VoltDiv[3], c.voltDiv);
    }
    // Inside the list a step moves one entry and the scale and offset texts follow.
    const LaCtrlPanelParam rec = Record(3);
    LP4W_ChannelSetting popup(&rec, 3);
    QTest::mouseClick(Child<QToolButton>(popup, "bnVDivL"), Qt::LeftButton);
    EXPECT_EQ(popup.Settings().i64VoltDiv[3], 500000);
    EXPECT_EQ(Child<QPushButton>(popup, "bnVoltDiv")->text(), "500mV");
    // One notch over the offset button adds a tenth of a division to the position, here from 0 to
    // 0.1.
    Wheel(Child<QPushButton>(popup, "bnVoltOfs"), 120);
    EXPECT_DOUBLE_EQ(popup.Settings().dbPosition[3], 0.1);
}

TEST_F(ChannelSettingTest, CurrentProbeOfOneHundredMillivoltsPerAmpere)
{
    const LaCtrlPanelParam rec = Record(0);
    LP4W_ChannelSetting popup(&rec, 0);
    QString title, prompt;
    Answer(dialogs, "100", true, &title, &prompt);
    // This indexes the raw action list, where separators would count too. The call returns after
    // the scripted answer has closed the input.
    popup.ProbeMenu()->actions()[4]->trigger();
    EXPECT_EQ(title, "Current Probe Settings");
    EXPECT_TRUE(prompt.contains("(1.0 ~ 1000000.0)")) << prompt.toStdString();
    EXPECT_EQ(popup.Settings().iProbeType[0], 1);
    // The typed sensitivity is in millivolts per ampere and the stored factor is its inverse in
    // amperes per volt: 1000 / 100 = 10. The 1 V entry of the scale menu therefore becomes 10 A.
    EXPECT_DOUBLE_EQ(popup.Settings().dbProbeFactor[0], 10.0);
    EXPECT_EQ(Texts(popup.VoltDivMenu())[3], "10A");
    EXPECT_EQ(Child<QPushButton>(popup, "bnProbe")->text(), "100mV/A");

    // A cancelled input changes nothing and emits nothing.
    QSignalSpy spy(&popup, &LP4W_ChannelSetting::sig_CtrlParamChanged);
    Answer(dialogs, "5", false);
    popup.ProbeMenu()->actions()[3]->trigger();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_DOUBLE_EQ(popup.Settings().dbProbeFactor[0], 10.0);
}

TEST_F(ChannelSettingTest, CustomVoltageFactorShowsItsWholePart)
{
    const LaCtrlPanelParam rec = Record(0);
    LP4W_ChannelSetting popup(&rec, 0);
    QString prompt;
    Answer(dialogs, "2.5", true, nullptr, &prompt);
    popup.ProbeMenu()->actions()[3]->trigger();
    EXPECT_TRUE(prompt.contains("(1 ~ 1000)")) << prompt.toStdString();
    // The button cuts the factor to 2, while the stored 2.5 still scales the menu: 1 V times 2.5
    // gives "2.5V".
    EXPECT_EQ(Child<QPushButton>(popup, "bnProbe")->text(), "2x");
    EXPECT_EQ(Texts(popup.VoltDivMenu())[3], "2.5V");
}

TEST(ChannelSettingTexts, SensitivityUnits)
{
    // The argument is in millivolts per ampere, and the unit is chosen to suit its size: 0.5 mV
    // becomes 500uV, and 3000000 mV is 3000 V, shown as 3kV.
    EXPECT_EQ(LP4W_ChannelSetting::SensitivityText(100), "100mV/A");
    EXPECT_EQ(LP4W_ChannelSetting::SensitivityText(2500), "2.5V/A");
    EXPECT_EQ(LP4W_ChannelSetting::SensitivityText(0.5), "500uV/A");
    EXPECT_EQ(LP4W_ChannelSetting::SensitivityText(3000000), "3kV/A");
}

TEST_F(ChannelSettingTest, NegativeOffsetShowsDivisionsOverVolts)
{
    LaCtrlPanelParam rec = Record(1, 2000000);
    // The position is set before the popup is built, since the first button text is made from it:
    // -1.5 divisions at 2 V each give -3V.
    rec.dbPosition[1] = -1.5;
    LP4W_ChannelSetting popup(&rec, 1);
    EXPECT_EQ(Child<QPushButton>(popup, "bnVoltOfs")->text(), "-1.50 Div\r\n-3V");
    QSignalSpy spy(&popup, &LP4W_ChannelSetting::sig_CtrlParamChanged);
    Entry(popup.OffsetMenu(), "+2 Div (+4V)")->trigger();
    ASSERT_EQ(spy.count(), 1);
    // 0x20 is the change code for an offset edit. The position is stored in divisions, so "+2 Div
    // (+4V)" leaves 2.0 in the record, not 4.
    EXPECT_EQ(spy[0][1].toInt(), 0x20);
    EXPECT_DOUBLE_EQ(popup.Settings().dbPosition[1], 2.0);
}

TEST_F(ChannelSettingTest, CouplingAndBandwidthWriteTheirCodes)
{
    const LaCtrlPanelParam rec = Record(0);
    LP4W_ChannelSetting popup(&rec, 0);
    QSignalSpy spy(&popup, &LP4W_ChannelSetting::sig_CtrlParamChanged);
    Entry(popup.CouplingMenu(), "AC")->trigger();
    Entry(popup.BandwidthMenu(), "20MHz")->trigger();
    // Coupling and bandwidth share one channel word. It starts at 0 in Record() and holds 0x12
    // after both choices.
    EXPECT_EQ(popup.Settings().i64ChannelWord[0], 0x12);
    ASSERT_EQ(spy.count(), 2);
    // This change code has its top bit set, so as an int it reads -2147483392. The cast lets it be
    // compared with the unsigned literal.
    EXPECT_EQ(static_cast<uint32_t>(spy[1][1].toInt()), 0x80000100u);
    EXPECT_EQ(Child<QPushButton>(popup, "bnCoupling")->text(), "AC");
    EXPECT_EQ(Child<QPushButton>(popup, "bnBWL")->text(), "20MHz");
}

TEST_F(ChannelSettingTest, EscapeClosesOtherKeysDoNothing)
{
    const LaCtrlPanelParam rec = Record(0);
    // The popup lives on the heap because closing it also deletes it; the QPointer turns null when
    // that happens.
    QPointer<LP4W_ChannelSetting> popup = new LP4W_ChannelSetting(&rec, 0);
    popup->show();
    QTest::keyClick(popup.data(), Qt::Key_A);
    EXPECT_TRUE(popup->isVisible());
    QTest::keyClick(popup.data(), Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
    // The deletion is a posted DeferredDelete event, and no event loop is running here to deliver
    // it, so the test sends it itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
}

TEST_F(ChannelSettingTest, TimerClosesOnlyWhenThePointerIsAway)
{
    const LaCtrlPanelParam rec = Record(0);
    QPointer<LP4W_ChannelSetting> popup = new LP4W_ChannelSetting(&rec, 0);
    popup->move(100, 100);
    popup->show();
    QCoreApplication::processEvents();

    // Over its own open menu: stays.
    QMenu *menu = popup->OffsetMenu();
    // The menu opens well away from the popup's corner at (100, 100), so its centre tests the
    // pointer over the menu and not over the popup itself.
    menu->popup(QPoint(600, 100));
    QCoreApplication::processEvents();
    LP4W_ChannelSetting::SetPointerSource([menu] { return menu->geometry().center(); });
    // The handler is called directly, which avoids waiting for the 500 ms interval.
    popup->on_CloseTimer();
    EXPECT_TRUE(popup->isVisible());
    menu->hide();

    // While a value input is open the timer, a focus loss and a forced close leave it alone.
    LP4W_ChannelSetting::SetPointerSource([] { return QPoint(5000, 5000); });
    bool stayed = false;
    // Capturing by reference works because the callback runs inside the trigger() below, while
    // these locals are still alive.
    dialogs.actOnNextDialog([&](QDialog &d) {
        popup->on_CloseTimer();
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(popup.data(), &out);
        popup->on_ForceClose();
        // Any deletion scheduled by the three calls above is carried out now, so it would show as
        // a null pointer. The state has to be read before Cancel, while the input is still open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stayed = !popup.isNull() && popup->isVisible();
        d.findChild<QPushButton *>("bnCancel")->click();
    });
    Entry(popup->OffsetMenu(), "Customize...")->trigger();
    EXPECT_TRUE(stayed);
    // The next step calls into the popup, so the test must stop here if it is gone.
    ASSERT_FALSE(popup.isNull());

    // Away, with nothing open: closes and goes.
    popup->on_CloseTimer();
    EXPECT_FALSE(popup->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
}

TEST_F(ChannelSettingTest, FocusLossClosesOnlyWithThePointerOutside)
{
    const LaCtrlPanelParam rec = Record(0);
    QPointer<LP4W_ChannelSetting> popup = new LP4W_ChannelSetting(&rec, 0);
    popup->show();
    // Enter and Leave are sent by hand: they tell the popup whether the pointer is inside, and the
    // same focus-out event gives a different result after each.
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(popup.data(), &enter);
    QApplication::sendEvent(popup.data(), &out); // a click on one of its own buttons
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(popup.isNull());
    EXPECT_TRUE(popup->isVisible());
    // Leave also starts the close timer, but no event loop runs before the check, so the close
    // seen below comes from the focus loss.
    QApplication::sendEvent(popup.data(), &leave);
    QApplication::sendEvent(popup.data(), &out);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
}

TEST_F(ChannelSettingTest, LeavingStartsTheTimerEnteringStopsIt)
{
    const LaCtrlPanelParam rec = Record(0);
    LP4W_ChannelSetting popup(&rec, 0);
    QEvent leave(QEvent::Leave), enter(QEvent::Enter);
    // No events are processed between these steps, so the timer cannot fire and its state shows
    // just what Leave and Enter did.
    QApplication::sendEvent(&popup, &leave);
    EXPECT_TRUE(popup.CloseTimer()->isActive());
    EXPECT_EQ(popup.CloseTimer()->interval(), 500);
    QApplication::sendEvent(&popup, &enter);
    EXPECT_FALSE(popup.CloseTimer()->isActive());
}

// Through the series dialog: the popup opens under the button and its edits reach the record.
class SeriesPopupTest : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        // An empty volume list keeps the dialog independent of the disks of the machine running
        // the test.
        ConfigDlgParts::SetDiskVolumeSource([] { return QList<ConfigDlgParts::DiskVolume>{}; });
    }
    void TearDown() override
    {
        // Both this source and the flag below are static, so they are put back for later tests
        // before the base class tears its folder down.
        ConfigDlgParts::SetDiskVolumeSource(nullptr);
        Lp4wConfigDlg::fUpdateChInfo = true;
        ShellFolderTest::TearDown();
    }
    ScriptedModalDialogs dialogs;
};

TEST_F(SeriesPopupTest, SwitchingChannelFiveOffClearsItsBitAndColour)
{
    LaCaptureConfig in;
    in.iLaWorkMode = LA_WORK_DEVICE_RAM;
    in.iLASel = 0xFFFF;
    in.i64SampleRate = 100000000;
    in.i64DsoSampleRate = 100000000;
    in.iLaChCnt = 16;
    in.iDsoChCnt = 8;
    in.iDevCnt = 2;
    in.i64DevMemory = 1024ull << 20;
    in.i64MaxSampleRate = 2000000000;
    in.iThresMax_uv = 30000000;
    in.iThresMin_uv = -30000000;
    in.iThresStep_uv = 20000;
    // Bits 0 and 5 are set, so analog channels 0 and 5 start switched on.
    in.iDsoSel = 0x21;
    for (int k = 0; k < kLp4wDsoChannels; ++k) {
        in.ZD5TChCfg.i64VoltDiv[k] = 1000000;
        in.ZD5TChCfg.dbProbeFactor[k] = 1.0;
    }
    Lp4wConfigDlg d(in, 0);
    d.show();
    auto *b5 = Child<QPushButton>(d, "bnCh05_2");
    const QPoint inside(6, 6); // inside the number box of the face
    // The icon is fetched anew at each call, so the lambda sees the face redrawn after an edit.
    const auto boxColour = [&] { return QColor(b5->icon().pixmap(b5->iconSize()).toImage().pixel(inside)); };
    EXPECT_EQ(boxColour(), SeriesChannelColor(5));

    QTest::mouseClick(b5, Qt::LeftButton);
    auto *popup = d.findChild<LP4W_ChannelSetting *>();
    ASSERT_NE(popup, nullptr);
    // The popup's top left corner is one pixel below the button's lower edge, in global
    // coordinates.
    EXPECT_EQ(popup->pos(), b5->mapToGlobal(QPoint(0, b5->height() + 1)));
    EXPECT_TRUE(Child<QCheckBox>(*popup, "ckOnOff")->isChecked());
    ShowAndGrab(*popup, QStringLiteral("lp4w_channel_popup"));
    QTest::mouseClick(Child<QCheckBox>(*popup, "ckOnOff"), Qt::LeftButton);
    // Clearing bit 5 turns 0x21 into 0x01. The dialog's own configuration is read, which shows
    // that the edit got past the popup.
    EXPECT_EQ(d.GetCaptureConfig().iDsoSel, 0x01u);
    EXPECT_NE(boxColour(), SeriesChannelColor(5));

    // The next button closes the open popup.
    QPointer<LP4W_ChannelSetting> first = popup;
    QTest::mouseClick(Child<QPushButton>(d, "bnCh00_2"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // The one popup left belongs to the second button. The first is counted out only because its
    // deferred deletion was delivered above.
    EXPECT_EQ(d.findChildren<LP4W_ChannelSetting *>().size(), 1);
}

namespace {

// The popup takes the user's channel-label font on every widget (Arial 9 when none is set).
class ChannelSettingFont : public ShellFolderTest
{
};

TEST_F(ChannelSettingFont, EveryWidgetTakesTheChannelLabelFont)
{
    useDocumentFolder();
    const LaCtrlPanelParam rec = Record(2);
    // Fonts are reloaded before any text is stored in this test's settings, so the fallback
    // applies to the first popup.
    ReloadTextPositionFonts();
    {
        LP4W_ChannelSetting popup(&rec, 2);
        EXPECT_EQ(popup.font().family(), "Arial");
        EXPECT_EQ(popup.font().pointSize(), 9);
    }
    // The font is stored in QFont's own string form. The reload has to follow the write and
    // precede the next popup, which takes its font from the reloaded values.
    ASSERT_TRUE(settingsFile().writeString(QStringLiteral("Channel label"), QFont("DejaVu Sans", 13).toString()));
    ReloadTextPositionFonts();
    LP4W_ChannelSetting popup(&rec, 2);
    SaveWidgetGrab(popup.grab(), QStringLiteral("series_channel_popup_user_font"));
    // Two child widgets are checked along with the popup, since a font set on the parent alone may
    // not reach them.
    for (QWidget *w : QList<QWidget *>{&popup, Child<QPushButton>(popup, "bnVoltDiv"), Child<QLineEdit>(popup, "enLabelName")}) {
        EXPECT_EQ(w->font().pointSize(), 13) << w->objectName().toStdString();
        EXPECT_EQ(w->font().family(), "DejaVu Sans") << w->objectName().toStdString();
    }
    ReloadTextPositionFonts();
}

} // namespace
