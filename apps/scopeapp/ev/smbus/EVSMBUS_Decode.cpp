/*
 * Builds a page of address and protocol options and moves its state to and from the decode block
 * of an EVSMBUS_Struct. LoadFromStruct spreads the address mode and one packed flag byte over the
 * widgets. StoreToStruct packs them again and raises fGeneralChanged when an option differs.
 * SetDefaults touches the widgets alone, so the block changes only at the next store.
 */
#include "apps/scopeapp/ev/smbus/EVSMBUS_Decode.h"

#include "apps/scopeapp/ev/smbus/EVSMBUS_Struct.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace smbusev;

namespace {

// Texts of the EVSMBUS_Decode context: lupdate reads the calls made through this class.
struct SMBUSDecodeText {
    Q_DECLARE_TR_FUNCTIONS(EVSMBUS_Decode)
};

} // namespace

// Takes the common row and changes only the layout's name and the notice's font. The row must come
// with a layout and a label named lbOverwrite, since both are used without a null test.
QWidget *SMBusOverwriteRow(QWidget *page, const char *context)
{
    QWidget *prompt = EVOverwriteRow(page, context);
    prompt->layout()->setObjectName(QStringLiteral("horizontalLayout_3"));
    prompt->findChild<QLabel *>(QStringLiteral("lbOverwrite"))->setFont(QFont(QStringLiteral("Arial")));
    return prompt;
}

EVSMBUS_Decode::EVSMBUS_Decode(VirtualEVStruct *data, QWidget *parent) : EVPromptedDecode(data, parent)
{
    setObjectName(QStringLiteral("EVSMBUS_Decode"));
    resize(643, 358);
    setFont(QFont(QStringLiteral("Arial")));
    setWindowTitle(SMBUSDecodeText::tr("Form"));
    auto *top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout"));
    addPrompt(top, SMBusOverwriteRow(this, "EVSMBUS_Decode"));

    auto *address = new QGroupBox(SMBUSDecodeText::tr("Address Mode"), this);
    address->setObjectName(QStringLiteral("groupBox_2"));
    auto *addressRows = new QVBoxLayout(address);
    addressRows->setObjectName(QStringLiteral("verticalLayout_3"));
    m_7bit = new QRadioButton(SMBUSDecodeText::tr("7-bit Addressing"), address);
    m_7bit->setObjectName(QStringLiteral("ra7bitMode"));
    // Both buttons have the group box as parent, so Qt makes them exclusive: checking one unchecks
    // the other.
    m_7bit->setChecked(true);
    m_8bit = new QRadioButton(SMBUSDecodeText::tr("8-bit Addressing (Including R/W in Address)"), address);
    m_8bit->setObjectName(QStringLiteral("ra8bitMode"));
    addressRows->addWidget(m_7bit);
    addressRows->addWidget(m_8bit);
    top->addWidget(address);

    const auto check = [](QWidget *parent, const char *name, const char *text) {
        auto *c = new QCheckBox(SMBUSDecodeText::tr(text), parent);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    auto *startup = new QGroupBox(SMBUSDecodeText::tr("Startup Settings"), this);
    startup->setObjectName(QStringLiteral("gbStartup"));
    auto *startupRows = new QVBoxLayout(startup);
    startupRows->setObjectName(QStringLiteral("verticalLayout_2"));
    m_clockStretch = check(startup, "ckClockStretch", "Enable Clock Stretching");
    m_pec = check(startup, "ckPEC", "PEC");
    startupRows->addWidget(m_clockStretch);
    startupRows->addWidget(m_pec);
    top->addWidget(startup);

    auto *device = new QGroupBox(SMBUSDecodeText::tr("Device"), this);
    device->setObjectName(QStringLiteral("gbDevice"));
    auto *deviceRows = new QVBoxLayout(device);
    deviceRows->setObjectName(QStringLiteral("verticalLayout_4"));
    m_mctp = check(device, "ckMCTP", "MCTP");
    m_sbs = check(device, "ckSBS", "SBS (Smart Battery System)");
    deviceRows->addWidget(m_mctp);
    deviceRows->addWidget(m_sbs);
    auto *spdRow = new QHBoxLayout;
    spdRow->setObjectName(QStringLiteral("horizontalLayout"));
    spdRow->setContentsMargins(spdRow->contentsMargins().left(), spdRow->contentsMargins().top(),
                               spdRow->contentsMargins().right(), 0);
    m_spd = check(device, "ckSPD", "SPD (Serial Presence Detect)");
    m_spdMode = new QComboBox(device);
    m_spdMode->setObjectName(QStringLiteral("cbSPD"));
    m_spdMode->setMinimumWidth(150);
    // The position in this list is the number stored above kSpdShift: DDR4 is 0, DDR2 is 2.
    // Reordering would change what stored settings mean, and a sixth entry would also need a
    // higher bound in LoadFromStruct.
    for (const char *word : {"DDR4", "DDR3", "DDR2", "DDR", "SPD SDRAM"})
        m_spdMode->addItem(QLatin1String(word));
    spdRow->addWidget(m_spd);
    spdRow->addWidget(m_spdMode);
    spdRow->addStretch();
    deviceRows->addLayout(spdRow);
    top->addWidget(device);
    top->addStretch();
    // Clock stretching is no setting of the test.
    m_clockStretch->hide();
}

void EVSMBUS_Decode::LoadFromStruct(VirtualEVStruct *data)
{
    const EV_SMBUS_DECODE &d = *static_cast<EVSMBUS_Struct *>(data)->pDecode;
    // Children hidden one by one stay hidden when the prompt itself is shown again, so whoever
    // shows it must show them too.
    for (QWidget *w : m_prompt->findChildren<QWidget *>())
        w->hide();
    m_prompt->hide();
    (d.addressMode == 1 ? m_8bit : m_7bit)->setChecked(true);
    m_pec->setChecked(d.protocolFlags & kPEC);
    m_mctp->setChecked(d.protocolFlags & kMCTP);
    m_sbs->setChecked(d.protocolFlags & kSBS);
    m_spd->setChecked(d.protocolFlags & kSPD);
    // The remaining high bits are the list index. A number above 4 has no entry and falls back to
    // the first one.
    const int spd = d.protocolFlags >> kSpdShift;
    m_spdMode->setCurrentIndex(spd <= 4 ? spd : 0);
}

void EVSMBUS_Decode::StoreToStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVSMBUS_Struct *>(data);
    EV_SMBUS_DECODE &d = *s->pDecode;
    // Copied before the byte is overwritten: the bits to keep and the test for a change both need
    // the old value.
    const uint8_t previous = d.protocolFlags;
    if (m_7bit->isChecked())
        d.addressMode = 0;
    else if (m_8bit->isChecked())
        d.addressMode = 1;
    uint8_t options = 0;
    if (m_pec->isChecked())
        options |= kPEC;
    if (m_mctp->isChecked())
        options |= kMCTP;
    if (m_sbs->isChecked())
        options |= kSBS;
    if (m_spd->isChecked())
        options |= kSPD;
    // The index is -1 when nothing is selected, and shifting that would set every high bit, hence
    // the floor of 0. The memory type is stored even with SPD unticked, so changing it alone
    // counts as a changed option.
    options = uint8_t(options | qMax(0, m_spdMode->currentIndex()) << kSpdShift);
    // Bits outside kOptionBits pass through unchanged.
    d.protocolFlags = uint8_t((previous & ~kOptionBits) | options);
    // The addressing does not count as a change of the settings; this page never clears the flag.
    if ((previous & kOptionBits) != options)
        s->fGeneralChanged = 1;
}

void EVSMBUS_Decode::SetDefaults()
{
    m_7bit->setChecked(true);
    // The hidden clock stretching box is reset with the others, though neither load nor store
    // reads it.
    for (QCheckBox *c : {m_clockStretch, m_pec, m_mctp, m_sbs, m_spd})
        c->setChecked(false);
    m_spdMode->setCurrentIndex(0);
}
