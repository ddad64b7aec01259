/*
 * Shows the timer conditions and reset flags of one state's control word as check boxes and
 * combos, and turns each change by the user into three integers for a signal. LoadState fills the
 * controls while m_fUpdating is set, so the slots that Qt calls on the way find EmitUpdate muted.
 * Later clicks and combo changes go through EmitUpdate, and those of the timer rows through
 * RefreshTimerRows as well. setupUi connects the slots by the widget names inside their own names,
 * so renaming a widget silently disconnects its slot.
 */
#include "core/triggers/clause/dialog/ClauseAdvSetting.h"

#include "ui_ClauseAdvSetting.h"

#include "common/triggers/RoundSampleRate.h"
#include "core/format/TimeFormat.h"
#include "core/triggers/clause/dialog/cClauseObjBtn.h"

using namespace jx::triggers;

namespace {

// Expects an empty combo, because the colours go to rows 0 and 1. The item data is the condition
// code as the control word stores it, which SelectCondition looks up again.
void FillConditions(QComboBox *combo)
{
    combo->addItem(QStringLiteral(">="), int(kTimerCondReached));
    combo->setItemData(0, clausepaint::kConditionTrue, Qt::ForegroundRole);
    combo->addItem(QStringLiteral("<"), int(kTimerCondBelow));
    combo->setItemData(1, clausepaint::kConditionFalse, Qt::ForegroundRole);
}

// Each timer has a two-bit field whose upper bit, enableBit, says that the condition is in force.
// With shift 2 and enableBit 0x8, a word of 0xC yields code 3. When the bit is clear the combo
// keeps its last choice.
void SelectCondition(QComboBox *combo, QCheckBox *check, uint16_t word, uint16_t enableBit, int shift)
{
    if (!(word & enableBit)) {
        check->setChecked(false);
        return;
    }
    const int index = combo->findData(int((word >> shift) & 3));
    if (index >= 0)
        combo->setCurrentIndex(index);
    check->setChecked(true);
}

void ColourCondition(QComboBox *combo)
{
    const QColor colour = !combo->isEnabled() ? QColor(Qt::gray)
                          : combo->currentData().toInt() == kTimerCondReached ? clausepaint::kConditionTrue
                                                                              : clausepaint::kConditionFalse;
    QPalette palette = combo->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, colour);
        palette.setColor(group, QPalette::ButtonText, colour);
    }
    combo->setPalette(palette);
}

} // namespace

ClauseAdvSetting::ClauseAdvSetting(const ClauseProgram *program, int state, uint64_t sampleRate, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::ClauseAdvSetting>())
    , m_i64TickPs(int64_t(1e12 / double(RoundSampleRate(StoredSampleRate(sampleRate)))))
{
    // The first item added to an empty combo becomes current and fires currentIndexChanged; the
    // flag keeps that from being reported as a user's change.
    m_fUpdating = true;
    m_ui->setupUi(this);
    FillConditions(m_ui->cbTimer1Cond);
    FillConditions(m_ui->cbTimer2Cond);
    m_fUpdating = false;
    LoadState(program, state);
}

ClauseAdvSetting::~ClauseAdvSetting() = default;

void ClauseAdvSetting::LoadState(const ClauseProgram *program, int state)
{
    m_fUpdating = true;
    const bool ordinary = program && state >= 0 && state < kOrdinaryStateCount;
    const uint16_t w = ordinary ? program->states[state].a.control : 0;
    SelectCondition(m_ui->cbTimer1Cond, m_ui->ckTimer1, w, 0x2, 0);
    SelectCondition(m_ui->cbTimer2Cond, m_ui->ckTimer2, w, 0x8, 2);
    m_ui->ckRstTimer1->setChecked(w & ctl::kResetTimer1);
    m_ui->ckRstTimer2->setChecked(w & ctl::kResetTimer2);
    m_ui->ckRstCnt1->setChecked(w & ctl::kResetCounter1);
    m_ui->ckRstCnt2->setChecked(w & ctl::kResetCounter2);
    // The timers belong to the whole program, so their times do not depend on state: 1000 ticks of
    // 5000 ps make 5,000,000 ps.
    const double t1 = program ? double(m_i64TickPs) * double(program->timers[0]) : 0.0;
    const double t2 = program ? double(m_i64TickPs) * double(program->timers[1]) : 0.0;
    m_ui->lbTimer1Time->setText(FormatTimeValue(t1, 3, false));
    m_ui->lbTimer2Time->setText(FormatTimeValue(t2, 3, false));
    RefreshTimerRows();
    m_fUpdating = false;
}

void ClauseAdvSetting::EmitUpdate()
{
    if (m_fUpdating)
        return;
    const int cond1 = m_ui->ckTimer1->isChecked() ? m_ui->cbTimer1Cond->currentData().toInt() : 0;
    const int cond2 = m_ui->ckTimer2->isChecked() ? m_ui->cbTimer2Cond->currentData().toInt() : 0;
    // Counter 1 and timer 2 together give 1 | 8 = 9. These bits are the signal's own code, as bits
    // 0 to 3 of the control word hold the timer conditions.
    const int resets = (m_ui->ckRstCnt1->isChecked() ? 1 : 0) | (m_ui->ckRstCnt2->isChecked() ? 2 : 0)
                       | (m_ui->ckRstTimer1->isChecked() ? 4 : 0) | (m_ui->ckRstTimer2->isChecked() ? 8 : 0);
    emit sigUpdateAdvSetting(cond1, cond2, resets);
}

void ClauseAdvSetting::RefreshTimerRows()
{
    const bool first = m_ui->ckTimer1->isChecked();
    const bool second = m_ui->ckTimer2->isChecked();
    m_ui->cbTimer1Cond->setEnabled(first);
    m_ui->lbTimer1Time->setEnabled(first);
    m_ui->cbTimer2Cond->setEnabled(second);
    m_ui->lbTimer2Time->setEnabled(second);
    // Colouring comes after setEnabled, since ColourCondition picks grey from the enabled state.
    ColourCondition(m_ui->cbTimer1Cond);
    ColourCondition(m_ui->cbTimer2Cond);
}

void ClauseAdvSetting::on_ckTimer1_clicked()
{
    EmitUpdate();
    RefreshTimerRows();
}

void ClauseAdvSetting::on_ckTimer2_clicked()
{
    EmitUpdate();
    RefreshTimerRows();
}

void ClauseAdvSetting::on_cbTimer1Cond_currentIndexChanged(int)
{
    EmitUpdate();
    RefreshTimerRows();
}

void ClauseAdvSetting::on_cbTimer2Cond_currentIndexChanged(int)
{
    EmitUpdate();
    RefreshTimerRows();
}

void ClauseAdvSetting::on_ckRstCnt1_clicked() { EmitUpdate(); }
void ClauseAdvSetting::on_ckRstCnt2_clicked() { EmitUpdate(); }
void ClauseAdvSetting::on_ckRstTimer1_clicked() { EmitUpdate(); }
void ClauseAdvSetting::on_ckRstTimer2_clicked() { EmitUpdate(); }
