#include "apps/mixscope/services/system/FindMainWindow.h"

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

TEST(FindMainWindow, WalksUpToTheNamedWindow)
{
    QWidget main;
    main.setAccessibleName("VKRMainWindow");
    QWidget *frame = new QWidget(&main);
    QPushButton *button = new QPushButton(frame);
    EXPECT_EQ(FindMainWindow(button), &main);
    EXPECT_EQ(FindMainWindow(&main), &main);

    QWidget loose;
    QWidget *child = new QWidget(&loose);
    EXPECT_EQ(FindMainWindow(child), nullptr);
    loose.setAccessibleName("vkrmainwindow");
    EXPECT_EQ(FindMainWindow(child), nullptr) << "the name is case-sensitive";
    EXPECT_EQ(FindMainWindow(nullptr), nullptr);
}
