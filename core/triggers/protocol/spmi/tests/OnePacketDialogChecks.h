#pragma once
// What the one-packet dialog suites (SPMI, RFFE, SVID) check the same way: with the page's
// enable bit (image byte 119) clear, the dialog opens, its editor sits in the 380 x 380 frame and
// Cancel hands the condition back as it came; with the bit set, OK hands the same condition back
// with condition 0's enable bit. Each suite passes what its editor must show and what it checks
// on its own afterwards.

#include "testing/python/TriggerBlockReader.h"

#include <QDialog>
#include <QFrame>
#include <QPushButton>
#include <QSize>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace onepackettest {

// shown(editor) before the frame checks; after(dialog) once Cancel has closed it.
template <typename Dialog, typename Shown, typename After>
void ExpectCancelReturnsCondition(const uint8_t *condition, int conditionSize, const uint8_t *image, Shown shown,
                                  After after)
{
    Dialog d(condition, image, nullptr);
    auto *e = d.Packet()->EditorWidget();
    shown(e);
    EXPECT_EQ(e->parentWidget(), d.frame);
    EXPECT_EQ(d.frame->size(), QSize(380, 380));
    QTest::mouseClick(d.bnCancel, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(std::memcmp(d.Condition(), condition, conditionSize), 0);
    after(d);
}

// The dialog titled and grabbed as grabName once shown(editor) has looked at it; after(dialog)
// once OK has closed it.
template <typename Dialog, typename Shown, typename After>
void ExpectOkReturnsCondition(const uint8_t *condition, int conditionSize, const uint8_t *image, const char *title,
                              const char *grabName, Shown shown, After after)
{
    Dialog d(condition, image, nullptr);
    d.setWindowTitle(title);
    shown(d.Packet()->EditorWidget());
    jxtest::SaveWidgetGrab(d, grabName);
    QTest::mouseClick(d.bnOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(std::memcmp(d.Condition(), condition, conditionSize), 0);
    EXPECT_EQ(d.Image()[119] & 1, 1);
    after(d);
}

} // namespace onepackettest
