/*
 * Keeps two radio buttons and a picture in step by hand. Clicks and Show both end in follow, which
 * passes the carrier button's state to the picture, and StoredMethod derives its result from that
 * same button.
 */
#include "plugins/framework/dialog/EncodingMethodBox.h"

#include "plugins/framework/dialog/EncodingPicture.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

EncodingMethodBox::EncodingMethodBox(QWidget *parent) : QGroupBox(tr("Encoding Method"), parent)
{
    m_manchester = new QRadioButton(tr("Mancherster"));
    m_carrier = new QRadioButton(tr("Mancherster with carrier"));
    m_picture = new EncodingPicture;
    // Not exclusive through a group: a stored value of no method shows neither checked.
    m_manchester->setAutoExclusive(false);
    m_carrier->setAutoExclusive(false);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_manchester, 0, 0);
    grid->addWidget(m_carrier, 0, 1);
    grid->addWidget(m_picture, 1, 0, 1, 2, Qt::AlignLeft);
    connect(m_manchester, &QRadioButton::clicked, this, [this] {
        // With auto-exclusion off, clicking a checked button unchecks it. Setting it again keeps
        // the chosen method selected, and the other button has to be cleared by hand.
        m_manchester->setChecked(true);
        m_carrier->setChecked(false);
        follow();
    });
    connect(m_carrier, &QRadioButton::clicked, this, [this] {
        m_carrier->setChecked(true);
        m_manchester->setChecked(false);
        follow();
    });
}

void EncodingMethodBox::Show(IrMethod method)
{
    m_manchester->setChecked(method == IrMethod::kManchester);
    m_carrier->setChecked(method == IrMethod::kCarrier);
    // setChecked does not emit clicked, so the handlers above do not run and the picture must be
    // updated here.
    follow();
}

uint32_t EncodingMethodBox::StoredMethod() const
{
    return m_carrier->isChecked() ? 1 : 0;
}

void EncodingMethodBox::follow()
{
    m_picture->SetCarrier(m_carrier->isChecked());
}
