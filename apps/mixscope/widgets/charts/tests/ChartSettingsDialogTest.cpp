/*
 * Opens the chart settings dialog without running it modally, works its child widgets by object
 * name, and reads the outcome through Settings(), GetLineSetting() and result(). Each test starts
 * from dialogFor(), usually fed by withPeriod(), so the three lines and N = 1000 are common ground
 * while mode and period vary. Periods are counted in picoseconds here: 1000 of them make the 1 ns
 * of the smallest unit on the button. Widgets are set in the order a user would follow, X choice
 * before text, because the choice refills the edit.
 */
#include "apps/mixscope/widgets/charts/JxGraphicSettingDlg.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<JxGraphicSettingDlg> dialogFor(const GraphViewSettings &settings)
{
    QVector<GraphLineSetting> lines(3);
    for (int i = 0; i < 3; ++i)
        lines[i].color = GraphColorTable()[size_t(i)];
    lines[2].iWidth = 4;
    return std::make_unique<JxGraphicSettingDlg>(lines, QStringList{"PWM #1", "PWM #2", "PWM #3"}, "KHz", settings);
}

GraphViewSettings withPeriod(int mode, quint64 period)
{
    GraphViewSettings s;
    s.iViewMode = mode;
    s.u64Period = period;
    s.u64Points = 1000;
    return s;
}

// A missing widget is reported by name but does not stop the test: the null pointer is returned,
// and a caller that dereferences it crashes just after the message.
template <class W>
W *child(QDialog &dialog, const char *name)
{
    W *w = dialog.findChild<W *>(name);
    EXPECT_TRUE(w) << name;
    return w;
}

} // namespace

TEST(ChartSettingsDialog, ThePeriodOpensInItsLargestWholeUnit)
{
    struct Case
    {
        quint64 period;
        const char *unit;
        const char *text;
    };
    // The unit is the largest one that divides the period without remainder: 2000000 is 2 us, but
    // 1500000 would be 1.5 us and so stays at 1500 ns. Seconds are the top, hence 5000 s. Below 1
    // ns (1 and 999) the dialog falls back to 100 ns, and a remainder below 1 ns is shown with six
    // significant digits, 1234.567 as 1234.57.
    const Case cases[] = {
        {1500000, "ns", "1500"},
        {3000000000000ULL, "s", "3"},
        {1, "ns", "100"},
        {999, "ns", "100"},
        {2000000, "us", "2"},
        {7000000000ULL, "ms", "7"},
        {5000000000000000ULL, "s", "5000"},
        {1234567, "ns", "1234.57"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.period);
        auto dialog = dialogFor(withPeriod(2, c.period));
        EXPECT_EQ(child<QPushButton>(*dialog, "bnXRangeUnit")->text(), c.unit);
        EXPECT_EQ(child<QLineEdit>(*dialog, "edXRange")->text(), c.text);
    }
}

TEST(ChartSettingsDialog, AcceptingTheTextSetsThePeriodInTheShownUnit)
{
    // A fresh view (P = 1) shows "100" ns.
    auto fresh = dialogFor(withPeriod(2, 1));
    child<QPushButton>(*fresh, "pbOK")->click();
    EXPECT_EQ(fresh->result(), QDialog::Accepted);
    // The shown text counts, not the period passed in: 100 ns * 1000 = 100000, although the dialog
    // was opened with 1.
    EXPECT_EQ(fresh->Settings().u64Period, 100000u);

    auto dialog = dialogFor(withPeriod(2, 1));
    QPushButton *unit = child<QPushButton>(*dialog, "bnXRangeUnit");
    // Starts after ns, the opening unit, and runs past s to prove the wrap-around. The sixth click
    // leaves the button on ms, which the period below depends on.
    const char *cycle[] = {"us", "ms", "s", "ns", "us", "ms"};
    for (const char *next : cycle) {
        unit->click();
        EXPECT_EQ(unit->text(), next);
    }
    EXPECT_EQ(child<QLineEdit>(*dialog, "edXRange")->text(), "100") << "the number is not converted";
    child<QLineEdit>(*dialog, "edXRange")->setText("5");
    child<QPushButton>(*dialog, "pbOK")->click();
    // 5 ms at 1000000000 per ms.
    EXPECT_EQ(dialog->Settings().u64Period, 5000000000u);
    EXPECT_EQ(dialog->Settings().iViewMode, 2);
}

TEST(ChartSettingsDialog, TextsThatAreNoCountLeaveNAndPButTakeTheMode)
{
    struct Case
    {
        const char *text;
        int mode;
        quint64 points, period;
    };
    // In mode 1 the text is read as N, in mode 2 as P, and in mode 3 it is ignored, so "42"
    // changes nothing there. Zero is treated differently by the two: N keeps its 1000, while P
    // really becomes 0.
    const Case cases[] = {
        {"abc", 1, 1000, 2000000},
        {"-5", 1, 1000, 2000000},
        {"", 2, 1000, 2000000},
        {"0", 1, 1000, 2000000}, // a count of 0 keeps the previous N
        {"0", 2, 1000, 0},
        {"42", 1, 42, 2000000},
        {"42", 3, 1000, 2000000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" in mode " << c.mode);
        auto dialog = dialogFor(withPeriod(0, 2000000));
        // The choice has to come before the text, since switching it writes the stored N or P into
        // the edit and would overwrite the case's text.
        child<QComboBox>(*dialog, "cbViewRange")->setCurrentIndex(c.mode);
        child<QLineEdit>(*dialog, "edXRange")->setText(c.text);
        child<QPushButton>(*dialog, "pbOK")->click();
        EXPECT_EQ(dialog->Settings().iViewMode, c.mode);
        EXPECT_EQ(dialog->Settings().u64Points, c.points);
        EXPECT_EQ(dialog->Settings().u64Period, c.period);
    }
}

TEST(ChartSettingsDialog, TheXChoiceShowsItsRows)
{
    auto dialog = dialogFor(withPeriod(0, 2000000));
    // isVisible() is false for children of a window that is not shown, so without this the rows
    // could not be told apart.
    dialog->show();
    QComboBox *choice = child<QComboBox>(*dialog, "cbViewRange");
    QLineEdit *edit = child<QLineEdit>(*dialog, "edXRange");
    QLabel *points = child<QLabel>(*dialog, "lbXRangeUnit");
    QPushButton *unit = child<QPushButton>(*dialog, "bnXRangeUnit");
    struct Case
    {
        int choice;
        bool edit, points, unit;
        const char *text;
    };
    // Choice 1 fills the edit with N, choice 2 with the period in its largest whole unit (2000000
    // gives 2 us). Returning to 0 at the end checks that the rows are hidden again. A null text
    // means the edit is hidden and its content is left unchecked.
    const Case cases[] = {{1, true, true, false, "1000"}, {2, true, false, true, "2"}, {3, false, false, false, nullptr},
                          {0, false, false, false, nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.choice);
        choice->setCurrentIndex(c.choice);
        EXPECT_EQ(edit->isVisible(), c.edit);
        EXPECT_EQ(points->isVisible(), c.points);
        EXPECT_EQ(unit->isVisible(), c.unit);
        if (c.text) {
            EXPECT_EQ(edit->text(), c.text);
        }
    }
}

TEST(ChartSettingsDialog, AutoScaleOpensWithTenAndMinusTenAndHidesTheYRows)
{
    auto dialog = dialogFor(withPeriod(0, 1));
    dialog->show();
    EXPECT_EQ(child<QDoubleSpinBox>(*dialog, "spYMax")->value(), 10.0);
    EXPECT_EQ(child<QDoubleSpinBox>(*dialog, "spYMin")->value(), -10.0);
    EXPECT_FALSE(child<QDoubleSpinBox>(*dialog, "spYMax")->isVisible());
    EXPECT_FALSE(child<QLabel>(*dialog, "lbYMin_Unit")->isVisible());
    EXPECT_EQ(child<QLabel>(*dialog, "lbYMin_Unit")->text(), "KHz");
    // Switching to the user range must reveal the rows at once, in the dialog that is already
    // open.
    child<QComboBox>(*dialog, "cbYRange")->setCurrentIndex(1);
    EXPECT_TRUE(child<QDoubleSpinBox>(*dialog, "spYMax")->isVisible());
    EXPECT_TRUE(child<QLabel>(*dialog, "lbYMax")->isVisible());
    child<QDoubleSpinBox>(*dialog, "spYMax")->setValue(2000); // beyond the range of -1000 to 1000
    child<QPushButton>(*dialog, "pbOK")->click();
    EXPECT_EQ(dialog->Settings().iYChoice, 1);
    // The spin box clamps 2000 to its maximum, and the clamped value is what gets stored. The
    // untouched minimum keeps its opening -10.
    EXPECT_EQ(dialog->Settings().dbYMax, 1000.0);
    EXPECT_EQ(dialog->Settings().dbYMin, -10.0);

    // With the user range already chosen, the stored ends are shown in place of 10 and -10.
    GraphViewSettings user = withPeriod(0, 1);
    user.iYChoice = 1;
    user.dbYMax = 55;
    user.dbYMin = 5;
    auto opened = dialogFor(user);
    EXPECT_EQ(child<QDoubleSpinBox>(*opened, "spYMax")->value(), 55.0);
    EXPECT_EQ(child<QDoubleSpinBox>(*opened, "spYMin")->value(), 5.0);
}

TEST(ChartSettingsDialog, AMenuColourGoesToTheSelectedLine)
{
    auto dialog = dialogFor(withPeriod(0, 1));
    QComboBox *lines = child<QComboBox>(*dialog, "cbModelSel");
    ASSERT_EQ(lines->count(), 3);
    EXPECT_EQ(lines->itemText(1), "PWM #2");
    lines->setCurrentIndex(1);
    QPushButton *colour = child<QPushButton>(*dialog, "bnColorSel");
    ASSERT_TRUE(colour->menu());
    // Fatal on purpose: at(5) below needs an entry with that index.
    ASSERT_EQ(colour->menu()->actions().size(), 16);
    // Triggering the action stands in for a click in the menu, without opening the popup.
    colour->menu()->actions().at(5)->trigger();
    EXPECT_EQ(dialog->GetLineSetting(1).color, QColor(0, 162, 232));
    EXPECT_EQ(colour->text(), "  ");
    // The centre of the 80 x 20 icon is sampled, away from any frame at its edge.
    EXPECT_EQ(colour->icon().pixmap(80, 20).toImage().pixelColor(40, 10), QColor(0, 162, 232));
    EXPECT_EQ(lines->itemIcon(1).pixmap(20, 20).toImage().pixelColor(10, 10), QColor(0, 162, 232));
    EXPECT_EQ(dialog->GetLineSetting(0).color, GraphColorTable()[0]);
    EXPECT_EQ(dialog->GetLineSetting(2).iWidth, 4) << "the hidden width is kept";
    EXPECT_EQ(dialog->GetLineSetting(7).color, GraphColorTable()[0]) << "outside the lines: line 0";
    // The new colour was readable before the dialog closed, so GetLineSetting() does not wait for
    // OK. A caller has to look at the result to tell a cancelled choice from an accepted one.
    child<QPushButton>(*dialog, "pbCancel")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST(ChartSettingsDialog, Grab)
{
    GraphViewSettings settings = withPeriod(2, 1500000);
    settings.iYChoice = 1;
    settings.dbYMax = 100;
    settings.dbYMin = 0;
    auto dialog = dialogFor(settings);
    dialog->show();
    const QPixmap grab = dialog->grab();
    SaveWidgetGrab(grab, "chart_settings_dialog");
    EXPECT_EQ(dialog->windowTitle(), "Graphic Settings");
    EXPECT_GT(grab.width(), 325);
    // Qt can add the "?" title bar button to dialogs by default, so the dialog has to clear this
    // flag itself.
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
}
