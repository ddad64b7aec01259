/*
 * Builds the channel pickers and error boxes of the dialog and copies them to and from the
 * settings object that ClauseStruct returns. The constructor creates the controls and then passes
 * the caller's record to FinishFamily. ExchangeSettings is the two-way path: towards the record it
 * gathers clauses, channels and flags before it encodes them, and from the record it decodes
 * before it fills any control. ApplyDefaults puts the same controls and the clauses into their
 * starting state.
 */
#include "core/triggers/protocol/rffe/RFFE_Trigger.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/protocol/rffe/RFFE_ClauseStruct.h"
#include "core/triggers/protocol/rffe/RFFE_TrigObj.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::rffe;

RFFE_Trigger::RFFE_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : MIPITriggerDialog(callerRecord, channelCount, parent, layout)
{
    InitPictures();
    // ExchangeSettings and ApplyDefaults use the controls without a null check, so the form has to
    // exist before anything can call them.
    BuildForm();
    FinishFamily(callerRecord, RffeFamily());
}

RFFE_Trigger::~RFFE_Trigger() = default;

void RFFE_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("RFFE_Trigger"));
    QVBoxLayout *column = frame.column;

    auto *groupBox_3 = new QGroupBox(tr("Channel"), this);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    auto *verticalLayout_10 = new QVBoxLayout(groupBox_3);
    verticalLayout_10->setSpacing(2);
    verticalLayout_10->setContentsMargins(20, -1, -1, -1);
    // The label and box are taken as references to pointers, so one call both lays out a row and
    // sets the two members passed to it.
    auto channelRow = [&](QLabel *&label, QSpinBox *&box, const QString &text, const char *labelName,
                          const char *boxName) {
        auto *row = new QHBoxLayout;
        label = new QLabel(text, groupBox_3);
        label->setObjectName(QLatin1String(labelName));
        box = CreateChannelBox(groupBox_3, m_iChannelCount);
        box->setObjectName(QLatin1String(boxName));
        row->addWidget(label);
        row->addWidget(box);
        verticalLayout_10->addLayout(row);
    };
    channelRow(lbTx, spSCLK, tr("SCLK"), "lbTx", "spSCLK");
    channelRow(lbRx, spSDATA, tr("SDATA"), "lbRx", "spSDATA");
    column->addWidget(groupBox_3);

    auto *gbSimpleTrig = new QGroupBox(tr("Error Trigger"), this);
    gbSimpleTrig->setObjectName(QStringLiteral("gbSimpleTrig"));
    auto *verticalLayout_8 = new QVBoxLayout(gbSimpleTrig);
    verticalLayout_8->setContentsMargins(9, -1, 9, -1);
    auto check = [&](const QString &text, const char *name) {
        auto *box = new QCheckBox(text, gbSimpleTrig);
        box->setObjectName(QLatin1String(name));
        verticalLayout_8->addWidget(box);
        return box;
    };
    ckStart = check(tr("Start of frame"), "ckStart");
    ckEnd = check(tr("End of frame"), "ckEnd");
    ckBPC = check(tr("Bus Park Cycle"), "ckBPC");
    ckParityError = check(tr("Parity Error"), "ckParityError");
    ckFrameError = check(tr("Frame Error"), "ckFrameError");
    column->addWidget(gbSimpleTrig);

    EndFamilyForm(frame);
}

// Both directions return true; no value is rejected here.
bool RFFE_Trigger::ExchangeSettings(bool toRecord)
{
    RFFE_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        ExchangeClauses(true);
        family->SetSignalChannel(kSclk, spSCLK->value());
        family->SetSignalChannel(kSdata, spSDATA->value());
        family->m_fStartOfFrame = ckStart->isChecked();
        family->m_fEndOfFrame = ckEnd->isChecked();
        family->m_fBusParkCycle = ckBPC->isChecked();
        family->m_fParityError = ckParityError->isChecked();
        family->m_fFrameError = ckFrameError->isChecked();
        // Encoding comes last, because it works from the family fields and clauses filled in
        // above; a field set after it would miss the record.
        StoreEncodedSettings(*this, *family, family->m_fInitialised);
        return true;
    }
    // Decoding fills the family's fields from the record, so it has to run before the clauses and
    // controls below read them.
    family->EncodeProtocol(false);
    ExchangeClauses(false);
    spSCLK->setValue(family->GetSignalChannel(kSclk));
    spSDATA->setValue(family->GetSignalChannel(kSdata));
    ckStart->setChecked(family->m_fStartOfFrame);
    ckEnd->setChecked(family->m_fEndOfFrame);
    ckBPC->setChecked(family->m_fBusParkCycle);
    ckParityError->setChecked(family->m_fParityError);
    ckFrameError->setChecked(family->m_fFrameError);
    StoreEncodeSampleRate(true, record);
    return true;
}

// SCLK starts on channel 0 and SDATA on 1, so the two do not begin on the same channel. This
// touches controls and clauses, and the family's channel and error fields follow at the next
// ExchangeSettings(true).
void RFFE_Trigger::ApplyDefaults()
{
    spSCLK->setValue(0);
    spSDATA->setValue(1);
    for (QCheckBox *box : {ckBPC, ckEnd, ckFrameError, ckParityError, ckStart})
        box->setChecked(false);
    ResetClauses();
}
