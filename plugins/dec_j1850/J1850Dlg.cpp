/*
 * Builds the J1850 settings dialog, loads it from the host's block and writes it back when the
 * settings are stored. Timings are whole nanoseconds in the block and microseconds with three
 * decimals in the edits; timingText() and ParseTiming() convert between the two. OnPwm() and
 * OnVpw() decide which timing group is enabled, and the checked method decides which edits
 * StoreSettings() reads. The written flag links the two directions: the constructor loads stored
 * values only when it is set, and otherwise calls OnDefault().
 */
#include "plugins/dec_j1850/J1850Dlg.h"

#include "plugins/dec_j1850/J1850Settings.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"
#include "plugins/framework/dialog/PluginMessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdlib>
#include <cstring>

using namespace J1850;

namespace {

// One colour index per picker, in the order the grid is built: SOF 6, DATA 10, EOD 3, NB 4, IFR 9,
// EOF 5, IFS 0, BRK 15. Reordering the pickers means reordering this table.
const int kDefaultIndexes[8] = {6, 10, 3, 4, 9, 5, 0, 15};

// Three decimals show each nanosecond: 64500 becomes "64.500".
QString timingText(int32_t nanoseconds)
{
    return QString::asprintf("%0.3f", double(nanoseconds) / 1000.0);
}

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kJ1850Texts[] = {
    {"J1850 Settings", "J1850 參數設定", "J1850 参数设置"},
    {"Transfer Method", "傳輸方式", "传输方式"},
    {"Active Phase \"1\"", "作用相位 \"1\"", "有效相位 \"1\""},
    {"Active Phase \"0\"", "作用相位 \"0\"", "有效相位 \"0\""},
    {"Bit Time", "位元時間", "位时间"},
    {"SOF/EOD Time", "SOF/EOD 時間", "SOF/EOD 时间"},
    {"EOF Time", "EOF 時間", "EOF 时间"},
    {"IFS Time", "IFS 時間", "IFS 时间"},
    {"Active SOF", "作用 SOF", "有效 SOF"},
    {"Active BRK", "作用 BRK", "有效 BRK"},
    {"BRK To IFS Time", "BRK 至 IFS 時間", "BRK 至 IFS 时间"},
    {"Short Pulse", "短脈衝", "短脉冲"},
    {"Long Pulse", "長脈衝", "长脉冲"},
    {"BRK Time", "BRK 時間", "BRK 时间"},
    {"LSB First", "LSB 優先", "LSB 优先"},
    {"MSB First", "MSB 優先", "MSB 优先"},
    {"Invert Waveform", "波形反相", "波形反相"},
    {"Bit Order", "位元順序", "位顺序"},
    {"Manufacture", "製造商", "制造商"},
    {"PWM Timing", "PWM 時序", "PWM 时序"},
    {"VPW Timing", "VPW 時序", "VPW 时序"},
};

} // namespace

// All widgets are created before the first value is loaded, because OnDefault(), OnPwm(), OnVpw()
// and showTimings() use the member pointers without checking them.
J1850Dlg::J1850Dlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("J1850 Settings"));
    SetDialogTexts(kJ1850Texts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channel = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    m_channel = new ChannelRows(cfg, {tr("J1850")});
    channel->addWidget(m_channel);
    auto *orderGroup = new QGroupBox(tr("Bit Order"));
    auto *orderRow = new QHBoxLayout(orderGroup);
    m_lsb = new QRadioButton(tr("LSB First"));
    m_msb = new QRadioButton(tr("MSB First"));
    // The group makes the pair exclusive, so checking one button clears the other. The loading
    // code relies on this and only ever checks a button.
    auto *order = new QButtonGroup(this);
    order->addButton(m_lsb);
    order->addButton(m_msb);
    orderRow->addWidget(m_lsb);
    orderRow->addWidget(m_msb);
    channel->addWidget(orderGroup);
    m_invert = new QCheckBox(tr("Invert Waveform"));
    channel->addWidget(m_invert);
    auto *makerGroup = new QGroupBox(tr("Manufacture"));
    auto *makerRow = new QHBoxLayout(makerGroup);
    m_manufacturer = new QComboBox;
    // Text can be typed here, but StoreSettings() goes by the selected row and not by the text.
    m_manufacturer->setEditable(true);
    for (const J1850::Manufacturer &m : ManufacturerTable)
        m_manufacturer->addItem(QString::fromLatin1(m.strName));
    makerRow->addWidget(m_manufacturer);
    channel->addWidget(makerGroup);

    QVBoxLayout *colours = AddTitledGroup(grid, 2, 0, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid({tr("SOF"), tr("DATA"), tr("EOD"), tr("NB"), tr("IFR"), tr("EOF"), tr("IFS"),
                                      tr("BRK")},
                                     2);
    colours->addWidget(m_colours);

    QVBoxLayout *range = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox;
    range->addWidget(m_range);

    // The two timing groups side by side, each row a label, the edit and "us".
    const QString pwmNames[kPwmEdits] = {tr("Active Phase \"1\""), tr("Active Phase \"0\""), tr("Bit Time"),
                                         tr("SOF/EOD Time"),       tr("EOF Time"),           tr("IFS Time"),
                                         tr("Active SOF"),         tr("Active BRK"),         tr("BRK To IFS Time")};
    const QString vpwNames[kVpwEdits] = {tr("Short Pulse"), tr("Long Pulse"), tr("SOF/EOD Time"),
                                         tr("EOF Time"),    tr("BRK Time"),   tr("IFS Time")};
    // Fills the caller's edit and label arrays, with row k standing for timing word k. The labels
    // are kept because readTiming() names the faulty field by its label text.
    auto timingGroup = [&](const QString &title, const QString *names, int count, QLineEdit **edits,
                           QLabel **labels) {
        auto *group = new QGroupBox(title);
        auto *rows = new QGridLayout(group);
        for (int k = 0; k < count; ++k) {
            labels[k] = new QLabel(names[k]);
            edits[k] = new QLineEdit;
            // The same limit of 31 characters that ParseTiming() applies, so an entry is parsed in
            // full.
            edits[k]->setMaxLength(31);
            edits[k]->setMinimumWidth(edits[k]->fontMetrics().horizontalAdvance(QStringLiteral("00000.000")) + 12);
            rows->addWidget(labels[k], k, 0);
            rows->addWidget(edits[k], k, 1);
            rows->addWidget(new QLabel(tr("us")), k, 2);
        }
        // The empty row below the last edit takes the spare height, which keeps the six VPW rows
        // together at the top beside the nine PWM rows.
        rows->setRowStretch(count, 1);
        return group;
    };
    m_pwmGroup = timingGroup(tr("PWM Timing"), pwmNames, kPwmEdits, m_pwmEdits, m_pwmLabels);
    m_vpwGroup = timingGroup(tr("VPW Timing"), vpwNames, kVpwEdits, m_vpwEdits, m_vpwLabels);
    // The method and its timings beside the channel settings, under a title of their own.
    auto *methodTitle = new QLabel(tr("Transfer Method"));
    auto *methodColumn = new QVBoxLayout;
    auto *methodRow = new QHBoxLayout;
    m_pwm = new QRadioButton(tr("PWM"));
    m_vpw = new QRadioButton(tr("VPW"));
    auto *method = new QButtonGroup(this);
    method->addButton(m_pwm);
    method->addButton(m_vpw);
    methodRow->addWidget(m_pwm);
    methodRow->addWidget(m_vpw);
    methodRow->addStretch(1);
    methodColumn->addLayout(methodRow);
    auto *timings = new QHBoxLayout;
    timings->addWidget(m_pwmGroup);
    timings->addWidget(m_vpwGroup);
    methodColumn->addLayout(timings);
    methodColumn->addStretch(1);
    grid->addWidget(methodTitle, 0, 1);
    grid->addLayout(methodColumn, 1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, methodTitle, colourTitle, rangeTitle});

    // clicked comes from the user and not from setChecked(), so the slots can check their own
    // button without being called again. For the same reason the loading code has to call them
    // itself.
    connect(m_pwm, &QRadioButton::clicked, this, &J1850Dlg::OnPwm);
    connect(m_vpw, &QRadioButton::clicked, this, &J1850Dlg::OnVpw);

    m_colours->InitItems();
    // Both groups get their defaults first, because the block holds the timings of one method
    // only. The group of the other method keeps these values after loading.
    showTimings(kVpwDefaults, false);
    showTimings(kPwmDefaults, true);
    // A block without the written flag holds no settings of this dialog, so none of its fields are
    // read.
    if ((kWrittenFlag.get(cfg) & 1) == 0) {
        OnDefault();
        return;
    }
    m_channel->SetValue(0, cfg->iChannelMap[0] & 0xFFFF);
    (kLsbFirstField.get(cfg) ? m_lsb : m_msb)->setChecked(true);
    if (Pwm(cfg))
        OnPwm();
    else
        OnVpw();
    m_invert->setChecked(kInvertField.get(cfg));
    const int32_t maker = ManufacturerIndex(cfg);
    // A stored row outside the table leaves the combo with no selection, and row 0 is remembered
    // in its place. A valid row is remembered too, so that StoreSettings() can fall back on it.
    m_manufacturer->setCurrentIndex(maker >= 0 && maker < kManufacturers ? maker : -1);
    m_lastManufacturer = maker >= 0 && maker < kManufacturers ? maker : 0;
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    for (int p = 0; p < 8; ++p)
        m_colours->SetIndex(p, ColourIndex(cfg, p));
    int32_t stored[kTimingWords];
    for (int k = 0; k < kTimingWords; ++k)
        stored[k] = TimingWord(cfg, k);
    // Only the group of the stored method is overwritten.
    showTimings(stored, Pwm(cfg));
}

// Reads nine words for PWM or six for VPW, so the array passed in must have at least that many.
void J1850Dlg::showTimings(const int32_t *words, bool pwm)
{
    if (pwm)
        for (int k = 0; k < kPwmEdits; ++k)
            m_pwmEdits[k]->setText(timingText(words[k]));
    else
        for (int k = 0; k < kVpwEdits; ++k)
            m_vpwEdits[k]->setText(timingText(words[k]));
}

// Serves both the click and the loading code, which is why it checks the button itself. Each
// enabled state changed here has its opposite in OnVpw(); a widget added to one must be added to
// the other, or it stays in the wrong state after switching.
void J1850Dlg::OnPwm()
{
    m_pwm->setChecked(true);
    m_pwmGroup->setEnabled(true);
    m_vpwGroup->setEnabled(false);
    // PWM has no NB and no manufacturer choice.
    m_manufacturer->setEnabled(false);
    m_colours->Picker(kNbColour)->setEnabled(false);
    // The grid may give no label for a colour, so the pointer is tested first.
    if (QWidget *label = m_colours->Label(kNbColour))
        label->setEnabled(false);
}

void J1850Dlg::OnVpw()
{
    m_vpw->setChecked(true);
    m_pwmGroup->setEnabled(false);
    m_vpwGroup->setEnabled(true);
    m_manufacturer->setEnabled(true);
    m_colours->Picker(kNbColour)->setEnabled(true);
    if (QWidget *label = m_colours->Label(kNbColour))
        label->setEnabled(true);
}

// Changes widgets only; the block keeps its old contents until StoreSettings() runs. Both timing
// groups are reset, including the disabled one, so switching the method afterwards shows defaults
// as well.
void J1850Dlg::OnDefault()
{
    m_channel->SetValue(0, 0);
    m_msb->setChecked(true);
    m_invert->setChecked(false);
    OnVpw();
    m_range->SetIndexes(0, 0);
    for (int p = 0; p < 8; ++p)
        m_colours->SetIndex(p, kDefaultIndexes[p]);
    showTimings(kVpwDefaults, false);
    showTimings(kPwmDefaults, true);
    // The manufacturer stays as it is.
}

// Converts by way of float: "64.5" gives 64500 and the upper limit "10000" gives 10000000. The
// target is left untouched on failure, so callers must look at the result.
bool J1850Dlg::ParseTiming(const QString &text, int32_t *nanoseconds)
{
    const QByteArray bytes = text.left(31).toLatin1();
    const char *begin = bytes.constData();
    char *end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    // No digits at all, as in an empty edit, leaves end at begin; anything after the number, as in
    // "12us", leaves a character at end. Both are refused.
    if (end == begin || *end != 0)
        return false;
    const float single = float(value);
    // Written as a negated comparison so that a NaN, which strtod accepts as text, is refused too.
    if (!(single <= 10000.0f))
        return false;
    *nanoseconds = int32_t(single * 1000.0f);
    return true;
}

// An invalid entry does not stop the dialog from storing. The user is told which field was wrong,
// the edit is rewritten with the default, and that default is returned to be stored.
int32_t J1850Dlg::readTiming(QLineEdit *edit, const QLabel *label, int32_t fallback)
{
    int32_t ns = 0;
    if (ParseTiming(edit->text(), &ns))
        return ns;
    ShowPluginMessage(this, QMessageBox::Critical, tr("Error"),
                      tr("The ' %1 ' input timing parameter is invalid, return to default value.").arg(label->text()));
    edit->setText(timingText(fallback));
    return fallback;
}

// The edits are read before the block is touched, because readTiming() may open a message box and
// the block should still hold the old settings while it waits. The result is true even when an
// entry had to be replaced by its default.
bool J1850Dlg::StoreSettings(_PLUGINCFG *cfg)
{
    const bool pwm = m_pwm->isChecked();
    // Starts at zero, so words for which the chosen method has no edit are stored as 0.
    int32_t timing[kTimingWords] = {};
    if (pwm)
        for (int k = 0; k < kPwmEdits; ++k)
            timing[k] = readTiming(m_pwmEdits[k], m_pwmLabels[k], kPwmDefaults[k]);
    else
        for (int k = 0; k < kVpwEdits; ++k)
            timing[k] = readTiming(m_vpwEdits[k], m_vpwLabels[k], kVpwDefaults[k]);

    // The flags are cleared first and set again at the very end, so the block is not marked as
    // written while its fields are half filled. Zeroing the words before the setters run leaves 0
    // in bits that no field covers.
    cfg->wDecoderFlags = 0;
    for (int w = 0; w < 12; ++w)
        cfg->dwSettings[w] = 0;
    cfg->iChannelMap[0] = m_channel->Value(0);
    kRangeFrom.set(cfg, m_range->FromIndex());
    kRangeTo.set(cfg, m_range->ToIndex());
    kLsbFirstField.set(cfg, m_lsb->isChecked());
    kPwmField.set(cfg, pwm);
    kInvertField.set(cfg, m_invert->isChecked());
    const int maker = m_manufacturer->currentIndex();
    // With nothing selected currentIndex() is -1, and the row remembered at loading is stored
    // instead.
    kManufacturerField.set(cfg, uint32_t(maker >= 0 && maker < kManufacturers ? maker : m_lastManufacturer));
    for (int p = 0; p < 8; ++p)
        kColourSlots[p].Set(cfg, uint32_t(m_colours->Index(p)));
    for (int k = 0; k < kTimingWords; ++k)
        kTimingFields[k].Set(cfg, uint32_t(timing[k]));
    // This is the mark the constructor tests the next time the dialog opens.
    cfg->wDecoderFlags = uint16_t(kWrittenFlag.Default());
    return true;
}
