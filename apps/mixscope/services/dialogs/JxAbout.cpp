/*
 * Fills in the program's name, version and notice, then starts a JxUpdateChecker thread and a
 * timer that animates the waiting text. The checker's Done signal ends the animation and sets the
 * outcome text. The checker has no parent and so can outlive the box, which keeps only a QPointer
 * to it. Closing by the button emits sig_ForceStop to the checker first.
 */
#include "apps/mixscope/services/dialogs/JxAbout.h"

#include "apps/mixscope/services/dialogs/ButtonIcons.h"
#include "apps/mixscope/services/dialogs/JxUpdateChecker.h"
#include "apps/mixscope/services/dialogs/ProgramIdentity.h"
#include "core/seams/ProgramClock.h"

#include "ui_JxAbout.h"

namespace {

constexpr int kDotsIntervalMs = 500;
constexpr int kMostExtraDots = 6;

} // namespace

JxAbout::JxAbout(QWidget *parent)
    : QDialog(parent, Qt::MSWindowsFixedSizeDialogHint), m_ui(new Ui::JxAbout), m_dotsTimer(this)
{
    m_ui->setupUi(this);
    DropMissingButtonIcons(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_ui->lbNotice->setText(tr("Copyright %1 %2 %3. %4")
                                .arg(QChar(0x00A9))
                                .arg(programClock().currentDateTime().date().year())
                                .arg(tr("Mirel Technologies"))
                                .arg(tr("All rights reserved.")));
    m_ui->lbName->setText(tr("ZUV Series") + QStringLiteral(" (x64)"));
    m_ui->lbVersion->setText(tr("Version %1").arg(QLatin1String(kProgramVersion)));
    m_ui->bnUpdate->hide();
    m_ui->lbUpdateAvailable->setText(tr("Checking for new updates."));

    auto *checker = new JxUpdateChecker(QLatin1String(kProgramVersion));
    // Done is emitted in the checker's thread while the box lives in the GUI thread, so the slot
    // runs later from the GUI event loop and may touch the widgets.
    connect(checker, &JxUpdateChecker::Done, this, &JxAbout::on_UpdataCheckDone);
    // With no parent to delete it, the checker is removed by its own finished signal.
    connect(checker, &QThread::finished, checker, &QObject::deleteLater);
    connect(this, &JxAbout::sig_ForceStop, checker, &JxUpdateChecker::ForceStop);
    checker->start(QThread::InheritPriority);
    m_checker = checker;

    connect(&m_dotsTimer, &QTimer::timeout, this, &JxAbout::on_UpdateNewVersionText);
    m_dotsTimer.start(kDotsIntervalMs);

    m_ui->lbUpdateAvailable->hide();
    resize(sizeHint());
}

JxAbout::~JxAbout() = default;

void JxAbout::on_bnUpdate_clicked()
{
}

void JxAbout::on_UpdataCheckDone(bool fHasUpdate, QString strNewVersion)
{
    if (fHasUpdate) {
        m_ui->lbUpdateAvailable->setText(tr("New update available!(%1)").arg(strNewVersion));
        m_ui->bnUpdate->show();
    } else {
        m_ui->lbUpdateAvailable->setText(tr("The Software is the latest version!"));
        m_ui->bnUpdate->hide();
    }
    // A further tick would overwrite the outcome with the waiting text.
    m_dotsTimer.stop();
}

void JxAbout::on_UpdateNewVersionText()
{
    const QString base = tr("Checking for new updates.");
    // The label itself holds the count: the text's length beyond the base is the number of extra
    // dots, and each tick adds one. From 6 extra dots the sum is 7, above the limit, so the cycle
    // restarts at 0.
    int dots = m_ui->lbUpdateAvailable->text().length() - base.length() + 1;
    if (dots > kMostExtraDots)
        dots = 0;
    m_ui->lbUpdateAvailable->setText(base + QString(qMax(dots, 0), QLatin1Char('.')));
}

void JxAbout::on_bnClose_clicked()
{
    emit sig_ForceStop();
    close();
}
