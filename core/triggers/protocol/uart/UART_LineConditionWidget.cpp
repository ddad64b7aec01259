/*
 * Builds the shared controls of a line condition's form and carries their contents to and from the
 * condition. A derived form calls the builders first, then FinishForm(), and after that the reset,
 * read, write and view methods can run, as they use the controls without null checks. ReadFields()
 * and WriteFields() work through the references of LineFields(), so the condition changes in
 * place. The data width decides how patterns are parsed, masked and shown, and UpdateView() brings
 * visibility and enabling in line with the current choices.
 */
#include "core/triggers/protocol/uart/UART_LineConditionWidget.h"

#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/kit/PatternEntry.h"
#include "core/triggers/protocol/uart/UART_LineCondition.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace jx::triggers;

// No control exists after this constructor; the pointers stay null until the derived class calls
// the builders.
UART_LineConditionWidget::UART_LineConditionWidget(UART_LineCondition *condition, TextShape text, QWidget *parent)
    : QWidget(parent)
    , m_pChecker(std::make_unique<cEditValueChecker>())
    , m_pCondition(condition)
    , m_Text(text)
{
}

// Defined here because the header only forward-declares cEditValueChecker, and the unique_ptr
// needs the complete type to delete it.
UART_LineConditionWidget::~UART_LineConditionWidget() = default;

void UART_LineConditionWidget::AddDirection(QWidget *box, QHBoxLayout *row, const Texts &texts)
{
    // Radio buttons with the same parent exclude each other, so box must not hold the buttons of
    // another choice.
    raRx = new QRadioButton(texts.rx, box);
    raRx->setObjectName(QStringLiteral("raRx"));
    raTx = new QRadioButton(texts.tx, box);
    raTx->setObjectName(QStringLiteral("raTx"));
    row->addWidget(raRx);
    row->addWidget(raTx);
}

QHBoxLayout *UART_LineConditionWidget::NewBypassRow(const Texts &texts, const QFont *font)
{
    auto *row = new QHBoxLayout;
    cbByPass = new QCheckBox(texts.bypass, this);
    // The name has to match on_cbByPass_clicked(), because connectSlotsByName() pairs slots with
    // children by object name. The same holds for cbDataSize below.
    cbByPass->setObjectName(QStringLiteral("cbByPass"));
    spBypass = new QSpinBox(this);
    spBypass->setObjectName(QStringLiteral("spBypass"));
    lbBypass = new QLabel(texts.afterBreak, this);
    lbBypass->setObjectName(QStringLiteral("lbBypass"));
    for (QWidget *w : {static_cast<QWidget *>(cbByPass), static_cast<QWidget *>(spBypass),
                       static_cast<QWidget *>(lbBypass)}) {
        if (font)
            w->setFont(*font);
        row->addWidget(w);
    }
    return row;
}

void UART_LineConditionWidget::AddTextGroup(QBoxLayout *column, const Texts &texts, const QFont *font, bool stretch)
{
    gbDataAscii = new QGroupBox(texts.asciiTitle, this);
    gbDataAscii->setObjectName(QStringLiteral("gbDataAscii"));
    if (font)
        gbDataAscii->setFont(*font);
    auto *row = new QHBoxLayout(gbDataAscii);
    edDataASCII = new QLineEdit(gbDataAscii);
    edDataASCII->setObjectName(QStringLiteral("edDataASCII"));
    edDataASCII->setMaxLength(32);
    row->addWidget(edDataASCII);
    if (stretch)
        row->addStretch();
    column->addWidget(gbDataAscii);
}

QVBoxLayout *UART_LineConditionWidget::AddHexGroup(QBoxLayout *column, const Texts &texts, const QFont *font)
{
    gbDataHex = new QGroupBox(texts.hexTitle, this);
    gbDataHex->setObjectName(QStringLiteral("gbDataHex"));
    if (font)
        gbDataHex->setFont(*font);
    auto *hexColumn = new QVBoxLayout(gbDataHex);
    auto *sizeRow = new QHBoxLayout;
    auto *label_10 = new QLabel(texts.dataSize, gbDataHex);
    label_10->setObjectName(QStringLiteral("label_10"));
    cbDataSize = new QComboBox(gbDataHex);
    cbDataSize->setObjectName(QStringLiteral("cbDataSize"));
    sizeRow->addWidget(label_10);
    sizeRow->addWidget(cbDataSize);
    hexColumn->addLayout(sizeRow);
    column->addWidget(gbDataHex);
    return hexColumn;
}

QLineEdit *UART_LineConditionWidget::NewEntry(int i, QWidget *parent)
{
    edData[i] = new QLineEdit(parent);
    // Object names count from 1 and the first has no number: entry 0 is edData, entry 1 is
    // edData_2, entry 15 is edData_16.
    edData[i]->setObjectName(i == 0 ? QStringLiteral("edData") : QStringLiteral("edData_%1").arg(i + 1));
    edData[i]->setAlignment(Qt::AlignCenter);
    return edData[i];
}

// The row must be 0 to 3; the index is not checked.
const char *UART_LineConditionWidget::RowText(int row)
{
    static const char *const texts[4] = {"0-3 ", "4-7 ", "8-11", "12-15"};
    return texts[row];
}

void UART_LineConditionWidget::FinishForm()
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The first item added moves the current index from -1 to 0, so filling the list before the
    // slots are connected avoids an early UpdateView().
    for (int size = 1; size <= kEntries; ++size)
        cbDataSize->addItem(QString::number(size));
    spBypass->setRange(0, 255);
}

QList<QLineEdit *> UART_LineConditionWidget::Entries() const
{
    return QList<QLineEdit *>(std::begin(edData), std::end(edData));
}

void UART_LineConditionWidget::UpdateView()
{
    if (ShowsHex()) {
        gbDataAscii->hide();
        gbDataHex->show();
        const int last = cbDataSize->currentIndex();
        // The list index is one less than the size, so it is also the last usable entry: size 8
        // gives index 7 and enables entries 0 to 7.
        for (int k = 0; k < kEntries; ++k)
            edData[k]->setEnabled(k <= last);
        ShowRows(last);
    } else {
        gbDataAscii->show();
        gbDataHex->hide();
    }
    spBypass->setEnabled(cbByPass->isChecked());
    lbBypass->setEnabled(cbByPass->isChecked());
    updateGeometry();
    m_pChecker->CheckAll();
}

// The width must be set before WriteFields() runs, since that masks and formats the patterns with
// it; RefreshEditors() keeps this order.
void UART_LineConditionWidget::setDataWidth(int iDataWidth)
{
    // Widths above 16 cannot be held by a 16-bit value; a line has at most 16 data bits, so this
    // only guards odd records.
    m_iDataWidth = std::clamp(iDataWidth, 1, 16);
    UpdateView();
    kit::WatchPatternEntries(*m_pChecker, Entries(), m_iDataWidth);
}

void UART_LineConditionWidget::on_cbDataSize_currentIndexChanged(int)
{
    UpdateView();
}

void UART_LineConditionWidget::on_cbByPass_clicked()
{
    UpdateView();
}

// Changes the controls and not the condition, whose fields follow at the next ReadFields().
void UART_LineConditionWidget::ResetFields()
{
    for (QLineEdit *edit : edData)
        edit->setText(kit::DontCareText(m_iDataWidth));
    cbDataSize->setCurrentIndex(7);
    ShowStoredMode(true);
    raTx->setChecked(true);
    spBypass->setValue(0);
    cbByPass->setChecked(false);
    // setChecked() does not emit clicked(), so the skip box would keep its old enabled state
    // without this call.
    UpdateView();
}

void UART_LineConditionWidget::ReadFields()
{
    if (!m_pCondition)
        return;
    UART_LineCondition::Fields c = m_pCondition->LineFields();
    // All sixteen are cleared first, so a shorter input leaves no values or care bits from a
    // longer one behind.
    std::fill(c.values, c.values + kEntries, uint16_t(0));
    std::fill(c.masks, c.masks + kEntries, uint16_t(0));
    c.hex = ShowsHex();
    if (c.hex) {
        // With nothing selected the index is -1, which would give 0; the clamp makes it one entry.
        const int count = std::clamp(cbDataSize->currentIndex() + 1, 1, kEntries);
        for (int k = 0; k < count; ++k) {
            uint32_t value, mask;
            kit::ReadPatternEntry(edData[k], m_iDataWidth, value, mask);
            c.values[k] = uint16_t(value);
            c.masks[k] = uint16_t(mask);
        }
        c.count = count;
    } else {
        // The entry takes 32 characters; only the first 16 are a condition's.
        const QByteArray text = edDataASCII->text().left(kEntries).toLatin1();
        for (int k = 0; k < text.size(); ++k) {
            // A character E9h becomes FFE9h when widened as signed and 00E9h otherwise; below 80h
            // both give the same value.
            c.values[k] = m_Text.signedChars ? uint16_t(int16_t(int8_t(text[k]))) : uint16_t(uint8_t(text[k]));
            c.masks[k] = m_Text.mask;
        }
        c.count = text.size();
    }
    c.skip = spBypass->value();
    c.bypass = cbByPass->isChecked();
    c.rx = raRx->isChecked();
}

void UART_LineConditionWidget::WriteFields()
{
    if (!m_pCondition)
        return;
    UART_LineCondition::Fields c = m_pCondition->LineFields();
    // A decoded count can reach 31, while the arrays hold 16.
    const int count = std::clamp(c.count, 0, kEntries);
    if (c.hex) {
        // Width 8 gives FFh and width 16 gives FFFFh; setDataWidth() keeps the shift within 1 to
        // 16.
        const uint32_t widthMask = (1u << m_iDataWidth) - 1u;
        // Entries past the count are filled as well, so raising the data size reveals the stored
        // values.
        for (int k = 0; k < kEntries; ++k)
            kit::ShowPatternEntry(edData[k], c.values[k] & widthMask, c.masks[k] & widthMask, m_iDataWidth);
    } else {
        QByteArray text;
        // The low byte alone is the character, which also undoes a signed widening: FFE9h shows as
        // E9h.
        for (int k = 0; k < count; ++k)
            text.append(char(c.values[k] & 0xFF));
        edDataASCII->setText(QString::fromLatin1(text));
    }
    // The list has no size 0, so a count of 0 selects size 1.
    cbDataSize->setCurrentIndex(std::max(0, count - 1));
    spBypass->setValue(c.skip);
    cbByPass->setChecked(c.bypass);
    // The mode has to be set before the closing UpdateView(), which asks ShowsHex() which group to
    // show. An index change above may already have run it with the old mode.
    ShowStoredMode(c.hex);
    (c.rx ? raRx : raTx)->setChecked(true);
    UpdateView();
}
