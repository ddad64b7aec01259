/*
 * Lets the user type or browse to a folder and accepts it only after a write test. The line edit
 * holds the candidate; m_path is set by OK alone, just before accept(). Browsing and Default only
 * replace the candidate and the temporary-folder label that follows it. A refused folder brings up
 * a message and leaves the dialog open.
 */
#include "apps/mixscope/services/dialogs/WorkDirSelDlg.h"

#include "apps/mixscope/services/dialogs/ButtonIcons.h"
#include "common/text/PathText.h"
#include "core/seams/FileOperations.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/Folders.h"
#include "platform/os/DiskSpace.h"

#include "ui_WorkDirSelDlg.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// The box owns the button; the pointer is returned so that the caller can make it the default or
// compare it with clickedButton().
QPushButton *addBoxButton(QMessageBox &box, const QString &text, QMessageBox::ButtonRole role, const char *icon)
{
    QPushButton *button = box.addButton(text, role);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setFont(QFont(QStringLiteral("Arial"), 9));
    return button;
}

} // namespace

QString FreeSpaceText(double gib)
{
    int precision = 2;
    double limit = 1;
    while (gib > limit) {
        limit *= 10;
        ++precision;
    }
    // A fixed English locale keeps the decimal point the same on every system.
    return QLocale(QLocale::English).toString(gib, 'g', precision);
}

WorkDirSelDlg::WorkDirSelDlg(const QString &initial, QWidget *parent)
    : QDialog(parent), m_ui(new Ui::WorkDirSelDlg)
{
    m_ui->setupUi(this);
    DropMissingButtonIcons(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_ui->enWorkDir->setText(initial.isEmpty() ? DefaultDirectory() : initial);
    addDiskRows();
    updateTempLabel();
}

WorkDirSelDlg::~WorkDirSelDlg() = default;

QString WorkDirSelDlg::DefaultDirectory()
{
    return EnvSettingDefaultFolder();
}

void WorkDirSelDlg::addDiskRows()
{
    const QFont rowFont(QStringLiteral("Arial"), 9);
    for (const FixedDrive &drive : ListFixedDrives()) {
        auto *row = new QHBoxLayout;
        auto *name = new QLabel(tr("Disk %1").arg(drive.rootPath), m_ui->gbDiskInfo);
        // Bytes are divided by 2 to the 30th, as doubles so that the fraction survives.
        const double gib = double(drive.space.availableBytes) / double(1ull << 30);
        auto *space = new QLabel(tr("%1 GB").arg(FreeSpaceText(gib)), m_ui->gbDiskInfo);
        name->setFont(rowFont);
        space->setFont(rowFont);
        space->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(name);
        row->addWidget(space);
        m_ui->vboxDiskInfo->addLayout(row);
    }
}

// Joins the texts as they are, adding no separator. It follows each setText() on enWorkDir in this
// class, as nothing else here refreshes the label.
void WorkDirSelDlg::updateTempLabel()
{
    m_ui->lbTempDir->setText(m_ui->enWorkDir->text() + QStringLiteral("Temp/"));
}

void WorkDirSelDlg::on_bnDefault_clicked()
{
    m_ui->enWorkDir->setText(DefaultDirectory());
    updateTempLabel();
}

void WorkDirSelDlg::on_bnBrowse_clicked()
{
    QString chosen = NativePath(modalDialogs().existingDirectory(this, tr("Select Working Directory"),
                                                                 m_ui->enWorkDir->text(), QFileDialog::ShowDirsOnly));
    // A cancelled folder dialog gives an empty text, and the earlier candidate stays.
    if (chosen.isEmpty())
        return;
    // The final slash is what lets updateTempLabel() append "Temp/" directly.
    chosen = withSlash(chosen);
    if (!IsOnFixedDrive(chosen)) {
        QMessageBox box(QMessageBox::Warning, tr("Working Directory Select"),
                        tr("The selected directory is not in local HDD, do you wish to continue?"),
                        QMessageBox::NoButton, this);
        QPushButton *yes = addBoxButton(box, tr("Yes"), QMessageBox::YesRole, ":/icon/res/WZK_BTN_OK.png");
        QPushButton *no = addBoxButton(box, tr("No"), QMessageBox::NoRole, ":/icon/res/WZK_BTN_CANCEL.png");
        // Enter and Esc both mean No, so a folder off the local disks needs a deliberate click on
        // Yes.
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        modalDialogs().execMessageBox(box);
        if (box.clickedButton() != yes)
            return;
    }
    m_ui->enWorkDir->setText(chosen);
    updateTempLabel();
}

void WorkDirSelDlg::on_bnOK_clicked()
{
    // Drive letters do not occur in "/" paths, so the text is taken as typed.
    const QString folder = NativePath(m_ui->enWorkDir->text());
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        fileOperations().makePath(folder); // its success shows in the test below
    // The write test decides, whether the folder existed or was just created. An empty text skips
    // both steps and ends in the message below.
    if (!folder.isEmpty() && IsFolderWritable(withSlash(folder))) {
        m_path = folder;
        accept();
        return;
    }
    // Reached only on refusal. Neither accept() nor reject() follows, so the user can correct the
    // folder and press OK again.
    QMessageBox box(QMessageBox::Warning, tr("Working directory not accessible"),
                    tr("The selected working directory is not accessible, please select other directory!"),
                    QMessageBox::NoButton, this);
    QPushButton *ok = addBoxButton(box, tr("OK"), QMessageBox::AcceptRole, ":/icon/res/WZK_BTN_OK.png");
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    modalDialogs().execMessageBox(box);
}

void WorkDirSelDlg::on_bnCancel_clicked()
{
    reject();
}
