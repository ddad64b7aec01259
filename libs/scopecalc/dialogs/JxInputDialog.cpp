#include "libs/scopecalc/dialogs/JxInputDialog.h"

#include "core/seams/ModalDialogs.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace dso {

namespace {

// The leading number of the text, 0 without one, in the C locale the programs set.
double LeadingNumber(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    return std::atof(bytes.constData());
}

} // namespace

JxInputDialog::JxInputDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("JxInputDialog"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout();
    lbPicture = new QLabel(this);
    lbPicture->setObjectName(QStringLiteral("lbPicture"));
    lbCaption = new QLabel(this);
    lbCaption->setObjectName(QStringLiteral("lbCaption"));
    row->addWidget(lbPicture);
    row->addWidget(lbCaption, 1);
    layout->addLayout(row);
    edInput = new QLineEdit(this);
    edInput->setObjectName(QStringLiteral("edInput"));
    layout->addWidget(edInput);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    btnOK = new QPushButton(QIcon(QStringLiteral(":/Pic/res/BtnOK.png")), tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QIcon(QStringLiteral(":/Pic/res/BtnCancel.png")), tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edInput, &QLineEdit::textEdited, this, &JxInputDialog::on_edInput_textEdited);
}

void JxInputDialog::on_edInput_textEdited(const QString &text)
{
    const double value = LeadingNumber(text);
    const bool good = !text.isEmpty() && value >= m_min && value <= m_max;
    btnOK->setEnabled(good);
    edInput->setStyleSheet(good ? QString() : QStringLiteral("color: rgb(255, 0, 0);"));
}

double JxInputDialog::getDouble(QWidget *parent, const QString &title, const QString &label, const QPixmap &picture,
                                double value, double min, double max, int decimals, bool *ok)
{
    JxInputDialog dialog(parent);
    dialog.lbCaption->setText(label);
    dialog.setWindowTitle(title);
    if (picture.isNull())
        dialog.lbPicture->hide();
    else
        dialog.lbPicture->setPixmap(picture);
    dialog.m_min = min;
    dialog.m_max = max;
    dialog.edInput->setText(QString::number(value, 'f', decimals));
    dialog.edInput->selectAll();
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return 0.0;
    if (ok)
        *ok = true;
    return LeadingNumber(dialog.edInput->text());
}

} // namespace dso
