/*
 * A modal dialog around one line of text. The text passed in fills the edit and is kept as the
 * result as well; OK copies the edit's content over it, while Cancel leaves it alone, so GetText()
 * gives the original text after a cancel.
 */
#include "apps/mixscope/reports/LaMeasReport_Description.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

LaMeasReport_Description::LaMeasReport_Description(QString text, QWidget *parent) : QDialog(parent), m_text(text)
{
    setObjectName(QStringLiteral("LaMeasReport_Description"));
    setModal(true);
    resize(463, 103);
    QFont f = font();
    f.setFamily(QStringLiteral("Arial"));
    setFont(f);
    setWindowTitle(tr("Dialog"));
    auto *layout = new QVBoxLayout(this);
    m_pGroup = new QGroupBox(tr("Description"), this);
    m_pGroup->setObjectName(QStringLiteral("gbDescription"));
    auto *inner = new QVBoxLayout(m_pGroup);
    m_pEdit = new QLineEdit(text, m_pGroup);
    m_pEdit->setObjectName(QStringLiteral("edUserInfo"));
    inner->addWidget(m_pEdit);
    layout->addWidget(m_pGroup);
    m_pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_pButtons->setObjectName(QStringLiteral("bnOKCancel"));
    layout->addWidget(m_pButtons);
    // Direct connections run in the order they were made, so m_text is taken from the edit before
    // accept() ends the dialog.
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &LaMeasReport_Description::on_bnOKCancel_accepted);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void LaMeasReport_Description::on_bnOKCancel_accepted()
{
    m_text = m_pEdit->text();
}
