/*
 * Drives the channel spin box through its text, value and palette in two looks. The coloured look
 * shows channel n as n + 1 on the colour listed for it, and the plain look shows n and keeps the
 * style's colours. The switch and the colour list are static state shared by all boxes, so the
 * fixture resets them around each test. A test sets them before it makes a box, because a box
 * keeps the form of numbers it was made with.
 */
#include "apps/scopeapp/dialogs/JxSpinBox.h"

#include "apps/scopeapp/dialogs/UserFont.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The look is program-wide: every case starts from the coloured, 1-based mode with no colours.
class JxSpinBoxLook : public ::testing::Test
{
protected:
    void SetUp() override
    {
        JxSpinBox::SetPlainNumbers(false);
        JxSpinBox::SetChannelColors({});
    }
    // Resets after the test too, so that tests outside this fixture in the same program do not
    // inherit its look.
    void TearDown() override { SetUp(); }
};

// Replaces the text through the line edit, as a user would. A failed ASSERT leaves only this
// helper, and the calling test goes on.
void TypeInto(JxSpinBox &box, const QString &text)
{
    QLineEdit *edit = box.findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // Makes the box turn the typed text into its value now, without Return or a change of focus.
    box.interpretText();
}

TEST_F(JxSpinBoxLook, ColouredModeShowsOneBasedNumbersAndReadsThemBack)
{
    JxSpinBox box;
    box.setValue(0);
    EXPECT_EQ(box.text(), QStringLiteral("1"));
    TypeInto(box, QStringLiteral("12"));
    EXPECT_EQ(box.value(), 11);
    EXPECT_EQ(box.text(), QStringLiteral("12"));
}

TEST_F(JxSpinBoxLook, PlainModeShowsChannelsAsTheyAre)
{
    JxSpinBox::SetPlainNumbers(true);
    JxSpinBox box;
    box.setValue(0);
    EXPECT_EQ(box.text(), QStringLiteral("0"));
    TypeInto(box, QStringLiteral("15"));
    EXPECT_EQ(box.value(), 15);
}

TEST_F(JxSpinBoxLook, TypedChannelsStayInsideZeroToThirtyOne)
{
    JxSpinBox::SetPlainNumbers(true);
    JxSpinBox box;
    QString text = QStringLiteral("32");
    // validate takes the text and the cursor position by reference, so both must be variables.
    int pos = 2;
    EXPECT_EQ(box.validate(text, pos), QValidator::Invalid);
    text = QStringLiteral("31");
    EXPECT_EQ(box.validate(text, pos), QValidator::Acceptable);
    // setValue does not pass through validate; here the range of the box cuts 40 down to 31.
    box.setValue(40);
    EXPECT_EQ(box.value(), 31);
}

TEST_F(JxSpinBoxLook, ColouredBoxTakesItsChannelsColourAndPlainBoxNone)
{
    JxSpinBox::SetChannelColors({QColor(255, 255, 0), QColor(0, 0, 160)});
    JxSpinBox box;
    // Read before the first setValue: a new box already stands at 0, so no change of value would
    // come to colour it.
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(255, 255, 0)) << "coloured for 0 when made";
    box.setValue(1);
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(0, 0, 160));
    EXPECT_EQ(box.findChild<QLineEdit *>()->palette().color(QPalette::Window), QColor(0, 0, 160));
    box.setValue(5); // no colour for this channel
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(Qt::white));

    JxSpinBox::SetPlainNumbers(true);
    JxSpinBox plain;
    // The base colour depends on the style in use, so it is taken from the box itself before the
    // value changes.
    const QColor styled = plain.palette().color(QPalette::Base);
    plain.setValue(1);
    EXPECT_EQ(plain.palette().color(QPalette::Base), styled);
}

} // namespace

namespace {

// Typed text without its blanks, read in the form shown: as it is in plain mode, one higher in
// the coloured mode.
TEST_F(JxSpinBoxLook, TypedTextTable)
{
    struct Case
    {
        bool plain;
        const char *text;
        QValidator::State state;
        int value; // when acceptable
    };
    // Blanks go first, so " 1 2" reads as 12, which is channel 12 in plain mode and 11 in the
    // coloured one. The accepted numbers are 0..31 plain and 1..32 coloured, so "32" is refused in
    // one mode and gives 31 in the other.
    const Case cases[] = {
        {true, " 1 2 ", QValidator::Acceptable, 12}, {true, "1 2", QValidator::Acceptable, 12},
        {true, "32", QValidator::Invalid, 0},        {true, "-1", QValidator::Invalid, 0},
        {true, "a", QValidator::Invalid, 0},         {false, " 1 2", QValidator::Acceptable, 11},
        {false, "32", QValidator::Acceptable, 31},   {false, "0", QValidator::Invalid, 0},
        {false, "x", QValidator::Invalid, 0},        {true, "", QValidator::Invalid, 0},
        {true, " ", QValidator::Invalid, 0},         {false, "33", QValidator::Invalid, 0},
    };
    for (const Case &c : cases) {
        JxSpinBox::SetPlainNumbers(c.plain);
        JxSpinBox box;
        QString text = QString::fromLatin1(c.text);
        int pos = text.size();
        EXPECT_EQ(box.validate(text, pos), c.state) << c.plain << " '" << c.text << "'";
        if (c.state == QValidator::Acceptable) {
            // Gets a fresh copy with its blanks, since validate may have altered the text passed
            // to it.
            EXPECT_EQ(box.valueFromText(QString::fromLatin1(c.text)), c.value) << c.plain << " '" << c.text << "'";
        }
    }
}

} // namespace

namespace {

// The colour list of the sixteen channel colours, the switch off: 3 shows 4 on the fourth
// colour, 20 shows 21 on white. With the switch on, 3 shows 3 and the box keeps the style's look.
TEST_F(JxSpinBoxLook, ChannelColoursAndShownNumbersTable)
{
    // Sixteen different hues from 0 to 300, none of them white, so that a wrong index or a missing
    // colour shows in the comparison.
    QList<QColor> sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen << QColor::fromHsv(i * 20, 200, 200);
    JxSpinBox::SetChannelColors(sixteen);
    struct Case
    {
        bool plain;
        int value;
        const char *shown;
        QColor base; // invalid: as the style gives it
    };
    const Case cases[] = {{false, 3, "4", sixteen.at(3)}, {false, 20, "21", QColor(Qt::white)},
                          {false, 15, "16", sixteen.at(15)}, {true, 3, "3", QColor()}};
    for (const Case &c : cases) {
        // Must be set on each pass before the box is made, because the end of the previous pass
        // left the switch reversed.
        JxSpinBox::SetPlainNumbers(c.plain);
        JxSpinBox box;
        const QColor styled = JxSpinBox::PlainNumbers() ? box.palette().color(QPalette::Base) : QColor();
        box.setValue(c.value);
        EXPECT_EQ(box.text(), QLatin1String(c.shown)) << c.value;
        EXPECT_EQ(box.palette().color(QPalette::Base), c.base.isValid() ? c.base : styled) << c.value;
        EXPECT_EQ(box.palette().color(QPalette::Window), c.base.isValid() ? c.base : box.palette().color(QPalette::Window));
        // The switch read later does not change a box made before.
        JxSpinBox::SetPlainNumbers(!c.plain);
        EXPECT_EQ(box.text(), QLatin1String(c.shown));
    }
}

TEST_F(JxSpinBoxLook, TheBoxTakesTheFontOfRoleOne)
{
    JxSpinBox box;
    // Compared with UserFont(1) and not with a fixed font, because this fixture sets up no
    // settings folder of its own.
    EXPECT_EQ(box.font().family(), UserFont(1).family());
    EXPECT_EQ(box.font().pointSize(), UserFont(1).pointSize());
}

} // namespace
