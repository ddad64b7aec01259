/*
 * Builds the settings window for the USB PD decoder and moves values between the host's
 * configuration block and the widgets. The constructor creates and connects the widgets, then
 * loads them from the block, and falls back to OnDefault when the block is not marked as
 * initialised. From then on the widgets hold the edited state, and StoreSettings copies them back.
 * The VDM description text is kept apart, in a file at m_path that the dialog can create, show and
 * hand to the desktop but does not edit itself.
 */
#include "plugins/dec_usb_pd/UsbPdDlg.h"

#include "plugins/dec_usb_pd/PdSettings.h"
#include "plugins/dec_usb_pd/VdmTable.h"

#include "plugins/framework/dialog/DesktopOpen.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using namespace PdSettings;

int colourOf(const _PLUGINCFG *cfg, int slot) { return PdSettings::ColourIndex(cfg, slot); }

} // namespace

// Before C++17 a static constexpr array that is indexed at run time needs this definition at
// namespace scope; from C++17 on it is redundant but still allowed.
constexpr int cJxUSB_PDDlg::kPickerSlots[];

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kUsbPdTexts[] = {
    {"USB PD  Ver. 1.0, Rev. 3.2 Settings", "USB PD  Ver. 1.0, Rev. 3.2 參數設定", "USB PD  Ver. 1.0, Rev. 3.2 参数设置"},
    {"Settings", "設定", "设置"},
    {"Configuration Channel (CC)", "配置通道 (CC)", "配置通道 (CC)"},
    {"Preamble", "前導碼", "前导码"},
    {"Header", "標頭", "报头"},
    {"Extended Header", "延伸標頭", "扩展报头"},
    {"Data Object(s)", "資料物件", "数据对象"},
    {"Refresh", "重新整理", "刷新"},
    {"Edit...", "編輯...", "编辑..."},
    {"Detail Report", "詳細報告", "详细报告"},
    {"Show 5b value in waveform window", "於波形視窗顯示 5b 值", "在波形窗口显示 5b 值"},
    {"Only allow exactly correct SOP/RST pattern", "僅接受完全正確的 SOP/RST 樣式", "仅接受完全正确的 SOP/RST 模式"},
};

} // namespace

cJxUSB_PDDlg::cJxUSB_PDDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "MS Shell Dlg", 8)
{
    setWindowTitle(tr("USB PD  Ver. 1.0, Rev. 3.2 Settings"));
    SetDialogTexts(kUsbPdTexts);
    auto *settingTitle = new QLabel(tr("Settings"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Range"));

    auto *grid = new QGridLayout;
    QVBoxLayout *settings = AddTitledGroup(grid, 0, 0, settingTitle, SectionPicture::Parameter);
    settings->addWidget(new QLabel(tr("Configuration Channel (CC)")));
    m_channels = new ChannelRows(cfg, {tr("CC1"), tr("CC2")});
    settings->addWidget(m_channels);

    auto *vdmFrame = new QFrame;
    vdmFrame->setFrameShape(QFrame::StyledPanel);
    auto *vdmLayout = new QGridLayout(vdmFrame);
    m_vdm = new QCheckBox(tr("VDM"));
    m_text = new QPlainTextEdit;
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setMinimumSize(360, 120);
    m_refresh = new QPushButton(tr("Refresh"));
    m_edit = new QPushButton(tr("Edit..."));
    vdmLayout->addWidget(m_vdm, 0, 0);
    vdmLayout->addWidget(m_refresh, 0, 1);
    vdmLayout->addWidget(m_edit, 0, 2);
    vdmLayout->addWidget(m_text, 1, 0, 1, 3);
    settings->addWidget(vdmFrame);

    m_detail = new QCheckBox(tr("Detail Report"));
    m_symbols = new QCheckBox(tr("Show 5b value in waveform window"));
    m_strict = new QCheckBox(tr("Only allow exactly correct SOP/RST pattern"));
    settings->addWidget(m_detail);
    settings->addWidget(m_symbols);
    settings->addWidget(m_strict);

    QVBoxLayout *colours = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    // The label order must match kPickerSlots: picker 3, Extended Header, sets slot 5, while
    // pickers 4 and 5, Data Object(s) and CRC, set slots 3 and 4.
    m_colours = new ColourPickerGrid({tr("Preamble"), tr("SOP / EOP"), tr("Header"), tr("Extended Header"),
                                      tr("Data Object(s)"), tr("CRC")},
                                     1);
    colours->addWidget(m_colours);
    colours->addStretch(1);
    QVBoxLayout *range = AddTitledGroup(grid, 2, 1, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    range->addWidget(m_range);
    grid->setRowStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({settingTitle, colourTitle, rangeTitle});

    connect(m_vdm, &QCheckBox::toggled, this, &cJxUSB_PDDlg::enableVdm);
    connect(m_refresh, &QPushButton::clicked, this, &cJxUSB_PDDlg::OnRefresh);
    // m_path is filled further down, but the lambda reads it at the click, so the connection can
    // be made first. With an empty path the button does nothing.
    connect(m_edit, &QPushButton::clicked, this, [this] {
        if (!m_path.isEmpty())
            OpenFileOnDesktop(m_path);
    });

    // The description file: shown as it is when the option is on; otherwise the default text is
    // shown, and written when the file is missing (an existing file may hold the user's entries).
    m_path = QString::fromUtf8(VdmTable::PathInDataFolder().c_str());
    const bool vdmOn = VdmNames(cfg);
    if (vdmOn) {
        // Reads at most as many bytes as the default text has; a longer file appears in full only
        // after Refresh.
        showFile(qint64(VdmTable::kDefaultTextSize));
    } else {
        m_text->setPlainText(QString::fromLatin1(VdmTable::kDefaultText, int(VdmTable::kDefaultTextSize)));
        if (!m_path.isEmpty() && !QFile::exists(m_path)) {
            QFile file(m_path);
            if (file.open(QIODevice::WriteOnly))
                file.write(VdmTable::kDefaultText, qint64(VdmTable::kDefaultTextSize));
        }
    }

    m_channels->Load(cfg);
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    m_colours->InitItems();
    for (int i = 0; i < kPickers; ++i)
        m_colours->SetIndex(i, colourOf(cfg, kPickerSlots[i]));
    // Unless the block carries this flag, its slot 5 is not used and the Extended Header picker
    // starts at palette index 5.
    if (!kExtendedColourSet.get(cfg))
        m_colours->SetIndex(3, 5);
    // The PdSettings:: prefix is needed inside the class: the dialog's own accessors SymbolView,
    // DetailReport and Strict hide the functions of the same names that the using directive brings
    // in.
    m_symbols->setChecked(PdSettings::SymbolView(cfg));
    m_detail->setChecked(PdSettings::DetailReport(cfg));
    m_vdm->setChecked(vdmOn);
    // Called directly because setChecked(false) on a box that is already unchecked emits no
    // toggled signal, which would leave the text and both buttons enabled.
    enableVdm(vdmOn);
    if (!kInitialised.get(cfg))
        OnDefault();
    // Set after OnDefault, which clears this box, so the block's own value decides here even when
    // the other options came from the defaults.
    m_strict->setChecked(PdSettings::Strict(cfg));
}

void cJxUSB_PDDlg::enableVdm(bool on)
{
    m_text->setEnabled(on);
    m_refresh->setEnabled(on);
    m_edit->setEnabled(on);
}

// A limit above 0 caps the bytes read, and 0 reads the whole file. With an empty path or a file
// that cannot be opened, the text already on screen stays.
void cJxUSB_PDDlg::showFile(qint64 limit)
{
    if (m_path.isEmpty())
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = limit > 0 ? file.read(limit) : file.readAll();
    m_text->setPlainText(QString::fromUtf8(bytes));
}

void cJxUSB_PDDlg::OnRefresh() { showFile(0); }

// Changes widgets only; the block keeps its values until StoreSettings runs. The VDM box and its
// file are left as they are.
void cJxUSB_PDDlg::OnDefault()
{
    m_channels->SetValue(0, 0);
    m_channels->SetValue(1, 1);
    m_range->SetIndexes(0, 0);
    for (int i = 0; i < kPickers; ++i)
        m_colours->SetIndex(i, int(kSlotColours[kPickerSlots[i]].Default()));
    m_symbols->setChecked(false);
    m_detail->setChecked(false);
    m_strict->setChecked(false);
}

void cJxUSB_PDDlg::reject()
{
    PluginSettingsDialog::reject();
    // Written after the base class has finished, so 0 is the last result set on this path.
    Cfg()->iDlgResult = 0;
}

bool cJxUSB_PDDlg::StoreSettings(_PLUGINCFG *cfg)
{
    m_channels->Store(cfg);
    // Slots 0-5 of word 1 (it keeps slots 6 and 7), the fields of word 0 (it keeps the rest), word
    // 3 whole and the flags whole.
    for (int i = 0; i < kPickers; ++i)
        kSlotColours[kPickerSlots[i]].Set(cfg, uint32_t(m_colours->Index(i)));
    kRangeFrom.set(cfg, m_range->FromIndex());
    kRangeTo.set(cfg, m_range->ToIndex());
    kVdmNames.set(cfg, m_vdm->isChecked());
    kDetailReport.set(cfg, m_detail->isChecked());
    kSymbolView.set(cfg, m_symbols->isChecked());
    cfg->dwSettings[3] = kStrict.At(m_strict->isChecked());
    // The first flag keeps the next opening from running OnDefault, and the second makes it take
    // picker 3 from slot 5 instead of index 5.
    cfg->wDecoderFlags = uint16_t(kInitialised.Mask() | kExtendedColourSet.Mask() | kAccepted.Mask());
    return true;
}
