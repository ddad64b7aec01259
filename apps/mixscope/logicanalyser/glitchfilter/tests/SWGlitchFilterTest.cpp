// The settings dialog driven as a user drives it: boxes laid out per channel count, the width
// ranges per unit, and what OK, Reset and All On leave for the caller.
#include "apps/mixscope/logicanalyser/glitchfilter/SWGlitchFilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <array>

namespace {

// Drives the real settings dialog through its named child widgets and checks the layout, the width
// ranges and what a caller reads back. Each test starts with Open, which hands over flags, unit
// and width before Setup gets the channel count and sample rate, and then shows the dialog. User
// input goes in as mouse clicks and key presses, and results come out through result(),
// ChannelFlags(), WidthValue() and UnitType(). Widgets are looked up by object name, so renaming
// one in the dialog breaks the tests that use it.
class SWGlitchFilterDialog : public ::testing::Test
{
protected:
    // Flags 1, 3 and 12 set; 5 samples.
    void Open(int channels, int32_t unit = 0, double value = 5)
    {
        std::array<uint8_t, 128> flags{};
        flags[1] = flags[3] = flags[12] = 1;
        dlg.SetChannelFlags(flags.data(), 128);
        dlg.SetUnitType(unit);
        dlg.SetWidthValue(value);
        dlg.Setup(channels, 100000000);
        dlg.show();
        // Lets the pending show and layout events run, so that pictures and mouse clicks meet
        // widgets in their final places.
        QCoreApplication::processEvents();
    }

    // Saves the dialog's picture when JX_DIALOG_GRABS names a folder.
    void Grab(const QString &name)
    {
        // Unset or empty means no picture. Once a folder is named, a picture that can't be saved
        // fails the test, so the folder has to exist.
        const QByteArray folder = qgetenv("JX_DIALOG_GRABS");
        if (!folder.isEmpty()) {
            EXPECT_TRUE(dlg.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + QStringLiteral(".png")));
        }
    }

    template <typename T>
    T *Child(const char *name)
    {
        // Layouts are QObjects too, so this also finds the grid. A miss is recorded as a failure
        // but null is still returned, which is why some callers add ASSERT_NE.
        T *w = dlg.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    void Click(const char *button) { QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton); }

    SWGlitchFilter dlg;
};

TEST_F(SWGlitchFilterDialog, SixteenChannelsShowTwoRowsCheckedAsTheFlagsSay)
{
    Open(16);
    Grab(QStringLiteral("SWGlitchFilter_16"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("SWFilter"));
    EXPECT_EQ(dlg.Tabs(), nullptr);
    auto *grid = Child<QGridLayout>("glChSet");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->count(), 16);
    for (int i = 0; i < 16; ++i) {
        QCheckBox *box = dlg.ChannelBox(i);
        EXPECT_EQ(box->text(), QStringLiteral("Ch %1").arg(i));
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->isChecked(), i == 1 || i == 3 || i == 12) << i;
        int row = -1, column = -1, rs = 0, cs = 0;
        // The outputs start at -1, which no grid cell has, so a box outside the grid can't pass.
        // Channel 12 must land in row 1, column 4.
        grid->getItemPosition(grid->indexOf(box), &row, &column, &rs, &cs);
        EXPECT_EQ(row, i / 8);
        EXPECT_EQ(column, i % 8);
    }
    // The boxes past the channel count still exist and are only hidden, so ChannelBox can be asked
    // for them.
    for (int i = 16; i < SWGlitchFilter::kMaxChannels; ++i)
        EXPECT_FALSE(dlg.ChannelBox(i)->isVisible()) << i;
    EXPECT_EQ(Child<QDoubleSpinBox>("spValue")->value(), 5);
    EXPECT_TRUE(Child<QLabel>("lbFilterTimeLimit")->isHidden());
}

TEST_F(SWGlitchFilterDialog, TwoHundredFiftySixChannelsShowOneTabPerDevice)
{
    Open(256);
    Grab(QStringLiteral("SWGlitchFilter_256"));
    ASSERT_NE(dlg.Tabs(), nullptr);
    ASSERT_EQ(dlg.Tabs()->count(), 2);
    EXPECT_EQ(dlg.Tabs()->tabText(0), QStringLiteral("Device #1"));
    EXPECT_EQ(dlg.Tabs()->tabText(1), QStringLiteral("Device #2"));
    // The boxes belong to the tab pages here, so the dialog's own grid stays empty.
    EXPECT_EQ(Child<QGridLayout>("glChSet")->count(), 0);
    EXPECT_EQ(dlg.ChannelBox(127)->parentWidget(), dlg.Tabs()->widget(0));
    EXPECT_EQ(dlg.ChannelBox(128)->parentWidget(), dlg.Tabs()->widget(1));
    EXPECT_EQ(dlg.ChannelBox(128)->text(), QStringLiteral("Ch 128"));
    EXPECT_EQ(dlg.ChannelBox(255)->text(), QStringLiteral("Ch 255"));
    EXPECT_TRUE(dlg.ChannelBox(12)->isChecked());
    auto *grid = qobject_cast<QGridLayout *>(dlg.Tabs()->widget(1)->layout());
    ASSERT_NE(grid, nullptr);
    int row = -1, column = -1, rs = 0, cs = 0;
    // Each page counts its rows from zero: channel 147 is number 19 on the second page, so row 19
    // / 8 = 2 and column 19 % 8 = 3.
    grid->getItemPosition(grid->indexOf(dlg.ChannelBox(128 + 19)), &row, &column, &rs, &cs);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 3);
    // All On reaches the second device too.
    Click("pbSetAll");
    EXPECT_TRUE(dlg.ChannelBox(255)->isChecked());
}

TEST_F(SWGlitchFilterDialog, WidthRangesOfTheUnits)
{
    struct Row
    {
        int unit;
        double minimum, maximum;
        int decimals;
        bool limitShown;
    };
    // The minimum of units 1 to 3 is one picosecond and their maximum one millisecond, written in
    // ms, us and ns. Unit 4 is not in the combo box and shows the range used for such a number.
    const Row rows[] = {
        {0, 2, 1000000, 0, false},
        {1, 0.000000001, 1, 9, true},
        {2, 0.000001, 1000, 6, true},
        {3, 0.001, 1000000, 3, true},
        {4, 0, 1000000, 0, true},
    };
    Open(16);
    auto *spin = Child<QDoubleSpinBox>("spValue");
    auto *limit = Child<QLabel>("lbFilterTimeLimit");
    for (const Row &r : rows) {
        dlg.UpdateWidthRange(r.unit);
        // QDoubleSpinBox rounds its limits to the decimals in force, so 0.000000001 is reported
        // only if nine decimals were set before the range.
        EXPECT_DOUBLE_EQ(spin->minimum(), r.minimum) << r.unit;
        EXPECT_DOUBLE_EQ(spin->maximum(), r.maximum) << r.unit;
        EXPECT_EQ(spin->decimals(), r.decimals) << r.unit;
        EXPECT_EQ(!limit->isHidden(), r.limitShown) << r.unit;
    }
    auto *units = Child<QComboBox>("cbType");
    ASSERT_EQ(units->count(), 4);
    EXPECT_EQ(units->itemText(0), QStringLiteral("samples"));
    EXPECT_EQ(units->itemText(3), QStringLiteral("ns"));
}

TEST_F(SWGlitchFilterDialog, MillisecondsToSamplesClampsTheValueAndHidesTheLimit)
{
    Open(16, 1, 0.5);
    auto *spin = Child<QDoubleSpinBox>("spValue");
    EXPECT_DOUBLE_EQ(spin->value(), 0.5);
    EXPECT_FALSE(Child<QLabel>("lbFilterTimeLimit")->isHidden());
    auto *units = Child<QComboBox>("cbType");
    units->setFocus();
    QTest::keyClick(units, Qt::Key_Up); // ms -> samples
    EXPECT_EQ(units->currentIndex(), 0);
    // 0.5 lies below the smallest sample count, so the new range lifts it to 2.
    EXPECT_DOUBLE_EQ(spin->value(), 2);
    EXPECT_EQ(spin->text(), QStringLiteral("2"));
    EXPECT_TRUE(Child<QLabel>("lbFilterTimeLimit")->isHidden());
}

TEST_F(SWGlitchFilterDialog, OkWithoutAChangeIsRejected)
{
    Open(16);
    Click("pbOk");
    // OK with nothing changed ends like Cancel, so a caller acting only on Accepted does nothing.
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dlg.ChannelFlags()[3], 1);
}

TEST_F(SWGlitchFilterDialog, ResetThenOkIsAcceptedWithAllFlagsClear)
{
    Open(16);
    Click("pbClaer");
    Click("pbOk");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(dlg.ChannelFlags()[i], 0) << i;
    // Reset touches the channels only; width and unit keep what Open set.
    EXPECT_EQ(dlg.WidthValue(), 5);
    EXPECT_EQ(dlg.UnitType(), 0);
}

TEST_F(SWGlitchFilterDialog, AllOnSetsTheChannelsInUseOnly)
{
    Open(16);
    Click("pbSetAll");
    Click("pbOk");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(dlg.ChannelFlags()[i], 1) << i;
    // Channel 16 is the first one past the 16 in use, so its flag must stay clear.
    EXPECT_EQ(dlg.ChannelFlags()[16], 0);
}

TEST_F(SWGlitchFilterDialog, AChangedWidthOrUnitIsAccepted)
{
    Open(16);
    auto *spin = Child<QDoubleSpinBox>("spValue");
    spin->setFocus();
    // One key step raises 5 to 6. No box was touched, so the width alone makes OK count as a
    // change.
    QTest::keyClick(spin, Qt::Key_Up);
    Click("pbOk");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.WidthValue(), 6);
}

TEST_F(SWGlitchFilterDialog, CancelKeepsTheFlags)
{
    Open(16);
    Click("pbClaer");
    Click("pbCancel");
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // Reset had already unchecked the boxes, but the flags follow only on OK, so channel 12 is
    // still set.
    EXPECT_EQ(dlg.ChannelFlags()[12], 1);
}

} // namespace
