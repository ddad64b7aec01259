#pragma once
// The working-folder dialog: the folder under which the program keeps its work files (with
// their "Temp/" sub-folder), a folder browser that warns about a folder that is not on a local
// disk, "Default", and the free space of every local disk. "OK" creates the folder and checks
// that a file can be written there before it accepts.

#include "platform/os/MountTable.h"

#include <QDialog>
#include <QList>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// What the dialog asks of the system about disks: the mount table and a volume's space. Tests
// install their own.
class WorkDirVolumes
{
public:
    virtual ~WorkDirVolumes();
    virtual QList<MountEntry> mounts() = 0;
    virtual VolumeSpace space(const QString &mountPoint) = 0;
};
// The one in force: /proc/self/mountinfo and statvfs unless a test installed another.
WorkDirVolumes &workDirVolumes();
// Installs one (not owned); nullptr restores the system's.
void setWorkDirVolumes(WorkDirVolumes *volumes);

class WorkDirSelDlg : public QDialog
{
    Q_OBJECT
public:
    explicit WorkDirSelDlg(const QString &folder, QWidget *parent = nullptr);

    // The accepted folder; empty until "OK" succeeded.
    QString workDir() const { return m_workDir; }

    // "/Mirel/ZUV/" under the document folder, where the settings file lives; the program's
    // working folder without a document folder.
    static QString DefaultFolder();
    // The free space text of a drive line: 1.5 GiB "1.5 GB", 123.456 GiB "123.46 GB".
    static QString FreeSpaceText(uint64_t availableBytes);

    QVBoxLayout *vBoxLayout = nullptr;
    QLineEdit *enWorkDir = nullptr;
    QToolButton *bnBrowse = nullptr;
    QGroupBox *gbDiskInfo = nullptr;
    QVBoxLayout *vboxDiskInfo = nullptr;
    QLabel *label_6 = nullptr;
    QLabel *lbTempDir = nullptr;
    QPushButton *bnDefault = nullptr;
    QPushButton *bnOK = nullptr;
    QPushButton *bnCancel = nullptr;

public slots:
    void on_bnBrowse_clicked();
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_bnDefault_clicked();

private:
    void fillDiskInfo();
    void refreshTempDir();

    QString m_workDir;
};

namespace dso {
// Runs the dialog modally on folder: the accepted folder, or empty when it was cancelled. The
// environment table's folder line asks through it once the program installed it.
QString selectWorkingDirectory(const QString &folder, QWidget *parent);
} // namespace dso
