/*
 * Runs the HID over I2C trigger dialog and turns its settings into a trigger record and a firmware
 * block. The clause structure sits between the controls and the caller's record: storing fills the
 * structure from the controls, encodes it and copies the result out, while loading decodes the
 * structure before the controls are filled. BuildFwBlock reads the record, not the controls, so
 * settings must be stored before a block can reflect them. ResetRecord and MakeDefaultRecord work
 * on a record passed to them and use no controls.
 */
#include "core/triggers/hidi2c/HIDoverI2C_Trigger.h"

#include "common/pictures/Pictures.h"
#include "common/triggers/I2CFamilyRecord.h"
#include "common/triggers/ProtocolFwBlock.h"
#include "core/triggers/hidi2c/HIDoverI2C_ClauseStruct.h"
#include "core/triggers/i2c/I2CChannelPicker.h"
#include "core/triggers/i2c/I2C_ClauseStruct.h"
#include "ui_HIDoverI2C_Trigger.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::i2crec;

namespace {

constexpr uint64_t kDefaultRecordRate = 200000000;

int32_t ChannelOf(const ClauseTrigRecord &record, int offset)
{
    int32_t channel = 0;
    std::memcpy(&channel, RecordBytes(record) + offset, 4);
    return channel;
}

void PutChannel(ClauseTrigRecord &record, int offset, int32_t channel)
{
    std::memcpy(RecordBytes(record) + offset, &channel, 4);
}

} // namespace

HIDoverI2C_Trigger::HIDoverI2C_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent)
    : VirtualClauseTrig_UI(callerRecord, parent)
    , ui(std::make_unique<Ui::HIDoverI2C_Trigger>())
    , m_iChannelCount(std::max(1, channelCount))
{
    InitPictures();
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The structure must be in place before the diagram is set up, since the size hint of its
    // first condition's editor is passed to SetupClauseUI.
    SetClause(std::make_unique<HIDoverI2C_ClauseStruct>(callerRecord));

    m_pSclPicker = CreateTrigChannelPicker(this);
    m_pSdaPicker = CreateTrigChannelPicker(this);
    auto *diagramWidget = new QWidget(ui->gbClauseTrig);
    diagramWidget->move(0, 0);
    QWidget *editor = ClauseStruct()->GetObject(0)->Editor();
    SetupClauseUI(diagramWidget, kEventObjectCount, editor->sizeHint(), 0, false);
    ui->gbClauseTrig->setFixedSize(diagramWidget->size());
    diagramWidget->installEventFilter(this);

    ui->raI2CPort->hide();
    ui->raLaPort->hide();
    ui->spSCK->hide();
    ui->spSDA->hide();
    for (QSpinBox *picker : {m_pSclPicker, m_pSdaPicker}) {
        picker->setFont(font());
        // The range must be set before ExchangeSettings loads the channels, because a spin box
        // clamps its value: with 16 channels it holds 0 to 15, and a stored 20 would show as 15. A
        // channel count below 1 counts as 1.
        picker->setRange(0, m_iChannelCount - 1);
    }
    ui->hlSCK->addWidget(m_pSclPicker);
    ui->hlSDA->addWidget(m_pSdaPicker);

    ExchangeSettings(false);
    // When decoding leaves m_fValid false, the dialog opens on its defaults in place of the
    // decoded values.
    if (!ClauseStruct()->m_fValid)
        on_bnDefault_clicked();
    SetOkButton(clause.get(), ui->bnOK);
}

HIDoverI2C_Trigger::~HIDoverI2C_Trigger() = default;

HIDoverI2C_ClauseStruct *HIDoverI2C_Trigger::ClauseStruct() const
{
    return static_cast<HIDoverI2C_ClauseStruct *>(clause.get());
}

bool HIDoverI2C_Trigger::eventFilter(QObject *watched, QEvent *event)
{
    // The group box has a fixed size and is the diagram's parent, so it must follow each resize or
    // it would cut the diagram off.
    if (watched == diagram && event->type() == QEvent::Resize)
        ui->gbClauseTrig->setFixedSize(diagram->size());
    return VirtualClauseTrig_UI::eventFilter(watched, event);
}

void HIDoverI2C_Trigger::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DrawStateDiagram(painter);
}

void HIDoverI2C_Trigger::UpdatePortState()
{
    const bool la = ui->raLaPort->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{ui->lbSCK, ui->lbSDA, ui->spSCK, ui->spSDA, m_pSclPicker,
                                                       m_pSdaPicker})
        w->setEnabled(la);
}

bool HIDoverI2C_Trigger::ExchangeSettings(bool toRecord)
{
    HIDoverI2C_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        ExchangeClauses(true);
        family->m_fPortMapping = ui->raI2CPort->isChecked();
        family->SetSignalChannel(0, m_pSclPicker->value());
        family->SetSignalChannel(1, m_pSdaPicker->value());
        family->m_fSimple[0] = false;
        family->m_fSimple[1] = ui->ckStart->isChecked();
        family->m_fSimple[2] = ui->ckRStart->isChecked();
        family->m_fSimple[3] = ui->ckStop->isChecked();
        family->m_fSimple[4] = ui->ckACK->isChecked();
        family->m_fSimple[5] = ui->ckNACK->isChecked();
        family->SetVersion(kClauseLayoutVersionEncoded);
        // Encodes what the structure holds at this moment, so the controls must all have been read
        // before it.
        family->EncodeProtocol(true);
        family->m_fValid = true;
        // Without a caller's record the settings stay in the structure alone.
        if (record) {
            family->CopyRecordOut(record);
            StoreEncodeSampleRate(false, record);
        }
        return true;
    }
    // Decoding comes first, as the controls are filled from what it leaves in the structure.
    family->EncodeProtocol(false);
    ExchangeClauses(false);
    ui->raI2CPort->setChecked(family->m_fPortMapping);
    ui->raLaPort->setChecked(!family->m_fPortMapping);
    m_pSclPicker->setValue(family->GetSignalChannel(0));
    m_pSdaPicker->setValue(family->GetSignalChannel(1));
    family->m_fSimple[0] = false;
    ui->ckStart->setChecked(family->m_fSimple[1]);
    ui->ckRStart->setChecked(family->m_fSimple[2]);
    ui->ckStop->setChecked(family->m_fSimple[3]);
    ui->ckACK->setChecked(family->m_fSimple[4]);
    ui->ckNACK->setChecked(family->m_fSimple[5]);
    // setChecked emits no clicked signal, so the port slots did not run and the enabled state of
    // the pickers is set here.
    UpdatePortState();
    return true;
}

std::unique_ptr<uint8_t[]> HIDoverI2C_Trigger::BuildFwBlock()
{
    auto block = std::make_unique<uint8_t[]>(kFwBlockSize);
    std::memset(block.get(), 0, kFwBlockSize);
    // Without a record the block is all zeros and usedChannels keeps its former value.
    if (!record)
        return block;
    const int32_t scl = ChannelOf(*record, kSclOffset);
    const int32_t sda = ChannelOf(*record, kSdaOffset);
    block[kProtocolFwChannelMapOffset] = uint8_t(RemapTrigChannel(scl, mode, mode));
    block[kProtocolFwChannelMapOffset + 1] = uint8_t(RemapTrigChannel(sda, mode, mode));
    PackI2CFamilyRecord(record, block.get() + kProtocolFwHeaderSize, kFwBlockSize - kProtocolFwHeaderSize);
    // The block carries remapped channels, while usedChannels gets the numbers as the record holds
    // them.
    usedChannels = {scl, sda};
    return block;
}

void HIDoverI2C_Trigger::ResetRecord(ClauseTrigRecord *target, bool portMapping)
{
    if (!target)
        return;
    std::memset(target, 0, sizeof *target);
    std::memcpy(target, &kClauseRecordResetHeader, 4);
    uint8_t *bytes = RecordBytes(*target);
    // Flag 1 is the Start event, so a reset record has 0x20 set in this byte.
    bytes[kSimpleOffset] |= kSimpleBits[1];
    PutChannel(*target, kSclOffset, 0);
    PutChannel(*target, kSdaOffset, 1);
    bytes[kPortMappingOffset] = portMapping ? 1 : 0;
}

void HIDoverI2C_Trigger::MakeDefaultRecord(ClauseTrigRecord *target)
{
    const int32_t channels[2] = {0, 1};
    MakeDefaultRecord(target, channels, false);
}

// Differs from ResetRecord in that it also stores a sample rate, 200000000, and takes the channels
// from the caller; a null channels pointer gives SCL 0 and SDA 1.
void HIDoverI2C_Trigger::MakeDefaultRecord(ClauseTrigRecord *target, const int32_t channels[2], bool portMapping)
{
    if (!target)
        return;
    std::memset(target, 0, sizeof *target);
    std::memcpy(target, &kClauseRecordResetHeader, 4);
    uint8_t *bytes = RecordBytes(*target);
    bytes[kSimpleOffset] |= kSimpleBits[1];
    bytes[kPortMappingOffset] = portMapping ? 1 : 0;
    target->encodeSampleRate = kDefaultRecordRate;
    PutChannel(*target, kSclOffset, channels ? channels[0] : 0);
    PutChannel(*target, kSdaOffset, channels ? channels[1] : 1);
}

bool HIDoverI2C_Trigger::IsPortMapping()
{
    return clause && ClauseStruct()->m_fPortMapping;
}

QStringList HIDoverI2C_Trigger::GetMappingNames()
{
    return {QStringLiteral("SCL"), QStringLiteral("SDA")};
}

void HIDoverI2C_Trigger::on_bnDefault_clicked()
{
    ui->raLaPort->setChecked(true);
    m_pSclPicker->setValue(0);
    m_pSdaPicker->setValue(1);
    // The simple events are all switched off here, Start included, whereas ResetRecord and
    // MakeDefaultRecord switch Start on.
    for (QCheckBox *box : {ui->ckStart, ui->ckRStart, ui->ckStop, ui->ckACK, ui->ckNACK})
        box->setChecked(false);
    UpdatePortState();
    ResetClauses();
}

void HIDoverI2C_Trigger::on_bnOK_clicked()
{
    RebuildRecord();
    accept();
}

void HIDoverI2C_Trigger::on_bnCancel_clicked()
{
    reject();
}

void HIDoverI2C_Trigger::on_raLaPort_clicked()
{
    UpdatePortState();
}

void HIDoverI2C_Trigger::on_raI2CPort_clicked()
{
    UpdatePortState();
}
