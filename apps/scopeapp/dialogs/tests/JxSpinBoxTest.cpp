#include "apps/scopeapp/dialogs/JxSpinBox.h"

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
        JxSpinBox::SetPlainMode(false);
        JxSpinBox::SetChannelColors({});
    }
    void TearDown() override { SetUp(); }
};

void TypeInto(JxSpinBox &box, const QString &text)
{
    QLineEdit *edit = box.findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, text);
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
    JxSpinBox::SetPlainMode(true);
    JxSpinBox box;
    box.setValue(0);
    EXPECT_EQ(box.text(), QStringLiteral("0"));
    TypeInto(box, QStringLiteral("15"));
    EXPECT_EQ(box.value(), 15);
}

TEST_F(JxSpinBoxLook, TypedChannelsStayInsideZeroToThirtyOne)
{
    JxSpinBox::SetPlainMode(true);
    JxSpinBox box;
    QString text = QStringLiteral("32");
    int pos = 2;
    EXPECT_EQ(box.validate(text, pos), QValidator::Invalid);
    text = QStringLiteral("31");
    EXPECT_EQ(box.validate(text, pos), QValidator::Acceptable);
    box.setValue(40);
    EXPECT_EQ(box.value(), 31);
}

TEST_F(JxSpinBoxLook, ColouredBoxTakesItsChannelsColourAndPlainBoxNone)
{
    JxSpinBox::SetChannelColors({QColor(255, 255, 0), QColor(0, 0, 160)});
    JxSpinBox box;
    box.setValue(1);
    EXPECT_TRUE(box.styleSheet().contains(QStringLiteral("#0000a0"))) << box.styleSheet().toStdString();
    box.setValue(5); // no colour for this channel
    EXPECT_TRUE(box.styleSheet().isEmpty());

    JxSpinBox::SetPlainMode(true);
    JxSpinBox plain;
    plain.setValue(1);
    EXPECT_TRUE(plain.styleSheet().isEmpty());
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
    const Case cases[] = {
        {true, " 1 2 ", QValidator::Acceptable, 12}, {true, "1 2", QValidator::Acceptable, 12},
        {true, "32", QValidator::Invalid, 0},        {true, "-1", QValidator::Invalid, 0},
        {true, "a", QValidator::Invalid, 0},         {false, " 1 2", QValidator::Acceptable, 11},
        {false, "32", QValidator::Acceptable, 31},   {false, "0", QValidator::Invalid, 0},
        {false, "x", QValidator::Invalid, 0},
    };
    for (const Case &c : cases) {
        JxSpinBox::SetPlainMode(c.plain);
        JxSpinBox box;
        QString text = QString::fromLatin1(c.text);
        int pos = text.size();
        EXPECT_EQ(box.validate(text, pos), c.state) << c.plain << " '" << c.text << "'";
        if (c.state == QValidator::Acceptable) {
            EXPECT_EQ(box.valueFromText(QString::fromLatin1(c.text)), c.value) << c.plain << " '" << c.text << "'";
        }
    }
}

} // namespace
