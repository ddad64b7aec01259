/*
 * Builds the settings dialog, fills it from a host settings block and writes the choices back into
 * one. The constructor lays out the controls, connects them and then loads the block;
 * StoreSettings is the reverse path, and both must agree on flag bits, colour order and channel
 * rows. The slave-ID table takes another route: the import writes it to the host data folder and
 * the list reads it from there, while the block holds only the flag that turns it on.
 */
#include "plugins/dec_rffe/RffeDlg.h"

#include "core/seams/ModalDialogs.h"
#include "plugins/dec_rffe/RffeSettings.h"
#include "plugins/framework/export/ExportLayer.h"
#include "plugins/dec_rffe/UserSlaveIdTable.h"
#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"
#include "plugins/framework/dialog/PluginMessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace rffe;

namespace {

// The dialog's texts in Traditional and Simplified Chinese.
const DialogText kRffeTexts[] = {
    {"MIPI RFFE Ver. 3.0 Settings", "MIPI RFFE Ver. 3.0 參數設定", "MIPI RFFE Ver. 3.0 参数设置"},
    {"Command", "命令", "命令"},
    {"Data", "資料", "数据"},
    {"Option", "選項", "选项"},
    {"Read", "讀取", "读取"},
    {"Save Protocol Data for Mirel Data Generator (.PDT)", "儲存協定資料供 Mirel Data Generator 使用 (.PDT)", "保存协议数据供 Mirel Data Generator 使用 (.PDT)"},
    {"Only Display Raw Data in Data Column", "資料欄僅顯示原始資料", "数据列仅显示原始数据"},
    {"User Define Slave ID", "自訂從端 ID", "自定义从机 ID"},
    {"Import", "匯入", "导入"},
    {"Operation", "操作", "操作"},
    {"Address/Mask", "位址/遮罩", "地址/掩码"},
};

} // namespace

cJxMipiRffeDlg::cJxMipiRffeDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("MIPI RFFE Ver. 3.0 Settings"));
    SetDialogTexts(kRffeTexts);
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *rangeTitle = new QLabel(tr("Decode Range"));
    auto *optionTitle = new QLabel(tr("Option"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channels = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    m_channels = new ChannelRows(cfg, {tr("SCLK"), tr("SDATA")});
    channels->addWidget(m_channels);
    QVBoxLayout *range = AddTitledGroup(grid, 2, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox;
    range->addWidget(m_range);
    auto *operation = new QGroupBox(tr("Operation"));
    auto *operationRow = new QHBoxLayout(operation);
    m_read = new QRadioButton(tr("Read"));
    m_sRead = new QRadioButton(tr("sRead"));
    auto *group = new QButtonGroup(this);
    group->addButton(m_read);
    group->addButton(m_sRead);
    operationRow->addWidget(m_read);
    operationRow->addWidget(m_sRead);
    range->addWidget(operation);

    QVBoxLayout *colours = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    // The order of the captions is the colour group index: loading, defaults and storing all pair
    // picker entry g with kColourSlots[g], so a caption moved here alone would stand beside
    // another field's colour.
    m_colours = new ColourPickerGrid({tr("SSC"), tr("SA/MID"), tr("Command"), tr("BC"), tr("Address/Mask"), tr("Data"),
                                      tr("P"), tr("BP")},
                                     2);
    colours->addWidget(m_colours);

    QVBoxLayout *options = AddTitledGroup(grid, 2, 1, optionTitle);
    m_pdt = new QCheckBox(tr("Save Protocol Data for Mirel Data Generator (.PDT)"));
    m_raw = new QCheckBox(tr("Only Display Raw Data in Data Column"));
    m_userIds = new QCheckBox(tr("User Define Slave ID"));
    m_import = new QPushButton(tr("Import"));
    auto *idRow = new QHBoxLayout;
    idRow->addWidget(m_userIds);
    idRow->addStretch(1);
    idRow->addWidget(m_import);
    m_list = new QTreeWidget;
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({tr("Slave ID"), tr("Description")});
    m_list->setColumnWidth(0, 60);
    m_list->setColumnWidth(1, 200);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->header()->setSectionsMovable(true);
    m_list->setMinimumHeight(120);
    options->addWidget(m_pdt);
    options->addWidget(m_raw);
    options->addLayout(idRow);
    options->addWidget(m_list);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle, optionTitle});

    connect(m_userIds, &QCheckBox::toggled, this, [this](bool on) { enableTable(on); });
    connect(m_import, &QPushButton::clicked, this, &cJxMipiRffeDlg::OnImport);

    m_colours->InitItems();
    m_channels->Load(cfg);
    m_range->SetIndexes(kRangeFrom.get(cfg), kRangeTo.get(cfg));
    for (int g = 0; g < kColourGroups; ++g)
        m_colours->SetIndex(g, int(kColourSlots[g].Get(cfg)));
    const uint16_t options_ = cfg->wDecoderFlags;
    m_pdt->setChecked(options_ & kOptionPdt);
    m_raw->setChecked(options_ & kOptionRawData);
    // StoreSettings always sets kOptionSet, so a block without it has not been through this dialog
    // and the defaults replace what was just loaded. The slave-ID flag and the read mode are not
    // part of OnDefault and follow the block either way.
    if (!(options_ & kOptionSet))
        OnDefault();
    m_userIds->setChecked(options_ & kOptionUserIds);
    // Needed for the unticked case: the box starts unticked, so setChecked(false) emits no toggled
    // signal and the button and list would stay enabled. With the flag set the list is filled
    // twice, which does no harm because fillList clears it first.
    enableTable(m_userIds->isChecked());
    (options_ & kOptionSRead ? m_sRead : m_read)->setChecked(true);
}

// Turning the table off only empties the view; the stored file stays, so ticking the box again
// brings the entries back.
void cJxMipiRffeDlg::enableTable(bool on)
{
    m_import->setEnabled(on);
    m_list->setEnabled(on);
    if (on)
        fillList();
    else
        m_list->clear();
}

void cJxMipiRffeDlg::fillList()
{
    m_list->clear();
    UserSlaveIdTable table;
    // The list is already cleared, so a table that cannot be read leaves it empty without a
    // message.
    if (!table.ReadFile(HostDataFolder()))
        return;
    for (uint32_t i = 0; i < table.count; ++i) {
        auto *item = new QTreeWidgetItem(m_list);
        // Ids are shown in upper-case hexadecimal without a prefix, so 10 is listed as A.
        item->setText(0, QString::number(table.ids[i], 16).toUpper());
        item->setText(1, QString::fromLocal8Bit(table.descriptions[i]));
    }
}

// The imported table is written to the host data folder at once rather than on OK, so Cancel does
// not bring the previous one back.
void cJxMipiRffeDlg::OnImport()
{
    const QString path = modalDialogs().openFileName(this, tr("Import"), QStringLiteral("*.txt"),
                                                     tr("text (*.txt);;*.* (*.*)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    UserSlaveIdTable table;
    // A table larger than any real one is not a table.
    const bool read = file.open(QIODevice::ReadOnly) && file.size() <= (1 << 20);
    // The tests stop at the first failure: a file above 1 << 20 (1048576) bytes is not read in,
    // and text that ImportText rejects never reaches WriteFile. A failed write gives the same
    // message as a bad file.
    if (!read || !table.ImportText(file.readAll().toStdString()) || !table.WriteFile(HostDataFolder())) {
        ShowPluginMessage(this, QMessageBox::Warning, windowTitle(), tr("Invalid File"));
        return;
    }
    fillList();
}

// Changes controls only; the settings block follows when StoreSettings runs. The slave-ID option,
// its list and the read mode keep their state.
void cJxMipiRffeDlg::OnDefault()
{
    m_channels->SetValue(0, 0);
    m_channels->SetValue(1, 1);
    m_range->SetIndexes(0, 0);
    for (int g = 0; g < kColourGroups; ++g)
        m_colours->SetIndex(g, int(kColourSlots[g].Default()));
    m_pdt->setChecked(false);
    m_raw->setChecked(false);
}

bool cJxMipiRffeDlg::StoreSettings(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 2;
    cfg->iChannelMap[0] = m_channels->Value(0);
    cfg->iChannelMap[1] = m_channels->Value(1);
    // The rest of word 0 stays; word 1 is written whole.
    kRangeFrom.set(cfg, m_range->FromIndex());
    kRangeTo.set(cfg, m_range->ToIndex());
    // The clearing has to come before the colour loop, since a colour already stored in this word
    // would be lost.
    cfg->dwSettings[1] = 0;
    for (int g = 0; g < kColourGroups; ++g)
        kColourSlots[g].Set(cfg, uint32_t(m_colours->Index(g)));
    // The flags are rebuilt from zero, so a bit not named here does not survive. Read has no flag
    // of its own: it is the absence of kOptionSRead.
    cfg->wDecoderFlags = uint16_t(kOptionSet | (m_pdt->isChecked() ? kOptionPdt : 0) |
                                  (m_raw->isChecked() ? kOptionRawData : 0) |
                                  (m_userIds->isChecked() ? kOptionUserIds : 0) |
                                  (m_sRead->isChecked() ? kOptionSRead : 0));
    return true;
}

void RunRffeDialog(PluginSettingsV2 *settings) { RunLayerDialog<cJxMipiRffeDlg>(settings); }
