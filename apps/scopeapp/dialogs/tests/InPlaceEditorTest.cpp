// The in-place value editor and the menu caption under an offscreen screen.
#include "apps/scopeapp/dialogs/JxClickLineEditor.h"
#include "apps/scopeapp/dialogs/MySeparateAction.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The editor opens with the number at the start of the text selected, so that typing replaces the
// number and leaves the unit. The rows mark the edges: a sign counts only in front of the digits,
// so "1-2" selects "1", and "V-0.5" selects nothing because its number is not at the start.
TEST(JxClickLineEditor, TheLeadingNumberIsSelected)
{
    struct Case
    {
        const char *text;
        const char *selected;
    };
    const Case cases[] = {{"1.25 V", "1.25"}, {"-0.5V", "-0.5"}, {"V-0.5", ""}, {"42", "42"}, {"1-2", "1"}, {"", ""}};
    QPushButton button("x");
    button.resize(120, 30);
    button.show();
    for (const Case &c : cases) {
        auto *editor = new JxClickLineEditor(QString::fromLatin1(c.text), 0, &button);
        editor->show();
        EXPECT_EQ(editor->lineEdit()->selectedText(), QString::fromLatin1(c.selected)) << c.text;
        EXPECT_EQ(editor->lineEdit()->text(), QString::fromLatin1(c.text));
        EXPECT_TRUE(editor->lineEdit()->alignment() & Qt::AlignHCenter);
        delete editor;
    }
}

TEST(JxClickLineEditor, OnlyTheAllowedCharactersAreTypedAndReturnReportsOnce)
{
    QPushButton button("x");
    button.resize(120, 30);
    button.show();
    auto *editor = new JxClickLineEditor("1.25 V", 3, &button);
    editor->show();
    QSignalSpy spy(editor, &JxClickLineEditor::sig_TextEditFinished);
    // Only a number is selected on opening, so the whole text has to be selected here; otherwise
    // the " V" would stay behind the typed characters.
    editor->lineEdit()->selectAll();
    QTest::keyClicks(editor->lineEdit(), "2%.5_x");
    EXPECT_EQ(editor->lineEdit()->text(), "2.5_x") << "% cannot be typed";
    QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
    // An assertion and not an expectation, because the lines below index the first report.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 3);
    EXPECT_EQ(spy.at(0).at(1).toString(), "2.5_x");
    EXPECT_FALSE(editor->isVisible());
    delete editor;
}

TEST(JxClickLineEditor, AClickOutsideOrEscapeDropsItWithoutASignal)
{
    QPushButton button("x");
    button.resize(120, 30);
    button.show();
    for (bool escape : {false, true}) {
        QPointer<JxClickLineEditor> editor = new JxClickLineEditor("5 V", 0, &button);
        // Mouse positions are relative to the editor, so a width of 60 puts x = 5 inside it and x
        // = 100 outside.
        editor->resize(60, 30);
        editor->show();
        QSignalSpy spy(editor.data(), &JxClickLineEditor::sig_TextEditFinished);
        if (escape) {
            QTest::keyClick(editor.data(), Qt::Key_Escape);
        } else {
            // Inside: kept; outside: dropped.
            QTest::mousePress(editor.data(), Qt::LeftButton, {}, QPoint(5, 5));
            EXPECT_TRUE(editor->isVisible());
            QTest::mousePress(editor.data(), Qt::LeftButton, {}, QPoint(100, 5));
        }
        EXPECT_FALSE(editor->isVisible()) << escape;
        EXPECT_EQ(spy.count(), 0) << escape;
        // No event loop runs in the test, so the posted deletion is delivered by hand. Visibility
        // and the signal count are read before this, while the editor still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(editor.isNull()) << escape;
    }
}

TEST(MySeparateAction, ACaptionWithALineToTheRight)
{
    QMenu menu;
    auto *caption = new MySeparateAction("A", &menu);
    menu.addAction(caption);
    menu.addAction("Entry");
    EXPECT_TRUE(caption->isSeparator());
    QWidget *widget = caption->requestWidget(&menu);
    ASSERT_NE(widget, nullptr);
    auto *label = widget->findChild<QLabel *>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "A");
    // 63 is QFont::DemiBold on the 0 to 99 weight scale.
    EXPECT_EQ(label->font().weight(), 63);
    bool hasLine = false;
    // QLabel is itself a QFrame, so the search also returns the caption's label, which must not
    // pass for the line.
    for (QFrame *f : widget->findChildren<QFrame *>())
        hasLine = hasLine || (f != label && f->frameShape() == QFrame::HLine);
    EXPECT_TRUE(hasLine);
    caption->releaseWidget(widget);
}

} // namespace
