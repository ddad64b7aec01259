/*
 * Builds the controls of the SVI2 dialog and moves their state between the boxes, the clause
 * structure and the record. The constructor makes the form, installs the clause structure and
 * family description, and then lets the base finish. Storing goes from the boxes into the clause
 * structure and from there into the encoded record; loading runs the other way. The SVT and AUX
 * switches live twice, as options of the clause structure and as flags in each condition, and the
 * click slots update the conditions.
 */
#include "core/triggers/protocol/svi2/SVI2_Trigger.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/svi2/SVI2_ClauseStruct.h"
#include "core/triggers/protocol/svi2/SVI2_TrigObj.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace jx::triggers;
using namespace jx::triggers::svi2;

namespace {
constexpr int kSvi2ScopeExtraWidth = 0;
}

void SVI2_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    // The constructor reads this slot when it calls its base, so a factory set later does not
    // change a dialog that already exists.
    FamilyPickerFactory<SVI2_Trigger>() = std::move(factory);
}

SVI2_Trigger::SVI2_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : VRTriggerDialog(callerRecord, parent, layout, kSvi2ScopeExtraWidth, FamilyPickerFactory<SVI2_Trigger>())
    , m_iChannelCount(channelCount)
{
    InitPictures();
    BuildForm();
    SetFamilyClause(std::make_unique<SVI2_ClauseStruct>(callerRecord));
    SetFamilyDescriptor(Svi2Family());
    PlaceFamilyDiagram(kEventObjectCount);
    // The lambda reads the flag through the installed clause structure, so SetFamilyClause has to
    // come before this call.
    FinishConstruction([this] { return ClauseStruct()->m_fInitialised; });
}

SVI2_Trigger::~SVI2_Trigger() = default;

SVI2_ClauseStruct *SVI2_Trigger::ClauseStruct() const
{
    // The cast is unchecked. It holds because the constructor installs an SVI2_ClauseStruct and
    // nothing else.
    return static_cast<SVI2_ClauseStruct *>(clause.get());
}

void SVI2_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("SVI2_Trigger"));
    QVBoxLayout *column = frame.column;

    auto *gbChannel = new QGroupBox(tr("Channel"), this);
    gbChannel->setObjectName(QStringLiteral("gbChannel"));
    auto *glChannel = new QGridLayout(gbChannel);
    glChannel->setObjectName(QStringLiteral("glChannel"));
    label_2 = new QLabel(tr("SVC"), gbChannel);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_3 = new QLabel(tr("SVD"), gbChannel);
    label_3->setObjectName(QStringLiteral("label_3"));
    ckSVT = new QCheckBox(tr("SVT"), gbChannel);
    ckSVT->setObjectName(QStringLiteral("ckSVT"));
    ckAUX = new QCheckBox(tr("AUX"), gbChannel);
    ckAUX->setObjectName(QStringLiteral("ckAUX"));
    // The addresses let the helper create the spin boxes and fill the four members, which are null
    // until then. The row order SVC, SVD, SVT, AUX is also the order used when the channels are
    // exchanged.
    AddSignalRows(glChannel, gbChannel, m_iChannelCount,
                  {{label_2, &spSVC, "spSVC"}, {label_3, &spSVD, "spSVD"}, {ckSVT, &spSVT, "spSVT"},
                   {ckAUX, &spAUX, "spAUX"}});
    column->addWidget(gbChannel);

    auto *gbSimpleTrig = new QGroupBox(tr("Error Trigger"), this);
    gbSimpleTrig->setObjectName(QStringLiteral("gbSimpleTrig"));
    auto *verticalLayout_8 = new QVBoxLayout(gbSimpleTrig);
    ckTrigSVDErr = new QCheckBox(tr("SVD Packet Error"), gbSimpleTrig);
    ckTrigSVDErr->setObjectName(QStringLiteral("ckTrigSVDErr"));
    ckTrigSVTErr = new QCheckBox(tr("SVT Packet Error"), gbSimpleTrig);
    ckTrigSVTErr->setObjectName(QStringLiteral("ckTrigSVTErr"));
    verticalLayout_8->addWidget(ckTrigSVDErr);
    verticalLayout_8->addWidget(ckTrigSVTErr);
    column->addWidget(gbSimpleTrig);

    EndFamilyForm(frame);
}

void SVI2_Trigger::on_ckSVT_clicked(bool checked)
{
    spSVT->setEnabled(checked);
    // The conditions keep their own line flag, so the switch has to reach all eight, whether or
    // not they are in use.
    for (int n = 0; n < kEventObjectCount; ++n)
        ClauseStruct()->Condition(n)->SetSvtEnabled(checked);
}

void SVI2_Trigger::on_ckAUX_clicked(bool checked)
{
    spAUX->setEnabled(checked);
    for (int n = 0; n < kEventObjectCount; ++n)
        ClauseStruct()->Condition(n)->SetAuxEnabled(checked);
}

bool SVI2_Trigger::ExchangeSettings(bool toRecord)
{
    SVI2_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        ExchangeClauses(true);
        ExchangeSignalBoxes({spSVC, spSVD, spSVT, spAUX}, true);
        family->m_fSvtOption = ckSVT->isChecked();
        family->m_fSvdError = ckTrigSVDErr->isChecked();
        family->m_fSvtError = ckTrigSVTErr->isChecked();
        family->m_fSvtUsed = ckSVT->isChecked();
        family->m_fAuxUsed = ckAUX->isChecked();
        // Encoding comes last because it works from the clause structure, which the lines above
        // have just brought up to date.
        StoreEncodedSettings(*this, *family, family->m_fInitialised);
        return true;
    }
    // Decoding fills the clause structure first; the boxes below are then set from its fields.
    DecodeFamilySettings({spSVC, spSVD, spSVT, spAUX});
    // Byte 112 decides the SVT box; setting the boxes runs no click slot.
    ckSVT->setChecked(family->m_fSvtUsed);
    ckTrigSVDErr->setChecked(family->m_fSvdError);
    ckTrigSVTErr->setChecked(family->m_fSvtError);
    ckAUX->setChecked(family->m_fAuxUsed);
    StoreEncodeSampleRate(true, record);
    return true;
}

void SVI2_Trigger::ResetRecordChannels(ClauseTrigRecord *target, const int *channels, int count)
{
    if (!target)
        return;
    // The clear has to come first, since it would wipe the SVT flag, channels and capture bit
    // written below.
    ClearWithMark(*target);
    kit::RecordView view(*target);
    view.SetU8(kSvtUsedOffset, 1);
    // A null array or a short count gives channel 0 for the rest: a count of 1 with first channel
    // 6 stores 6, 0, 0, 0.
    for (int i = 0; i < kSignalCount; ++i)
        view.SetI32(kSvcOffset + 4 * i, channels && i < count ? channels[i] : 0);
    target->captureFlags |= 1u;
}

void SVI2_Trigger::ApplyDefaults()
{
    spSVC->setValue(0);
    spSVD->setValue(1);
    spSVT->setValue(2);
    spAUX->setValue(3);
    ckSVT->setChecked(true);
    ckTrigSVDErr->setChecked(false);
    ckTrigSVTErr->setChecked(false);
    ckAUX->setChecked(false);
    // setChecked emits no clicked signal, so on_ckAUX_clicked does not run and the selector is
    // disabled by hand.
    spAUX->setEnabled(false);
    ResetClauses();
}
