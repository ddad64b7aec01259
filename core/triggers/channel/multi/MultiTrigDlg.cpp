/*
 * Edits a multi-level trigger as a list of IF, Next and Then rows, each tied to a pattern slot
 * with its own editor. The constructor copies the capture's record and sequence block, then
 * rebuilds the stored rows or sets the defaults. Row order gives the step order, while a bit mask
 * tracks the slots in use. Row and clock changes pass through UpdateControls, which also redraws
 * the diagram. OK encodes the rows and patterns into the working copies, hands back the block and
 * fills the members the engine reads.
 */
#include "core/triggers/channel/multi/MultiTrigDlg.h"

#include "common/triggers/RoundSampleRate.h"
#include "core/seams/ModalDialogs.h"
#include "common/pictures/Pictures.h"
#include "core/triggers/channel/LaTrigSingle.h"
#include "core/triggers/channel/multi/DrawSequence.h"
#include "core/triggers/channel/multi/JxPushButton.h"
#include "core/triggers/channel/multi/TrStateWidget.h"
#include "ui_MultiTrigDlg.h"

#include <QEvent>
#include <QMenu>
#include <QSignalBlocker>

#include <algorithm>
#include <bitset>
#include <cstring>

using namespace jx::triggers;

namespace {

constexpr int kGapHeight = 7;
constexpr int kNextIndent = 60;
constexpr int kThenIndent = 40;
constexpr int64_t kChannelMenuRateLimit = 2000000000;
const char *const kSelectedStyle = "background-color: rgb(255,204,153)";

QFont DialogFont() { return QFont(QStringLiteral("Arial"), 9); }

} // namespace

// The unit index runs from 0 for ns to 3 for s, and one outside that range is clamped, so -1
// counts as ns. On failure ps is 0, not the marker value.
bool MultiTrigDelayPs(const QString &text, int unitIndex, uint64_t &ps)
{
    // No delay of 2^64 ps or more is made from a double: the largest count means "too long".
    ps = DelayTextToPs(text, std::clamp(unitIndex, 0, 3));
    if (ps != ~uint64_t(0))
        return true;
    ps = 0;
    return false;
}

// Picks the largest unit that keeps a whole number: 2000000 ps is 2000 ns and becomes "2" with us.
// A delay with a part below 1 ns stays in ns with decimals. Zero divides evenly each time and ends
// as "0" with s.
void MultiTrigDelayText(uint64_t ps, QString &text, int &unitIndex)
{
    if (ps % 1000 != 0) {
        // The padding to three digits keeps the place value: 1005 ps gives "005" and so "1.005",
        // while 1500 ps gives "500", trimmed to "1.5".
        QString fraction = QStringLiteral("%1").arg(uint(ps % 1000), 3, 10, QLatin1Char('0'));
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        text = QString::number(ps / 1000) + QLatin1Char('.') + fraction;
        unitIndex = 0;
        return;
    }
    uint64_t n = ps / 1000;
    int u = 0;
    while (n % 1000 == 0 && u < 3) {
        n /= 1000;
        ++u;
    }
    text = QString::number(n);
    unitIndex = u;
}

MultiTrigDlg::MultiTrigDlg(LPTRIG trig, int channelCount, bool groupFlag, QWidget *parent)
    : VirtualMultiTrig_UI(trig, parent), ui(std::make_unique<Ui::MultiTrigDlg>()),
      m_iChannelCount(std::clamp(channelCount, 0, kTrigChannelCount)), m_bGroupFlag(groupFlag)
{
    InitPictures();
    // m_rows mirrors the items of vlIfControl index by index, and the same position is used to
    // insert into or take from both. These two entries stand for the end stretch and the OR-button
    // row at the layout's tail.
    m_rows = {SeqRow{kSeqEnd}, SeqRow{kSeqOrButton}};
    std::memset(&m_SeqBlock, 0, sizeof m_SeqBlock);
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->spPassCount->setRange(0, 1000000);
    // The diagram spans the dialog, which the layout holds at its width.
    ui->lbTrigResult->setMinimumSize(kDialogWidth - 12, seqdraw::kHeight);

    if (trig) {
        std::memcpy(&m_Record, LaRecordOf(*trig), sizeof m_Record);
        std::memcpy(&m_SeqBlock, SeqBlockOf(*trig), sizeof m_SeqBlock);
    }

    {
        // Filling an empty combo box moves its index from -1 to 0; unblocked, that signal would
        // run UpdateControls in the middle of the set-up.
        const QSignalBlocker quiet(ui->cbSeqCond);
        ui->cbSeqCond->addItems({tr("Sample Clock"), tr("Custom Rising"), tr("Custom Falling"), tr("Custom Changing")});
    }

    m_fStateClockApplies = (m_Record.sequenceChannel & kSequenceChannelEnabled) != 0;
    FillClockQualifier(m_SeqBlock.seqByIndex, m_SeqBlock.seqChannel, m_StateClock, m_Record.sequenceChannel);

    // One group of 32 per started 32 channels, the last shorter, as the pattern editors show them.
    m_pChannelMenu = new QMenu(this);
    const int menuChannels = groupFlag ? TrStateWidget::kGroupSize : m_iChannelCount;
    for (int g = 0; g * TrStateWidget::kGroupSize < menuChannels; ++g) {
        if (g > 0)
            m_pChannelMenu->addSeparator();
        // The caption restarts at CH 0 in each group while the action's data keeps the full
        // number: channel 35 reads "CH 3" and carries 35.
        for (int j = 0; j < TrStateWidget::kGroupSize && g * TrStateWidget::kGroupSize + j < menuChannels; ++j)
            m_pChannelMenu->addAction(QStringLiteral("CH %1").arg(j))->setData(g * TrStateWidget::kGroupSize + j);
    }
    m_pAddMenu = new QMenu(this);
    connect(m_pAddMenu, &QMenu::triggered, this, &MultiTrigDlg::onActionAddNewSubIf_clicked);

    m_iPassCount = trig ? trig->passCount : 0;

    setFont(DialogFont());
    // This reaches the widgets that exist now; rows made later set their font in InsertStepRow.
    for (QWidget *w : findChildren<QWidget *>())
        w->setFont(DialogFont());

    {
        const QSignalBlocker quiet(ui->cbTrigDelayUnit);
        ui->cbTrigDelayUnit->addItems({QStringLiteral("ns"), QStringLiteral("us"), QStringLiteral("ms"), QStringLiteral("s")});
    }
    QString delay;
    int unit = 0;
    MultiTrigDelayText(m_i64TrigDelay, delay, unit);
    ui->edTrigDelay->setText(delay);
    ui->cbTrigDelayUnit->setCurrentIndex(unit);

    // A rate that RoundSampleRate would lower leaves no choice of step clock; onReloadVar applies
    // the same test and falls back to the sample clock.
    if (trig && StoredSampleRate(trig->sampleRate) > RoundSampleRate(StoredSampleRate(trig->sampleRate)))
        ui->gbSequence->setEnabled(false);

    // This comes last because both paths build rows and call UpdateControls, which need the copied
    // record, the filled combo box and the current fonts.
    if (m_SeqBlock.valid)
        onReloadVar();
    else
        on_bnDefault_clicked();
}

MultiTrigDlg::~MultiTrigDlg()
{
    // The rows' buttons and layouts go with the form's widgets; the editors and the filter go
    // first, while the dialog is still whole.
    for (SeqRow &r : m_rows) {
        if (r.pattern)
            r.pattern->removeEventFilter(this);
        delete r.editor;
    }
    m_rows.clear();
}

// Replaces the working record and the channel list but leaves the rows as they are; null changes
// nothing.
void MultiTrigDlg::SetTrigRecord(const LaTrigRecord *record)
{
    if (!record)
        return;
    CopyRecordIn(record);
    // The capture's silent rebuild takes the channel list without an OK: it follows the record.
    SetTrigChannels(CollectTrigChannels(m_Record));
}

LaTrigRecord *MultiTrigDlg::GetTrigRecord(LaTrigRecord *out) { return CopyRecordOut(out); }

void MultiTrigDlg::SetLabelSource(LaLabelSource *labels)
{
    VirtualMultiTrig_UI::SetLabelSource(labels);
    // Rows made later get the source from InsertStepRow, through the member the base class keeps.
    for (SeqRow &r : m_rows)
        if (r.editor && r.pattern)
            r.editor->AttachLabelSource(labels);
}

void MultiTrigDlg::SetStateClock(const StateClockRecord *clock, int32_t clockMode)
{
    VirtualMultiTrig_UI::SetStateClock(clock, clockMode);
    // A channel can clock the steps only with clock mode 0 and a rate below the limit. The rate is
    // read here, so it has to be set before this call.
    if (clockMode == 0 && m_i64SampleRate < kChannelMenuRateLimit) {
        ui->bnSeqChannel->setMenu(m_pChannelMenu);
        // The unique connection keeps a repeated call from handling one menu choice twice.
        connect(m_pChannelMenu, &QMenu::triggered, this, &MultiTrigDlg::onActionSeqChannelSelected,
                Qt::UniqueConnection);
    } else {
        ui->gbSequence->hide();
        // The hidden combo box is still read on OK, so it is put back to the sample clock.
        ui->cbSeqCond->setCurrentIndex(kSeqSampleClock);
    }
}

// --- Row list ------------------------------------------------------------------------------------

int MultiTrigDlg::AllocateSlot(int slot)
{
    // -1 asks for the lowest free slot: with slots 0, 1 and 3 taken it gives 2. When all are taken
    // the result is -1, and the callers then add no row.
    if (slot == -1) {
        for (int k = 0; k < kMultiTrigSlotCount; ++k) {
            if (!(m_iUsedSlots & (1 << k))) {
                m_iUsedSlots |= 1 << k;
                return k;
            }
        }
        return -1;
    }
    if (slot < 0 || slot >= kMultiTrigSlotCount)
        return -1;
    m_iUsedSlots |= 1 << slot;
    return slot;
}

// Builds a row's caption, buttons and pattern editor and enters it at the same position in the
// layout and in m_rows. The slot must come from AllocateSlot; the caller refreshes the controls
// afterwards.
void MultiTrigDlg::InsertStepRow(int position, int kind, int slot, const QString &caption)
{
    SeqRow r;
    r.kind = kind;
    r.slot = slot;
    r.layout = new QHBoxLayout;
    r.layout->setSpacing(10);
    r.layout->setContentsMargins(kind == kSeqNext ? kNextIndent : kind == kSeqThen ? kThenIndent : 0, 0, 0, 0);

    r.caption = new QLabel(caption, ui->wdIfControl);
    r.pattern = new JxPushButton(QStringLiteral("P%1").arg(slot + 1), ui->wdIfControl);
    r.pattern->setMinimumSize(130, 25);
    r.pattern->SetId(slot);
    r.pattern->SetKind(1);
    // The filter lets eventFilter select this pattern when the mouse enters the button.
    r.pattern->installEventFilter(this);
    r.add = new JxPushButton(ui->wdIfControl);
    r.add->setIcon(QIcon(QStringLiteral(":/icon/res/AddCross.png")));
    r.add->setIconSize(QSize(12, 12));
    r.add->SetId(slot);
    // The button exists on each step row but shows on IF rows; RemoveRow reveals it when it turns
    // a step into an IF.
    r.add->setVisible(kind == kSeqIf);
    connect(r.add, &QPushButton::clicked, this, &MultiTrigDlg::on_bnAddBtnClicked);
    r.del = new JxPushButton(ui->wdIfControl);
    r.del->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_Close_Red.png")));
    r.del->setIconSize(QSize(12, 12));
    r.del->SetId(slot);
    connect(r.del, &QPushButton::clicked, this, &MultiTrigDlg::on_bnDelBtnClicked);
    for (QWidget *w : {static_cast<QWidget *>(r.caption), static_cast<QWidget *>(r.pattern),
                       static_cast<QWidget *>(r.add), static_cast<QWidget *>(r.del)})
        w->setFont(DialogFont());
    r.layout->addWidget(r.caption);
    r.layout->addWidget(r.pattern, 0, Qt::AlignCenter);
    r.layout->addWidget(r.add);
    r.layout->addWidget(r.del);
    r.layout->addStretch();

    // The editor is given the addresses of the dialog's working copies, so it must not outlive
    // them. It stays hidden until SelectPattern shows it.
    r.editor = new TrStateWidget(slot, &m_Record, &m_SeqBlock, m_iChannelCount, m_bGroupFlag, ui->wdStateContent);
    r.editor->setFont(DialogFont());
    if (m_pLabels)
        r.editor->AttachLabelSource(m_pLabels);
    ui->vlStateContent->addWidget(r.editor);
    r.editor->hide();

    ui->vlIfControl->insertLayout(position, r.layout);
    m_rows.insert(m_rows.begin() + position, r);
}

// Adds an IF row and the gap that ends its branch just before the end stretch. From IF, gap, end,
// OR the position is 2, and the list becomes IF, gap, IF, gap, end, OR.
void MultiTrigDlg::AddBranch(int slot)
{
    const int s = AllocateSlot(slot);
    if (s < 0)
        return;
    const auto end = std::find_if(m_rows.begin(), m_rows.end(), [](const SeqRow &r) { return r.kind == kSeqEnd; });
    const int position = end == m_rows.end() ? 0 : int(end - m_rows.begin());
    InsertStepRow(position, kSeqIf, s, position != 0 ? tr("OR IF") : tr("   IF"));
    ui->vlIfControl->insertSpacing(position + 1, kGapHeight);
    // The spacing counts as a layout item, so it needs its own entry here or later indexes would
    // no longer match.
    m_rows.insert(m_rows.begin() + position + 1, SeqRow{kSeqGap});
    UpdateControls();
}

void MultiTrigDlg::AddStep(int position, bool next, int slot)
{
    // A step stands after an IF row and before the end stretch, inside some branch.
    const auto end = std::find_if(m_rows.begin(), m_rows.end(), [](const SeqRow &r) { return r.kind == kSeqEnd; });
    if (position < 1 || position > int(end - m_rows.begin()))
        return;
    // The slot is taken after the position check, so a refused position uses none up.
    const int s = AllocateSlot(slot);
    if (s < 0)
        return;
    InsertStepRow(position, next ? kSeqNext : kSeqThen, s, next ? tr("Next IF") : tr("Then IF"));
    UpdateControls();
}

// Gives the index at which an insertion appends to the branch, which is that of its closing gap.
// For IF, Then, gap, IF, gap, end, OR, branch 0 gives 2 and branch 1 gives 4. With no branch yet
// the result is 0, which AddStep refuses.
int MultiTrigDlg::BranchEndPosition(int branch) const
{
    int start = 0, ifRows = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].kind != kSeqIf)
            continue;
        if (ifRows++ == branch) {
            start = int(i) + 1;
            break;
        }
    }
    for (size_t i = size_t(start); i < m_rows.size(); ++i)
        if (m_rows[i].kind == kSeqGap || m_rows[i].kind == kSeqEnd)
            return int(i);
    return -1;
}

void MultiTrigDlg::RemoveRow(int i)
{
    // The end stretch and the OR-button row stay for the dialog's life.
    if (i < 0 || i >= int(m_rows.size()) || m_rows[size_t(i)].kind == kSeqEnd || m_rows[size_t(i)].kind == kSeqOrButton)
        return;
    // When a branch loses its IF row, the step behind it takes over as IF, so the branch goes on:
    // IF P1, Next P2 becomes IF P2.
    if (m_rows[size_t(i)].kind == kSeqIf && i + 1 < int(m_rows.size())) {
        SeqRow &following = m_rows[size_t(i) + 1];
        if (following.kind == kSeqNext || following.kind == kSeqThen) {
            following.kind = kSeqIf;
            following.layout->setContentsMargins(0, 0, 0, 0);
            following.caption->setText(i != 0 ? tr("OR IF") : tr("   IF"));
            following.add->show();
        }
    }
    // The row about to become first must not read "OR IF".
    if (i == 0 && m_rows.size() > 1 && m_rows[1].kind == kSeqIf)
        m_rows[1].caption->setText(tr("   IF"));

    // The copy keeps the widget pointers and the slot usable after the entry leaves the list.
    SeqRow r = m_rows[size_t(i)];
    if (r.slot >= 0)
        m_iUsedSlots &= ~(1 << r.slot);
    // Deleting a layout item does not delete the widgets it arranged, so those are disposed of
    // separately below.
    delete ui->vlIfControl->takeAt(i);
    // From here r.layout is just a flag for step rows: the layout itself went with the item above
    // and must not be used.
    if (r.layout) {
        // The button may be the one whose click removes it: it goes once its signal is done.
        r.pattern->removeEventFilter(this);
        for (QWidget *w : {static_cast<QWidget *>(r.caption), static_cast<QWidget *>(r.pattern),
                           static_cast<QWidget *>(r.add), static_cast<QWidget *>(r.del)}) {
            w->hide();
            w->deleteLater();
        }
        delete r.editor;
    }
    m_rows.erase(m_rows.begin() + i);
    UpdateControls();
}

// Removes a step by slot, and with it the whole branch when the step is the branch's only one.
void MultiTrigDlg::DeletePattern(int slot)
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [slot](const SeqRow &r) { return r.IsStep() && r.slot == slot; });
    // The last pattern stays: the list always holds a branch.
    if (found == m_rows.end() || std::bitset<16>(uint32_t(m_iUsedSlots)).count() < 2)
        return;
    const int i = int(found - m_rows.begin());
    // An IF directly followed by its gap is alone in its branch. The gap goes first: index i stays
    // valid, and the next branch's IF then sits right behind, where RemoveRow can correct its
    // caption.
    if (m_rows[size_t(i)].kind == kSeqIf && i + 1 < int(m_rows.size()) && m_rows[size_t(i) + 1].kind == kSeqGap)
        RemoveRow(i + 1);
    RemoveRow(i);
    // The editor on show went with the row, so the first row's pattern takes its place.
    if (slot == m_iSelectedSlot)
        SelectPattern(m_rows.front().slot);
    UpdateControls();
}

void MultiTrigDlg::ClearRows()
{
    // The two fixed rows at the tail remain. RemoveRow refuses those, so the size check ends the
    // loop if the front row cannot go.
    while (m_rows.size() > 2) {
        const size_t before = m_rows.size();
        RemoveRow(0);
        if (m_rows.size() == before)
            break;
    }
}

void MultiTrigDlg::ResetRows()
{
    ClearRows();
    AddBranch(-1);
}

// Hides the editors before showing one, so that two are never visible together. A slot without a
// row leaves none on show.
void MultiTrigDlg::SelectPattern(int slot)
{
    for (SeqRow &r : m_rows) {
        if (!r.editor || !r.pattern)
            continue;
        r.editor->hide();
        r.pattern->setStyleSheet(QString());
    }
    for (SeqRow &r : m_rows) {
        if (r.editor && r.pattern && r.slot == slot) {
            r.editor->show();
            r.pattern->setStyleSheet(QLatin1String(kSelectedStyle));
        }
    }
    m_iSelectedSlot = slot;
}

// The steps come in row order, not slot order. After P2 is deleted from P1, P2, P3, a step
// appended at the end takes the free slot again, and the order is P1, P3, P2.
std::vector<MultiTrigStep> MultiTrigDlg::Steps() const
{
    std::vector<MultiTrigStep> steps;
    for (const SeqRow &r : m_rows)
        if (r.IsStep())
            steps.push_back({r.kind, r.slot});
    return steps;
}

// Run after each change to the rows or the clock. Adding stops at 16 patterns and deleting at one,
// in line with DeletePattern, which keeps the last.
void MultiTrigDlg::UpdateControls()
{
    const size_t n = std::bitset<16>(uint32_t(m_iUsedSlots) & 0xFFFFu).count();
    for (SeqRow &r : m_rows) {
        if (r.add)
            r.add->setEnabled(n < 16);
        if (r.del)
            r.del->setEnabled(n > 1);
    }
    ui->bnAddNewOrIf->setEnabled(n < 16);
    const bool channelClock = ui->cbSeqCond->currentIndex() != kSeqSampleClock;
    ui->lbChannel->setEnabled(channelClock);
    ui->bnSeqChannel->setEnabled(channelClock);
    UpdateDiagram();
}

void MultiTrigDlg::UpdateDiagram()
{
    // The clock caption is taken from the channel button, so its text has to be set before the
    // redraw.
    ui->lbTrigResult->setPixmap(DrawSequence(m_rows, ui->lbTrigResult->width(), StateMode(),
                                             ui->cbSeqCond->currentIndex(), ui->bnSeqChannel->text()));
}

// --- Events and slots ----------------------------------------------------------------------------

bool MultiTrigDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Entering a pattern button with the mouse is enough to switch editors, no click needed. The
    // event is consumed; others go to the base class.
    if (event->type() == QEvent::Enter) {
        if (auto *b = qobject_cast<JxPushButton *>(watched)) {
            SelectPattern(b->Id());
            return true;
        }
    }
    return VirtualMultiTrig_UI::eventFilter(watched, event);
}

void MultiTrigDlg::resizeEvent(QResizeEvent *event)
{
    VirtualMultiTrig_UI::resizeEvent(event);
    // With a wrong width the diagram is not drawn yet: fixing the width brings another resize, and
    // that one draws it.
    if (width() != kDialogWidth)
        setFixedWidth(kDialogWidth);
    else
        UpdateDiagram();
}

void MultiTrigDlg::on_bnAddNewOrIf_clicked() { AddBranch(-1); }

void MultiTrigDlg::on_bnAddBtnClicked()
{
    auto *b = qobject_cast<JxPushButton *>(sender());
    if (!b)
        return;
    // Counts the IF rows above the pressed button, which gives its branch index: 0 for the first
    // branch, 1 for the second.
    int branch = 0;
    for (const SeqRow &r : m_rows) {
        if (r.add == b)
            break;
        if (r.kind == kSeqIf)
            ++branch;
    }
    const int position = BranchEndPosition(branch);
    m_pAddMenu->clear();
    // The insert position travels in the action's data to onActionAddNewSubIf_clicked.
    m_pAddMenu->addAction(tr("Add Next IF"))->setData(position);
    m_pAddMenu->addAction(tr("Add Then IF"))->setData(position);
    modalDialogs().execMenu(*m_pAddMenu, b->mapToGlobal(b->rect().bottomLeft()));
}

void MultiTrigDlg::on_bnDelBtnClicked()
{
    if (auto *b = qobject_cast<JxPushButton *>(sender()))
        DeletePattern(b->Id());
}

void MultiTrigDlg::onActionAddNewSubIf_clicked(QAction *action)
{
    if (!action)
        return;
    const int position = action->data().toInt();
    // The two actions are told apart by their translated text, so this string must stay the same
    // as the one the menu was filled with.
    if (position != -1)
        AddStep(position, action->text() == tr("Add Next IF"), -1);
}

void MultiTrigDlg::on_bnOK_clicked()
{
    // Refused before anything changes, so that the dialog stays open as it was.
    uint64_t delay = 0;
    if (!MultiTrigDelayPs(ui->edTrigDelay->text(), ui->cbTrigDelayUnit->currentIndex(), delay)) {
        Warn(tr("The trigger delay is too long: it must stay below 18446744 s."));
        return;
    }
    const std::vector<MultiTrigStep> steps = Steps();
    const int seqBy = ui->cbSeqCond->currentIndex();
    EncodeMultiTrigSteps(steps, m_Record);
    for (SeqRow &r : m_rows)
        if (r.IsStep() && r.editor)
            r.editor->StorePattern(&m_Record);
    // In state mode the capture's own qualifier stands and no channel clocks the steps.
    if (!StateMode())
        FillClockQualifier(seqBy, m_iClockChannel, m_StateClock, m_Record.sequenceChannel);
    EncodeMultiTrigSeqBlock(steps, seqBy, m_iClockChannel, m_SeqBlock);
    // Read again here because the qualifier call above may have changed the sequence channel
    // field.
    m_fStateClockApplies = (m_Record.sequenceChannel & kSequenceChannelEnabled) != 0;
    // The lent block is optional, and it is written after the encoding so that it receives the
    // finished steps.
    if (m_pTypeSetting)
        std::memcpy(m_pTypeSetting, &m_SeqBlock, sizeof m_SeqBlock);
    m_i64TrigDelay = delay;
    m_iPassCount = uint32_t(ui->spPassCount->value());
    // The channels are collected from the record, so this has to follow the encoding of steps,
    // patterns and clock.
    SetTrigChannels(CollectTrigChannels(m_Record));
    accept();
}

void MultiTrigDlg::on_bnCancel_clicked() { reject(); }

void MultiTrigDlg::on_bnDefault_clicked()
{
    ui->cbSeqCond->setCurrentIndex(kSeqSampleClock);
    ui->bnSeqChannel->setText(QStringLiteral("CH 0"));
    m_iClockChannel = 0;
    ResetRows();
    // ResetRows has freed the slots and added one IF row, so the front row is that step, on slot
    // 0.
    SelectPattern(m_rows.front().slot);
    ui->spPassCount->setValue(0);
    ui->edTrigDelay->setText(QStringLiteral("0"));
    ui->cbTrigDelayUnit->setCurrentIndex(0);
    UpdateControls();
}

void MultiTrigDlg::onReloadVar()
{
    // A second rebuild starts from an empty list rather than doubling the rows.
    ClearRows();
    // Index of the branch added last; it starts at -1 so that the first IF makes it 0. Later steps
    // are appended to the end of that branch.
    int branch = -1;
    for (const MultiTrigStep &s : StoredMultiTrigSteps(m_SeqBlock)) {
        if (s.kind == kSeqIf) {
            AddBranch(s.slot);
            ++branch;
        } else {
            AddStep(BranchEndPosition(branch), s.kind == kSeqNext, s.slot);
        }
    }
    // A valid block without a usable step still opens on one pattern.
    if (m_iUsedSlots == 0)
        AddBranch(-1);

    const int64_t rate = m_pTrig ? StoredSampleRate(m_pTrig->sampleRate) : 0;
    if (m_pTrig && rate > RoundSampleRate(rate)) {
        ui->cbSeqCond->setCurrentIndex(kSeqSampleClock);
    } else if (m_SeqBlock.seqByIndex >= kSeqCustomRising && m_SeqBlock.seqByIndex <= kSeqCustomChanging) {
        // An index outside the three custom clocks skips this block and leaves the controls as
        // they are.
        m_iClockChannel = m_SeqBlock.seqChannel;
        ui->cbSeqCond->setCurrentIndex(m_SeqBlock.seqByIndex);
        ui->bnSeqChannel->setText(QStringLiteral("CH %1").arg(m_iClockChannel));
    }
    SelectPattern(m_rows.front().slot);
    // Capped at the spin box's maximum before the conversion, so a large unsigned count cannot
    // turn negative.
    ui->spPassCount->setValue(int(std::min<uint32_t>(m_iPassCount, 1000000)));
    UpdateControls();
}

void MultiTrigDlg::onActionSeqChannelSelected(QAction *action)
{
    if (!action)
        return;
    m_iClockChannel = action->data().toInt();
    // The caption repeats the menu's numbering within a group, while the member keeps the full
    // channel: 35 shows as "CH 3".
    ui->bnSeqChannel->setText(QStringLiteral("CH %1").arg(m_iClockChannel % 32));
    UpdateControls();
}

// Also runs when code changes the index, so setCurrentIndex elsewhere refreshes the channel button
// and the diagram too.
void MultiTrigDlg::on_cbSeqCond_currentIndexChanged(int) { UpdateControls(); }
