/*
 * Builds the settings form of the DUZ3 bus trigger and moves its state between the widgets, the
 * DUZ3_ClauseStruct that is encoded into the record, and the clock-check settings edited by a
 * second dialog. The constructor makes the form first and the clause structure after it, because
 * the later steps reach the conditions through that structure. ExchangeSettings works both ways:
 * towards the record it fills the structure and then encodes, from the record it decodes and then
 * sets the widgets. The click slots keep dependent controls in step; setChecked does not run them,
 * as Qt emits clicked only for a user's click or a click() call.
 */
#include "core/triggers/protocol/duz3/DUZ3_Trigger.h"

#include "common/pictures/Pictures.h"
#include "core/seams/ModalDialogs.h"
#include "core/triggers/protocol/duz3/DUZ3_ClauseStruct.h"
#include "core/triggers/protocol/duz3/DUZ3_TrigObj.h"
#include "core/triggers/protocol/kit/RecordView.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace jx::triggers;
using namespace jx::triggers::duz3;

namespace {
constexpr int kDuz3ScopeExtraWidth = 0;

// The parent owns the line through Qt's object tree, so callers need not keep the pointer.
QFrame *Duz3Line(QWidget *parent, const char *name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
} // namespace

void DUZ3_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    FamilyPickerFactory<DUZ3_Trigger>() = std::move(factory);
}

// The channel count is set in the initialiser list because BuildForm already needs it for the
// channel boxes. The steps after SetFamilyClause depend on it: the callable given to
// FinishConstruction and the final SetVoltType1 both go through ClauseStruct().
DUZ3_Trigger::DUZ3_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : VRTriggerDialog(callerRecord, parent, layout, kDuz3ScopeExtraWidth, FamilyPickerFactory<DUZ3_Trigger>())
    , m_iChannelCount(channelCount)
{
    InitPictures();
    BuildForm();
    SetFamilyClause(std::make_unique<DUZ3_ClauseStruct>(callerRecord));
    SetFamilyDescriptor(Duz3Family());
    PlaceFamilyDiagram(kEventObjectCount);
    // Passed as a callable, so the flag is read when FinishConstruction calls it, not when this
    // line is reached.
    FinishConstruction([this] { return ClauseStruct()->m_fInitialised; });
    // The conditions' voltage type follows the dialog's (a fresh record: type 1).
    SetVoltType1(raVoltType1->isChecked());
}

DUZ3_Trigger::~DUZ3_Trigger() = default;

// The cast is unchecked and relies on the constructor having set a DUZ3_ClauseStruct as the family
// clause.
DUZ3_ClauseStruct *DUZ3_Trigger::ClauseStruct() const
{
    return static_cast<DUZ3_ClauseStruct *>(clause.get());
}

// Object names and slot names belong together: slots such as on_ckSVDStart_clicked follow Qt's
// pattern of "on", object name and signal, so renaming one side means renaming the other. The
// clause structure does not exist yet while the form is built, so nothing in here may call
// ClauseStruct().
void DUZ3_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("DUZ3_Trigger"));
    QVBoxLayout *column = frame.column;
    auto box = [this](const QString &title, const char *name) {
        auto *g = new QGroupBox(title, this);
        g->setObjectName(QLatin1String(name));
        return g;
    };
    auto check = [](const QString &text, QWidget *parent, const char *name) {
        auto *c = new QCheckBox(text, parent);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    auto vbox = [](QWidget *parent, const char *name) {
        auto *l = new QVBoxLayout(parent);
        l->setObjectName(QLatin1String(name));
        l->setSpacing(4);
        l->setContentsMargins(8, 8, 8, 8);
        return l;
    };

    QGroupBox *gbChannel = box(tr("Channel"), "gbChannel");
    auto *glChannel = new QGridLayout(gbChannel);
    glChannel->setObjectName(QStringLiteral("glChannel"));
    glChannel->setSpacing(4);
    glChannel->setContentsMargins(8, 8, 8, 8);
    const char *labelNames[] = {"label_2", "label_3", "label"};
    const QString labelTexts[] = {tr("SVC"), tr("SVD"), tr("SVT")};
    // Addresses of the member pointers, so the loop can store each new box in its own member. The
    // four arrays share the order SVC, SVD, SVT, and kSignalCount must not exceed their three
    // entries.
    QSpinBox **boxes[] = {&spSVC, &spSVD, &spSVT};
    const char *boxNames[] = {"spSVC", "spSVD", "spSVT"};
    for (int row = 0; row < kSignalCount; ++row) {
        auto *l = new QLabel(labelTexts[row], gbChannel);
        l->setObjectName(QLatin1String(labelNames[row]));
        *boxes[row] = CreateChannelBox(gbChannel, m_iChannelCount);
        (*boxes[row])->setObjectName(QLatin1String(boxNames[row]));
        glChannel->addWidget(l, row, 0);
        glChannel->addWidget(*boxes[row], row, 1);
    }
    column->addWidget(gbChannel);

    QGroupBox *gbStartup = box(tr("Startup Settings"), "gbStartup");
    QVBoxLayout *verticalLayout_2 = vbox(gbStartup, "verticalLayout_2");
    ckEnableCRC = check(tr("Enable CRC Ver."), gbStartup, "ckEnableCRC");
    ckEnableCRC->setChecked(true);
    auto *label_4 = new QLabel(tr("Voltage Type"), gbStartup);
    label_4->setObjectName(QStringLiteral("label_4"));
    raVoltType1 = new QRadioButton(tr("Type 1"), gbStartup);
    raVoltType1->setObjectName(QStringLiteral("raVoltType1"));
    // Emits toggled, not clicked, so on_raVoltType1_clicked does not run at this point, where
    // there are no conditions yet to receive the type.
    raVoltType1->setChecked(true);
    // Both radio buttons have gbStartup as their parent, which makes them exclusive: checking one
    // unchecks the other.
    raVoltType2 = new QRadioButton(tr("Type 2"), gbStartup);
    raVoltType2->setObjectName(QStringLiteral("raVoltType2"));
    verticalLayout_2->addWidget(ckEnableCRC);
    verticalLayout_2->addWidget(Duz3Line(gbStartup, "line_2"));
    verticalLayout_2->addWidget(label_4);
    verticalLayout_2->addWidget(raVoltType1);
    verticalLayout_2->addWidget(raVoltType2);
    column->addWidget(gbStartup);

    QGroupBox *gbStartEndTrig = box(tr("Simple Trigger"), "gbStartEndTrig");
    QVBoxLayout *verticalLayout_3 = vbox(gbStartEndTrig, "verticalLayout_3");
    ckSVDStart = check(tr("SVD Start"), gbStartEndTrig, "ckSVDStart");
    ckSVDEnd = check(tr("SVD End"), gbStartEndTrig, "ckSVDEnd");
    ckSVTStart = check(tr("SVT Start"), gbStartEndTrig, "ckSVTStart");
    ckSVTEnd = check(tr("SVT End"), gbStartEndTrig, "ckSVTEnd");
    verticalLayout_3->addWidget(ckSVDStart);
    verticalLayout_3->addWidget(ckSVDEnd);
    verticalLayout_3->addWidget(Duz3Line(gbStartEndTrig, "line_3"));
    verticalLayout_3->addWidget(ckSVTStart);
    verticalLayout_3->addWidget(ckSVTEnd);
    column->addWidget(gbStartEndTrig);

    QGroupBox *gbSimpleTrig = box(tr("Error Trigger"), "gbSimpleTrig");
    QVBoxLayout *verticalLayout_8 = vbox(gbSimpleTrig, "verticalLayout_8");
    ckTrigSVDErr = check(tr("SVD Packet Error"), gbSimpleTrig, "ckTrigSVDErr");
    ckTrigSVDErrCRC = check(tr("SVD CRC Error"), gbSimpleTrig, "ckTrigSVDErrCRC");
    ckTrigSVTErr = check(tr("SVT Packet Error"), gbSimpleTrig, "ckTrigSVTErr");
    ckTrigSVTErrCRC = check(tr("SVT CRC Error"), gbSimpleTrig, "ckTrigSVTErrCRC");
    BnClkCycleChk = new QPushButton(tr("Check CLK Cycles"), gbSimpleTrig);
    BnClkCycleChk->setObjectName(QStringLiteral("BnClkCycleChk"));
    // Keeps Enter in a field of the dialog from pressing this button; push buttons inside a
    // QDialog are auto-default unless told otherwise.
    BnClkCycleChk->setAutoDefault(false);
    verticalLayout_8->addWidget(ckTrigSVDErr);
    verticalLayout_8->addWidget(ckTrigSVDErrCRC);
    verticalLayout_8->addWidget(Duz3Line(gbSimpleTrig, "line"));
    verticalLayout_8->addWidget(ckTrigSVTErr);
    verticalLayout_8->addWidget(ckTrigSVTErrCRC);
    verticalLayout_8->addWidget(Duz3Line(gbSimpleTrig, "line_4"));
    verticalLayout_8->addWidget(BnClkCycleChk);
    verticalLayout_8->addStretch(1);
    column->addWidget(gbSimpleTrig);

    EndFamilyForm(frame);
}

// Switching to type 2 can open a message box: a condition whose register packet holds offset 21h,
// which type 1 accepts, is refused and its offset goes back to don't care.
void DUZ3_Trigger::SetVoltType1(bool type1)
{
    for (int n = 0; n < kEventObjectCount; ++n)
        ClauseStruct()->Condition(n)->SetVoltType1(type1);
}

// Disabling greys out the two CRC error boxes but leaves their ticks as they are.
void DUZ3_Trigger::on_ckEnableCRC_clicked(bool checked)
{
    ckTrigSVDErrCRC->setEnabled(checked);
    ckTrigSVTErrCRC->setEnabled(checked);
}

void DUZ3_Trigger::on_raVoltType1_clicked(bool checked)
{
    SetVoltType1(checked);
}

// Inverted because the conditions take one flag that means type 1: choosing type 2 passes false.
void DUZ3_Trigger::on_raVoltType2_clicked(bool checked)
{
    SetVoltType1(!checked);
}

// Start and end of one line may be combined, but SVD and SVT exclude each other. A new tick here
// clears both SVT boxes, while removing a tick changes nothing else. The setChecked calls do not
// emit clicked, so the SVT slots do not answer back.
void DUZ3_Trigger::on_ckSVDStart_clicked(bool checked)
{
    if (checked) {
        ckSVTStart->setChecked(false);
        ckSVTEnd->setChecked(false);
    }
}

void DUZ3_Trigger::on_ckSVDEnd_clicked(bool checked)
{
    on_ckSVDStart_clicked(checked);
}

void DUZ3_Trigger::on_ckSVTStart_clicked(bool checked)
{
    if (checked) {
        ckSVDStart->setChecked(false);
        ckSVDEnd->setChecked(false);
    }
}

void DUZ3_Trigger::on_ckSVTEnd_clicked(bool checked)
{
    on_ckSVTStart_clicked(checked);
}

// The dialog writes m_clockChecks itself on OK, so after Cancel the early return leaves that copy
// and the clause structure as they were. After OK the values also go into the clause structure,
// since that is what ExchangeSettings encodes.
void DUZ3_Trigger::on_BnClkCycleChk_clicked()
{
    // A child of the dialog: it goes with the dialog.
    auto *dialog = new cChkClkCyclesDlg(&m_clockChecks, this);
    if (modalDialogs().execDialog(*dialog) != QDialog::Accepted)
        return;
    DUZ3_ClauseStruct *family = ClauseStruct();
    family->m_fChkInitClk = m_clockChecks.fChkInitClk;
    family->m_fChkAckClk = m_clockChecks.fChkAckClk;
    family->m_fChkTLMClk = m_clockChecks.fChkTLMClk;
    family->m_u8SlaveCount = uint8_t(m_clockChecks.i8SlaveCount);
    family->m_u8TimeoutIndex = uint8_t(m_clockChecks.iTimeoutIndex & 0xFF);
    // The dialog has no sample rate and leaves its tick count at 0, so the ticks are worked out
    // here. Index 2 means 600 ns, which at 200 MHz (5 ns a sample) gives 120.
    family->m_u8TimeoutTicks = TimeoutTicks(m_clockChecks.iTimeoutIndex, WorkingRecord()->sampleRate);
}

bool DUZ3_Trigger::ExchangeSettings(bool toRecord)
{
    DUZ3_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        ExchangeClauses(true);
        ExchangeSignalBoxes({spSVC, spSVD, spSVT}, true);
        family->m_fSvdPacketError = ckTrigSVDErr->isChecked();
        family->m_fSvtPacketError = ckTrigSVTErr->isChecked();
        family->m_fSvdCrcError = ckTrigSVDErrCRC->isChecked();
        family->m_fSvtCrcError = ckTrigSVTErrCRC->isChecked();
        family->m_fCrcEnabled = ckEnableCRC->isChecked();
        family->m_fVoltType1 = raVoltType1->isChecked();
        // One bit per box: SVD Start 1, SVD End 2, SVT Start 4, SVT End 8. SVD Start with SVD End
        // stores 3, SVT Start with SVT End stores 12.
        family->m_u8StartEnd = uint8_t((ckSVDStart->isChecked() ? kSvdStart : 0) |
                                       (ckSVDEnd->isChecked() ? kSvdEnd : 0) |
                                       (ckSVTStart->isChecked() ? kSvtStart : 0) |
                                       (ckSVTEnd->isChecked() ? kSvtEnd : 0));
        // Comes last on this path: the structure's members must hold the new values before they
        // are encoded.
        StoreEncodedSettings(*this, *family, family->m_fInitialised);
        return true;
    }
    // Decoding comes first, because the lines below copy the structure's members into the widgets.
    DecodeFamilySettings({spSVC, spSVD, spSVT});
    ckTrigSVDErr->setChecked(family->m_fSvdPacketError);
    ckTrigSVTErr->setChecked(family->m_fSvtPacketError);
    ckTrigSVDErrCRC->setChecked(family->m_fSvdCrcError);
    ckTrigSVTErrCRC->setChecked(family->m_fSvtCrcError);
    ckEnableCRC->setChecked(family->m_fCrcEnabled);
    raVoltType1->setChecked(family->m_fVoltType1);
    // Both buttons are set because Qt ignores setChecked(false) on the checked button of an
    // exclusive group. For a type 2 record the line above changes nothing while type 1 is checked,
    // and this line makes the switch.
    raVoltType2->setChecked(!family->m_fVoltType1);
    ckSVDStart->setChecked(family->m_u8StartEnd & kSvdStart);
    ckSVDEnd->setChecked(family->m_u8StartEnd & kSvdEnd);
    ckSVTStart->setChecked(family->m_u8StartEnd & kSvtStart);
    ckSVTEnd->setChecked(family->m_u8StartEnd & kSvtEnd);
    // The clock-check dialog edits a ChkClkCyclesSetting in place, so the decoded values are
    // copied there too; without this it would open with stale ones.
    m_clockChecks.fChkInitClk = family->m_fChkInitClk;
    m_clockChecks.fChkAckClk = family->m_fChkAckClk;
    m_clockChecks.fChkTLMClk = family->m_fChkTLMClk;
    m_clockChecks.iTimeoutIndex = family->m_u8TimeoutIndex;
    m_clockChecks.i8SlaveCount = int8_t(family->m_u8SlaveCount);
    m_clockChecks.u8TimeoutTicks = family->m_u8TimeoutTicks;
    StoreEncodeSampleRate(true, record);
    return true;
}

// A null target is ignored. Clearing comes first because it would wipe the channels and the flag
// set after it. Channels 6, 9 and 4 land at kSvcOffset, +4 and +8; a null array, or a count below
// three, leaves 0 for the lines it does not cover.
void DUZ3_Trigger::ResetRecordChannels(ClauseTrigRecord *target, const int *channels, int count)
{
    if (!target)
        return;
    ClearWithMark(*target);
    kit::RecordView view(*target);
    for (int i = 0; i < kSignalCount; ++i)
        view.SetI32(kSvcOffset + 4 * i, channels && i < count ? channels[i] : 0);
    target->captureFlags |= 1u;
}

void DUZ3_Trigger::ApplyDefaults()
{
    spSVC->setValue(0);
    spSVD->setValue(1);
    spSVT->setValue(2);
    ckEnableCRC->setChecked(true);
    raVoltType1->setChecked(true);
    raVoltType2->setChecked(false);
    for (QCheckBox *box : {ckTrigSVDErr, ckTrigSVTErr, ckTrigSVDErrCRC, ckTrigSVTErrCRC})
        box->setChecked(false);
    // A default setting has no checks, timeout index 0 and one slave. The structure's members get
    // the same values below, because the two copies are kept separately and must agree.
    m_clockChecks = ChkClkCyclesSetting{};
    DUZ3_ClauseStruct *family = ClauseStruct();
    family->m_fChkInitClk = false;
    family->m_fChkAckClk = false;
    family->m_fChkTLMClk = false;
    family->m_u8TimeoutIndex = 0;
    family->m_u8SlaveCount = 1;
    // Index 0 is 400 ns: 80 ticks at 200 MHz, 100 at 250 MHz.
    family->m_u8TimeoutTicks = TimeoutTicks(0, WorkingRecord()->sampleRate);
    ResetClauses();
}
