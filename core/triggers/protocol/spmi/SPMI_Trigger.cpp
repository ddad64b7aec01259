/*
 * Builds the SPMI trigger dialog and maps its widgets to the bits of the family's record copy.
 * ExchangeSettings does both directions: storing collects the clauses, channels, flags and timeout
 * before StoreEncodedSettings, and loading decodes the family before any widget is filled. The
 * timeout is kept as a sample count, so its label depends on the sample rate as well as on the
 * slider. Hidden widgets take part in the exchange like the visible ones, which is how their
 * settings survive.
 */
#include "core/triggers/protocol/spmi/SPMI_Trigger.h"

#include "common/pictures/Pictures.h"
#include "core/format/TimeFormat.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/spmi/SPMI_ClauseStruct.h"
#include "core/triggers/protocol/spmi/SPMI_TrigObj.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace jx::triggers;
using namespace jx::triggers::spmi;

namespace {
// A record without a rate (the capture engine always writes one) is read at 200 MHz.
constexpr uint64_t kSpmiFallbackRate = 200000000;
} // namespace

SPMI_Trigger::SPMI_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : MIPITriggerDialog(callerRecord, channelCount, parent, layout)
{
    // BuildForm has to precede FinishFamily, which gets the caller's record: the exchange and the
    // defaults write to the widgets without null checks.
    InitPictures();
    BuildForm();
    FinishFamily(callerRecord, SpmiFamily());
}

SPMI_Trigger::~SPMI_Trigger() = default;

void SPMI_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("SPMI_Trigger"));
    QVBoxLayout *column = frame.column;
    column->setSpacing(5);

    auto *groupBox_3 = new QGroupBox(tr("Channel"), this);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    auto *glChannel = new QGridLayout(groupBox_3);
    glChannel->setObjectName(QStringLiteral("glChannel"));
    glChannel->setSpacing(5);
    glChannel->setContentsMargins(5, 5, 5, 5);
    // Takes the label and box members by reference, so each call both creates the widgets and sets
    // the dialog's pointers to them.
    auto channelRow = [&](int row, QLabel *&label, QSpinBox *&box, const QString &text, const char *labelName,
                          const char *boxName) {
        label = new QLabel(text, groupBox_3);
        label->setObjectName(QLatin1String(labelName));
        box = CreateChannelBox(groupBox_3, m_iChannelCount);
        box->setObjectName(QLatin1String(boxName));
        glChannel->addWidget(label, row, 0);
        glChannel->addWidget(box, row, 1);
    };
    channelRow(0, label_2, spSCLK, tr("SCLK"), "label_2", "spSCLK");
    channelRow(1, label_3, spSDATA, tr("SDATA"), "label_3", "spSDATA");
    channelRow(2, lbAuxCh, spAux, tr("Aux"), "lbAuxCh", "spAux");
    column->addWidget(groupBox_3);

    auto check = [](QWidget *parent, QBoxLayout *layout, const QString &text, const char *name) {
        auto *box = new QCheckBox(text, parent);
        box->setObjectName(QLatin1String(name));
        // A null layout would leave placing the box to the caller; every call below passes one.
        if (layout)
            layout->addWidget(box);
        return box;
    };
    ckArbOff = check(this, column, tr("Arbitration OFF"), "ckArbOff");

    auto *groupBox = new QGroupBox(tr("Trigger On"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *verticalLayout = new QVBoxLayout(groupBox);
    verticalLayout->setSpacing(5);
    verticalLayout->setContentsMargins(5, 5, 5, 5);
    ckTrigSof = check(groupBox, verticalLayout, tr("SSC"), "ckTrigSof");
    ckTrigBusTimeout = check(groupBox, verticalLayout, tr("Bus Timeout"), "ckTrigBusTimeout");
    ckTrigNoResp = check(groupBox, verticalLayout, tr("No Resp. Frame"), "ckTrigNoResp");
    ckTrigDataFrame = check(groupBox, verticalLayout, tr("Data Frame"), "ckTrigDataFrame");
    column->addWidget(groupBox);

    auto *gbSimpleTrig = new QGroupBox(tr("Error Trigger"), this);
    gbSimpleTrig->setObjectName(QStringLiteral("gbSimpleTrig"));
    auto *verticalLayout_8 = new QVBoxLayout(gbSimpleTrig);
    verticalLayout_8->setSpacing(5);
    verticalLayout_8->setContentsMargins(5, 5, 5, 5);
    ckCmdFrame = check(gbSimpleTrig, verticalLayout_8, tr("CMD Frame Format"), "ckCmdFrame");
    ckCmdParity = check(gbSimpleTrig, verticalLayout_8, tr("CMD Parity"), "ckCmdParity");
    ckAddrParity = check(gbSimpleTrig, verticalLayout_8, tr("Data Addr. Parity"), "ckAddrParity");
    ckDataParity = check(gbSimpleTrig, verticalLayout_8, tr("Data Frame Parity"), "ckDataParity");
    ckBusPark = check(gbSimpleTrig, verticalLayout_8, tr("Bus Park / Bus Handover"), "ckBusPark");
    ckNonAck = check(gbSimpleTrig, verticalLayout_8, tr("Non ACK"), "ckNonAck");
    ckArbitration = check(gbSimpleTrig, verticalLayout_8, tr("Aribitration Format"), "ckArbitration");
    column->addWidget(gbSimpleTrig);

    auto *groupBox_2 = new QGroupBox(tr("Bus Timeout"), this);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    auto *horizontalLayout = new QHBoxLayout(groupBox_2);
    horizontalLayout->setSpacing(2);
    horizontalLayout->setContentsMargins(2, 2, 2, 2);
    slBusTimeout = new QSlider(Qt::Horizontal, groupBox_2);
    slBusTimeout->setObjectName(QStringLiteral("slBusTimeout"));
    slBusTimeout->setFont(QFont(QStringLiteral("Arial"), 9));
    // Shown only until UpdateBusTimeoutText replaces it.
    lbBusTimeout = new QLabel(QStringLiteral("96 us"), groupBox_2);
    lbBusTimeout->setObjectName(QStringLiteral("lbBusTimeout"));
    horizontalLayout->addWidget(slBusTimeout);
    horizontalLayout->addWidget(lbBusTimeout);
    column->addWidget(groupBox_2);

    EndFamilyForm(frame);

    // Hidden but still in use: ExchangeSettings stores the Aux channel from this box, and
    // ApplyDefaults sets it to 2.
    spAux->hide();
    lbAuxCh->hide();
    // The oscilloscope program offers the data-frame trigger; the analyser keeps it hidden.
    if (Layout() != ClauseDialogLayout::Scope)
        ckTrigDataFrame->hide();
    // Needed before a timeout is loaded, because a QSlider's default maximum of 99 would clamp
    // 19200. The slider's value 0 lies in the new range, so this call does not emit valueChanged.
    slBusTimeout->setRange(0, kBusTimeoutMax);
}

// The name has the form Qt uses to connect slots by name, so it must agree with the object name
// slBusTimeout. The argument is ignored because the label is computed from the slider itself.
void SPMI_Trigger::on_slBusTimeout_valueChanged(int)
{
    UpdateBusTimeoutText();
}

void SPMI_Trigger::UpdateBusTimeoutText()
{
    // The caller's record supplies the rate when there is one, otherwise the working record does.
    const ClauseTrigRecord *source = record ? record : WorkingRecord();
    int64_t rate = source ? int64_t(source->sampleRate) : 0;
    if (rate <= 0)
        rate = int64_t(kSpmiFallbackRate);
    // Samples times 1e12 over the rate gives picoseconds: 19200 samples at 200 MHz are 96,000,000
    // ps, shown as 96us.
    lbBusTimeout->setText(FormatTimeValue(double(slBusTimeout->value()) * 1e12 / double(rate), 3, false));
}

bool SPMI_Trigger::ExchangeSettings(bool toRecord)
{
    SPMI_ClauseStruct *family = ClauseStruct();
    // The view works on the family's own record, so it sees what EncodeProtocol decodes and what
    // SetSignalChannel writes.
    kit::RecordView view(family->m_Record);
    if (toRecord) {
        ExchangeClauses(true);
        family->SetSignalChannel(kSclk, spSCLK->value());
        family->SetSignalChannel(kSdata, spSDATA->value());
        family->SetSignalChannel(kAux, spAux->value());
        const bool scope = Layout() == ClauseDialogLayout::Scope;
        // The byte is rebuilt from the boxes and only bit 1 is carried over; bits 4 and 6 become
        // 0. With every box checked the result is 0xAD, and bit 1 makes it 0xAF.
        uint8_t flags = uint8_t((view.U8(kFlagsOffset) & 0x02) | (ckArbOff->isChecked() ? 0x01 : 0));
        flags |= ckTrigNoResp->isChecked() ? 0x04 : 0;
        flags |= ckTrigDataFrame->isChecked() ? 0x80 : 0;
        flags |= ckTrigBusTimeout->isChecked() ? 0x08 : 0;
        flags |= ckTrigSof->isChecked() ? 0x20 : 0;
        view.SetU8(kFlagsOffset, flags);
        // Only the analyser ties bit 1 to this box. In the Scope layout the bit keeps the value
        // carried over above.
        if (!scope)
            view.SetBit(kFlagsOffset, 1, ckNonAck->isChecked());
        // The error flags are set one at a time, so bit 0 of this byte stays as it was.
        view.SetBit(kErrorOffset, 1, ckNonAck->isChecked());
        view.SetBit(kErrorOffset, 2, ckBusPark->isChecked());
        view.SetBit(kErrorOffset, 3, ckDataParity->isChecked());
        view.SetBit(kErrorOffset, 4, ckAddrParity->isChecked());
        view.SetBit(kErrorOffset, 5, ckCmdParity->isChecked());
        view.SetBit(kErrorOffset, 6, ckCmdFrame->isChecked());
        view.SetBit(kErrorOffset, 7, ckArbitration->isChecked());
        // Bit 15 shares the word with the 15-bit timeout and is preserved.
        view.SetU16(kBusTimeoutOffset, uint16_t((view.U16(kBusTimeoutOffset) & 0x8000) |
                                                (uint32_t(slBusTimeout->value()) & kBusTimeoutMax)));
        StoreEncodedSettings(*this, *family, family->m_fInitialised);
        return true;
    }
    // Has to run before the widgets are filled, since it brings the conditions out of the record
    // and sets m_fInitialised.
    family->EncodeProtocol(false);
    ExchangeClauses(false);
    spSCLK->setValue(family->GetSignalChannel(kSclk));
    spSDATA->setValue(family->GetSignalChannel(kSdata));
    spAux->setValue(family->GetSignalChannel(kAux));
    ckTrigNoResp->setChecked(view.Bit(kFlagsOffset, 2));
    ckTrigDataFrame->setChecked(view.Bit(kFlagsOffset, 7));
    ckTrigBusTimeout->setChecked(view.Bit(kFlagsOffset, 3));
    ckTrigSof->setChecked(view.Bit(kFlagsOffset, 5));
    ckArbOff->setChecked(view.Bit(kFlagsOffset, 0));
    // Read from the error byte because both layouts store the box there. Bit 1 of the trigger-on
    // flags can be clear for a record stored in the Scope layout.
    ckNonAck->setChecked(view.Bit(kErrorOffset, 1));
    ckBusPark->setChecked(view.Bit(kErrorOffset, 2));
    ckDataParity->setChecked(view.Bit(kErrorOffset, 3));
    ckAddrParity->setChecked(view.Bit(kErrorOffset, 4));
    ckCmdParity->setChecked(view.Bit(kErrorOffset, 5));
    ckCmdFrame->setChecked(view.Bit(kErrorOffset, 6));
    ckArbitration->setChecked(view.Bit(kErrorOffset, 7));
    slBusTimeout->setValue(view.U16(kBusTimeoutOffset) & kBusTimeoutMax);
    // Called explicitly because setValue emits nothing when the slider already holds the stored
    // value, and the label would then keep its earlier text.
    UpdateBusTimeoutText();
    StoreEncodeSampleRate(true, record);
    return true;
}

// Sets the widgets, the hidden Aux and Data Frame boxes included. The settings here reach the
// record only through a later ExchangeSettings(true).
void SPMI_Trigger::ApplyDefaults()
{
    spSCLK->setValue(0);
    spSDATA->setValue(1);
    spAux->setValue(2);
    for (QCheckBox *box : {ckTrigNoResp, ckTrigDataFrame, ckTrigBusTimeout, ckTrigSof, ckArbOff, ckCmdFrame,
                           ckCmdParity, ckAddrParity, ckDataParity, ckBusPark, ckNonAck, ckArbitration})
        box->setChecked(false);
    slBusTimeout->setValue(kDefaultBusTimeout);
    ResetClauses();
    // Covers the case where the slider already stood at the default and sent no signal.
    UpdateBusTimeoutText();
}
