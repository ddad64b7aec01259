/*
 * Shows and edits one LPC condition as a grid whose rows follow the chosen cycle type. BuildForm
 * creates the widgets once; Relayout then shows, hides, moves and resizes them from the cycle
 * layout. LoadCondition copies the condition into the form and StoreCondition copies the form
 * back, both walking the same layout rows. The size choices set how many data clocks and data
 * bytes are active, so Relayout has to mark a choice as in use before the data row is measured.
 * Programmatic changes block signals, because the change handlers would otherwise run Relayout
 * again in the middle of an update.
 */
#include "core/triggers/protocol/lpc/LPC_TrigObjWidget.h"

#include "common/triggers/BitPattern.h"
#include "core/triggers/clause/PatternWord.h"
#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/kit/cInputEdit.h"
#include "core/triggers/protocol/lpc/LPC_TrigObj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace jx::triggers;
using namespace jx::triggers::lpc;

namespace {

// Bytes per cbMSize item, where item 0 is "Don't Care" and item n stands for code n - 1: item 5 is
// 0100b, 16 bytes. Items without a size in their text count as 128, the largest.
constexpr int kLpcMSizeBytes[9] = {128, 1, 2, 4, 128, 16, 128, 128, 128};
// Bits per cbSize item, indexed the same way; item 2 is 0001b, 16 bits. "Don't Care" and items
// past the table count as 32.
constexpr int kLpcSizeBits[4] = {32, 8, 16, 32};

// width bits of value and mask as a pattern text, binary (base 2) or hexadecimal.
QString LpcPatternText(uint32_t value, uint32_t mask, int width, int base)
{
    if (base == 16)
        return PatternText(value, mask, width);
    BitPattern pattern;
    pattern.length = width;
    for (int i = 0; i < width; ++i) {
        // Characters run from the highest bit down, and a bit outside the mask becomes X whatever
        // its value: width 4, value 0101b and mask 1110b give the characters 010X.
        const int bit = width - 1 - i;
        pattern.characters[i] = !((mask >> bit) & 1) ? 'X' : (((value >> bit) & 1) ? '1' : '0');
    }
    char out[BitPattern::kMaxLength + 2];
    pattern.toText(out, 2);
    return QString::fromLatin1(out);
}

// The comparison icon: the sign drawn on a small square, as the other condition editors show
// theirs.
QIcon LpcCompareIcon(const QString &sign)
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined contents, so it is cleared before the sign is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.drawText(pixmap.rect(), Qt::AlignCenter, sign);
    return QIcon(pixmap);
}

} // namespace

LPC_TrigObjWidget::LPC_TrigObjWidget(LPC_TrigObj *condition, QWidget *parent)
    : QWidget(parent)
    , m_pChecker(std::make_unique<cEditValueChecker>())
    , m_pCondition(condition)
{
    // The widgets must exist before the connections below, which use their pointers and, for
    // connectSlotsByName, their object names.
    BuildForm();
    // Links on_slDataOfs_valueChanged to the slider through the object name "slDataOfs"; renaming
    // either one silently breaks the link.
    QMetaObject::connectSlotsByName(this);
    connect(cbCycleType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &LPC_TrigObjWidget::onSelectChange_ResetContent);
    // A new size or channel changes only clock counts and enabled data bytes, so what the user has
    // typed stays. A new cycle type, connected above, starts from fresh content.
    for (QComboBox *choice : {cbMSize, cbSize, cbChannel})
        connect(choice, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &LPC_TrigObjWidget::onSelectChange_KeepContent);
    connect(bnCompare, &QToolButton::clicked, this, &LPC_TrigObjWidget::onClickedAddrRangeBtn);
    // The offset label follows the check box as well as the slider.
    connect(ckFixOfs, &QCheckBox::toggled, this, [this] { UpdateOffsetText(); });
    if (m_pCondition)
        connect(m_pChecker.get(), &cEditValueChecker::sig_EditValueErr, m_pCondition, &cTrigObj::on_EditValueErr);
    // Brings the form to its first valid state; until here the rows still carry placeholder texts.
    ResetCondition();
}

LPC_TrigObjWidget::~LPC_TrigObjWidget() = default;

void LPC_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("LPC_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    setFont(QFont(QStringLiteral("Arial")));
    resize(382, 373);
    const QFont labelFont(QStringLiteral("Arial"), 9);
    auto *top = new QVBoxLayout(this);
    auto *typeRow = new QHBoxLayout;
    lbCycleType = new QLabel(tr("Cycle Type"), this);
    lbCycleType->setObjectName(QStringLiteral("lbCycleType"));
    lbCycleType->setFont(labelFont);
    cbCycleType = new QComboBox(this);
    cbCycleType->setObjectName(QStringLiteral("cbCycleType"));
    // The item index is used directly as the cycle type, so the names must stay in code order.
    cbCycleType->addItems(CycleTypeNames());
    typeRow->addWidget(lbCycleType);
    typeRow->addWidget(cbCycleType, 1);
    top->addLayout(typeRow);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    top->addWidget(line);

    gridWidget = new QWidget(this);
    gridWidget->setObjectName(QStringLiteral("gridWidget"));
    // The grid lines are painted from eventFilter, which sees gridWidget's paint events only
    // through this filter.
    gridWidget->installEventFilter(this);
    glContent = new QGridLayout(gridWidget);
    glContent->setObjectName(QStringLiteral("glContent"));
    glContent->setContentsMargins(7, 0, 7, 3);
    glContent->setColumnStretch(0, 12);
    glContent->setColumnStretch(1, 5);
    glContent->setColumnStretch(2, 30);
    lbClkNum = new QLabel(tr("Clk#"), gridWidget);
    lbClkNum->setObjectName(QStringLiteral("lbClkNum"));
    lbClkNum->setAlignment(Qt::AlignCenter);
    lbValue = new QLabel(gridWidget);
    lbValue->setObjectName(QStringLiteral("lbValue"));
    glContent->addWidget(lbClkNum, 0, 1);
    glContent->addWidget(lbValue, 0, 2);
    // One set of widgets for each possible layout row. Grid row 0 holds the headings, so layout
    // row r sits in grid row r + 1 throughout this class.
    for (int r = 0; r < kLayoutRows; ++r) {
        lbName[r] = new QLabel(QStringLiteral("TextLabel"), gridWidget);
        lbName[r]->setObjectName(QStringLiteral("lbName%1").arg(r));
        lbName[r]->setFont(labelFont);
        lbClkNumRow[r] = new QLabel(QStringLiteral("TextLabel"), gridWidget);
        lbClkNumRow[r]->setObjectName(QStringLiteral("lbClkNum%1").arg(r));
        lbClkNumRow[r]->setAlignment(Qt::AlignCenter);
        lbClkNumRow[r]->setFont(labelFont);
        edRow[r] = new cInputEdit(gridWidget);
        edRow[r]->setObjectName(QStringLiteral("edRow%1").arg(r));
        edRow[r]->setAlignment(Qt::AlignCenter);
        glContent->addWidget(lbName[r], r + 1, 0);
        glContent->addWidget(lbClkNumRow[r], r + 1, 1);
        glContent->addWidget(edRow[r], r + 1, 2);
    }

    // There is a single data row for all cycle types; PlaceDataBytes moves it to the grid row
    // where the current layout has its DATA field.
    m_pDataRow = new QWidget(gridWidget);
    m_pDataRow->setObjectName(QStringLiteral("dataRow"));
    auto *dataLayout = new QHBoxLayout(m_pDataRow);
    dataLayout->setContentsMargins(0, 0, 0, 0);
    dataLayout->setSpacing(1);
    // Four byte entries match the 32 bits of data that a condition holds, even when the cycle
    // transfers more.
    for (int j = 0; j < 4; ++j) {
        edData[j] = new cInputEdit(m_pDataRow);
        edData[j]->setObjectName(QStringLiteral("edData%1").arg(j));
        edData[j]->setAlignment(Qt::AlignCenter);
        edData[j]->SetBitField(0, 8);
        dataLayout->addWidget(edData[j]);
    }
    m_pDataRow->hide();

    // In the three choice boxes item 0 is "Don't Care" and item n stands for code n - 1.
    // StoreCondition, LoadCondition and the size tables all rely on that shift, so no item may be
    // inserted or left out.
    cbMSize = new QComboBox(gridWidget);
    cbMSize->setObjectName(QStringLiteral("cbMSize"));
    cbMSize->addItems({"XXXXb Don't Care", "0000b 1Byte", "0001b 2Bytes", "0010b 4Bytes", "0011b", "0100b 16Bytes",
                       "0101b", "0110b", "0111b 128Bytes", "1000b", "1001b", "1010b", "1011b", "1100b", "1101b",
                       "1110b", "1111b"});
    cbSize = new QComboBox(gridWidget);
    cbSize->setObjectName(QStringLiteral("cbSize"));
    cbSize->addItems({"XXXXb Don't Care", "0000b 8Bits", "0001b 16Bits", "0010b", "0011b 32Bits", "0100b", "0101b",
                      "0110b", "0111b", "1000b", "1001b", "1010b", "1011b", "1100b", "1101b", "1110b", "1111b"});
    cbChannel = new QComboBox(gridWidget);
    cbChannel->setObjectName(QStringLiteral("cbChannel"));
    cbChannel->addItem(QStringLiteral("XXXXb Don't Care"));
    // Codes 0 to 14 only: a stored channel of 15 is what LoadCondition shows as "Don't Care".
    for (int code = 0; code < 15; ++code)
        cbChannel->addItem(LpcPatternText(uint32_t(code), 0xF, 4, 2));
    for (QComboBox *choice : {cbMSize, cbSize, cbChannel})
        choice->hide();

    // Holds the field name and the comparison button together. Relayout puts it over the name
    // label of the row that carries the address.
    m_pCompareRow = new QWidget(gridWidget);
    m_pCompareRow->setObjectName(QStringLiteral("compareRow"));
    auto *compareLayout = new QHBoxLayout(m_pCompareRow);
    compareLayout->setContentsMargins(0, 0, 0, 0);
    lbCompare = new QLabel(m_pCompareRow);
    lbCompare->setObjectName(QStringLiteral("lbCompare"));
    lbCompare->setFont(labelFont);
    bnCompare = new QToolButton(m_pCompareRow);
    bnCompare->setObjectName(QStringLiteral("bnCompare"));
    compareLayout->addWidget(lbCompare);
    compareLayout->addWidget(bnCompare);
    m_pCompareRow->hide();
    top->addWidget(gridWidget);
    top->addStretch();

    gbDataOfs = new QGroupBox(tr("Data Offset"), this);
    gbDataOfs->setObjectName(QStringLiteral("gbDataOfs"));
    auto *ofsLayout = new QHBoxLayout(gbDataOfs);
    ckFixOfs = new QCheckBox(tr("Fix Offset"), gbDataOfs);
    ckFixOfs->setObjectName(QStringLiteral("ckFixOfs"));
    slDataOfs = new QSlider(Qt::Horizontal, gbDataOfs);
    slDataOfs->setObjectName(QStringLiteral("slDataOfs"));
    // LoadCondition clamps to this same range; change both together.
    slDataOfs->setRange(0, 99);
    lbDataOfs = new QLabel(QStringLiteral("128+"), gbDataOfs);
    lbDataOfs->setObjectName(QStringLiteral("lbDataOfs"));
    ofsLayout->addWidget(ckFixOfs);
    ofsLayout->addWidget(slDataOfs, 1);
    ofsLayout->addWidget(lbDataOfs);
    top->addWidget(gbDataOfs);
}

// Gives the combo box behind a row kind, or null for kinds without one. Callers use the result
// unchecked, so they ask only for Channel, Size and MSize rows.
QComboBox *LPC_TrigObjWidget::ChoiceOf(RowKind kind) const
{
    switch (kind) {
    case RowKind::Channel:
        return cbChannel;
    case RowKind::Size:
        return cbSize;
    case RowKind::MSize:
        return cbMSize;
    default:
        return nullptr;
    }
}

// Gives the data length in nibbles, which equals LCLK clocks because LPC moves four bits per
// clock. An index of -1 means the current selection. Item 2 of cbSize gives 16 / 4 = 4, and item 5
// of cbMSize gives 2 * 16 = 32. Without a size choice in use the result is 0.
int LPC_TrigObjWidget::DataNibbles(int index) const
{
    auto item = [index](const QComboBox *choice) { return index == -1 ? choice->currentIndex() : index; };
    if (m_fInUse[2] && item(cbMSize) >= 0) {
        const int n = item(cbMSize);
        return 2 * (n < 9 ? kLpcMSizeBytes[n] : 128);
    }
    if (m_fInUse[1] && item(cbSize) >= 0) {
        const int n = item(cbSize);
        return (n < 4 ? kLpcSizeBits[n] : 32) / 4;
    }
    return 0;
}

// Resolves the two marker counts to real clocks, limited to 8 because the form edits at most four
// data bytes: 128 bytes are 256 nibbles but count as 8. The result depends on m_fInUse, so it is
// right only once Relayout has passed the size row.
int LPC_TrigObjWidget::RowClocks(const CycleRow &row) const
{
    if (row.clocks == kClocksBySize || row.clocks == kClocksByMSize)
        return std::min(DataNibbles(-1), 8);
    return row.clocks;
}

// Fits the form to the current cycle type. With relayout set, widgets are shown, hidden and moved;
// without it only clock counts, field widths and enabled bytes are refreshed. With resetContent
// set, entries and choices go back to "don't care". Fixed texts are written in either case.
void LPC_TrigObjWidget::Relayout(bool relayout, bool resetContent)
{
    const int type = cbCycleType->currentIndex();
    if (type < 0)
        return;
    const CycleLayout &layout = CycleLayoutOf(type);
    // Cleared first and set again row by row. In the layouts with a size choice its row comes
    // before DATA, so DataNibbles finds the right box by the time the data row asks.
    std::fill(std::begin(m_fInUse), std::end(m_fInUse), false);
    m_iUsedRows = 0;
    m_iAddressRow = -1;
    // Start of Frame has neither data bytes nor a data offset, and its first row says so.
    const bool withData = !(layout.rows[0].flags & rowflag::kNoData);
    gbDataOfs->setVisible(withData);
    m_pDataRow->setVisible(withData);
    for (int r = 0; r < kLayoutRows; ++r) {
        const CycleRow &row = layout.rows[r];
        if (!row.name) {
            if (relayout) {
                lbName[r]->hide();
                lbClkNumRow[r]->hide();
                edRow[r]->hide();
            }
            continue;
        }
        ++m_iUsedRows;
        if (relayout) {
            lbName[r]->show();
            lbClkNumRow[r]->show();
            lbName[r]->setText(QString::fromLatin1(row.name));
        }
        if (row.flags & rowflag::kAddress)
            m_iAddressRow = r;
        const int clocks = RowClocks(row);
        lbClkNumRow[r]->setText(QString::number(clocks));
        switch (row.kind) {
        case RowKind::Fixed:
        case RowKind::Entry:
            if (relayout) {
                edRow[r]->show();
                edRow[r]->setEnabled(row.kind == RowKind::Entry);
            }
            // One clock carries four bits, so a 7-clock MADDR row is a 28-bit field.
            edRow[r]->SetBitField(0, std::min(clocks, 8) * 4);
            if (row.defaultText)
                edRow[r]->setText(QString::fromLatin1(row.defaultText));
            else if (resetContent)
                edRow[r]->setText(QString(clocks, QLatin1Char('X')) + QLatin1Char('h'));
            break;
        case RowKind::Data:
            if (relayout)
                edRow[r]->hide();
            PlaceDataBytes(r, clocks, relayout, resetContent);
            break;
        case RowKind::Channel:
        case RowKind::Size:
        case RowKind::MSize: {
            QComboBox *choice = ChoiceOf(row.kind);
            // Index 0 is the channel, 1 SIZE and 2 MSIZE, the order that DataNibbles and the
            // hiding loop below expect.
            m_fInUse[row.kind == RowKind::Channel ? 0 : row.kind == RowKind::Size ? 1 : 2] = true;
            if (relayout) {
                edRow[r]->hide();
                // The choice takes the same cell as the row's text entry, which is hidden for that
                // reason.
                glContent->addWidget(choice, r + 1, 2);
                choice->show();
            }
            if (resetContent) {
                // Without the blocker this change would call onSelectChange_KeepContent and start
                // a second Relayout inside this loop.
                const QSignalBlocker blocker(choice);
                choice->setCurrentIndex(0);
            }
            break;
        }
        }
        // Hides the choices that no row so far has claimed. One needed by a later row is shown
        // again when the loop gets there, so the state after the last row is right.
        if (relayout)
            for (int k = 0; k < 3; ++k)
                if (!m_fInUse[k])
                    (k == 0 ? cbChannel : k == 1 ? cbSize : cbMSize)->hide();
    }
    // The comparison row stands in for the name label of the address row, so that label, shown in
    // the loop above, has to be hidden again here. Layouts without an address row drop the
    // comparison row altogether.
    if (relayout) {
        if (m_iAddressRow < 0) {
            glContent->removeWidget(m_pCompareRow);
            m_pCompareRow->hide();
        } else {
            lbCompare->setText(QString::fromLatin1(layout.rows[m_iAddressRow].name));
            glContent->addWidget(m_pCompareRow, m_iAddressRow + 1, 0);
            lbName[m_iAddressRow]->hide();
            m_pCompareRow->show();
        }
    }
    // Comes after the loop because the checked widths need the final m_fInUse.
    WatchEntries();
    UpdateCompareIcon();
    gridWidget->update();
}

// Rebuilds the checker's list from nothing, since both the set of editable rows and their widths
// change with the cycle type. Fixed rows are left out because the user cannot edit them.
void LPC_TrigObjWidget::WatchEntries()
{
    m_pChecker->RemoveAll();
    const CycleLayout &layout = CycleLayoutOf(std::max(cbCycleType->currentIndex(), 0));
    for (int r = 0; r < kLayoutRows; ++r)
        if (layout.rows[r].name && layout.rows[r].kind == RowKind::Entry)
            m_pChecker->AddEdit(edRow[r], uint8_t(std::min(RowClocks(layout.rows[r]), 8) * 4));
    if (!(layout.rows[0].flags & rowflag::kNoData))
        for (cInputEdit *edit : edData)
            m_pChecker->AddEdit(edit, 8);
    m_pChecker->CheckAll();
}

void LPC_TrigObjWidget::PlaceDataBytes(int row, int clocks, bool move, bool reset)
{
    if (move) {
        glContent->removeWidget(m_pDataRow);
        glContent->addWidget(m_pDataRow, row + 1, 2);
    }
    for (int j = 0; j < 4; ++j) {
        // A byte takes two clocks: with a 16-bit size, clocks is 4 and only edData[0] and
        // edData[1] are enabled.
        edData[j]->setEnabled(j < clocks / 2);
        if (reset)
            edData[j]->setText(QStringLiteral("XXh"));
    }
}

void LPC_TrigObjWidget::ReadDataBytes(uint32_t &value, uint32_t &mask) const
{
    value = 0;
    mask = 0;
    // The first entry ends up in bits 31-24: "12h", "34h", "XXh", "XXh" give mask 0xFFFF0000, from
    // which DataLength derives 2.
    for (const cInputEdit *edit : edData) {
        uint32_t v = 0, m = 0;
        ReadPattern(edit->text(), 8, v, m);
        value = value << 8 | v;
        mask = mask << 8 | m;
    }
}

void LPC_TrigObjWidget::WriteDataBytes(uint32_t value, uint32_t mask)
{
    // The inverse of ReadDataBytes: it peels bytes off the low end, so it has to fill the entries
    // from last to first.
    for (int j = 3; j >= 0; --j) {
        edData[j]->setText(PatternText(value & 0xFF, mask & 0xFF, 8));
        value >>= 8;
        mask >>= 8;
    }
}

// Copies the form into the condition and does nothing without a condition or a selected cycle
// type. The address comparison is not handled here, because its button changes the condition
// directly.
void LPC_TrigObjWidget::StoreCondition()
{
    if (!m_pCondition || cbCycleType->currentIndex() < 0)
        return;
    LPC_TrigObj &c = *m_pCondition;
    const int type = cbCycleType->currentIndex();
    const CycleLayout &layout = CycleLayoutOf(type);
    // AUX has no widget in this form; both values follow the flag set through SetAuxFlag. Only bit
    // 0 of each reaches the record entry.
    c.m_u8AuxValue = c.m_fAuxFlag ? 1 : 0;
    c.m_u8AuxCare = c.m_fAuxFlag ? 0xFF : 0;
    c.m_iCycleType = type;
    c.m_fFixOffset = ckFixOfs->isChecked();
    c.m_iDataOffset = slDataOfs->value();
    // Fields that the chosen cycle lacks must end as value 0 and mask 0; otherwise they would keep
    // what an earlier cycle type left there.
    c.m_iStart[0] = c.m_iStart[1] = c.m_iCtDir[0] = c.m_iCtDir[1] = 0;
    c.m_u32Addr[0] = c.m_u32Addr[1] = c.m_u32Data[0] = c.m_u32Data[1] = 0;
    c.m_iSync[0] = c.m_iSync[1] = c.m_iSize[0] = c.m_iSize[1] = 0;
    for (int r = 0; r < kLayoutRows; ++r) {
        const CycleRow &row = layout.rows[r];
        // TAR rows are shown but belong to no member of the condition.
        if (!row.name || row.member == RowMember::None)
            continue;
        const int clocks = std::min(RowClocks(row), 8);
        uint32_t value = 0, mask = 0;
        switch (row.kind) {
        case RowKind::Channel:
        case RowKind::Size:
        case RowKind::MSize: {
            const int item = ChoiceOf(row.kind)->currentIndex();
            // Item 0 yields 0xFFFFFFFF with mask 0. For a channel this all-ones value matters,
            // because LoadCondition recognizes "Don't Care" by a low nibble of 15.
            value = uint32_t(item - 1);
            mask = item > 0 ? 15 : 0;
            break;
        }
        case RowKind::Data:
            ReadDataBytes(value, mask);
            break;
        case RowKind::Fixed:
        case RowKind::Entry:
            // Fixed rows are read as well: the START and CT/DIR codes of a cycle reach the
            // condition only through the text shown in its row.
            ReadPattern(edRow[r]->text(), std::max(clocks * 4, 1), value, mask);
            break;
        }
        switch (row.member) {
        case RowMember::Start:
            c.m_iStart[0] = int32_t(value), c.m_iStart[1] = int32_t(mask);
            break;
        case RowMember::CtDir:
            c.m_iCtDir[0] = int32_t(value), c.m_iCtDir[1] = int32_t(mask);
            break;
        case RowMember::Address:
            c.m_u32Addr[0] = value, c.m_u32Addr[1] = mask;
            break;
        case RowMember::Size:
            c.m_iSize[0] = int32_t(value), c.m_iSize[1] = int32_t(mask);
            break;
        case RowMember::Sync:
            c.m_iSync[0] = int32_t(value), c.m_iSync[1] = int32_t(mask);
            break;
        case RowMember::Data:
            c.m_u32Data[0] = value, c.m_u32Data[1] = mask;
            break;
        case RowMember::None:
            break;
        }
    }
}

// Copies the condition into the form. The cycle type comes first, then the layout, then the
// values, because the row widgets and their widths depend on the type.
void LPC_TrigObjWidget::LoadCondition()
{
    if (!m_pCondition)
        return;
    LPC_TrigObj &c = *m_pCondition;
    // The type comes from a record byte that can hold up to 255. An unknown one turns into Start
    // of Frame, in the condition as well as in the form, and none of the other values are loaded.
    if (c.m_iCycleType < 0 || c.m_iCycleType >= kCycleTypeCount) {
        {
            const QSignalBlocker blocker(cbCycleType);
            cbCycleType->setCurrentIndex(0);
        }
        c.m_iCycleType = 0;
        Relayout(true, true);
        UpdateOffsetText();
        return;
    }
    {
        // Unblocked, a changed index would run onSelectChange_ResetContent before the values are
        // in place.
        const QSignalBlocker blocker(cbCycleType);
        cbCycleType->setCurrentIndex(c.m_iCycleType);
    }
    {
        const QSignalBlocker blocker(ckFixOfs);
        ckFixOfs->setChecked(c.m_fFixOffset);
    }
    {
        const QSignalBlocker blocker(slDataOfs);
        // The offset byte can exceed the slider's range; 200, for example, is shown as 99.
        slDataOfs->setValue(std::clamp(c.m_iDataOffset, 0, 99));
    }
    // Content is not reset here, since the loop below fills every row that is not fixed.
    Relayout(true, false);
    const CycleLayout &layout = CycleLayoutOf(c.m_iCycleType);
    bool sizeChosen = false;
    for (int r = 0; r < kLayoutRows; ++r) {
        const CycleRow &row = layout.rows[r];
        // Fixed rows already have their text from the layout, so the stored START and CT/DIR
        // values are not shown for them.
        if (!row.name || row.kind == RowKind::Fixed)
            continue;
        uint32_t value = 0, mask = 0;
        switch (row.member) {
        case RowMember::Start:
            value = uint32_t(c.m_iStart[0]), mask = uint32_t(c.m_iStart[1]);
            break;
        case RowMember::CtDir:
            value = uint32_t(c.m_iCtDir[0]), mask = uint32_t(c.m_iCtDir[1]);
            break;
        case RowMember::Address:
            value = c.m_u32Addr[0], mask = c.m_u32Addr[1];
            break;
        case RowMember::Size:
            value = uint32_t(c.m_iSize[0]), mask = uint32_t(c.m_iSize[1]);
            break;
        case RowMember::Sync:
            value = uint32_t(c.m_iSync[0]), mask = uint32_t(c.m_iSync[1]);
            break;
        case RowMember::Data:
            value = c.m_u32Data[0], mask = c.m_u32Data[1];
            break;
        case RowMember::None:
            break;
        }
        switch (row.kind) {
        case RowKind::Channel: {
            const QSignalBlocker blocker(cbChannel);
            // Channel 3 selects item 4, "0011b". A low nibble of 15 selects item 0; the mask is
            // not consulted for this choice.
            cbChannel->setCurrentIndex((value & 0xF) == 15 ? 0 : int(value & 0xF) + 1);
            break;
        }
        case RowKind::Size:
        case RowKind::MSize: {
            QComboBox *choice = ChoiceOf(row.kind);
            const QSignalBlocker blocker(choice);
            // Here the mask decides: value 1 with a nonzero mask selects item 2, while mask 0
            // selects "Don't Care" whatever the value.
            choice->setCurrentIndex(mask != 0 ? int(value & 0xF) + 1 : 0);
            sizeChosen = true;
            break;
        }
        case RowKind::Data:
            WriteDataBytes(value, mask);
            break;
        case RowKind::Entry: {
            const int width = std::min(RowClocks(row), 8) * 4;
            // Only the START entry of Start of Frame carries the binary flag; other entries are
            // written in hexadecimal.
            edRow[r]->setText(LpcPatternText(value, mask, std::max(width, 1), row.flags & rowflag::kBinary ? 2 : 16));
            break;
        }
        case RowKind::Fixed:
            break;
        }
    }
    // The first Relayout measured the data row with the previous size selection, and the blocked
    // signals announced no change. This second pass corrects the clock count and the enabled bytes
    // without touching positions.
    if (sizeChosen)
        Relayout(false, false);
    // The slider and check box were set with their signals blocked, so the label has to be
    // refreshed by hand.
    UpdateOffsetText();
}

// Sets the form back to Start of Frame without an offset. It leaves the condition alone, so the
// comparison icon still shows the condition's flags.
void LPC_TrigObjWidget::ResetCondition()
{
    {
        const QSignalBlocker blocker(cbCycleType);
        cbCycleType->setCurrentIndex(0);
    }
    {
        const QSignalBlocker blocker(ckFixOfs);
        ckFixOfs->setChecked(false);
    }
    {
        const QSignalBlocker blocker(slDataOfs);
        slDataOfs->setValue(0);
    }
    // One explicit pass replaces those that the blocked signals would have started, and it also
    // runs when the index was 0 already.
    Relayout(true, true);
    UpdateOffsetText();
}

// The negate flag inverts the base comparison: "=" becomes "!=" and ">" becomes "<=". Without a
// condition the text is "=".
QString LPC_TrigObjWidget::CompareText() const
{
    const bool negate = m_pCondition && m_pCondition->m_fAddrNegate;
    const bool greater = m_pCondition && m_pCondition->m_fAddrGreater;
    return greater ? (negate ? QStringLiteral("<=") : QStringLiteral(">"))
                   : (negate ? QStringLiteral("!=") : QStringLiteral("="));
}

void LPC_TrigObjWidget::UpdateCompareIcon()
{
    const QString text = CompareText();
    // Two-character signs are swapped for single glyphs so that they fit the 16-pixel icon; the
    // tooltip keeps the plain text.
    const QString sign = text == QLatin1String("!=") ? QString(QChar(0x2260))
                         : text == QLatin1String("<=") ? QString(QChar(0x2264))
                                                       : text;
    bnCompare->setIcon(LpcCompareIcon(sign));
    bnCompare->setToolTip(text);
}

void LPC_TrigObjWidget::UpdateOffsetText()
{
    // A plus sign marks an offset that is not fixed: 12 reads "12+", and "12" once Fix Offset is
    // checked.
    lbDataOfs->setText(QString::number(slDataOfs->value()) + (ckFixOfs->isChecked() ? QString() : QStringLiteral("+")));
}

void LPC_TrigObjWidget::onSelectChange_ResetContent() { Relayout(true, true); }

void LPC_TrigObjWidget::onSelectChange_KeepContent() { Relayout(false, false); }

// Steps through the four comparisons in the order =, !=, >, <=. The result goes into the condition
// at once, without waiting for StoreCondition.
void LPC_TrigObjWidget::onClickedAddrRangeBtn()
{
    if (!m_pCondition)
        return;
    LPC_TrigObj &c = *m_pCondition;
    // (negate, greater): (0, 0) -> (1, 0) -> (0, 1) -> (1, 1) -> (0, 0).
    const int step = (int(c.m_fAddrNegate) | int(c.m_fAddrGreater) << 1) + 1;
    // Only the two low bits of step are used, so after "<=" the count 3 + 1 = 4 wraps to "=".
    c.m_fAddrNegate = step & 1;
    c.m_fAddrGreater = (step >> 1) & 1;
    UpdateCompareIcon();
}

void LPC_TrigObjWidget::on_slDataOfs_valueChanged(int) { UpdateOffsetText(); }

// Draws the grid lines while gridWidget handles its paint event, then passes the event on so that
// normal painting continues.
bool LPC_TrigObjWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == gridWidget && event->type() == QEvent::Paint)
        PaintGrid();
    return QWidget::eventFilter(watched, event);
}

// Draws the table lines from the current label positions, so it needs no stored geometry and
// follows each new layout.
void LPC_TrigObjWidget::PaintGrid()
{
    QPainter p(gridWidget);
    p.setPen(QPen(QColor(200, 200, 200), 1));
    const int width = gridWidget->width();
    const int bottom = gridWidget->height() - 1;
    QList<QLabel *> clocks{lbClkNum};
    // The list starts with the heading, so it may grow to m_iUsedRows + 1 entries; rows hidden by
    // the layout are skipped.
    for (int r = 0; r < kLayoutRows && clocks.size() <= m_iUsedRows; ++r)
        if (lbClkNumRow[r]->isVisibleTo(gridWidget))
            clocks.append(lbClkNumRow[r]);
    int first = -1;
    for (int k = 0; k + 1 < clocks.size(); ++k) {
        // The line lies midway between neighbouring labels: a bottom edge at 20 and a top edge at
        // 24 give y = 22.
        const int y = (clocks[k]->geometry().bottom() + clocks[k + 1]->geometry().top()) / 2;
        // The uppermost line is remembered because the vertical lines start there, which leaves
        // the heading row unframed.
        if (first < 0)
            first = y;
        p.drawLine(0, y, width, y);
    }
    p.drawLine(0, bottom, width, bottom);
    // Without a row there is no upper line for the vertical ones to start from.
    if (first < 0)
        return;
    // The column borders are taken from the first row's labels and the value heading, midway
    // between neighbours.
    const int x1 = (lbName[0]->geometry().right() + lbClkNumRow[0]->geometry().left()) / 2;
    const int x2 = (lbClkNumRow[0]->geometry().right() + lbValue->geometry().left()) / 2;
    for (int x : {0, x1, x2, width - 1})
        p.drawLine(x, first, x, bottom);
}
