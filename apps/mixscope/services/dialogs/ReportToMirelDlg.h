#pragma once
// Asked at start-up when the previous run ended while loading a page file: report the crash by
// mail, load the file again, or skip it.

#include <QDialog>
#include <QString>
#include <QUrl>

#include <memory>

namespace Ui {
class ReportToMirelDlg;
}

class ReportToMirelDlg : public QDialog
{
    Q_OBJECT
public:
    enum Choice { ReportByMail = 0, RetryLoading = 1, SkipFile = 2 };

    explicit ReportToMirelDlg(const QString &filePath, QWidget *parent = nullptr);
    ~ReportToMirelDlg() override;

    // Closed without a button (Esc, the window's close button): the file is skipped.
    int choice() const { return m_choice; }

    // The crash report mail for filePath, to the support address.
    static QUrl CrashReportMail(const QString &supportAddress, const QString &filePath);

private slots:
    void on_bnOK_clicked();
    void on_bnNoAndRetry_clicked();
    void on_bnNoAndSkip_clicked();

private:
    std::unique_ptr<Ui::ReportToMirelDlg> m_ui;
    int m_choice = SkipFile;
    QString m_filePath;
};
