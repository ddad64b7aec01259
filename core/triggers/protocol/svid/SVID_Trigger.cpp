/*
 * Runs the SVID trigger dialog: it builds the form, moves the settings between the widgets, the
 * clause structure and the record, and fills records with defaults. The clause structure owns the
 * working settings, and the eight conditions in it must be told whenever the Alert or AUX option
 * changes. On OK, AcceptSettings notes the Ctrl state, and a store through ExchangeSettings uses
 * it to choose between the clause tabs' program and the fixed one.
 */
#include "core/triggers/protocol/svid/SVID_Trigger.h"

#include "common/pictures/Pictures.h"
#include "core/seams/KeyboardModifiers.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/svid/SVID_ClauseStruct.h"
#include "core/triggers/protocol/svid/SVID_TrigObj.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::svid;

namespace {
constexpr int kSvidScopeExtraWidth = 0;
// Touched on the GUI thread only, at every OK of an SVID dialog.
bool g_ctrlHeldAtOk = false;
} // namespace

void SVID_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    // Set this before a dialog is built: the constructor hands the current factory to its base
    // class.
    FamilyPickerFactory<SVID_Trigger>() = std::move(factory);
}

bool SVID_Trigger::CtrlHeldAtLastOk()
{
    return g_ctrlHeldAtOk;
}

void SVID_Trigger::WriteCtrlProgram(ClauseTrigRecord &target)
{
    kit::RecordView view(target);
    // Clears bytes 240 to 327, so the signal channels from byte 329, the conditions from 360 and
    // the enable bits in 231 keep their contents. It must come before the writes below, which fill
    // part of the same range.
    std::memset(view.Bytes() + 240, 0, 88);
    view.SetU8(243, 0x01);
    view.SetU8(244, 0x01);
    view.SetU16(245, 0x0020);
    view.SetU8(251, 0x02);
    view.SetU16(252, 0x0010);
    view.SetU8(254, 0x04);
    view.SetU16(255, 0x0230);
    view.SetU8(257, 0x02);
}

SVID_Trigger::SVID_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : VRTriggerDialog(callerRecord, parent, layout, kSvidScopeExtraWidth, FamilyPickerFactory<SVID_Trigger>())
    , m_iChannelCount(channelCount)
{
    InitPictures();
    BuildForm();
    // ClauseStruct() casts what is set here, so nothing may use it earlier. The form comes first
    // because the steps after it work on its widgets.
    SetFamilyClause(std::make_unique<SVID_ClauseStruct>(callerRecord));
    SetFamilyDescriptor(SvidFamily());
    PlaceFamilyDiagram(kEventObjectCount);
    FinishConstruction([this] { return ClauseStruct()->m_fInitialised; });
    // The conditions' Alert rows follow the dialog's Alert option (a fresh record: in use).
    for (int n = 0; n < kEventObjectCount; ++n)
        ClauseStruct()->Condition(n)->SetAlertEnabled(ckAlert->isChecked());
}

SVID_Trigger::~SVID_Trigger() = default;

SVID_ClauseStruct *SVID_Trigger::ClauseStruct() const
{
    return static_cast<SVID_ClauseStruct *>(clause.get());
}

void SVID_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("SVID_Trigger"));
    QVBoxLayout *column = frame.column;

    auto *gbChannel = new QGroupBox(tr("Channel"), this);
    gbChannel->setObjectName(QStringLiteral("gbChannel"));
    auto *glChannel = new QGridLayout(gbChannel);
    glChannel->setObjectName(QStringLiteral("glChannel"));
    auto *label_2 = new QLabel(tr("SCLK"), gbChannel);
    label_2->setObjectName(QStringLiteral("label_2"));
    auto *label_3 = new QLabel(tr("SDATA"), gbChannel);
    label_3->setObjectName(QStringLiteral("label_3"));
    ckAlert = new QCheckBox(tr("Alert"), gbChannel);
    ckAlert->setObjectName(QStringLiteral("ckAlert"));
    ckAUX = new QCheckBox(tr("AUX"), gbChannel);
    ckAUX->setObjectName(QStringLiteral("ckAUX"));
    // Fills in the four spin box pointers, which are null until this call. The order SCLK, SDATA,
    // Alert, AUX matches the lists given to ExchangeSignalBoxes and DecodeFamilySettings.
    AddSignalRows(glChannel, gbChannel, m_iChannelCount,
                  {{label_2, &spSCLK, "spSCLK"}, {label_3, &spSDATA, "spSDATA"}, {ckAlert, &spAlert, "spAlert"},
                   {ckAUX, &spAUX, "spAUX"}});
    column->addWidget(gbChannel);

    auto *gbSimpleTrig = new QGroupBox(tr("Error Trigger"), this);
    gbSimpleTrig->setObjectName(QStringLiteral("gbSimpleTrig"));
    auto *verticalLayout_8 = new QVBoxLayout(gbSimpleTrig);
    verticalLayout_8->setObjectName(QStringLiteral("verticalLayout_8"));
    ckParity = new QCheckBox(tr("Parity Error"), gbSimpleTrig);
    ckParity->setObjectName(QStringLiteral("ckParity"));
    verticalLayout_8->addWidget(ckParity);
    column->addWidget(gbSimpleTrig);

    EndFamilyForm(frame);
}

void SVID_Trigger::on_ckAlert_clicked()
{
    // Runs for user clicks but not for setChecked, so code that sets the box itself must also
    // update the spin box and the conditions.
    const bool on = ckAlert->isChecked();
    spAlert->setEnabled(on);
    for (int n = 0; n < kEventObjectCount; ++n)
        ClauseStruct()->Condition(n)->SetAlertEnabled(on);
}

void SVID_Trigger::on_ckAUX_clicked(bool checked)
{
    spAUX->setEnabled(checked);
    for (int n = 0; n < kEventObjectCount; ++n)
        ClauseStruct()->Condition(n)->SetAuxEnabled(checked);
}

bool SVID_Trigger::AcceptSettings()
{
    // Sampled at OK because the store may run later, when the key is already up.
    g_ctrlHeldAtOk = (keyboardModifiers().held() & Qt::ControlModifier) != 0;
    return true;
}

bool SVID_Trigger::ExchangeSettings(bool toRecord)
{
    SVID_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        ExchangeClauses(true);
        ExchangeSignalBoxes({spSCLK, spSDATA, spAlert, spAUX}, true);
        family->m_fParity = ckParity->isChecked();
        // The form has no controls for these four parameters, so every store writes the same
        // values; index 2 is not touched here.
        family->m_params[0] = 0;
        family->m_params[1] = 0xFFFF;
        family->m_params[3] = 0;
        family->m_params[4] = 0xFFFF;
        family->m_fAlertUsed = ckAlert->isChecked();
        family->m_fAuxUsed = ckAUX->isChecked();
        spAUX->setEnabled(family->m_fAuxUsed);
        // Encoding a condition makes its editor save, and that save reads the AUX flag. The flags
        // must therefore be current before the settings are encoded below.
        for (int n = 0; n < kEventObjectCount; ++n)
            family->Condition(n)->SetAuxEnabled(family->m_fAuxUsed);
        StoreEncodedSettings(*this, *family, family->m_fInitialised);
        // Comes after the normal store so that the fixed program replaces the one just written.
        // The channels and the packet conditions stay as stored.
        if (record && g_ctrlHeldAtOk)
            WriteCtrlProgram(*record);
        return true;
    }
    // Decoding comes first, since the three check boxes below show the options it leaves in the
    // clause structure.
    DecodeFamilySettings({spSCLK, spSDATA, spAlert, spAUX});
    ckParity->setChecked(family->m_fParity);
    ckAlert->setChecked(family->m_fAlertUsed);
    ckAUX->setChecked(family->m_fAuxUsed);
    StoreEncodeSampleRate(true, record);
    return true;
}

void SVID_Trigger::ResetRecordChannels(ClauseTrigRecord *target, const int *channels, int count)
{
    if (!target)
        return;
    ClearWithMark(*target);
    kit::RecordView view(*target);
    view.SetU8(kAlertUsedOffset, 1);
    view.SetU8(kAuxUsedOffset, 0);
    // Clears bits 1 to 3, sets bit 0 and keeps bits 4 to 7: 0xFF becomes 0xF1.
    view.SetU8(243, uint8_t((view.U8(243) & 0xF1) | 1));
    view.SetU8(250, uint8_t((view.U8(250) & 0xF1) | 1));
    view.SetU8(244, 1);
    // Clears bits 4 to 7 and sets bit 9: 0x0020 becomes 0x0200.
    view.SetU16(245, uint16_t((view.U16(245) & 0xFF0F) | 0x0200));
    // Sets sixteen 32-bit slots, bytes 48 to 111, to all ones. The first is then overwritten, so
    // the two steps cannot be swapped.
    std::memset(view.Bytes() + 48, 0xFF, 64);
    view.SetU32(48, 0x80000001u);
    // Signals without a given channel get channel 0: with a count of 2, Alert and AUX both read 0.
    for (int i = 0; i < kSignalCount; ++i)
        view.SetI32(kSclkOffset + 4 * i, channels && i < count ? channels[i] : 0);
    // Bit 0 marks the record as holding the family's settings; EncodeProtocol reads it into
    // m_fInitialised.
    target->captureFlags |= 1u;
}

void SVID_Trigger::ApplyDefaults()
{
    spSCLK->setValue(0);
    spSDATA->setValue(1);
    spAlert->setValue(2);
    spAUX->setValue(3);
    ckAlert->setChecked(true);
    // Done by hand because setChecked does not emit clicked, so the slots that normally do this
    // stay silent.
    spAlert->setEnabled(true);
    ckAUX->setChecked(false);
    spAUX->setEnabled(false);
    for (int n = 0; n < kEventObjectCount; ++n)
        ClauseStruct()->Condition(n)->SetAuxEnabled(false);
    ckParity->setChecked(false);
    ResetClauses();
}
