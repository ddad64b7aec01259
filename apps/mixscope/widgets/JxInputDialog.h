#pragma once
// Small modal dialogs that ask for one voltage, number or short text, checked against the
// caller's limits on every keystroke.

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class JxInputDialog : public QDialog
{
    Q_OBJECT
public:
    enum Kind { kVoltage = 2, kNumber = 5, kText = 6 };

    explicit JxInputDialog(QWidget *parent = nullptr);

    // Microvolts; *ok is set to true on OK and left alone on Cancel (which returns 0).
    static qint64 getVoltage(QWidget *parent, const QString &title, const QString &prompt, const QPixmap *picture,
                             qint64 microvolts, qint64 lower, qint64 upper, bool *ok);
    static double getDouble(QWidget *parent, const QString &title, const QString &prompt, const QPixmap *picture,
                            double value, double lower, double upper, int decimals, bool *ok);
    static QString getText(const QString &title, const QString &prompt, const QString &text, int maxLength,
                           QWidget *parent);

    // The value of a text for a kind (microvolts for a voltage); no value for a text.
    static double ValueOf(int kind, const QString &text);

    // Keeps the dialog wholly on the desktop when placed at its parent's top-left corner.
    int exec() override;

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_edInput_textChanged(const QString &text);

protected:
    // Builds the form; the twin for the stacked oscilloscope passes its own name, height and
    // button pictures.
    JxInputDialog(QWidget *parent, const char *name, int height, const char *okIcon, const char *cancelIcon);
    void Prepare(const QString &title, const QString &prompt, const QPixmap *picture, int kind, double lower,
                 double upper, const QString &start);
    template <typename Dialog>
    static double RunForDouble(QWidget *parent, const QString &title, const QString &prompt, const QPixmap *picture,
                               double value, double lower, double upper, int decimals, bool *ok);

    QVBoxLayout *verticalLayout;
    QLabel *lbText;
    QLineEdit *edInput;
    QLabel *lbImage;
    QHBoxLayout *horizontalLayout;
    QPushButton *bnOK;
    QPushButton *bnCancel;

    int m_iKind = kNumber;
    double m_dbUpper = 0;
    double m_dbLower = 0;

private:
    void BuildForm(const char *name, int height, const char *okIcon, const char *cancelIcon);
    void RetranslateUi();
    void KeepOnDesktop();

    bool m_fRunning = false;
};

// The same dialog with the button pictures of the stacked-oscilloscope settings.
class JxZD5InputDialog : public JxInputDialog
{
    Q_OBJECT
public:
    explicit JxZD5InputDialog(QWidget *parent = nullptr);

    static double getDouble(QWidget *parent, const QString &title, const QString &prompt, const QPixmap *picture,
                            double value, double lower, double upper, int decimals, bool *ok);
};
