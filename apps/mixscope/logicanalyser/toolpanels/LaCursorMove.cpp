/*
 * Lets the user choose how cursors jump (by edge, time, value or text match, or pulse width) and
 * turns a button press into a signal for the waveform area. The constructor builds the form and
 * fills the fixed lists; SetWaveformArea then connects the area and fills the label lists.
 * StartMove reads the fields and sends the signals, for the buttons and for MoveCursorsRemote
 * alike. The Select methods fill in the same fields a user would edit. Between multi-cursor moves,
 * m_fRestart decides which cursor is sent as the reference.
 */
#include "apps/mixscope/logicanalyser/toolpanels/LaCursorMove.h"

#include "apps/mixscope/widgets/cursormeas/CursorColors.h"
#include "common/pictures/Pictures.h"
#include "core/triggers/channel/LaLabelSource.h"

#include "common/triggers/BitPattern.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

const char kRed[] = "background-color: rgb(255, 0, 0);";
// One cursor for each letter A to Z; BuildCursorMenu derives the letter from the index, so a
// larger count would run past Z.
constexpr int kCursorCount = 26;
// Positions in kTimeConditions of the two entries that need both T1 and T2; they must follow if
// that list is reordered.
constexpr int kTimeConditionRange = 6, kTimeConditionOutside = 7;

// The order is fixed by position: ShowConditionPage picks the page and StartMove picks the signal
// by this index. The texts are only marked here and translated by tr() when shown.
const char *const kMoveTypes[] = {QT_TRANSLATE_NOOP("LaCursorMove", "By Edge"), QT_TRANSLATE_NOOP("LaCursorMove", "By Time"),
                                  QT_TRANSLATE_NOOP("LaCursorMove", "By Value Match"),
                                  QT_TRANSLATE_NOOP("LaCursorMove", "Search Pulse Width")};
// The position in this list is sent to the area as the edge type, so reordering it changes what
// the signal says.
const char *const kEdgeTypes[] = {QT_TRANSLATE_NOOP("LaCursorMove", "Rising"), QT_TRANSLATE_NOOP("LaCursorMove", "Falling"),
                                  QT_TRANSLATE_NOOP("LaCursorMove", "Either")};
const char *const kPulseTypes[] = {QT_TRANSLATE_NOOP("LaCursorMove", "High Pulse"),
                                   QT_TRANSLATE_NOOP("LaCursorMove", "Low Pulse"), QT_TRANSLATE_NOOP("LaCursorMove", "All")};
// Shown untranslated. The position is sent as the condition code of a pulse search.
const char *const kTimeConditions[] = {"Time >",  "Time <",  "Time >=",        "Time <=",
                                       "Time =",  "Time !=", "T1 < Time < T2", "Time < T1 or Time > T2"};
const char *const kUnits[] = {"ps", "ns", "us", "ms", "s"};
// Picoseconds in one unit, entry for entry with kUnits: index 2 is "us", 1e6 ps.
constexpr double kUnitFactor[] = {1.0, 1e3, 1e6, 1e9, 1e12};

QLineEdit *NewEdit(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// A minimumContents above 0 reserves room for that many characters and stops the box from growing
// with its entries; 0 leaves Qt's default sizing.
QComboBox *NewCombo(const char *name, QWidget *parent, int minimumContents = 0)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    if (minimumContents > 0) {
        c->setMinimumContentsLength(minimumContents);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    return c;
}

QToolButton *NewToolButton(const char *name, const char *icon, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(QIcon(QString::fromLatin1(icon)));
    b->setText(QString());
    return b;
}

QHBoxLayout *PageLayout(QWidget *page, const char *name)
{
    auto *l = new QHBoxLayout(page);
    l->setObjectName(QString::fromLatin1(name));
    l->setContentsMargins(2, 2, 2, 2);
    return l;
}

} // namespace

// The order matters: the form must exist before its lists are filled, and the cursor menu before
// its second icon is read. The lists filled before connectSlotsByName cannot trigger the page
// slots yet.
LaCursorMove::LaCursorMove(QWidget *parent)
    : ToolBarCursorMove(parent)
{
    InitPictures();
    BuildForm();

    for (const char *unit : kUnits)
        for (QComboBox *c : {cbTimeUnit, cbPulseT1Unit, cbPulseT2Unit})
            c->addItem(QString::fromLatin1(unit));
    // Offers the powers of two from x 1 to x 4096, with the number itself as item data, so
    // StartMove and SelectEdgeCondition need not parse the text. Index 3, set below, is x 8.
    for (int i = 0, n = 1; i < 13; ++i, n *= 2)
        cbEdgeCount->addItem(QStringLiteral("x %1").arg(n), n);
    cbEdgeCount->setCurrentIndex(3);
    for (const char *t : kEdgeTypes)
        cbEdgeSelect->addItem(tr(t));
    for (const char *t : kPulseTypes)
        cbPulseType->addItem(tr(t));
    for (const char *t : kTimeConditions)
        cbTimeCondition->addItem(QString::fromLatin1(t));

    m_pCursorMenu = new QMenu(this);
    BuildCursorMenu();
    connect(m_pCursorMenu, &QMenu::triggered, this, &LaCursorMove::on_CursorSelect);
    connect(bnLeft, &QToolButton::clicked, this, &LaCursorMove::on_LeftRightClicked);
    connect(bnRight, &QToolButton::clicked, this, &LaCursorMove::on_LeftRightClicked);
    connect(bnMultiLeft, &QToolButton::clicked, this, &LaCursorMove::on_LeftRightMultipleClicked);
    connect(bnMultiRight, &QToolButton::clicked, this, &LaCursorMove::on_LeftRightMultipleClicked);
    bnCursorSel->setMenu(m_pCursorMenu);

    edTimePeriod->setText(QStringLiteral("10"));
    edValueMatch->setText(QStringLiteral("XXh"));
    edPulseTime->setText(QStringLiteral("10"));
    edPulseTime2->setText(QStringLiteral("100"));
    // Index 2 is "us" in kUnits, so the defaults read 10 us for the time step and 10 us and 100 us
    // for the pulse times.
    for (QComboBox *c : {cbTimeUnit, cbPulseT1Unit, cbPulseT2Unit})
        c->setCurrentIndex(2);
    // Starts on cursor B, index 1; the button's icon is taken from the same menu entry so that
    // both agree.
    m_iSelectedCursor = 1;
    bnCursorSel->setIcon(m_pCursorMenu->actions().at(1)->icon());

    // The pages' slots are connected by name; adding the first move type shows the edge page.
    QMetaObject::connectSlotsByName(this);
    for (const char *t : kMoveTypes)
        cbMoveType->addItem(tr(t));
    cbMoveType->setCurrentIndex(0);
}

// Creates the widgets and layouts without connecting anything. The object names are more than
// labels: connectSlotsByName finds the senders of the on_<name>_<signal> slots by them, so
// renaming cbMoveType or cbTimeCondition would silence its slot.
void LaCursorMove::BuildForm()
{
    setObjectName(QStringLiteral("LaCursorMove"));
    setWindowTitle(QStringLiteral("Form"));
    resize(604, 161);
    setMinimumWidth(360);
    setFont(QFont(QStringLiteral("Arial")));

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(2);
    // Ties the form's size to its layout's size hint, so the form shrinks or grows when another
    // condition page becomes visible.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->setContentsMargins(2, 0, 2, 0);

    auto *row1 = new QHBoxLayout;
    row1->setObjectName(QStringLiteral("horizontalLayout_5"));
    row1->setSizeConstraint(QLayout::SetMinimumSize);
    cbMoveType = NewCombo("cbMoveType", this, 12);
    cbMoveType->setFont(QFont(QStringLiteral("Arial"), 10));
    // Replaces the policy NewCombo has just set, so this box widens to its longest entry while the
    // 12 characters remain its minimum.
    cbMoveType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row1->addWidget(cbMoveType);
    auto *pages = new QVBoxLayout;
    pages->setObjectName(QStringLiteral("verticalLayout"));
    pages->setSpacing(2);
    row1->addLayout(pages);

    // The four condition pages share one vertical layout. ShowConditionPage leaves one of them
    // visible, and hidden widgets take no room in it.
    wdByEdgeItem = new QWidget(this);
    wdByEdgeItem->setObjectName(QStringLiteral("wdByEdgeItem"));
    QHBoxLayout *l = PageLayout(wdByEdgeItem, "horizontalLayout_2");
    l->addWidget(cbChannel = NewCombo("cbChannel", wdByEdgeItem, 6));
    l->addWidget(cbEdgeCount = NewCombo("cbEdgeCount", wdByEdgeItem, 6));
    l->addWidget(cbEdgeSelect = NewCombo("cbEdgeSelect", wdByEdgeItem));
    pages->addWidget(wdByEdgeItem);

    wdByTimeItem = new QWidget(this);
    wdByTimeItem->setObjectName(QStringLiteral("wdByTimeItem"));
    l = PageLayout(wdByTimeItem, "horizontalLayout_3");
    l->addWidget(edTimePeriod = NewEdit("edTimePeriod", wdByTimeItem));
    l->addWidget(cbTimeUnit = NewCombo("cbTimeUnit", wdByTimeItem));
    pages->addWidget(wdByTimeItem);

    wdByValueMathItem = new QWidget(this);
    wdByValueMathItem->setObjectName(QStringLiteral("wdByValueMathItem"));
    l = PageLayout(wdByValueMathItem, "horizontalLayout_4");
    l->addWidget(cbLabel = NewCombo("cbLabel", wdByValueMathItem));
    l->addWidget(edValueMatch = NewEdit("edValueMatch", wdByValueMathItem));
    pages->addWidget(wdByValueMathItem);

    wdByPulseWidth = new QWidget(this);
    wdByPulseWidth->setObjectName(QStringLiteral("wdByPulseWidth"));
    l = PageLayout(wdByPulseWidth, "horizontalLayout_7");
    l->setSpacing(5);
    l->addWidget(cbLabel_Pulse = NewCombo("cbLabel_Pulse", wdByPulseWidth));
    l->addWidget(cbPulseType = NewCombo("cbPulseType", wdByPulseWidth));
    l->addWidget(cbTimeCondition = NewCombo("cbTimeCondition", wdByPulseWidth));
    lbConditionText = new QLabel(QStringLiteral(">"), wdByPulseWidth);
    lbConditionText->setObjectName(QStringLiteral("lbConditionText"));
    l->addWidget(lbConditionText);
    l->addWidget(edPulseTime = NewEdit("edPulseTime", wdByPulseWidth));
    l->addWidget(cbPulseT1Unit = NewCombo("cbPulseT1Unit", wdByPulseWidth));
    lbConditionText2 = new QLabel(QStringLiteral("<"), wdByPulseWidth);
    lbConditionText2->setObjectName(QStringLiteral("lbConditionText2"));
    l->addWidget(lbConditionText2);
    l->addWidget(edPulseTime2 = NewEdit("edPulseTime2", wdByPulseWidth));
    l->addWidget(cbPulseT2Unit = NewCombo("cbPulseT2Unit", wdByPulseWidth));
    for (QLineEdit *e : {edPulseTime, edPulseTime2}) {
        e->setMinimumWidth(50);
        e->setMaximumWidth(70);
    }
    pages->addWidget(wdByPulseWidth);
    outer->addLayout(row1);

    auto *row2 = new QHBoxLayout;
    row2->setObjectName(QStringLiteral("horizontalLayout_6"));
    row2->addWidget(bnLeft = NewToolButton("bnLeft", ":/icon/res/CM_Left.png", this));
    row2->addWidget(bnCursorSel = NewToolButton("bnCursorSel", ":/icon/res/WZK_Stop.png", this));
    bnCursorSel->setMinimumSize(30, 30);
    // A press opens the cursor menu at once; the choice arrives through the menu's triggered
    // signal, not through a click of this button.
    bnCursorSel->setPopupMode(QToolButton::InstantPopup);
    row2->addWidget(bnRight = NewToolButton("bnRight", ":/icon/res/CM_Right.png", this));
    row2->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Raised);
    auto *box = new QHBoxLayout(frame);
    box->setObjectName(QStringLiteral("horizontalLayout"));
    box->setSpacing(1);
    box->setContentsMargins(1, 1, 1, 1);
    spCursorCount = new QSpinBox(frame);
    spCursorCount->setObjectName(QStringLiteral("spCursorCount"));
    spCursorCount->setRange(1, kCursorCount);
    spCursorCount->setValue(3);
    spCursorCount->setPrefix(tr("Move x "));
    spCursorCount->setSuffix(tr(" Cursor(s)"));
    spCursorCount->setGroupSeparatorShown(false);
    box->addWidget(spCursorCount);
    box->addWidget(bnMultiLeft = NewToolButton("bnMultiLeft", ":/icon/res/CM_Multi_Left.png", frame));
    box->addWidget(bnMultiRight = NewToolButton("bnMultiRight", ":/icon/res/CM_Multi_Right.png", frame));
    bnMultiLeft->setIconSize(QSize(24, 24));
    bnMultiRight->setIconSize(QSize(24, 24));
    row2->addWidget(frame);
    outer->addLayout(row2);
}

// Adds one entry per cursor, with a painted marker and letter as icon and the cursor index as
// data. Entries are added in index order, because the constructor and MoveCursorsRemote look up a
// cursor by its position in the menu.
void LaCursorMove::BuildCursorMenu()
{
    // The outline of a flag with a flat top at y = 1 that narrows from y = 13 to a tip at y = 19,
    // inside the 20 x 20 picture.
    const QPolygon shape({QPoint(4, 1), QPoint(16, 1), QPoint(16, 13), QPoint(11, 19), QPoint(9, 19), QPoint(4, 13)});
    for (int i = 0; i < kCursorCount; ++i) {
        QPixmap pixmap(20, 20);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setPen(CursorColor(i));
        p.setBrush(CursorColor(i));
        p.drawPolygon(shape);
        p.setPen(CursorTextColor(i));
        p.setFont(QFont(QStringLiteral("Arial"), 8));
        const QString letter(QChar('A' + i));
        p.drawText(QRect(QPoint(4, 0), QPoint(15, 16)), Qt::AlignCenter, letter);
        // Painting must be finished before the pixmap is copied into the icon; a pixmap may not be
        // copied while a painter is active on it.
        p.end();
        QAction *a = m_pCursorMenu->addAction(QIcon(pixmap), tr("Cursor ") + letter);
        a->setData(i);
    }
}

// Replaces the texts in place instead of refilling the lists, so the selections survive a language
// change and no index change is signalled. The count checks keep it harmless on lists that are not
// filled yet.
void LaCursorMove::RetranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    lbConditionText->setText(QStringLiteral(">"));
    lbConditionText2->setText(QStringLiteral("<"));
    spCursorCount->setPrefix(tr("Move x "));
    spCursorCount->setSuffix(tr(" Cursor(s)"));
    for (int i = 0; i < cbMoveType->count() && i < 4; ++i)
        cbMoveType->setItemText(i, tr(kMoveTypes[i]));
    for (int i = 0; i < cbEdgeSelect->count() && i < 3; ++i)
        cbEdgeSelect->setItemText(i, tr(kEdgeTypes[i]));
    for (int i = 0; i < cbPulseType->count() && i < 3; ++i)
        cbPulseType->setItemText(i, tr(kPulseTypes[i]));
}

// Joins the form to a waveform area and its label source, replacing an earlier pair. A null area
// is ignored and leaves the present connection as it is.
void LaCursorMove::SetWaveformArea(QObject *area, LaLabelSource *labels)
{
    if (!area)
        return;
    // Cuts both directions first. Without this, setting the same area again would deliver each
    // move twice, and a former area would still react to the buttons.
    if (m_pArea) {
        disconnect(m_pArea, nullptr, this, nullptr);
        disconnect(this, nullptr, m_pArea, nullptr);
    }
    m_pArea = area;
    m_pLabels = labels;
    // The area is known only as a QObject, so the connections go by signature text. A misspelt or
    // changed signature still compiles and shows up only as a failed connect at run time.
    connect(area, SIGNAL(sig_LabelUpdate(LPCHINFO, int, LPCHINFO)), this, SLOT(on_LabelChanged(LPCHINFO, int, LPCHINFO)));
    connect(area, SIGNAL(sig_CursorMoved_WithIdx(int)), this, SLOT(on_CursorMoved(int)));
    connect(this, SIGNAL(sig_CursorMoveByEdge(int, int, int, bool, int, int, int)), area,
            SLOT(onCursorMoveByEdge(int, int, int, bool, int, int, int)));
    connect(this, SIGNAL(sig_CursorMoveByTime(int, int, int, bool, qulonglong)), area,
            SLOT(onCursorMoveByTime(int, int, int, bool, qulonglong)));
    connect(this, SIGNAL(sig_CursorMoveByValueMatch(int, int, int, bool, int, qulonglong, qulonglong)), area,
            SLOT(onCursorMoveByValueMatch(int, int, int, bool, int, qulonglong, qulonglong)));
    connect(this, SIGNAL(sig_CursorMoveByTextMatch(int, int, int, bool, int, QString)), area,
            SLOT(onCursorMoveByTextMatch(int, int, int, bool, int, QString)));
    connect(this, SIGNAL(sig_CursorMoveSearchPulseWidth(int, int, int, bool, int, int, int, qlonglong, qlonglong)), area,
            SLOT(onCursorMoveByPulseWidth(int, int, int, bool, int, int, int, qlonglong, qlonglong)));
    RefreshLabels();
}

void LaCursorMove::on_LabelChanged(LPCHINFO, int, LPCHINFO) { RefreshLabels(); }

// Rebuilds the three label lists from the label source and restores the earlier choices by text,
// since positions can shift when labels are added or removed. A choice that has vanished falls
// back to the first entry.
void LaCursorMove::RefreshLabels()
{
    if (!m_pArea || !m_pLabels)
        return;
    const QString channel = cbChannel->currentText(), label = cbLabel->currentText(),
                  pulse = cbLabel_Pulse->currentText();
    cbChannel->clear();
    cbLabel->clear();
    cbLabel_Pulse->clear();
    const int count = m_pLabels->GetLabelCount();
    for (int i = 0; i < count; ++i) {
        // Scope labels are left out, so a row is not a label index. With a scope label at index 0
        // and a group at index 1, the group is in row 0 and carries 1 as its data; readers must
        // use the data.
        const LaLabelSource::Label l = m_pLabels->GetTriggerLabel(i);
        if (l.kind == kLabelExtScope || l.kind == kLabelScope)
            continue;
        // A label without a channel array adds no channel entries but still appears in the label
        // list. The channel number is kept as item data for the edge signal.
        for (int c = 0; l.channels && c < l.channelCount; ++c)
            cbChannel->addItem(l.name + QStringLiteral("(%1)").arg(m_pLabels->GetChannelName(l.channels[c])),
                               l.channels[c]);
        cbLabel->addItem(l.name, i);
        // Decode labels can be matched by text but are not offered for the pulse width search.
        if (l.kind != kLabelDecode)
            cbLabel_Pulse->addItem(l.name, i);
    }
    for (QComboBox *c : {cbChannel, cbLabel, cbLabel_Pulse})
        c->view()->setMinimumWidth(c->sizeHint().width() + 15);
    setEnabled(count > 0);
    adjustSize();
    const std::pair<QComboBox *, QString> remembered[] = {{cbChannel, channel}, {cbLabel, label}, {cbLabel_Pulse, pulse}};
    for (const auto &[combo, text] : remembered) {
        const int found = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found >= 0)
            combo->setCurrentIndex(found);
    }
}

// Another way of moving begins a new series, so the next multi-cursor move refers to the selected
// cursor again.
void LaCursorMove::on_cbMoveType_currentIndexChanged(int)
{
    m_fRestart = true;
    ShowConditionPage();
}

// Shows the page at the position of the current move type and hides the other three. The Select
// methods also call it directly, because setting a combo box to the index it already has emits no
// signal.
void LaCursorMove::ShowConditionPage()
{
    const int k = cbMoveType->currentIndex();
    if (k < 0)
        return;
    QWidget *const pages[] = {wdByEdgeItem, wdByTimeItem, wdByValueMathItem, wdByPulseWidth};
    for (int i = 0; i < 4; ++i)
        pages[i]->setVisible(i == k);
    if (k == 3)
        UpdatePulseConditionFields();
}

void LaCursorMove::on_cbTimeCondition_currentIndexChanged(int) { UpdatePulseConditionFields(); }

int LaCursorMove::LabelKind(int label) const
{
    return m_pLabels ? m_pLabels->GetTriggerLabel(label).kind : -1;
}

int LaCursorMove::LabelWidth(int label) const
{
    return m_pLabels ? m_pLabels->GetTriggerLabel(label).channelCount : 0;
}

// Fits the pulse page to the chosen label and condition: the pulse type shows only for a single
// signal label, and the second time only for the two conditions with T1 and T2. Does nothing until
// an area and a label source are set.
void LaCursorMove::UpdatePulseConditionFields()
{
    if (!m_pArea || !m_pLabels)
        return;
    const QVariant data = cbLabel_Pulse->currentData();
    // The stored label index may be older than the label source's present list, so it is checked
    // against the count before use.
    if (data.isValid() && data.toInt() < m_pLabels->GetLabelCount())
        cbPulseType->setVisible(LabelKind(data.toInt()) == kLabelSignal);
    const int condition = cbTimeCondition->currentIndex();
    const bool two = condition == kTimeConditionRange || condition == kTimeConditionOutside;
    lbConditionText->setText(two ? QStringLiteral("T1 = ") : QStringLiteral(" "));
    lbConditionText2->setText(two ? QStringLiteral("T2 = ") : QString());
    for (QWidget *w : {static_cast<QWidget *>(lbConditionText2), static_cast<QWidget *>(edPulseTime2),
                       static_cast<QWidget *>(cbPulseT2Unit)})
        w->setVisible(two);
}

// Converts a number field and its unit to whole picoseconds: "1.5" with "ns" gives 1.5 x 1000 =
// 1500. On failure it returns false and leaves ps at 0; this covers text that is no number, a
// missing unit, and values below 1 ps.
bool LaCursorMove::ReadTimeField(const QLineEdit *field, const QComboBox *unit, quint64 &ps)
{
    ps = 0;
    bool ok = false;
    const double number = field->text().trimmed().toDouble(&ok);
    const int u = unit->currentIndex();
    if (!ok || u < 0 || u > 4)
        return false;
    const double t = number * kUnitFactor[u];
    // A step must be at least one picosecond; a negative one would wrap to a huge count.
    if (!std::isfinite(t) || t < 1.0)
        return false;
    // The bound is the largest double below 2^64. Converting a double of 2^64 or more to quint64
    // is undefined, so large values end at the maximum instead.
    ps = t >= 18446744073709549568.0 ? std::numeric_limits<quint64>::max() : quint64(t);
    return true;
}

// Reads the fields and sends the one signal that fits the move type. Direction 0 means right and 1
// left; -1 takes it from the button that was pressed. An unreadable required field is marked red
// and nothing is sent.
void LaCursorMove::StartMove(int refCursor, int count, int direction)
{
    if (!m_pArea)
        return;
    bool right;
    if (direction == -1) {
        // sender() is valid only while a slot runs for a signal, so -1 may be passed only from the
        // button slots; other callers must name the direction.
        const QObject *from = sender();
        right = from && (from == bnRight || from == bnMultiRight);
    } else {
        right = direction == 0;
    }

    const int cursor = m_iSelectedCursor;
    const int channel = cbChannel->currentData().toInt();
    const int edgeCount = cbEdgeCount->currentData().toInt();
    const int edgeType = cbEdgeSelect->currentIndex();
    quint64 step = 0;
    const bool stepRead = ReadTimeField(edTimePeriod, cbTimeUnit, step);
    const int label = cbLabel->currentData().toInt();
    const int width = LabelWidth(label);
    const int pulseLabel = cbLabel_Pulse->currentData().toInt();
    const int pulseType = cbPulseType->currentIndex(), condition = cbTimeCondition->currentIndex();
    quint64 t1 = 0, t2 = 0;
    const bool t1Read = ReadTimeField(edPulseTime, cbPulseT1Unit, t1);
    // The second time is read only for the conditions that use it; for the others t2 is sent as 0.
    if (condition == kTimeConditionRange || condition == kTimeConditionOutside)
        ReadTimeField(edPulseTime2, cbPulseT2Unit, t2);

    switch (cbMoveType->currentIndex()) {
    case 0:
        emit sig_CursorMoveByEdge(refCursor, cursor, count, right, channel, edgeCount, edgeType);
        break;
    case 1:
        if (stepRead) {
            edTimePeriod->setStyleSheet(QString());
            emit sig_CursorMoveByTime(refCursor, cursor, count, right, step);
        } else {
            edTimePeriod->setStyleSheet(QString::fromLatin1(kRed));
        }
        break;
    case 2: {
        if (edValueMatch->text().isEmpty()) {
            edValueMatch->setStyleSheet(QString::fromLatin1(kRed));
            break;
        }
        edValueMatch->setStyleSheet(QString());
        const int kind = LabelKind(label);
        // The 64-bit value and mask hold at most 64 channels; a wider label sends nothing.
        if ((kind == kLabelSignal || kind == kLabelGroup) && width <= jx::triggers::BitPattern::kMaxLength) {
            jx::triggers::BitPattern pattern;
            pattern.length = std::max(0, width);
            pattern.fromText(edValueMatch->text().toLatin1().constData());
            quint64 value = 0, mask = 0;
            // The first character ends up in the highest bit. An X clears its mask bit, any other
            // character sets it: "1X0" gives value 100b = 4 and mask 101b = 5, so the middle
            // channel is not compared.
            for (int i = 0; i < pattern.length; ++i) {
                const char ch = pattern.characters[i];
                value = (value << 1) | (ch == '1' ? 1u : 0u);
                mask = (mask << 1) | (ch != 'X' ? 1u : 0u);
            }
            emit sig_CursorMoveByValueMatch(refCursor, cursor, count, right, label, value, mask);
        } else if (kind == kLabelDecode) {
            // Decoded labels carry text rather than channel levels, so the entry is passed on as
            // typed.
            emit sig_CursorMoveByTextMatch(refCursor, cursor, count, right, label, edValueMatch->text());
        }
        break;
    }
    case 3:
        if (!t1Read) {
            edPulseTime->setStyleSheet(QString::fromLatin1(kRed));
            break;
        }
        edPulseTime->setStyleSheet(QString());
        edPulseTime2->setStyleSheet(QString());
        // The fields can yield up to 2^64 - 1 but the signal carries signed numbers, so both times
        // are capped at the largest qlonglong; a larger one would turn negative.
        emit sig_CursorMoveSearchPulseWidth(refCursor, cursor, count, right, pulseLabel, pulseType, condition,
                                            qlonglong(std::min<quint64>(t1, quint64(std::numeric_limits<qlonglong>::max()))),
                                            qlonglong(std::min<quint64>(t2, quint64(std::numeric_limits<qlonglong>::max()))));
        break;
    default: break;
    }
}

// Moves the selected cursor by itself, measured from itself. That breaks up a row of cursors
// placed earlier, so the next multi-cursor move starts afresh.
void LaCursorMove::on_LeftRightClicked()
{
    StartMove(m_iSelectedCursor, 1, -1);
    m_fRestart = true;
}

// Moves a run of cursors beginning with the selected one, cut off at the last cursor: from 24 with
// 5 wanted, 26 - 24 = 2 are moved. The first press refers to the selected cursor and a repeated
// one to the last of the run: for cursor 1 and count 3, first 1, then 1 + 3 - 1 = 3.
void LaCursorMove::on_LeftRightMultipleClicked()
{
    const int a = m_iSelectedCursor, n = spCursorCount->value();
    const int count = a + n <= kCursorCount ? n : kCursorCount - a;
    const int ref = m_fRestart ? a : a + count - 1;
    StartMove(ref, count, -1);
    // Must come after StartMove: if the area reports the moved cursors while the signal is being
    // handled, on_CursorMoved sets the flag, and the next press would not continue the series.
    m_fRestart = false;
}

void LaCursorMove::on_CursorSelect(QAction *pAction)
{
    if (!pAction)
        return;
    bnCursorSel->setIcon(pAction->icon());
    m_iSelectedCursor = pAction->data().toInt();
}

// A cursor moved within the current run, for instance by dragging, makes the old end of the run
// useless as reference, so the next multi-cursor move starts from the selected cursor.
void LaCursorMove::on_CursorMoved(int iCursorIdx)
{
    const int a = m_iSelectedCursor, n = spCursorCount->value();
    if (a <= iCursorIdx && iCursorIdx <= a + n)
        m_fRestart = true;
}

// Writes a time in the largest unit that keeps it a whole number: 10000000 ps becomes 10 us, while
// 2500000 ps stops at 2500 ns. Exactly 1000 is not reduced further, so 1000 ps stays as it is.
void LaCursorMove::WriteReducedTime(qint64 ps, QLineEdit *field, QComboBox *unit)
{
    int u = 0;
    while (ps > 1000 && ps % 1000 == 0 && u < 4) {
        ps /= 1000;
        ++u;
    }
    field->setText(QString::number(ps));
    unit->setCurrentIndex(u);
}

// Looks up the channel and the edge count before touching the form, so a refused call leaves the
// user's settings alone. The channel must be given as listed, "label(channel)", and the count must
// be one of the offered powers of two.
bool LaCursorMove::SelectEdgeCondition(const QString &channel, int edgeCount, int edgeType)
{
    const int c = cbChannel->findText(channel, Qt::MatchExactly | Qt::MatchCaseSensitive);
    const int e = cbEdgeCount->findData(edgeCount);
    if (c < 0 || e < 0)
        return false;
    cbMoveType->setCurrentIndex(0);
    cbChannel->setCurrentIndex(c);
    cbEdgeCount->setCurrentIndex(e);
    cbEdgeSelect->setCurrentIndex(edgeType);
    ShowConditionPage();
    return true;
}

bool LaCursorMove::SelectTimeCondition(qint64 time_ps)
{
    cbMoveType->setCurrentIndex(1);
    WriteReducedTime(time_ps, edTimePeriod, cbTimeUnit);
    ShowConditionPage();
    return true;
}

// The label must match a listed name exactly, including case. The value is only entered here;
// StartMove interprets it when a move is made.
bool LaCursorMove::SelectValueCondition(const QString &label, const QString &value)
{
    const int l = cbLabel->findText(label, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (l < 0)
        return false;
    cbMoveType->setCurrentIndex(2);
    cbLabel->setCurrentIndex(l);
    edValueMatch->setText(value);
    ShowConditionPage();
    return true;
}

// The pulse type and condition are positions in kPulseTypes and kTimeConditions. Both times are
// written even if the condition uses one, though the second then stays hidden.
bool LaCursorMove::SelectPulseCondition(const QString &label, int pulseType, int condition, qint64 t1_ps, qint64 t2_ps)
{
    const int l = cbLabel_Pulse->findText(label, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (l < 0)
        return false;
    cbMoveType->setCurrentIndex(3);
    cbLabel_Pulse->setCurrentIndex(l);
    cbPulseType->setCurrentIndex(pulseType);
    cbTimeCondition->setCurrentIndex(condition);
    WriteReducedTime(t1_ps, edPulseTime, cbPulseT1Unit);
    WriteReducedTime(t2_ps, edPulseTime2, cbPulseT2Unit);
    // Comes last so that the visible fields follow the label and condition just set.
    ShowConditionPage();
    return true;
}

// Moves cursors without a button press, using the conditions now in the form. The whole run must
// fit: from cursor 24 a count of 2 is accepted and 3 is refused, where the button would shorten
// it. True means that the range was accepted, not that a cursor has moved.
bool LaCursorMove::MoveCursorsRemote(bool left, int cursor, int count)
{
    if (cursor < 0 || cursor >= kCursorCount || count < 1 || cursor + count > kCursorCount)
        return false;
    // The cursor and count are entered in the form too, so what it shows matches the move and
    // later button presses go on from there.
    on_CursorSelect(m_pCursorMenu->actions().at(cursor));
    spCursorCount->setValue(count);
    StartMove(cursor, count, left ? 1 : 0);
    return true;
}
