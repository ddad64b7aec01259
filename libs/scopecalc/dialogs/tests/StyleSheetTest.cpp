// The dialogs' style sheet on offscreen grabs: a QSpinBox keeps Qt's own look where the sheet is
// used unchanged (and only the threshold-adjust dialog frames it), every widget inside a scroll
// area gets the dialog grey, and the math dialog's variant drops the combo-box rule.
#include "libs/scopecalc/dialogs/DialogStyle.h"

#include "DialogTestHelpers.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace stylesheet_cases {

QImage GrabSpinBox(const QString &sheet, bool doubleBox)
{
    QDialog dialog;
    dialog.setStyleSheet(sheet);
    auto *layout = new QVBoxLayout(&dialog);
    QAbstractSpinBox *box = doubleBox ? static_cast<QAbstractSpinBox *>(new QDoubleSpinBox(&dialog))
                                      : static_cast<QAbstractSpinBox *>(new QSpinBox(&dialog));
    box->setFixedSize(80, 24);
    layout->addWidget(box);
    dialog.show();
    QCoreApplication::processEvents();
    return box->grab().toImage();
}

TEST(DialogStyle, ASpinBoxKeepsQtsLookUnderThePlainSheet)
{
    const QImage plain = GrabSpinBox(QString(), false);
    const QImage sheet = GrabSpinBox(DialogStyleSheet(DialogSheet::Plain), false);
    EXPECT_EQ(sheet, plain);
    // The double spin box is framed, and the threshold-adjust variant frames the integer one too.
    EXPECT_NE(GrabSpinBox(DialogStyleSheet(DialogSheet::Plain), true), GrabSpinBox(QString(), true));
    EXPECT_NE(GrabSpinBox(DialogStyleSheet(DialogSheet::WithSpinBox), false), plain);
}

TEST(DialogStyle, WidgetsInsideAScrollAreaAreGrey)
{
    QDialog dialog;
    dialog.setStyleSheet(DialogStyleSheet(DialogSheet::Plain));
    auto *layout = new QVBoxLayout(&dialog);
    auto *area = new QScrollArea(&dialog);
    auto *inner = new QWidget;
    inner->setObjectName("inner");
    inner->setAttribute(Qt::WA_StyledBackground);
    inner->setFixedSize(200, 100);
    auto *innerLayout = new QVBoxLayout(inner);
    auto *label = new QLabel("inside", inner);
    innerLayout->addWidget(label);
    area->setWidget(inner);
    area->setFixedSize(240, 140);
    layout->addWidget(area);
    dialog.show();
    QCoreApplication::processEvents();
    SaveGrab(&dialog, "style_scroll_area");
    const QColor grey(217, 217, 217);
    EXPECT_EQ(inner->grab().toImage().pixelColor(190, 90), grey);
    EXPECT_EQ(label->grab().toImage().pixelColor(1, 1), grey);
    EXPECT_EQ(dialog.grab().toImage().pixelColor(2, 2), grey);
}

TEST(DialogStyle, TheVariantsAddAndRemoveTheirRules)
{
    const QString plain = DialogStyleSheet(DialogSheet::Plain);
    EXPECT_TRUE(plain.contains("QComboBox"));
    EXPECT_FALSE(plain.contains("QSpinBox,"));
    EXPECT_FALSE(DialogStyleSheet(DialogSheet::WithoutComboBox).contains("QComboBox"));
    EXPECT_TRUE(DialogStyleSheet(DialogSheet::WithoutComboBox).contains("QPushButton:hover"));
    const QString edit = DialogStyleSheet(DialogSheet::MeasEdit);
    EXPECT_TRUE(edit.startsWith(plain));
    for (const char *rule : {"QRadioButton::indicator", "QToolTip", "QSplitter::handle", "QProgressBar::chunk",
                             "QSlider::groove:horizontal", "messagebox-text-interaction-flags: 1",
                             "paint-alternating-row-colors-for-empty-area"})
        EXPECT_TRUE(edit.contains(rule)) << rule;
}

} // namespace
