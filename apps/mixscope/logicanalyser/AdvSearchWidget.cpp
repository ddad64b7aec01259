/*
 * Builds the one-line search bar and writes what the user picks or types straight into a
 * SEARCH_OPTION that belongs to its creator. An input row and a progress row share the same place:
 * m_fBusy decides which one shows, and UpdateInputRow applies it together with the fields the
 * chosen operation needs. A start request stores the text first and is emitted only if the needed
 * text is there; the owner then reports back through SetBusy, SetProgress, SetSearchResult and
 * SetHitIndex. m_fUpdating is raised while code changes the controls, so that their slots do not
 * take the change for user input.
 */
#include "apps/mixscope/logicanalyser/AdvSearchWidget.h"

#include "apps/mixscope/logicanalyser/SearchColSelWidget.h"
#include "apps/mixscope/logicanalyser/SearchOptionWidget.h"
#include "apps/mixscope/services/dialogs/ButtonIcons.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Colours a field only while it has the focus. The not-found style has no such condition, so its
// red shows whether the field is focused or not.
const char kFocusStyle[] = "QLineEdit:focus{ background: rgb(0, 255, 255); }";
const char kNotFoundStyle[] = "QLineEdit { background: rgb(255, 128, 128); }";

// Without a positive size the font keeps its default one; setPointSize does not accept zero or
// less.
QFont Arial(int points = -1)
{
    QFont f(QStringLiteral("Arial"));
    if (points > 0)
        f.setPointSize(points);
    return f;
}

// The object name is more than a label: connectSlotsByName uses it to find the button's clicked
// slot.
QToolButton *ToolButton(QWidget *parent, const char *name, const char *icon, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(QIcon(QLatin1String(icon)));
    b->setText(text);
    b->setFont(Arial());
    return b;
}

// Latin-1 bytes of text, at most max characters, NUL-terminated in the field.
void StoreLatin1(char *field, int fieldBytes, const QString &text, int max)
{
    // Clearing the whole field first removes the rest of a longer earlier text and supplies the
    // terminator. For a field of 8 bytes, a limit of 20 and a text of 12 characters, 7 bytes are
    // copied and the eighth stays NUL.
    std::memset(field, 0, size_t(fieldBytes));
    const QByteArray bytes = text.left(max).toLatin1();
    std::memcpy(field, bytes.constData(), size_t(qMin(bytes.size(), fieldBytes - 1)));
}

} // namespace

// Keeps the options pointer without copying or owning it, so the options must live as long as the
// bar uses them. The children get their names before the slots are connected and before the first
// UpdateInputRow.
AdvSearchWidget::AdvSearchWidget(SEARCH_OPTION *options, QWidget *parent) : QWidget(parent), m_pOptions(options)
{
    setObjectName(QStringLiteral("AdvSearchWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(666, 28);
    setMaximumHeight(28);
    setFont(Arial());

    auto *horizontalLayout_3 = new QHBoxLayout(this);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(1);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    bnSearchSetting = ToolButton(this, "bnSearchSetting", ":/image/res/WZK_SearchTxt.png", QStringLiteral("..."));
    bnSearchSetting->setFixedSize(23, 23);
    bnSearchSetting->setIconSize(QSize(32, 32));
    horizontalLayout_3->addWidget(bnSearchSetting);
    // Holds both wdProgress and wdInput. A hidden widget takes no space in a layout, so the
    // visible one gets the full width.
    auto *horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(0);
    horizontalLayout_3->addLayout(horizontalLayout_4);

    wdProgress = new QWidget(this);
    wdProgress->setObjectName(QStringLiteral("wdProgress"));
    auto *horizontalLayout_2 = new QHBoxLayout(wdProgress);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(3);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    pbProgress = new QProgressBar(wdProgress);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setFormat(QStringLiteral("%p%"));
    // A starting value only: SetBusy puts the bar back to 0 at the start of a search.
    pbProgress->setValue(24);
    pbProgress->setFont(Arial());
    horizontalLayout_2->addWidget(pbProgress);
    bnCancel = ToolButton(wdProgress, "bnCancel", ":/icon/res/WZK_Close_Red.png", QStringLiteral("..."));
    horizontalLayout_2->addWidget(bnCancel);
    horizontalLayout_4->addWidget(wdProgress);

    wdInput = new QWidget(this);
    wdInput->setObjectName(QStringLiteral("wdInput"));
    auto *horizontalLayout = new QHBoxLayout(wdInput);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(2);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    cbSearchCol = new QComboBox(wdInput);
    cbSearchCol->setObjectName(QStringLiteral("cbSearchCol"));
    cbSearchCol->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbSearchCol->setFont(Arial());
    lbTextLead = new QLabel(QStringLiteral("V > "), wdInput);
    lbTextLead->setObjectName(QStringLiteral("lbTextLead"));
    edText1 = new QLineEdit(wdInput);
    edText1->setObjectName(QStringLiteral("edText1"));
    edText1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    lbTextMid = new QLabel(QStringLiteral("< V <"), wdInput);
    lbTextMid->setObjectName(QStringLiteral("lbTextMid"));
    edText2 = new QLineEdit(wdInput);
    edText2->setObjectName(QStringLiteral("edText2"));
    edText2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    lbTextOption = new QLabel(wdInput);
    lbTextOption->setObjectName(QStringLiteral("lbTextOption"));
    bnSearchUp = ToolButton(wdInput, "bnSearchUp", ":/image/res/WZK_SearchUp.png", QString());
    bnSearchDown = ToolButton(wdInput, "bnSearchDown", ":/image/res/WZK_SearchDown.png", QString());
    spSearchIndex = new QSpinBox(wdInput);
    spSearchIndex->setObjectName(QStringLiteral("spSearchIndex"));
    spSearchIndex->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The order of this list is the order on screen, from left to right. The casts give the braces
    // one common element type, without which the loop would not compile.
    for (QWidget *w : {static_cast<QWidget *>(cbSearchCol), static_cast<QWidget *>(lbTextLead),
                       static_cast<QWidget *>(edText1), static_cast<QWidget *>(lbTextMid),
                       static_cast<QWidget *>(edText2), static_cast<QWidget *>(lbTextOption),
                       static_cast<QWidget *>(bnSearchUp), static_cast<QWidget *>(bnSearchDown),
                       static_cast<QWidget *>(spSearchIndex)}) {
        w->setFont(Arial());
        horizontalLayout->addWidget(w);
    }
    horizontalLayout_4->addWidget(wdInput);

    // The program carries no pictures for these: the buttons show their text, the arrows a sign.
    DropMissingButtonIcons(this);
    if (bnSearchUp->icon().isNull())
        bnSearchUp->setArrowType(Qt::UpArrow);
    if (bnSearchDown->icon().isNull())
        bnSearchDown->setArrowType(Qt::DownArrow);

    // Connects each on_<object name>_<signal> slot to the child of that name, so the children must
    // already exist. Renaming a child or its slot alone breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);

    // Stays hidden until SetHitIndex has a position to show.
    spSearchIndex->hide();
    edText1->setStyleSheet(QLatin1String(kFocusStyle));
    edText2->setStyleSheet(QLatin1String(kFocusStyle));
    // Starts without a table: the column list is empty and the bar disabled until a model is set.
    SetSearchModel(nullptr);
}

// A name's place in the list is its column number, which FillColumns turns into a mask bit.
QStringList AdvSearchWidget::ColumnNames() const
{
    QStringList names;
    if (m_pModel)
        for (int c = 0; c < m_pModel->columnCount(); ++c)
            names << m_pModel->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return names;
}

// Each entry carries a column mask as its data: all bits for every field, one bit for a single
// column, and 0 for the last entry, which on_cbSearchCol_activated takes as the request to open
// the column picker.
void AdvSearchWidget::FillColumns()
{
    cbSearchCol->clear();
    if (!m_pModel)
        return;
    cbSearchCol->addItem(tr("Search All Fields"), QVariant::fromValue<qulonglong>(~0ULL));
    const QStringList names = ColumnNames();
    // Column 3 gets 1 << 3 = 8. The remainder keeps the shift below 64, beyond which it is
    // undefined, so column 64 shares bit 0 with column 0.
    for (int c = 0; c < names.size(); ++c)
        cbSearchCol->addItem(names[c], QVariant::fromValue<qulonglong>(1ULL << (c % 64)));
    cbSearchCol->addItem(tr("Selected Fields") + QStringLiteral("..."), QVariant::fromValue<qulonglong>(0));
    cbSearchCol->setCurrentIndex(0);
}

// The column names are read at this moment; columns the model gains later appear only after
// another call here or a Retranslate. A null model empties the list and disables the whole bar.
void AdvSearchWidget::SetSearchModel(QAbstractItemModel *model)
{
    m_fUpdating = true;
    m_pModel = model;
    FillColumns();
    setEnabled(model != nullptr);
    bnSearchUp->setEnabled(model != nullptr);
    bnSearchDown->setEnabled(model != nullptr);
    UpdateInputRow();
    m_fUpdating = false;
}

// Qt sends activated for a user's choice even if the entry was already current, so the picker can
// be opened again from the same entry. Setting the index from code does not send it.
void AdvSearchWidget::on_cbSearchCol_activated(int index)
{
    if (m_fUpdating)
        return;
    const uint64_t mask = cbSearchCol->itemData(index).toULongLong();
    if (mask) {
        m_pOptions->columnMask = mask;
        emit sig_UpdateSearchOption();
        return;
    }
    // A mask of 0 is no selection by itself: the options keep their old mask, which the picker
    // receives as its starting point.
    auto *picker = new SearchColSelWidget(ColumnNames(), m_pOptions->columnMask, this);
    picker->ShowBelow(cbSearchCol);
}

void AdvSearchWidget::on_bnSearchSetting_clicked()
{
    auto *popup = new SearchOptionWidget(m_pOptions->op, m_pOptions->flags, m_pOptions->separator, this);
    popup->ShowBelow(bnSearchSetting);
}

// Copies the visible input into the options and tells whether the search has all the text it
// needs. Which case applies is read from the fields UpdateInputRow has shown, so that method must
// have run since the operation last changed. The text is stored even when the answer is false.
bool AdvSearchWidget::StoreInput()
{
    // Tested first, because edText1 is shown in the two-field case as well. Both bounds are
    // required.
    if (!edText2->isHidden()) {
        StoreLatin1(m_pOptions->text, SEARCH_OPTION::kBoundBytes, edText1->text(), kBoundChars);
        // The second bound starts at the fixed offset kBoundBytes, whatever the length of the
        // first, and each half ends in its own NUL.
        StoreLatin1(m_pOptions->text + SEARCH_OPTION::kBoundBytes, SEARCH_OPTION::kBoundBytes, edText2->text(),
                    kBoundChars);
        return !edText1->text().isEmpty() && !edText2->text().isEmpty();
    }
    // No field at all means a test for empty or non-empty text, which needs no input and can start
    // at once.
    if (edText1->isHidden())
        return true;
    StoreLatin1(m_pOptions->text, SEARCH_OPTION::kTextBytes, edText1->text(), kSingleTextChars);
    return !edText1->text().isEmpty();
}

void AdvSearchWidget::on_bnSearchUp_clicked()
{
    if (StoreInput())
        emit sig_StartSearch(true);
}

void AdvSearchWidget::on_bnSearchDown_clicked()
{
    if (StoreInput())
        emit sig_StartSearch(false);
}

// The line edits leave these keys unhandled, so they travel up to the bar. Shift turns the search
// upward. Returning without the base call keeps the key from travelling on to the parent.
void AdvSearchWidget::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F3) {
        if (event->modifiers() & Qt::ShiftModifier)
            on_bnSearchUp_clicked();
        else
            on_bnSearchDown_clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Only asks for the stop; the progress row stays until the owner calls SetSearchResult.
void AdvSearchWidget::on_bnCancel_clicked()
{
    emit sig_ForceStopSearch();
}

// Typing takes back the red of a failed search. Both fields are reset, as SetSearchResult colours
// them together.
void AdvSearchWidget::on_edText1_textChanged(const QString &)
{
    edText1->setStyleSheet(QLatin1String(kFocusStyle));
    edText2->setStyleSheet(QLatin1String(kFocusStyle));
}

void AdvSearchWidget::on_edText2_textChanged(const QString &text)
{
    on_edText1_textChanged(text);
}

// The box counts from 1 and the signal from 0, so a shown 3 is sent as 2. The guard keeps the
// changes made by SetHitIndex from being sent back as jumps.
void AdvSearchWidget::on_spSearchIndex_valueChanged(int value)
{
    if (m_fUpdating)
        return;
    if (StoreInput())
        emit sig_JpToSearch(value - 1);
}

// Swaps the input row for the progress row. SetSearchResult is the call that swaps them back, so
// each SetBusy needs one to follow.
void AdvSearchWidget::SetBusy()
{
    m_fBusy = true;
    pbProgress->setFormat(tr("Initializing..."));
    pbProgress->setValue(0);
    UpdateInputRow();
}

void AdvSearchWidget::SetProgress(const QString &text, int percent)
{
    pbProgress->setFormat(text);
    pbProgress->setValue(percent);
}

void AdvSearchWidget::SetSearchResult(bool found)
{
    // Cleared before UpdateInputRow runs, which would otherwise keep the progress row on screen.
    m_fBusy = false;
    const QLatin1String style(found ? kFocusStyle : kNotFoundStyle);
    edText1->setStyleSheet(style);
    edText2->setStyleSheet(style);
    edText1->setFocus();
    UpdateInputRow();
}

void AdvSearchWidget::SetHitIndex(int index, int count)
{
    // The earlier value is restored instead of a plain false, so a call made during another update
    // does not end that one's protection.
    const bool updating = m_fUpdating;
    m_fUpdating = true;
    spSearchIndex->setSuffix(QStringLiteral(" / %1").arg(count));
    // The range is set before the value, because a spin box clamps. Going from 3 hits to the hit
    // with index 6 of 10, the value 7 would be cut to 3 under the old range; set in this order the
    // box reads "7 / 10".
    spSearchIndex->setRange(1, count);
    spSearchIndex->setValue(index + 1);
    spSearchIndex->show();
    m_fUpdating = updating;
}

void AdvSearchWidget::FocusSearchInput()
{
    edText1->setFocus();
}

// The first and last column entries are translated texts, so the list has to be rebuilt;
// UpdateInputRow renews the words around the fields. Without a model the list is empty and there
// is nothing to rebuild.
void AdvSearchWidget::Retranslate()
{
    if (m_pModel) {
        const bool updating = m_fUpdating;
        m_fUpdating = true;
        FillColumns();
        m_fUpdating = updating;
    }
    UpdateInputRow();
}

// The options are written before the signal, so a receiver already reads the new values. The row
// is renewed afterwards because the operation and its compare code decide which fields it shows.
void AdvSearchWidget::ApplySearchOption(int op, int flags, int separator)
{
    m_pOptions->op = op;
    m_pOptions->flags = flags;
    m_pOptions->separator = uint8_t(separator);
    emit sig_UpdateSearchOption();
    UpdateInputRow();
}

void AdvSearchWidget::SetColumnMask(uint64_t mask)
{
    m_pOptions->columnMask = mask;
    emit sig_UpdateSearchOption();
    UpdateInputRow();
}

// Derives the whole row from m_fBusy and the options and keeps no state of its own, so it can be
// called repeatedly; callers change those values first. It hides the hit index while busy but does
// not bring it back, which is left to SetHitIndex.
void AdvSearchWidget::UpdateInputRow()
{
    wdInput->setVisible(!m_fBusy);
    wdProgress->setVisible(m_fBusy);
    if (m_fBusy)
        spSearchIndex->hide();

    const QString value = tr("Value");
    QString lead, mid;
    bool field1 = true, field2 = false;
    switch (m_pOptions->op) {
    case kOpHasText: lead = tr("Text is not empty"); field1 = false; break;
    case kOpEmpty: lead = tr("Text is empty"); field1 = false; break;
    case kOpInclude: lead = tr("Text includes"); break;
    case kOpNotInclude: lead = tr("Text not includes"); break;
    case kOpWhole: lead = tr("Text matched"); break;
    case kOpNotWhole: lead = tr("Text not matched"); break;
    case kOpValue:
        // The compare code decides how the row reads. Code 3 gives "Value > [first]", code 5
        // "[first] < Value < [second]" and code 6 "Value < [first] OR Value > [second]"; a code
        // outside 1 to 6 shows plain "Value" with one field.
        switch (m_pOptions->flags & kCompareMask) {
        case 1: lead = value + QStringLiteral(" ="); break;
        case 2: lead = value + QStringLiteral(" !="); break;
        case 3: lead = value + QStringLiteral(" >"); break;
        case 4: lead = value + QStringLiteral(" <"); break;
        case 5: mid = QStringLiteral("< ") + value + QStringLiteral(" <"); field2 = true; break;
        case 6:
            lead = value + QStringLiteral(" <");
            mid = QStringLiteral("OR ") + value + QStringLiteral(" >");
            field2 = true;
            break;
        default: lead = value; break;
        }
        break;
    // An operation that is not known here is shown like kOpInclude, with one text field.
    default: lead = tr("Text includes"); break;
    }
    lbTextLead->setText(lead);
    // Code 5 has no leading words, and hiding the empty label lets the row begin with the first
    // field.
    lbTextLead->setVisible(!lead.isEmpty());
    // The visibility set here is also what StoreInput goes by when it decides how many texts to
    // store.
    edText1->setVisible(field1);
    lbTextMid->setText(mid);
    lbTextMid->setVisible(field2);
    edText2->setVisible(field2);
    UpdateOptionMark();
}

// Draws the active text options as a tiny picture beside the fields, "Aa" for matching case and
// "EX" for regular expressions, with the full wording in the tooltip.
void AdvSearchWidget::UpdateOptionMark()
{
    const int op = m_pOptions->op;
    const bool matchCase = m_pOptions->flags & kFlagMatchCase;
    const bool regExp = m_pOptions->flags & kFlagRegExp;
    // The range test treats the text comparisons as one unbroken run of values from kOpInclude to
    // kOpNotWhole; an operation numbered between them would get the mark too.
    if (op < kOpInclude || op > kOpNotWhole || (!matchCase && !regExp)) {
        lbTextOption->hide();
        lbTextOption->setToolTip(QString());
        return;
    }
    const QFont font = Arial(6);
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(QStringLiteral("EX"));
    const int lines = int(matchCase) + int(regExp);
    // One text line per active option plus a gap of 2 pixels. With a font height of 10 and both
    // options the picture is 22 high, with "Aa" from 0 and "EX" from 12; a single option is drawn
    // from the top.
    QPixmap mark(width, lines * fm.height() + 2);
    mark.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the label, as a pixmap
        // should not be copied while it is being painted on.
        QPainter p(&mark);
        p.setFont(font);
        int top = 0;
        if (matchCase) {
            p.drawText(QRect(0, 0, width, fm.height()), Qt::AlignCenter, QStringLiteral("Aa"));
            top = fm.height() + 2;
        }
        if (regExp)
            p.drawText(QRect(0, top, width, fm.height()), Qt::AlignCenter, QStringLiteral("EX"));
    }
    lbTextOption->setPixmap(mark);
    const QString yes = tr("Yes"), no = tr("No");
    // Names both options with yes or no, since the picture shows only those that are on.
    lbTextOption->setToolTip(tr("Match Case") + QStringLiteral(": ") + (matchCase ? yes : no) + QStringLiteral("\r\n") +
                             tr("Use Regular Expression") + QStringLiteral(": ") + (regExp ? yes : no));
    lbTextOption->show();
}
