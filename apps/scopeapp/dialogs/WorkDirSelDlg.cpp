/*
 * Builds the working-folder dialog in code, lists the local drives and checks the chosen path when
 * a button is pressed. Disk questions go through workDirVolumes, so a replacement has to be
 * installed before the dialog is constructed: the drive list is filled once there, while browsing
 * asks for the mounts again. Browsing and "Default" only change the edit field and the label
 * derived from it; creating the folder and testing it wait for "OK". selectWorkingDirectory wraps
 * one modal run and hands the folder to the caller.
 */
#include "apps/scopeapp/dialogs/WorkDirSelDlg.h"

#include "apps/scopeapp/dialogs/EnvValue.h"
#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/ScopePaths.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSet>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

WorkDirVolumes::~WorkDirVolumes() = default;

namespace {

// Passes straight through to the platform functions and holds no state, so one instance can serve
// every dialog.
class SystemVolumes final : public WorkDirVolumes
{
public:
    QList<MountEntry> mounts() override { return ReadMountTable(); }
    VolumeSpace space(const QString &mountPoint) override { return QueryVolumeSpace(mountPoint); }
};

// Null selects the system's source. An installed object must stay alive until another pointer
// replaces it, since workDirVolumes dereferences it on each call.
WorkDirVolumes *g_volumes = nullptr;

// Adds a slash only when the path ends in neither a slash nor a backslash. An empty folder stays
// empty, because a lone "/" would turn it into the root.
QString withSeparator(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

QPushButton *formButton(QWidget *parent, const char *name, const QString &text, const char *icon)
{
    auto *button = new QPushButton(QIcon(QLatin1String(icon)), text, parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumWidth(80);
    return button;
}

} // namespace

WorkDirVolumes &workDirVolumes()
{
    static SystemVolumes system;
    return g_volumes ? *g_volumes : system;
}

void setWorkDirVolumes(WorkDirVolumes *volumes)
{
    g_volumes = volumes;
}

WorkDirSelDlg::WorkDirSelDlg(const QString &folder, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WorkDirSelDlg"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Working Directory Settings"));
    resize(388, 376);

    vBoxLayout = new QVBoxLayout(this);
    vBoxLayout->setObjectName(QStringLiteral("vBoxLayout"));
    auto *label = new QLabel(tr("Working Directory"), this);
    label->setObjectName(QStringLiteral("label"));
    vBoxLayout->addWidget(label);
    auto *horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    enWorkDir = new QLineEdit(this);
    enWorkDir->setObjectName(QStringLiteral("enWorkDir"));
    horizontalLayout->addWidget(enWorkDir);
    bnBrowse = new QToolButton(this);
    bnBrowse->setObjectName(QStringLiteral("bnBrowse"));
    bnBrowse->setText(QStringLiteral("..."));
    bnBrowse->setIcon(QIcon(QStringLiteral(":/Pic/res/FileBrowse32.png")));
    horizontalLayout->addWidget(bnBrowse);
    vBoxLayout->addLayout(horizontalLayout);
    gbDiskInfo = new QGroupBox(tr("Disk Free Space"), this);
    gbDiskInfo->setObjectName(QStringLiteral("gbDiskInfo"));
    vboxDiskInfo = new QVBoxLayout(gbDiskInfo);
    vboxDiskInfo->setObjectName(QStringLiteral("vboxDiskInfo"));
    vBoxLayout->addWidget(gbDiskInfo);
    vBoxLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    label_6 = new QLabel(tr("Software temporary directory"), this);
    label_6->setObjectName(QStringLiteral("label_6"));
    vBoxLayout->addWidget(label_6);
    auto *horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(20, 0, 0, 0);
    lbTempDir = new QLabel(QStringLiteral("C:\\Document and Setting...."), this);
    lbTempDir->setObjectName(QStringLiteral("lbTempDir"));
    horizontalLayout_2->addWidget(lbTempDir);
    vBoxLayout->addLayout(horizontalLayout_2);
    vBoxLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    bnDefault = formButton(this, "bnDefault", tr("Default"), ":/Pic/res/BtnDefault.png");
    horizontalLayout_3->addWidget(bnDefault);
    horizontalLayout_3->addStretch(1);
    bnOK = formButton(this, "bnOK", tr("OK"), ":/Pic/res/BtnOK.png");
    horizontalLayout_3->addWidget(bnOK);
    bnCancel = formButton(this, "bnCancel", tr("Cancel"), ":/Pic/res/BtnCancel.png");
    horizontalLayout_3->addWidget(bnCancel);
    vBoxLayout->addLayout(horizontalLayout_3);

    connect(bnBrowse, &QToolButton::clicked, this, &WorkDirSelDlg::on_bnBrowse_clicked);
    connect(bnOK, &QPushButton::clicked, this, &WorkDirSelDlg::on_bnOK_clicked);
    connect(bnCancel, &QPushButton::clicked, this, &WorkDirSelDlg::on_bnCancel_clicked);
    connect(bnDefault, &QPushButton::clicked, this, &WorkDirSelDlg::on_bnDefault_clicked);

    // The text must be in place before refreshTempDir below reads it back from the edit field.
    enWorkDir->setText(folder.isEmpty() ? DefaultFolder() : folder);
    // An explicit hide survives the later show of the dialog, so these two labels stay unseen
    // although refreshTempDir goes on updating one of them.
    lbTempDir->hide();
    label_6->hide();
    refreshTempDir();
    fillDiskInfo();
    // Index -1 is no role, so UserFont answers with the program's default and leaves the font
    // cache alone. This comes after fillDiskInfo because the loop reaches only the child widgets
    // that exist by now, the drive lines included.
    const QFont font = UserFont(-1);
    setFont(font);
    for (QWidget *w : findChildren<QWidget *>())
        w->setFont(font);
}

QString WorkDirSelDlg::DefaultFolder()
{
    const QString folder = dso::DefaultWorkingFolder();
    return withSeparator(folder.isEmpty() ? dso::WorkingFolder() : folder);
}

QString WorkDirSelDlg::FreeSpaceText(uint64_t availableBytes)
{
    const double free = double(availableBytes) / 1024.0 / 1024.0 / 1024.0;
    // Two decimals beside the whole part, however large it is.
    int digits = 2;
    // Counts the digits before the point, because format 'g' takes significant digits. For 123.456
    // the loop passes 1, 10 and 100, so digits becomes 5 and the text 123.46; for 0.5 it stays 2.
    // The largest uint64_t is about 1.7e10 GB and stops at 13 digits, well below the cap of 40.
    for (double v = 1; free > v && digits < 40; v *= 10)
        ++digits;
    // A fixed locale without group separators gives the same text under any system language:
    // 1536.5, not 1,536.5 or 1536,5.
    QLocale english(QLocale::English);
    english.setNumberOptions(QLocale::OmitGroupSeparator);
    return tr("%1 GB").arg(english.toString(free, 'g', digits));
}

// Appends lines without removing earlier ones, so a second call on the same dialog would list the
// drives twice.
void WorkDirSelDlg::fillDiskInfo()
{
    WorkDirVolumes &volumes = workDirVolumes();
    QSet<QString> listed;
    for (const MountEntry &m : volumes.mounts()) {
        // A bind mount or a file system mounted twice is one drive.
        if (!IsLocalMount(m) || listed.contains(m.mountPoint))
            continue;
        const VolumeSpace space = volumes.space(m.mountPoint);
        if (!space.valid || space.totalBytes == 0)
            continue;
        // Recorded only after the space query gave a usable size, so a failed entry does not block
        // a later one with the same mount point.
        listed.insert(m.mountPoint);
        auto *line = new QHBoxLayout();
        auto *root = new QLabel(withSeparator(dso::PathWithSlash(m.mountPoint)), gbDiskInfo);
        auto *free = new QLabel(FreeSpaceText(space.availableBytes), gbDiskInfo);
        free->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(root);
        line->addWidget(free);
        vboxDiskInfo->addLayout(line);
    }
}

void WorkDirSelDlg::refreshTempDir()
{
    // Plain concatenation, so the path has to end in a separator: "/data/" gives "/data/Temp/".
    lbTempDir->setText(enWorkDir->text() + QStringLiteral("Temp/"));
}

void WorkDirSelDlg::on_bnBrowse_clicked()
{
    QString folder = dso::PathWithSlash(
        modalDialogs().existingDirectory(this, tr("Select Working Directory"), enWorkDir->text(),
                                         QFileDialog::ShowDirsOnly));
    // An empty choice keeps the path that is already in the edit field.
    if (folder.isEmpty()) {
        refreshTempDir();
        return;
    }
    folder = withSeparator(folder);
    // The list is held in a local for as long as the pointer returned by MountOf is in use.
    const QList<MountEntry> mounts = workDirVolumes().mounts();
    const MountEntry *mount = MountOf(mounts, folder);
    // A folder whose mount is unknown is treated like one that is not local. Neither is refused
    // outright, but any answer other than 1 leaves the edit field unchanged.
    if (!mount || !IsLocalMount(*mount)) {
        const int answer = ShowJxMessageBox(
            tr("Working Directory Selection"),
            tr("The selected directory is not in local HDD, do you wish to continue") + QStringLiteral("?"), 2,
            tr("Yes"), tr("No"), this);
        if (answer != 1)
            return;
    }
    enWorkDir->setText(folder);
    refreshTempDir();
}

void WorkDirSelDlg::on_bnOK_clicked()
{
    const QString folder = dso::PathWithSlash(enWorkDir->text().trimmed());
    m_workDir = folder;
    bool writable = false;
    if (!folder.isEmpty()) {
        // The result of mkpath is not read, because the write check that follows decides alone. An
        // empty path skips both steps and counts as not writable.
        QDir().mkpath(folder);
        writable = dso::IsFolderWritable(withSeparator(folder));
    }
    if (writable) {
        accept();
        return;
    }
    // Neither accept nor reject is called on this path, so the dialog stays open and the folder
    // can be corrected.
    ShowJxMessageBox(tr("Working Directory Error"),
                     tr("The selected working directory is not accessible, please select another directory") +
                         QStringLiteral("!"),
                     2, tr("OK"), QString(), this);
}

void WorkDirSelDlg::on_bnCancel_clicked()
{
    reject();
}

void WorkDirSelDlg::on_bnDefault_clicked()
{
    enWorkDir->setText(DefaultFolder());
    refreshTempDir();
}

namespace dso {

QString selectWorkingDirectory(const QString &folder, QWidget *parent)
{
    // The dialog lives on the stack, so its folder is copied out before it is destroyed on return.
    WorkDirSelDlg dialog(folder, parent);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return QString();
    return dialog.workDir();
}

} // namespace dso
