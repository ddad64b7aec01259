// The number-entry dialog through the modal seam: what each notation pre-fills and reads, the
// limits turning the text red, Cancel leaving the caller's flag alone, and the placement that
// keeps the dialog on the desktop.
#include "libs/scopecalc/dialogs/JxInputDialog.h"

#include "testing/ScriptedDesktop.h"
#include "testing/ScriptedModalDialogs.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using dso::JxInputDialog;

// The cast is unchecked, so it holds only for a dialog opened by JxInputDialog's own functions.
// The callbacks need it because the modal seam hands them a plain QDialog, which has no edInput or
// bnOK.
JxInputDialog &Input(QDialog &d)
{
    return static_cast<JxInputDialog &>(d);
}

// Types text over the selected pre-filled value and reports what the dialog made of it.
struct Typed
{
    QString prefilled;
    bool okEnabled = false;
    bool red = false;
};

void TypeOver(JxInputDialog &d, const QString &text, Typed *seen)
{
    // The pre-filled text has to be read first, since the lines below overwrite it.
    seen->prefilled = d.edInput->text();
    d.edInput->selectAll();
    // Delete is what empties the field when text is "", because keyClicks then sends no keys at
    // all.
    QTest::keyClick(d.edInput, Qt::Key_Delete);
    QTest::keyClicks(d.edInput, text);
    seen->okEnabled = d.bnOK->isEnabled();
    // Red is recognised by this exact colour text in the style sheet, so the same colour written
    // another way would count as not red.
    seen->red = d.edInput->styleSheet().contains(QStringLiteral("255, 0, 0"));
}

TEST(InputDialog, GetDoubleTable)
{
    struct Case
    {
        double value, minimum, maximum;
        int decimals;
        const char *typed;
        const char *prefilled;
        bool accepted; // OK enabled and the value returned
        double result;
    };
    // The leading number decides: "2.5abc" reads as 2.5 and "abc" as 0, which passes because 0
    // lies within -5 to 5. An empty field is refused even though 0 lies within 0 to 10. Both
    // limits are inclusive, so 10 and 0 pass while 10.001 and -0.001 do not, and "nan" and "inf"
    // are refused.
    const Case cases[] = {
        {2.5, 0, 10, 2, "2.5abc", "2.50", true, 2.5}, {2.5, 0, 10, 2, "", "2.50", false, 0},
        {1, 0, 10, 1, "10", "1.0", true, 10},         {1, 0, 10, 1, "0", "1.0", true, 0},
        {1, 0, 10, 1, "10.001", "1.0", false, 0},     {1, 0, 10, 1, "-0.001", "1.0", false, 0},
        {1, -5, 5, 0, "abc", "1", true, 0},           {1, -5, 5, 0, "nan", "1", false, 0},
        {1, -5, 5, 0, "inf", "1", false, 0},          {-150, -150, 150, 1, "1e2", "-150.0", true, 100},
    };
    for (const Case &c : cases) {
        ScriptedModalDialogs modal;
        Typed seen;
        modal.actOnNextDialog([&](QDialog &d) {
            TypeOver(Input(d), QString::fromLatin1(c.typed), &seen);
            Input(d).bnOK->click();
        });
        bool ok = false;
        // The scripted callback runs inside this call, so seen is filled by the time it returns.
        const double got = JxInputDialog::getDouble(nullptr, QStringLiteral("T"), QStringLiteral("P"), QPixmap(), c.value,
                                                    c.minimum, c.maximum, c.decimals, &ok);
        EXPECT_EQ(seen.prefilled, QLatin1String(c.prefilled)) << c.typed;
        EXPECT_EQ(seen.okEnabled, c.accepted) << c.typed;
        // Red text and a disabled OK always go together in this table, for the empty field as
        // well.
        EXPECT_EQ(seen.red, !c.accepted) << c.typed;
        // A disabled OK does not finish the dialog: the run ends rejected.
        EXPECT_EQ(ok, c.accepted) << c.typed;
        EXPECT_DOUBLE_EQ(got, c.result) << c.typed;
    }
}

TEST(InputDialog, CancelEscapeAndCloseGiveZeroAndLeaveTheFlag)
{
    // Each ending is used for two dialogs per round, so it has to work on a plain QDialog
    // whichever function opened it.
    const std::function<void(QDialog &)> endings[] = {
        [](QDialog &d) { Input(d).bnCancel->click(); },
        [](QDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](QDialog &d) { d.close(); },
    };
    for (const auto &end : endings) {
        ScriptedModalDialogs modal;
        modal.actOnNextDialog(end);
        bool ok = false;
        // The start value is 3.0, so a result of 0.0 shows that a cancelled dialog does not hand
        // the start value back.
        EXPECT_EQ(JxInputDialog::getDouble(nullptr, "T", "P", QPixmap(), 3.0, 0, 10, 1, &ok), 0.0);
        EXPECT_FALSE(ok);
        // An armed action serves one dialog, so the second call needs its own.
        modal.actOnNextDialog(end);
        EXPECT_EQ(JxInputDialog::getTime(nullptr, "T", "P", QPixmap(), 1000, 0, 10000, &ok), 0);
        EXPECT_FALSE(ok);
    }
    // The flag is never cleared by the dialog.
    ScriptedModalDialogs modal;
    modal.rejectNextDialog();
    // Starting from true is what tells a flag left alone from one set to false; the loop above
    // starts from false and shows only that it is never set.
    bool ok = true;
    JxInputDialog::getSampleRate(nullptr, "T", "P", QPixmap(), 1000, 0, 10000, &ok);
    EXPECT_TRUE(ok);
}

TEST(InputDialog, IntegerNotationsTable)
{
    enum Fn { Time, Rate, Length };
    struct Case
    {
        Fn fn;
        // Times count picoseconds, so 1500000 shows as 1.500 μs. Rates count samples per second.
        // Lengths count bits at eight to a sample, so 80000 shows as 10 kS.
        qint64 value, minimum, maximum;
        const char *typed; // empty: confirm the pre-filled text
        const char *prefilled;
        bool accepted;
        qint64 result;
    };
    // Fractions of the base unit are cut off: "1.5 ps" gives 1. For lengths the case of the last
    // letter matters: "10 KB" is 10000 bytes or 80000 bits, while "10 Kb" is 10000 bits. "10 B" is
    // 80 bits and falls below the minimum of 8000, and "2G" lies above the highest rate of
    // 1000000000.
    const Case cases[] = {
        {Time, 1500000, 0, 1000000000000, "", "1.500 \xce\xbcs", true, 1500000},
        {Time, 0, 0, 1000000000000, "2.5ms", "0 s", true, 2500000000},
        {Time, 0, 0, 1000000000000, "1.5 ps", "0 s", true, 1},
        {Time, 0, 0, 1000, "1 ns", "0 s", true, 1000},
        {Time, 0, 0, 1000, "1.001 ns", "0 s", false, 0},
        {Rate, 100000000, 1, 1000000000, "", "100 MS/s", true, 100000000},
        {Rate, 100000000, 1, 1000000000, "2.5k", "100 MS/s", true, 2500},
        {Rate, 100000000, 1, 1000000000, "2G", "100 MS/s", false, 0},
        {Length, 80000, 8000, 8000000000, "", "10 kS", true, 80000},
        {Length, 80000, 8000, 8000000000, "10 KB", "10 kS", true, 80000},
        {Length, 80000, 8000, 8000000000, "10 Kb", "10 kS", true, 10000},
        {Length, 80000, 8000, 8000000000, "1 MS", "10 kS", true, 8000000},
        {Length, 80000, 8000, 8000000000, "10 B", "10 kS", false, 0},
        {Length, 80000, 8000, 8000000000, "12", "10 kS", false, 0},
    };
    for (const Case &c : cases) {
        ScriptedModalDialogs modal;
        Typed seen;
        modal.actOnNextDialog([&](QDialog &d) {
            // With nothing typed the dialog's own text is confirmed, which checks that what it
            // writes also reads back as the same value.
            if (*c.typed)
                TypeOver(Input(d), QString::fromLatin1(c.typed), &seen);
            else
                seen = Typed{Input(d).edInput->text(), Input(d).bnOK->isEnabled(), false};
            Input(d).bnOK->click();
        });
        bool ok = false;
        // No row expects -1, so a result that was never assigned cannot pass.
        qint64 got = -1;
        switch (c.fn) {
        case Time: got = JxInputDialog::getTime(nullptr, "T", "P", QPixmap(), c.value, c.minimum, c.maximum, &ok); break;
        case Rate: got = JxInputDialog::getSampleRate(nullptr, "T", "P", QPixmap(), c.value, c.minimum, c.maximum, &ok); break;
        case Length: got = JxInputDialog::getRecordLength(nullptr, "T", "P", QPixmap(), c.value, c.minimum, c.maximum, &ok); break;
        }
        EXPECT_EQ(seen.prefilled, QString::fromUtf8(c.prefilled)) << c.typed;
        EXPECT_EQ(seen.okEnabled, c.accepted) << c.prefilled << " / " << c.typed;
        EXPECT_EQ(ok, c.accepted) << c.typed;
        EXPECT_EQ(got, c.result) << c.typed;
    }
}

TEST(InputDialog, PromptTitleAndPicture)
{
    ScriptedModalDialogs modal;
    bool imageHidden = false, imageShownWithPicture = true;
    QString title, prompt;
    // This callback only looks and presses no button; the seam ends the run after it.
    modal.actOnNextDialog([&](QDialog &d) {
        title = d.windowTitle();
        prompt = Input(d).lbText->text();
        imageHidden = Input(d).lbImage->isHidden();
        // The whole value is selected on opening, so the first key typed replaces it.
        EXPECT_TRUE(Input(d).edInput->hasSelectedText());
        EXPECT_EQ(Input(d).edInput->selectedText(), Input(d).edInput->text());
    });
    bool ok = false;
    JxInputDialog::getDouble(nullptr, "Voltage Offset", "Input value", QPixmap(), 1, 0, 2, 1, &ok);
    EXPECT_EQ(title, QStringLiteral("Voltage Offset"));
    EXPECT_EQ(prompt, QStringLiteral("Input value"));
    EXPECT_TRUE(imageHidden);
    QPixmap picture(20, 10);
    picture.fill(Qt::red);
    modal.actOnNextDialog([&](QDialog &d) { imageShownWithPicture = !Input(d).lbImage->isHidden() && !Input(d).lbImage->pixmap(Qt::ReturnByValue).isNull(); });
    JxInputDialog::getDouble(nullptr, "T", "P", picture, 1, 0, 2, 1, &ok);
    EXPECT_TRUE(imageShownWithPicture);
}

// The dialog opens at its parent's top-left corner, moved in where it would leave the desktop.
TEST(InputDialog, PlacementTable)
{
    // The second rectangle is 40 pixels shorter than the first, and the expected bottom edge of
    // 1039 comes from it, not from the full height of 1080.
    ScriptedDesktop desk;
    desk.setScreen(QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040));
    struct Case
    {
        QPoint parentAt;
        bool moved;
        QPoint expected; // when moved
    };
    // The last pixel column is 1919 and the last usable row 1039. A dialog 400 wide at x 1700
    // would reach 2100, so it moves to 1519; one 116 high at y 1000 would reach 1116, so it moves
    // to 923. Each axis is corrected on its own.
    const Case cases[] = {
        {{100, 100}, false, {}},
        {{1700, 100}, true, {1919 - 400, 100}},
        {{100, 1000}, true, {100, 1039 - 116}},
        {{1700, 1000}, true, {1919 - 400, 1039 - 116}},
    };
    for (const Case &c : cases) {
        QWidget parent;
        parent.setGeometry(QRect(c.parentAt, QSize(50, 50)));
        const QPoint corner = parent.mapToGlobal(QPoint(0, 0));
        ScriptedModalDialogs modal;
        QPoint at;
        QSize size;
        modal.actOnNextDialog([&](QDialog &d) {
            at = d.pos();
            size = d.size();
        });
        bool ok = false;
        JxInputDialog::getDouble(&parent, "T", "P", QPixmap(), 1, 0, 2, 1, &ok);
        // The expected corners are worked out from this size, so another size makes the comparison
        // below meaningless and ends the test.
        ASSERT_EQ(size, QSize(400, 116));
        if (c.moved) {
            // The offscreen platform puts the parent where asked.
            ASSERT_EQ(corner, c.parentAt);
            EXPECT_EQ(at, c.expected) << c.parentAt.x() << "," << c.parentAt.y();
        }
    }
}

TEST(InputDialog, Picture)
{
    // The dialog is built directly because a grab needs it open outside a modal run; the texts
    // that the static functions take as arguments are therefore set by hand.
    JxInputDialog d;
    d.lbText->setText(QStringLiteral("Input voltage offset value"));
    d.setWindowTitle(QStringLiteral("Voltage Offset Settings"));
    d.lbImage->hide();
    d.edInput->setText(QStringLiteral("12.5abc"));
    d.show();
    // One pass of the event loop lets the pending show and layout events run before the grab.
    QTest::qWait(0);
    const QImage image = d.grab().toImage();
    ASSERT_FALSE(image.isNull());
    // QImage::save does not create folders, so the path must exist first.
    QDir().mkpath(QStringLiteral(GRAB_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(GRAB_DIR "/input_dialog.png")));
}

} // namespace
