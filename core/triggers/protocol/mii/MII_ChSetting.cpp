/*
 * Lets the user assign a channel to each signal of one direction of an MII interface. Names,
 * default channels, boxes and chosen channels are parallel lists, so a position means the same row
 * in all of them. The boxes hold the values being edited; OK copies them into the chosen list,
 * which is the one GetChannel reads. Row counts come from the trigger's signal lists, so the name
 * tables here must keep the same length and order as those.
 */
#include "core/triggers/protocol/mii/MII_ChSetting.h"

#include "core/triggers/protocol/mii/MII_ClauseStruct.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace jx::triggers;
using namespace jx::triggers::mii;

namespace {

// Entries past a row's signals are null pointers, so a row may only be read up to MiiSignalCount.
// The order must follow the signal lists in MII_ClauseStruct.cpp: MII's "D0" in second place
// stands for signal 4 there.
const char *const kMiiTxNames[kInterfaceCount][12] = {
    {"CLK", "D0", "D1", "D2", "D3", "EN", "ER", "COL"},
    {"CLK", "D0", "D1", "EN"},
    {"C", "D0", "D1", "D2", "D3", "CTL"},
    {"GTXCLK", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "EN", "ER", "COL"},
};
const char *const kMiiRxNames[kInterfaceCount][12] = {
    {"CLK", "D0", "D1", "D2", "D3", "DV", "ER"},
    {"CLK", "D0", "D1", "DV"},
    {"C", "D0", "D1", "D2", "D3", "CTL"},
    {"CLK", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "DV", "ER"},
};

} // namespace

// The constructor asks for the factory when it makes its boxes, so a new one affects only dialogs
// built afterwards.
void MII_ChSetting::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    FamilyPickerFactory<MII_ChSetting>() = std::move(factory);
}

QStringList MII_ChSetting::SignalNames(bool receive, int type)
{
    QStringList names;
    // The count is 0 for a type outside 0-3, which keeps the loop from indexing the tables with
    // it.
    const int count = MiiSignalCount(type, receive);
    for (int i = 0; i < count; ++i)
        names << QString::fromLatin1((receive ? kMiiRxNames : kMiiTxNames)[type][i]);
    return names;
}

QStringList MII_ChSetting::DataSignalNames(bool receive, int type)
{
    QStringList names;
    // Needs exactly "D" and a digit, so the receive signal "DV" is left out.
    for (const QString &name : SignalNames(receive, type))
        if (name.size() == 2 && name[0] == QLatin1Char('D') && name[1].isDigit())
            names << name;
    return names;
}

QList<int> MII_ChSetting::DefaultChannels(bool receive, int type)
{
    QList<int> channels;
    // For MII the transmit side has 8 signals, so the receive rows start at channel 8 and end at
    // 14.
    const int first = receive ? MiiSignalCount(type, false) : 0;
    for (int i = 0; i < MiiSignalCount(type, receive); ++i)
        channels << first + i;
    return channels;
}

MII_ChSetting::MII_ChSetting(bool receive, int channelCount, int type, bool remapFlag, QWidget *parent, bool dataOnly)
    : QDialog(parent)
    , m_fReceive(receive)
    , m_iType(type)
    , m_iChannelCount(channelCount)
    , m_fRemap(remapFlag)
    , m_fDataOnly(dataOnly)
{
    setObjectName(QStringLiteral("MII_ChSetting"));
    resize(324, 320);
    setFont(QFont(QStringLiteral("Arial")));
    setWindowTitle(tr("I/O Channel Settings"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *verticalLayout_5 = new QVBoxLayout(this);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    hlLayout = new QHBoxLayout;
    hlLayout->setObjectName(QStringLiteral("hlLayout"));
    hlLayout->setSpacing(10);
    verticalLayout_5->addLayout(hlLayout);
    verticalLayout_5->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    auto makeButton = [this](const char *name, const QString &text, const char *icon) {
        auto *button = new QPushButton(QIcon(QLatin1String(icon)), text, this);
        button->setObjectName(QLatin1String(name));
        button->setFont(QFont(QStringLiteral("Arial"), 9));
        // Dialog buttons are auto-default in Qt; with that off, Enter in a channel box doesn't
        // press one of them.
        button->setAutoDefault(false);
        return button;
    };
    bnDefault = makeButton("bnDefault", tr("Default"), ":/icon/res/WZK_BTN_DEFAULT.png");
    bnOK = makeButton("bnOK", tr("OK"), ":/icon/res/WZK_BTN_OK.png");
    bnCancel = makeButton("bnCancel", tr("Cancel"), ":/icon/res/WZK_BTN_CANCEL.png");
    horizontalLayout->addWidget(bnDefault);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(bnOK);
    horizontalLayout->addWidget(bnCancel);
    verticalLayout_5->addLayout(horizontalLayout);

    auto *rows = new QVBoxLayout;
    hlLayout->addLayout(rows);
    // With the data rows alone, position 0 is D0 and no longer the clock, for SetChannel and
    // GetChannel as well.
    const QStringList names = m_fDataOnly ? DataSignalNames(receive, type) : SignalNames(receive, type);
    for (const QString &name : names) {
        auto *label = new QLabel(name, this);
        label->setFont(font());
        QSpinBox *box = MakeChannelPicker(FamilyPickerFactory<MII_ChSetting>(), this);
        box->setFont(font());
        // The lower limit of 0 keeps the range valid when the channel count is 0.
        box->setRange(0, std::max(0, m_iChannelCount - 1));
        auto *row = new QHBoxLayout;
        row->addWidget(label);
        row->addWidget(box);
        rows->addLayout(row);
        m_Labels << label;
        m_Boxes << box;
    }
    // Connects the on_..._clicked slots by the buttons' object names, so the buttons must exist by
    // now and keep those names.
    QMetaObject::connectSlotsByName(this);
}

MII_ChSetting::~MII_ChSetting() = default;

void MII_ChSetting::SetChannel(int channel, int position)
{
    // value() gives null for a position without a row, which makes the call a no-op; the box
    // clamps a channel outside its range.
    if (QSpinBox *box = m_Boxes.value(position))
        box->setValue(channel);
}

int MII_ChSetting::GetChannel(int position) const
{
    return m_Chosen.value(position, -1);
}

void MII_ChSetting::on_bnDefault_clicked()
{
    QList<int> defaults = DefaultChannels(m_fReceive, m_iType);
    if (m_fDataOnly) {
        // The data rows' own defaults, taken from their places in the full list.
        const QStringList all = SignalNames(m_fReceive, m_iType);
        QList<int> data;
        // For MII transmit the full defaults are 0 to 7 and D0-D3 stand at places 1 to 4, so the
        // data rows get 1, 2, 3, 4 instead of 0 to 3.
        for (int i = 0; i < all.size(); ++i)
            if (DataSignalNames(m_fReceive, m_iType).contains(all[i]))
                data << defaults.value(i);
        defaults = data;
    }
    for (int i = 0; i < m_Boxes.size(); ++i)
        m_Boxes[i]->setValue(defaults.value(i));
}

void MII_ChSetting::on_bnOK_clicked()
{
    // Emptied first, so that a second OK replaces the earlier choice and doesn't append to it.
    m_Chosen.clear();
    for (QSpinBox *box : m_Boxes)
        m_Chosen << box->value();
    accept();
}

void MII_ChSetting::on_bnCancel_clicked()
{
    // The chosen list is left alone, so GetChannel still gives what an earlier OK stored, or -1.
    reject();
}
