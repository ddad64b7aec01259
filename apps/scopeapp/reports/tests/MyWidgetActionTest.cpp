// The picture menu entry in a real menu, offscreen: the entries in order, a click on the
// picture triggers its action through the label, the hover colour, and a picture larger than
// the entry cut at the entry's size.
#include "apps/scopeapp/reports/MyWidgetAction.h"

#include "common/pictures/Pictures.h"
#include "testing/EventLoopWait.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

// Named, so that a unity batch never meets two files' helpers of one name.
namespace pictureentrytest {

TEST(MyWidgetAction, PictureEntriesTriggerByClickAndHighlightOnHover)
{
    InitPictures();
    QMenu menu;
    QList<MyWidgetAction *> entries;
    for (const char *name : {":/Pic/res/en.png", ":/Pic/res/zh_TW.png", ":/Pic/res/zh_CN.png"}) {
        const QPixmap picture(QString::fromLatin1(name));
        ASSERT_FALSE(picture.isNull()) << name;
        entries << new MyWidgetAction(picture, 85, 22, &menu);
        menu.addAction(entries.last());
    }
    QSignalSpy triggered(&menu, &QMenu::triggered);
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu, jx::test::HangBound()));
    QWidget *second = entries[1]->container();
    ASSERT_NE(second, nullptr);
    QLabel *label = entries[1]->pictureLabel();
    EXPECT_EQ(label->size(), QSize(85, 22));
    EXPECT_TRUE(label->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTest::mouseClick(second, Qt::LeftButton, {}, second->rect().center());
    ASSERT_EQ(triggered.count(), 1);
    EXPECT_EQ(menu.actions().indexOf(triggered[0][0].value<QAction *>()), 1);

    // Hovered: the container's margin shows the highlight colour.
    QWidget *first = entries[0]->container();
    first->setAttribute(Qt::WA_UnderMouse, true);
    first->style()->unpolish(first);
    first->style()->polish(first);
    const QImage hovered = first->grab().toImage();
    EXPECT_EQ(QColor(hovered.pixel(1, 1)), QColor(154, 182, 205));
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(JX_BUILD_DIR "/ev_report_pages")));
    EXPECT_TRUE(first->grab().save(QStringLiteral(JX_BUILD_DIR "/ev_report_pages/picture_menu_entry.png")));
}

TEST(MyWidgetAction, LargerPictureIsNotScaled)
{
    QPixmap big(200, 100);
    big.fill(Qt::red);
    MyWidgetAction action(big, 85, 22);
    QMenu menu;
    menu.addAction(&action);
    menu.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu, jx::test::HangBound()));
    ASSERT_NE(action.pictureLabel(), nullptr);
    EXPECT_EQ(action.pictureLabel()->size(), QSize(85, 22));
    EXPECT_EQ(action.pictureLabel()->pixmap(Qt::ReturnByValue).size(), QSize(200, 100));
}

} // namespace pictureentrytest
