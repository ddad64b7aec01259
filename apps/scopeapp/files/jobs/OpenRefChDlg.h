// "Open File for REF": the user picks a waveform file, sees what it holds, and chooses one of
// its channels and one of the four reference slots. The dialog inspects the file through a
// private reference store one second after the path last changed; it loads nothing itself.
#pragma once

#include <QDialog>

class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

class OpenRefChDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kInspectDelayMs = 1000;
    static constexpr int kMaxSourceItems = 256;

    explicit OpenRefChDlg(QWidget *parent = nullptr);
    ~OpenRefChDlg() override;

    QString filePath() const;
    int sourceChannel() const;   // 0-based channel of the file
    int destinationRef() const;  // reference 0..3

    // Whether an inspection is due (the seam's single shot of the current generation).
    bool inspectionPending() const { return m_pending; }

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_bnBrowse_clicked();
    void on_cbFile_currentTextChanged(const QString &arg1);
    void on_Timer();

private:
    void setupUi();
    void retranslateUi();
    void setControlsEnabled(bool on);
    // The inspection timer on the program's clock: a restart makes earlier shots void.
    void startTimer(int ms);
    void stopTimer();

    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label = nullptr, *label_2 = nullptr, *label_3 = nullptr, *label_4 = nullptr;
    QFrame *line = nullptr, *line_2 = nullptr;
    QComboBox *cbFile = nullptr;
    QToolButton *bnBrowse = nullptr;
    QLabel *lbFileInfo = nullptr;
    QComboBox *cbSrcCh = nullptr;
    QComboBox *cbRefCh = nullptr;
    QPushButton *bnOK = nullptr;
    QPushButton *bnCancel = nullptr;
    quint64 m_generation = 0;
    bool m_pending = false;
};
