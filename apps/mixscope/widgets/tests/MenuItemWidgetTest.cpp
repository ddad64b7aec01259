/*
 * Checks the widget that a custom menu action builds for its entry, either two text labels or one
 * picture label. Each test adds the action to a menu, shows the menu so that the layout is real,
 * and then inspects the container found among the menu's children.
 */
#include "apps/mixscope/widgets/MyWidgetAction.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>

#include <gtest/gtest.h>

namespace {
// The widget the menu built for the action, laid out as the shown menu lays it out.
QWidget *shownIn(QMenu &menu, MyWidgetAction &action)
{
    // The menu does not take ownership of the action, so stack and heap actions both work here.
    // Showing the menu and flushing posted events must come before the search, because sizes are
    // final only after layout.
    menu.addAction(&action);
    menu.show();
    QCoreApplication::sendPostedEvents();
    for (QWidget *child : menu.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child->findChild<QLabel *>())
            return child;
    return nullptr;
}
} // namespace

TEST(MenuItemWidget, TwoTextsWithAnEmptySecondStillReserve40Pixels)
{
    QMenu menu;
    MyWidgetAction action("Rising Edge", QString(), &menu);
    QWidget *container = shownIn(menu, action);
    ASSERT_NE(container, nullptr);
    const QList<QLabel *> labels = container->findChildren<QLabel *>();
    ASSERT_EQ(labels.size(), 2);
    QLabel *first = labels[0];
    QLabel *second = labels[1];
    EXPECT_EQ(first->text(), "Rising Edge");
    EXPECT_EQ(first->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    // The lower bounds on width leave the layout free to widen a label for its text or font.
    EXPECT_GE(first->width(), 60);
    EXPECT_EQ(first->font().pointSize(), 9);
    EXPECT_TRUE(second->text().isEmpty());
    EXPECT_GE(second->width(), 40);
    EXPECT_EQ(second->minimumWidth(), 40);
    EXPECT_EQ(second->font().pointSize(), 7);
    EXPECT_EQ(second->styleSheet(), "color: gray;");
    // With the labels transparent to the mouse, events reach the container beneath them, which
    // carries the hover style.
    EXPECT_TRUE(first->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(second->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(container->styleSheet(), "QWidget:hover{background:rgb(154, 182, 205);}");
}

TEST(MenuItemWidget, PictureEntryIsALabelOfExactlyThatSizeInTwoPixelMargins)
{
    QPixmap picture(80, 22);
    picture.fill(Qt::red);
    QMenu menu;
    MyWidgetAction action(picture, 80, 22, &menu);
    QWidget *container = shownIn(menu, action);
    ASSERT_NE(container, nullptr);
    const QList<QLabel *> labels = container->findChildren<QLabel *>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->size(), QSize(80, 22));
    EXPECT_EQ(labels[0]->geometry().topLeft(), QPoint(2, 2));
    // The two-pixel margin on each side adds 4 to both dimensions: 80 + 4 = 84 and 22 + 4 = 26.
    EXPECT_EQ(container->size(), QSize(84, 26));
    EXPECT_EQ(container->layout()->contentsMargins(), QMargins(2, 2, 2, 2));
    EXPECT_FALSE(labels[0]->pixmap(Qt::ReturnByValue).isNull());
}

TEST(MenuItemWidget, TheActionDeletesItsContainer)
{
    QMenu menu;
    auto *action = new MyWidgetAction("Name", "Ctrl+N", &menu);
    QPointer<QWidget> container = shownIn(menu, *action);
    ASSERT_FALSE(container.isNull());
    // The menu is still alive at this point, so the container's end is due to the action and not
    // to its parent menu.
    delete action;
    EXPECT_TRUE(container.isNull());
}
