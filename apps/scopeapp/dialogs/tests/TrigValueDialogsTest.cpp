// The event-count and pulse-width dialogs as the main window drives them: configured, loaded,
// edited through typed keys and clicks while the live signal is recorded, then read after OK.
#include "apps/scopeapp/dialogs/TrigAdvSetting_Delay.h"
#include "apps/scopeapp/dialogs/TrigAdvSetting_Width.h"

#include "testing/ScriptedModalDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Replaces the box's number the way a user would. selectAll() makes the first key overwrite the
// old text, and Return commits the entry. Typing can signal more than once per entry, so the tests
// look at the last value recorded.
void Type(QDoubleSpinBox *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// The main window's handling of a live count: the whole part, 1..1024.
int AppliedCount(double value)
{
    // The cap at 1e6 comes before the conversion, because turning a double beyond the int range
    // into an int is undefined. For example 5000 passes the cap and is clamped to 1024, while 0 is
    // raised to 1.
    return std::clamp(int(std::min(value, 1e6)), 1, 1024);
}

TEST(EventCountDialog, CountsTable)
{
    const struct
    {
        // The typed text and the count applied in the end. "0" is a legal entry, since the box's
        // minimum is 0; only the later clamping makes it 1.
        QString typed;
        int applied;
    } cases[] = {{"1024", 1024}, {"0", 1}, {"5000", 1024}, {"7", 7}};
    for (const auto &c : cases) {
        TrigAdvSetting_Delay d;
        d.configureEventCount();
        // shownValue is the input of loadValue(), which puts it into the box and keeps it as
        // valueBefore, so it has to be set first.
        d.shownValue = 3;
        d.loadValue();
        EXPECT_EQ(d.dsbTime->value(), 3.0);
        EXPECT_EQ(d.dsbTime->minimum(), 0.0);
        EXPECT_EQ(d.valueBefore, 3.0);
        EXPECT_TRUE(d.pbUnit->isHidden());
        EXPECT_EQ(d.lbMain->text(), QStringLiteral("Event Count:"));
        EXPECT_EQ(d.lbNote->text(), QStringLiteral("The Max. Event Count is 1024."));
        std::vector<double> live;
        // Connected after loadValue(), so that the vector holds only what the typing sends.
        QObject::connect(&d, &TrigAdvSetting_Delay::sig_Update_TrigCount, [&](double v) { live.push_back(v); });
        Type(d.dsbTime, c.typed);
        // Must stop the test here: back() on an empty vector is undefined.
        ASSERT_FALSE(live.empty()) << c.typed.toStdString();
        EXPECT_EQ(AppliedCount(live.back()), c.applied) << c.typed.toStdString();
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        d.readValue();
        // The total read after OK goes through the same clamping as the live value, so both ways
        // have to end in the same applied count.
        EXPECT_EQ(AppliedCount(double(d.total)), c.applied) << c.typed.toStdString();
    }
}

TEST(EventCountDialog, DelayUnitsResetAndRead)
{
    TrigAdvSetting_Delay d;
    EXPECT_EQ(d.lbMain->text(), QStringLiteral("Delay Time:"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Event Count"));
    // Units count 0 ns, 1 us, 2 ms, 3 s. Loading 1.5 with unit 1 shows the value in ns, as 1500,
    // where the box's minimum is 2.
    d.unitIndex = 1;
    d.shownValue = 1.5; // 1.5 us
    d.loadValue();
    EXPECT_EQ(d.dsbTime->value(), 1500.0);
    EXPECT_EQ(d.dsbTime->minimum(), 2.0);
    EXPECT_EQ(d.pbUnit->text(), QStringLiteral("ns"));
    QStringList seen;
    // Four clicks go once round the cycle and end at ns again, with the number 1500 untouched.
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(d.pbUnit, Qt::LeftButton);
        seen << d.pbUnit->text();
    }
    EXPECT_EQ(seen, (QStringList{"us", "ms", "s", "ns"}));
    EXPECT_EQ(d.dsbTime->value(), 1500.0) << "the unit does not convert the number";
    QTest::mouseClick(d.pbUnit, Qt::LeftButton); // us
    d.readValue();
    // 1500 now stands beside "us", so the total is 1500 * 1000 = 1500000 ns. readValue() also
    // rewrites the pair to the larger unit: 1.5 with unit 2, ms.
    EXPECT_EQ(d.total, 1500000u);
    EXPECT_DOUBLE_EQ(d.shownValue, 1.5);
    EXPECT_EQ(d.unitIndex, 2);
    std::vector<double> live;
    QObject::connect(&d, &TrigAdvSetting_Delay::sig_Update_TrigCount, [&](double v) { live.push_back(v); });
    QTest::mouseClick(d.pbReset, Qt::LeftButton);
    // Reset has to send exactly one update, the count 1, and to return the unit from ms to ns.
    EXPECT_EQ(live, (std::vector<double>{1.0}));
    EXPECT_EQ(d.unitIndex, 0);
    EXPECT_EQ(d.pbUnit->text(), QStringLiteral("ns"));
}

TEST(EventCountDialog, CancelThroughTheModalSeam)
{
    ScriptedModalDialogs modal;
    TrigAdvSetting_Delay d;
    d.configureEventCount();
    d.shownValue = 12;
    d.loadValue();
    // The action is queued before execDialog(), because that call returns only when the dialog has
    // ended. The cast holds since d is the one dialog run in this test.
    modal.actOnNextDialog([](QDialog &dlg) {
        auto &w = static_cast<TrigAdvSetting_Delay &>(dlg);
        Type(w.dsbTime, QStringLiteral("99"));
        QTest::mouseClick(w.btnCancel, Qt::LeftButton);
    });
    EXPECT_EQ(modalDialogs().execDialog(d), QDialog::Rejected);
    // The 99 typed before Cancel must not reach valueBefore, which the caller can still use to go
    // back to 12.
    EXPECT_EQ(d.valueBefore, 12.0);
}

// One emission of sig_Update_Param, with the fields in the order of the signal's arguments so that
// the recorder can fill it as an aggregate.
struct Update
{
    int type, match, condition;
    double v1;
    int u1;
    double v2;
    int u2;
};

// Collects the dialog's live updates. The lambda holds this, so the recorder has to stay in place;
// its QObject member already rules out copying.
struct Recorder
{
    explicit Recorder(TrigAdvSetting_Width &d)
    {
        // With context as the receiver the connection ends together with the recorder. context is
        // declared after updates and so destroyed first, which means no call can reach a vector
        // that is already gone.
        QObject::connect(&d, &TrigAdvSetting_Width::sig_Update_Param, &context,
                         [this](int t, int m, int c, double v1, int u1, double v2, int u2) {
                             updates.push_back({t, m, c, v1, u1, v2, u2});
                         });
    }
    // Needs at least one recorded update, as back() is undefined on an empty vector.
    const Update &last() const { return updates.back(); }
    std::vector<Update> updates;
    QObject context;
};

// As the main window sets it up for a trigger type.
void Open(TrigAdvSetting_Width &d, int type, int condition, double v1, int u1, double v2 = 0, int u2 = 0, int basic = 1)
{
    d.setConditionEnabled(true, 6);
    // One basic unit serves both values, and the last flag is set for type 3 alone. The limits
    // come before loadValues(), which fills the widgets from them.
    d.setLimits(type, 1, condition, v1, u1, basic, v2, u2, basic, type == 3);
    d.loadValues();
}

TEST(PulseWidthDialog, LoadingChoosesTheUnit)
{
    // Loading picks the unit that leaves a readable number: 1500 ns becomes 1.5 us, 999 stays in
    // ns, and 3000000000 ns climbs three steps to 3 s. A fraction goes down instead, 0.25 s to 250
    // ms.
    const struct
    {
        double value;
        int unit;
        double shown;
        const char *unitText;
    } cases[] = {{1500, 0, 1.5, "us"}, {999, 0, 999, "ns"}, {2500, 1, 2.5, "ms"}, {0.25, 3, 250, "ms"},
                 {3000000000.0, 0, 3, "s"}};
    for (const auto &c : cases) {
        TrigAdvSetting_Width d;
        Open(d, 2, 0, c.value, c.unit);
        EXPECT_DOUBLE_EQ(d.dsbWidth->value(), c.shown) << c.value;
        EXPECT_EQ(d.pbUnit->text(), QLatin1String(c.unitText)) << c.value;
        // The saved value is the one in the chosen unit, 1.5 and not 1500, so it belongs with the
        // unit saved beside it.
        EXPECT_DOUBLE_EQ(d.savedValue1, c.shown);
    }
}

TEST(PulseWidthDialog, LimitsAfterOkAndLive)
{
    // Two limits apply in seconds. While typing, 150 is sent as 100 and 80 passes unchanged; the
    // result after OK is cut to 68 in both cases. 68 itself and 12.5 stay as typed.
    const struct
    {
        QString typed;
        double live;
        double result;
        int resultUnit;
    } cases[] = {{"80", 80, 68, 3}, {"150", 100, 68, 3}, {"12.5", 12.5, 12.5, 3}, {"68", 68, 68, 3}};
    for (const auto &c : cases) {
        TrigAdvSetting_Width d;
        Open(d, 2, 0, 5, 3); // 5 s
        ASSERT_EQ(d.pbUnit->text(), QStringLiteral("s"));
        Recorder rec(d);
        Type(d.dsbWidth, c.typed);
        ASSERT_FALSE(rec.updates.empty());
        EXPECT_DOUBLE_EQ(rec.last().v1, c.live) << c.typed.toStdString();
        EXPECT_EQ(rec.last().u1, 3);
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        d.readValues();
        // Starting from -1 makes an output that clampedResult() leaves unset fail the comparisons
        // of the unit and the condition below.
        int condition = -1, u1 = -1, u2 = -1;
        double v1 = 0, v2 = 0;
        d.clampedResult(condition, v1, u1, v2, u2);
        EXPECT_DOUBLE_EQ(v1, c.result) << c.typed.toStdString();
        EXPECT_EQ(u1, c.resultUnit);
        EXPECT_EQ(condition, 0);
    }
}

TEST(PulseWidthDialog, UnitWrapDropsTheFraction)
{
    TrigAdvSetting_Width d;
    Open(d, 2, 0, 2.5, 3);
    Recorder rec(d);
    // s is the last unit, so a click wraps to ns, where half a unit has no meaning: 2.5 becomes 2,
    // in the box and in the update alike.
    QTest::mouseClick(d.pbUnit, Qt::LeftButton);
    EXPECT_EQ(d.pbUnit->text(), QStringLiteral("ns"));
    EXPECT_DOUBLE_EQ(d.dsbWidth->value(), 2.0);
    EXPECT_DOUBLE_EQ(rec.last().v1, 2.0);
    EXPECT_EQ(rec.last().u1, 0);
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(d.pbUnit, Qt::LeftButton);
        seen << d.pbUnit->text();
    }
    EXPECT_EQ(seen, (QStringList{"us", "ms", "s"}));
    // Back at s the box still shows 2. The fraction lost at the wrap does not return.
    EXPECT_DOUBLE_EQ(d.dsbWidth->value(), 2.0) << "the shown number is not converted";
    EXPECT_DOUBLE_EQ(d.dsbWidth->singleStep(), 1e-9);
}

TEST(PulseWidthDialog, ConditionsShowTheSecondRowAndMatchItems)
{
    TrigAdvSetting_Width d;
    // Opens on condition 5, so that choosing 0 first in the loop is a real change. A combo box
    // does not signal when the current index is set again, and the count of updates would then be
    // one short.
    Open(d, 2, 5, 100, 0, 300, 0);
    // isVisible() is false for a child of a window that is not shown, whatever the dialog decided
    // for the row.
    d.show();
    Recorder rec(d);
    for (int condition = 0; condition < 6; ++condition) {
        d.cbWidthTriggerType->setCurrentIndex(condition);
        // Conditions 4 and 5 work with two values and need the second row; 0 to 3 hide it.
        const bool two = condition >= 4;
        for (QWidget *w : {static_cast<QWidget *>(d.lbT2), static_cast<QWidget *>(d.dsbWidth_2),
                           static_cast<QWidget *>(d.pbUnit_2)})
            EXPECT_EQ(w->isVisible(), two) << condition;
        ASSERT_EQ(rec.updates.size(), size_t(condition + 1));
        EXPECT_EQ(rec.last().condition, condition);
    }
    // The match number sent for each item. Items 0 and 1 are swapped against their numbers: item 0
    // sends 1, item 1 sends 0 and item 2 sends 2.
    const int sent[] = {1, 0, 2};
    for (int item : {1, 2, 0}) {
        d.cbWidthTriggerMatch->setFocus();
        d.cbWidthTriggerMatch->setCurrentIndex(item);
        ASSERT_FALSE(rec.updates.empty());
        EXPECT_EQ(rec.last().match, sent[item]) << item;
    }
    // Disabled entries for a timeout trigger: only "Time >".
    d.setConditionEnabled(false, 6);
    // An index below 6 addresses a single entry, while the 6 in the call before reached all six.
    // Entry 1 is therefore the one left enabled.
    d.setConditionEnabled(true, 1);
    auto *model = qobject_cast<QStandardItemModel *>(d.cbWidthTriggerType->model());
    ASSERT_NE(model, nullptr);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(model->item(i)->isEnabled(), i == 1) << i;
}

TEST(PulseWidthDialog, DefaultByTriggerType)
{
    // Default goes back to the basic unit, so type 2 with basic 10 gives 10. Type 3 is the
    // exception and gives 0 even with basic 2.
    const struct
    {
        int type;
        int basic;
        double limit;
    } cases[] = {{2, 1, 1}, {2, 10, 10}, {6, 2, 2}, {7, 10, 10}, {9, 2, 2}, {3, 2, 0}};
    for (const auto &c : cases) {
        TrigAdvSetting_Width d;
        // Starts from condition 4 with two values in ms and us, so that Default has to change the
        // condition, both numbers and both units.
        Open(d, c.type, 4, 3, 2, 5, 1, c.basic);
        Recorder rec(d);
        QTest::mouseClick(d.pbDefault, Qt::LeftButton);
        EXPECT_EQ(d.cbWidthTriggerType->currentIndex(), 0);
        EXPECT_EQ(d.pbUnit->text(), QStringLiteral("ns"));
        EXPECT_EQ(d.pbUnit_2->text(), QStringLiteral("ns"));
        EXPECT_DOUBLE_EQ(d.dsbWidth->value(), c.limit) << c.type << " basic " << c.basic;
        EXPECT_DOUBLE_EQ(d.dsbWidth_2->value(), c.limit);
        ASSERT_FALSE(rec.updates.empty());
        EXPECT_EQ(rec.last().condition, 0);
        EXPECT_DOUBLE_EQ(rec.last().v1, c.limit);
        EXPECT_EQ(rec.last().u1, 0);
    }
}

TEST(PulseWidthDialog, LimitsTextsAndCancelKeepsTheSavedValues)
{
    ScriptedModalDialogs modal;
    TrigAdvSetting_Width d;
    Open(d, 2, 4, 40, 0, 2, 1, 2);
    EXPECT_EQ(d.label_2->text(), QStringLiteral("Basic Unit : 2 ns"));
    EXPECT_EQ(d.label_3->text(), QStringLiteral("Max Pulse Width : 68 s"));
    EXPECT_EQ(d.dsbWidth->maximum(), 1360000000000.0);
    // Changes the number of the second row and the unit of the first, so that saved fields of both
    // rows would show it if an edit leaked into them before Cancel.
    modal.actOnNextDialog([](QDialog &dlg) {
        auto &w = static_cast<TrigAdvSetting_Width &>(dlg);
        Type(w.dsbWidth_2, QStringLiteral("9"));
        QTest::mouseClick(w.pbUnit, Qt::LeftButton);
        QTest::mouseClick(w.btnCancel, Qt::LeftButton);
    });
    EXPECT_EQ(modalDialogs().execDialog(d), QDialog::Rejected);
    EXPECT_EQ(d.savedCondition, 4);
    EXPECT_DOUBLE_EQ(d.savedValue1, 40);
    EXPECT_EQ(d.savedUnit1, 0);
    EXPECT_DOUBLE_EQ(d.savedValue2, 2);
    EXPECT_EQ(d.savedUnit2, 1);
}

TEST(PulseWidthDialog, Picture)
{
    TrigAdvSetting_Width d;
    Open(d, 2, 4, 1500, 0, 20, 1);
    d.show();
    // Lets the pending events run, so that the window is laid out and painted before its pixmap is
    // read.
    QTest::qWait(0);
    const QImage preview = d.lbTrigPreview->pixmap(Qt::ReturnByValue).toImage();
    EXPECT_GE(preview.width(), 389);
    EXPECT_EQ(preview.pixelColor(1, 1), QColor(Qt::black));
    const QImage image = d.grab().toImage();
    ASSERT_FALSE(image.isNull());
    // QImage::save() does not create folders, so the target has to exist first.
    QDir().mkpath(QStringLiteral(GRAB_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(GRAB_DIR "/pulse_width.png")));
    TrigAdvSetting_Delay e;
    e.configureEventCount();
    e.shownValue = 4;
    e.loadValue();
    e.show();
    QTest::qWait(0);
    EXPECT_TRUE(e.grab().toImage().save(QStringLiteral(GRAB_DIR "/event_count.png")));
}

} // namespace
