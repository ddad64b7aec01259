/*
 * Builds the settings dialog of a decoder with three inputs (DCLK, LE and Data), fills it from the
 * plugin's settings block and writes it back. The constructor creates and connects the controls,
 * binds most of them to settings fields for both directions, and then loads; channels, colours,
 * chip and delay are carried by hand at both ends. The family decides the chip list and which
 * options are fixed, so opening, defaults and a new family choice all end in applyFamily(). A
 * block without the mark that StoreSettings() writes opens with the defaults.
 */
#include "plugins/dec_miniled/MiniLEDDlg.h"

#include "plugins/dec_miniled/MiniLedSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Indexed by m_unitIndex, which is kept within 0 to 3.
const char *const kUnits[4] = {"ns", "us", "ms", "s"};

// An empty list has the index -1, which would turn into a huge number once cast to unsigned for a
// field. It counts as 0 here, as for the chip of the User Defined family.
int chosen(const QComboBox *box) { return std::max(box->currentIndex(), 0); }

// An index past the end picks the last entry: 9 in the four ICND chips selects index 3. An empty
// box is left alone, and the check is needed because count - 1 would wrap around as an unsigned
// number.
void selectOrLast(QComboBox *box, uint32_t index)
{
    if (box->count() > 0)
        box->setCurrentIndex(int(std::min<uint32_t>(index, uint32_t(box->count() - 1))));
}

// The index is the number minus from, so in numbers(8, 16) index 0 reads 8 and index 8 reads 16.
// The box has no parent yet; the caller puts it in a layout or gives it one.
QComboBox *numbers(int from, int to)
{
    auto *box = new QComboBox;
    for (int k = from; k <= to; ++k)
        box->addItem(QString::number(k));
    return box;
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kMiniledTexts[] = {
    {"Mini/Micro LED  Settings", "Mini/Micro LED  參數設定", "Mini/Micro LED  参数设置"},
    {"Parameter", "參數設定", "参数设置"},
    {"Data", "資料", "数据"},
    {"Mode", "模式", "模式"},
    {"Word size", "字組長度", "字长"},
    {"Bit order", "位元順序", "位顺序"},
    {"Data edge", "資料取樣緣", "数据采样沿"},
    {"(Skip Data bit after CMD) ", "(CMD 後略過資料位元) ", "(CMD 后跳过数据位) "},
    {"Delay time", "延遲時間", "延迟时间"},
    {"SDR max range is -GCLK / 2 to +GCLK / 2", "SDR 最大範圍為 -GCLK / 2 至 +GCLK / 2", "SDR 最大范围为 -GCLK / 2 至 +GCLK / 2"},
    {"DDR max range is -GCLK / 4 to +GCLK / 4", "DDR 最大範圍為 -GCLK / 4 至 +GCLK / 4", "DDR 最大范围为 -GCLK / 4 至 +GCLK / 4"},
    {"(Unit : sample point)", "(單位：取樣點)", "(单位：采样点)"},
    {"Data line 1", "資料線 1", "数据线 1"},
    {"Data line 2", "資料線 2", "数据线 2"},
    {"Skip Data bit", "略過資料位元", "跳过数据位"},
    {"Model", "型號", "型号"},
    {"Option", "選項", "选项"},
    {"User Defined", "自訂", "自定义"},
    {"Command", "命令", "命令"},
    {"LSB First", "LSB 優先", "LSB 优先"},
    {"MSB First", "MSB 優先", "MSB 优先"},
    {"Rising", "上升緣", "上升沿"},
    {"Falling", "下降緣", "下降沿"},
};

} // namespace

MiniLEDDlg::MiniLEDDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("Mini/Micro LED  Settings"));
    // The first column of the table repeats the literals used below to the letter, with the double
    // blank in the title and the trailing blank in the CMD note. Change both places together.
    SetDialogTexts(kMiniledTexts);
    auto *parameterTitle = new QLabel(tr("Parameter"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *parameters = AddTitledGroup(grid, 0, 0, parameterTitle, SectionPicture::Channel);
    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelGrid = new QGridLayout(channelBox);
    const char *inputNames[3] = {"DCLK", "LE", "Data"};
    for (int k = 0; k < 3; ++k) {
        channelGrid->addWidget(new QLabel(QString::fromLatin1(inputNames[k])), k, 0);
        m_channels[k] = new QComboBox;
        // Entries are added in channel order, so a list index is the channel number itself and is
        // stored as such.
        for (uint32_t i = 0; i < cfg->dwMaxCh; ++i)
            m_channels[k]->addItem(QString::fromLatin1(InputChannelLabel(cfg, int32_t(i)).c_str()));
        channelGrid->addWidget(m_channels[k], k, 1);
    }
    parameters->addWidget(channelBox);

    auto *modelBox = new QGroupBox(tr("Model"));
    auto *modelGrid = new QGridLayout(modelBox);
    m_family = new QComboBox;
    m_family->addItems({QStringLiteral("User Defined"), QStringLiteral("ICND"), QStringLiteral("MBI")});
    // Left empty here; its entries depend on the family and come from fillChips().
    m_chip = new QComboBox;
    modelGrid->addWidget(m_family, 0, 0);
    modelGrid->addWidget(m_chip, 0, 1);
    m_ledArray = numbers(1, 31);
    m_ledArray->setParent(this); // goes with the dialog
    m_ledArray->hide();          // kept in the settings, not shown
    parameters->addWidget(modelBox);

    auto *optionBox = new QGroupBox(tr("Option"));
    auto *optionGrid = new QGridLayout(optionBox);
    int row = 0;
    m_mode = new QComboBox;
    m_mode->addItems({QStringLiteral("Data"), QStringLiteral("Command")});
    optionGrid->addWidget(new QLabel(tr("Mode")), row, 0);
    optionGrid->addWidget(m_mode, row++, 1, 1, 2);
    m_wordSize = numbers(8, 16);
    optionGrid->addWidget(new QLabel(tr("Word size")), row, 0);
    optionGrid->addWidget(m_wordSize, row++, 1, 1, 2);
    m_bitOrder = new QComboBox;
    m_bitOrder->addItems({QStringLiteral("LSB First"), QStringLiteral("MSB First")});
    optionGrid->addWidget(new QLabel(tr("Bit order")), row, 0);
    optionGrid->addWidget(m_bitOrder, row++, 1, 1, 2);
    m_gclk = new QComboBox;
    m_gclk->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8")});
    m_ddr = new QCheckBox(tr("DDR"));
    optionGrid->addWidget(new QLabel(tr("GCLK x")), row, 0);
    optionGrid->addWidget(m_gclk, row, 1);
    optionGrid->addWidget(m_ddr, row++, 2);
    m_edge = new QComboBox;
    m_edge->addItems({QStringLiteral("Rising"), QStringLiteral("Falling")});
    optionGrid->addWidget(new QLabel(tr("Data edge")), row, 0);
    optionGrid->addWidget(m_edge, row++, 1, 1, 2);
    m_skip = new QCheckBox(tr("Skip Data bit"));
    m_skipCount = numbers(0, 15);
    optionGrid->addWidget(m_skip, row, 0);
    optionGrid->addWidget(m_skipCount, row, 1);
    optionGrid->addWidget(new QLabel(tr("(Skip Data bit after CMD) ")), row++, 2);
    m_delay = new QLineEdit;
    // Twelve characters always fit a 64-bit integer, so neither reading the text nor negating the
    // number in StoreSettings() can overflow.
    m_delay->setMaxLength(12);
    m_unit = new QPushButton(QStringLiteral("ns"));
    optionGrid->addWidget(new QLabel(tr("Delay time")), row, 0);
    optionGrid->addWidget(m_delay, row, 1);
    optionGrid->addWidget(m_unit, row++, 2);
    optionGrid->addWidget(new QLabel(tr("SDR max range is -GCLK / 2 to +GCLK / 2")), row++, 0, 1, 3);
    optionGrid->addWidget(new QLabel(tr("DDR max range is -GCLK / 4 to +GCLK / 4")), row++, 0, 1, 3);
    optionGrid->addWidget(new QLabel(tr("(Unit : sample point)")), row++, 0, 1, 3);
    parameters->addWidget(optionBox);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    // This order sets the indexes used everywhere else: 0 for CMD, 1 and 2 for the data lines.
    m_colours = new ColourPickerGrid({tr("CMD"), tr("Data line 1"), tr("Data line 2")}, 1);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox;
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameterTitle, colourTitle, rangeTitle});

    // activated fires only when the user picks an entry, not on setCurrentIndex(). Loading and
    // OnDefault() therefore have to call fillChips() and applyFamily() themselves.
    connect(m_family, QOverload<int>::of(&QComboBox::activated), this, [this](int family) {
        fillChips(family);
        applyFamily();
    });
    // toggled also fires when code changes the box, so setting m_skip can enable the count;
    // applyFamily() settles the enabled state after it has set the values.
    connect(m_skip, &QCheckBox::toggled, this, [this](bool on) { m_skipCount->setEnabled(on); });
    connect(m_unit, &QPushButton::clicked, this, [this] {
        m_unitIndex = 0;
        m_unit->setText(QStringLiteral("ns"));
    });

    // Opening: the lists, then every control from the block.
    m_colours->InitItems();
    using namespace MiniLed;
    for (uint8_t word : {uint8_t(0), uint8_t(1), uint8_t(2)})
        m_fields.StoreFromZero(word);
    // One list serves both Load() and Store(), so a control bound here needs no line of its own in
    // StoreSettings(). All bindings must be in place before Load() below.
    m_fields.BindCombo(m_gclk, kGclk, 0, FieldBinder::Beyond::kLast)
        .BindCombo(m_edge, kDataEdge, 0, FieldBinder::Beyond::kNone)
        .BindCombo(m_wordSize, kWordSize, 0, FieldBinder::Beyond::kLast)
        .BindCombo(m_bitOrder, kMsbFirstBit, 0, FieldBinder::Beyond::kNone)
        .BindCheck(m_ddr, kDdr)
        .BindCombo(m_mode, kCommandMode, 0, FieldBinder::Beyond::kNone)
        .BindRange(m_range, kRangeFrom, kRangeTo)
        .BindCombo(m_family, kFamily, 0, FieldBinder::Beyond::kLast)
        .BindCombo(m_ledArray, kLedArray, 0, FieldBinder::Beyond::kLast)
        .BindCombo(m_skipCount, kSkipCount, 0, FieldBinder::Beyond::kLast)
        .BindCheck(m_skip, kSkip);
    for (int k = 0; k < 3; ++k) {
        // A stored channel that is negative or beyond this device's list falls back to 0: with 16
        // channels, 40 shows as channel 0.
        const int32_t channel = cfg->iChannelMap[k];
        m_channels[k]->setCurrentIndex(channel >= 0 && channel < m_channels[k]->count() ? channel : 0);
    }
    m_fields.Load(cfg);
    m_colours->SetIndex(0, CmdColour(cfg));
    m_colours->SetIndex(1, Line1Colour(cfg));
    m_colours->SetIndex(2, Line2Colour(cfg));
    // The family has been loaded by now, so the right chips can be listed. fillChips() selects
    // entry 0, so the stored chip must be chosen after it.
    fillChips(chosen(m_family));
    selectOrLast(m_chip, kChip.get(cfg));
    // Sign and size are separate fields: 25 with the sign set shows as -25.
    const int magnitude = int(kDelayMagnitude.get(cfg));
    m_delay->setText(QString::number(kDelayNegative.get(cfg) ? -magnitude : magnitude));
    // The mask keeps the index inside the four entries of kUnits.
    m_unitIndex = int(kDelayUnit.get(cfg) & 3);
    m_unit->setText(QString::fromLatin1(kUnits[m_unitIndex]));
    m_skipCount->setEnabled(m_skip->isChecked());
    // The mark is 1 once StoreSettings() has run. Any other value means that the block was not
    // saved by this dialog, so the defaults replace what has just been loaded.
    if (kMark.get(cfg) != 1)
        OnDefault();
    // Comes last so that a family other than User Defined puts its fixed values over the loaded
    // ones.
    applyFamily();
}

// The chip is saved as its index in these lists, so reordering them would change what saved
// settings mean: ICND index 2 is ICND2059. User Defined has no chips, which leaves the box empty
// and disabled.
void MiniLEDDlg::fillChips(int family)
{
    m_chip->clear();
    if (family == MiniLed::kIcnd)
        m_chip->addItems({QStringLiteral("ICND2055"), QStringLiteral("ICND2065"), QStringLiteral("ICND2059"),
                          QStringLiteral("ICND2069")});
    else if (family == MiniLed::kMbi)
        m_chip->addItem(QStringLiteral("MBI5762"));
    m_chip->setEnabled(m_chip->count() > 0);
    if (m_chip->count() > 0)
        m_chip->setCurrentIndex(0);
}

// Any family but User Defined forces the options to fixed values and locks them; User Defined
// keeps what the controls hold and opens them.
void MiniLEDDlg::applyFamily()
{
    const bool user = chosen(m_family) == MiniLed::kUserDefined;
    if (!user) {
        m_gclk->setCurrentIndex(0);
        m_edge->setCurrentIndex(0);
        m_wordSize->setCurrentIndex(0);
        m_bitOrder->setCurrentIndex(0);
        m_ddr->setChecked(false);
        m_mode->setCurrentIndex(0);
        m_delay->setText(QStringLiteral("0"));
        m_unitIndex = 0;
        m_unit->setText(QStringLiteral("ns"));
        m_skip->setChecked(true);
        m_skipCount->setCurrentIndex(0);
    }
    // Runs after the values are set, because checking m_skip above can enable the count box
    // through its toggled handler. The mode box is not in this list, so it stays usable for ICND
    // and MBI.
    for (QWidget *w : std::initializer_list<QWidget *>{m_gclk, m_edge, m_wordSize, m_bitOrder, m_ddr, m_delay, m_unit,
                                                       m_skip, m_skipCount})
        w->setEnabled(user);
    if (user) {
        m_mode->setEnabled(true);
        // The loop has just enabled the count along with the rest; it may be open only while
        // skipping is on.
        m_skipCount->setEnabled(m_skip->isChecked());
    }
    m_ledArray->setEnabled(!user);
}

// Changes only the controls; the settings block stays as it is until StoreSettings().
void MiniLEDDlg::OnDefault()
{
    // Input k goes to channel k if the list reaches that far, otherwise to channel 0, and an empty
    // list has no selection. With two channels DCLK gets 0, LE gets 1 and Data gets 0.
    for (int k = 0; k < 3; ++k)
        m_channels[k]->setCurrentIndex(m_channels[k]->count() > k ? k : (m_channels[k]->count() > 0 ? 0 : -1));
    m_gclk->setCurrentIndex(0);
    m_edge->setCurrentIndex(0);
    m_wordSize->setCurrentIndex(0);
    m_bitOrder->setCurrentIndex(0);
    m_ddr->setChecked(false);
    m_mode->setCurrentIndex(0);
    m_range->SetIndexes(0, 0);
    m_colours->SetIndex(0, MiniLed::kCmdColour.defaultValue());
    m_colours->SetIndex(1, MiniLed::kLine1Colour.defaultValue());
    m_colours->SetIndex(2, MiniLed::kLine2Colour.defaultValue());
    // The family must be back at User Defined before applyFamily() at the end, which reads it to
    // decide what to open.
    m_family->setCurrentIndex(0);
    fillChips(0);
    m_delay->setText(QStringLiteral("0"));
    m_unitIndex = 0;
    m_unit->setText(QStringLiteral("ns"));
    m_skip->setChecked(true);
    m_skipCount->setCurrentIndex(0);
    m_skipCount->setEnabled(true);
    applyFamily();
}

// Always succeeds: input that cannot be used is replaced by a valid value instead of being
// refused.
bool MiniLEDDlg::StoreSettings(_PLUGINCFG *cfg)
{
    using namespace MiniLed;
    cfg->wDecoderFlags = uint16_t(kOptionWord.Default());
    // One input for each of the three channel boxes.
    cfg->dwInputCount = 3;
    for (int k = 0; k < 3; ++k)
        cfg->iChannelMap[k] = chosen(m_channels[k]);
    // Has to come before the single fields below: it rebuilds these words from zero, so a bit set
    // in them earlier would be lost.
    m_fields.Store(cfg); // words 0 to 2 from zero
    kMark.set(cfg, 1);
    kLine1Colour.set(cfg, m_colours->Index(1));
    kLine2Colour.set(cfg, m_colours->Index(2));
    kCmdColour.set(cfg, m_colours->Index(0));
    kChip.set(cfg, uint32_t(chosen(m_chip)));
    // The delay text as a decimal integer (anything else is 0); a negative one sets bit 19.
    bool ok = false;
    // Text such as "abc" or "1.5" fails as a whole and gives 0; nothing is taken from its leading
    // digits.
    const qlonglong typed = m_delay->text().trimmed().toLongLong(&ok);
    const qlonglong delay = ok ? typed : 0;
    // The size is capped at 999 and the sign kept apart, so "-1500" is stored as 999 with the sign
    // set and opens next time as -999.
    const uint32_t magnitude = uint32_t(std::min<qlonglong>(delay < 0 ? -delay : delay, 999));
    kDelayUnit.set(cfg, uint32_t(m_unitIndex));
    // Taken from the number and not from the text, so "-0" does not set the sign.
    kDelayNegative.set(cfg, delay < 0);
    kDelayMagnitude.set(cfg, magnitude);
    return true;
}
