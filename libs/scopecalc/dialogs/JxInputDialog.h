// The small number-input dialog the math dialog asks a custom position with: the text is read
// as the C library reads a leading number, and OK is enabled only for a value within the limits.
#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dso {

class JxInputDialog : public QDialog
{
    Q_OBJECT
public:
    explicit JxInputDialog(QWidget *parent = nullptr);

    // Runs the dialog through the modal-dialog seam. On OK *ok becomes true and the typed value
    // is returned; otherwise 0 is returned and *ok is left as it was.
    static double getDouble(QWidget *parent, const QString &title, const QString &label, const QPixmap &picture,
                            double value, double min, double max, int decimals, bool *ok);

private slots:
    void on_edInput_textEdited(const QString &text);

private:
    QLabel *lbPicture = nullptr;
    QLabel *lbCaption = nullptr;
    QLineEdit *edInput = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    double m_min = 0;
    double m_max = 0;
};

} // namespace dso
