/*
 * Checks what each way of leaving the crash report dialog yields: a result code, a choice and, for
 * a mail report, one opened mailto URL. The desktop seam records that URL instead of starting a
 * mail program, so the tests can take it apart into address, subject and body. Retry and skip must
 * open nothing.
 */
#include "DialogFixture.h"

#include "apps/mixscope/services/dialogs/ReportToMirelDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QUrlQuery>

namespace {

// The name is the button's object name and must exist in the dialog, as the found pointer is used
// at once.
void click(QWidget *dialog, const char *button)
{
    dialog->findChild<QPushButton *>(QLatin1String(button))->click();
}

} // namespace

using ReportToMirelDlgTest = DialogTest;

TEST_F(ReportToMirelDlgTest, TheReportMailCarriesTheSubjectAndABodyEndingInTheFile)
{
    // "&" and "#" in the name must not cut the body short.
    const QString file = path("pages/R&D #2 100%.MSW");
    ReportToMirelDlg dlg(file);
    showAndGrab(dlg, QStringLiteral("ReportToMirelDlg"));
    EXPECT_EQ(dlg.findChild<QLabel *>(QStringLiteral("lbFileName"))->text(), file);
    click(&dlg, "bnOK");

    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(dlg.choice(), int(ReportToMirelDlg::ReportByMail));
    ASSERT_EQ(desktopSeam.openedUrls().size(), 1);
    // In a URL a bare "&" would start another query item and a bare "#" the fragment, so the name
    // only survives if both are percent-encoded.
    const QUrl mail = desktopSeam.openedUrls()[0];
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), QStringLiteral("support@example.com"));
    const QUrlQuery query(mail);
    // FullyDecoded is needed for the comparison with plain text: the default decoding can leave
    // sequences such as "%25" for "%" as they are.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("ZUV software crash report"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QStringLiteral("Automatic ZUV software crash report\r\r"
                             "Name:\rTEL:\rModel:\rS/N:\rSoftware version: 1.9.76\rOS version:\r"
                             "Description:\r\rPlease also attach your file in attachment: ") + file);
}

TEST_F(ReportToMirelDlgTest, TheSupportAddressComesFromTheSystemConfiguration)
{
    writeConfig(QStringLiteral("SupportMail"), QStringLiteral("lab-help@example.org"));
    // Without a handler the URL is still requested once, and the dialog ends with the same choice
    // as after a successful start.
    desktopSeam.setHandlerPresent(false);
    ReportToMirelDlg dlg(QStringLiteral("/x.MSW"));
    click(&dlg, "bnOK");
    ASSERT_EQ(desktopSeam.openedUrls().size(), 1);
    EXPECT_EQ(desktopSeam.openedUrls()[0].path(), QStringLiteral("lab-help@example.org"));
    EXPECT_EQ(dlg.choice(), int(ReportToMirelDlg::ReportByMail)) << "no mail program: closed all the same";
}

TEST_F(ReportToMirelDlgTest, EachButtonGivesItsChoice)
{
    const struct {
        const char *button;
        int choice;
    } cases[] = {{"bnNoAndRetry", ReportToMirelDlg::RetryLoading}, {"bnNoAndSkip", ReportToMirelDlg::SkipFile}};
    for (const auto &c : cases) {
        ReportToMirelDlg dlg(QStringLiteral("/x.MSW"));
        click(&dlg, c.button);
        // Both buttons end in Accepted, so a caller has to read choice() to tell a retry from a
        // skip.
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted)) << c.button;
        EXPECT_EQ(dlg.choice(), c.choice) << c.button;
    }
    ReportToMirelDlg closed(QStringLiteral("/x.MSW"));
    closed.reject();
    EXPECT_EQ(closed.choice(), int(ReportToMirelDlg::SkipFile)) << "closed without a button: skipped";
    EXPECT_TRUE(desktopSeam.openedUrls().isEmpty());
}
