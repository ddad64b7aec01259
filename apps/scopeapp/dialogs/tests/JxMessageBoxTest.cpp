// The program's message box run through the scripted modal seam: which button answers what, the
// hidden parts, the do-not-remind flag, and a picture of the box.
#include "apps/scopeapp/dialogs/JxMessageBox.h"

#include "testing/ScriptedModalDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

JxMessageBox *asBox(QDialog &dialog)
{
    return qobject_cast<JxMessageBox *>(&dialog);
}

TEST(JxMessageBoxRun, TheFirstButtonAnswersOneTheSecondAndEscapeZero)
{
    ScriptedModalDialogs dialogs;
    dialogs.actOnNextDialog([](QDialog &d) { QTest::mouseClick(asBox(d)->btnAccept, Qt::LeftButton); });
    EXPECT_EQ(ShowJxMessageBox("Decode", "Enable?", 4, "Yes", "No"), 1);
    dialogs.actOnNextDialog([](QDialog &d) { QTest::mouseClick(asBox(d)->btnReject, Qt::LeftButton); });
    EXPECT_EQ(ShowJxMessageBox("Decode", "Enable?", 4, "Yes", "No"), 0);
    dialogs.actOnNextDialog([](QDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(ShowJxMessageBox("Decode", "Enable?", 4, "Yes", "No"), 0);
    EXPECT_EQ(ShowJxMessageBox("Demo Mode", "no answer scripted", 1, "OK", ""), 0);
    ASSERT_EQ(dialogs.shownDialogs().size(), 4);
    EXPECT_EQ(dialogs.shownDialogs()[0].className, "JxMessageBox");
    EXPECT_EQ(dialogs.shownDialogs()[0].title, "Decode");
}

TEST(JxMessageBoxRun, EmptyTextsHideButtonsAndTheFlagFollowsEachClick)
{
    ScriptedModalDialogs dialogs;
    bool dontShow = false;
    JxMessageBox box("Demo Mode", "Instrument not found", 1, "OK", "", nullptr, &dontShow);
    EXPECT_FALSE(box.btnAccept->isHidden());
    EXPECT_TRUE(box.btnReject->isHidden());
    EXPECT_FALSE(box.ckDontShow->isHidden());
    EXPECT_EQ(box.width(), 400);
    EXPECT_FALSE(box.lbIcon->pixmap(Qt::ReturnByValue).isNull());
    dialogs.actOnNextDialog([](QDialog &d) {
        QTest::mouseClick(asBox(d)->ckDontShow, Qt::LeftButton);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(box.run(), 0);
    EXPECT_TRUE(dontShow); // kept although the box was rejected

    JxMessageBox plain("t", "x", 9, "", "Cancel");
    EXPECT_TRUE(plain.btnAccept->isHidden());
    EXPECT_TRUE(plain.ckDontShow->isHidden());
    EXPECT_TRUE(plain.lbIcon->pixmap(Qt::ReturnByValue).isNull());

    JxMessageBox shown("Error", "Calibration data corrupted, please restore calibration data back to factory "
                       "settings to solve this issue!!", 3, "OK", "Cancel");
    shown.show();
    const QString png = QDir::temp().filePath("jxmessagebox.png");
    ASSERT_TRUE(shown.grab().save(png));
}

} // namespace

namespace {

// Icon kinds 1-4 draw a 48 x 48 standard picture, any other none; the message keeps its place
// beside the icon area either way.
TEST(JxMessageBoxLook, IconKindsTable)
{
    struct Case
    {
        int icon;
        bool picture;
    };
    const Case cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, true}, {5, false}, {-1, false}};
    for (const Case &c : cases) {
        JxMessageBox box("T", "Message", c.icon, "OK", "Cancel");
        box.show();
        const QPixmap pixmap = box.lbIcon->pixmap(Qt::ReturnByValue);
        EXPECT_EQ(!pixmap.isNull(), c.picture) << c.icon;
        if (!pixmap.isNull()) {
            EXPECT_EQ(pixmap.size(), QSize(48, 48)) << c.icon;
        }
        EXPECT_GE(box.lbMsg->geometry().left(), box.lbIcon->geometry().right()) << c.icon;
    }
}

// A long message wraps: the box grows in height, never in width.
TEST(JxMessageBoxLook, LongMessagesGrowTheHeightOnly)
{
    JxMessageBox shortBox("T", "One line.", 2, "OK", QString());
    shortBox.show();
    JxMessageBox longBox("T", QString("A message that goes on and on. ").repeated(12), 2, "OK", QString());
    longBox.show();
    EXPECT_EQ(shortBox.width(), 400);
    EXPECT_EQ(longBox.width(), 400);
    EXPECT_GT(longBox.height(), shortBox.height());
    EXPECT_TRUE(longBox.lbMsg->wordWrap());

    // The picture of the family, for a person to look at.
    QDir().mkpath(QStringLiteral(GRAB_DIR));
    bool flag = false;
    JxMessageBox look("Working Directory Error", QString("The folder cannot be written. ").repeated(4), 3, "Retry",
                      "Cancel", nullptr, &flag);
    look.show();
    EXPECT_TRUE(look.grab().save(QStringLiteral(GRAB_DIR "/message_box.png")));
}

// However many lines a text wraps to, the box is tall enough for the last of them, with or
// without the do-not-remind box under it.
TEST(JxMessageBoxLook, EveryWrappedLineShows)
{
    const QString texts[] = {
        "These EV settings are for JEDEC I3C (DDR5), which the EV settings wizard cannot show. Replace them with "
        "new settings for another bus?",
        QString("A message that goes on and on. ").repeated(3),
        QString("A message that goes on and on. ").repeated(7),
        QString("A message that goes on and on. ").repeated(20),
    };
    for (const QString &text : texts)
        for (const bool withFlag : {false, true}) {
            bool flag = false;
            JxMessageBox box("T", text, 2, "Yes", "No", nullptr, withFlag ? &flag : nullptr);
            box.show();
            QCoreApplication::processEvents();
            EXPECT_GE(box.lbMsg->height(), box.lbMsg->heightForWidth(box.lbMsg->width()))
                << text.size() << " characters" << (withFlag ? ", with the flag" : "");
        }
}

} // namespace
