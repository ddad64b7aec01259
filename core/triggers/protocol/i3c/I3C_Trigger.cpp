/*
 * Builds the I3C trigger dialog on top of the shared I2C family dialog and moves its error
 * settings between check boxes and the clause structure. The constructor first creates the
 * widgets, then hands them to the family together with a new I3C clause structure, which holds the
 * state being edited. ExchangeFamilyControls copies that state in either direction, and the timing
 * dialog works directly on the same structure. The static and virtual record functions pass a
 * record on to the I3C helpers and do not depend on an open dialog's controls.
 */
#include "core/triggers/protocol/i3c/I3C_Trigger.h"

#include "core/seams/ModalDialogs.h"
#include "core/triggers/protocol/i2c/I2CChannelPicker.h"
#include "core/triggers/protocol/kit/FormGroups.h"
#include "core/triggers/protocol/i3c/I3C_ClauseStruct.h"
#include "core/triggers/protocol/i3c/cSetI3CTimingViolationDlg.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace jx::triggers;

namespace {
constexpr int kI3CDialogWidth = 799;
constexpr int kI3CDialogHeight = 611;
} // namespace

void I3C_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    SetTrigChannelPickerFactory(std::move(factory));
}

I3C_Trigger::I3C_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : I2CFamilyTrigger(callerRecord, channelCount, parent, layout)
{
    // BuildForm has to run first: the form it returns refers to widgets that do not exist before
    // it. SetupFamilyForm then receives the clause structure that ClauseStruct() relies on.
    const I2CFamilyTriggerForm form = BuildForm(layout);
    SetupFamilyForm(form, std::make_unique<I3C_ClauseStruct>(callerRecord, true), font());
    // A child widget created before its parent is shown appears along with it unless it is hidden
    // explicitly, so both boxes are hidden here, before the dialog opens.
    ckNACK->hide();
    ckACK->hide();
    // The lambda looks up the structure when it is called, so it reports the m_fValid of that
    // moment and not the value at construction.
    FinishConstruction([this] { return ClauseStruct()->m_fValid; });
    SetOkButton(clause.get(), bnOK);
}

I3C_Trigger::~I3C_Trigger() = default;

I3C_ClauseStruct *I3C_Trigger::ClauseStruct() const
{
    // The cast is unchecked. It holds because the constructor hands the family an
    // I3C_ClauseStruct; installing another clause type would make it undefined behaviour.
    return static_cast<I3C_ClauseStruct *>(clause.get());
}

I2CFamilyTriggerForm I3C_Trigger::BuildForm(ClauseDialogLayout layout)
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("I3C_Trigger"));
    QVBoxLayout *column = frame.column;

    groupBox_3 = AddPortChannelGroup(column, *this, tr("Channel"), tr("I2C Port"), tr("LA Port"), QStringLiteral("SCK"),
                                     QStringLiteral("SDA"));

    bnTimingViolation = new QPushButton(tr("Timing Violation"), this);
    bnTimingViolation->setObjectName(QStringLiteral("bnTimingViolation"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field could
    // then open the timing dialog.
    bnTimingViolation->setAutoDefault(false);
    column->addWidget(bnTimingViolation);

    // Each row passes the address of a member pointer, so the helper can store the box it creates.
    // QT_TR_NOOP merely marks the text for translation; the lookup has to happen where the text is
    // used.
    gbSimpleTrig = jx::triggers::kit::AddSimpleTriggerGroup(this, column, tr("Simple Trigger"),
                                                            {{&ckStart, "ckStart", QT_TR_NOOP("Start of frame")},
                                                             {&ckRStart, "ckRStart", QT_TR_NOOP("Repeat Start")},
                                                             {&ckStop, "ckStop", QT_TR_NOOP("Stop of frame")}});
    const auto check = [](QWidget *parent, const QString &text, const char *name) {
        auto *box = new QCheckBox(text, parent);
        box->setObjectName(QLatin1String(name));
        return box;
    };

    gbErrTrig = new QGroupBox(tr("Error Trigger"), this);
    gbErrTrig->setObjectName(QStringLiteral("gbErrTrig"));
    auto *errors = new QGridLayout(gbErrTrig);
    auto *label = new QLabel(QStringLiteral("SDR"), gbErrTrig);
    label->setObjectName(QStringLiteral("label"));
    errors->addWidget(label, 0, 0, 1, 3);
    for (int t = 0; t < 6; ++t) {
        // The temporary strings live until the end of this statement, long enough for check to
        // copy the name. With t = 4 the box is TE4, named ckTE4, in row 1 + 4 / 3 = 2 and column 4
        // % 3 = 1.
        ckTE[t] = check(gbErrTrig, QStringLiteral("TE%1").arg(t), QStringLiteral("ckTE%1").arg(t).toLatin1().constData());
        errors->addWidget(ckTE[t], 1 + t / 3, t % 3);
    }
    auto *line = new QFrame(gbErrTrig);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The six TE boxes fill rows 1 and 2, so the separator takes row 3 and the DDR part starts at
    // row 4.
    errors->addWidget(line, 3, 0, 1, 3);
    auto *label_2 = new QLabel(QStringLiteral("DDR"), gbErrTrig);
    label_2->setObjectName(QStringLiteral("label_2"));
    errors->addWidget(label_2, 4, 0, 1, 3);
    ckCRCErr = check(gbErrTrig, tr("CRC"), "ckCRCErr");
    ckParityErr = check(gbErrTrig, tr("Parity"), "ckParityErr");
    ckPreambleErr = check(gbErrTrig, tr("Preamble"), "ckPreambleErr");
    ckReadDdrNackErr = check(gbErrTrig, tr("Read DDR NACK"), "ckReadDdrNackErr");
    errors->addWidget(ckCRCErr, 5, 0);
    errors->addWidget(ckParityErr, 5, 1);
    errors->addWidget(ckPreambleErr, 5, 2);
    errors->addWidget(ckReadDdrNackErr, 6, 0, 1, 3);
    column->addWidget(gbErrTrig);

    EndFamilyForm(frame);
    // Carried for the record's acknowledge options, never shown.
    ckNACK = check(gbClauseTrig, tr("NACK"), "ckNACK");
    ckACK = check(gbClauseTrig, tr("ACK"), "ckACK");
    if (layout == ClauseDialogLayout::Scope)
        UseScopeButtonIcons();
    resize(kI3CDialogWidth, kI3CDialogHeight);

    // Taken last, when the widget members created above have been set.
    return I2CFamilyTriggerFormOf(*this);
}

// One function serves both directions so that the box and field pairs are written down once. The
// entries of ddr and members pair up by index, so a new DDR error needs a place at the same
// position in both arrays and a higher loop limit.
void I3C_Trigger::ExchangeFamilyControls(bool toRecord)
{
    I3C_ClauseStruct *family = ClauseStruct();
    QCheckBox *const ddr[4] = {ckCRCErr, ckParityErr, ckPreambleErr, ckReadDdrNackErr};
    bool *const members[4] = {&family->m_fCrcError, &family->m_fParityError, &family->m_fPreambleError,
                              &family->m_fReadDdrNack};
    if (toRecord) {
        for (int t = 0; t < 6; ++t)
            family->m_fTE[t] = ckTE[t]->isChecked();
        for (int k = 0; k < 4; ++k)
            *members[k] = ddr[k]->isChecked();
        // The HDR flag is derived from the read DDR NACK box on every store, so a flag set in the
        // structure earlier does not outlast this line unless that box is checked.
        family->m_fHdr = family->m_fReadDdrNack;
        return;
    }
    for (int t = 0; t < 6; ++t)
        ckTE[t]->setChecked(family->m_fTE[t]);
    for (int k = 0; k < 4; ++k)
        ddr[k]->setChecked(*members[k]);
}

void I3C_Trigger::ApplyDefaults()
{
    DefaultFamilyControls();
    for (QCheckBox *box : ckTE)
        box->setChecked(false);
    for (QCheckBox *box : {ckCRCErr, ckParityErr, ckPreambleErr, ckReadDdrNackErr})
        box->setChecked(false);
    UpdatePortState();
    ResetClauses();
}

void I3C_Trigger::on_bnTimingViolation_clicked()
{
    I3C_ClauseStruct *family = ClauseStruct();
    // The dialog keeps a reference to m_Timing and a pointer to m_Record. Both belong to the
    // clause structure, which outlives this local modal dialog. The result of execDialog is not
    // needed, because the dialog writes m_Timing itself on OK.
    cSetI3CTimingViolationDlg dialog(family->m_Timing, &family->m_Record, this);
    dialog.setWindowTitle(tr("Timing Violation Settings"));
    modalDialogs().execDialog(dialog);
}

void I3C_Trigger::ResetRecord(ClauseTrigRecord *target, bool portMapping)
{
    if (target)
        jx::triggers::i3c::ResetI3CRecord(*target, portMapping);
}

void I3C_Trigger::MakeDefaultRecord(ClauseTrigRecord *target)
{
    // SCL comes first and SDA second; the overload below expects the same order.
    const int32_t channels[2] = {0, 1};
    MakeDefaultRecord(target, channels, false);
}

void I3C_Trigger::MakeDefaultRecord(ClauseTrigRecord *target, const int32_t channels[2], bool portMapping)
{
    if (target)
        jx::triggers::i3c::MakeI3CDefaultRecord(*target, channels, portMapping);
}
