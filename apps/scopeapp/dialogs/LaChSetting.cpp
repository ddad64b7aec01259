/*
 * Edits a private copy of one digital entry and writes the line settings into it only on OK. The
 * constructor builds the form, then the menus, then loads the entry and sets what is visible and
 * enabled. While the dialog is open, sixteen line channels, a line count and two switches (quick
 * setup, swapped) hold the state. In quick setup the channels form a consecutive run, rising or
 * falling with the swap switch; in user-defined mode each line has its own. Colour and display
 * type go into the copy as soon as they are chosen.
 */
#include "apps/scopeapp/dialogs/LaChSetting.h"

#include "apps/scopeapp/dialogs/ChannelFormParts.h"

#include "common/format/ScopeNames.h"

#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

QString ChannelText(int channel)
{
    return QStringLiteral("D%1").arg(channel);
}

// The inner % can be negative in C++, hence the added 16: -3 gives 13, 16 gives 0, and 15 stays
// 15.
int Wrapped(int channel)
{
    return ((channel % 16) + 16) % 16;
}

} // namespace

LaChSetting::LaChSetting(const LA_CH_SETTING &entry, QWidget *parent) : QDialog(parent), m_entry(entry)
{
    // A bus of a count the sixteen line buttons cannot show opens with the count brought into
    // 2..16, and OK writes that count.
    m_iLineCount = m_entry.kind == LA_CH_SETTING::kKindBus ? std::clamp(int(m_entry.width), 2, kLines) : 8;
    m_fSwapped = m_entry.flags & 0x2;
    // The order matters: BuildMenus hangs its menus on the buttons made here, loadEntry takes
    // icons and texts from those menus, and updateUi reads the radio buttons and the mode that
    // loadEntry sets.
    BuildForm();
    BuildMenus();
    m_iCurrentLine = -1;
    loadEntry();
    updateUi();
}

void LaChSetting::BuildForm()
{
    setObjectName(QStringLiteral("LaChSetting"));
    resize(401, 310);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFont(QFont(QStringLiteral("Arial"), 10));
    setWindowIcon(QIcon(QStringLiteral(":/Pic/res/WZK_BN_ADV.png")));
    setWindowTitle(tr("Digital Channel Settings"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *verticalLayout_3 = new QVBoxLayout(this);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(5);
    verticalLayout_3->setContentsMargins(5, 5, 5, 5);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    auto *gridLayout_2 = new QGridLayout(widget);
    gridLayout_2->setSpacing(5);
    gridLayout_2->setContentsMargins(5, 5, 5, 5);
    gridLayout_2->addWidget(new QLabel(tr("Name"), widget), 0, 0);
    edName = new QLineEdit(widget);
    edName->setObjectName(QStringLiteral("edName"));
    edName->setAlignment(Qt::AlignCenter);
    // The record holds 31 characters and the terminating zero.
    edName->setMaxLength(31);
    gridLayout_2->addWidget(edName, 0, 1);
    gridLayout_2->addWidget(new QLabel(tr("Color"), widget), 1, 0);
    bnColor = new QToolButton(widget);
    bnColor->setObjectName(QStringLiteral("bnColor"));
    bnColor->setIconSize(QSize(80, 20));
    bnColor->setPopupMode(QToolButton::InstantPopup);
    gridLayout_2->addWidget(bnColor, 1, 1);
    gridLayout_2->addWidget(new QLabel(tr("Display Value Type"), widget), 2, 0);
    bnDisplayType = new QPushButton(QStringLiteral("HEX"), widget);
    bnDisplayType->setObjectName(QStringLiteral("bnDisplayType"));
    gridLayout_2->addWidget(bnDisplayType, 2, 1);
    raCh = new QRadioButton(tr("Channel"), widget);
    raCh->setObjectName(QStringLiteral("raCh"));
    gridLayout_2->addWidget(raCh, 3, 0);
    bnCh = new QPushButton(QStringLiteral("D1"), widget);
    bnCh->setObjectName(QStringLiteral("bnCh"));
    gridLayout_2->addWidget(bnCh, 3, 1);
    raBus = new QRadioButton(tr("Group Bus"), widget);
    raBus->setObjectName(QStringLiteral("raBus"));
    gridLayout_2->addWidget(raBus, 4, 0);
    // Each group makes its two radio buttons exclusive, so loadEntry can check raBus or raCh alone
    // and the other goes off by itself.
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(raCh);
    kinds->addButton(raBus);

    fmBus = new QFrame(widget);
    fmBus->setObjectName(QStringLiteral("fmBus"));
    fmBus->setFrameShape(QFrame::StyledPanel);
    fmBus->setFrameShadow(QFrame::Raised);
    fmBus->setFont(QFont(QStringLiteral("Arial")));
    auto *verticalLayout_2 = new QVBoxLayout(fmBus);
    verticalLayout_2->setSpacing(2);
    verticalLayout_2->setContentsMargins(0, 9, 0, 0);
    auto *widget1 = new QWidget(fmBus);
    widget1->setObjectName(QStringLiteral("widget1"));
    auto *horizontalLayout = new QHBoxLayout(widget1);
    horizontalLayout->setContentsMargins(-1, 0, -1, 0);
    raQuickSetup = new QRadioButton(tr("Quick Setup"), widget1);
    raQuickSetup->setObjectName(QStringLiteral("raQuickSetup"));
    raQuickSetup->setFont(QFont(QStringLiteral("Arial"), 10));
    raUserDefined = new QRadioButton(tr("User Defined"), widget1);
    raUserDefined->setObjectName(QStringLiteral("raUserDefined"));
    horizontalLayout->addWidget(raQuickSetup);
    horizontalLayout->addWidget(raUserDefined);
    horizontalLayout->addStretch(1);
    auto *modes = new QButtonGroup(this);
    modes->addButton(raQuickSetup);
    modes->addButton(raUserDefined);
    verticalLayout_2->addWidget(widget1);
    auto *horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setContentsMargins(9, -1, 9, -1);
    auto *verticalLayout = new QVBoxLayout();
    bnAddSignal = new QToolButton(fmBus);
    bnAddSignal->setObjectName(QStringLiteral("bnAddSignal"));
    bnAddSignal->setFixedSize(32, 32);
    bnAddSignal->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnAdd.png")));
    bnDelSignal = new QToolButton(fmBus);
    bnDelSignal->setObjectName(QStringLiteral("bnDelSignal"));
    bnDelSignal->setFixedSize(32, 32);
    bnDelSignal->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnDel.png")));
    verticalLayout->addWidget(bnAddSignal);
    verticalLayout->addWidget(bnDelSignal);
    horizontalLayout_3->addLayout(verticalLayout);
    auto *verticalGroupBox = new QGroupBox(fmBus);
    verticalGroupBox->setObjectName(QStringLiteral("verticalGroupBox"));
    auto *vLayoutChGroup = new QVBoxLayout(verticalGroupBox);
    auto *horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->addWidget(new QLabel(QStringLiteral("MSB"), verticalGroupBox));
    horizontalLayout_2->addStretch(1);
    bnBusHLSwap = new QToolButton(verticalGroupBox);
    bnBusHLSwap->setObjectName(QStringLiteral("bnBusHLSwap"));
    bnBusHLSwap->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnSwap.png")));
    bnBusHLSwap->setToolTip(tr("Swap MSB/LSB order"));
    horizontalLayout_2->addWidget(bnBusHLSwap);
    horizontalLayout_2->addStretch(1);
    horizontalLayout_2->addWidget(new QLabel(QStringLiteral("LSB"), verticalGroupBox));
    vLayoutChGroup->addLayout(horizontalLayout_2);
    m_lineGrid = new QGridLayout();
    m_lineGrid->setObjectName(QStringLiteral("gridLayout"));
    vLayoutChGroup->addLayout(m_lineGrid);
    horizontalLayout_3->addWidget(verticalGroupBox, 1);
    verticalLayout_2->addLayout(horizontalLayout_3);
    gridLayout_2->addWidget(fmBus, 6, 0, 1, 2);
    verticalLayout_3->addWidget(widget);

    auto *horizontalLayout_5 = new QHBoxLayout();
    horizontalLayout_5->addStretch(1);
    pbOK = new QPushButton(QIcon(QStringLiteral(":/Pic/res/BtnOK.png")), tr("OK"), this);
    pbOK->setObjectName(QStringLiteral("pbOK"));
    pbCancel = new QPushButton(QIcon(QStringLiteral(":/Pic/res/BtnCancel.png")), tr("Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    for (QPushButton *b : {pbOK, pbCancel}) {
        b->setMinimumWidth(80);
        b->setFocusPolicy(Qt::ClickFocus);
        horizontalLayout_5->addWidget(b);
    }
    verticalLayout_3->addLayout(horizontalLayout_5);

    for (int i = 0; i < kLines; ++i) {
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("bnLine%1").arg(i));
        b->setFont(font());
        lineButtons[i] = b;
        // Adding the button to the grid also moves it from the dialog into the group box inside
        // fmBus, so disabling fmBus disables the line buttons too.
        m_lineGrid->addWidget(b, 15 - i / 8, 7 - i % 8);
    }

    // These links are made by hand although the slots have auto-connect names; a
    // connectSlotsByName call on top would run each of them twice. The signal is clicked, which
    // setChecked does not send, so loadEntry can set the radio buttons without starting a slot.
    connect(bnAddSignal, &QToolButton::clicked, this, &LaChSetting::on_bnAddSignal_clicked);
    connect(bnDelSignal, &QToolButton::clicked, this, &LaChSetting::on_bnDelSignal_clicked);
    connect(raUserDefined, &QRadioButton::clicked, this, &LaChSetting::on_raUserDefined_clicked);
    connect(raQuickSetup, &QRadioButton::clicked, this, &LaChSetting::on_raQuickSetup_clicked);
    connect(pbOK, &QPushButton::clicked, this, &LaChSetting::on_pbOK_clicked);
    connect(pbCancel, &QPushButton::clicked, this, &LaChSetting::on_pbCancel_clicked);
    connect(bnBusHLSwap, &QToolButton::clicked, this, &LaChSetting::on_bnBusHLSwap_clicked);
    connect(raCh, &QRadioButton::clicked, this, &LaChSetting::on_raCh_clicked);
    connect(raBus, &QRadioButton::clicked, this, &LaChSetting::on_raBus_clicked);
}

void LaChSetting::BuildMenus()
{
    // Each action carries its channel number as data, so the slots need not read it back from the
    // text.
    const auto channels = [this](QWidget *) {
        auto *menu = new QMenu(this);
        for (int c = 0; c < 16; ++c)
            menu->addAction(ChannelText(c))->setData(c);
        return menu;
    };
    channelMenu = channels(bnCh);
    bnCh->setMenu(channelMenu);
    connect(channelMenu, &QMenu::triggered, this, &LaChSetting::on_ChBtnMenuClicked);
    // Each line has a menu of its own, because on_BusChBtnMenuClicked finds the line by which menu
    // sent the signal.
    for (int i = 0; i < kLines; ++i) {
        lineMenus[i] = channels(lineButtons[i]);
        lineButtons[i]->setMenu(lineMenus[i]);
        connect(lineMenus[i], &QMenu::triggered, this, &LaChSetting::on_BusChBtnMenuClicked);
    }
    displayMenu = new QMenu(this);
    // The number is the code kept in the record's radix, not the place in the menu: "Dec" is
    // second but has code 3. Reordering the rows is harmless, while changing a number alters the
    // meaning of stored entries.
    const std::pair<const char *, int> types[] = {{"Hex", 0},   {"Dec", 3},    {"Oct", 2},
                                                   {"Bin", 1},   {"ASCII", 4},  {"Analog", 5},
                                                   {"Analog(2' Comp.)", 6}, {"Value(2' Comp.)", 7}};
    for (const auto &t : types)
        displayMenu->addAction(tr(t.first))->setData(t.second);
    bnDisplayType->setMenu(displayMenu);
    connect(displayMenu, &QMenu::triggered, this, &LaChSetting::on_DisplayMenu_clicked);
    colorMenu = new QMenu(this);
    colorMenu->setStyleSheet(
        QStringLiteral("icon-size: 80px 20px;height: %1px; width: %2px;").arg(27 * dso::ChannelColorCount()).arg(84));
    // The actions are added in index order, so loadEntry can take the icon of colour n from
    // position n of this menu.
    for (int i = 0; i < dso::ChannelColorCount(); ++i)
        colorMenu->addAction(chform::ColourIcon(dso::ChannelColor(i)), QString())->setData(i);
    bnColor->setMenu(colorMenu);
    connect(colorMenu, &QMenu::triggered, this, &LaChSetting::on_ColorMenu_clicked);
}

// The one place that changes a line's channel, so the number and the button's text stay in step.
void LaChSetting::setLine(int line, int channel)
{
    m_lineChannels[line] = channel;
    lineButtons[line]->setText(ChannelText(channel));
}

// Fills all sixteen lines, not just those shown, so a line added later already continues the run.
// A start of 14 gives D14, D15, D0, D1 and so on.
void LaChSetting::fillAscending(int start)
{
    if (start < 0)
        start += 16;
    for (int i = 0; i < kLines; ++i)
        setLine(i, Wrapped(start + i));
}

// The falling counterpart of fillAscending, again over all sixteen lines: a start of 1 gives D1,
// D0, D15, D14 and so on.
void LaChSetting::fillDescending(int start)
{
    if (start >= 16)
        start -= 16;
    for (int i = 0; i < kLines; ++i)
        setLine(i, Wrapped(start - i));
}

void LaChSetting::loadEntry()
{
    // The length is bounded by the field's size, so a name that fills the field without a
    // terminating zero is not read past its end.
    edName->setText(QString::fromLatin1(m_entry.name, int(qstrnlen(m_entry.name, sizeof m_entry.name))));
    // An index outside the colour list shows colour 7. Only the icon is chosen here; the entry's
    // own index stays as it is until the user picks a colour.
    const int colour = m_entry.colorIndex >= 0 && m_entry.colorIndex < dso::ChannelColorCount() ? m_entry.colorIndex : 7;
    bnColor->setIcon(colorMenu->actions().at(colour)->icon());
    // A radix that matches no action leaves the text the button was made with.
    for (QAction *a : displayMenu->actions())
        if (a->data().toInt() == m_entry.radix) {
            bnDisplayType->setText(a->text());
            break;
        }
    const int first = Wrapped(m_entry.channels[0]);
    // Bit 0 of the flags set means user defined, clear means quick setup; bit 1 means swapped.
    // on_pbOK_clicked writes the same bits.
    m_fQuickSetup = !(m_entry.flags & 0x1);
    m_fSwapped = m_entry.flags & 0x2;
    raQuickSetup->setChecked(m_fQuickSetup);
    raUserDefined->setChecked(!m_fQuickSetup);
    if (m_entry.kind == LA_CH_SETTING::kKindBus) {
        raBus->setChecked(true);
        // In quick setup only the first stored channel and the direction count; the other lines
        // are computed again from them.
        if (m_fQuickSetup) {
            if (m_fSwapped)
                fillDescending(first);
            else
                fillAscending(first);
        } else {
            // The fill gives the lines beyond the count a channel as well, for a later click on
            // the add button; the loop then puts the stored channels over the lines in use.
            fillAscending(first);
            for (int i = 0; i < m_iLineCount; ++i)
                setLine(i, Wrapped(m_entry.channels[i]));
        }
    } else {
        raCh->setChecked(true);
        // For a single channel the lines are filled too, so a switch to a bus starts from a rising
        // run at that channel.
        fillAscending(first);
    }
    setLine(0, first);
    bnCh->setText(ChannelText(first));
}

void LaChSetting::updateUi()
{
    fmBus->setEnabled(raBus->isChecked());
    bnCh->setEnabled(raCh->isChecked());
    for (int i = 0; i < kLines; ++i) {
        lineButtons[i]->setVisible(i < m_iLineCount);
        // In quick setup only the last shown line can be chosen, because it fixes the whole run.
        // In user-defined mode each shown line can.
        lineButtons[i]->setEnabled(i < m_iLineCount && (!m_fQuickSetup || i == m_iLineCount - 1));
    }
    bnAddSignal->setEnabled(m_iLineCount < kLines);
    bnDelSignal->setEnabled(m_iLineCount > 2);
    // Showing or hiding line buttons changes the width the form needs. The height is kept, and
    // before the first show the size set in BuildForm stands.
    if (m_fShownOnce)
        resize(sizeHint().width(), height());
}

void LaChSetting::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_fShownOnce = true;
}

void LaChSetting::on_raCh_clicked()
{
    raCh->setChecked(true);
    updateUi();
}

void LaChSetting::on_raBus_clicked()
{
    raBus->setChecked(true);
    updateUi();
}

void LaChSetting::on_raQuickSetup_clicked()
{
    m_fQuickSetup = true;
    if (m_fSwapped)
        fillDescending(m_lineChannels[0]);
    else
        fillAscending(m_lineChannels[0]);
    updateUi();
}

// The channels stay as they are; the change is that updateUi now enables all shown lines.
void LaChSetting::on_raUserDefined_clicked()
{
    m_fQuickSetup = false;
    updateUi();
}

void LaChSetting::on_bnAddSignal_clicked()
{
    // Only the count changes, up to sixteen: the new line shows the channel it already held while
    // hidden.
    if (m_iLineCount < kLines)
        ++m_iLineCount;
    updateUi();
}

void LaChSetting::on_bnDelSignal_clicked()
{
    // A bus keeps at least two lines. The removed line is only hidden, so adding it again brings
    // its channel back unless a fill has run in between.
    if (m_iLineCount > 2)
        --m_iLineCount;
    updateUi();
}

void LaChSetting::on_BusChBtnMenuClicked(QAction *pAction)
{
    int line = -1;
    // sender() is the menu that was triggered. A direct call has no sender, matches no line and
    // changes nothing.
    for (int i = 0; i < m_iLineCount; ++i)
        if (sender() == lineMenus[i])
            line = i;
    if (line < 0 || !pAction)
        return;
    m_iCurrentLine = line;
    const int chosen = pAction->data().toInt();
    setLine(line, chosen);
    if (m_fQuickSetup) {
        if (m_fSwapped)
            fillDescending(chosen + m_iLineCount - 1);
        else
            fillAscending(chosen - m_iLineCount + 1);
    }
}

void LaChSetting::on_bnBusHLSwap_clicked()
{
    m_fSwapped = !m_fSwapped;
    if (m_fQuickSetup) {
        // The channel of the last shown line becomes the start of the reversed run: 8 lines from
        // D0 to D7 turn into D7 down to D0. It is read before the fill overwrites it.
        const int last = m_lineChannels[m_iLineCount - 1];
        if (m_fSwapped)
            fillDescending(last);
        else
            fillAscending(last);
        return;
    }
    for (int i = 0; i < m_iLineCount / 2; ++i) {
        const int a = m_lineChannels[i];
        const int b = m_lineChannels[m_iLineCount - 1 - i];
        setLine(i, b);
        setLine(m_iLineCount - 1 - i, a);
    }
}

void LaChSetting::on_ChBtnMenuClicked(QAction *pAction)
{
    if (!pAction)
        return;
    setLine(0, pAction->data().toInt());
    bnCh->setText(ChannelText(m_lineChannels[0]));
}

void LaChSetting::on_ColorMenu_clicked(QAction *pAction)
{
    if (!pAction)
        return;
    m_entry.colorIndex = int8_t(pAction->data().toInt());
    bnColor->setIcon(pAction->icon());
    bnColor->setText(pAction->text() + QStringLiteral("  "));
}

void LaChSetting::on_DisplayMenu_clicked(QAction *pAction)
{
    if (!pAction)
        return;
    // Stores the code from the action's data, the value loadEntry compares with when it looks for
    // the text to show.
    m_entry.radix = int8_t(pAction->data().toInt());
    bnDisplayType->setText(pAction->text());
}

void LaChSetting::on_pbOK_clicked()
{
    // Clearing first leaves zeros in the channels beyond the count, rather than leftovers of a
    // wider bus.
    std::memset(m_entry.channels, 0, sizeof m_entry.channels);
    // The count is written for a single channel as well; it is 8 there unless the bus part was
    // changed.
    m_entry.width = int8_t(m_iLineCount);
    for (int i = 0; i < m_iLineCount; ++i)
        m_entry.channels[i] = uint8_t(m_lineChannels[i]);
    // User defined and swapped together give 3; a plain quick setup gives 0.
    m_entry.flags = uint8_t((m_fQuickSetup ? 0 : 1) | (m_fSwapped ? 2 : 0));
    if (raBus->isChecked())
        m_entry.kind = LA_CH_SETTING::kKindBus;
    else if (raCh->isChecked())
        m_entry.kind = LA_CH_SETTING::kKindChannel;
    // An empty name field keeps the old name. Otherwise the text is cut to one byte less than the
    // field, which was cleared first, so a terminating zero remains.
    if (!edName->text().isEmpty()) {
        const QByteArray name = edName->text().toLatin1().left(int(sizeof m_entry.name) - 1);
        std::memset(m_entry.name, 0, sizeof m_entry.name);
        std::memcpy(m_entry.name, name.constData(), size_t(name.size()));
    }
    accept();
}

void LaChSetting::on_pbCancel_clicked()
{
    reject();
}
