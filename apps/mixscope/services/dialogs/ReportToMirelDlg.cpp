#include "apps/mixscope/services/dialogs/ReportToMirelDlg.h"

#include "apps/mixscope/services/dialogs/ButtonIcons.h"
#include "apps/mixscope/services/dialogs/ProgramIdentity.h"
#include "core/seams/Desktop.h"
#include "core/settings/SystemConfig.h"

#include "ui_ReportToMirelDlg.h"

ReportToMirelDlg::ReportToMirelDlg(const QString &filePath, QWidget *parent)
    : QDialog(parent), m_ui(new Ui::ReportToMirelDlg), m_filePath(filePath)
{
    m_ui->setupUi(this);
    DropMissingButtonIcons(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_ui->lbProgramName->setText(QLatin1String(kProgramShortName) + QLatin1Char(' ') +
                                 tr("Program crashed while loading:"));
    m_ui->lbFileName->setText(filePath);
    adjustSize();
}

ReportToMirelDlg::~ReportToMirelDlg() = default;

QUrl ReportToMirelDlg::CrashReportMail(const QString &supportAddress, const QString &filePath)
{
    const QString name = QLatin1String(kProgramShortName);
    QString link = QStringLiteral("mailto:") + supportAddress;
    link += QStringLiteral("?subject=%1 software crash report").arg(name);
    link += QStringLiteral("&body=Automatic %1 software crash report\r\r").arg(name);
    link += QStringLiteral("Name:\rTEL:\rModel:\rS/N:\rSoftware version: %1\rOS version:\r")
                .arg(QLatin1String(kProgramVersion));
    // The path goes in last and by hand (arg() would read a "%1" in it as a place marker), with
    // "&", "#", "+" and "%" encoded so that they cannot end the body or start a fragment.
    link += QStringLiteral("Description:\r\rPlease also attach your file in attachment: ") +
            QString::fromLatin1(QUrl::toPercentEncoding(filePath, "/\\:;,()[]!$'*=@ "));
    return QUrl(link, QUrl::TolerantMode);
}

void ReportToMirelDlg::on_bnOK_clicked()
{
    m_choice = ReportByMail;
    // Without a mail program nothing further happens; the file is skipped all the same.
    desktop().openUrl(CrashReportMail(SupportMailAddress(), m_filePath));
    accept();
}

void ReportToMirelDlg::on_bnNoAndRetry_clicked()
{
    m_choice = RetryLoading;
    accept();
}

void ReportToMirelDlg::on_bnNoAndSkip_clicked()
{
    m_choice = SkipFile;
    accept();
}
