/*
 * Lets the user choose which channels make up a bus and in which order, and writes the result to
 * the caller's record on OK. Position 0 is the least significant member and position
 * m_iMemberCount - 1 the most significant. In quick setup the top member's channel alone is chosen
 * and QuickFill derives the others as a consecutive run; in user-defined mode each position has
 * its own choice. The slots change the channel array, the member count or the mode flags, then
 * bring the buttons up to date through ShowChannel, QuickFill and Refresh.
 */
#include "apps/mixscope/widgets/panels/LaBusSetting.h"

#include "apps/mixscope/widgets/panels/PanelPictures.h"
#include "common/pictures/Pictures.h"
#include "core/format/DataValueFormat.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

constexpr int kButtonsPerLine = 16;
constexpr int kPositionButtonWidth = 46; // "EXT DSO" numbers never come here; four digits and the arrow
// Matches the test in LoadRecord, which takes a record with fewer than two channels as no bus at
// all.
constexpr int kMinMembers = 2;
constexpr int kDefaultMembers = 8;


} // namespace

// The record is used in place, not copied, so it has to outlive the dialog; it may be null.
// m_iChCount keeps the full channel count for the menus and the wrap-around, while m_iRowCount is
// limited to the positions that exist.
LaBusSetting::LaBusSetting(LPCHINFO record, int channelCount, int podCount, bool portOffset, QWidget *parent)
    : QDialog(parent), m_pRecord(record), m_iChCount(std::max(channelCount, 0)),
      m_iRowCount(std::clamp(channelCount, 0, kPositions)), m_iPodCount(podCount), m_fPortOffset(portOffset)
{
    InitPictures();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    BuildForm();
    BuildPositions();
    QMetaObject::connectSlotsByName(this);
    // Last, because it writes to the position buttons. Its setChecked calls do not run the radio
    // button slots, which answer clicked and not toggled.
    LoadRecord();
}

void LaBusSetting::BuildForm()
{
    setObjectName(QStringLiteral("LaBusSetting"));
    resize(370, 201);
    setFont(ArialFont(9));
    setWindowIcon(QIcon(QStringLiteral(":/icon/res/WZK_Option.png")));
    setSizeGripEnabled(false);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // Keeps the dialog at its layout's size hint, so it follows the number of visible position
    // buttons and cannot be resized by hand.
    verticalLayout->setSizeConstraint(QLayout::SetFixedSize);

    hlMode = new QHBoxLayout;
    raQuickSetup = new QRadioButton(this);
    raQuickSetup->setObjectName(QStringLiteral("raQuickSetup"));
    raUserDefined = new QRadioButton(this);
    raUserDefined->setObjectName(QStringLiteral("raUserDefined"));
    hlMode->addWidget(raQuickSetup);
    hlMode->addWidget(raUserDefined);
    hlMode->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(hlMode);

    hlMembers = new QHBoxLayout;
    vlAddDel = new QVBoxLayout;
    // The object name passed here is what connects a button to its on_..._clicked slot, so the two
    // have to be changed together.
    auto toolButton = [this](const char *name, const char *icon) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(32, 32);
        b->setIcon(QIcon(QLatin1String(icon)));
        b->setText(QStringLiteral("PushButton"));
        return b;
    };
    bnAddSignal = toolButton("bnAddSignal", ":/icon/res/AddCross.png");
    bnAddSignal->setFont(ArialFont(10));
    bnDelSignal = toolButton("bnDelSignal", ":/icon/res/WZK_Close.png");
    vlAddDel->addWidget(bnAddSignal);
    vlAddDel->addWidget(bnDelSignal);
    vlAddDel->addStretch();
    hlMembers->addLayout(vlAddDel);

    verticalGroupBox = new QGroupBox(this);
    verticalGroupBox->setObjectName(QStringLiteral("verticalGroupBox"));
    vLayoutChGroup = new QVBoxLayout(verticalGroupBox);
    vLayoutChGroup->setObjectName(QStringLiteral("vLayoutChGroup"));
    hlOrder = new QHBoxLayout;
    lbLeftCh = new QLabel(verticalGroupBox);
    lbLeftCh->setObjectName(QStringLiteral("lbLeftCh"));
    bnBusHLSwap = new QToolButton(verticalGroupBox);
    bnBusHLSwap->setObjectName(QStringLiteral("bnBusHLSwap"));
    bnBusHLSwap->setIcon(QIcon(QStringLiteral(":/icon/res/BUS_Swap.png")));
    lbRightCh = new QLabel(verticalGroupBox);
    lbRightCh->setObjectName(QStringLiteral("lbRightCh"));
    hlOrder->addWidget(lbLeftCh);
    hlOrder->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    hlOrder->addWidget(bnBusHLSwap);
    hlOrder->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    hlOrder->addWidget(lbRightCh);
    vLayoutChGroup->addLayout(hlOrder);
    gridLayout = new QGridLayout;
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    // The grid stays empty until BuildPositions fills it.
    vLayoutChGroup->addLayout(gridLayout);
    hlMembers->addWidget(verticalGroupBox);
    verticalLayout->addLayout(hlMembers);

    hlButtons = new QHBoxLayout;
    hlButtons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pbOK = new QPushButton(this);
    pbOK->setObjectName(QStringLiteral("pbOK"));
    pbOK->setMinimumWidth(80);
    pbOK->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")));
    pbCancel = new QPushButton(this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->setMinimumWidth(80);
    pbCancel->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")));
    hlButtons->addWidget(pbOK);
    hlButtons->addWidget(pbCancel);
    verticalLayout->addLayout(hlButtons);
    RetranslateUi();
}

void LaBusSetting::RetranslateUi()
{
    setWindowTitle(tr("Bus Settings"));
    raQuickSetup->setText(tr("Quick Setup"));
    raUserDefined->setText(tr("User Defined"));
    lbLeftCh->setText(tr("MSB"));
    lbRightCh->setText(tr("LSB"));
    bnBusHLSwap->setToolTip(tr("Swap MSB/LSB order"));
    pbOK->setText(tr("OK"));
    pbCancel->setText(tr("Cancel"));
}

void LaBusSetting::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}

void LaBusSetting::BuildPositions()
{
    // Buttons are made for all positions, even those beyond the device's channels: a record may
    // hold more members than the device has channels, and ShowChannel writes to those buttons too.
    // They stay hidden and outside the grid, with empty menus.
    for (int i = 0; i < kPositions; ++i) {
        auto *menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("menuPosition%1").arg(i));
        // Connected by hand, since one slot serves all the menus and finds the position from the
        // action's parent.
        connect(menu, &QMenu::triggered, this, &LaBusSetting::on_ChBtnMenuClicked);
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("bnPosition%1").arg(i));
        button->setFont(font());
        button->setFixedWidth(kPositionButtonWidth);
        button->setMenu(menu);
        button->hide();
        if (i < m_iRowCount)
            for (int ch = 0; ch < m_iChCount; ++ch)
                menu->addAction(QStringLiteral("%1").arg(ch))->setData(ch);
        m_apMenu[size_t(i)] = menu;
        m_apButton[size_t(i)] = button;
    }
    // The highest position first, position 0 last; 16 to a line.
    for (int k = 0; k < m_iRowCount; ++k)
        gridLayout->addWidget(m_apButton[size_t(m_iRowCount - 1 - k)], k / kButtonsPerLine, k % kButtonsPerLine);
}

int LaBusSetting::Next(int channel) const
{
    // Wraps at the end: with 16 channels, 15 is followed by 0. Without channels the result is 0.
    return channel + 1 >= m_iChCount ? 0 : channel + 1;
}

int LaBusSetting::Prev(int channel) const
{
    // Wraps the other way: with 16 channels, 0 is preceded by 15. The max keeps the result at 0
    // when there are no channels.
    return channel - 1 < 0 ? std::max(m_iChCount - 1, 0) : channel - 1;
}

void LaBusSetting::ShowChannel(int position)
{
    m_apButton[size_t(position)]->setText(ChannelNumberText(m_aiChannel[size_t(position)]));
}

// Fills all positions from the channel of the top member. With 16 channels, 4 members and anchor
// 3, positions 3 to 0 get 3, 2, 1, 0 and position 4 gets 4; when swapped, positions 3 to 0 get 3,
// 4, 5, 6 and position 4 gets 2. The member count must be at least 1, which LoadRecord and the
// delete button ensure by never going below two. The anchor is passed by value because the array
// it usually comes from is overwritten here.
void LaBusSetting::QuickFill(int anchor)
{
    const int msb = m_iMemberCount - 1;
    auto down = [this](int ch) { return m_fSwapped ? Next(ch) : Prev(ch); };
    auto up = [this](int ch) { return m_fSwapped ? Prev(ch) : Next(ch); };
    m_aiChannel[size_t(msb)] = anchor;
    for (int k = msb - 1; k >= 0; --k)
        m_aiChannel[size_t(k)] = down(m_aiChannel[size_t(k + 1)]);
    // The positions above the bus continue it, so that an added member extends it upwards.
    for (int k = msb + 1; k < m_iRowCount; ++k)
        m_aiChannel[size_t(k)] = up(m_aiChannel[size_t(k - 1)]);
    // The larger of the two counts, so that members beyond the device's rows get their text as
    // well.
    for (int k = 0; k < std::max(m_iMemberCount, m_iRowCount); ++k)
        ShowChannel(k);
}

void LaBusSetting::LoadRecord()
{
    if (m_pRecord && m_pRecord->piChannel && m_pRecord->iChCount > 1) {
        // Only 64 positions exist; members past them are not read.
        m_iMemberCount = std::min(m_pRecord->iChCount, int(kPositions));
        m_fQuickSetup = !(m_pRecord->uiFlags & kChFlagUserDefined);
        m_fSwapped = (m_pRecord->uiFlags & kChFlagSwapped) != 0;
        // In quick setup only the top member is read from the record and the rest is derived
        // again; a user-defined bus is taken over member by member.
        if (m_fQuickSetup) {
            QuickFill(m_pRecord->piChannel[m_iMemberCount - 1]);
        } else {
            for (int i = 0; i < m_iMemberCount; ++i)
                m_aiChannel[size_t(i)] = m_pRecord->piChannel[i];
            // The rows above the bus get the channels that follow its top member, ready for an
            // added member. There are at least two members here, so i - 1 is a valid index.
            for (int i = m_iMemberCount; i < m_iRowCount; ++i)
                m_aiChannel[size_t(i)] = Next(m_aiChannel[size_t(i - 1)]);
            for (int i = 0; i < std::max(m_iMemberCount, m_iRowCount); ++i)
                ShowChannel(i);
        }
    } else {
        // Channels 0 to 7, or all the channels a smaller device has.
        m_iMemberCount = std::clamp(m_iRowCount, kMinMembers, kDefaultMembers);
        m_fQuickSetup = true;
        m_fSwapped = false;
        // A device with 16 channels starts with 8 members and anchor 7, which puts channel n at
        // position n; one with 5 channels starts with 5 members and anchor 4.
        QuickFill(m_iMemberCount - 1);
    }
    raQuickSetup->setChecked(m_fQuickSetup);
    raUserDefined->setChecked(!m_fQuickSetup);
    Refresh();
}

void LaBusSetting::Refresh()
{
    for (int i = 0; i < m_iRowCount; ++i) {
        QPushButton *button = m_apButton[size_t(i)];
        button->setVisible(i < m_iMemberCount);
        // In quick setup only the top member can be changed, as the others follow from it.
        button->setEnabled(!m_fQuickSetup || i == m_iMemberCount - 1);
    }
    bnAddSignal->setEnabled(m_iMemberCount < m_iRowCount);
    bnDelSignal->setEnabled(m_iMemberCount > kMinMembers);
    if (m_fShown)
        resize(sizeHint().width(), height());
}

void LaBusSetting::showEvent(QShowEvent *event)
{
    // From here on Refresh may resize the dialog; its call during construction comes before this.
    m_fShown = true;
    QDialog::showEvent(event);
}

void LaBusSetting::on_bnAddSignal_clicked()
{
    // Never past the device's channels nor the 64 positions.
    if (m_iMemberCount < m_iChCount && m_iMemberCount < kPositions)
        ++m_iMemberCount;
    // The new top member already has a channel, because the fills also cover the rows above the
    // bus; nothing has to be recomputed.
    Refresh();
}

void LaBusSetting::on_bnDelSignal_clicked()
{
    if (m_iMemberCount > kMinMembers)
        --m_iMemberCount;
    // The most significant member is the one dropped, and the lower positions keep their channels.
    // Its channel stays in the array, so adding a member right away brings it back.
    Refresh();
}

void LaBusSetting::on_raQuickSetup_clicked()
{
    m_fQuickSetup = true;
    // The top member keeps its channel and becomes the anchor; the individual choices below it are
    // overwritten.
    QuickFill(m_aiChannel[size_t(m_iMemberCount - 1)]);
    Refresh();
}

void LaBusSetting::on_raUserDefined_clicked()
{
    // The channels stay as quick setup left them and serve as the starting point; Refresh only
    // unlocks their buttons.
    m_fQuickSetup = false;
    Refresh();
}

void LaBusSetting::on_ChBtnMenuClicked(QAction *pAction)
{
    if (!pAction)
        return;
    // Each action is a child of the menu that created it, and menu and button share an index, so
    // the parent gives the position. An action from elsewhere is ignored.
    const auto found = std::find(m_apMenu.begin(), m_apMenu.end(), pAction->parent());
    if (found == m_apMenu.end())
        return;
    const int position = int(found - m_apMenu.begin());
    m_iCurPosition = position;
    m_aiChannel[size_t(position)] = pAction->data().toInt();
    ShowChannel(position);
    // Only the top member's button is enabled in quick setup, so the channel just picked is the
    // right anchor.
    if (m_fQuickSetup)
        QuickFill(m_aiChannel[size_t(position)]);
}

void LaBusSetting::on_bnBusHLSwap_clicked()
{
    // Flipped before the refill, because QuickFill takes its direction from this flag.
    m_fSwapped = !m_fSwapped;
    if (m_fQuickSetup) {
        // The lowest member's channel becomes the new top, and the run now goes the other way: 7
        // down to 0 turns into 0 up to 7, the same channels mirrored.
        QuickFill(m_aiChannel[0]);
    } else {
        // Reverses the members only; the rows above the bus keep their channels.
        std::reverse(m_aiChannel.begin(), m_aiChannel.begin() + m_iMemberCount);
        for (int i = 0; i < m_iMemberCount; ++i)
            ShowChannel(i);
    }
}

void LaBusSetting::on_pbOK_clicked()
{
    // The only place where the record is written. Channels are handed over from position 0
    // upwards, the order in which LoadRecord reads them, and the flags are assigned as a whole
    // from the two mode settings.
    if (m_pRecord) {
        m_pRecord->SetChannels(m_aiChannel.data(), m_iMemberCount);
        m_pRecord->uiFlags = (m_fQuickSetup ? 0 : kChFlagUserDefined) | (m_fSwapped ? kChFlagSwapped : 0);
    }
    accept();
}

void LaBusSetting::on_pbCancel_clicked()
{
    // Closing a visible QDialog rejects it, so the caller sees a cancelled dialog and the record
    // is untouched.
    close();
}
