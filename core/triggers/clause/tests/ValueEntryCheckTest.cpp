// The value-entry checker on real line edits: what the user types, the colour the text takes
// and the verdicts the owner receives.
#include "core/triggers/clause/cEditValueChecker.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Looks at the active group unless a test names another.
QColor TextColour(const QLineEdit &edit, QPalette::ColorGroup group = QPalette::Active)
{
    return edit.palette().color(group, QPalette::Text);
}

class ValueEntryCheck : public ::testing::Test
{
protected:
    // Types the text into a cleared edit as keys; the last verdict is returned.
    bool TypedIsFaulty(QLineEdit &edit, const QString &text)
    {
        // Clearing comes before the spy exists, so a verdict caused by the clearing is not counted
        // with those of the keys.
        edit.clear();
        QSignalSpy verdicts(&checker, &cEditValueChecker::sig_EditValueErr);
        QTest::keyClicks(&edit, text);
        // "1FFh" sends four keys and so needs four verdicts; only the last one judges the complete
        // text.
        EXPECT_EQ(verdicts.count(), text.size()) << "one verdict per keystroke";
        // last() on an empty list would be out of bounds, so a silent checker ends here; for a
        // text with characters the count check has then already failed.
        if (verdicts.isEmpty())
            return false;
        // Argument 0 of the signal is the judged edit and argument 1 is true for a fault, the
        // reverse of EntryCase::valid.
        EXPECT_EQ(verdicts.last().at(0).value<QObject *>(), &edit);
        return verdicts.last().at(1).toBool();
    }

    // Declared before the edit and so destroyed after it: when a test ends with the edit still
    // watched, the checker outlives it.
    cEditValueChecker checker;
    QLineEdit edit;
};

struct EntryCase
{
    // In bits; narrowed to uint8_t for AddEdit.
    int width;
    const char *text;
    bool valid;
};

TEST_F(ValueEntryCheck, TypedTextsAreColouredByTheirVerdict)
{
    // The cases sit on both sides of the limit: 255, FFh and 11111111b fill eight bits, while 256,
    // 1FFh and 111111111b need a ninth. Leading zeros cost nothing, as 0FFh passes, and a suffix
    // without digits passes unless the width is 0.
    const EntryCase cases[] = {
        // An 8-bit field.
        {8, "FFh", true},
        {8, "ffh", true},
        {8, "0FFh", true},
        {8, "255", true},
        {8, "11111111b", true},
        {8, "XXh", true},
        {8, "1X0Xb", true},
        {8, "0", true},
        {8, "00h", true},
        {8, "h", true},
        {8, "b", true},
        {8, "1FFh", false},
        {8, "256", false},
        {8, "111111111b", false},
        {8, "X", false},
        {8, "12h 34h", false},
        {8, "2b", false},
        // Wider fields.
        {16, "1234h", true},
        {16, "12h 34h", false}, // two tokens never print back
        {12, "1a2h", true},
        {32, "4294967295", false}, // reads as the largest signed number
        {64, "X5h", true},
        // One bit.
        {1, "1", true},
        {1, "x", true},
        {1, "1b", true},
        {1, "Xh", true},
        {1, "10", false},
        {1, "5", false},
        // No bits: nothing fits.
        {0, "0", false},
        {0, "h", false},
    };
    for (const EntryCase &c : cases) {
        QLineEdit field;
        checker.AddEdit(&field, uint8_t(c.width));
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(TypedIsFaulty(field, text), !c.valid) << c.width << " bits: \"" << c.text << '"';
        EXPECT_EQ(TextColour(field), c.valid ? cEditValueChecker::kValidColour : cEditValueChecker::kInvalidColour)
            << c.width << " bits: \"" << c.text << '"';
        EXPECT_EQ(field.text(), text) << "the checker never changes the text";
        // The field dies at the end of this round while the checker goes on to the next, so it is
        // taken off the list first.
        checker.RemoveEdit(&field);
    }
}

TEST_F(ValueEntryCheck, ColourCoversEveryGroupOfThePalette)
{
    checker.AddEdit(&edit, 8);
    TypedIsFaulty(edit, QStringLiteral("1FFh"));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(TextColour(edit, group), QColor(255, 0, 0)) << group;
}

TEST_F(ValueEntryCheck, AnEnabledEditIsJudgedWhenAdded)
{
    edit.setText(QStringLiteral("1FFh"));
    QSignalSpy verdicts(&checker, &cEditValueChecker::sig_EditValueErr);
    checker.AddEdit(&edit, 8);
    ASSERT_EQ(verdicts.count(), 1);
    EXPECT_TRUE(verdicts.at(0).at(1).toBool());
    EXPECT_EQ(TextColour(edit), cEditValueChecker::kInvalidColour);
}

TEST_F(ValueEntryCheck, AddingTwiceWatchesOnce)
{
    checker.AddEdit(&edit, 8);
    checker.AddEdit(&edit, 4);
    EXPECT_EQ(checker.EditCount(), 1);
    // FFh needs all eight bits and would be faulty at width 4, so a valid verdict shows that the
    // second AddEdit changed nothing.
    EXPECT_FALSE(TypedIsFaulty(edit, QStringLiteral("FFh"))) << "the first width holds";
}

TEST_F(ValueEntryCheck, ClearingMakesTheEntryValid)
{
    checker.AddEdit(&edit, 8);
    ASSERT_TRUE(TypedIsFaulty(edit, QStringLiteral("256")));
    QSignalSpy verdicts(&checker, &cEditValueChecker::sig_EditValueErr);
    // With all three characters selected, one Backspace empties the edit in a single change, hence
    // exactly one verdict.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    ASSERT_EQ(verdicts.count(), 1);
    EXPECT_FALSE(verdicts.at(0).at(1).toBool());
    EXPECT_EQ(TextColour(edit), cEditValueChecker::kValidColour);
}

TEST_F(ValueEntryCheck, DisabledEditsGreyOnlyInTheFullCheck)
{
    const QColor before = TextColour(edit);
    edit.setText(QStringLiteral("1FFh"));
    edit.setEnabled(false);
    QSignalSpy verdicts(&checker, &cEditValueChecker::sig_EditValueErr);
    checker.AddEdit(&edit, 8);
    EXPECT_EQ(TextColour(edit), before);
    // The spy has been listening since before AddEdit, so the zero below covers the adding, this
    // change of text and the full check.
    edit.setText(QStringLiteral("FFh"));
    checker.CheckAll();
    EXPECT_EQ(verdicts.count(), 0);
    EXPECT_EQ(TextColour(edit), cEditValueChecker::kDisabledColour);

    QLineEdit enabled;
    enabled.setText(QStringLiteral("2b"));
    checker.AddEdit(&enabled, 8);
    // Adding an enabled edit gives a verdict at once; it is dropped so that the count covers
    // CheckAll alone.
    verdicts.clear();
    checker.CheckAll();
    ASSERT_EQ(verdicts.count(), 1) << "the enabled edit only";
    EXPECT_EQ(verdicts.at(0).at(0).value<QObject *>(), &enabled);
    EXPECT_TRUE(verdicts.at(0).at(1).toBool());
}

TEST_F(ValueEntryCheck, RemovedEditsAreNoLongerJudged)
{
    QLineEdit stranger;
    checker.AddEdit(&edit, 8);
    checker.RemoveEdit(&stranger);
    EXPECT_EQ(checker.EditCount(), 1);
    checker.RemoveEdit(&edit);
    EXPECT_EQ(checker.EditCount(), 0);
    QSignalSpy verdicts(&checker, &cEditValueChecker::sig_EditValueErr);
    QTest::keyClicks(&edit, QStringLiteral("256"));
    EXPECT_EQ(verdicts.count(), 0);

    checker.AddEdit(&edit, 8);
    checker.AddEdit(&stranger, 8);
    checker.RemoveAll();
    EXPECT_EQ(checker.EditCount(), 0);
    // Drops what the two AddEdit calls reported, leaving only verdicts that the keys below might
    // cause.
    verdicts.clear();
    QTest::keyClicks(&edit, QStringLiteral("1"));
    QTest::keyClicks(&stranger, QStringLiteral("1"));
    EXPECT_EQ(verdicts.count(), 0);
}

// An owner that drops an edit when it hears its verdict, and an edit destroyed while watched,
// leave the full check intact.
TEST_F(ValueEntryCheck, FullCheckSurvivesEditsThatGoAway)
{
    auto doomed = std::make_unique<QLineEdit>();
    QLineEdit kept;
    checker.AddEdit(doomed.get(), 8);
    checker.AddEdit(&edit, 8);
    checker.AddEdit(&kept, 8);
    // Destroyed without RemoveEdit: the final count of 1 shows that its entry went with it.
    doomed.reset();
    int heard = 0;
    QObject::connect(&checker, &cEditValueChecker::sig_EditValueErr, [&](QObject *pEdit, bool) {
        ++heard;
        if (pEdit == &edit)
            checker.RemoveEdit(&kept);
    });
    // The handler was connected after the edits were added, so heard counts from the full check
    // on. The verdict on edit removes kept, which was added later, leaving heard at 1 and edit as
    // the sole entry.
    checker.CheckAll();
    EXPECT_EQ(heard, 1) << "the removed edit is not judged";
    EXPECT_EQ(checker.EditCount(), 1);
}

} // namespace
