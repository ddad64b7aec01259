// The side lists' toolbar by its controls: typed entry numbers, the number fields' state and
// widths, the panel's updates against the user's typing, and a language change.
#include "apps/mixscope/protocol/lists/cRecordListToolbar.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// Each test has its own toolbar without a panel, so the tests play the panel's part by calling the
// setters themselves.
class ToolbarTest : public ::testing::Test
{
protected:
    QLineEdit *Current() { return bar.findChild<QLineEdit *>(QStringLiteral("m_currRec")); }
    QLabel *Total() { return bar.findChild<QLabel *>(QStringLiteral("m_totalRec")); }
    // What the user does: select the field's text and type over it (empty: delete it).
    void Type(const QString &text)
    {
        Current()->setFocus();
        Current()->selectAll();
        // keyClicks with an empty string would press no key and leave the old text, so deleting
        // needs a key of its own.
        if (text.isEmpty())
            QTest::keyClick(Current(), Qt::Key_Backspace);
        else
            QTest::keyClicks(Current(), text);
    }
    // Must use the same font as the toolbar's m_metrics, or the width checks compare different
    // measures.
    int DigitsWidth(int digits) const
    {
        return QFontMetrics(QFont(QStringLiteral("Arial"), 9)).horizontalAdvance(QString(digits, QLatin1Char('9')));
    }

    cRecordListToolbar bar;
};

// Each case types over the one before, so the border is also seen turning on and off again between
// valid and invalid numbers.
TEST_F(ToolbarTest, TypedNumbersOutsideTheListAreMarkedAndMoveNothing)
{
    bar.SetTotal(5);
    QSignalSpy edited(&bar, &cRecordListToolbar::sigTextEdited);
    struct Case { const char *typed; bool valid; };
    const Case cases[] = {{"0", false}, {"6", false}, {"3", true}, {"", false}, {"5", true}, {"12", false}, {"1", true}};
    for (const Case &c : cases) {
        // Drops the signals of the previous case, so that the count below belongs to this one.
        edited.clear();
        Type(QString::fromLatin1(c.typed));
        SCOPED_TRACE(c.typed);
        // A refused number stays in the field for the user to correct.
        EXPECT_EQ(Current()->text(), QString::fromLatin1(c.typed));
        if (c.valid) {
            EXPECT_TRUE(Current()->styleSheet().isEmpty());
            ASSERT_EQ(edited.count(), 1);
            EXPECT_EQ(edited.last().at(0).toString(), QString::fromLatin1(c.typed));
        } else {
            EXPECT_EQ(Current()->styleSheet(), QStringLiteral("border: 1px solid red"));
            // "12" is typed as "1" (valid) and then "12".
            for (const QList<QVariant> &signal : edited)
                EXPECT_NE(signal.at(0).toString(), QString::fromLatin1(c.typed));
        }
    }
}

// The first two checks run before any SetTotal call here, so they test what the constructor
// leaves.
TEST_F(ToolbarTest, NoEntriesDisablesBothNumberFields)
{
    EXPECT_FALSE(Current()->isEnabled());
    EXPECT_FALSE(Total()->isEnabled());
    bar.SetTotal(3);
    EXPECT_TRUE(Current()->isEnabled());
    EXPECT_TRUE(Total()->isEnabled());
    EXPECT_EQ(Total()->text(), QStringLiteral("/ 3"));
    bar.SetTotal(0);
    EXPECT_FALSE(Current()->isEnabled());
    EXPECT_FALSE(Total()->isEnabled());
    for (QToolButton *button : bar.findChildren<QToolButton *>())
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
}

// The number of digits includes the spare one: 42 is padded to four, 999 gets four and 1000 gets
// five. Comparing with a row of nines works as long as all digits of the font are equally wide.
TEST_F(ToolbarTest, CurrentFieldIsOneDigitWiderThanItsNumberAndAtLeastFour)
{
    bar.SetTotal(10000000);
    const struct { int number; int digits; } cases[] = {
        {1, 4}, {42, 4}, {999, 4}, {1000, 5}, {123456, 7}, {9999999, 8}};
    for (const auto &c : cases) {
        bar.SetCurrent(c.number);
        EXPECT_EQ(Current()->width(), DigitsWidth(c.digits)) << c.number;
    }
    Type(QStringLiteral("12345"));
    EXPECT_EQ(Current()->width(), DigitsWidth(6));
}

TEST_F(ToolbarTest, SettingTheNumberAlreadyShownLeavesTheUsersTextAndCursor)
{
    bar.SetTotal(500);
    Type(QStringLiteral("120"));
    // The cursor is placed inside the text because setText would move it to the end, which reveals
    // an unwanted rewrite.
    Current()->setCursorPosition(1);
    bar.SetCurrent(120);
    EXPECT_EQ(Current()->text(), QStringLiteral("120"));
    EXPECT_EQ(Current()->cursorPosition(), 1);
    bar.SetCurrent(-1);
    EXPECT_EQ(Current()->text(), QStringLiteral("120"));
    bar.SetCurrent(7);
    EXPECT_EQ(Current()->text(), QStringLiteral("7"));
}

// Answers the toolbar's context only, as a loaded translation file would.
class ToolbarTranslator : public QTranslator
{
public:
    // An installed translator is asked for every translated text in the application. A null string
    // means "not mine", and Qt then falls back to the source text.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "cRecordListToolbar") != 0)
            return QString();
        if (qstrcmp(source, "Go to Top") == 0)
            return QStringLiteral("Zum Anfang");
        if (qstrcmp(source, "Save to text") == 0)
            return QStringLiteral("Als Text speichern");
        return QString();
    }
    // Nothing is loaded from a file, so the base class would report itself empty and
    // installTranslator would refuse it.
    bool isEmpty() const override { return false; }
};

TEST_F(ToolbarTest, LanguageChangeReappliesTextsAndTotal)
{
    bar.SetTotal(37);
    auto *top = bar.findChild<QToolButton *>(QStringLiteral("m_btnTop"));
    auto *save = bar.findChild<QToolButton *>(QStringLiteral("m_btnSaveRptList"));
    EXPECT_EQ(top->toolTip(), QStringLiteral("Go to Top"));
    ToolbarTranslator translator;
    qApp->installTranslator(&translator);
    // The application posts the change to its top-level widgets, so the events must be delivered
    // before the tips are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(top->toolTip(), QStringLiteral("Zum Anfang"));
    EXPECT_EQ(save->toolTip(), QStringLiteral("Als Text speichern"));
    EXPECT_EQ(Total()->text(), QStringLiteral("/ 37"));
    // Removing the translator causes a second language change, which must restore the source
    // texts.
    qApp->removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(top->toolTip(), QStringLiteral("Go to Top"));
    EXPECT_EQ(Total()->text(), QStringLiteral("/ 37"));
}

// Stores a picture of the filled toolbar and checks that a four-digit total is not cut off.
TEST_F(ToolbarTest, Grab)
{
    bar.SetTotal(1234);
    bar.SetButtonsEnabled(true);
    bar.SetCurrent(56);
    bar.SetTitleIcon(0);
    bar.resize(475, 58);
    bar.show();
    QCoreApplication::processEvents();
    // The whole total is shown.
    EXPECT_GE(Total()->width(), Total()->sizeHint().width());
    SaveWidgetGrab(bar.grab(), QStringLiteral("pa_list_toolbar"));
}

} // namespace
