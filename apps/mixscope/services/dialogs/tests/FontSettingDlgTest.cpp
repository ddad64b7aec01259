/*
 * Checks that a font chosen per text position travels from the dialog into the settings file and
 * back out through TextPositionFont(). Tests that need a stored font write it before they build
 * the dialog, then reach the editors by row through the dialog's model. Results are compared on up
 * to three sides: what the editors show, what the file holds, and the font handed out for drawing.
 */
#include "DialogFixture.h"

#include "apps/mixscope/services/dialogs/FontSettingDlg.h"
#include "apps/mixscope/services/dialogs/FontSettingModel.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QFontInfo>
#include <QPushButton>

namespace {

// Row index of "User Note"; row 1 is "Channel label", and 3 is already past the end of the list.
constexpr int kUserNote = 2;

void click(QWidget *dialog, const char *button)
{
    dialog->findChild<QPushButton *>(QLatin1String(button))->click();
}

// The file holds the text form of QFont::toString(), which fromString() turns back into a font.
QFont storedFont(EnvSettingsFile file, const char *key)
{
    QString text;
    file.readString(QLatin1String(key), text, QString());
    QFont font;
    font.fromString(text);
    return font;
}

} // namespace

using FontSettingDlgTest = DialogTest;

TEST_F(FontSettingDlgTest, WithoutStoredFontsEveryRowShowsArialNine)
{
    FontSettingDlg dlg;
    showAndGrab(dlg, QStringLiteral("FontSettingDlg"));
    for (int i = 0; i < kTextPositionCount; ++i) {
        // The family the system draws "Arial" with.
        EXPECT_EQ(dlg.model()->fontEditor(i)->currentFont().family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
        EXPECT_EQ(dlg.model()->sizeEditor(i)->currentText(), QStringLiteral("9"));
        EXPECT_EQ(TextPositionFont(i).pointSize(), 9);
    }
}

TEST_F(FontSettingDlgTest, ASizeChosenForTheUserNoteIsStoredAndUsed)
{
    FontSettingDlg dlg;
    QComboBox *sizes = dlg.model()->sizeEditor(kUserNote);
    sizes->setCurrentIndex(sizes->findText(QStringLiteral("14")));
    click(&dlg, "bnOK");

    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(storedFont(settingsFile(), "User Note").pointSize(), 14);
    EXPECT_EQ(storedFont(settingsFile(), "Channel label").pointSize(), 9);
    EXPECT_EQ(TextPositionFont(kUserNote).pointSize(), 14) << "the next annotation drawn uses it";
}

TEST_F(FontSettingDlgTest, DefaultThenCancelKeepsTheStoredFonts)
{
    QFont big(QStringLiteral("Courier New"), 20);
    ASSERT_TRUE(settingsFile().writeString(QStringLiteral("Channel label"), big.toString()));
    // Comparing the raw bytes also catches a cancel that rewrites the same fonts in another form.
    const QByteArray before = contents(settingsFile().path());

    FontSettingDlg dlg;
    EXPECT_EQ(dlg.model()->sizeEditor(1)->currentText(), QStringLiteral("20"));
    // The default reaches the editors alone: the row drops from 20 to 9, while the file and
    // TextPositionFont() stay at 20 after the cancel.
    click(&dlg, "bnDefault");
    EXPECT_EQ(dlg.model()->sizeEditor(1)->currentText(), QStringLiteral("9"));
    click(&dlg, "bnCancel");

    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
    EXPECT_EQ(contents(settingsFile().path()), before);
    EXPECT_EQ(TextPositionFont(1).pointSize(), 20);
}

TEST_F(FontSettingDlgTest, ASizeOutsideTheListIsUsedAndShownAsTheFirstItem)
{
    ASSERT_TRUE(settingsFile().writeString(QStringLiteral("User Note"), QFont(QStringLiteral("Arial"), 96).toString()));
    ASSERT_TRUE(settingsFile().writeString(QStringLiteral("Channel label"), QStringLiteral("Arial,x,y")));
    FontSettingDlg dlg;
    EXPECT_EQ(TextPositionFont(kUserNote).pointSize(), 96);
    // 96 is not among the offered sizes, so the box falls back to its first entry, 6, although the
    // font in use keeps 96.
    EXPECT_EQ(dlg.model()->sizeEditor(kUserNote)->currentText(), QStringLiteral("6"));
    EXPECT_EQ(TextPositionFont(1), DefaultTextPositionFont()) << "an unparsable text";
}

TEST_F(FontSettingDlgTest, PositionsOutsideTheListGetTheDefault)
{
    for (int index : {-1, 3})
        EXPECT_EQ(TextPositionFont(index), DefaultTextPositionFont()) << index;
}
