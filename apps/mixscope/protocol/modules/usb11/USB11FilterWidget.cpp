/*
 * Shows ten check boxes, one per record type, and carries their states to and from the byte block
 * of the filter. Applying writes the hide bytes and may switch the filter on, clearing only
 * switches it off, and updating reads the bytes back while the filter is on. The widget and the
 * filter share that block; the pointer is borrowed, so the filter has to outlive the widget.
 */
#include "apps/mixscope/protocol/modules/usb11/USB11FilterWidget.h"

#include "apps/mixscope/protocol/modules/usb11/cUSB11Filter.h"

#include <QCheckBox>

namespace F = USB11FilterBlock;

namespace {
struct BoxRow
{
    // The object name of the box; text is its label, marked here for translation and looked up by
    // tr() in the constructor. The marked context has to equal the class name for that lookup to
    // succeed.
    const char *name;
    const char *text;
};
// In record-type order: box k hides type k (filter byte 40 + k).
const BoxRow kBoxRows[USB11FilterWidget::kBoxes] = {
    {"m_CK_SOF", QT_TRANSLATE_NOOP("USB11FilterWidget", "SOF Packet")},
    {"m_CK_IN", QT_TRANSLATE_NOOP("USB11FilterWidget", "IN Packet")},
    {"m_CK_OUT", QT_TRANSLATE_NOOP("USB11FilterWidget", "OUT Packet")},
    {"m_CK_SETUP", QT_TRANSLATE_NOOP("USB11FilterWidget", "SETUP Packet")},
    {"m_CK_DATA0", QT_TRANSLATE_NOOP("USB11FilterWidget", "DATA0 Packet")},
    {"m_CK_DATA1", QT_TRANSLATE_NOOP("USB11FilterWidget", "DATA1 Packet")},
    {"m_CK_ACK", QT_TRANSLATE_NOOP("USB11FilterWidget", "ACK Packet")},
    {"m_CK_NACK", QT_TRANSLATE_NOOP("USB11FilterWidget", "NACK Packet")},
    {"m_CK_STALL", QT_TRANSLATE_NOOP("USB11FilterWidget", "STALL Packet")},
    {"m_CK_PRE", QT_TRANSLATE_NOOP("USB11FilterWidget", "PRE Packet")},
};
} // namespace

USB11FilterWidget::USB11FilterWidget(cUSB11Filter *filter, QWidget *parent) : m_pFilter(filter)
{
    setParent(parent);
    setObjectName(QStringLiteral("USB11FilterWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(232, 312);
    setFont(QFont(QStringLiteral("Arial"), 10));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    for (int k = 0; k < kBoxes; ++k) {
        auto *box = new QCheckBox(tr(kBoxRows[k].text), this);
        box->setObjectName(QString::fromLatin1(kBoxRows[k].name));
        // Rows are 29 pixels apart: the tenth box starts at 271 and ends at 292, within the window
        // height of 312.
        box->setGeometry(20, 10 + 29 * k, 191, 21);
        m_boxes[k] = box;
    }
    WatchChildWidgets(this);
}

USB11FilterWidget::~USB11FilterWidget() = default;

void USB11FilterWidget::FilterApply()
{
    // Every hide byte is cleared first, so a box unchecked since the last apply no longer hides
    // its type.
    uint8_t *b = m_pFilter->Block();
    for (int k = 0; k < kBoxes; ++k)
        b[F::kHide + k] = 0;
    // With no box checked the filter keeps its on/off state.
    for (int k = 0; k < kBoxes; ++k)
        if (m_boxes[k]->isChecked()) {
            b[F::kHide + k] = 1;
            b[cProtocolFilter::kOnOffset] = 1;
        }
    m_u8Changed = 0;
}

// The boxes keep their states: only the filter is switched off.
void USB11FilterWidget::FilterClear()
{
    WatchChildWidgets(this);
    m_pFilter->Block()[cProtocolFilter::kOnOffset] = 0;
    m_u8Changed = 0;
}

void USB11FilterWidget::FilterUpdate2UI()
{
    // With the filter off the boxes are left alone, so a selection kept by FilterClear survives.
    if (m_pFilter->IsEnabled()) {
        WatchChildWidgets(this);
        for (int k = 0; k < kBoxes; ++k)
            m_boxes[k]->setChecked(m_pFilter->Block()[F::kHide + k] != 0);
    }
    // Reset last, as setChecked emits signals for boxes whose state changes.
    m_u8Changed = 0;
}
