/*
 * Builds the I2C decoder's settings dialog and moves its values between the controls and the
 * host's configuration block. The constructor creates the controls, binds the plain ones to their
 * fields through m_fields and ends by loading the block. Channels, colours and the timeout are not
 * bound there, so each has its own step both when loading and when storing. A block without the
 * stored mark gets the default values in the controls instead of its own. The timeout is kept as a
 * whole part, a fraction and a power of ten, with one function for each direction.
 */
#include "plugins/dec_i2c/I2cDlg.h"

#include "plugins/dec_i2c/I2cSettings.h"

#include "plugins/framework/dialog/ChannelEdit.h"
#include "plugins/framework/format/ValueFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <string>

namespace {

// Picker index -> bit offset of its colour in decoder word 1.
// The colour field behind each picker, in the pickers' order.
constexpr const SettingsField *kPickerField[CI2cDlg::kPickerCount] = {
    &I2c::kColourStartField,    &I2c::kColourRestartField, &I2c::kColourAddressField, &I2c::kColourDataWriteField,
    &I2c::kColourDataReadField, &I2c::kColourStopField,    &I2c::kColourHidden1Field, &I2c::kColourHidden2Field};

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kI2cTexts[] = {
    {"I2C Ver. 2.1 Settings", "I2C Ver. 2.1 參數設定", "I2C Ver. 2.1 参数设置"},
    {"Parameters", "參數設定", "参数设置"},
    {"Show data in report", "報告資料顯示", "报告数据显示"},
    {"Re-Start", "重新起始", "重新起始"},
    {"Data Write", "寫入資料", "写入数据"},
    {"Data Read", "讀取資料", "读取数据"},
    {"7-bit addressing", "7 位元定址", "7 位寻址"},
    {"Show NACK", "顯示 NACK", "显示 NACK"},
    {"Unwrap the ASCII frame", "ASCII 訊框不換行", "ASCII 帧不换行"},
    {"Address mode", "定址模式", "寻址模式"},
    {"Report", "報告", "报告"},
    {"8 Columns", "8 欄", "8 列"},
    {"16 Columns", "16 欄", "16 列"},
    {"Clock Channel (SCL)", "時脈通道 (SCL)", "时钟通道 (SCL)"},
    {"Data Channel (SDA)", "資料通道 (SDA)", "数据通道 (SDA)"},
    {"Timeout Check", "逾時檢查", "超时检查"},
    {"Filter pulses with <", "濾除寬度小於", "滤除宽度小于"},
    {"sample points", "個取樣點的脈衝", "个采样点的脉冲"},
    {"8-bit addressing (Include R/W in Address)", "8 位元定址 (位址含 R/W)", "8 位寻址 (地址含 R/W)"},
    {"Clock Stretching", "時脈延展", "时钟延展"},
    {"Ignore glitch", "忽略突波", "忽略毛刺"},
    {"Start", "起始", "起始"},
    {"Stop", "停止", "停止"},
    {"Address", "位址", "地址"},
    {"Command", "命令", "命令"},
    {"Data", "資料", "数据"},
};

} // namespace

CI2cDlg::CI2cDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("I2C Ver. 2.1 Settings"));
    SetDialogTexts(kI2cTexts);

    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *channelLayout = new QVBoxLayout(channelBox);
    m_channels = new ChannelRows(cfg, {tr("Clock Channel (SCL)"), tr("Data Channel (SDA)")});
    channelLayout->addWidget(m_channels);

    auto *addressBox = new QGroupBox(tr("Address mode"));
    auto *addressLayout = new QVBoxLayout(addressBox);
    m_sevenBit = new QRadioButton(tr("7-bit addressing"));
    m_eightBit = new QRadioButton(tr("8-bit addressing (Include R/W in Address)"));
    addressLayout->addWidget(m_sevenBit);
    addressLayout->addWidget(m_eightBit);

    auto *reportBox = new QGroupBox(tr("Report"));
    auto *reportGrid = new QGridLayout(reportBox);
    m_columns = new QComboBox;
    m_columns->addItems({tr("8 Columns"), tr("16 Columns")});
    m_showNack = new QCheckBox(tr("Show NACK"));
    m_unwrap = new QCheckBox(tr("Unwrap the ASCII frame"));
    reportGrid->addWidget(new QLabel(tr("Show data in report")), 0, 0);
    reportGrid->addWidget(m_columns, 0, 1);
    reportGrid->addWidget(m_showNack, 1, 0, 1, 2);
    reportGrid->addWidget(m_unwrap, 2, 0, 1, 2);

    auto *stretchBox = new QGroupBox;
    auto *stretchGrid = new QGridLayout(stretchBox);
    m_clockStretch = new QCheckBox(tr("Clock Stretching"));
    m_timeoutLabel = new QLabel(tr("Timeout Check"));
    m_timeout = new cDoubleInputEdit;
    m_usLabel = new QLabel(tr("us"));
    stretchGrid->addWidget(m_clockStretch, 0, 0, 1, 3);
    stretchGrid->addWidget(m_timeoutLabel, 1, 0);
    stretchGrid->addWidget(m_timeout, 1, 1);
    stretchGrid->addWidget(m_usLabel, 1, 2);

    auto *glitchBox = new QGroupBox;
    auto *glitchGrid = new QGridLayout(glitchBox);
    m_ignoreGlitch = new QCheckBox(tr("Ignore glitch"));
    m_glitchLabel = new QLabel;
    m_glitchSpin = new QSpinBox;
    glitchGrid->addWidget(m_ignoreGlitch, 0, 0, 1, 4);
    glitchGrid->addWidget(new QLabel(tr("Filter pulses with <")), 1, 0);
    glitchGrid->addWidget(m_glitchLabel, 1, 1);
    glitchGrid->addWidget(m_glitchSpin, 1, 2);
    glitchGrid->addWidget(new QLabel(tr("sample points")), 1, 3);

    // Captions are given for the six visible pickers only. Their order must match the Picker enum
    // and kPickerField, because colours are loaded and stored by index.
    m_colours = new ColourPickerGrid(
        {tr("Start"), tr("Re-Start"), tr("Address"), tr("Data Write"), tr("Data Read"), tr("Stop")}, 2, 2);
    m_range = new DecodeRangeBox;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Parameters")));
    layout->addWidget(channelBox);
    layout->addWidget(addressBox);
    layout->addWidget(reportBox);
    layout->addWidget(stretchBox);
    layout->addWidget(glitchBox);
    layout->addWidget(new QLabel(tr("Color")));
    layout->addWidget(m_colours);
    layout->addWidget(new QLabel(tr("Range")));
    layout->addWidget(new QLabel(tr("Decode Range")));
    layout->addWidget(m_range);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));

    // clicked is emitted for user clicks but not for setChecked, so code that sets this box must
    // call OnClockStretch itself, as OnInitDialog and OnDefault do.
    connect(m_clockStretch, &QCheckBox::clicked, this, &CI2cDlg::OnClockStretch);
    connect(m_glitchSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, &CI2cDlg::updateGlitchLabel);

    using namespace I2c;
    // Words 0-2 and the option word are written whole.
    m_fields.StoreFromZero(0).StoreFromZero(1).StoreFromZero(2).StoreFromZero(kDecoderFlagsWord);
    m_fields.BindRange(m_range, kRangeFrom, kRangeTo)
        .BindCheck(m_eightBit, kEightBitField)
        .BindCheck(m_sevenBit, kSevenBitField)
        .BindCheck(m_clockStretch, kClockStretchField)
        .BindCheck(m_showNack, kShowNackField)
        .BindCheck(m_unwrap, kUnwrapAsciiField)
        .BindCheck(m_ignoreGlitch, kIgnoreGlitchField)
        .BindSpin(m_glitchSpin, kGlitchField, 2)
        .BindCombo(m_columns, kWideReportField, 0, FieldBinder::Beyond::kLast);

    // Must stay last: it uses the controls and the bindings made above.
    OnInitDialog();
}

// Repeats the spin's value inside the sentence about filtered pulses. valueChanged is not emitted
// when a value is set again unchanged, so loading and defaults also call this directly.
void CI2cDlg::updateGlitchLabel()
{
    m_glitchLabel->setText(QString::number(m_glitchSpin->value()));
}

// Adds the fraction, scaled down by the stored power of ten, to the whole part. Words 12, 750 and
// 3 give 12 + 750/1000 = 12.75; six decimals are formatted and trailing zeros trimmed. A whole
// number still shows a decimal, as in "3.0".
QString CI2cDlg::TimeoutText(const _PLUGINCFG *cfg)
{
    const int32_t integer = int32_t(I2c::kTimeoutInteger.get(cfg));
    const int32_t fraction = int32_t(I2c::kTimeoutFraction.get(cfg));
    const int32_t e = int32_t(I2c::kTimeoutExponent.get(cfg));
    const double value = double(integer) + double(fraction) * std::pow(10.0, -double(e));
    if (value == 0)
        return QStringLiteral("0.0");
    std::string text = FormatFixed(value, 6);
    TrimTrailingZeros(text);
    if (text.find('.') == std::string::npos)
        text += ".0";
    return QString::fromStdString(text);
}

// Splits the text so that TimeoutText can rebuild it. For "12.75" the length is 5 and the dot is
// at 2, so the exponent is 3, one more than the number of decimals; the whole part is 12 and the
// fraction 0.75 * 1000 = 750.
void CI2cDlg::StoreTimeout(_PLUGINCFG *cfg, const QString &input)
{
    const QString text = input.left(31);
    const int dot = text.indexOf(QLatin1Char('.'));
    // Without a dot the exponent is the text's length. That is harmless for "100", whose fraction
    // is 0 whatever the power.
    const int e = dot >= 0 ? text.size() - dot : text.size();
    bool ok = false;
    const double v = text.toDouble(&ok); // QString::toDouble reads the C locale
    // Empty or unreadable text counts as zero and comes back as "0.0".
    const double value = ok ? v : 0.0;
    // Truncation goes towards zero, so both parts of a negative number carry the sign: "-1.5" is
    // stored as -1 and -50 with exponent 2, and they add up to -1.5 again.
    const double integer = std::trunc(value);
    // Rounded, not truncated: "2.3" must come back as 2.3, not 2.29.
    const double fraction = std::round((value - integer) * std::pow(10.0, double(e)));
    I2c::kTimeoutInteger.set(cfg, uint32_t(int32_t(integer)));
    I2c::kTimeoutFraction.set(cfg, uint32_t(int32_t(fraction)));
    I2c::kTimeoutExponent.set(cfg, uint32_t(e));
}

void CI2cDlg::OnInitDialog()
{
    const _PLUGINCFG *cfg = Cfg();
    m_channels->Load(cfg);

    m_colours->InitItems();
    // Only the visible pickers take their colour from the block. The two hidden ones stay as
    // InitItems leaves them, and StoreSettings writes those indexes as well.
    for (int i = 0; i < 6; ++i)
        m_colours->SetIndex(i, int(kPickerField[i]->Get(cfg)));
    // The spin shows the glitch width itself (g + 2), the value that is stored back.
    m_glitchSpin->setRange(2, 7);
    m_fields.Load(cfg);
    // With stretching off the edit is left unfilled, whatever the timeout words hold.
    if (m_clockStretch->isChecked())
        m_timeout->setText(TimeoutText(cfg));
    OnClockStretch();

    // The two modes are separate flags, so a block may hold both or neither. Eight-bit wins only
    // when it alone is set; every other combination selects seven-bit.
    const bool eight = !I2c::kSevenBitField.get(cfg) && I2c::kEightBitField.get(cfg);
    m_eightBit->setChecked(eight);
    m_sevenBit->setChecked(!eight);
    updateGlitchLabel();

    // Comes after loading so that the defaults replace whatever an unmarked block put into the
    // controls.
    if (!I2c::kStoredField.get(cfg))
        OnDefault();
}

// Sets the controls to SCL on channel 0, SDA on channel 1, seven-bit addresses, eight columns and
// a glitch width of 2. The timeout text is not reset, but with stretching unchecked it is not
// stored either.
void CI2cDlg::OnDefault()
{
    m_channels->SetValue(0, 0);
    m_channels->SetValue(1, 1);
    m_sevenBit->setChecked(true);
    m_eightBit->setChecked(false);
    m_showNack->setChecked(false);
    m_unwrap->setChecked(false);
    m_clockStretch->setChecked(false);
    m_ignoreGlitch->setChecked(true);
    m_glitchSpin->setRange(2, 7);
    m_glitchSpin->setValue(2);
    m_columns->setCurrentIndex(0);
    m_range->SetIndexes(0, 0);
    for (int i = 0; i < 6; ++i)
        m_colours->SetIndex(i, int(kPickerField[i]->Default()));
    updateGlitchLabel();
    OnClockStretch();
}

// Greys out the timeout controls without clearing them, so a typed value is still there when the
// box is checked again.
void CI2cDlg::OnClockStretch()
{
    const bool on = m_clockStretch->isChecked();
    m_timeoutLabel->setEnabled(on);
    m_timeout->setEnabled(on);
    m_usLabel->setEnabled(on);
}

// The order matters: m_fields.Store builds words 0 to 2 and the option word from zero, so bits in
// those words that are set separately, such as the colours in word 1, must be written after it or
// they would be lost.
bool CI2cDlg::StoreSettings(_PLUGINCFG *cfg)
{
    m_channels->Store(cfg);
    m_fields.Store(cfg);
    I2c::kStoredField.set(cfg, true);
    // The NACK choice is kept in two places. The binding writes kShowNackField, and this keeps the
    // copy in step.
    I2c::kShowNackCopy.set(cfg, m_showNack->isChecked());
    for (int i = 0; i < kPickerCount; ++i)
        kPickerField[i]->Set(cfg, uint32_t(m_colours->Index(i)));
    if (m_clockStretch->isChecked())
        StoreTimeout(cfg, m_timeout->text());
    return true;
}
