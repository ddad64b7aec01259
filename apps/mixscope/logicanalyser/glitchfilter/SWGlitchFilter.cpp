/*
 * Edits a working copy of the glitch filter's settings in a dialog. The caller stores flags, unit
 * and width, then calls Setup, which lays out the boxes and fills the widgets from them. Only OK
 * writes the widgets back, and it accepts only if something differs, so an accepted result means
 * the filter has to run again. The on_ slots are connected by name in setupUi, so their names must
 * match the widgets.
 */
#include "apps/mixscope/logicanalyser/glitchfilter/SWGlitchFilter.h"

#include "apps/mixscope/services/dialogs/ButtonIcons.h"
#include "core/format/DataValueFormat.h"

#include "ui_SWGlitchFilter.h"

#include <QCheckBox>
#include <QTabWidget>

#include <algorithm>
#include <cstring>

namespace {

struct WidthRange
{
    double minimum, maximum;
    int decimals;
    bool limitShown;
};

// Every time unit reaches from 1 ps to 1 ms.
WidthRange widthRangeOf(int unitType)
{
    switch (unitType) {
    case 0: return {2, 1000000, 0, false};
    case 1: return {0.000000001, 1, 9, true};
    case 2: return {0.000001, 1000, 6, true};
    case 3: return {0.001, 1000000, 3, true};
    default: return {0, 1000000, 0, true};
    }
}

} // namespace

SWGlitchFilter::SWGlitchFilter(QWidget *parent) : QDialog(parent), m_pUi(new Ui::SWGlitchFilter)
{
    m_pUi->setupUi(this);
    DropMissingButtonIcons(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // All 256 boxes exist from the start as children of the dialog, so Qt deletes them and
    // ChannelBox is valid before Setup.
    for (QCheckBox *&box : m_apBoxes) {
        box = new QCheckBox(this);
        box->hide(); // only the boxes of the channels in use are laid out and shown
    }
    m_pUi->lbFilterTimeLimit->hide();
    UpdateWidthRange(m_pUi->cbType->currentIndex());
}

SWGlitchFilter::~SWGlitchFilter()
{
    delete m_pUi;
}

void SWGlitchFilter::SetChannelFlags(const uint8_t *flags, int count)
{
    // Flags from count on keep their earlier values.
    std::memcpy(m_au8Flags.data(), flags, size_t(std::clamp(count, 0, kMaxChannels)));
}

void SWGlitchFilter::Setup(int channelCount, uint64_t sampleRate)
{
    (void)sampleRate;
    if (m_i32ChannelCount != 0 || m_pTabs)
        return; // laid out once
    m_i32ChannelCount = std::clamp(channelCount, 0, kMaxChannels);
    if (m_i32ChannelCount <= kChannelsPerTab)
        LayoutChannelBoxes();
    else
        LayoutChannelTabs();
    m_pUi->cbType->setCurrentIndex(m_i32UnitType);
    // Needed because setCurrentIndex sends no signal when the index stays the same. The value
    // comes last, as the spin box would clamp it to the old range.
    UpdateWidthRange(m_pUi->cbType->currentIndex());
    m_pUi->spValue->setValue(m_dWidthValue);
}

void SWGlitchFilter::PlaceBox(int channel, QGridLayout *grid, int row, int column)
{
    QCheckBox *box = m_apBoxes[size_t(channel)];
    box->setText(tr("Ch ") + ChannelNumberText(channel));
    box->setFont(QFont(QStringLiteral("Arial"), 9));
    box->setChecked(m_au8Flags[size_t(channel)] != 0);
    grid->addWidget(box, row, column);
    box->show();
}

void SWGlitchFilter::LayoutChannelBoxes()
{
    for (int i = 0; i < m_i32ChannelCount; ++i)
        PlaceBox(i, m_pUi->glChSet, i / 8, i % 8);
}

void SWGlitchFilter::LayoutChannelTabs()
{
    m_pTabs = new QTabWidget(this);
    // Rounds up: 200 channels give 327 / 128 = 2 tabs, the second with 72 boxes.
    const int groups = (m_i32ChannelCount + kChannelsPerTab - 1) / kChannelsPerTab;
    for (int g = 0; g < groups; ++g) {
        auto *page = new QWidget;
        auto *grid = new QGridLayout(page);
        for (int i = 0; i < kChannelsPerTab && g * kChannelsPerTab + i < m_i32ChannelCount; ++i)
            PlaceBox(g * kChannelsPerTab + i, grid, i / 8, i % 8);
        m_pTabs->addTab(page, tr("Device #%1").arg(g + 1));
    }
    m_pUi->verticalLayout_2->insertWidget(0, m_pTabs);
}

// The number is not converted between units, only clamped: 5 us switched to ms becomes 1 ms, the
// maximum there.
void SWGlitchFilter::UpdateWidthRange(int unitType)
{
    const WidthRange r = widthRangeOf(unitType);
    // Decimals first: the spin box rounds its limits to the decimals it has.
    m_pUi->spValue->setDecimals(r.decimals);
    m_pUi->spValue->setRange(r.minimum, r.maximum);
    m_pUi->lbFilterTimeLimit->setVisible(r.limitShown);
}

void SWGlitchFilter::on_pbOk_clicked()
{
    bool changed = false;
    for (int i = 0; i < m_i32ChannelCount; ++i) {
        const uint8_t flag = m_apBoxes[size_t(i)]->isChecked() ? 1 : 0;
        // Compared as on or off, so a stored flag of 7 with a checked box is no change, though it
        // is stored back as 1.
        changed |= (flag != 0) != (m_au8Flags[size_t(i)] != 0);
        m_au8Flags[size_t(i)] = flag;
    }
    changed |= m_pUi->spValue->value() != m_dWidthValue;
    m_dWidthValue = m_pUi->spValue->value();
    const int32_t unit = m_pUi->cbType->currentIndex();
    changed |= unit != m_i32UnitType;
    m_i32UnitType = unit;
    // Without a change there is nothing to filter again.
    if (changed)
        accept();
    else
        reject();
}

void SWGlitchFilter::on_pbCancel_clicked()
{
    reject();
}

// Touches the boxes only; the stored flags follow on OK, so Cancel still discards it.
void SWGlitchFilter::CheckAll(bool checked)
{
    for (int i = 0; i < m_i32ChannelCount; ++i)
        m_apBoxes[size_t(i)]->setChecked(checked);
}

void SWGlitchFilter::on_pbClaer_clicked()
{
    CheckAll(false);
}

void SWGlitchFilter::on_pbSetAll_clicked()
{
    CheckAll(true);
}

void SWGlitchFilter::on_cbType_currentIndexChanged(int index)
{
    UpdateWidthRange(index);
}
