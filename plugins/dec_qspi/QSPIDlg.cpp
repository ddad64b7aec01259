/*
 * Builds the decoder's settings window in code, fills its controls from a _PLUGINCFG block and
 * packs them back into a block when the choices are stored. The constructor creates the controls,
 * connects the handlers, then loads either the stored block or the defaults. The on... handlers
 * only decide what is enabled, and some also make sure a side file exists. Several combo indexes
 * are stored as they stand, so the order of the items is part of the settings format. The
 * constructor and StoreSettings must agree on the channel slots, which shift by one when CS is
 * unused.
 */
#include "plugins/dec_qspi/QSPIDlg.h"

#include "plugins/dec_qspi/CommandTable.h"
#include "plugins/dec_qspi/ImageSettings.h"
#include "plugins/dec_qspi/QspiSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DesktopOpen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The box has no parent yet; it gets one when the layout holding it is installed on a widget. Qt
// selects the first item added to an empty box, so a fresh combo reads index 0.
QComboBox *combo(const QStringList &items)
{
    auto *box = new QComboBox;
    box->addItems(items);
    return box;
}

// A stored index past the last item clears the selection instead of showing a wrong choice;
// selected() then reads that state as 0.
void select(QComboBox *box, uint32_t index)
{
    box->setCurrentIndex(int(index) < box->count() ? int(index) : -1);
}

// Qt gives -1 for no selection. Raising it to 0 keeps the bit fields and the shift by the width
// index in StoreSettings within range.
uint32_t selected(const QComboBox *box) { return uint32_t(std::max(box->currentIndex(), 0)); }

} // namespace

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kQspiTexts[] = {
    {"QSPI Settings", "QSPI 參數設定", "QSPI 参数设置"},
    {"Parameter", "參數設定", "参数设置"},
    {"Mode", "模式", "模式"},
    {"Significant Bit (D0)", "有效位元 (D0)", "有效位 (D0)"},
    {"Latch Edge", "鎖存緣", "锁存沿"},
    {"Bus Width", "匯流排寬度", "总线宽度"},
    {"Report Column", "報告欄數", "报告列数"},
    {"Address", "位址", "地址"},
    {"Data", "資料", "数据"},
    {"Command Mode", "命令模式", "命令模式"},
    {"Image Restoration ", "影像還原 ", "图像还原 "},
    {"Settings", "設定", "设置"},
    {"User Define Format", "自訂格式", "自定义格式"},
    {"Low Active", "低電位有效", "低电平有效"},
    {"High Active", "高電位有效", "高电平有效"},
    {"Rising", "上升緣", "上升沿"},
    {"Falling", "下降緣", "下降沿"},
    {"Both", "兩者", "两者"},
};

} // namespace

// The order matters here: the controls must exist before they are named and connected, and the
// input lists must be filled before a channel index can be selected. The enabling handlers run
// last, on the loaded values.
QSPIDlg::QSPIDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("QSPI Settings"));
    SetDialogTexts(kQspiTexts);

    auto *parameter = new QLabel(tr("Parameter"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));

    auto *channelBox = new QGroupBox(tr("Channel"));
    auto *grid = new QGridLayout(channelBox);
    for (QComboBox *&c : m_channels)
        c = new QComboBox;
    m_cs = new QCheckBox(tr("CS"));
    m_csLevel = combo({tr("Low Active"), tr("High Active")});
    grid->addWidget(m_cs, 0, 0);
    grid->addWidget(m_channels[kCs], 0, 1);
    grid->addWidget(m_csLevel, 0, 2, 1, 2);
    grid->addWidget(new QLabel(tr("CLK")), 1, 0);
    grid->addWidget(m_channels[kClk], 1, 1);
    // D0 to D3 go in the left pair of columns and D4 to D7 in the right, both from row 2. For k =
    // 5 the row is 2 + 1 = 3, the label stands in column 2 and the combo in column 3.
    for (int k = 0; k < 8; ++k) {
        const int row = 2 + k % 4, col = k < 4 ? 0 : 2;
        grid->addWidget(new QLabel(QStringLiteral("D%1").arg(k)), row, col);
        grid->addWidget(m_channels[kD0 + k], row, col + 1);
    }

    auto *options = new QGridLayout;
    m_mode = combo({tr("CMD+ADDR"), tr("CMD"), tr("DATA")});
    m_bitOrder = combo({tr("MSB"), tr("LSB")});
    m_significant = combo({tr("MSB"), tr("LSB")});
    m_latch = combo({tr("Rising"), tr("Falling"), tr("Both")});
    // The index is the power of two of the line count: index 2 is 4 lines, index 3 is 8.
    // onBusWidth and StoreSettings both compute the count by shifting, so the items can't be
    // reordered or extended freely.
    m_width = combo({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8")});
    m_reportColumn = combo({QStringLiteral("8"), QStringLiteral("16")});
    // Hidden controls stand in no layout: the dialog owns them.
    m_commandMode = new QCheckBox(tr("Command Mode"), this);
    m_commandMode->setVisible(false);
    options->addWidget(new QLabel(tr("Mode")), 0, 0);
    options->addWidget(m_mode, 0, 1);
    options->addWidget(m_bitOrder, 0, 2);
    options->addWidget(new QLabel(tr("Significant Bit (D0)")), 1, 0);
    options->addWidget(m_significant, 1, 1);
    options->addWidget(new QLabel(tr("Latch Edge")), 2, 0);
    options->addWidget(m_latch, 2, 1);
    options->addWidget(new QLabel(tr("Bus Width")), 3, 0);
    options->addWidget(m_width, 3, 1);
    options->addWidget(new QLabel(tr("Report Column")), 4, 0);
    options->addWidget(m_reportColumn, 4, 1);

    m_colours = new ColourPickerGrid({tr("CMD"), tr("Address"), tr("Data")}, 1);
    m_range = new DecodeRangeBox;

    auto *files = new QGridLayout;
    m_image = new QCheckBox(tr("Image Restoration "));
    m_imageSettings = new QPushButton(tr("Settings"));
    m_userFormat = new QCheckBox(tr("User Define Format"));
    m_formatSettings = new QPushButton(tr("Settings"));
    m_hidden = new QComboBox(this);
    // The list is never shown, but its index is loaded from the options word and stored again, so
    // a value already in the block survives an OK.
    for (int i = 0; i < 16; ++i)
        m_hidden->addItem(QString::number(i));
    m_hidden->setVisible(false);
    files->addWidget(m_image, 0, 0);
    files->addWidget(m_imageSettings, 0, 1);
    files->addWidget(m_userFormat, 1, 0);
    files->addWidget(m_formatSettings, 1, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(parameter);
    left->addWidget(channelBox);
    left->addLayout(options);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(colourTitle);
    right->addWidget(m_colours);
    right->addWidget(rangeTitle);
    right->addWidget(m_range);
    right->addLayout(files);
    right->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameter, rangeTitle});

    // The controls carry their resource ids as names, for scripts and accessibility tools.
    static const int kChannelIds[kChannelCount] = {2132, 2133, 2119, 2120, 2121, 2122, 2123, 2124, 2125, 2126};
    for (int i = 0; i < kChannelCount; ++i)
        m_channels[i]->setObjectName(QStringLiteral("id%1").arg(kChannelIds[i]));
    const std::pair<QWidget *, int> ids[] = {
        {m_cs, 2131},           {m_csLevel, 2093},     {m_mode, 2136},   {m_bitOrder, 2135},
        {m_significant, 2128},  {m_latch, 2127},       {m_width, 2129},  {m_reportColumn, 2130},
        {m_commandMode, 2134},  {m_image, 2013},       {m_imageSettings, 2138}, {m_userFormat, 2140},
        {m_formatSettings, 2139}, {m_hidden, 2137},    {m_range->From(), 4006}, {m_range->To(), 4007}};
    for (const auto &id : ids)
        id.first->setObjectName(QStringLiteral("id%1").arg(id.second));

    // The width reacts to changes made by code as well as by the user. The check boxes use
    // clicked, which Qt sends for user action but not for setChecked, so code that sets a box has
    // to call its handler itself.
    connect(m_width, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { onBusWidth(); });
    connect(m_cs, &QCheckBox::clicked, this, [this] { onCsCheck(); });
    connect(m_commandMode, &QCheckBox::clicked, this, [this] { onCommandMode(); });
    connect(m_image, &QCheckBox::clicked, this, [this] { onImageRestoration(); });
    connect(m_userFormat, &QCheckBox::clicked, this, [this] { onUserFormat(); });
    connect(m_imageSettings, &QPushButton::clicked, this, [this] { openImageSettings(); });
    connect(m_formatSettings, &QPushButton::clicked, this, [this] { openFormatSettings(); });

    // Opening: the controls from the block (which is written only on OK).
    m_colours->InitItems();
    // The channel combos list the instrument's inputs in order, so a combo's index is also the
    // input number kept in iChannelMap.
    const int inputs = int(cfg->dwMaxCh);
    for (QComboBox *c : m_channels)
        for (int i = 0; i < inputs; ++i)
            c->addItem(QString::fromLatin1(InputChannelLabel(cfg, i).c_str()));
    if (!qspi::Written(cfg)) {
        OnDefault();
    } else {
        using namespace qspi;
        const uint32_t o = Options(cfg);
        const bool cs = qspi::CsUsed(o);
        // Slots naming inputs past the instrument's show its last input (stored only on OK).
        auto slot = [&](int s) { return std::clamp(cfg->iChannelMap[s], 0, std::max(inputs - 1, 0)); };
        // With CS in use, slot 0 is CS, slot 1 CLK and slots 2 to 9 D0 to D7. Without it CLK moves
        // to slot 0 and D0 to D7 to slots 1 to 8, while the CS choice is parked in slot 9.
        // StoreSettings writes the same arrangement.
        m_channels[kCs]->setCurrentIndex(slot(cs ? 0 : 9));
        for (int i = 1; i < kChannelCount; ++i)
            m_channels[i]->setCurrentIndex(slot(cs ? i : i - 1));
        m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
        select(m_width, qspi::WidthIndex(o));
        select(m_latch, qspi::LatchEdge(o));
        select(m_significant, kLsbSignificant.From(o));
        select(m_bitOrder, kSerialLsbFirst.From(o));
        m_cs->setChecked(cs);
        m_commandMode->setChecked(kCommandMode.from(o));
        select(m_mode, qspi::ModeOf(o));
        select(m_csLevel, kCsHigh.From(o));
        select(m_reportColumn, kWide.From(o));
        m_image->setChecked(qspi::ImageOn(o));
        m_userFormat->setChecked(qspi::UserFormat(o));
        select(m_hidden, kHidden.From(o));
        m_colours->SetIndex(kCmdColour, int(CommandColour(cfg)));
        m_colours->SetIndex(kAddressColour, int(AddressColour(cfg)));
        m_colours->SetIndex(kDataColour, int(DataColour(cfg)));
        onImageRestoration();
        onCsCheck();
        onCommandMode();
    }
    // These calls serve both branches above, since neither loading nor OnDefault sends the clicked
    // signals.
    onBusWidth();
    onImageRestoration();
    // Comes last so that, with the user format checked, its disabling wins over what the handlers
    // before it have enabled.
    onUserFormat();
}

// Enables as many data channels as the bus has lines. Index 2 gives 1 << 2 = 4, so D0 to D3 can be
// chosen and D4 to D7 are greyed. No selection counts as one line. The greyed combos keep their
// choice, and StoreSettings still stores it.
void QSPIDlg::onBusWidth()
{
    const int n = m_width->currentIndex();
    const int lines = n < 0 ? 1 : 1 << std::min(n, 3);
    for (int k = 1; k < 8; ++k)
        m_channels[kD0 + k]->setEnabled(k < lines);
    m_channels[kD0]->setEnabled(true);
}

// Disabling leaves the chosen input and level in place, so checking CS again brings them back.
void QSPIDlg::onCsCheck()
{
    m_channels[kCs]->setEnabled(m_cs->isChecked());
    m_csLevel->setEnabled(m_cs->isChecked());
}

// The bit order can be chosen here only while the command mode flag, whose check box is hidden, is
// set.
void QSPIDlg::onCommandMode() { m_bitOrder->setEnabled(m_commandMode->isChecked()); }

// Greys the command table button while image restoration is on, and the image settings button
// while it is off. It also runs when the dialog opens, so opening the dialog is enough to create
// the image settings file if there is none.
void QSPIDlg::onImageRestoration()
{
    const bool on = m_image->isChecked();
    m_imageSettings->setEnabled(on);
    m_formatSettings->setEnabled(!on);
    m_hidden->setEnabled(!on);
    qspi::WriteDefaultImageSettings();
}

// The user format takes over the decoding options: while it is on, the bus is set to 8 lines and
// the controls of the fixed modes are greyed. Switching it off enables them again but leaves the
// width at 8, as the earlier choice is not remembered.
void QSPIDlg::onUserFormat()
{
    const bool on = m_userFormat->isChecked();
    m_formatSettings->setEnabled(on);
    m_hidden->setEnabled(on);
    if (on)
        m_width->setCurrentIndex(3);
    // The user format's own check box is not in this list; if it were, the mode could not be
    // switched off again.
    for (QWidget *w : std::initializer_list<QWidget *>{m_width, m_latch, m_significant, m_bitOrder, m_reportColumn,
                                                       m_csLevel, m_cs, m_commandMode, m_mode, m_image,
                                                       m_imageSettings})
        w->setEnabled(!on);
    // Needed although a width change triggers it through the signal: Qt sends none when the index
    // was 3 already.
    onBusWidth();
    qspi::WriteDefaultUserFormat();
}

// Writing the default first gives the editor a file to open even if it was deleted while the
// dialog was up.
void QSPIDlg::openImageSettings()
{
    qspi::WriteDefaultImageSettings();
    OpenFileOnDesktop(QFile::decodeName(qspi::ImageSettingsPath().c_str()));
}

void QSPIDlg::openFormatSettings()
{
    qspi::WriteDefaultUserFormat();
    OpenFileOnDesktop(QFile::decodeName(qspi::UserFormatPath().c_str()));
}

// Resets the controls, not the block: nothing is stored until StoreSettings runs. The constructor
// also uses it for a block that was never written.
void QSPIDlg::OnDefault()
{
    // Channel i goes to input i, or to the last input when there are fewer. With 8 inputs, D6 and
    // D7 (i = 8 and 9) both show input 7. With no inputs the index becomes -1, which means no
    // selection.
    for (int i = 0; i < kChannelCount; ++i)
        m_channels[i]->setCurrentIndex(i < m_channels[i]->count() ? i : m_channels[i]->count() - 1);
    m_range->SetIndexes(0, 0);
    m_latch->setCurrentIndex(0);
    // Index 2 is a bus of 4 lines.
    m_width->setCurrentIndex(2);
    m_cs->setChecked(true);
    m_image->setChecked(false);
    m_hidden->setCurrentIndex(0);
    m_userFormat->setChecked(false);
    m_mode->setCurrentIndex(0);
    m_csLevel->setCurrentIndex(0);
    m_reportColumn->setCurrentIndex(0);
    m_significant->setCurrentIndex(0);
    m_bitOrder->setCurrentIndex(0);
    m_colours->SetIndex(kCmdColour, 2);
    m_colours->SetIndex(kAddressColour, 5);
    m_colours->SetIndex(kDataColour, 4);
    onBusWidth();
    onCsCheck();
    onCommandMode();
    // Undoes the greying by an active user format or image restoration, since clearing those boxes
    // above does not run their handlers.
    for (QWidget *w : std::initializer_list<QWidget *>{m_width, m_latch, m_significant, m_bitOrder, m_reportColumn,
                                                       m_csLevel, m_cs, m_commandMode, m_mode, m_image,
                                                       m_imageSettings, m_formatSettings, m_userFormat})
        w->setEnabled(true);
}

// Packs the controls into the block in the form the constructor reads. Greyed and hidden controls
// are stored too, so their values come back the next time the dialog opens.
bool QSPIDlg::StoreSettings(_PLUGINCFG *cfg)
{
    const bool cs = m_cs->isChecked();
    const uint32_t width = selected(m_width);
    // The number of slots in use: CS if checked, the data lines and CLK. With CS and width index 2
    // that is 1 + 4 + 1 = 6; without CS and with 8 lines it is 9.
    cfg->dwInputCount = (cs ? 1u : 0u) + (1u << width) + 1u;
    // A combo without a selection (an instrument without inputs) leaves its slot as it was.
    auto store = [&](int which, int slot) {
        const int i = m_channels[which]->currentIndex();
        if (i >= 0)
            cfg->iChannelMap[slot] = i;
    };
    // Without CS, CLK and the data lines take at most slots 0 to 8, so slot 9 is free to remember
    // the CS input.
    store(kCs, cs ? 0 : 9);
    for (int i = 1; i < kChannelCount; ++i)
        store(i, cs ? i : i - 1);
    using namespace qspi;
    // Words 0 to 2 are written whole.
    cfg->dwSettings[0] = kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex()) | kWritten;
    // Being a plain assignment, this drops any bit not named here. A new option in this word must
    // be added to this expression as well as to the loading code in the constructor, or an OK
    // clears it.
    cfg->dwSettings[1] = kLatchEdge.At(selected(m_latch)) | kWidthIndex.At(width) |
                         kLsbSignificant.At(selected(m_significant)) | kCsUsed.At(cs) | kCsHigh.At(selected(m_csLevel)) |
                         kWide.At(selected(m_reportColumn)) | kCommandMode.At(m_commandMode->isChecked()) |
                         kSerialLsbFirst.At(selected(m_bitOrder)) | kMode.At(selected(m_mode)) |
                         kImage.At(m_image->isChecked()) | kUserFormat.At(m_userFormat->isChecked()) |
                         kHidden.At(selected(m_hidden));
    cfg->dwSettings[2] = kCommandColour.At(uint32_t(m_colours->Index(kCmdColour))) |
                         kAddressColourIndex.At(uint32_t(m_colours->Index(kAddressColour))) |
                         kDataColourIndex.At(uint32_t(m_colours->Index(kDataColour)));
    kDialogOk.set(cfg, true);
    return true;
}
