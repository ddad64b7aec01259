/*
 * Checks the entry field from outside, by its text, colour and signals, in a small window with a
 * second field that can take the focus. A table sets whole texts at once; separate tests cover
 * changes without focus, typing key by key and the reasons for a focus change. Each test builds
 * its own Row, and the field must have the focus before a text is set if a reaction is expected.
 */
#include "core/triggers/protocol/kit/cInputEdit.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A trigger row as its owner builds it: the field, wired as owners wire it, and a neighbour.
struct Row
{
    explicit Row(int width)
    {
        // The layout and both fields become children of the window, which deletes them with
        // itself, so the raw pointers need no cleanup.
        auto *layout = new QVBoxLayout(&window);
        edit = new cInputEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->SetBits(0, width);
        // The field does not connect itself; without this line no text change would be classified.
        QObject::connect(edit, &QLineEdit::textChanged, edit, &cInputEdit::on_TextChanged);
        window.show();
        window.activateWindow();
    }
    QWidget window;
    cInputEdit *edit;
    QLineEdit *other;
};

// The signal a text change should cause. Both counts are compared, so a second emission fails as
// well as a missing one.
enum class Sig { None, Changed, Max };

} // namespace

// One table entry: a text set in one step into a field of this width, and the state expected
// afterwards.
struct EditCase
{
    int width;
    QString typed;
    QString shown; // the field's text afterwards
    Sig signal;
    bool red;
};

class InputEditTexts : public ::testing::TestWithParam<EditCase>
{
};

TEST_P(InputEditTexts, Classification)
{
    const EditCase &c = GetParam();
    Row row(c.width);
    row.edit->setFocus();
    // The spies start after the focus change and before the text, so they count this one change,
    // including the nested one when a suffix is added.
    QSignalSpy changed(row.edit, &cInputEdit::sig_TextChanged);
    QSignalSpy max(row.edit, &cInputEdit::sig_MaxText);
    row.edit->setText(c.typed);
    EXPECT_EQ(row.edit->text(), c.shown) << c.typed.toStdString();
    EXPECT_EQ(changed.count(), c.signal == Sig::Changed ? 1 : 0) << c.typed.toStdString();
    EXPECT_EQ(max.count(), c.signal == Sig::Max ? 1 : 0) << c.typed.toStdString();
    EXPECT_EQ(row.edit->ValidityColor(), c.red ? QColor(255, 0, 0) : QColor(0, 0, 0)) << c.typed.toStdString();
}

// The less obvious entry is "1010101b" in 8 bits: eight characters are one short of a full binary
// value with its suffix, so the "b" is taken for a hexadecimal digit, the base stays 10, and the
// check fails.
INSTANTIATE_TEST_SUITE_P(
    Table, InputEditTexts,
    ::testing::Values(
        // Width 8: more characters than 255 has digits, only 0/1: binary, complete at eight.
        EditCase{8, "1010", "1010", Sig::Changed, false}, EditCase{8, "10101010", "10101010b", Sig::Max, false},
        EditCase{8, "1x1x1x1x", "1x1x1x1xb", Sig::Max, false},
        // Two hexadecimal digits fill eight bits.
        EditCase{8, "a5", "a5h", Sig::Max, false}, EditCase{8, "Fx", "fxh", Sig::Max, false},
        EditCase{8, "a5h", "a5h", Sig::Max, false}, EditCase{8, "5h", "5h", Sig::Changed, false},
        EditCase{8, "1h2", "1h2", Sig::Changed, true},
        // Decimal: 300 does not fit eight bits.
        EditCase{8, "300", "300", Sig::Changed, true}, EditCase{8, "255", "255", Sig::Changed, false},
        EditCase{8, "0", "0", Sig::Changed, false}, EditCase{8, "12g", "12g", Sig::Changed, true},
        EditCase{8, "10101010b", "10101010b", Sig::Max, false}, EditCase{8, "1010101b", "1010101b", Sig::Changed, true},
        // Narrow fields complete at once.
        EditCase{3, "5", "5", Sig::Max, false}, EditCase{3, "9", "9", Sig::Changed, true},
        EditCase{1, "x", "x", Sig::Max, false}, EditCase{1, "1", "1", Sig::Max, false},
        EditCase{1, "2", "2", Sig::Changed, true},
        // Width 0 is a plain text field.
        EditCase{0, "anything", "anything", Sig::Changed, false},
        EditCase{16, "abcd", "abcdh", Sig::Max, false}, EditCase{16, "1111000011110000", "1111000011110000b", Sig::Max, false}));

TEST(InputEdit, ChangesWhileAnotherWidgetHasTheFocusSayNothing)
{
    Row row(8);
    row.other->setFocus();
    QSignalSpy changed(row.edit, &cInputEdit::sig_TextChanged);
    QSignalSpy max(row.edit, &cInputEdit::sig_MaxText);
    // The same text gains a suffix when the field has the focus; here it has to stay as set.
    row.edit->setText("10101010");
    EXPECT_EQ(row.edit->text(), "10101010");
    EXPECT_EQ(changed.count() + max.count(), 0);

    row.edit->setFocus();
    row.edit->SetUpdating(true);
    // Now the focus is right, and only the updating flag keeps "a5" from being completed and
    // announced.
    row.edit->setText("a5");
    EXPECT_EQ(changed.count() + max.count(), 0) << "the owner's own filling is quiet";
}

TEST(InputEdit, TypedKeyByKeyTheSuffixComesOnTheLastDigit)
{
    Row row(8);
    row.edit->setFocus();
    QSignalSpy max(row.edit, &cInputEdit::sig_MaxText);
    // From the fourth digit the text is already checked as binary, but only the eighth completes
    // it. A count of 1 also shows that adding the suffix does not announce the value twice.
    QTest::keyClicks(row.edit, "10101010");
    EXPECT_EQ(row.edit->text(), "10101010b");
    EXPECT_EQ(max.count(), 1);
}

TEST(InputEdit, OnlyUserFocusIsAnnounced)
{
    Row row(8);
    QSignalSpy in(row.edit, &cInputEdit::sig_SetFocus);
    QSignalSpy out(row.edit, &cInputEdit::sig_KillFocus);
    // Events are sent straight to the field, which fixes the reason exactly and leaves the
    // window's real focus out of it.
    auto focus = [&row](QEvent::Type type, Qt::FocusReason reason) {
        QFocusEvent event(type, reason);
        QCoreApplication::sendEvent(row.edit, &event);
    };
    focus(QEvent::FocusIn, Qt::OtherFocusReason);
    focus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    focus(QEvent::FocusOut, Qt::OtherFocusReason);
    EXPECT_EQ(in.count(), 0);
    EXPECT_EQ(out.count(), 0) << "no focus-out for a focus-in that was not announced";
    focus(QEvent::FocusIn, Qt::TabFocusReason);
    EXPECT_EQ(in.count(), 1);
    focus(QEvent::FocusOut, Qt::MouseFocusReason);
    EXPECT_EQ(out.count(), 1);
    // Two gains without a loss between them are each announced, taking the count from 1 to 3.
    focus(QEvent::FocusIn, Qt::BacktabFocusReason);
    focus(QEvent::FocusIn, Qt::MouseFocusReason);
    EXPECT_EQ(in.count(), 3);
}
