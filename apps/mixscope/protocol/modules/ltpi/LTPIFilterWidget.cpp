/*
 * Builds the filter page for LTPI records and moves its settings to and from the filter's
 * parameter block. One class serves two tables: the frame page has type boxes and a direction
 * choice, the tunnel page only channel boxes. FilterApply writes the controls into the block,
 * FilterUpdate2UI reads them back, and FilterClear resets the controls and switches the filter
 * off. Each of the three ends by clearing the changed mark.
 */
#include "apps/mixscope/protocol/modules/ltpi/LTPIFilterWidget.h"

#include "apps/mixscope/protocol/modules/ltpi/LTPIFrameText.h"
#include "apps/mixscope/protocol/modules/ltpi/cLTPIFilter.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace F = LTPIFilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

// The page kind is fixed here; a null filter gives the frame page. The controls must be built
// before FilterUpdate2UI sets them and before the child widgets are watched.
LTPIFilterWidget::LTPIFilterWidget(cLTPIFilter *filter, QWidget *parent)
    : m_pFilter(filter), m_fTunnel(filter && filter->Table() == 1)
{
    if (parent)
        setParent(parent);
    setObjectName(QStringLiteral("LTPIFilterWidget"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    BuildPage();
    FilterUpdate2UI();
    WatchChildWidgets(this);
}

// Only the list of pointers is emptied; the boxes belong to their Qt parent, which deletes them.
LTPIFilterWidget::~LTPIFilterWidget() { m_items.clear(); }

void LTPIFilterWidget::BuildPage()
{
    auto *layout = new QVBoxLayout(this);
    auto *items = new QGroupBox(m_fTunnel ? tr("Tunneled Channels") : tr("Frame Types"), this);
    items->setObjectName(QStringLiteral("gbItems"));
    auto *grid = new QGridLayout(items);
    // The index i is at once the name's index, the object name's suffix and the bit in the stored
    // mask, so the item order must not change.
    const int count = m_fTunnel ? 9 : 8;
    for (int i = 0; i < count; ++i) {
        const QString name = m_fTunnel ? LTPIChannelName(i) : LTPIFrameTypeName(i);
        auto *box = new QCheckBox(tr(name.toUtf8().constData()), items);
        box->setObjectName(QStringLiteral("ckItem%1").arg(i));
        box->setChecked(true);
        grid->addWidget(box, i / 2, i % 2);
        m_items.append(box);
    }
    layout->addWidget(items);
    if (!m_fTunnel) {
        auto *direction = new QGroupBox(tr("Direction"), this);
        direction->setObjectName(QStringLiteral("gbDirection"));
        auto *dl = new QVBoxLayout(direction);
        // Created for the frame page only, which is why other methods test the pointer. The item
        // index itself is stored as the direction.
        cbDirection = new QComboBox(direction);
        cbDirection->setObjectName(QStringLiteral("cbDirection"));
        cbDirection->addItems({tr("Both"), tr("Tx only"), tr("Rx only")});
        dl->addWidget(cbDirection);
        layout->addWidget(direction);
    }
    auto *mode = new QGroupBox(tr("Mode"), this);
    mode->setObjectName(QStringLiteral("gbMode"));
    auto *ml = new QVBoxLayout(mode);
    rbShowOnly = new QRadioButton(tr("Show only checked"), mode);
    rbShowOnly->setObjectName(QStringLiteral("rbShowOnly"));
    rbShowOnly->setChecked(true);
    rbHide = new QRadioButton(tr("Hide checked"), mode);
    rbHide->setObjectName(QStringLiteral("rbHide"));
    ml->addWidget(rbShowOnly);
    ml->addWidget(rbHide);
    layout->addWidget(mode);
    layout->addStretch();
}

void LTPIFilterWidget::FilterApply()
{
    if (!m_pFilter)
        return;
    uint8_t *b = m_pFilter->Block();
    uint32_t bits = 0;
    int checked = 0;
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i]->isChecked()) {
            // Boxes 0 and 2 checked give mask 0x05.
            bits |= 1u << i;
            ++checked;
        }
    b[F::kShowOnly] = rbShowOnly->isChecked() ? 1 : 0;
    int direction = 0;
    if (m_fTunnel) {
        Put<uint32_t>(b, F::kChannelMask, bits);
    } else {
        direction = cbDirection->currentIndex();
        Put<uint32_t>(b, F::kTypeMask, bits);
        Put<int32_t>(b, F::kDirection, direction);
    }
    // With everything checked, both directions and "show only", nothing would be filtered out, so
    // the filter stays inactive. "Hide checked" makes it active whatever the boxes say.
    const bool active = checked != m_items.size() || direction != 0 || rbHide->isChecked();
    b[F::kActiveCopy] = active ? 1 : 0;
    b[F::kActive] = active ? 1 : 0;
    m_u8Changed = 0;
}

void LTPIFilterWidget::FilterClear()
{
    for (QCheckBox *box : m_items)
        box->setChecked(true);
    if (cbDirection)
        cbDirection->setCurrentIndex(0);
    rbShowOnly->setChecked(true);
    // Only the two active flags are reset; the mask, direction and mode remain in the block until
    // the next FilterApply.
    if (m_pFilter) {
        m_pFilter->Block()[F::kActiveCopy] = 0;
        m_pFilter->Block()[F::kActive] = 0;
    }
    m_u8Changed = 0;
}

void LTPIFilterWidget::FilterUpdate2UI()
{
    // Without an enabled filter the controls keep what they show, so a new page stays at its
    // defaults with everything checked.
    if (m_pFilter && m_pFilter->IsEnabled()) {
        const uint8_t *b = m_pFilter->Block();
        const uint32_t mask = Get<uint32_t>(b, m_fTunnel ? F::kChannelMask : F::kTypeMask);
        for (int i = 0; i < m_items.size(); ++i)
            m_items[i]->setChecked((mask >> i) & 1);
        if (cbDirection)
            cbDirection->setCurrentIndex(Get<int32_t>(b, F::kDirection));
        const bool showOnly = b[F::kShowOnly] != 0;
        rbShowOnly->setChecked(showOnly);
        rbHide->setChecked(!showOnly);
    }
    m_u8Changed = 0;
}
