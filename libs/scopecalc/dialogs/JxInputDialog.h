// The oscilloscope program's small number-entry dialog: a prompt, one line edit pre-filled with
// the current value in the program's notation, an optional picture, OK and Cancel. OK is enabled
// only while the text reads as a value within the caller's limits (inclusive). The analysis
// library's dialogs and the program's own pop-ups call the four entry functions; nobody builds
// the dialog by hand. Every run goes through the modal-dialog seam.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace dso {

class JxInputDialog : public QDialog
{
    Q_OBJECT
public:
    // The notations the text is read in.
    enum Kind { kTime = 1, kSampleRate = 4, kRecordLength = 5, kDouble = 6 };

    explicit JxInputDialog(QWidget *parent = nullptr);

    // Each sets *ok to true when the user confirms and leaves it untouched otherwise; the
    // result is 0 when the user cancels.
    // A time in picoseconds, pre-filled as "1.500 us".
    static qint64 getTime(QWidget *parent, const QString &title, const QString &prompt, const QPixmap &picture,
                          qint64 value, qint64 minimum, qint64 maximum, bool *ok);
    // A sample rate in samples per second, pre-filled as "100 MS/s".
    static qint64 getSampleRate(QWidget *parent, const QString &title, const QString &prompt,
                                const QPixmap &picture, qint64 value, qint64 minimum, qint64 maximum, bool *ok);
    // A record length counted in bits, eight to a sample, as the main window divides it by 8.
    // The field shows value / 8 as a sample count ("10 kS"); a typed sample count (ending in
    // "S") counts eight bits a sample, a byte size ("KB", "MB", "GB") eight bits a byte and a
    // bit size ("Kb", "Mb", "Gb") as it is. The limits are in bits as well.
    static qint64 getRecordLength(QWidget *parent, const QString &title, const QString &prompt,
                                  const QPixmap &picture, qint64 value, qint64 minimum, qint64 maximum, bool *ok);
    // A decimal number, pre-filled with the given number of decimals; the longest leading number
    // of the text counts ("2.5abc" is 2.5).
    static double getDouble(QWidget *parent, const QString &title, const QString &prompt, const QPixmap &picture,
                            double value, double minimum, double maximum, int decimals, bool *ok);

    // The value of a text in a notation (NaN when the text gives none that can be compared).
    static double ValueOf(int kind, const QString &text);

    // Keeps the dialog on the desktop beside its parent's top-left corner, then runs it through
    // the modal-dialog seam.
    int exec() override;

    QVBoxLayout *verticalLayout = nullptr;
    QLabel *lbText = nullptr;
    QLineEdit *edInput = nullptr;
    QLabel *lbImage = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *bnOK = nullptr;
    QPushButton *bnCancel = nullptr;

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_edInput_textChanged(const QString &text);

private:
    void Prepare(const QString &title, const QString &prompt, const QPixmap &picture, int kind, double minimum,
                 double maximum, const QString &text);
    // Runs a prepared dialog; the value of its text when confirmed, else NaN.
    double Run(bool *ok);

    double m_dbMax = 0;
    double m_dbMin = 0;
    int m_iKind = kTime;
    bool m_fRunning = false;
};

// The dialog's own style sheet: grey buttons and panels, gradient fields.
QString InputDialogStyleSheet();

} // namespace dso
