#include "plugins/dec_sent/SentDlg.h"

#include "plugins/framework/dialog/GroupDecorations.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace sent;

cJxSENTDlg::cJxSENTDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "MS Shell Dlg", 8)
{
    setWindowTitle(tr("SENT Ver. 2010/2016 Settings"));
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *startupTitle = new QLabel(tr("Startup"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channelBox = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    auto *channelRow = new QHBoxLayout;
    m_channelText = new QLabel;
    m_channelText->setMinimumWidth(m_channelText->fontMetrics().horizontalAdvance(QStringLiteral("CH 127")));
    m_spin = new QSpinBox;
    m_spin->setRange(0, std::max(int(cfg->dwMaxCh) - 1, 0));
    channelRow->addWidget(new QLabel(tr("SENT Channel")));
    channelRow->addSpacing(8);
    channelRow->addWidget(m_channelText);
    channelRow->addWidget(m_spin);
    channelRow->addStretch(1);
    channelBox->addLayout(channelRow);

    QVBoxLayout *startupBox = AddTitledGroup(grid, 2, 0, startupTitle, SectionPicture::Parameter);
    auto *form = new QFormLayout;
    m_tick = new QComboBox;
    for (double us : kTickMicroseconds)
        m_tick->addItem(QString::number(us) + " us");
    m_tolerance = new QComboBox;
    for (int t = 5; t <= 50; t += 5)
        m_tolerance->addItem(QString::asprintf("%d %%", t));
    m_nibbles = new QComboBox;
    for (int n = 1; n <= 8; ++n)
        m_nibbles->addItem(QString::number(n));
    m_polarity = new QComboBox;
    m_polarity->addItems({tr("Idle Low"), tr("Idle High")});
    m_version = new QComboBox;
    m_version->addItems({"2008", "2010/2016"});
    m_pause = new QComboBox;
    m_pause->addItems({tr("OFF"), tr("ON")});
    m_message = new QComboBox;
    m_message->addItems({tr("Fast Channel"), tr("Short Serial"), tr("Enhanced Serial")});
    m_crc = new QComboBox;
    m_crc->addItems({tr("Legacy"), tr("Recommended")});
    form->addRow(tr("Clock Tick"), m_tick);
    form->addRow(tr("Tolerance"), m_tolerance);
    form->addRow(tr("# of Nibbles"), m_nibbles);
    form->addRow(tr("Polarity"), m_polarity);
    form->addRow(tr("SENT Version"), m_version);
    form->addRow(tr("Pause"), m_pause);
    form->addRow(tr("Message"), m_message);
    form->addRow(tr("CRC"), m_crc);
    startupBox->addLayout(form);

    QVBoxLayout *colourBox = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid({tr("Sync Width"), tr("S / C"), tr("ID"), tr("CRC"), tr("Data"), tr("Pause")}, 1);
    colourBox->addWidget(m_colours);

    QVBoxLayout *rangeBox = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    rangeBox->addWidget(m_range);
    grid->setRowStretch(6, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, startupTitle, colourTitle, rangeTitle});

    connect(m_spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int v) { m_channelText->setText(QString::asprintf("CH %d", v)); });
    connect(m_version, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { versionRule(); });

    m_colours->InitItems();
    if (!(cfg->wDecoderFlags & 1))
        OnDefault();
    else
        showSettings(ReadSettings(cfg->dwSettings), cfg->iChannelMap[0]);
}

void cJxSENTDlg::showSettings(const SentSettings &s, int32_t channel)
{
    {
        const QSignalBlocker quiet(m_spin);
        m_spin->setValue(channel);
    }
    m_range->SetIndexes(s.from, s.to);
    for (int k = 0; k < kColourSlots; ++k)
        m_colours->SetIndex(k, int(s.colours[k]));
    m_tick->setCurrentIndex(s.tick < uint32_t(kTicks) ? int(s.tick) : 0);
    m_tolerance->setCurrentIndex(s.tolerance < uint32_t(kTolerances) ? int(s.tolerance) : 3);
    m_nibbles->setCurrentIndex(int(s.nibblesMinusOne & 7));
    m_polarity->setCurrentIndex(int(s.polarity & 1));
    m_pause->setCurrentIndex(int(s.pause & 1));
    m_message->setCurrentIndex(int(std::min<uint32_t>(s.mode, 2)));
    m_crc->setCurrentIndex(int(s.crcVariant & 1));
    {
        const QSignalBlocker quiet(m_version);
        m_version->setCurrentIndex(int(s.version & 1));
    }
    versionRule();
    m_channelText->setText(QString::asprintf("CH %d", m_spin->value()));
}

void cJxSENTDlg::versionRule()
{
    const bool v2010 = m_version->currentIndex() == 1;
    m_pause->setEnabled(v2010);
    m_crc->setEnabled(v2010);
    if (!v2010)
        m_pause->setCurrentIndex(0);
}

void cJxSENTDlg::OnDefault()
{
    showSettings(DefaultSettings(), 0);
}

bool cJxSENTDlg::StoreSettings(_PLUGINCFG *cfg)
{
    SentSettings s = ReadSettings(cfg->dwSettings);
    cfg->iChannelMap[0] = m_spin->value();
    s.from = m_range->FromIndex();
    s.to = m_range->ToIndex();
    for (int k = 0; k < kColourSlots; ++k)
        s.colours[k] = uint32_t(m_colours->Index(k));
    cfg->wDecoderFlags = 1;
    s.tick = uint32_t(m_tick->currentIndex());
    s.tolerance = uint32_t(m_tolerance->currentIndex());
    s.nibblesMinusOne = uint32_t(m_nibbles->currentIndex());
    s.polarity = uint32_t(m_polarity->currentIndex());
    s.version = uint32_t(m_version->currentIndex());
    s.pause = uint32_t(m_pause->currentIndex());
    s.mode = uint32_t(m_message->currentIndex());
    s.crcVariant = uint32_t(m_crc->currentIndex());
    WriteSettings(s, cfg->dwSettings);
    return true;
}
