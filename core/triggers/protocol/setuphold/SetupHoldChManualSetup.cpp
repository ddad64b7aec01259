/*
 * Builds a grid of check boxes from a channel bit mask and turns the ticks back into a mask on
 * request. While the dialog is open the boxes hold the selection, and the caller's mask is not
 * written. The caller runs the dialog and, if it was accepted, calls GetChannelMask; after a
 * cancel it simply skips that call. Set All and Clear All only change the boxes.
 */
#include "core/triggers/protocol/setuphold/SetupHoldChManualSetup.h"

#include "core/format/DataValueFormat.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The object name is what connects the button to its slot, so it must match the on_<name>_clicked
// method. Auto-default is off so that Enter does not press a button by accident. A null icon is
// allowed.
QPushButton *SetupHoldManualButton(const char *name, const QString &text, const char *icon, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    if (icon)
        b->setIcon(QIcon(QLatin1String(icon)));
    b->setAutoDefault(false);
    return b;
}

} // namespace

SetupHoldChManualSetup::SetupHoldChManualSetup(int channelCount, const uint8_t *mask, int maskLength, uint8_t,
                                               QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SetupHoldChManualSetup"));
    setWindowTitle(tr("Setup and Hold Violation Channel Setup"));
    setFont(QFont(QStringLiteral("Arial")));
    resize(531, 84);
    auto *verticalLayout = new QVBoxLayout(this);
    // The dialog always takes the size its contents need, so it grows with the number of channel
    // rows.
    verticalLayout->setSizeConstraint(QLayout::SetFixedSize);
    glChannel = new QGridLayout;
    glChannel->setObjectName(QStringLiteral("glChannel"));
    verticalLayout->addLayout(glChannel);
    auto *horizontalLayout = new QHBoxLayout;
    QFont small(QStringLiteral("Arial"), 9);
    QPushButton *setAll = SetupHoldManualButton("bnSetAll", tr("Set All"), nullptr, this);
    QPushButton *clear = SetupHoldManualButton("bnClear", tr("Clear All"), nullptr, this);
    setAll->setFont(small);
    clear->setFont(small);
    horizontalLayout->addWidget(setAll);
    horizontalLayout->addWidget(clear);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(SetupHoldManualButton("bnOK", tr("OK"), ":/icon/res/WZK_BTN_OK.png", this));
    horizontalLayout->addWidget(SetupHoldManualButton("bnCancel", tr("Cancel"), ":/icon/res/WZK_BTN_CANCEL.png", this));
    verticalLayout->addLayout(horizontalLayout);

    for (int i = 0; i < channelCount; ++i) {
        auto *box = new QCheckBox(ChannelNumberText(i), this);
        box->setFont(small);
        // Bits count from the low end of each byte: channel 10 is bit 2 of byte 1. A null mask, or
        // a channel past its end, leaves the box clear.
        box->setChecked(mask && i / 8 < maskLength && ((mask[i / 8] >> (i % 8)) & 1));
        glChannel->addWidget(box, i / 8, i % 8);
        m_Boxes.append(box);
    }
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // This has to follow the creation and naming of the buttons, because it looks for existing
    // children by name.
    QMetaObject::connectSlotsByName(this);
}

bool SetupHoldChManualSetup::GetChannelMask(uint8_t *out, int length) const
{
    // With nowhere to write, the call does nothing and still reports success.
    if (!out || length <= 0)
        return true;
    std::memset(out, 0, size_t(length));
    // Ticked channels past the buffer are dropped. Channel 9 alone gives 0x00, 0x02.
    for (int i = 0; i < m_Boxes.size(); ++i)
        if (m_Boxes[i]->isChecked() && i / 8 < length)
            out[i / 8] |= uint8_t(1u << (i % 8));
    return true;
}

void SetupHoldChManualSetup::on_bnOK_clicked() { accept(); }

void SetupHoldChManualSetup::on_bnCancel_clicked() { reject(); }

void SetupHoldChManualSetup::on_bnSetAll_clicked()
{
    for (QCheckBox *b : m_Boxes)
        b->setChecked(true);
}

void SetupHoldChManualSetup::on_bnClear_clicked()
{
    for (QCheckBox *b : m_Boxes)
        b->setChecked(false);
}
