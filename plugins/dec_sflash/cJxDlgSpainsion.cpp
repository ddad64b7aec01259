/*
 * Lets the user pick a performance mode and a latency code and packs both into a settings word.
 * The constructor shows what the given word holds, accept puts the choice into the dialog's own
 * copy, and the caller fetches that copy after OK.
 */
#include "plugins/dec_sflash/cJxDlgSpainsion.h"

#include "plugins/dec_sflash/SflashDialogLanguage.h"
#include "plugins/dec_sflash/SflashSettings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

cJxDlgSpainsion::cJxDlgSpainsion(uint32_t word3, QWidget *parent) : QDialog(parent), m_word3(word3)
{
    setWindowTitle(tr("Latency Codes Settings"));
    auto *layout = new QVBoxLayout(this);
    m_hp = new QRadioButton(tr("High Performance (HP)"));
    m_ehp = new QRadioButton(tr("Enhanced High Performance(EHP)"));
    layout->addWidget(m_hp);
    layout->addWidget(m_ehp);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Latency Codes (LC)")));
    m_codes = new QComboBox;
    // The position of an item is the latency code itself, 0 for 00b up to 3 for 11b, so the items
    // must stay in this order.
    m_codes->addItems({QStringLiteral("LC=00b, SDR: Freq. <=  80MHz. DDR, Freq. <= 66MHz"),
                       QStringLiteral("LC=01b, SDR: Freq. <=  90MHz. DDR, Freq. <= 66MHz"),
                       QStringLiteral("LC=10b, SDR: Freq. <= 104MHz. DDR, Freq. <= 66MHz"),
                       QStringLiteral("LC=11b, SDR: Freq. <=  50MHz. DDR, Freq. <= 50MHz")});
    row->addWidget(m_codes, 1);
    layout->addLayout(row);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The two modes are one radio group: one click unchecks the other.
    (sflash::kEhpField.From(word3) ? m_ehp : m_hp)->setChecked(true);
    m_codes->setCurrentIndex(int(sflash::kLatencyField.From(word3)));
    sflash::ApplyDialogLanguage(this);
}

void cJxDlgSpainsion::accept()
{
    // Only the two fields change and the other bits of the word stay as given. EHP with the third
    // item sets bit 0 and puts 10b in bits 1-2, so the low three bits become 101b.
    m_word3 = sflash::kLatencyField.Into(sflash::kEhpField.Into(m_word3, m_ehp->isChecked()), uint32_t(m_codes->currentIndex()));
    QDialog::accept();
}
