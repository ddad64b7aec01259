/*
 * Runs the clause diagram: the boxes for states, counters and timers, the links between them and
 * the editors of the objects they hold. Boxes 0 to boxCount - 1 are packed in chain order;
 * usedObjects, usedStates, eventsUsed and countersUsed mirror them and must change with them.
 * ExchangeClauses carries the boxes to the clause structure and back, where links are state
 * numbers instead of box indexes. SetClause belongs before SetupClauseUI, which connects the
 * objects' error signals and creates the boxes other methods use. linkSource holds a half-made
 * link, and currentBox the box whose editors are shown.
 */
#include "core/triggers/clause/dialog/VirtualClauseTrig_UI.h"

#include "core/seams/ModalDialogs.h"
#include "core/triggers/clause/dialog/ClauseAdvSetting.h"
#include "core/triggers/clause/dialog/ClauseDialogLook.h"
#include "common/pictures/Pictures.h"
#include "core/triggers/clause/dialog/GetDecoderSettingDlg.h"
#include "core/triggers/clause/dialog/cClauseObjBtn.h"
#include "core/triggers/clause/dialog/cJxClosableBtn.h"
#include "core/triggers/clause/dialog/cJxTabCtrl.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <cstring>

using namespace jx::triggers;

namespace {

// The analyser program sizes its labels and boxes from their texts, with these floors.
QSize MeasuredSize(const QFontMetrics &metrics, const QString &text)
{
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    // The margin of ten is added only from a width of 100 on: a text 120 wide gets 130, one 99
    // wide gets the floor of 100.
    return QSize(w >= 100 ? w + 10 : 100, h + 10 >= 35 ? h + 10 : 35);
}

// Rectangles as the design gives them: left, top, right, bottom, inclusive.
QRect Edges(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Returns the lowest clear bit in from to to - 1, or -1 when all are taken: used 0b1011 from 0 to
// 8 gives 2. to must not exceed 32, the width of the mask.
int LowestFree(uint32_t used, int from, int to)
{
    for (int k = from; k < to; ++k)
        if (!(used & (1u << k)))
            return k;
    return -1;
}

struct Icons
{
    QString add;
    QString trigger;
    QString cancel;
};

Icons IconsFor(ClauseDialogLayout layout)
{
    if (layout == ClauseDialogLayout::Scope)
        return {QStringLiteral(":/Pic/res/BtnAdd.png"), QStringLiteral(":/Pic/res/WZK_BTN_TRIGGER.png"),
                QStringLiteral(":/Pic/res/BtnCancel.png")};
    return {QStringLiteral(":/icon/res/AddCross.png"), QStringLiteral(":/icon/res/WZK_BTN_TRIGGER.png"),
            QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")};
}

} // namespace

// Both looks are statics, so the address of the result may be handed to the buttons.
const ClauseDialogLook &VirtualClauseTrig_UI::Look() const
{
    return m_layout == ClauseDialogLayout::Scope ? ScopeClauseLook() : AnalyserClauseLook();
}

// The analyser's captions are literals inside tr, while the Scope words come from the installed
// table and are translated at run time in the same context. A kind outside 0 to 3 is clamped, so
// it cannot index past the table.
QString VirtualClauseTrig_UI::ObjectCaption(int kind, int number) const
{
    if (m_layout != ClauseDialogLayout::Scope) {
        if (kind == 3)
            return tr("Timer %1").arg(number);
        return kind == kCounterBox ? tr("Counter %1").arg(number) : tr("State %1").arg(number);
    }
    const QString &word = Look().objectWords[std::clamp(kind, 0, 3)];
    return QCoreApplication::translate("VirtualClauseTrig_UI", word.toUtf8().constData()) + QStringLiteral(" %1").arg(number);
}

QString VirtualClauseTrig_UI::SettingWord(int kind) const
{
    if (m_layout != ClauseDialogLayout::Scope)
        return kind == 3 ? tr("Timer Setting") : kind == kCounterBox ? tr("Counter Setting") : tr("Event");
    const QString &word = Look().settingWords[std::clamp(kind, 0, 3)];
    return QCoreApplication::translate("VirtualClauseTrig_UI", word.toUtf8().constData());
}

VirtualClauseTrig_UI::VirtualClauseTrig_UI(LPTRIG callerRecord, QWidget *parent, ClauseDialogLayout layout,
                                           int scopeExtraWidth)
    : QDialog(parent, Qt::WindowFlags())
    , record(callerRecord)
    , m_layout(layout)
    , m_iScopeExtraWidth(std::max(0, scopeExtraWidth))
{
    InitPictures();
    setFont(layout == ClauseDialogLayout::Scope ? QApplication::font() : QFont(QStringLiteral("Arial"), 9));
    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
}

VirtualClauseTrig_UI::~VirtualClauseTrig_UI()
{
    // The objects' editors sit in the tab control's pages; the objects delete them first.
    if (tabCtrl)
        ClearTabs();
    clause.reset();
}

void VirtualClauseTrig_UI::SetWidgetMode(bool widgetMode)
{
    mode = widgetMode;
}

void VirtualClauseTrig_UI::SetDecoderSource(WaveformLabelTable *source)
{
    decoderSource = source;
}

void VirtualClauseTrig_UI::ResetRecordChannels(ClauseTrigRecord *, const int *, int)
{
}

QList<int> VirtualClauseTrig_UI::GetUsedChannels()
{
    return GetTrigChannels();
}

QList<int> VirtualClauseTrig_UI::GetTrigChannels()
{
    return usedChannels;
}

void VirtualClauseTrig_UI::SetClause(std::unique_ptr<cClauseTrig_Virtual> clauseStructure)
{
    clause = std::move(clauseStructure);
}

ClauseTrigRecord *VirtualClauseTrig_UI::WorkingRecord()
{
    return clause ? &clause->m_Record : nullptr;
}

QString VirtualClauseTrig_UI::AdvancedText(bool open) const
{
    if (m_layout == ClauseDialogLayout::Scope)
        return open ? QStringLiteral("<< ") + tr("Advanced Settings") : tr("Advanced Settings") + QStringLiteral(">>");
    return open ? tr("<< Advanced Setting") : tr("Advanced Setting >>");
}

// Creates the widgets as children of diagramWidget. The Scope layout uses fixed rectangles, while
// the analyser's follows from the dialog's font and editorSize, so both must be settled before the
// call. maxEventCount is clamped to the number of event objects that exist.
void VirtualClauseTrig_UI::SetupClauseUI(QWidget *diagramWidget, int maxEventCount, QSize editorSize, int value,
                                         bool showAndOr)
{
    diagram = diagramWidget;
    maxEvents = std::clamp(maxEventCount, 0, kEventObjectCount);
    editorArea = editorSize;
    setupValue = value;
    const bool scope = m_layout == ClauseDialogLayout::Scope;
    const Icons icons = IconsFor(m_layout);
    const QFontMetrics metrics(font());
    const int ew = std::max(0, editorArea.width());
    const int eh = std::max(0, editorArea.height());

    const int b = std::max(diagram->y(), metrics.height());
    runLabel = new QLabel(tr("Run"), diagram);
    runLabel->setAlignment(Qt::AlignCenter);
    runLabel->setGeometry(scope ? Edges(50, 20, 142, 47) : QRect(QPoint(50, b + 10), MeasuredSize(metrics, runLabel->text())));

    for (int i = 0; i < kAllBoxes; ++i) {
        boxes[i] = new cClauseObjBtn(diagram);
        boxes[i]->SetLook(&Look());
        boxes[i]->setText(ObjectCaption(kStateBox, i + 1));
        boxes[i]->hide();
        if (scope)
            boxes[i]->setGeometry(50, 70 + 50 * i, 100, 28);
        else
            boxes[i]->setGeometry(QRect(QPoint(50, b + 60 + 50 * i), MeasuredSize(metrics, boxes[i]->text())));
    }

    int h = 0;
    int w = 0;
    for (const QString &text : {tr("Trigger"), tr("State x 1"), tr("Counter x 1"), tr("Timer 1")}) {
        h = std::max(h, metrics.height());
        w = std::max(w, metrics.horizontalAdvance(text));
    }
    // o is the height of the right column's buttons and u their right edge. A widest text of 100
    // pixels gives u = 315, so a button from x 190 is 126 wide; texts under 84 keep the edge at
    // 289.
    const int o = h >= 35 ? h + 10 : 35;
    const int u = w >= 84 ? w + 215 : 289;

    // The timer boxes are permanent: in use from the start, not closable and with state index -1.
    // They lie behind the first kBoxCount boxes and take no part in boxCount.
    for (int t = 0; t < 2; ++t) {
        cClauseObjBtn *timer = boxes[kTimerBox1 + t];
        timer->setText(ObjectCaption(3, t + 1));
        timer->SetObjectAt(0, kTimerObject1 + t);
        timer->SetStateIndex(-1);
        timer->m_fInUse = 1;
        timer->m_fClosable = false;
        timer->m_fTrigger = 0;
    }
    boxes[kTimerBox1]->setGeometry(scope ? Edges(190, 450, 289, 477) : Edges(190, 450, u, o + 449));
    boxes[kTimerBox2]->setGeometry(scope ? Edges(190, 485, 289, 512) : Edges(190, o + 454, u, 2 * o + 453));
    timer2Rect = boxes[kTimerBox2]->geometry();

    triggerButton = new cJxClosableBtn(icons.trigger, 16, 16, diagram);
    triggerButton->SetLook(&Look());
    triggerButton->setText(tr("Trigger"));
    triggerButton->setGeometry(scope ? Edges(190, 210, 289, 237) : Edges(190, 210, u, o + 209));

    addStateButton = new QPushButton(QIcon(icons.add), tr("State"), diagram);
    addCounterButton = new QPushButton(QIcon(icons.add), tr("Counter"), diagram);
    for (QPushButton *add : {addStateButton, addCounterButton}) {
        add->setStyleSheet(QStringLiteral("text-align: left;"));
        add->setIconSize(QSize(16, 16));
    }
    addStateButton->setGeometry(scope ? Edges(190, 265, 289, 292) : Edges(190, 265, u, o + 264));
    addCounterButton->setGeometry(scope ? Edges(190, 300, 289, 327) : Edges(190, o + 269, u, 2 * o + 268));

    const int extra = scope ? m_iScopeExtraWidth : 0;
    if (scope)
        diagram->resize(650 + extra, 560);
    else
        diagram->resize(ew + u + 50, eh + 120);

    groupBox = new QGroupBox(diagram);
    groupBox->setGeometry(scope ? Edges(320, 25, 639 + extra, 454) : Edges(u + 30, b + 15, ew + u + 39, b + eh + 139));
    tabCtrl = new cJxTabCtrl(groupBox);
    QRect tabRect = scope ? Edges(5, 25, 314 + extra, 404) : Edges(5, 25, ew + 4, eh + 124);
    if (showAndOr) {
        andRadio = new QRadioButton(tr("Logic AND"), groupBox);
        orRadio = new QRadioButton(tr("Logic OR"), groupBox);
        const int span = groupBox->geometry().right() - groupBox->geometry().left();
        const QSize andSize = andRadio->sizeHint();
        const QSize orSize = orRadio->sizeHint();
        andRadio->setGeometry(span - andSize.width() - 4, 25, andSize.width(), andSize.height());
        orRadio->setGeometry(span - orSize.width() - andSize.width() - 9, 25, orSize.width(), orSize.height());
        andRadio->hide();
        orRadio->hide();
        tabRect.setTop(25 + andSize.height() + 2);
        connect(andRadio, &QRadioButton::clicked, this, &VirtualClauseTrig_UI::onBnClickedAndORCondition);
        connect(orRadio, &QRadioButton::clicked, this, &VirtualClauseTrig_UI::onBnClickedAndORCondition);
    }
    tabCtrl->setGeometry(tabRect);
    tabAddButton = new QPushButton(QIcon(icons.add), QStringLiteral("OR"), tabCtrl);
    tabCtrl->setCornerWidget(tabAddButton, Qt::TopRightCorner);
    tabAddButton->hide();

    for (int i = 0; i < kAllBoxes; ++i) {
        connect(boxes[i], &cClauseObjBtn::sig_Clicked, this, &VirtualClauseTrig_UI::on_BtnClicked);
        connect(boxes[i], &cClauseObjBtn::sig_CloseClicked, this, &VirtualClauseTrig_UI::on_BtnCrossClick);
        connect(boxes[i], &cClauseObjBtn::sig_Touched, this, &VirtualClauseTrig_UI::on_BtnTouch);
    }
    connect(triggerButton, &QPushButton::clicked, this, &VirtualClauseTrig_UI::OnBnClickedTrigger);
    connect(triggerButton, &cJxClosableBtn::sig_Touched, this, &VirtualClauseTrig_UI::on_BtnTouch);
    connect(addStateButton, &QPushButton::clicked, this, &VirtualClauseTrig_UI::OnBnClickedBnAddstate);
    connect(addCounterButton, &QPushButton::clicked, this, &VirtualClauseTrig_UI::OnBnClickedBnAddcnter);
    connect(tabAddButton, &QPushButton::clicked, this, &VirtualClauseTrig_UI::OnBnClickedBnAddevent);
    // A new tab brings its object's editor forward. Code that rebuilds the tabs blocks this
    // signal, or ShowCurrentEditor would run on a half-filled tab control.
    connect(tabCtrl, &QTabWidget::currentChanged, this, [this] { ShowCurrentEditor(); });
    if (clause)
        for (int n = 0; n < kTrigObjectCount; ++n)
            if (cTrigObj *object = clause->GetObject(n))
                connect(object, &cTrigObj::sig_EditValueErr, this, &VirtualClauseTrig_UI::onEditValueErr,
                        Qt::UniqueConnection);
    loading = false;

    advButton = new QPushButton(AdvancedText(false), diagram);
    const QRect group = groupBox->geometry();
    // Text width + 15 is what the button needs without a style's padding; a style sheet's padding
    // would clip the text, so the button is never narrower than its own size hint.
    const int advWidth = std::max(metrics.horizontalAdvance(advButton->text()) + 15, advButton->sizeHint().width());
    const int advHeight = metrics.height() + 5;
    advButton->setGeometry(group.right() + 4 - advWidth + 1, group.bottom() + 15, advWidth, advHeight);
    advButton->setEnabled(false);
    connect(advButton, &QPushButton::clicked, this, &VirtualClauseTrig_UI::onBnClickedAdvSetting);
    // Replaces the provisional height set above, now that the Advanced button has its place. With
    // Timer 2 ending at 520 and the button at 500 the height is 540; with the button at 560 it is
    // 610.
    if (!scope) {
        int height = advButton->geometry().bottom() < timer2Rect.bottom() ? timer2Rect.bottom() + 20
                                                                           : advButton->geometry().bottom() + 50;
        // The tenth box reaches below the timer boxes; it must not be cut off.
        height = std::max(height, boxes[kBoxCount - 1]->geometry().bottom() + 20);
        diagram->resize(diagram->width(), height);
    }

    // The panel works out its timer tick once, from the sample rate it gets here, so the rate must
    // already be in the record.
    const ClauseTrigRecord *working = clause ? &clause->m_Record : record;
    advPanel = new ClauseAdvSetting(working ? &working->program : nullptr, 0, working ? working->sampleRate : 0,
                                    diagram);
    advPanel->hide();
    connect(advPanel, &ClauseAdvSetting::sigUpdateAdvSetting, this, &VirtualClauseTrig_UI::onAdvSettingUpdate);
    advCreated = true;
    boxes[kTimerBox1]->show();
    boxes[kTimerBox2]->show();
}

void VirtualClauseTrig_UI::SetOkButton(cClauseTrig_Virtual *, QWidget *button)
{
    okButton = button;
}

// Writes the diagram into an emptied record: the box slots first, then the settings through
// ExchangeSettings. The loop may stop at the first box not in use because the boxes in use are
// packed at the front.
void VirtualClauseTrig_UI::RebuildRecord()
{
    if (!clause)
        return;
    clause->ClearRecordBody();
    clause->ClearBoxSlots();
    for (int n = 0; n < kAllBoxes && boxes[n] && boxes[n]->m_fInUse; ++n)
        clause->SetBoxSlot(n, true, boxes[n]->GetStateIndex(), boxes[n]->ObjectMask());
    ExchangeSettings(true);
}

void VirtualClauseTrig_UI::StoreEncodeSampleRate(bool fromRecord, ClauseTrigRecord *target)
{
    if (!fromRecord && target)
        target->encodeSampleRate = target->sampleRate;
}

bool VirtualClauseTrig_UI::SyncFromDecoder(const QString &decoderName, _PLUGINCFG *out)
{
    if (!decoderSource)
        return false;
    const int count = GetDecoderSettingDlg::CountDecoderLabels(decoderName, decoderSource);
    if (count == 0)
        return false;
    // Built even for a single label, though not shown then: with no row chosen GetSelectedSettings
    // takes the first one listed.
    GetDecoderSettingDlg chooser(decoderName, decoderSource, this);
    if (count >= 2 && modalDialogs().execDialog(chooser) != QDialog::Accepted)
        return false;
    return chooser.GetSelectedSettings(out);
}

bool VirtualClauseTrig_UI::HasDecoder(const QString &decoderName) const
{
    return decoderSource && GetDecoderSettingDlg::CountDecoderLabels(decoderName, decoderSource) > 0;
}

// --- Boxes -------------------------------------------------------------------------------------

int VirtualClauseTrig_UI::IndexOfBox(const QWidget *widget) const
{
    for (int i = 0; i < kAllBoxes; ++i)
        if (boxes[i] && boxes[i] == widget)
            return i;
    return -1;
}

// Captions count from one: state 0 reads "State 1", and state 8, the first counter state, reads
// "Counter 1".
void VirtualClauseTrig_UI::SetBoxText(int index)
{
    cClauseObjBtn *box = boxes[index];
    if (boxKind[index] == kCounterBox)
        box->setText(ObjectCaption(kCounterBox, box->GetStateIndex() - 7));
    else
        box->setText(ObjectCaption(kStateBox, box->GetStateIndex() + 1));
}

// Finds the first stored slot that holds stateNumber, or -1. During loading a slot counts even
// before its box is in use; afterwards the box has to be on the diagram. Needs a clause structure.
int VirtualClauseTrig_UI::SavedSlotBox(int stateNumber) const
{
    for (int b = 0; b < kBoxCount; ++b) {
        int state = -1;
        uint32_t mask = 0;
        if (clause->GetBoxSlot(b, state, mask) && state == stateNumber && (loading || boxes[b]->m_fInUse))
            return b;
    }
    return -1;
}

// Fills the first free box and books its object and state. The caller must have checked that both
// are free; with every box taken nothing happens. It neither shows the box nor reports a change,
// so that the loader can call it repeatedly: RefreshAddButtons and CollectUIData are left to the
// caller. Kind and state are set before SetBoxText, which makes the caption from them.
void VirtualClauseTrig_UI::AppendBox(int kind, int state, int object)
{
    const int n = boxCount;
    if (n >= kBoxCount)
        return;
    cClauseObjBtn *box = boxes[n];
    box->Reset();
    box->SetObjectAt(0, object);
    box->SetStateIndex(state);
    boxKind[n] = kind;
    SetBoxText(n);
    const int saved = SavedSlotBox(n);
    // Without a matching slot the box links to itself, which is painted as a loop at its corner.
    box->m_iLink = saved >= 0 ? saved : n;
    box->SetAndFlag(clause->GetState(state) ? clause->GetState(state)->m_iAndFlag : 0);
    box->m_fTrigger = clause->IsTriggered(state);
    box->m_fLinkSelected = 0;
    box->m_fEditorOpen = 0;
    box->m_fInUse = 1;
    box->m_fClosable = true;
    usedObjects |= 1u << object;
    usedStates |= 1u << state;
    ++boxCount;
    if (kind == kCounterBox)
        ++countersUsed;
    else
        ++eventsUsed;
}

void VirtualClauseTrig_UI::ClearSelectionOf(int box)
{
    if (box >= 0 && box < kBoxCount)
        boxes[box]->m_fLinkSelected = 0;
}

void VirtualClauseTrig_UI::CollectUIData(QObject *item)
{
    emit sig_CollectUIData(quint64(reinterpret_cast<quintptr>(item)));
}

void VirtualClauseTrig_UI::OnBnClickedBnAddstate()
{
    if (!clause)
        return;
    AddBoxOfKind(kStateBox, LowestFree(usedObjects, 0, std::min(maxEvents, kEventObjectCount)),
                 LowestFree(usedStates, 0, std::min(clause->m_iStateCount, kOrdinaryStateCount)));
}

void VirtualClauseTrig_UI::OnBnClickedBnAddcnter()
{
    AddBoxOfKind(kCounterBox, LowestFree(usedObjects, kCounterObject1, kCounterObject2 + 1),
                 LowestFree(usedStates, kCounterState1, kCounterState2 + 1));
}

// Both numbers come from LowestFree, so a negative one means that none is left and no box is
// added. While loading, the buttons are not refreshed and nothing is reported. A half-made link is
// given up, as the user has turned to something else.
void VirtualClauseTrig_UI::AddBoxOfKind(int kind, int object, int state)
{
    if (!clause || !diagram)
        return;
    if (object >= 0 && state >= 0 && boxCount < kBoxCount) {
        const int added = boxCount;
        AppendBox(kind, state, object);
        if (!loading) {
            RefreshAddButtons();
            CollectUIData(boxes[added]);
            if (linkSource >= 0) {
                RefreshConditionArea();
                ClearSelectionOf(linkSource);
            }
        }
    }
    linkSource = -1;
    update();
}

// Puts a further event object into the current state box instead of adding a box. It draws on the
// same supply of objects as the State button, so usedObjects and eventsUsed change here too.
// Counter and timer boxes are left alone.
void VirtualClauseTrig_UI::OnBnClickedBnAddevent()
{
    if (!clause || !diagram)
        return;
    bool added = false;
    if (currentBox >= 0 && currentBox < boxCount && boxKind[currentBox] == kStateBox) {
        const int object = LowestFree(usedObjects, 0, std::min(maxEvents, kEventObjectCount));
        if (object >= 0 && boxes[currentBox]->AddObject(object)) {
            usedObjects |= 1u << object;
            ++eventsUsed;
            added = true;
        }
    }
    if (added && !loading) {
        RefreshAddButtons();
        CollectUIData(boxes[currentBox]);
        RefreshConditionArea();
        ShowCurrentEditor();
        ClearSelectionOf(linkSource);
    }
    linkSource = -1;
    update();
}

void VirtualClauseTrig_UI::OnBnClickedBnDelete()
{
    if (boxCount == 0)
        return;
    DeleteBox(linkSource >= 0 ? linkSource : boxCount - 1);
}

// Removes box d and closes the gap: the widgets stay where they are and the contents of the later
// boxes move up by one. The object and state bits are released first, while the box still holds
// them, and the links are renumbered before the move, while the old indexes still apply. The
// object itself stays with the clause structure.
void VirtualClauseTrig_UI::DeleteBox(int d)
{
    if (d < 0 || d >= boxCount)
        return;
    ClearSelectionOf(linkSource);
    linkSource = -1;
    hoverBox = -1;
    hoverTrigger = false;
    if (d == currentBox) {
        currentBox = -1;
        HideAllEditors();
    } else if (currentBox > d && currentBox < kBoxCount) {
        // The current box moves up with its contents. Timer boxes do not move, hence the upper
        // bound.
        --currentBox;
    }

    cClauseObjBtn *gone = boxes[d];
    const int members = gone->ObjectCount();
    for (int slot = 0; slot < members; ++slot) {
        const int object = gone->GetObjectAt(slot);
        if (object >= 0 && object < 32)
            usedObjects &= ~(1u << object);
    }
    if (boxKind[d] == kCounterBox)
        countersUsed -= members;
    else
        eventsUsed -= members;
    if (gone->GetStateIndex() >= 0 && gone->GetStateIndex() < 32)
        usedStates &= ~(1u << gone->GetStateIndex());

    for (int k = 0; k < boxCount; ++k) {
        if (k == d)
            continue;
        // With box 2 deleted, a link to 4 becomes 3 and a link to 1 stays. A link to the deleted
        // box turns into a link to its own box: for box 4 that is first 4 and then 3, its new
        // index.
        int link = boxes[k]->m_iLink;
        if (link == d)
            link = k;
        if (link > d)
            --link;
        boxes[k]->m_iLink = link;
    }
    for (int k = d; k + 1 < boxCount; ++k) {
        cClauseObjBtn *to = boxes[k];
        const cClauseObjBtn *from = boxes[k + 1];
        std::copy(from->m_iObjects, from->m_iObjects + cClauseObjBtn::kObjectSlots, to->m_iObjects);
        to->SetStateIndex(from->GetStateIndex());
        boxKind[k] = boxKind[k + 1];
        to->SetAndFlag(from->GetAndFlag());
        to->m_iLink = from->m_iLink;
        to->m_fTrigger = from->m_fTrigger;
        to->m_fClosable = from->m_fClosable;
        to->m_fInUse = from->m_fInUse;
        to->m_fEditorOpen = from->m_fEditorOpen;
        to->m_fLinkSelected = 0;
        SetBoxText(k);
        // The marks follow the state they belong to.
        const int state = to->GetStateIndex();
        const int conds = boxKind[k] == kStateBox && clause && state >= 0 && state < cClauseTrig_Virtual::kTimerStateCount
                              ? clause->m_iTimerConds[state]
                              : 0;
        to->SetTimerMarks(uint16_t((conds & 3) | (((conds >> 8) & 3) << 8)));
    }
    cClauseObjBtn *last = boxes[boxCount - 1];
    last->Reset();
    last->m_iLink = -1;
    last->m_fTrigger = 0;
    last->m_fLinkSelected = 0;
    last->m_fEditorOpen = 0;
    boxKind[boxCount - 1] = kStateBox;
    last->hide();
    --boxCount;
    if (!loading) {
        // RefreshConditionArea returns before touching the tabs when no box is current, so they
        // are emptied here.
        ClearTabs();
        RefreshAddButtons();
        RefreshConditionArea();
    }
    update();
}

// --- Links and the trigger target --------------------------------------------------------------

void VirtualClauseTrig_UI::on_BtnClicked(QWidget *pWidget)
{
    const int index = IndexOfBox(pWidget);
    if (index < 0 || index >= kBoxCount)
        return;
    if (linkSource < 0) {
        linkSource = index;
        boxes[index]->m_fLinkSelected = 1;
        if (boxes[index]->m_iLink != -1)
            hoverBox = index;
    } else if (boxes[linkSource]->m_iLink == -1) {
        if (index == linkSource) {
            boxes[linkSource]->m_fLinkSelected = 0;
            linkSource = -1;
        }
    } else {
        boxes[linkSource]->m_iLink = index;
        boxes[linkSource]->m_fLinkSelected = 0;
        linkSource = -1;
        CollectUIData(pWidget);
    }
    update();
}

// Follows the pointer for two purposes: it moves the link preview while a source is selected, and
// it makes the touched box current so that its editors appear. Timer boxes can become current but
// are not link targets. Repeated touches of the same widget change nothing and cause no repaint.
void VirtualClauseTrig_UI::on_BtnTouch(QWidget *pWidget)
{
    if (triggerButton && pWidget == triggerButton) {
        if (linkSource >= 0 && !hoverTrigger) {
            hoverTrigger = true;
            update();
        }
        return;
    }
    const int index = IndexOfBox(pWidget);
    if (index < 0)
        return;
    if (linkSource >= 0 && index < kBoxCount && (hoverBox != index || hoverTrigger)) {
        hoverBox = index;
        hoverTrigger = false;
        update();
    }
    if (index != currentBox) {
        currentBox = index;
        RefreshConditionArea();
        ShowCurrentEditor();
    }
}

// A release on the cross takes the trigger mark from all boxes. Elsewhere on the button the click
// completes a half-made link by marking its source; earlier marks stay, so several boxes can lead
// to the trigger.
void VirtualClauseTrig_UI::OnBnClickedTrigger()
{
    if (triggerButton && triggerButton->HitCloseCross(triggerButton->LastReleasePos())) {
        hoverTrigger = false;
        ClearSelectionOf(linkSource);
        linkSource = -1;
        for (int k = 0; k < kBoxCount; ++k)
            boxes[k]->m_fTrigger = 0;
    } else if (linkSource >= 0) {
        boxes[linkSource]->m_fTrigger = 1;
        boxes[linkSource]->m_fLinkSelected = 0;
        linkSource = -1;
        hoverTrigger = false;
    }
    RefreshAddButtons();
    update();
    CollectUIData(triggerButton);
}

void VirtualClauseTrig_UI::on_BtnCrossClick(QWidget *pWidget)
{
    if (triggerButton && pWidget == triggerButton) {
        hoverTrigger = false;
        for (int k = 0; k < kBoxCount; ++k) {
            boxes[k]->m_fTrigger = 0;
            boxes[k]->m_fLinkSelected = 0;
        }
        linkSource = -1;
        RefreshAddButtons();
        update();
        CollectUIData(pWidget);
        return;
    }
    // The cross deletes the box it sits on.
    const int index = IndexOfBox(pWidget);
    if (index >= 0 && index < boxCount)
        DeleteBox(index);
}

void VirtualClauseTrig_UI::OnBnClickedClear()
{
    if (clause)
        for (int n = 0; n <= kCounterObject2; ++n)
            if (cTrigObj *object = clause->GetObject(n))
                object->Reset();
    ResetClauses();
    if (ClauseTrigRecord *working = WorkingRecord())
        working->passCount = 0;
    CollectUIData(sender());
}

// Returns the diagram to one state box. The clause structure is emptied first, then the boxes are
// deleted from the last backwards, which needs no moving up and frees every object and state bit.
// State 0 gets its trigger mark before OnBnClickedBnAddstate, because AppendBox reads the trigger
// and the AND flag from the structure. The new box then takes object 0 and state 0, the lowest
// free numbers.
void VirtualClauseTrig_UI::ResetClauses()
{
    if (!clause)
        return;
    for (int n = 0; n < kTrigObjectCount; ++n)
        if (cTrigObj *object = clause->GetObject(n))
            object->Reset();
    clause->ResetStates();
    clause->ClearTriggered();
    clause->ClearBoxSlots();
    // A cleared diagram keeps no timer conditions or resets of the states that are gone.
    std::fill(std::begin(clause->m_iTimerConds), std::end(clause->m_iTimerConds), 0);
    std::fill(std::begin(clause->m_iTimerResets), std::end(clause->m_iTimerResets), 0);
    std::fill(std::begin(clause->m_iCounterResets), std::end(clause->m_iCounterResets), 0);
    if (tabCtrl)
        ClearTabs();
    while (boxCount > 0)
        DeleteBox(boxCount - 1);
    if (cTrigState *first = clause->GetState(0)) {
        first->m_iAndFlag = 0;
        first->m_fTriggered = true;
        first->m_iLink = 0;
    }
    OnBnClickedBnAddstate();
}

// --- Condition area ----------------------------------------------------------------------------

void VirtualClauseTrig_UI::ClearTabs()
{
    tabCtrl->blockSignals(true);
    tabCtrl->clear();
    tabCtrl->blockSignals(false);
    for (QWidget *placeholder : m_placeholders)
        placeholder->deleteLater();
    m_placeholders.clear();
}

// Shows the boxes in use and what is left to add. Objects are counted, not boxes: with maxEvents 8
// and three state boxes holding 1, 1 and 2 objects, the button reads "State x 4".
void VirtualClauseTrig_UI::RefreshAddButtons()
{
    if (!diagram)
        return;
    for (int k = 0; k < kBoxCount; ++k)
        boxes[k]->setVisible(k < boxCount);
    addStateButton->setText(tr("State x %1").arg(maxEvents - eventsUsed));
    addStateButton->setEnabled(eventsUsed < maxEvents);
    addCounterButton->setText(tr("Counter x %1").arg(2 - countersUsed));
    addCounterButton->setEnabled(countersUsed < 2);
}

// Rebuilds the tabs, title and option buttons for currentBox, with one tab for each object of the
// box. It leaves the editors hidden or shown as they are, so callers that change the current box
// or its objects call ShowCurrentEditor afterwards. With no current box the area is blanked.
void VirtualClauseTrig_UI::RefreshConditionArea()
{
    if (!diagram || !clause)
        return;
    const bool stateBox = currentBox >= 0 && currentBox < kBoxCount && boxKind[currentBox] == kStateBox;
    if (currentBox < 0) {
        groupBox->setTitle(QString());
        tabAddButton->hide();
        if (andRadio) {
            andRadio->hide();
            orRadio->hide();
        }
        advButton->setEnabled(false);
        advPanel->hide();
        return;
    }
    cClauseObjBtn *box = boxes[currentBox];
    ClearTabs();
    const int members = box->ObjectCount();
    const int first = box->GetObjectAt(0);
    const QString word = SettingWord(first >= kTimerObject1 ? 3 : first >= kCounterObject1 ? int(kCounterBox) : int(kStateBox));
    const Icons icons = IconsFor(m_layout);
    tabCtrl->blockSignals(true);
    for (int t = 0; t < members; ++t) {
        cTrigObj *object = clause->GetObject(box->GetObjectAt(t));
        QWidget *page = object ? object->Editor() : nullptr;
        // An object without an editor still gets a page, because ShowCurrentEditor and
        // onTabClickCloseEvent use the tab number as the slot number in the box.
        if (!page) {
            page = new QWidget;
            m_placeholders.push_back(page);
        }
        QString text;
        if (first >= kCounterObject1)
            text = QStringLiteral("%1").arg(word);
        else if (members == 1)
            text = QStringLiteral("%1 %2").arg(word).arg(t + 1);
        else
            text = QStringLiteral("%1 %2   ").arg(word).arg(t + 1);
        const int index = tabCtrl->addTab(page, text);
        // Close buttons appear from two objects on, so a state box keeps at least one.
        if (members > 1) {
            auto *close = new QToolButton;
            close->setFixedSize(14, 14);
            close->setIcon(QIcon(icons.cancel));
            close->setIconSize(QSize(15, 15));
            close->setStyleSheet(QStringLiteral("QToolButton {background-color: rgb(0, 0, 0, 0);} "
                                                "QToolButton:hover {background-color: rgb(202, 221, 220);}"));
            tabCtrl->tabBar()->setTabButton(index, QTabBar::RightSide, close);
            connect(close, &QToolButton::clicked, this, &VirtualClauseTrig_UI::onTabClickCloseEvent);
        }
    }
    if (stateBox)
        tabAddButton->setText(box->GetAndFlag() ? QStringLiteral("AND") : QStringLiteral("OR"));
    // Set while signals are still blocked, so that choosing the first tab does not open an editor
    // in the middle of the rebuild.
    tabCtrl->setCurrentIndex(0);
    tabCtrl->blockSignals(false);

    // Box indexes count on from the ordinary boxes: index 10 minus 9 is Timer 1.
    if (currentBox >= kTimerBox1)
        groupBox->setTitle(tr("Timer %1").arg(currentBox - 9));
    else if (boxKind[currentBox] == kCounterBox)
        groupBox->setTitle(tr("Counter %1").arg(box->GetStateIndex() - 7));
    else
        groupBox->setTitle(tr("State %1").arg(box->GetStateIndex() + 1));
    if (andRadio) {
        andRadio->setVisible(stateBox);
        orRadio->setVisible(stateBox);
        andRadio->setChecked(stateBox && box->GetAndFlag());
        orRadio->setChecked(stateBox && !box->GetAndFlag());
    }
    advButton->setEnabled(stateBox);

    const int state = box->GetStateIndex();
    if (advCreated && stateBox && state >= 0 && state < kOrdinaryStateCount) {
        // Writes the timers' present values into the working record first, because LoadState
        // computes the displayed times from it.
        clause->EncodeTimers(WorkingRecord());
        advPanel->LoadState(&WorkingRecord()->program, state);
        advPanel->setVisible(advOpen);
    } else {
        advPanel->hide();
    }
    tabAddButton->setVisible(stateBox);
}

void VirtualClauseTrig_UI::HideAllEditors()
{
    if (!clause)
        return;
    for (int k = 0; k < kEventObjectCount; ++k)
        boxes[k]->m_fEditorOpen = 0;
    for (int n = 0; n < kEventObjectCount; ++n)
        if (cTrigObj *object = clause->GetObject(n))
            object->HideEditor();
}

// Opens the editor of the object behind the current tab and hides those of the other objects, so
// one editor is open at a time. With no current box, tab or object it falls back to
// HideAllEditors.
void VirtualClauseTrig_UI::ShowCurrentEditor()
{
    if (!clause || !diagram)
        return;
    const int tab = tabCtrl->currentIndex();
    cTrigObj *object = nullptr;
    if (currentBox >= 0 && tab >= 0)
        object = clause->GetObject(boxes[currentBox]->GetObjectAt(tab));
    if (!object) {
        HideAllEditors();
        update();
        return;
    }
    for (int k = 0; k < kAllBoxes; ++k) {
        boxes[k]->m_fEditorOpen = 0;
        boxes[k]->update();
    }
    for (int n = 0; n < kTrigObjectCount; ++n) {
        cTrigObj *other = clause->GetObject(n);
        if (other && other != object)
            other->HideEditor();
    }
    boxes[currentBox]->m_fEditorOpen = 1;
    object->ShowEditor();
    if (QWidget *editor = object->Editor())
        editor->setFocus();
}

void VirtualClauseTrig_UI::onTabClickCloseEvent()
{
    if (!clause || currentBox < 0 || currentBox >= boxCount || boxKind[currentBox] != kStateBox)
        return;
    const QObject *close = sender();
    int tab = -1;
    // The button carries no tab number, so its tab is found by comparing it with the button at the
    // right of each tab. The search is done per click because tab numbers shift when a tab goes.
    for (int t = 0; t < tabCtrl->count(); ++t)
        if (tabCtrl->tabBar()->tabButton(t, QTabBar::RightSide) == close)
            tab = t;
    cClauseObjBtn *box = boxes[currentBox];
    const int object = box->GetObjectAt(tab);
    if (tab < 0 || object < 0 || box->ObjectCount() < 2)
        return;
    // The object only leaves the box: the clause structure keeps owning it.
    box->RemoveObjectAt(tab);
    if (cTrigObj *gone = clause->GetObject(object))
        gone->HideEditor();
    // With its bit released, the object can be given out again by the State button or the tab's
    // add button.
    if (object < 32)
        usedObjects &= ~(1u << object);
    --eventsUsed;
    RefreshConditionArea();
    RefreshAddButtons();
    ShowCurrentEditor();
    CollectUIData(box);
    update();
}

void VirtualClauseTrig_UI::onBnClickedAndORCondition()
{
    if (!andRadio || currentBox < 0 || currentBox >= boxCount || boxKind[currentBox] != kStateBox)
        return;
    const bool useAnd = sender() == andRadio;
    andRadio->setChecked(useAnd);
    orRadio->setChecked(!useAnd);
    boxes[currentBox]->SetAndFlag(useAnd ? 1 : 0);
    tabAddButton->setText(useAnd ? QStringLiteral("AND") : QStringLiteral("OR"));
    CollectUIData(boxes[currentBox]);
}

// Opens or closes the advanced panel by widening or narrowing dialog and diagram by the same
// amount: a size hint of 200 makes 210 in each direction. The panel goes to the right of the group
// box, level with the tabs, and is shown only while a state box is current.
void VirtualClauseTrig_UI::onBnClickedAdvSetting()
{
    if (!advPanel)
        return;
    const int widen = advPanel->sizeHint().width() + 10;
    const int change = advOpen ? -widen : widen;
    advOpen = !advOpen;
    const QSize dialogSize(width() + change, height());
    // A dialog whose minimum and maximum sizes agree ignores a plain resize, so its fixed size is
    // moved instead.
    if (minimumSize() == maximumSize())
        setFixedSize(dialogSize);
    else
        resize(dialogSize);
    diagram->resize(diagram->width() + change, diagram->height());
    if (advOpen) {
        const QRect group = groupBox->geometry();
        advPanel->setGeometry(group.right() + 11, group.top() + tabCtrl->geometry().top(), advPanel->sizeHint().width(),
                              advPanel->sizeHint().height());
        advPanel->setVisible(currentBox >= 0 && currentBox < boxCount && boxKind[currentBox] == kStateBox);
    } else {
        advPanel->hide();
    }
    advButton->setText(AdvancedText(advOpen));
    update();
}

// Stores the panel's choice for the current state in two places: the clause structure's arrays,
// and the control word of the working record, from which LoadState and the painting of the reset
// labels read. Both have to be written, or panel and diagram would show the old choice.
void VirtualClauseTrig_UI::onAdvSettingUpdate(int iTimer1Cond, int iTimer2Cond, int iResetCond)
{
    if (!clause || currentBox < 0 || currentBox >= boxCount || boxKind[currentBox] != kStateBox)
        return;
    cClauseObjBtn *box = boxes[currentBox];
    const int s = box->GetStateIndex();
    if (s < 0 || s >= kOrdinaryStateCount)
        return;
    const int cond1 = iTimer1Cond & 3;
    const int cond2 = iTimer2Cond & 3;
    // The arrays keep timer 1 in the low byte and timer 2 from bit 8 on. Codes 3 and 2 give 0x203
    // here but 0xB in the control word, where the two fields are adjacent. A reset code of 9 sets
    // counter 1 (0x001) and timer 2 (0x100).
    clause->m_iTimerConds[s] = cond1 | cond2 << 8;
    clause->m_iTimerResets[s] = ((iResetCond & 4) ? 0x001 : 0) | ((iResetCond & 8) ? 0x100 : 0);
    clause->m_iCounterResets[s] = ((iResetCond & 1) ? 0x001 : 0) | ((iResetCond & 2) ? 0x100 : 0);
    // The working record, never the caller's: Cancel must leave that as it was.
    // The control word sits unaligned in the packed record: copied out and back, never referenced.
    ClauseBranch &branch = WorkingRecord()->program.states[s].a;
    // Clears only the bits the panel controls; the rest of the control word is kept.
    uint16_t word = uint16_t(branch.control & ~(ctl::kTimer1CondMask | ctl::kTimer2CondMask | ctl::kResetTimer1
                                                | ctl::kResetTimer2 | ctl::kResetCounter1 | ctl::kResetCounter2));
    word |= uint16_t(cond1 | cond2 << 2);
    if (iResetCond & 4)
        word |= ctl::kResetTimer1;
    if (iResetCond & 8)
        word |= ctl::kResetTimer2;
    if (iResetCond & 1)
        word |= ctl::kResetCounter1;
    if (iResetCond & 2)
        word |= ctl::kResetCounter2;
    branch.control = word;
    box->SetTimerMarks(uint16_t(cond1 | cond2 << 8));
    box->update();
    update();
}

// Keeps the latest verdict for each edit field and enables OK only when none is in error. With two
// fields in error, correcting one still leaves OK disabled.
void VirtualClauseTrig_UI::onEditValueErr(QObject *pEdit, bool fErr)
{
    if (!pEdit)
        return;
    using Entry = std::pair<QPointer<QObject>, bool>;
    // The verdicts of edits since destroyed go: a field in error that a rebuild took away must
    // not keep OK disabled.
    errorEdits.erase(std::remove_if(errorEdits.begin(), errorEdits.end(), [](const Entry &e) { return e.first.isNull(); }),
                     errorEdits.end());
    auto entry = std::find_if(errorEdits.begin(), errorEdits.end(), [pEdit](const Entry &e) { return e.first == pEdit; });
    if (entry != errorEdits.end())
        entry->second = fErr;
    else
        errorEdits.emplace_back(pEdit, fErr);
    const bool anyError = std::any_of(errorEdits.begin(), errorEdits.end(), [](const Entry &e) { return e.second; });
    if (okButton)
        okButton->setEnabled(!anyError);
}

// --- Exchange with the clause structure --------------------------------------------------------

void VirtualClauseTrig_UI::ExchangeClauses(bool toRecord)
{
    if (!clause || !diagram)
        return;
    ClauseTrigRecord *working = WorkingRecord();
    if (toRecord) {
        clause->ClearTriggered();
        clause->ResetStates();
        int last = -1;
        for (int k = 0; k < kBoxCount; ++k) {
            cClauseObjBtn *box = boxes[k];
            const int state = box->GetStateIndex();
            cTrigState *entry = clause->GetState(state);
            if (state < 0 || !entry)
                continue;
            for (int slot = 0; slot < box->ObjectCount(); ++slot)
                if (cTrigObj *object = clause->GetObject(box->GetObjectAt(slot)))
                    object->m_iState = state;
            // The order of the boxes is the chain: with states 0, 8 and 1 in boxes 0 to 2, state 0
            // is followed by 8 and state 8 by 1.
            const int next = k + 1 < kBoxCount ? boxes[k + 1]->GetStateIndex() : -1;
            entry->m_iNext = next;
            const int link = box->m_iLink;
            entry->m_iLink = link >= 0 && link < kBoxCount ? boxes[link]->GetStateIndex() : -1;
            entry->m_iAndFlag = box->GetAndFlag();
            if (box->m_fInUse && box->m_fTrigger)
                clause->SetTriggered(state);
            if (box->m_fInUse)
                last = k;
        }
        // A state that left the diagram must not reach the instrument with its old entry.
        for (int s = 0; s < kOrdinaryStateCount; ++s)
            if (!(usedStates & (1u << s)))
                std::memset(&working->program.states[s], 0, sizeof working->program.states[s]);
        // Counter states are kept in an array of their own, so their used bits are offset by
        // kCounterState1.
        for (int c = 0; c < 2; ++c)
            if (!(usedStates & (1u << (kCounterState1 + c))))
                std::memset(&working->program.counterStates[c], 0, sizeof working->program.counterStates[c]);
        const int start = boxes[0]->GetStateIndex();
        clause->SetStartAndLast(start, last >= 0 ? boxes[last]->GetStateIndex() : start);
        working->passCount = 0;
        working->encodeSampleRate = working->sampleRate;
        return;
    }

    // Set during the rebuild so that SavedSlotBox accepts slots whose boxes are not in use yet.
    loading = true;
    linkSource = -1;
    hoverBox = -1;
    hoverTrigger = false;
    currentBox = -1;
    eventsUsed = 0;
    countersUsed = 0;
    usedObjects = 0;
    usedStates = 0;
    boxCount = 0;
    for (int k = 0; k < kBoxCount; ++k) {
        boxes[k]->Reset();
        boxes[k]->m_iLink = -1;
        boxes[k]->m_fTrigger = 0;
        boxes[k]->m_fLinkSelected = 0;
        boxes[k]->m_fEditorOpen = 0;
        boxKind[k] = kStateBox;
    }
    const int eventLimit = std::min(maxEvents, kEventObjectCount);
    // An empty slot ends the list, while an unusable one is only skipped. Boxes are filled without
    // gaps, so with slot 1 skipped, slot 2 becomes box 1.
    for (int n = 0; n < kBoxCount; ++n) {
        int state = -1;
        uint32_t mask = 0;
        if (!clause->GetBoxSlot(n, state, mask))
            break;
        // A stored slot is outside input: a state or object it names is used only when it
        // fits the diagram and is not taken yet.
        int first = -1;
        // The lowest object in the mask decides the kind of box: mask 0b101 gives a state box
        // starting with object 0, and object 2 is added to it below.
        for (int k = 0; k <= kCounterObject2 && first < 0; ++k)
            if (mask & (1u << k))
                first = k;
        if (first < 0 || (usedObjects & (1u << first)) || state < 0 || state > kCounterState2
            || (usedStates & (1u << state)))
            continue;
        const bool counter = first >= kCounterObject1;
        // A counter object needs a counter state. An event object needs a state below the family's
        // state count and an index below the event limit.
        if (counter ? state < kCounterState1 : (state >= clause->m_iStateCount || first >= eventLimit))
            continue;
        const int box = boxCount;
        AppendBox(counter ? kCounterBox : kStateBox, state, first);
        if (counter)
            continue;
        for (int k = first + 1; k < eventLimit; ++k)
            if ((mask & (1u << k)) && !(usedObjects & (1u << k)) && boxes[box]->AddObject(k)) {
                usedObjects |= 1u << k;
                ++eventsUsed;
            }
    }
    // A second pass, because a link may name a state whose box comes later in the slots. A link to
    // a state without a box becomes -1.
    for (int k = 0; k < kBoxCount; ++k) {
        cClauseObjBtn *box = boxes[k];
        const int state = box->GetStateIndex();
        if (state < 0) {
            box->m_iLink = k;
            box->m_fTrigger = 0;
            continue;
        }
        const cTrigState *entry = clause->GetState(state);
        const int linkState = entry ? entry->m_iLink : -1;
        box->m_iLink = -1;
        for (int b = 0; b < boxCount && linkState >= 0; ++b)
            if (boxes[b]->GetStateIndex() == linkState) {
                box->m_iLink = b;
                break;
            }
        box->m_fTrigger = clause->IsTriggered(state);
        box->SetAndFlag(entry ? entry->m_iAndFlag : 0);
        if (state < kOrdinaryStateCount) {
            const uint16_t w = working->program.states[state].a.control;
            // Spreads the two adjacent fields of the control word to bits 0 and 8: 0xB becomes
            // 0x203, the form onAdvSettingUpdate also uses.
            box->SetTimerMarks(uint16_t((w & 3) | (((w >> 2) & 3) << 8)));
        }
    }
    RefreshAddButtons();
    loading = false;
    ClearTabs();
    // currentBox is still -1 here, so this blanks the condition area until a box is touched.
    RefreshConditionArea();
    update();
}
