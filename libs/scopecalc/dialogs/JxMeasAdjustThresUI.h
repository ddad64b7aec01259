// The small dialog in which the user types one custom reference level, as whole percent of the
// amplitude or as volts; it hands the level back as the text the threshold buttons show.
#pragma once

#include <QDialog>
#include <QFont>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

class JxMeasAdjustThresUI : public QDialog
{
    Q_OBJECT
public:
    JxMeasAdjustThresUI(QFont font, QString text, QWidget *parent);

    // The spin box's text after its last change, suffix included; empty when it never changed.
    QString GetThresText() const { return m_text; }

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void on_cbUnit_currentIndexChanged(int index);
    void on_spValue_valueChanged(double value);

private:
    QLabel *lbTitle = nullptr;
    QDoubleSpinBox *spValue = nullptr;
    QLabel *label = nullptr;
    QComboBox *cbUnit = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    QString m_text;
    QFont m_font;
};
