#pragma once
// The working-directory dialog: the folder typed or browsed, the free space of the local disks,
// and a check that a file can be created in the folder before it is taken.

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class WorkDirSelDlg;
}

class WorkDirSelDlg : public QDialog
{
    Q_OBJECT
public:
    // An empty initial folder is replaced by the default one.
    explicit WorkDirSelDlg(const QString &initial, QWidget *parent = nullptr);
    ~WorkDirSelDlg() override;

    // The folder OK accepted; empty before.
    QString path() const { return m_path; }

    // The default working directory: the folder that holds the settings files.
    static QString DefaultDirectory();

private slots:
    void on_bnBrowse_clicked();
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_bnDefault_clicked();

private:
    void addDiskRows();
    void updateTempLabel();

    std::unique_ptr<Ui::WorkDirSelDlg> m_ui;
    QString m_path;
};

// Free space in GiB as the disk rows show it: two significant digits beyond the integer part
// ("0.5", "7.26", "123.46", "10").
QString FreeSpaceText(double gib);
