#pragma once
// The user-info editor of a measurement report row: one line of text in a "Description" box.

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QGroupBox;
class QLineEdit;

class LaMeasReport_Description : public QDialog
{
    Q_OBJECT

public:
    LaMeasReport_Description(QString text, QWidget *parent);

    QString GetText() const { return m_text; }
    QLineEdit *Edit() const { return m_pEdit; }
    QDialogButtonBox *Buttons() const { return m_pButtons; }

private slots:
    void on_bnOKCancel_accepted();

private:
    QGroupBox *m_pGroup;
    QLineEdit *m_pEdit;
    QDialogButtonBox *m_pButtons;
    QString m_text;
};
