/*
 * Edits one match condition as a grid of bit fields laid out like the frame on the wire, eight
 * bits to a row. Card type and direction choose the frame list, the selected list row chooses a
 * field table, and BuildFields turns that table into labels and entries. Entry texts become value
 * and mask bits in SaveToObject and come back through LoadFromObject. List changes made by code
 * block the combo box's signal, so such code calls the selection handler itself. Three parallel
 * vectors hold the entry, its field and its first bit, and are filled and cleared together.
 */
#include "core/triggers/protocol/sd/SD_TrigObjWidget.h"

#include "common/tables/sd/SdLayoutLists.h"
#include "common/triggers/BitPattern.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/Folders.h"
#include "core/triggers/clause/PatternWord.h"
#include "core/triggers/protocol/kit/cInputEdit.h"
#include "core/triggers/protocol/sd/SD_TrigObj.h"
#include "core/triggers/protocol/sd/SD_UserCommands.h"
#include "core/triggers/protocol/sd/SD_UserDefCmdDlg.h"

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

using namespace jx::sd;
using namespace jx::triggers;
using namespace jx::triggers::sd;

namespace {

// Picked by the field's position modulo eight, so neighbouring fields differ and the ninth field
// starts again with the first colour.
const QColor kSdFieldColours[8] = {{216, 180, 160}, {255, 174, 201}, {255, 127, 39},  {255, 201, 14},
                                   {181, 230, 29},  {153, 217, 234}, {112, 146, 190}, {200, 191, 231}};
const QColor kSdFixedColour(180, 180, 180);

std::function<QString()> &SdUserCommandFolderSource()
{
    // A function-local static is built on first use, so a folder can be set during start-up
    // whatever the order in which other statics are initialised.
    static std::function<QString()> source;
    return source;
}

// The leaf fields of a layout in transmission order, groups replaced by their members.
void SdWalkFields(const SdFieldDesc *table, std::vector<const SdFieldDesc *> &out, int depth = 0)
{
    // The depth limit ends the recursion for a table that reaches itself through its members;
    // groups nested deeper are dropped. Each table ends with an entry whose name is null.
    if (!table || depth > 16)
        return;
    for (const SdFieldDesc *f = table; f->name; ++f) {
        if (f->members)
            SdWalkFields(f->members, out, depth + 1);
        else
            out.push_back(f);
    }
}

int SdFieldBits(const SdFieldDesc &field)
{
    // Row layout, patterns and saved bits all take the width from here, so they agree on where the
    // next field starts. A width of 0 still takes one bit.
    return std::clamp<int>(field.width, 1, 8);
}

// bits frame bits from frame bit first on, most significant first, into the value and mask.
void SdPutField(uint8_t *value, uint8_t *mask, int first, int bits, uint32_t v, uint32_t m)
{
    // Same bit order as SD_TrigObj::SetField, but on plain arrays, so the widget can fill its own
    // buffers even without an object. A cleared mask bit makes that frame bit don't care.
    for (int b = 0; b < bits; ++b) {
        const int i = first + b;
        if (i < 0 || i >= kSdFrameBytes * 8)
            continue;
        const int shift = bits - 1 - b;
        const uint8_t bit = uint8_t(1u << (7 - i % 8));
        value[i / 8] = (v >> shift) & 1u ? uint8_t(value[i / 8] | bit) : uint8_t(value[i / 8] & ~bit);
        mask[i / 8] = (m >> shift) & 1u ? uint8_t(mask[i / 8] | bit) : uint8_t(mask[i / 8] & ~bit);
    }
}

BitPattern SdFieldPattern(const uint8_t *value, const uint8_t *mask, int first, int bits)
{
    BitPattern pattern;
    pattern.length = bits;
    for (int b = 0; b < bits; ++b) {
        const int i = first + b;
        const uint8_t bit = uint8_t(1u << (7 - i % 8));
        const bool inFrame = i >= 0 && i < kSdFrameBytes * 8;
        // The mask wins over the value: value 101 with mask 110 gives 10X. The frame test comes
        // first, so the arrays are not read past their 17 bytes.
        pattern.characters[b] = !inFrame || !(mask[i / 8] & bit) ? 'X' : ((value[i / 8] & bit) ? '1' : '0');
    }
    return pattern;
}

int SdRadix(const SdFieldDesc &field)
{
    // Binary takes precedence if both flags are set; with neither, the field is hexadecimal.
    return (field.flags & SDF_BIN) ? 2 : (field.flags & SDF_DEC) ? 10 : 16;
}

QString SdPatternText(const BitPattern &pattern, const SdFieldDesc &field)
{
    // A single bit is shown as its bare 0, 1 or X, matching the one character that
    // on_InputMenuSelected leaves for such a field.
    if (pattern.length == 1)
        return QString(QLatin1Char(pattern.characters[0]));
    char out[BitPattern::kMaxLength + 2] = {};
    pattern.toText(out, SdRadix(field));
    return QString::fromLatin1(out);
}

// Only digits, X, the radix suffixes and separators can make a pattern; any other character
// makes the field don't care rather than being skipped.
bool SdPatternCharacters(const QString &text)
{
    // The star also accepts an empty text, which therefore goes on to ReadPattern.
    static const QRegularExpression allowed(QStringLiteral("^[0-9A-Fa-fXxHh ,]*$"));
    return allowed.match(text).hasMatch();
}

QString SdColourSheet(const QColor &colour)
{
    return QStringLiteral("background-color: %1;").arg(colour.name());
}

} // namespace

void SD_TrigObjWidget::SetUserCommandFolder(std::function<QString()> folder)
{
    SdUserCommandFolderSource() = std::move(folder);
}

QString SD_TrigObjWidget::UserCommandFolder()
{
    const std::function<QString()> &source = SdUserCommandFolderSource();
    // Calling an empty std::function would throw, so the working folder serves until a source has
    // been set.
    return source ? source() : WorkingFolder();
}

SD_TrigObjWidget::SD_TrigObjWidget(SD_TrigObj *object, QWidget *parent)
    : QWidget(parent)
    , m_pObject(object)
{
    // The form comes first, because the code below needs its scroll area layout, buttons and combo
    // box.
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_menu = new QMenu(this);
    auto *rows = static_cast<QVBoxLayout *>(scrollAreaWidgetContents->layout());
    // Rows are used in pairs, labels in the even one and entries in the odd one below. They stay
    // for the widget's life, while BuildFields only replaces what is in them.
    for (QHBoxLayout *&row : m_rows) {
        row = new QHBoxLayout;
        row->setSpacing(0);
        row->setContentsMargins(0, 0, 0, 0);
        row->setAlignment(Qt::AlignLeft);
        rows->addLayout(row);
    }
    rows->addStretch();
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    connect(m_menu, &QMenu::triggered, this, &SD_TrigObjWidget::on_InputMenuSelected);
    // The clicked signal is not sent by setChecked, so loading a condition can set the radio
    // buttons without running this handler.
    connect(raCmd, &QRadioButton::clicked, this, &SD_TrigObjWidget::on_CmdRespTypeChanged);
    connect(raResp, &QRadioButton::clicked, this, &SD_TrigObjWidget::on_CmdRespTypeChanged);
    connect(cbCmdType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SD_TrigObjWidget::on_cbCmdType_currentIndexChanged);
    connect(bnSLOption, &QPushButton::clicked, this, &SD_TrigObjWidget::on_bnSLOption_clicked);
}

SD_TrigObjWidget::~SD_TrigObjWidget()
{
    // Only the generated labels and entries are deleted by hand; the form's own widgets go with
    // their Qt parent.
    ClearEntries();
}

void SD_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("SD_TrigObjWidget"));
    resize(380, 412);
    QFont family(QStringLiteral("Arial"));
    setFont(family);
    const QFont small(QStringLiteral("Arial"), 9);
    auto *verticalLayout_2 = new QVBoxLayout(this);
    auto *verticalLayout = new QVBoxLayout;
    verticalLayout_2->addLayout(verticalLayout);

    auto *horizontalLayout = new QHBoxLayout;
    raCmd = new QRadioButton(tr("Command"), this);
    raCmd->setObjectName(QStringLiteral("raCmd"));
    raResp = new QRadioButton(tr("Response"), this);
    raResp->setObjectName(QStringLiteral("raResp"));
    horizontalLayout->addWidget(raCmd);
    horizontalLayout->addWidget(raResp);
    verticalLayout->addLayout(horizontalLayout);

    cbCmdType = new QComboBox(this);
    cbCmdType->setObjectName(QStringLiteral("cbCmdType"));
    verticalLayout->addWidget(cbCmdType);

    auto *horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->addStretch();
    lbData0 = new QLabel(tr("DATA0 = "), this);
    lbData0->setObjectName(QStringLiteral("lbData0"));
    horizontalLayout_2->addWidget(lbData0);
    // The checked state of these buttons is the only place the widget keeps the DAT0 choice;
    // SaveToObject reads it from there.
    auto dataButton = [&](QToolButton *&button, const char *text, const char *name) {
        button = new QToolButton(this);
        button->setText(QLatin1String(text));
        button->setObjectName(QLatin1String(name));
        button->setCheckable(true);
        button->setFont(small);
        horizontalLayout_2->addWidget(button);
    };
    dataButton(bnData0_X, "X", "bnData0_X");
    dataButton(bnData0_0, "0", "bnData0_0");
    dataButton(bnData0_1, "1", "bnData0_1");
    horizontalLayout_2->addStretch();
    bnSLOption = new QPushButton(tr("User Defined"), this);
    bnSLOption->setObjectName(QStringLiteral("bnSLOption"));
    horizontalLayout_2->addWidget(bnSLOption);
    verticalLayout->addLayout(horizontalLayout_2);

    auto *horizontalLayout_3 = new QHBoxLayout;
    horizontalLayout_3->setSpacing(2);
    saContainer = new QScrollArea(this);
    saContainer->setObjectName(QStringLiteral("saContainer"));
    saContainer->setMinimumSize(194, 287);
    // No horizontal scrolling is needed, since BuildFields divides the area's width by eight bits.
    saContainer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    saContainer->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setGeometry(0, 0, 191, 284);
    auto *verticalLayout_3 = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_3->setContentsMargins(0, 1, 0, 1);
    saContainer->setWidget(scrollAreaWidgetContents);
    horizontalLayout_3->addWidget(saContainer, 12);
    line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    horizontalLayout_3->addWidget(line);
    lbDetail = new QLabel(QStringLiteral("TextLabel"), this);
    lbDetail->setObjectName(QStringLiteral("lbDetail"));
    lbDetail->setMinimumSize(162, 287);
    lbDetail->setFont(QFont(QStringLiteral("Arial"), 7));
    lbDetail->setFrameShape(QFrame::Box);
    lbDetail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbDetail->setWordWrap(true);
    lbDetail->setTextInteractionFlags(Qt::NoTextInteraction);
    horizontalLayout_3->addWidget(lbDetail, 10);
    verticalLayout_2->addLayout(horizontalLayout_3);

    for (QWidget *w : std::initializer_list<QWidget *>{raCmd, raResp, cbCmdType, lbData0, bnSLOption, saContainer})
        w->setFont(small);
    setTabOrder(raCmd, bnData0_0);
    setTabOrder(bnData0_0, bnData0_X);
    setTabOrder(bnData0_X, bnData0_1);
    setTabOrder(bnData0_1, cbCmdType);
    setTabOrder(cbCmdType, bnSLOption);
    setTabOrder(bnSLOption, raResp);
}

QString SD_TrigObjWidget::UserCommandPath() const
{
    // The card type selects the file name, so m_cardType must be up to date before the path is
    // asked for.
    return UserCommandFilePath(UserCommandFolder(), m_cardType != 0);
}

void SD_TrigObjWidget::FillFrameList()
{
    // Clearing and filling would otherwise run the selection handler on half-built lists. The
    // caller has to run it afterwards, or the old fields stay on screen.
    const QSignalBlocker quiet(cbCmdType);
    cbCmdType->clear();
    const SdLayoutEntry *list = SdLayoutList(SdListSelector(m_cardType != 0, m_direction != 0));
    // User commands are appended after the built-in entries, so an index below m_builtIn is a
    // built-in one. on_bnSLOption_clicked relies on this.
    m_builtIn = SdLayoutEntryCount(list);
    for (int i = 0; i < m_builtIn; ++i)
        cbCmdType->addItem(QString::fromLatin1(list[i].title));
    // The same list the user command dialog would give, read without building the dialog.
    const QList<int32_t> &numbers = UserCommandNumbers(m_cardType != 0);
    cbCmdType->addItems(UserCommandEntries(numbers, ReadUserCommandFile(UserCommandPath(), numbers)));
    cbCmdType->setCurrentIndex(0);
}

void SD_TrigObjWidget::on_cbCmdType_currentIndexChanged(int)
{
    // Both buffers start at zero, so bits that no field writes stay don't care.
    std::memset(m_value, 0, sizeof m_value);
    std::memset(m_mask, 0, sizeof m_mask);
    // The index is read from the combo box, not from the argument. An empty box reports -1, which
    // is treated as row 0 below.
    const int index = cbCmdType->currentIndex();
    m_layout = SdLayoutForRow(SdListSelector(m_cardType != 0, m_direction != 0), std::max(0, index));
    lbDetail->setText(tr("(Description)"));
    BuildFields();
}

void SD_TrigObjWidget::ClearEntries()
{
    // Qt layouts drop a deleted widget by themselves, so the rows need no clean-up.
    for (cInputEdit *entry : m_entries)
        delete entry;
    for (QLabel *label : m_labels)
        delete label;
    m_entries.clear();
    m_entryFields.clear();
    m_entryFirstBit.clear();
    m_labels.clear();
    // With no focus index, a late menu choice cannot reach a deleted entry.
    m_focus = -1;
}

int SD_TrigObjWidget::UsedRows() const
{
    int bits = 0;
    for (const SdFieldDesc *field : m_entryFields)
        bits += SdFieldBits(*field);
    // Rounds up to whole rows: 48 bits need 6, 49 bits need 7.
    return (bits + 7) / 8;
}

void SD_TrigObjWidget::BuildFields()
{
    // The menu belongs to an entry that is about to be deleted, so it is closed first.
    if (m_menu->isVisible())
        m_menu->hide();
    ClearEntries();
    std::vector<const SdFieldDesc *> fields;
    SdWalkFields(m_layout, fields);

    int available = saContainer->width();
    // These layouts give up the scroll bar's width beforehand, so that it does not cover the last
    // bits of a row.
    if (SdIs136BitLayout(m_layout) || SdIsFilterLayout(m_layout))
        available -= saContainer->verticalScrollBar()->sizeHint().width();
    // A width of 194 gives 24 pixels a bit, so a 6-bit field is 144 wide. The minimum of 1 keeps
    // very narrow areas from producing zero widths.
    const int bitWidth = std::max(1, available / 8);
    const QFont font(QStringLiteral("Arial"), 9);

    int bit = 0;
    QLabel *previous = nullptr;
    for (size_t n = 0; n < fields.size(); ++n) {
        const SdFieldDesc &field = *fields[n];
        const int bits = SdFieldBits(field);
        // A field stays whole in the row where its first bit lies, even if it runs into the next
        // byte. Bits beyond the frame are put in the last row, which keeps the index into m_rows
        // bounded.
        const int row = std::min(bit / 8, kSdFrameBytes - 1);
        if (field.label) {
            auto *label = new QLabel(QString::fromLatin1(field.label));
            label->setFont(font);
            label->setAlignment(Qt::AlignCenter);
            label->setFrameShape(QFrame::Box);
            const bool fixed = field.flags & SDF_FIXED;
            label->setStyleSheet(SdColourSheet(fixed ? kSdFixedColour : kSdFieldColours[n % 8]));
            label->setEnabled(!fixed);
            label->setFixedWidth(bitWidth * bits);
            m_rows[2 * row]->addWidget(label);
            m_labels.push_back(label);
            previous = label;
        } else if (previous) {
            // A field without a label widens the one before it: a labelled 4-bit field followed by
            // an unlabelled 4-bit field shares one label eight bits wide.
            previous->setFixedWidth(previous->width() + bitWidth * bits);
        }
        auto *entry = new cInputEdit;
        entry->setFont(font);
        entry->setAlignment(Qt::AlignCenter);
        // The entry is given its last frame bit and its width: 6 bits from bit 8 are passed as 13
        // and 6.
        entry->SetBitField(bit + bits - 1, bits);
        entry->setFixedWidth(bitWidth * bits);
        connect(entry, &cInputEdit::sig_SetFocus, this, &SD_TrigObjWidget::on_EditSetFocus);
        connect(entry, &cInputEdit::sig_KillFocus, this, &SD_TrigObjWidget::on_EditKillFocus);
        m_entries.push_back(entry);
        // The address is that of the layout table's entry, not of the local vector, so it stays
        // valid after this method returns.
        m_entryFields.push_back(&field);
        m_entryFirstBit.push_back(bit);
        InitFieldText(entry, field);
        m_rows[2 * row + 1]->addWidget(entry);
        bit += bits;
    }
}

void SD_TrigObjWidget::InitFieldText(cInputEdit *entry, const SdFieldDesc &field)
{
    const int bits = SdFieldBits(field);
    if (field.flags & SDF_FIXED) {
        // Fixed text is set as it stands, without radix formatting, and the entry is locked.
        entry->setText(QString::fromLatin1(field.fixedText ? field.fixedText : ""));
        entry->setReadOnly(true);
        entry->setEnabled(false);
        return;
    }
    BitPattern pattern;
    pattern.length = bits;
    if (field.flags & SDF_TITLENUM) {
        // Takes the first number in the selected title: a title with 17 in it fills a 6-bit field
        // with 010001. Higher bits that do not fit are lost. Without a number the pattern keeps
        // its initial state.
        static const QRegularExpression number(QStringLiteral("(-?\\d+(?:[\\.,]\\d+(?:e\\d+)?)?)"));
        const QRegularExpressionMatch match = number.match(cbCmdType->currentText());
        if (match.hasMatch()) {
            const int value = int(match.captured(1).toDouble());
            for (int b = 0; b < bits; ++b)
                pattern.characters[b] = ((value >> (bits - 1 - b)) & 1) ? '1' : '0';
        }
    }
    entry->setText(SdPatternText(pattern, field));
    entry->setReadOnly(false);
    entry->setEnabled(true);
}

void SD_TrigObjWidget::ShowFieldInfo(int index)
{
    if (index < 0 || index >= int(m_entries.size()))
        return;
    const SdFieldDesc &field = *m_entryFields[size_t(index)];
    QString text = QString::fromLatin1(field.name);
    // The field's own description goes before the frame title, which is used only when there is
    // none.
    if (field.description)
        text += QStringLiteral("\n\n") + QString::fromLatin1(field.description);
    else if (field.flags & SDF_TITLEDESC)
        text += QStringLiteral("\n\n") + cbCmdType->currentText();
    lbDetail->setText(text);

    // Emptied before the early return, so a field without a menu does not keep the choices of the
    // field shown before.
    m_menu->clear();
    if (field.flags & (SDF_FIXED | SDF_NOMENU)) {
        if (m_menu->isVisible())
            m_menu->hide();
        return;
    }
    const int bits = SdFieldBits(field);
    if (field.valueNames) {
        for (const char *const *name = field.valueNames; *name; ++name)
            m_menu->addAction(QString::fromLatin1(*name));
    } else {
        // Fields of one or two bits have at most four values and get one X; from three bits on two
        // are shown. The value loop then adds 2 to the power of the width, 256 for a full byte.
        m_menu->addAction((1 << bits) <= 4 ? QStringLiteral("Xh (Any)") : QStringLiteral("XXh (Any)"));
        for (int v = 0; v < (1 << bits); ++v)
            m_menu->addAction(QString::number(v, 16) + QLatin1Char('h'));
    }
    cInputEdit *entry = m_entries[size_t(index)];
    // popup returns at once; the choice arrives later through the menu's triggered signal.
    m_menu->popup(entry->mapToGlobal(QPoint(0, entry->height())));
}

void SD_TrigObjWidget::on_InputMenuSelected(QAction *pAction)
{
    if (!pAction || m_focus < 0 || m_focus >= int(m_entries.size()))
        return;
    QString text = pAction->text();
    // Only the part before the first blank is the value, so "XXh (Any)" becomes "XXh". Value names
    // in the tables must therefore start with their value and a blank.
    const int blank = text.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        text.truncate(blank);
    cInputEdit *entry = m_entries[size_t(m_focus)];
    // A one-bit field takes a single character, so "1h" becomes "1" and "Xh" becomes "X".
    if (entry->GetBitWidth() == 1)
        text.truncate(1);
    // This changes only the entry's text; the object gets it with the next SaveToObject, on loss
    // of focus or when the condition is encoded.
    entry->setText(text);
}

void SD_TrigObjWidget::on_EditSetFocus()
{
    // All entries share this slot, so the sender is looked up to find its index; one that is no
    // longer in the list is ignored.
    const auto it = std::find(m_entries.begin(), m_entries.end(), sender());
    if (it == m_entries.end())
        return;
    m_focus = int(it - m_entries.begin());
    ShowFieldInfo(m_focus);
}

void SD_TrigObjWidget::on_EditKillFocus()
{
    // m_focus is kept, so a menu choice made after the entry has lost the focus still finds its
    // target.
    SaveToObject();
}

void SD_TrigObjWidget::SaveToObject()
{
    for (size_t n = 0; n < m_entries.size(); ++n) {
        const SdFieldDesc &field = *m_entryFields[n];
        // Skipped fields keep the bits already in the buffers: zero after a new selection, or the
        // object's bits after a load.
        if (field.flags & SDF_NOMATCH)
            continue;
        // A fixed field always holds its value, whatever a load put into its entry.
        const QString text = (field.flags & SDF_FIXED) && field.fixedText ? QString::fromLatin1(field.fixedText)
                                                                           : m_entries[n]->text();
        const int bits = SdFieldBits(field);
        // Rejected text leaves both at 0, and the write below then clears any older bits of this
        // field.
        uint32_t value = 0, mask = 0;
        if (SdPatternCharacters(text))
            ReadPattern(text, bits, value, mask);
        SdPutField(m_value, m_mask, m_entryFirstBit[n], bits, value, mask);
    }
    // Without an object the widget's own buffers have still been brought up to date.
    if (!m_pObject)
        return;
    std::memcpy(m_pObject->abValue, m_value, sizeof m_value);
    std::memcpy(m_pObject->abMask, m_mask, sizeof m_mask);
    // Has to follow the mask copy, since the count is taken from the object's mask.
    m_pObject->RecountMaskBytes();
    m_pObject->fData0Care = !bnData0_X->isChecked();
    m_pObject->fData0High = bnData0_1->isChecked();
    m_pObject->fFilter = SdIsFilterLayout(m_layout);
    m_pObject->fProtocolSD = m_cardType;
    m_pObject->fCommand = m_direction;
    m_pObject->iListIndex = uint8_t(std::max(0, cbCmdType->currentIndex()));
    m_pObject->m_fValueSet = true;
}

void SD_TrigObjWidget::LoadSelection()
{
    if (!m_pObject)
        return;
    // Without responses the direction is forced to command, whatever fCommand says; a condition
    // that has not been set also starts as a command.
    m_direction = m_pObject->fCmdResp ? m_pObject->fCommand : 1;
    raResp->setEnabled(m_pObject->fCmdResp != 0);
    m_cardType = m_pObject->fProtocolSD;
    if (!m_pObject->m_fValueSet)
        m_direction = 1;
    if (m_direction)
        raCmd->setChecked(true);
    else
        raResp->setChecked(true);
    // Two flags give three buttons: not compared is X, compared and low is 0, compared and high is
    // 1.
    bnData0_X->setChecked(!m_pObject->fData0Care);
    bnData0_0->setChecked(m_pObject->fData0Care && !m_pObject->fData0High);
    bnData0_1->setChecked(m_pObject->fData0Care && m_pObject->fData0High);
    // The list depends on card type and direction, so it is filled only after both are known.
    FillFrameList();
    const QSignalBlocker quiet(cbCmdType);
    // The stored index may lie past the end, for instance after user commands were removed; entry
    // 0 is taken then.
    cbCmdType->setCurrentIndex(m_pObject->iListIndex < cbCmdType->count() ? m_pObject->iListIndex : 0);
    // Called directly so that the fields are rebuilt exactly once, also when the index did not
    // change and the combo box would send nothing.
    on_cbCmdType_currentIndexChanged(cbCmdType->currentIndex());
}

void SD_TrigObjWidget::LoadFromObject()
{
    // Must come first: it clears the buffers and rebuilds the entries, so bits copied before it
    // would be lost.
    LoadSelection();
    if (!m_pObject)
        return;
    std::memcpy(m_value, m_pObject->abValue, sizeof m_value);
    std::memcpy(m_mask, m_pObject->abMask, sizeof m_mask);
    for (size_t n = 0; n < m_entries.size(); ++n) {
        const SdFieldDesc &field = *m_entryFields[n];
        if (field.flags & SDF_NOMATCH)
            continue;
        // Read with the same first bit and width that SaveToObject writes with, so a field comes
        // back in the same place. Bits with a clear mask show as X.
        const BitPattern pattern = SdFieldPattern(m_value, m_mask, m_entryFirstBit[n], SdFieldBits(field));
        m_entries[n]->setText(SdPatternText(pattern, field));
    }
}

void SD_TrigObjWidget::ClearFields()
{
    // Only the widget's state changes here; the object's arrays and flags follow with the next
    // save.
    m_cardType = 1;
    m_direction = 1;
    raCmd->setChecked(true);
    bnData0_0->setChecked(false);
    bnData0_1->setChecked(false);
    bnData0_X->setChecked(true);
    raResp->setEnabled(false);
    FillFrameList();
    // FillFrameList has selected entry 0 with signals blocked, so the handler is run by hand to
    // rebuild the fields.
    on_cbCmdType_currentIndexChanged(0);
}

void SD_TrigObjWidget::on_CmdRespTypeChanged()
{
    uint8_t direction = raCmd->isChecked();
    // The object's card type is preferred, because it can have changed since the widget last
    // loaded it.
    const uint8_t card = m_pObject ? m_pObject->fProtocolSD : m_cardType;
    const bool responses = m_pObject && m_pObject->fCmdResp;
    // Where the program takes commands only, a click on Response is turned back to Command.
    if (!responses) {
        raCmd->setChecked(true);
        direction = 1;
    }
    // Rebuilding discards typed text, so a click that changes neither card nor direction leaves
    // the fields alone.
    if (card != m_cardType || direction != m_direction) {
        m_cardType = card;
        m_direction = direction;
        FillFrameList();
        on_cbCmdType_currentIndexChanged(0);
    }
    raResp->setEnabled(responses);
}

void SD_TrigObjWidget::on_bnSLOption_clicked()
{
    // Kept before the refill, which resets the selection to entry 0. A cancelled dialog leaves
    // list and fields as they were.
    const int remembered = cbCmdType->currentIndex();
    SD_UserDefCmdDlg dialog(UserCommandPath(), m_cardType, this);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    FillFrameList();
    // A built-in entry comes back (with its first texts); a user entry may be gone, so entry 0.
    const QSignalBlocker quiet(cbCmdType);
    cbCmdType->setCurrentIndex(remembered >= 0 && remembered < m_builtIn ? remembered : 0);
    on_cbCmdType_currentIndexChanged(cbCmdType->currentIndex());
}

void SD_TrigObjWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only the first resize loads the fields, since bit widths depend on the scroll area's real
    // width. Loading again later would replace unsaved text with the object's contents.
    if (m_resized)
        return;
    m_resized = true;
    LoadFromObject();
    // Gives the description 10 of 22 parts, the ratio of the stretch factors 12 and 10 in
    // BuildForm: 172 of 380 pixels.
    lbDetail->setFixedWidth(width() * 10 / 22);
}

void SD_TrigObjWidget::mousePressEvent(QMouseEvent *event)
{
    // A press on the form's background closes the field menu; the event is still passed on for
    // normal handling.
    if (m_menu->isVisible())
        m_menu->hide();
    QWidget::mousePressEvent(event);
}
