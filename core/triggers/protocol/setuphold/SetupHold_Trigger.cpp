/*
 * Runs the setup/hold dialog on a working copy of the trigger record and draws a preview of the
 * clock edge, the data bus and the two windows. The clock channel, the data mask and the
 * quick/manual flag are written to the copy as the user changes them, while the clock edge and the
 * two times stay in their widgets until OK. Signals raised by setting a widget also write to the
 * copy, so loading and resetting depend on the order of their steps. The firmware block is built
 * from the copy, not from the widgets.
 */
#include "core/triggers/protocol/setuphold/SetupHold_Trigger.h"

#include "common/pictures/Pictures.h"
#include "core/format/DataValueFormat.h"
#include "core/format/TimeFormat.h"
#include "core/seams/ModalDialogs.h"
#include "core/triggers/protocol/setuphold/SetupHoldChManualSetup.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::setuphold;

namespace {

// Returns the widget with its own type, so that it can be created, named and assigned in one
// expression.
template <typename W>
W *SetupHoldNamed(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton *SetupHoldButton(const char *name, const QString &text, const char *icon, bool smallIcon, QWidget *parent)
{
    auto *b = SetupHoldNamed(new QPushButton(QIcon(QLatin1String(icon)), text, parent), name);
    b->setMinimumWidth(80);
    if (smallIcon)
        b->setIconSize(QSize(12, 12));
    b->setAutoDefault(false);
    return b;
}

// Qt shows the special text in place of the minimum, so 0 samples reads "Disabled". The upper
// limit is the largest count the window byte can carry.
QSpinBox *SetupHoldSampleSpin(const char *name, QWidget *parent)
{
    auto *spin = SetupHoldNamed(new QSpinBox(parent), name);
    spin->setRange(0, kMaxSamples);
    spin->setSpecialValueText(QObject::tr("Disabled"));
    spin->setSuffix(QStringLiteral(" sample(s)"));
    return spin;
}

} // namespace

// Returns a reference so that the setter can assign through it. The factory is shared by the
// dialogs of this class and is read while the form is built, so it must be set before a dialog is
// constructed.
ChannelPickerFactory &SetupHold_Trigger::PickerFactory() { return FamilyPickerFactory<SetupHold_Trigger>(); }

void SetupHold_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory) { PickerFactory() = std::move(factory); }

// The order matters. The form is built while nothing is connected, so filling it triggers no slot.
// The record copy must exist before the connections are made, because the slots write to it and
// read its sample rate.
SetupHold_Trigger::SetupHold_Trigger(const ClauseTrigRecord *record, int channelCount, uint8_t, QWidget *parent)
    : VirtualSimpleTrig_UI(parent)
    , m_iChannelCount(std::max(0, channelCount))
{
    InitPictures();
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    TakeRecordCopy(record);
    // The three selectors share one slot whose name follows no widget, so they are connected by
    // hand.
    for (QSpinBox *s : {m_pClock, m_pStart, m_pEnd})
        connect(s, qOverload<int>(&QSpinBox::valueChanged), this, &SetupHold_Trigger::on_ChannelSelectChanged);
    QMetaObject::connectSlotsByName(this);
    // The accepted bit tells a record that went through OK from a fresh one, whose zero bytes
    // would otherwise be loaded as if they were settings.
    if (RecordBytes(*m_pRecord)[off::kFlags] & flag::kAccepted)
        LoadSettings();
    else
        SetDefaults();
}

SetupHold_Trigger::~SetupHold_Trigger() = default;

// The object names given here are part of the wiring: connectSlotsByName matches them against the
// on_<name>_<signal> slots, so renaming a widget cuts it off from its slot.
void SetupHold_Trigger::BuildForm()
{
    setObjectName(QStringLiteral("SetupHold_Trigger"));
    setWindowTitle(tr("Setup / Hold Violation"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(480, 482);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSizeConstraint(QLayout::SetFixedSize);

    // The block holds a 16-bit clock mask and 32 data-channel pairs: the selectors offer no
    // channel it cannot express.
    const int clockLast = std::max(0, std::min(m_iChannelCount, kClockChannels) - 1);
    // With 34 channels the clock selector ends at 15 and the data selectors at 31. With no
    // channels both ranges are still 0 to 0.
    const int dataLast = std::max(0, std::min(m_iChannelCount, kDataChannels) - 1);

    auto *glChannel = new QGridLayout;
    glChannel->setObjectName(QStringLiteral("glChannel"));
    glChannel->addWidget(SetupHoldNamed(new QLabel(tr("Clock"), this), "label"), 0, 0);
    glChannel->addItem(new QSpacerItem(20, 10, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 1);
    m_pClock = SetupHoldNamed(MakeChannelPicker(PickerFactory(), this), "spClock");
    m_pClock->setRange(0, clockLast);
    glChannel->addWidget(m_pClock, 0, 2);
    auto *horizontalLayout = new QHBoxLayout;
    cbClkEdge = SetupHoldNamed(new QComboBox(this), "cbClkEdge");
    cbClkEdge->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Each item carries the edge code the record stores, which differs from its list position:
    // Rising is item 0 but code 2. Code elsewhere must go through the item data.
    cbClkEdge->addItem(tr("Rising"), int(kEdgeRising));
    cbClkEdge->addItem(tr("Falling"), int(kEdgeFalling));
    cbClkEdge->addItem(tr("Either"), int(kEdgeEither));
    horizontalLayout->addWidget(cbClkEdge);
    glChannel->addLayout(horizontalLayout, 1, 2);
    glChannel->addWidget(SetupHoldNamed(new QLabel(tr("Data"), this), "label_2"), 2, 0);
    lbSignal = SetupHoldNamed(new QLabel(tr("Detail"), this), "lbSignal");
    lbSignal->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    glChannel->addWidget(lbSignal, 2, 2);

    auto *frame_3 = SetupHoldNamed(new QFrame(this), "frame_3");
    frame_3->setFrameShape(QFrame::Box);
    frame_3->setFrameShadow(QFrame::Plain);
    auto *verticalLayout_2 = new QVBoxLayout(frame_3);
    verticalLayout_2->setSpacing(2);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    auto *hlQuickSetup = new QHBoxLayout;
    raQuickSetup = SetupHoldNamed(new QRadioButton(tr("Quick Setup"), frame_3), "raQuickSetup");
    m_pStart = SetupHoldNamed(MakeChannelPicker(PickerFactory(), frame_3), "spRangeStart");
    m_pStart->setRange(0, dataLast);
    lbQuickTO = SetupHoldNamed(new QLabel(tr("to"), frame_3), "lbQuickTO");
    m_pEnd = SetupHoldNamed(MakeChannelPicker(PickerFactory(), frame_3), "spRangeEnd");
    m_pEnd->setRange(0, dataLast);
    hlQuickSetup->addWidget(raQuickSetup);
    hlQuickSetup->addWidget(m_pStart);
    hlQuickSetup->addWidget(lbQuickTO);
    hlQuickSetup->addWidget(m_pEnd);
    verticalLayout_2->addLayout(hlQuickSetup);
    auto *horizontalLayout_2 = new QHBoxLayout;
    raManualSetup = SetupHoldNamed(new QRadioButton(tr("Manual Setup"), frame_3), "raManualSetup");
    bnManualSetup = SetupHoldNamed(new QToolButton(frame_3), "bnManualSetup");
    bnManualSetup->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BN_ADV.png")));
    horizontalLayout_2->addWidget(raManualSetup);
    horizontalLayout_2->addWidget(bnManualSetup);
    horizontalLayout_2->addStretch();
    verticalLayout_2->addLayout(horizontalLayout_2);
    auto *modes = new QButtonGroup(frame_3);
    modes->addButton(raQuickSetup);
    modes->addButton(raManualSetup);
    glChannel->addWidget(frame_3, 3, 1, 1, 2);
    verticalLayout->addLayout(glChannel);

    auto *groupBox = SetupHoldNamed(new QGroupBox(tr("Setup and Hold Violation Check Timing Setup"), this), "groupBox");
    auto *gridLayout = new QGridLayout(groupBox);
    spSetupTime = SetupHoldSampleSpin("spSetupTime", groupBox);
    spHoldTime = SetupHoldSampleSpin("spHoldTime", groupBox);
    lbSetupTime = SetupHoldNamed(new QLabel(groupBox), "lbSetupTime");
    lbHoldTime = SetupHoldNamed(new QLabel(groupBox), "lbHoldTime");
    gridLayout->addWidget(SetupHoldNamed(new QLabel(tr("Setup Time"), groupBox), "label_5"), 0, 0);
    gridLayout->addWidget(spSetupTime, 0, 1);
    gridLayout->addWidget(lbSetupTime, 0, 2);
    gridLayout->addWidget(SetupHoldNamed(new QLabel(tr("Hold Time"), groupBox), "label_6"), 1, 0);
    gridLayout->addWidget(spHoldTime, 1, 1);
    gridLayout->addWidget(lbHoldTime, 1, 2);
    verticalLayout->addWidget(groupBox);

    verticalLayout->addWidget(SetupHoldNamed(new QLabel(tr("Preview"), this), "label_7"));
    lbPreview = SetupHoldNamed(new QLabel(this), "lbPreview");
    lbPreview->setMinimumSize(440, 150);
    lbPreview->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout->addWidget(lbPreview);

    auto *horizontalLayout_4 = new QHBoxLayout;
    horizontalLayout_4->addWidget(SetupHoldButton("bnDefault", tr("Default"), ":/icon/res/WZK_BTN_DEFAULT.png", false, this));
    horizontalLayout_4->addStretch();
    horizontalLayout_4->addWidget(SetupHoldButton("bnOK", tr("OK"), ":/icon/res/WZK_BTN_OK.png", true, this));
    horizontalLayout_4->addWidget(SetupHoldButton("bnCancel", tr("Cancel"), ":/icon/res/WZK_BTN_CANCEL.png", true, this));
    verticalLayout->addLayout(horizontalLayout_4);
}

int SetupHold_Trigger::GetFwBlockSize() { return kSetupHoldBlockSize; }

std::unique_ptr<uint8_t[]> SetupHold_Trigger::BuildFwBlock()
{
    auto block = std::make_unique<uint8_t[]>(kSetupHoldBlockSize);
    // The edge and times in the copy are those of the last ApplyToRecord or of the record as
    // opened, so edits to them reach the block only after OK.
    FillSetupHoldBlock(block.get(), kSetupHoldBlockSize, *m_pRecord, m_iChannelCount);
    return block;
}

bool SetupHold_Trigger::StoreRecord(ClauseTrigRecord &target) { return StoreRecordCopy(target); }

bool SetupHold_Trigger::Manual() const { return RecordBytes(*m_pRecord)[off::kFlags] & flag::kManual; }

uint64_t SetupHold_Trigger::Period() const { return SetupHoldPeriod(m_pRecord->sampleRate); }

void SetupHold_Trigger::SetDefaults()
{
    // The manual bit is cleared first, because the selector changes below rebuild the mask only in
    // quick mode.
    RecordBytes(*m_pRecord)[off::kFlags] &= uint8_t(~flag::kManual);
    m_pClock->setValue(0);
    // Data channels 1 to 8 leave channel 0 to the clock and give the mask bytes 0xFE, 0x01. With
    // fewer channels the spin boxes limit these values to their range.
    m_pStart->setValue(1);
    m_pEnd->setValue(8);
    raQuickSetup->setChecked(true);
    spHoldTime->setValue(5);
    spSetupTime->setValue(5);
    cbClkEdge->setCurrentIndex(0);
    // Called directly because setValue raises no signal when the value is already there, and the
    // mask must be rebuilt in any case.
    on_ChannelSelectChanged(0);
    UpdateTimeLabels();
    UpdateSetupModeWidgets();
}

void SetupHold_Trigger::LoadSettings()
{
    uint8_t *bytes = RecordBytes(*m_pRecord);
    // Setting a range selector writes the clock selector's value into the record: keep the
    // stored clock first.
    const int clock = bytes[off::kClock];
    if (Manual()) {
        // setChecked does not raise clicked, so restoring manual mode does not open the channel
        // sub-dialog.
        raManualSetup->setChecked(true);
    } else {
        raQuickSetup->setChecked(true);
        // Both ends are found before either selector is set, since setting one can rewrite the
        // mask being scanned. Quick mode keeps only the outer ends: bits 3 and 6 come back as the
        // range 3 to 6 with the channels between them included. An empty mask becomes channel 0.
        int first = -1, last = -1;
        for (int i = 0; i < m_iChannelCount && i < kMaskBytes * 8; ++i)
            if (MaskBit(*m_pRecord, i)) {
                if (first < 0)
                    first = i;
                last = i;
            }
        m_pStart->setValue(std::max(first, 0));
        m_pEnd->setValue(std::max(last, 0));
    }
    m_pClock->setValue(clock);
    on_ChannelSelectChanged(0);
    const int edge = (bytes[off::kFlags] & flag::kEdgeMask) >> flag::kEdgeShift;
    // findData gives -1 for a code that is not in the list, such as 0, and the dialog then shows
    // Rising.
    cbClkEdge->setCurrentIndex(std::max(0, cbClkEdge->findData(edge)));
    const uint64_t period = Period();
    // The stored time is converted with the current sample rate: 25000 ps is 5 samples at 200 MHz
    // but 2 at 100 MHz, the rest being cut off. The limit is applied before the cast, so a huge
    // stored time cannot overflow the int.
    spSetupTime->setValue(int(std::min<uint64_t>(ReadU64(*m_pRecord, off::kSetupPs) / period, kMaxSamples)));
    spHoldTime->setValue(int(std::min<uint64_t>(ReadU64(*m_pRecord, off::kHoldPs) / period, kMaxSamples)));
    UpdateTimeLabels();
    UpdateChannelText();
    UpdateSetupModeWidgets();
}

// Moves the values that so far live only in widgets into the working copy. Times are stored in
// picoseconds, so that they keep their meaning when the sample rate changes: 5 samples at 200 MHz
// become 25000.
void SetupHold_Trigger::ApplyToRecord()
{
    uint8_t *bytes = RecordBytes(*m_pRecord);
    bytes[off::kClock] = uint8_t(m_pClock->value());
    const int edge = cbClkEdge->currentData().toInt() & 3;
    // Only the two edge bits are replaced; the accepted and manual bits in the same byte are kept.
    // Either, code 3, is stored as 0x0C.
    bytes[off::kFlags] = uint8_t((bytes[off::kFlags] & ~flag::kEdgeMask) | (edge << flag::kEdgeShift));
    const uint64_t period = Period();
    WriteU64(*m_pRecord, off::kSetupPs, uint64_t(spSetupTime->value()) * period);
    WriteU64(*m_pRecord, off::kHoldPs, uint64_t(spHoldTime->value()) * period);
    on_ChannelSelectChanged(0);
}

void SetupHold_Trigger::on_bnDefault_clicked() { SetDefaults(); }

void SetupHold_Trigger::on_bnOK_clicked()
{
    // The copy must be complete before accept ends the dialog. The accepted bit makes the next
    // opening load these settings instead of the defaults.
    ApplyToRecord();
    RecordBytes(*m_pRecord)[off::kFlags] |= flag::kAccepted;
    accept();
}

void SetupHold_Trigger::on_bnCancel_clicked() { reject(); }

// Copies the selectors into the working record and refreshes what depends on them. The argument is
// not used, so other methods may call this with any number.
void SetupHold_Trigger::on_ChannelSelectChanged(int)
{
    uint8_t *bytes = RecordBytes(*m_pRecord);
    bytes[off::kClock] = uint8_t(m_pClock->value());
    // In manual mode the mask belongs to the channel sub-dialog and must survive a change of the
    // clock.
    if (!Manual()) {
        std::memset(bytes + off::kMask, 0, kMaskBytes);
        // The two ends may be given in either order. From 10 to 6 selects channels 6 to 10, which
        // is 0xC0 in the first mask byte and 0x07 in the second.
        const int lo = std::min(m_pStart->value(), m_pEnd->value());
        const int hi = std::max(m_pStart->value(), m_pEnd->value());
        for (int i = std::max(lo, 0); i <= hi && i < kMaskBytes * 8; ++i)
            bytes[off::kMask + i / 8] |= uint8_t(1u << (i % 8));
    }
    DrawPreview();
    UpdateChannelText();
}

void SetupHold_Trigger::on_bnManualSetup_clicked()
{
    // This does not raise clicked, so it cannot lead back here through on_raManualSetup_clicked.
    if (!raManualSetup->isChecked())
        raManualSetup->setChecked(true);
    uint8_t *mask = RecordBytes(*m_pRecord) + off::kMask;
    // Only the channels the block holds pairs for are offered.
    SetupHoldChManualSetup dialog(std::min(m_iChannelCount, kDataChannels), mask, kMaskBytes, 0, this);
    // The sub-dialog starts from the current mask, which after a switch from quick mode is the
    // quick range. Cancel leaves that mask as it is. Accepting rewrites all 16 bytes, so bits for
    // channels that were not offered are cleared.
    if (modalDialogs().execDialog(dialog) == QDialog::Accepted)
        dialog.GetChannelMask(mask, kMaskBytes);
    UpdateChannelText();
}

void SetupHold_Trigger::on_spSetupTime_valueChanged(int)
{
    // The sample count is read from the spin box for the picture and the label; the record takes
    // it over only in ApplyToRecord.
    DrawPreview();
    UpdateTimeLabels();
}

void SetupHold_Trigger::on_spHoldTime_valueChanged(int)
{
    DrawPreview();
    UpdateTimeLabels();
}

void SetupHold_Trigger::on_cbClkEdge_currentIndexChanged(int) { DrawPreview(); }

void SetupHold_Trigger::on_raQuickSetup_clicked()
{
    // The bit must be cleared before the next call, which otherwise would not rebuild the mask.
    // The rebuilt range replaces the channels chosen by hand.
    RecordBytes(*m_pRecord)[off::kFlags] &= uint8_t(~flag::kManual);
    on_ChannelSelectChanged(-1);
    UpdateSetupModeWidgets();
}

void SetupHold_Trigger::on_raManualSetup_clicked()
{
    // The bit is set before the sub-dialog runs, so that the channel text afterwards lists single
    // channels and not a range. Manual mode stays on even if the sub-dialog is cancelled.
    RecordBytes(*m_pRecord)[off::kFlags] |= flag::kManual;
    on_bnManualSetup_clicked();
    UpdateSetupModeWidgets();
}

// Follows the radio button and not the record's bit, so it must run after the button has been set.
void SetupHold_Trigger::UpdateSetupModeWidgets()
{
    const bool manual = raManualSetup->isChecked();
    m_pStart->setEnabled(!manual);
    m_pEnd->setEnabled(!manual);
    lbQuickTO->setEnabled(!manual);
    bnManualSetup->setEnabled(manual);
}

// Takes its text from the mask in the record, so it has to run after the mask was changed. Only
// channels below the dialog's channel count are named.
void SetupHold_Trigger::UpdateChannelText()
{
    QList<int> selected;
    for (int i = 0; i < m_iChannelCount && i < kMaskBytes * 8; ++i)
        if (MaskBit(*m_pRecord, i))
            selected.append(i);
    if (!Manual()) {
        // Quick mode masks are one unbroken run, so its two ends describe it. The higher channel
        // comes first, and a single channel is shown without brackets. An empty mask is shown as
        // channel 0.
        const int first = selected.isEmpty() ? 0 : selected.first();
        const int last = selected.isEmpty() ? 0 : selected.last();
        if (first == last)
            lbSignal->setText(ChannelNumberText(first));
        else
            lbSignal->setText("[" + ChannelNumberText(last) + " : " + ChannelNumberText(first) + "]");
        return;
    }
    QString text;
    for (int n = 0; n < selected.size(); ++n) {
        // The list breaks after every eighth channel: n = 8, the ninth entry, starts a new line.
        if (n > 0)
            text += (n % 8 == 0) ? QStringLiteral(",\r\n") : QStringLiteral(", ");
        text += ChannelNumberText(selected[n]);
    }
    lbSignal->setText(text);
}

QString SetupHold_Trigger::TimeText(int samples) const
{
    // 5 samples at 200 MHz are 5 x 5000 = 25000 ps. Since the period is at least 1, the product is
    // 0 only for 0 samples.
    const uint64_t ps = uint64_t(samples) * Period();
    return ps == 0 ? tr("Disabled") : FormatTimeValue(double(ps), 1, false);
}

void SetupHold_Trigger::UpdateTimeLabels()
{
    lbSetupTime->setText(TimeText(spSetupTime->value()));
    lbHoldTime->setText(TimeText(spHoldTime->value()));
}

void SetupHold_Trigger::showEvent(QShowEvent *event)
{
    VirtualSimpleTrig_UI::showEvent(event);
    // Drawn again because the label may only now have the size the layout gives it.
    DrawPreview();
}

// Paints the whole picture anew from the current widget values and the sample rate; nothing is
// kept between calls. Vertical positions come from the font height and horizontal ones from the
// width left beside the row names.
void SetupHold_Trigger::DrawPreview()
{
    if (!lbPreview || !cbClkEdge || !spSetupTime || !spHoldTime)
        return;
    // Before the first layout the label can be smaller than its minimum, so the larger of the two
    // sizes is used.
    const QSize size = lbPreview->size().expandedTo(lbPreview->minimumSize());
    QPixmap pixmap(size);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    const QFont font(QStringLiteral("Arial"), 9);
    p.setFont(font);
    const QFontMetrics fm(font);
    const int h = fm.height();
    const int a = int(1.5 * h);
    const int x0 = fm.horizontalAdvance(tr("Clock")) + 30;
    const int x1 = size.width() - 10;
    const int s = x1 - x0;
    // The height left over by two rows, the gap between them and one caption line is split evenly
    // above and below. With a height of 150 and a text height of 14, a row is 21 high, the clock
    // runs from 27 to 48 and the data row from 88 to 109.
    const int clockHigh = (size.height() - 1 - 2 * a - h - 39) / 2;
    const int clockLow = clockHigh + a;
    const int dataTop = clockLow + 40;
    const int dataBottom = dataTop + a;

    p.setPen(Qt::white);
    p.drawText(QRect(10, clockHigh, x0 - 10, a), Qt::AlignLeft | Qt::AlignVCenter, tr("Clock"));
    p.drawText(QRect(10, dataTop, x0 - 10, a), Qt::AlignLeft | Qt::AlignVCenter, tr("Data"));

    // The clock: its edge at 45 % of the span, 6 pixels wide.
    const int xe = x0 + int(0.45 * s);
    const int edge = cbClkEdge->currentData().toInt();
    p.setPen(Qt::yellow);
    auto levelLine = [&](int y, int from, int to) { p.drawLine(from, y, to, y); };
    // Either satisfies both conditions, so the rising and falling shapes are drawn over each other
    // and cross at the edge. Y grows downwards, so the high level has the smaller value.
    if (edge == kEdgeRising || edge == kEdgeEither) {
        levelLine(clockLow, x0, xe - 3);
        p.drawLine(xe - 3, clockLow, xe + 3, clockHigh);
        levelLine(clockHigh, xe + 3, x1);
    }
    if (edge == kEdgeFalling || edge == kEdgeEither) {
        levelLine(clockHigh, x0, xe - 3);
        p.drawLine(xe - 3, clockHigh, xe + 3, clockLow);
        levelLine(clockLow, xe + 3, x1);
    }

    // The data bus: two lines with crossings at 15 % and 75 % of the span.
    p.setPen(Qt::white);
    // The clock edge at 45 % lies midway between the crossings. On a span of 400 pixels they are
    // at 60 and 300, with the edge at 180.
    const int cross[2] = {x0 + int(0.15 * s), x0 + int(0.75 * s)};
    int from = x0;
    for (int c : cross) {
        // Each pass draws the level lines up to a crossing and starts the next stretch just after
        // it; the last stretch is drawn after the loop.
        levelLine(dataTop, from, c - 3);
        levelLine(dataBottom, from, c - 3);
        p.drawLine(c - 3, dataTop, c + 3, dataBottom);
        p.drawLine(c - 3, dataBottom, c + 3, dataTop);
        from = c + 3;
    }
    levelLine(dataTop, from, x1);
    levelLine(dataBottom, from, x1);

    // The windows, a sample being 0.15 s / 20 pixels wide, at most 20 samples drawn.
    const int step = int(0.15 * s) / 20;
    // On a span of 400 pixels a sample is 3 pixels wide, so 5 samples give 15 and the limit of 20
    // gives 60. Each window therefore ends well before the crossing on its side. The limit affects
    // the drawing only; captions show the full time.
    const int ks = std::min(spSetupTime->value(), 20), kh = std::min(spHoldTime->value(), 20);
    const int ws = ks * step, wh = kh * step;
    // The windows stand out 10 pixels above and below the data lines.
    const int winTop = dataTop - 10, winHeight = dataBottom - dataTop + 20;
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(Qt::red, Qt::Dense4Pattern));
    if (ks > 0)
        p.drawRect(xe - ws, winTop, ws, winHeight);
    if (kh > 0)
        p.drawRect(xe, winTop, wh, winHeight);
    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::red);
    const int captionY = winTop + winHeight + 6;
    if (ks > 0) {
        const QString text = tr("Setup Time ") + TimeText(spSetupTime->value());
        const int w = fm.horizontalAdvance(text);
        // The setup caption goes to the left of its window and the hold caption to the right,
        // which keeps them apart. A long text is held at 2 pixels from the left border.
        const int tx = std::max(2, xe - ws / 2 - w - 10);
        p.drawLine(xe - ws / 2, winTop + winHeight, xe - ws / 2, captionY + h / 2);
        p.drawLine(xe - ws / 2, captionY + h / 2, tx + w, captionY + h / 2);
        p.drawText(QRect(tx, captionY, w, h), Qt::AlignCenter, text);
    }
    if (kh > 0) {
        const QString text = tr("Hold Time ") + TimeText(spHoldTime->value());
        const int w = fm.horizontalAdvance(text);
        const int tx = xe + wh / 2 + 10;
        // The leader drops from the middle of the window to half the caption height and then runs
        // sideways to the text.
        p.drawLine(xe + wh / 2, winTop + winHeight, xe + wh / 2, captionY + h / 2);
        p.drawLine(xe + wh / 2, captionY + h / 2, tx, captionY + h / 2);
        p.drawText(QRect(tx, captionY, w, h), Qt::AlignCenter, text);
    }
    // One caption covers both windows: its line leads to the top right corner of the hatched area,
    // and the line along the top spans whichever windows are drawn.
    if (ks > 0 || kh > 0) {
        const QString text = tr("Trigger Area");
        const int w = fm.horizontalAdvance(text);
        const int tx = size.width() - w - 4;
        const int ty = winTop - h - 6;
        p.drawText(QRect(tx, ty, w, h), Qt::AlignCenter, text);
        p.drawLine(xe + (kh > 0 ? wh : 0), winTop, tx, ty + h / 2);
        p.drawLine(xe - (ks > 0 ? ws : 0), winTop, xe + (kh > 0 ? wh : 0), winTop);
    }

    // The mark for the clock edge comes last, so that it stays visible over the hatched windows.
    QPen dashed(Qt::yellow, 1, Qt::DashLine);
    p.setPen(dashed);
    p.drawLine(xe, dataTop - 20, xe, dataBottom + 20);
    // Painting must be finished before the pixmap is handed to the label.
    p.end();
    lbPreview->setPixmap(pixmap);
}
