/*
 * Lets the user join two operands and an operator into expressions, collect them in a list and
 * keep such lists under names. readBlock fills the widgets from the settings block and, as its
 * flags direct, from the configure list or the legacy record of the configure file. The slots then
 * change only the widgets and m_configures in memory. StoreSettings calls saveConfigure before it
 * touches the block, because the block stores the index that saveConfigure settles in
 * m_selectedConfigure. Rows of both list widgets serve as indexes, so their order matters.
 */
#include "plugins/dec_math/CMathDlg.h"

#include "plugins/dec_math/MathEvaluator.h"
#include "plugins/dec_math/MathSettings.h"

#include "core/seams/ModalDialogs.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginMessageBox.h"
#include "plugins/framework/export/HostGroupList.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cinttypes>
#include <cstdio>

using namespace MathCfg;

namespace {

// The length at which OnEquals stops adding to the math list. showItems does not apply it to lists
// read from the file.
constexpr int kMaxItems = 8;
using MathFile::kMaxLabels;
using MathFile::WithLineEnd;
using MathFile::WithoutLineEnd;

// Compares position by position, so the same items in another order count as different. Line ends
// are ignored, since one side may carry them and the other not.
bool sameTexts(const std::vector<std::string> &a, const std::vector<std::string> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (WithoutLineEnd(a[i]) != WithoutLineEnd(b[i]))
            return false;
    return true;
}

// Letters have to be ASCII. An empty name passes, which is why saveConfigure tests for that first.
bool validName(const QString &name)
{
    for (const QChar c : name)
        if (!(c.isDigit() || (c.unicode() < 128 && c.isLetter()) || c == QLatin1Char('_')))
            return false;
    return true;
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kMathTexts[] = {
    {"Math Settings", "數學運算 參數設定", "数学运算 参数设置"},
    {"Math", "數學運算", "数学运算"},
    {"Operand 1:", "運算元 1:", "操作数 1:"},
    {"Operand 2:", "運算元 2:", "操作数 2:"},
    {"Math List:", "運算清單:", "运算列表:"},
    {"Add list Item to Operand", "將清單項目加入運算元", "将列表项加入操作数"},
    {"Delete List Item", "刪除清單項目", "删除列表项"},
    {"Configure List", "組態清單", "配置列表"},
    {"Configure Name", "組態名稱", "配置名称"},
    {"Import", "匯入", "导入"},
    {"Delete", "刪除", "删除"},
    {"Setting", "設定", "设置"},
    {"Invert Bit Order", "反轉位元順序", "反转位顺序"},
    {"Arithmetic Shift", "算術移位", "算术移位"},
    {"Logic Shift", "邏輯移位", "逻辑移位"},
    {"Rotate Circular Shift", "循環移位", "循环移位"},
    {"Rotate through Carry Shift", "帶進位循環移位", "带进位循环移位"},
    {"Hexadecimal", "十六進位", "十六进制"},
    {"Decimal", "十進位", "十进制"},
    {"Binary", "二進位", "二进制"},
    {"Color", "顏色", "颜色"},
    {"Result Colot", "結果顏色", "结果颜色"},
    {"Condition Color", "條件顏色", "条件颜色"},
    {"Calculation Tange", "計算範圍", "计算范围"},
    {"Condition", "條件", "条件"},
};

} // namespace

// Builds the widgets, connects them and only then reads the block, since readBlock writes to
// nearly all of them.
CMathDlg::CMathDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("Math Settings"));
    // The first column of kMathTexts repeats the English labels below letter for letter, so a
    // label and its row should change together.
    SetDialogTexts(kMathTexts);
    auto *top = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    top->addLayout(columns);

    // The composer and the math list.
    auto *compose = new QGroupBox(tr("Math"));
    auto *composeGrid = new QGridLayout(compose);
    composeGrid->addWidget(new QLabel(tr("Operand 1:")), 0, 0);
    composeGrid->addWidget(new QLabel(tr("Operand 2:")), 0, 2);
    m_operand1 = new QComboBox;
    m_operand2 = new QComboBox;
    // Entry 0 agrees with the initial m_operatorIndex; button text and index must stay in step
    // from here on.
    m_operator = new QPushButton(QString::fromLatin1(MathEval::kOperators[0]));
    m_equals = new QPushButton(tr("="));
    composeGrid->addWidget(m_operand1, 1, 0);
    composeGrid->addWidget(m_operator, 1, 1);
    composeGrid->addWidget(m_operand2, 1, 2);
    composeGrid->addWidget(m_equals, 1, 3);
    composeGrid->addWidget(new QLabel(tr("Math List:")), 2, 0);
    m_list = new QListWidget;
    composeGrid->addWidget(m_list, 3, 0, 1, 4);
    m_addToOperand = new QPushButton(tr("Add list Item to Operand"));
    m_deleteItem = new QPushButton(tr("Delete List Item"));
    composeGrid->addWidget(m_addToOperand, 4, 0, 1, 2);
    composeGrid->addWidget(m_deleteItem, 4, 2, 1, 2);
    columns->addWidget(compose, 2);

    // The configures of the file.
    auto *configure = new QGroupBox(tr("Configure List"));
    auto *configureRows = new QVBoxLayout(configure);
    m_configureList = new QListWidget;
    configureRows->addWidget(m_configureList);
    configureRows->addWidget(new QLabel(tr("Configure Name")));
    m_name = new QLineEdit;
    configureRows->addWidget(m_name);
    auto *configureButtons = new QHBoxLayout;
    m_import = new QPushButton(tr("Import"));
    m_deleteConfigure = new QPushButton(tr("Delete"));
    configureButtons->addWidget(m_import);
    configureButtons->addWidget(m_deleteConfigure);
    configureRows->addLayout(configureButtons);
    columns->addWidget(configure, 1);

    // Setting, colour, range and condition.
    auto *side = new QVBoxLayout;
    auto *setting = new QGroupBox(tr("Setting"));
    auto *settingRows = new QVBoxLayout(setting);
    m_invert = new QCheckBox(tr("Invert Bit Order"));
    settingRows->addWidget(m_invert);
    m_shift = new QComboBox;
    // The position in this list is the value StoreSettings writes as the shift mode. Reordering
    // the entries would change the meaning of blocks already stored.
    m_shift->addItems({tr("Arithmetic Shift"), tr("Logic Shift"), tr("Rotate Circular Shift"),
                       tr("Rotate through Carry Shift")});
    settingRows->addWidget(m_shift);
    m_hex = new QRadioButton(tr("Hexadecimal"));
    m_decimal = new QRadioButton(tr("Decimal"));
    m_binary = new QRadioButton(tr("Binary"));
    // The group makes the three buttons exclusive, which the if chain in StoreSettings relies on
    // to write a single format flag.
    auto *radix = new QButtonGroup(this);
    for (QRadioButton *b : {m_hex, m_decimal, m_binary}) {
        radix->addButton(b);
        settingRows->addWidget(b);
    }
    side->addWidget(setting);
    auto *colour = new QGroupBox(tr("Color"));
    auto *colourGrid = new QGridLayout(colour);
    colourGrid->addWidget(new QLabel(tr("Result Colot")), 0, 0);
    colourGrid->addWidget(new QLabel(tr("Condition Color")), 1, 0);
    m_resultColour = new CColorPicker;
    m_conditionColour = new CColorPicker;
    // The entries have to exist before readBlock selects one by its index.
    m_resultColour->InitItems();
    m_conditionColour->InitItems();
    colourGrid->addWidget(m_resultColour, 0, 1);
    colourGrid->addWidget(m_conditionColour, 1, 1);
    side->addWidget(colour);
    auto *range = new QGroupBox(tr("Calculation Tange"));
    auto *rangeRows = new QVBoxLayout(range);
    m_range = new DecodeRangeBox;
    rangeRows->addWidget(m_range);
    auto *conditionRow = new QHBoxLayout;
    conditionRow->addWidget(new QLabel(tr("Condition")));
    m_condition = new QPushButton(QString::fromLatin1(MathEval::kConditions[0]));
    m_constant = new QLineEdit;
    m_constant->setMaxLength(63);
    conditionRow->addWidget(m_condition);
    conditionRow->addWidget(m_constant);
    rangeRows->addLayout(conditionRow);
    side->addWidget(range);
    columns->addLayout(side, 1);
    AddButtonRow(top, tr("Default"), tr("OK"), tr("Cancel"));
    // The dialog has OK and Cancel only.
    DefaultButton()->hide();

    // The slots hang on clicks alone, so the values readBlock sets from code do not set them off.
    connect(m_operator, &QPushButton::clicked, this, &CMathDlg::OnNextOperator);
    connect(m_condition, &QPushButton::clicked, this, &CMathDlg::OnNextCondition);
    connect(m_equals, &QPushButton::clicked, this, &CMathDlg::OnEquals);
    connect(m_addToOperand, &QPushButton::clicked, this, &CMathDlg::OnAddItemToOperands);
    connect(m_deleteItem, &QPushButton::clicked, this, &CMathDlg::OnDeleteItem);
    connect(m_import, &QPushButton::clicked, this, &CMathDlg::OnImport);
    connect(m_deleteConfigure, &QPushButton::clicked, this, &CMathDlg::OnDeleteConfigure);

    readBlock(cfg);
}

// Takes one of three ways: a block without kPresent gets the defaults, one with kFromList is shown
// from the configure list, and any other from the legacy record. The labels come first, because
// all three need the operand boxes.
void CMathDlg::readBlock(_PLUGINCFG *cfg)
{
    ChannelGroupRecord labels[kMaxLabels];
    const int count = HostGroupList(labels, kMaxLabels, false);
    for (int i = 0; i < count; ++i) {
        // The length is bounded by the array, so a name that fills it without a terminating zero
        // is still read correctly.
        const QString name = QString::fromUtf8(labels[i].name, int(qstrnlen(labels[i].name, sizeof labels[i].name)));
        m_operand1->addItem(name);
        m_operand2->addItem(name);
    }
    const bool haveLabels = count > 0;
    m_operand1->setEnabled(haveLabels);
    m_operand2->setEnabled(haveLabels);
    if (!haveLabels)
        enableItemButtons(false);

    const uint16_t flags = cfg->wDecoderFlags;
    if (!(flags & kPresent)) {
        OnDefault();
        enableItemButtons(false); // nothing in the math list yet
        return;
    }
    m_invert->setChecked(flags & kInvertBits);
    // If several format flags were set, hexadecimal would win over decimal and decimal over
    // binary. With none set, no button is checked.
    if (flags & kHex)
        m_hex->setChecked(true);
    else if (flags & kDecimal)
        m_decimal->setChecked(true);
    else if (flags & kBinary)
        m_binary->setChecked(true);
    m_resultColour->setCurrentIndex(MathCfg::ResultColour(cfg));
    m_conditionColour->setCurrentIndex(MathCfg::ConditionColour(cfg));
    // A stored mode beyond the last entry selects the last one: with four entries, 5 becomes 3.
    m_shift->setCurrentIndex(std::min<int>(int(MathCfg::ShiftMode(cfg)), m_shift->count() - 1));
    m_range->SetIndexes(RangeFrom(cfg), RangeTo(cfg));
    // Room enough for the longest text, the 20 characters of the lowest 64-bit number, with its
    // terminating zero.
    char constant[40];
    // Shows the constant in the notation it was entered in: 255 becomes FFh or 255. In hexadecimal
    // a negative value appears as its 64-bit pattern, so -1 gives sixteen F digits and the h.
    if (flags & kConstHex)
        std::snprintf(constant, sizeof constant, "%" PRIX64 "h", uint64_t(MathCfg::Constant(cfg)));
    else
        std::snprintf(constant, sizeof constant, "%" PRId64, MathCfg::Constant(cfg));
    m_constant->setText(QString::fromLatin1(constant));

    if (flags & kFromList) {
        // The remainder keeps a stored number inside the table, as it is used as an index two
        // lines down.
        m_operatorIndex = int(kOperator.get(cfg)) % MathEval::kOperatorCount;
        m_conditionIndex = int(ConditionIndex(cfg)) % MathEval::kConditionCount;
        m_operator->setText(QString::fromLatin1(MathEval::kOperators[m_operatorIndex]));
        m_condition->setText(QString::fromLatin1(MathEval::kConditions[m_conditionIndex]));
        int code = 0, value = 0;
        if (!MathFile::LoadConfigures(MathFile::ConfigurePath(), m_configures, code, value)) {
            MathFile::ShowConfigureError(this, code, value);
            fillConfigureList();
            // No items have been shown on this path, so the count is 0 and the buttons go off.
            enableItemButtons(m_list->count() > 0 && haveLabels);
            return;
        }
        const uint32_t selected = ConfigureIndex(cfg);
        // An index past the end selects nothing: m_selectedConfigure stays -1 and the math list
        // stays empty.
        if (selected < m_configures.size()) {
            m_selectedConfigure = int(selected);
            showItems(m_configures[selected].items);
            m_name->setText(QString::fromUtf8(WithoutLineEnd(m_configures[selected].name).c_str()));
        }
        fillConfigureList();
        const int item = int(ItemIndex(cfg));
        // The 15 stored for "no item selected" lies past a list of up to eight items, so no row is
        // selected then.
        if (item < m_list->count())
            m_list->setCurrentRow(item);
    } else {
        // Colours, range and constant from the legacy record replace those just set from the
        // block. The shift mode, bit order and number format are still the block's.
        MathFile::Legacy legacy;
        int code = 0, value = 0;
        if (MathFile::LoadLegacy(MathFile::ConfigurePath(), legacy, code, value)) {
            showItems(legacy.items);
            m_resultColour->setCurrentIndex(legacy.resultColour);
            m_range->SetIndexes(legacy.from, legacy.to);
            m_conditionColour->setCurrentIndex(legacy.conditionColour);
            m_constant->setText(QString::fromUtf8(legacy.constantText.c_str()));
            const int condition = MathFile::ConditionIndexOf(legacy.conditionText);
            // A negative index means the text is not in the condition table; the first condition
            // then stays, on the button and in m_conditionIndex.
            if (condition >= 0) {
                m_conditionIndex = condition;
                m_condition->setText(QString::fromLatin1(MathEval::kConditions[condition]));
            }
            if (legacy.selected >= 0 && legacy.selected < m_list->count())
                m_list->setCurrentRow(legacy.selected);
        } else {
            MathFile::ShowConfigureError(this, code, value);
        }
        // This row has no entry in m_configures behind it. OnImport and OnDeleteConfigure
        // therefore check the row against the vector and not only against -1.
        m_configureList->addItem(QStringLiteral("Default"));
        m_name->setText(QStringLiteral("Default"));
    }
    // Both buttons are enabled from construction, so this is where they go off when there is no
    // item to act on or no label to combine it with.
    if (m_list->count() == 0 || !haveLabels)
        enableItemButtons(false);
}

// Resets the range, formats, colours, shift mode and constant. The math list, the configures, the
// operator and the condition keep their state. The button for it is hidden, but readBlock calls it
// for a block that was never stored.
void CMathDlg::OnDefault()
{
    m_range->SetIndexes(0, 0);
    m_invert->setChecked(false);
    m_decimal->setChecked(true);
    // Colours and shift mode take their defaults from the block's own field definitions, so the
    // dialog cannot drift from them.
    m_resultColour->setCurrentIndex(kResultColourIndex.defaultValue());
    m_conditionColour->setCurrentIndex(kConditionColourIndex.defaultValue());
    m_shift->setCurrentIndex(int(kShift.defaultValue()));
    m_constant->setText(QStringLiteral("0"));
}

void CMathDlg::enableItemButtons(bool on)
{
    m_addToOperand->setEnabled(on);
    m_deleteItem->setEnabled(on);
}

// Replaces the whole list and with it the selection, so callers pick a row afterwards. Line ends
// are cut for display and put back by saveConfigure.
void CMathDlg::showItems(const std::vector<std::string> &items)
{
    m_list->clear();
    for (const std::string &item : items)
        m_list->addItem(QString::fromUtf8(WithoutLineEnd(item).c_str()));
}

// Keeps row n showing m_configures[n]. OnImport and OnDeleteConfigure use the row as an index, so
// sorting or filtering here would make them act on the wrong entry.
void CMathDlg::fillConfigureList()
{
    m_configureList->clear();
    for (const MathConfigure &c : m_configures)
        m_configureList->addItem(QString::fromUtf8(WithoutLineEnd(c.name).c_str()));
}

// Steps to the next operator and from the last back to the first. StoreSettings writes the index,
// not the text.
void CMathDlg::OnNextOperator()
{
    m_operatorIndex = (m_operatorIndex + 1) % MathEval::kOperatorCount;
    m_operator->setText(QString::fromLatin1(MathEval::kOperators[m_operatorIndex]));
}

void CMathDlg::OnNextCondition()
{
    m_conditionIndex = (m_conditionIndex + 1) % MathEval::kConditionCount;
    m_condition->setText(QString::fromLatin1(MathEval::kConditions[m_conditionIndex]));
}

// Appends "operand1 operator operand2" to the math list, unless the operands nest too deeply or
// the list is full.
void CMathDlg::OnEquals()
{
    enableItemButtons(true);
    const QString a = m_operand1->currentText().left(127), b = m_operand2->currentText().left(127);
    // Counts closing brackets over both operands. "(A + B)" with "(C + D)" gives 2 and is
    // accepted; "((A + B) + C)" with "(D + E)" gives 3 and is refused. Brackets within a label
    // count too.
    if (a.count(QLatin1Char(')')) + b.count(QLatin1Char(')')) >= 3) {
        ShowPluginMessage(this, QMessageBox::Warning, windowTitle(), tr("Max 2 Parenthese!"));
        return;
    }
    // With seven items an eighth is still added. With eight the click adds nothing and also turns
    // off the button for new operands, until OnDeleteItem turns it on again.
    if (m_list->count() >= kMaxItems) {
        m_addToOperand->setEnabled(false);
        return;
    }
    QString item;
    // The first operand box is disabled when the host has no labels; the item then begins with the
    // operator.
    if (m_operand1->isEnabled())
        item = a + QLatin1Char(' ');
    item += QString::fromLatin1(MathEval::kOperators[m_operatorIndex]) + QLatin1Char(' ') + b;
    m_list->addItem(item);
    // The selected row is what StoreSettings stores as the expression to evaluate, so a new item
    // becomes that expression at once.
    m_list->setCurrentRow(m_list->count() - 1);
    m_list->setFocus();
}

// Puts the selected item in brackets and offers it in both boxes, so "A + B" can be used as "(A +
// B)" in a further expression. Each such step adds one bracket towards the limit in OnEquals.
void CMathDlg::OnAddItemToOperands()
{
    QListWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    const QString operand = QLatin1Char('(') + item->text() + QLatin1Char(')');
    m_operand1->addItem(operand);
    m_operand2->addItem(operand);
}

void CMathDlg::OnDeleteItem()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    // takeItem removes the row but leaves the item to the caller, so it has to be deleted here.
    delete m_list->takeItem(row);
    // Takes back the switch-off OnEquals makes when the list is full. The order matters: an
    // emptied list turns both buttons off again just below.
    if (m_list->count() <= kMaxItems)
        m_addToOperand->setEnabled(true);
    if (m_list->count() > 0)
        m_list->setCurrentRow(m_list->count() - 1);
    else
        enableItemButtons(false);
}

// Replaces the math list and the name with those of the selected configure; items composed but not
// yet stored are lost.
void CMathDlg::OnImport()
{
    const int row = m_configureList->currentRow();
    if (row < 0 || size_t(row) >= m_configures.size())
        return;
    m_selectedConfigure = row;
    showItems(m_configures[size_t(row)].items);
    m_name->setText(QString::fromUtf8(WithoutLineEnd(m_configures[size_t(row)].name).c_str()));
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

// Removes the entry in memory only. The file follows when saveConfigure next writes the whole
// list.
void CMathDlg::OnDeleteConfigure()
{
    const int row = m_configureList->currentRow();
    if (row < 0 || size_t(row) >= m_configures.size())
        return;
    m_configures.erase(m_configures.begin() + row);
    // Keeps m_selectedConfigure on the same entry after the shift: with 3 selected, deleting row 1
    // makes it 2. Deleting the selected one leaves -1 and clears its items from view.
    if (row == m_selectedConfigure) {
        m_selectedConfigure = -1;
        m_list->clear();
        enableItemButtons(false);
        m_name->setText(QStringLiteral("Default"));
    } else if (row < m_selectedConfigure) {
        --m_selectedConfigure;
    }
    fillConfigureList();
}

// Merges the math list into the configures under the entered name and writes the file. On false,
// m_configures and m_selectedConfigure are as before, and StoreSettings gives up without changing
// the block.
bool CMathDlg::saveConfigure()
{
    const QString name = m_name->text();
    if (name.isEmpty()) {
        ShowPluginMessage(this, QMessageBox::Warning, windowTitle(), tr("Configure Name Can Not Be Empty"));
        return false;
    }
    if (!validName(name)) {
        ShowPluginMessage(this, QMessageBox::Warning, windowTitle(),
                          tr("Configure Name can only enter digit, alphabet or bottom line"));
        return false;
    }
    MathConfigure current;
    // Names, items and operands are held with their line ends, as the other entries of the list
    // may be; comparisons and display strip them.
    current.name = name.toStdString() + "\n";
    for (int i = 0; i < m_list->count(); ++i)
        current.items.push_back(WithLineEnd(m_list->item(i)->text().toStdString()));
    // Both boxes are filled with the same entries, so the first stands for the two.
    for (int i = 0; i < m_operand1->count(); ++i)
        current.operands.push_back(WithLineEnd(m_operand1->itemText(i).toStdString()));

    // Merged into a copy: the list changes only when the file has been written.
    std::vector<MathConfigure> list = m_configures;
    int selected = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        if (WithoutLineEnd(list[i].name) != WithoutLineEnd(current.name))
            continue;
        // An entry with the same items is kept as it is, operands included, and no question is
        // asked. Different items are replaced only after a Yes; any other answer cancels the
        // store.
        if (!sameTexts(list[i].items, current.items)) {
            QMessageBox box(QMessageBox::Question, windowTitle(),
                            tr("This configure is already exist, Do You Want Yo Modify It?"),
                            QMessageBox::Yes | QMessageBox::No, this);
            if (modalDialogs().execMessageBox(box) != QMessageBox::Yes)
                return false;
            list[i].items = current.items;
            list[i].operands = current.operands;
        }
        selected = int(i);
        break;
    }
    // A name not found adds an entry at the end. Changing the name of an imported configure
    // therefore makes a second one and keeps the first.
    if (selected < 0) {
        list.push_back(current);
        selected = int(list.size() - 1);
    }
    QString error;
    // Written even when nothing was merged, since this is also how deletions reach the file.
    if (!MathFile::SaveConfigures(MathFile::ConfigurePath(), list, &error)) {
        ShowPluginMessage(this, QMessageBox::Warning, windowTitle(),
                          MathFile::ConfigureErrorText(0, 0) + (error.isEmpty() ? QString() : QStringLiteral(": ") + error));
        return false;
    }
    m_configures = std::move(list);
    m_selectedConfigure = selected;
    return true;
}

// Reads every widget before it clears the block, and returns false only before that point, so the
// block is either untouched or completely rewritten.
bool CMathDlg::StoreSettings(_PLUGINCFG *cfg)
{
    if (!saveConfigure())
        return false; // the block stays as it was
    uint16_t flags = 0;
    if (m_invert->isChecked())
        flags |= kInvertBits;
    if (m_hex->isChecked())
        flags |= kHex;
    else if (m_decimal->isChecked())
        flags |= kDecimal;
    else if (m_binary->isChecked())
        flags |= kBinary;
    const uint32_t item = uint32_t(m_list->currentRow()); // none selected: 15, no expression
    // Finds the condition by the text on the button. It is stored beside m_conditionIndex, and a
    // text not in the table is stored as 0.
    int shown = -1;
    for (int i = 0; i < MathEval::kConditionCount; ++i)
        if (m_condition->text() == QLatin1String(MathEval::kConditions[i]))
            shown = i;
    bool hex = false, decimal = false;
    // Besides the value, the call reports the notation of the text. The hexadecimal flag set from
    // it decides how readBlock prints the constant next time.
    const int64_t constant = MathFile::ParseConstant(m_constant->text().toStdString(), hex, decimal);
    if (hex)
        flags |= kConstHex;
    if (decimal)
        flags |= kConstDecimal;
    // Clearing has to come before the field writes below, which each fill only their part of these
    // words; bits no field covers end up 0.
    for (int i = 0; i < 7; ++i)
        cfg->dwSettings[i] = 0;
    kRangeFrom.set(cfg, m_range->FromIndex());
    kRangeTo.set(cfg, m_range->ToIndex());
    kOperator.set(cfg, uint32_t(m_operatorIndex));
    kCondition.set(cfg, uint32_t(m_conditionIndex));
    kResultColourIndex.set(cfg, m_resultColour->currentIndex());
    kConditionColourIndex.set(cfg, m_conditionColour->currentIndex());
    kItem.set(cfg, item);
    kConditionShown.set(cfg, uint32_t(shown < 0 ? 0 : shown));
    kShift.set(cfg, uint32_t(m_shift->currentIndex()));
    // After a successful saveConfigure this is a valid index into the list just written, not -1.
    kConfigure.set(cfg, uint32_t(m_selectedConfigure));
    SetConstant(cfg, constant);
    // Replaces the whole flag word, so flags not gathered above are dropped. kPresent and
    // kFromList send the next readBlock to the configure list, also for a block that came from the
    // legacy record.
    cfg->wDecoderFlags = flags | kPresent | kFromList;
    return true;
}
