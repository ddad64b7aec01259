/*
 * Builds the serial-flash trigger form and carries its values between the widgets, the clause
 * structure and the caller's record. The constructor converts an older record, creates the clause
 * structure and sets the time step before the shared construction step picks stored settings or
 * defaults. ExchangeSettings moves the values both ways, and the block and channel list are then
 * made from the record, not from the widgets. Times are stored in picoseconds, and slider position
 * n stands for n + 1 steps, so labels, storing and loading must use the same formulas.
 */
#include "core/triggers/protocol/sflash/SFlash_Trigger.h"

#include "common/pictures/Pictures.h"
#include "core/format/TimeFormat.h"
#include "core/triggers/protocol/kit/OneStateProgram.h"
#include "core/triggers/protocol/kit/RecordView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <limits>

using namespace jx::triggers;
using namespace jx::triggers::sflash;

namespace {
constexpr int kSFlashScopeExtraWidth = 0;

// A stored time as the slider position that stands for it (position n is n + 1 periods); a
// damaged time far outside the slider's range still gives a number the slider can clamp.
int SliderSteps(int32_t time, uint64_t period)
{
    // The division runs in 64 bits and treats a period of 0 as 1. For example, 10000 ps at a
    // period of 5000 ps gives 10000 / 5000 - 1 = position 1.
    const int64_t steps = int64_t(time) / int64_t(std::max<uint64_t>(period, 1)) - 1;
    // The smallest int32_t at a period of 1 gives -2147483649, one below what an int holds, so the
    // result is clamped before it is narrowed.
    return int(std::clamp<int64_t>(steps, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QSlider *SFlashSlider(const char *name, int maximum, QWidget *parent)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    // Position 0 already stands for one step, so the slider cannot select a zero time.
    slider->setRange(0, maximum);
    return slider;
}
// A one-state trigger on condition 0 (a single-line command) with the given channels, the
// tCLQV and tSHSL of 1.25 and 5 ns, and no serial-flash settings mark: the dialog opens it with
// its defaults.
void WriteSFlashDefaultRecord(ClauseTrigRecord *target, const int *channels, int count)
{
    if (!target)
        return;
    // Clearing comes first because the writes below keep some bits of the bytes they change.
    ClearWithMark(*target);
    kit::WriteOneStateProgram(*target);
    kit::RecordView view(*target);
    // Slot 0 keeps what WriteOneStateProgram put there; the other fifteen words, at bytes 52 to
    // 108, are filled with ones.
    for (int slot = 1; slot < 16; ++slot)
        view.SetU32(48 + 4 * slot, 0xFFFFFFFFu);
    // A null array or one shorter than the twelve signals leaves the remaining signals on channel
    // 0.
    for (int i = 0; i < kSignalCount; ++i)
        view.SetI32(kChannelOffset + 4 * i, channels && i < count ? channels[i] : 0);
    view.SetU8(kTimingCodeOffset, view.U8(kTimingCodeOffset) & 0xF0);
    view.SetU8(kTimingCodeOffset + 2, view.U8(kTimingCodeOffset + 2) & 0xE0);
    // The mask clears bits 0, 2, 3 and 4 and keeps the upper three; bit 1 is then set, which
    // selects the single-line command.
    view.SetU8(kConditionOffset + 3, uint8_t((view.U8(kConditionOffset + 3) & 0xE2) | 2));
    view.SetI32(kClqvOffset, 1250);
    view.SetI32(kShslOffset, 5000);
}
} // namespace

void SFlash_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    // The factory is shared by the dialogs of this class. Each dialog creates its channel boxes in
    // its constructor, so a factory set later does not change boxes that already exist.
    FamilyPickerFactory<SFlash_Trigger>() = std::move(factory);
}

SFlash_Trigger::SFlash_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : ProtocolTriggerDialog(callerRecord, parent, layout, kSFlashScopeExtraWidth, FamilyPickerFactory<SFlash_Trigger>())
    , m_iChannelCount(channelCount)
{
    // The order of the steps matters: the form must exist before the diagram is placed in its
    // group box, and the record must be converted before the clause structure is made from it.
    InitPictures();
    BuildForm();
    if (callerRecord)
        ConvertOldConditions(*callerRecord);
    const SFlashLayout conditions = layout == ClauseDialogLayout::Scope ? SFlashLayout::Scope : SFlashLayout::Analyser;
    SetClause(std::make_unique<SFlash_ClauseStruct>(callerRecord, true, conditions));
    PlaceDiagramInBox(*this, gbClauseTrig, kEventObjectCount, ClauseStruct()->GetObject(0)->Editor()->sizeHint());
    cbGlitchTrig->addItem(tr("None"), 0);
    cbGlitchTrig->addItem(tr("Low"), 1);
    cbGlitchTrig->addItem(tr("High"), 2);
    cbGlitchTrig->addItem(tr("Either"), 3);
    // Loading and the defaults divide by this step, so it is set before FinishConstruction. It
    // depends on the sample rate: 1.25 ns at 200 MHz, 1 ns at 250 MHz.
    m_dTimeStep = m_dTimeOffset = SFlashTimeStep(CallerRate());
    // These ranges replace the 99 given in BuildForm. With n + 1 steps they cover 1 to 15, 1 to 32
    // and 1 to 127.
    sltCLQV->setRange(0, 14);
    sltSHSL->setRange(0, 31);
    slGlitchTrigTime->setRange(0, 126);
    FinishConstruction([this] { return ClauseStruct()->m_fSettings; });
}

SFlash_Trigger::~SFlash_Trigger() = default;

// The cast relies on the constructor having stored an SFlash_ClauseStruct; before SetClause the
// result is null.
SFlash_ClauseStruct *SFlash_Trigger::ClauseStruct() const { return static_cast<SFlash_ClauseStruct *>(clause.get()); }

SFlashLayout SFlash_Trigger::ConditionLayout() const
{
    return Layout() == ClauseDialogLayout::Scope ? SFlashLayout::Scope : SFlashLayout::Analyser;
}

uint64_t SFlash_Trigger::CallerRate() const
{
    // The caller's record decides the rate; without one the clause's working record does, and 0 is
    // returned while neither exists.
    if (record)
        return record->sampleRate;
    return clause ? clause->m_Record.sampleRate : 0;
}

void SFlash_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("SFlash_Trigger"));
    QVBoxLayout *column = frame.column;

    auto *gbChannel = new QGroupBox(tr("Channel"), this);
    gbChannel->setObjectName(QStringLiteral("gbChannel"));
    auto *glChannel = new QGridLayout(gbChannel);
    glChannel->setObjectName(QStringLiteral("glChannel"));
    glChannel->setContentsMargins(7, 5, 7, 5);
    // Rows: CS# first, then SCLK, then the data lines; spin box i is signal i.
    static const char *const labels[kSignalCount] = {"CS#",  "SCLK", "SI/SIO0", "SO/SIO1", "WP#/SIO2", "Hold#/SIO3",
                                                     "SIO4", "SIO5", "SIO6",    "SIO7",    "DQS",      "AUX"};
    for (int row = 0; row < kSignalCount; ++row) {
        auto *label = new QLabel(QString::fromLatin1(labels[row]), gbChannel);
        label->setObjectName(row == 0 ? QStringLiteral("label")
                                      : row == 11 ? QStringLiteral("lbAuxCh") : QStringLiteral("label_%1").arg(row + 1));
        glChannel->addWidget(label, row, 0);
        if (row == 11)
            lbAuxCh = label;
    }
    for (int i = 0; i < kSignalCount; ++i) {
        spChannel[i] = CreateChannelBox(gbChannel, m_iChannelCount);
        spChannel[i]->setObjectName(QStringLiteral("spChannel%1").arg(i));
        // Signal 0 is SCLK and signal 1 is CS#, while the labels list CS# first, so the first two
        // boxes swap rows.
        const int row = i == 0 ? 1 : i == 1 ? 0 : i;
        glChannel->addWidget(spChannel[i], row, 1);
    }
    // The AUX box is hidden but still created, because the loops over all twelve signals read and
    // set it like the others.
    spChannel[11]->hide();
    lbAuxCh->hide();
    column->addWidget(gbChannel);

    gbSimpleTrig = new QGroupBox(tr("CS# Glitch Trigger"), this);
    gbSimpleTrig->setObjectName(QStringLiteral("gbSimpleTrig"));
    auto *verticalLayout_8 = new QVBoxLayout(gbSimpleTrig);
    verticalLayout_8->setSpacing(5);
    verticalLayout_8->setContentsMargins(5, 5, 5, 5);
    cbGlitchTrig = new QComboBox(gbSimpleTrig);
    cbGlitchTrig->setObjectName(QStringLiteral("cbGlitchTrig"));
    lbGlitchTrigTime = new QLabel(tr("Width < 10 ns"), gbSimpleTrig);
    lbGlitchTrigTime->setObjectName(QStringLiteral("lbGlitchTrigTime"));
    lbGlitchTrigTime->setAlignment(Qt::AlignCenter);
    slGlitchTrigTime = SFlashSlider("slGlitchTrigTime", 99, gbSimpleTrig);
    verticalLayout_8->addWidget(cbGlitchTrig);
    verticalLayout_8->addWidget(lbGlitchTrigTime);
    verticalLayout_8->addWidget(slGlitchTrigTime);
    column->addWidget(gbSimpleTrig);

    gbtSHSL = new QGroupBox(tr("tSHSL >= 5 ns"), this);
    gbtSHSL->setObjectName(QStringLiteral("gbtSHSL"));
    gbtSHSL->setCheckable(true);
    auto *verticalLayout = new QVBoxLayout(gbtSHSL);
    sltSHSL = SFlashSlider("sltSHSL", 99, gbtSHSL);
    verticalLayout->addWidget(sltSHSL);
    column->addWidget(gbtSHSL);

    gbtCLQV = new QGroupBox(tr("tCLQV >= 5 ns"), this);
    gbtCLQV->setObjectName(QStringLiteral("gbtCLQV"));
    auto *horizontalLayout = new QVBoxLayout(gbtCLQV);
    sltCLQV = SFlashSlider("sltCLQV", 99, gbtCLQV);
    horizontalLayout->addWidget(sltCLQV);
    column->addWidget(gbtCLQV);

    EndFamilyForm(frame);
}

void SFlash_Trigger::UpdateTimeLabels()
{
    const uint64_t rate = CallerRate();
    const double S = m_dTimeStep;
    // This is the formula ExchangeSettings stores with, so the title shows the stored time:
    // position 6 at a 1.25 ns step gives (7.5 + 1.25) * 1000 = 8750 ps.
    gbtCLQV->setTitle(tr("tCLQV >= ") + FormatTimeValue(double(int32_t((sltCLQV->value() * S + S) * 1000)), 3, false));
    gbtSHSL->setTitle(tr("tSHSL >= ") +
                      FormatTimeValue(double(SFlashRoundedPeriod(rate) * uint64_t(sltSHSL->value() + 1)), 3, false));
    lbGlitchTrigTime->setText(tr("Width < ") +
                              FormatTimeValue(double(SFlashRatePeriod(rate) * uint64_t(slGlitchTrigTime->value() + 1)), 3,
                                              false));
    sltSHSL->setEnabled(gbtSHSL->isChecked());
    // Polarity 0 is "None"; the width then has no use, so its label and slider are disabled.
    const bool polarity = cbGlitchTrig->currentData().toInt() != 0;
    lbGlitchTrigTime->setEnabled(polarity);
    slGlitchTrigTime->setEnabled(polarity);
}

void SFlash_Trigger::on_cbGlitchTrig_currentIndexChanged(int) { UpdateTimeLabels(); }
void SFlash_Trigger::on_gbtSHSL_clicked() { UpdateTimeLabels(); }
void SFlash_Trigger::on_sltSHSL_valueChanged(int) { UpdateTimeLabels(); }
void SFlash_Trigger::on_sltCLQV_valueChanged(int) { UpdateTimeLabels(); }
void SFlash_Trigger::on_slGlitchTrigTime_valueChanged(int) { UpdateTimeLabels(); }

bool SFlash_Trigger::ExchangeSettings(bool toRecord)
{
    SFlash_ClauseStruct *family = ClauseStruct();
    const uint64_t rate = CallerRate();
    const double S = m_dTimeStep;
    if (toRecord) {
        // The conditions are collected from their editors first, so that EncodeProtocol below
        // encodes the current ones.
        ExchangeClauses(true);
        for (int i = 0; i < kSignalCount; ++i)
            family->SetSignalChannel(i, spChannel[i]->value());
        family->m_itCLQV = int32_t((sltCLQV->value() * S + S) * 1000);
        family->m_itSHSL = int32_t(uint64_t(sltSHSL->value() + 1) * SFlashRoundedPeriod(rate));
        family->m_iGlitchWidth = int32_t(uint64_t(slGlitchTrigTime->value() + 1) * SFlashRatePeriod(rate));
        family->m_iGlitchPolarity = cbGlitchTrig->currentData().toInt();
        family->SetVersion(kLayoutRevision);
        family->EncodeProtocol(true);
        family->m_fSettings = true;
        if (record) {
            // The copy follows the encoding, since the caller's record must receive the encoded
            // bytes; without a caller's record the result stays in the clause structure.
            family->CopyRecordOut(record);
            StoreEncodeSampleRate(false, record);
        }
        return true;
    }
    // The record is decoded before anything is shown, because the widgets below read the decoded
    // members.
    family->EncodeProtocol(false);
    ExchangeClauses(false);
    for (int i = 0; i < kSignalCount; ++i)
        spChannel[i]->setValue(family->GetSignalChannel(i));
    // This reverses the storing formula: 8750 ps gives (8.75 - 1.25) / 1.25 = 6. The conversion to
    // int drops any fraction.
    sltCLQV->setValue(int((family->m_itCLQV / 1000.0 - m_dTimeOffset) / S));
    sltSHSL->setValue(SliderSteps(family->m_itSHSL, SFlashRoundedPeriod(rate)));
    slGlitchTrigTime->setValue(SliderSteps(family->m_iGlitchWidth, SFlashRatePeriod(rate)));
    // findData returns -1 for a polarity not in the list, which becomes index 0, "None".
    cbGlitchTrig->setCurrentIndex(std::max(0, cbGlitchTrig->findData(family->m_iGlitchPolarity)));
    StoreEncodeSampleRate(true, record);
    return true;
}

void SFlash_Trigger::ApplyDefaults()
{
    ResetClauses();
    gbtSHSL->setChecked(true);
    sltSHSL->setValue(0);
    // The aim is 8.75 ns: position 6 at a 1.25 ns step. At a 1 ns step 7.75 is cut to 7, which
    // stands for 8 ns.
    sltCLQV->setValue(int((8.75 - m_dTimeStep) / m_dTimeStep));
    slGlitchTrigTime->setValue(1);
    for (int i = 0; i < kSignalCount; ++i)
        spChannel[i]->setValue(i);
    // Each signal first takes the channel of its own number; then the first two are swapped,
    // putting CS# on channel 0 and SCLK on channel 1.
    spChannel[1]->setValue(0);
    spChannel[0]->setValue(1);
    // Called directly because Qt sends no valueChanged for an unchanged value and no clicked for
    // setChecked.
    UpdateTimeLabels();
}

int SFlash_Trigger::GetFwBlockSize() { return SFlashFamily(ConditionLayout()).blockSize; }

QList<int> SFlash_Trigger::GetUsedChannels()
{
    const ClauseTrigRecord &source = record ? *record : *WorkingRecord();
    return kit::TrigChannelList(SFlashFamily(ConditionLayout()), source);
}

std::unique_ptr<uint8_t[]> SFlash_Trigger::BuildFwBlock()
{
    // With a caller's record the block shows what was last stored there, so edits still in the
    // widgets are not in it until ExchangeSettings(true) has run.
    const ClauseTrigRecord &source = record ? *record : *WorkingRecord();
    auto block = kit::BuildFwBlock(SFlashFamily(ConditionLayout()), source, mode);
    // In the Scope layout usedChannels is left as it was; GetUsedChannels gives the list in both
    // layouts.
    if (Layout() != ClauseDialogLayout::Scope)
        usedChannels = kit::TrigChannelList(SFlashFamily(ConditionLayout()), source);
    return block;
}

void SFlash_Trigger::ResetRecordChannels(ClauseTrigRecord *target, const int *channels, int count)
{
    WriteSFlashDefaultRecord(target, channels, count);
}

void SFlash_Trigger::MakeDefaultRecordWith(ClauseTrigRecord *target, const uint16_t *channels)
{
    // The 16-bit channels are widened to the int array the shared writer takes; a null pointer
    // puts every signal on channel 0.
    int wide[kSignalCount] = {};
    for (int i = 0; i < kSignalCount; ++i)
        wide[i] = channels ? channels[i] : 0;
    WriteSFlashDefaultRecord(target, wide, kSignalCount);
}
