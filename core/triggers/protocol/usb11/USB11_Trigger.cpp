#include "core/triggers/protocol/usb11/USB11_Trigger.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/usb11/USB11_ClauseStruct.h"
#include "core/triggers/protocol/usb11/USB11_TrigObj.h"
#include "core/triggers/protocol/usb11/USB11_TrigObjWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace jx::triggers;
using namespace jx::triggers::usb11;

namespace {

constexpr int kUsb11Conditions = 8;
constexpr uint64_t kUsb11DefaultTimingRate = 200000000;
constexpr int32_t kUsb11LowSpeedBitRate = 1500000;

const kit::FamilyDescriptor &Usb11Family()
{
    static const kit::FamilyDescriptor family{
        kFwBlockSize,
        {kDpOffset, kDnOffset},
        {0, 1},
        {{kSpbOffset, 8}, {kEntryOffset, kEntrySize * kEventObjectCount}},
    };
    return family;
}

} // namespace

void USB11_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    FamilyPickerFactory<USB11_Trigger>() = std::move(factory);
}

USB11_Trigger::USB11_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : ProtocolTriggerDialog(callerRecord, parent, layout, 0, FamilyPickerFactory<USB11_Trigger>())
    , m_iChannelCount(channelCount)
{
    InitPictures();
    BuildForm();
    SetFamilyClause(std::make_unique<USB11_ClauseStruct>(callerRecord));
    SetFamilyDescriptor(Usb11Family());
    m_pDp = CreateChannelBox(groupBox_3, m_iChannelCount);
    m_pDn = CreateChannelBox(groupBox_3, m_iChannelCount);
    for (QSpinBox *form : {spDp, spDn}) {
        form->setRange(0, kit::LastChannel(m_iChannelCount));
        form->hide();
    }
    m_pDpRow->addWidget(m_pDp);
    m_pDnRow->addWidget(m_pDn);
    PlaceFamilyDiagram(kUsb11Conditions);
    cbSpeed->addItems({tr("Full Speed"), tr("Low Speed")});
    FinishConstruction([this] { return ClauseStruct()->m_fInitialised; });
}

USB11_Trigger::~USB11_Trigger() = default;

USB11_ClauseStruct *USB11_Trigger::ClauseStruct() const
{
    return static_cast<USB11_ClauseStruct *>(clause.get());
}

void USB11_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("USB11_Trigger"));
    QVBoxLayout *column = frame.column;
    const QFont groupFont(QStringLiteral("Arial"), 9);

    groupBox_3 = new QGroupBox(tr("Channel"), this);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    groupBox_3->setFont(groupFont);
    auto *channelLayout = new QVBoxLayout(groupBox_3);
    auto addRow = [&](QLabel *&label, QSpinBox *&box, const char *name, const char *text, const char *boxName) {
        auto *row = new QHBoxLayout;
        label = new QLabel(QString::fromLatin1(text), groupBox_3);
        label->setObjectName(QString::fromLatin1(name));
        box = new QSpinBox(groupBox_3);
        box->setObjectName(QString::fromLatin1(boxName));
        row->addWidget(label);
        row->addWidget(box);
        channelLayout->addLayout(row);
        return row;
    };
    m_pDpRow = addRow(lbDp, spDp, "lbDp", "Dp", "spDp");
    m_pDnRow = addRow(lbDn, spDn, "lbDn", "Dn", "spDn");
    column->addWidget(groupBox_3);

    auto *groupBox = new QGroupBox(tr("USB Speed"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setFont(groupFont);
    auto *speedLayout = new QHBoxLayout(groupBox);
    speedLayout->setSpacing(1);
    speedLayout->setContentsMargins(9, 9, 5, 9);
    cbSpeed = new QComboBox(groupBox);
    cbSpeed->setObjectName(QStringLiteral("cbSpeed"));
    cbSpeed->setMaxCount(10);
    speedLayout->addWidget(cbSpeed);
    column->addWidget(groupBox);

    struct Check
    {
        QCheckBox **box;
        const char *name;
        const char *text;
    };
    auto addChecks = [&](QGroupBox *box, std::initializer_list<Check> checks) {
        auto *layout = new QVBoxLayout(box);
        for (const Check &c : checks) {
            *c.box = new QCheckBox(tr(c.text), box);
            (*c.box)->setObjectName(QString::fromLatin1(c.name));
            layout->addWidget(*c.box);
        }
        column->addWidget(box);
    };
    gbSimpleTrig = new QGroupBox(tr("Simple Trigger"), this);
    gbSimpleTrig->setObjectName(QStringLiteral("gbSimpleTrig"));
    gbSimpleTrig->setFont(groupFont);
    gbSimpleTrig->setCheckable(false);
    addChecks(gbSimpleTrig, {{&ckStartFrame, "ckStartFrame", QT_TR_NOOP("Start of frame")},
                             {&ckEndFrame, "ckEndFrame", QT_TR_NOOP("End of frame")},
                             {&ckSe0Frame, "ckSe0Frame", QT_TR_NOOP("SE0")},
                             {&ckBusIdle, "ckBusIdle", QT_TR_NOOP("Bus Idle")},
                             {&ckIdleState, "ckIdleState", QT_TR_NOOP("Idle State")}});
    auto *groupBox_2 = new QGroupBox(tr("Error Trigger"), this);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    groupBox_2->setFont(groupFont);
    addChecks(groupBox_2, {{&ckPidErr, "ckPidErr", QT_TR_NOOP("PID Error")},
                           {&ckCRC5Err, "ckCRC5Err", QT_TR_NOOP("CRC5 Error")},
                           {&ckCRC16Err, "ckCRC16Err", QT_TR_NOOP("CRC16 Error")},
                           {&ckEopError, "ckEopError", QT_TR_NOOP("EOP Error")},
                           {&ckBitstuffErr, "ckBitstuffErr", QT_TR_NOOP("Bit Stuff Error")}});

    EndFamilyForm(frame);
}

QList<QCheckBox *> USB11_Trigger::EventBoxes() const
{
    return {ckBitstuffErr, ckBusIdle, ckCRC5Err, ckCRC16Err, ckEndFrame,
            ckEopError,    ckIdleState, ckPidErr, ckSe0Frame, ckStartFrame};
}

bool USB11_Trigger::ExchangeSettings(bool toRecord)
{
    USB11_ClauseStruct *family = ClauseStruct();
    const QList<QCheckBox *> boxes = EventBoxes();
    if (toRecord) {
        ExchangeClauses(true);
        family->SetSignalChannel(0, m_pDp->value());
        family->SetSignalChannel(1, m_pDn->value());
        uint16_t events = uint16_t(family->m_uEvents & ~0x7FFu);
        for (int bit = 0; bit < boxes.size(); ++bit)
            if (boxes[bit]->isChecked())
                events |= uint16_t(1u << bit);
        if (cbSpeed->currentIndex() == 0)
            events |= kFullSpeed;
        family->m_uEvents = events;
        StoreEncodedSettings(*this, *family, family->m_fInitialised);
        return true;
    }
    family->EncodeProtocol(false);
    for (int n = 0; n < kEventObjectCount; ++n)
        family->GetObject(n)->UpdateEditor();
    ExchangeClauses(false);
    m_pDp->setValue(family->GetSignalChannel(0));
    m_pDn->setValue(family->GetSignalChannel(1));
    for (int bit = 0; bit < boxes.size(); ++bit)
        boxes[bit]->setChecked((family->m_uEvents >> bit) & 1u);
    cbSpeed->setCurrentIndex((family->m_uEvents & kFullSpeed) ? 0 : 1);
    StoreEncodeSampleRate(true, record);
    return true;
}

void USB11_Trigger::ResetRecord(ClauseTrigRecord *target, bool)
{
    if (!target)
        return;
    const double rate = double(target->sampleRate);
    ClearWithMark(*target);
    kit::RecordView view(*target);
    view.SetBit(kSpeedOffset, 1, true);
    view.SetBit(kEventOffset, 6, true);
    view.SetI32(kDpOffset, 0);
    view.SetI32(kDnOffset, 1);
    WriteBitTiming(*target, rate);
    // The sample rate stays 0: the caller writes its own back.
}

void USB11_Trigger::UpdateTiming()
{
    UpdateTiming(record);
}

void USB11_Trigger::UpdateTiming(ClauseTrigRecord *target)
{
    if (target)
        WriteBitTiming(*target, double(int64_t(target->sampleRate)));
}

void USB11_Trigger::MakeDefaultRecord(ClauseTrigRecord *)
{
    // The default needs the protocol analyser's channels and bit rate: see the static form.
}

void USB11_Trigger::MakeDefaultRecord(ClauseTrigRecord *target, const int32_t *channels, int32_t bitRate)
{
    if (!target)
        return;
    const double rate = double(target->sampleRate);
    ClearWithMark(*target);
    kit::RecordView view(*target);
    view.SetI32(kDpOffset, channels ? int32_t(uint16_t(channels[0])) : 0);
    view.SetI32(kDnOffset, channels ? int32_t(uint16_t(channels[1])) : 1);
    view.SetBit(kEventOffset, 6, true);
    target->encodeSampleRate = kUsb11DefaultTimingRate;
    WriteBitTiming(*target, rate);
    // Exactly one speed bit, as the dialog's own save writes it.
    const bool full = bitRate > kUsb11LowSpeedBitRate;
    view.SetBit(kSpeedOffset, 1, full);
    view.SetBit(kSpeedOffset, 0, !full);
}

void USB11_Trigger::ApplyDefaults()
{
    m_pDp->setValue(0);
    m_pDn->setValue(1);
    cbSpeed->setCurrentIndex(0);
    for (QCheckBox *box : EventBoxes())
        box->setChecked(false);
    ResetClauses();
}
