#include "core/triggers/protocol/i2c/I2CFamilyTrigger.h"

#include "common/pictures/Pictures.h"
#include "common/triggers/I2CFamilyRecord.h"
#include "common/triggers/ProtocolFwBlock.h"
#include "core/triggers/clause/dialog/ClauseDialogParts.h"
#include "core/triggers/protocol/i2c/I2CChannelPicker.h"
#include "core/triggers/protocol/i2c/I2CFamilyClauseStruct.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QIcon>
#include <QPushButton>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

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

// A cleared record with the reset header, the Start event and the port-mapping byte.
void StartFamilyRecord(ClauseTrigRecord &target, bool portMapping)
{
    std::memset(&target, 0, sizeof target);
    std::memcpy(&target, &kClauseRecordResetHeader, 4);
    uint8_t *bytes = RecordBytes(target);
    bytes[kSimpleOffset] |= kSimpleBits[1];
    bytes[kPortMappingOffset] = portMapping ? 1 : 0;
}

} // namespace

I2CFamilyTrigger::I2CFamilyTrigger(LPTRIG callerRecord, int channelCount, QWidget *parent, ClauseDialogLayout layout,
                                   int scopeExtraWidth)
    : ProtocolTriggerDialog(callerRecord, parent, layout, scopeExtraWidth, FamilyPickerFactory<I2CFamilyTrigger>())
    , m_iChannelCount(std::max(1, channelCount))
{
    InitPictures();
}

void I2CFamilyTrigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    SetTrigChannelPickerFactory(std::move(factory));
}

void I2CFamilyTrigger::SetupFamilyForm(const I2CFamilyTriggerForm &form, std::unique_ptr<I2CFamilyClauseStruct> structure,
                                       const QFont &pickerFont)
{
    m_form = form;
    gbClauseTrig = form.gbClauseTrig;
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    SetClause(std::move(structure));

    m_pSclPicker = CreateTrigChannelPicker(this);
    m_pSdaPicker = CreateTrigChannelPicker(this);
    PlaceDiagramInBox(*this, m_form.gbClauseTrig, kEventObjectCount,
                      FamilyStruct()->GetObject(0)->Editor()->sizeHint());

    m_form.raI2CPort->hide();
    m_form.raLaPort->hide();
    m_form.spSCK->hide();
    m_form.spSDA->hide();
    for (QSpinBox *picker : {m_pSclPicker, m_pSdaPicker}) {
        picker->setFont(pickerFont);
        picker->setRange(0, m_iChannelCount - 1);
    }
    m_form.hlSCK->addWidget(m_pSclPicker);
    m_form.hlSDA->addWidget(m_pSdaPicker);
}

I2CFamilyClauseStruct *I2CFamilyTrigger::FamilyStruct() const
{
    return static_cast<I2CFamilyClauseStruct *>(clause.get());
}

QGroupBox *I2CFamilyTrigger::AddPortChannelGroup(QVBoxLayout *column, I2CFamilyTriggerForm &form,
                                                 const QString &title, const QString &portText, const QString &laPortText,
                                                 const QString &sclText, const QString &sdaText, int rowIndent)
{
    auto *group = new QGroupBox(title, this);
    group->setObjectName(QStringLiteral("groupBox_3"));
    auto *channels = new QVBoxLayout(group);
    form.raI2CPort = new QRadioButton(portText, group);
    form.raI2CPort->setObjectName(QStringLiteral("raI2CPort"));
    form.raLaPort = new QRadioButton(laPortText, group);
    form.raLaPort->setObjectName(QStringLiteral("raLaPort"));
    channels->addWidget(form.raI2CPort);
    channels->addWidget(form.raLaPort);
    const auto row = [&](QHBoxLayout *&layoutOut, QLabel *&label, QSpinBox *&spin, const QString &text,
                         const char *labelName, const char *spinName) {
        layoutOut = new QHBoxLayout;
        if (rowIndent >= 0)
            layoutOut->setContentsMargins(rowIndent, 0, 0, 0);
        label = new QLabel(text, group);
        label->setObjectName(QLatin1String(labelName));
        spin = new QSpinBox(group);
        spin->setObjectName(QLatin1String(spinName));
        layoutOut->addWidget(label);
        layoutOut->addWidget(spin);
        channels->addLayout(layoutOut);
    };
    row(form.hlSCK, form.lbSCK, form.spSCK, sclText, "lbSCK", "spSCK");
    row(form.hlSDA, form.lbSDA, form.spSDA, sdaText, "lbSDA", "spSDA");
    column->addWidget(group);
    return group;
}

void I2CFamilyTrigger::UseScopeButtonIcons()
{
    UseScopeButtonIcons(bnDefault, bnOK, bnCancel);
}

void I2CFamilyTrigger::UseScopeLook(QPushButton *defaults, QPushButton *ok, QPushButton *cancel)
{
    setFont(QFont(QStringLiteral("Arial"), 9));
    UseScopeButtonIcons(defaults, ok, cancel);
}

void I2CFamilyTrigger::UseScopeButtonIcons(QPushButton *defaults, QPushButton *ok, QPushButton *cancel)
{
    defaults->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnDefault.png")));
    ok->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnOK.png")));
    cancel->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnCancel.png")));
}

void I2CFamilyTrigger::ClearClockStretchChecks(ClockStretchSettings &checks)
{
    checks.clockStretchCheck = false;
    checks.timeoutCheck = false;
    checks.violationCheck = false;
}

void I2CFamilyTrigger::EnableStretchingSettings(QAbstractButton *settings, bool on, ClockStretchSettings &checks)
{
    settings->setEnabled(on);
    if (!on)
        ClearClockStretchChecks(checks);
}

void I2CFamilyTrigger::FinishStretchingForm(QAbstractButton *settings, ClockStretchSettings &checks,
                                            const bool &stretchingOn, bool connectSlots)
{
    if (connectSlots)
        QMetaObject::connectSlotsByName(this);
    ExchangeSettings(false);
    if (!FamilyStruct()->m_fValid) {
        ClearClockStretchChecks(checks);
        ApplyDefaults();
    }
    EnableStretchingSettings(settings, stretchingOn, checks);
    SetOkButton(clause.get(), bnOK);
}

void I2CFamilyTrigger::UpdatePortState()
{
    const bool la = m_form.raLaPort->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{m_form.lbSCK, m_form.lbSDA, m_form.spSCK, m_form.spSDA,
                                                       m_pSclPicker, m_pSdaPicker})
        w->setEnabled(la);
}

bool I2CFamilyTrigger::ExchangeSettings(bool toRecord)
{
    I2CFamilyClauseStruct *family = FamilyStruct();
    QCheckBox *const simple[I2CFamilyClauseStruct::kSimpleFlags] = {nullptr,       m_form.ckStart, m_form.ckRStart,
                                                                    m_form.ckStop, m_form.ckACK,   m_form.ckNACK};
    if (toRecord) {
        ExchangeClauses(true);
        family->m_fPortMapping = m_form.raI2CPort->isChecked();
        family->SetSignalChannel(0, m_pSclPicker->value());
        family->SetSignalChannel(1, m_pSdaPicker->value());
        family->m_fSimple[0] = false;
        for (int f = 1; f < I2CFamilyClauseStruct::kSimpleFlags; ++f)
            family->m_fSimple[f] = simple[f]->isChecked();
        ExchangeFamilyControls(true);
        StoreEncodedSettings(*this, *family, family->m_fValid);
        return true;
    }
    family->EncodeProtocol(false);
    ExchangeClauses(false);
    m_form.raI2CPort->setChecked(family->m_fPortMapping);
    m_form.raLaPort->setChecked(!family->m_fPortMapping);
    m_pSclPicker->setValue(family->GetSignalChannel(0));
    m_pSdaPicker->setValue(family->GetSignalChannel(1));
    family->m_fSimple[0] = false;
    for (int f = 1; f < I2CFamilyClauseStruct::kSimpleFlags; ++f)
        simple[f]->setChecked(family->m_fSimple[f]);
    ExchangeFamilyControls(false);
    UpdatePortState();
    return true;
}

std::unique_ptr<uint8_t[]> I2CFamilyTrigger::BuildFwBlock()
{
    return PackFamilyFwBlock();
}

std::unique_ptr<uint8_t[]> I2CFamilyTrigger::PackFamilyFwBlock()
{
    auto block = std::make_unique<uint8_t[]>(kFwBlockSize);
    std::memset(block.get(), 0, kFwBlockSize);
    if (!record)
        return block;
    const int32_t scl = ChannelOf(*record, kSclOffset);
    const int32_t sda = ChannelOf(*record, kSdaOffset);
    block[kProtocolFwChannelMapOffset] = uint8_t(RemapTrigChannel(scl, mode, mode));
    block[kProtocolFwChannelMapOffset + 1] = uint8_t(RemapTrigChannel(sda, mode, mode));
    PackI2CFamilyRecord(record, block.get() + kProtocolFwHeaderSize, kFwBlockSize - kProtocolFwHeaderSize);
    if (Layout() != ClauseDialogLayout::Scope)
        usedChannels = {scl, sda};
    return block;
}

QList<int> I2CFamilyTrigger::GetUsedChannels()
{
    const ClauseTrigRecord &source = record ? *record : *WorkingRecord();
    return {ChannelOf(source, kSclOffset), ChannelOf(source, kSdaOffset)};
}

void I2CFamilyTrigger::RefreshTimeoutCount(uint32_t timeoutNs)
{
    if (!record || !clause)
        return;
    uint8_t *bytes = RecordBytes(*record);
    uint32_t word = 0;
    std::memcpy(&word, bytes + kClkStretchWordOffset, 4);
    if (!(word & kWordTimeout))
        return;
    const uint32_t period = uint32_t(SamplePeriodNs(StoredSampleRate(clause->m_Record.sampleRate)));
    if (timeoutNs != period * (word >> kWordCountShift)) {
        word = (word & 0xFFu) | (timeoutNs / period) << kWordCountShift;
        std::memcpy(bytes + kClkStretchWordOffset, &word, 4);
    }
}

void I2CFamilyTrigger::ResetRecord(ClauseTrigRecord *target, bool portMapping)
{
    if (!target)
        return;
    StartFamilyRecord(*target, portMapping);
    PutChannel(*target, kSclOffset, 0);
    PutChannel(*target, kSdaOffset, 1);
}

void I2CFamilyTrigger::MakeDefaultRecord(ClauseTrigRecord *target)
{
    const int32_t channels[2] = {0, 1};
    MakeDefaultRecord(target, channels, false);
}

void I2CFamilyTrigger::MakeDefaultRecord(ClauseTrigRecord *target, const int32_t channels[2], bool portMapping)
{
    if (!target)
        return;
    StartFamilyRecord(*target, portMapping);
    target->encodeSampleRate = kDefaultRecordRate;
    PutChannel(*target, kSclOffset, channels ? channels[0] : 0);
    PutChannel(*target, kSdaOffset, channels ? channels[1] : 1);
}

bool I2CFamilyTrigger::IsPortMapping()
{
    return clause && FamilyStruct()->m_fPortMapping;
}

QStringList I2CFamilyTrigger::GetMappingNames()
{
    return {QStringLiteral("SCL"), QStringLiteral("SDA")};
}

void I2CFamilyTrigger::DefaultFamilyControls()
{
    m_form.raLaPort->setChecked(true);
    m_pSclPicker->setValue(0);
    m_pSdaPicker->setValue(1);
    for (QCheckBox *box : {m_form.ckStart, m_form.ckRStart, m_form.ckStop, m_form.ckACK, m_form.ckNACK})
        box->setChecked(false);
}

void I2CFamilyTrigger::on_raLaPort_clicked()
{
    UpdatePortState();
}

void I2CFamilyTrigger::on_raI2CPort_clicked()
{
    UpdatePortState();
}
