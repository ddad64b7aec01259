/*
 * Edits the decoder's settings block through widgets: two channels, an optional list of
 * conversion-table files, eight label colours and the decoded range. The constructor builds the
 * widgets and then loads the block, falling back to defaults when the block carries no mark. The
 * list lives in a text file in the host's data folder, while the block keeps only a switch and a
 * line number into it, so StoreSettings writes the file before the block. Code that fills or
 * changes the list blocks its signals, so that checkTable runs at chosen moments and not on each
 * row change.
 */
#include "plugins/dec_i2c_table/I2C_CvtTabDlg.h"

#include "plugins/dec_i2c_table/I2cCvtTabSettings.h"
#include "plugins/dec_i2c_table/I2cCvtTable.h"

#include "plugins/framework/dialog/PluginFileChooser.h"
#include "plugins/framework/dialog/PluginMessageBox.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/report/SaveWholeFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// In the order of the Picker enum. The values equal the colour defaults in the settings fields
// (word 1 = 0x546C8ABE); change both together, or the Default button and WriteDefaults will
// disagree.
const int kDefaultColours[I2C_CvtTabDlg::kPickerCount] = {5, 4, 6, 12, 8, 10, 11, 14};

} // namespace

I2C_CvtTabDlg::I2C_CvtTabDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("I2C_CvtTab Settings"));

    auto *parameter = new QLabel(tr("Parameter"));
    auto *channelBox = new QGroupBox(tr("LA Channel"));
    auto *channelLayout = new QVBoxLayout(channelBox);
    m_channels = new ChannelRows(cfg, {tr("Clk"), tr("Data")});
    channelLayout->addWidget(m_channels);

    m_import = new QCheckBox(tr("Import I2C_Cvt"));
    m_tables = new QListWidget;
    m_tables->setMinimumHeight(80);
    m_add = new QPushButton(tr("Add"));
    m_del = new QPushButton(tr("Del"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_del);
    buttons->addStretch();

    auto *colour = new QLabel(tr("Color"));
    m_colours = new ColourPickerGrid({tr("Address"), tr("Data Write"), tr("Data Read"), tr("Start"), tr("Re-Start"),
                                      tr("Stop"), tr("ACK"), tr("NACK")},
                                     2);
    auto *range = new QLabel(tr("Range"));
    m_range = new DecodeRangeBox(DecodeRangeBox::Texts{QString(), tr("Start"), tr("End")});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(parameter);
    layout->addWidget(channelBox);
    layout->addWidget(m_import);
    layout->addWidget(m_tables);
    layout->addLayout(buttons);
    layout->addWidget(colour);
    layout->addWidget(m_colours);
    layout->addWidget(range);
    layout->addWidget(m_range);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({parameter, colour, range});

    // clicked comes from the user alone: setChecked in code does not emit it, which is why
    // OnInitDialog and OnDefault call OnImport themselves.
    connect(m_import, &QCheckBox::clicked, this, &I2C_CvtTabDlg::OnImport);
    connect(m_add, &QPushButton::clicked, this, &I2C_CvtTabDlg::OnAdd);
    connect(m_del, &QPushButton::clicked, this, &I2C_CvtTabDlg::OnDel);
    connect(m_tables, &QListWidget::currentRowChanged, this, [this](int) { checkTable(); });

    // Last, because loading touches the widgets created above and relies on the connections being
    // in place.
    OnInitDialog();
}

void I2C_CvtTabDlg::message(const QString &text)
{
    ShowPluginMessage(this, QMessageBox::NoIcon, windowTitle(), text);
}

// Returns the host's folder, or an empty string that callers must treat as "stop"; tell decides
// whether the user hears about it.
QString I2C_CvtTabDlg::dataFolder(bool tell)
{
    char folder[261] = {};
    if (!GetMsgInfo(0, folder) || !folder[0]) {
        if (tell)
            message(tr("無法獲取工作目錄"));
        return {};
    }
    // Ends the text inside the buffer even when the host filled all 261 bytes.
    folder[260] = 0;
    return QString::fromUtf8(folder);
}

void I2C_CvtTabDlg::OnInitDialog()
{
    const _PLUGINCFG *cfg = Cfg();
    m_colours->InitItems();
    if (!I2cCvt::Marked(cfg)) {
        OnDefault();
        return;
    }
    for (int i = 0; i < kPickerCount; ++i)
        m_colours->SetIndex(i, I2cCvt::ColourIndex(cfg, I2cCvt::Colour(i)));
    // Signals stay quiet while the list fills: the table check runs once, below.
    m_tables->blockSignals(true);
    if (I2cCvt::TableOn(cfg)) {
        m_import->setChecked(true);
        readList();
        // The index field has 8 bits, so a block stored with no line selected reads back as 255.
        // The comparison with the count then leaves a shorter list without a selection instead of
        // choosing a wrong row.
        const int selected = I2cCvt::TableIndex(cfg);
        if (selected < m_tables->count())
            m_tables->setCurrentRow(selected);
    }
    m_tables->blockSignals(false);
    OnImport();
    if (m_tables->count() == 0)
        m_import->setChecked(false);
    m_channels->Load(cfg);
    m_range->SetIndexes(I2cCvt::StartChoice(cfg), I2cCvt::EndChoice(cfg));
}

// Replaces the list's rows by the lines of the list file. The old rows go only after the file was
// read, so a failure leaves them as they were.
void I2C_CvtTabDlg::readList()
{
    const QString folder = dataFolder(true);
    if (folder.isEmpty())
        return;
    const QString path = QString::fromStdString(I2cCvtTable::ListPath(folder.toStdString()));
    if (!QFileInfo::exists(path)) {
        message(tr("JxI2C_CvtTab.txt 文件不存在"));
        return;
    }
    std::vector<std::string> lines;
    if (!I2cCvtTable::ReadList(path.toStdString(), &lines)) {
        message(tr("JxI2C_CvtTab.txt 文件打開失敗"));
        return;
    }
    m_tables->clear();
    for (const std::string &line : lines)
        m_tables->addItem(QString::fromStdString(line));
}

// Tells the user when the chosen table file is missing or cannot be opened; it changes no setting
// and does not look at the contents. With an empty list it checks the list file itself.
void I2C_CvtTabDlg::checkTable()
{
    QString path;
    if (m_tables->count() == 0) {
        const QString folder = dataFolder(true);
        if (folder.isEmpty())
            return;
        path = QString::fromStdString(I2cCvtTable::ListPath(folder.toStdString()));
    } else if (QListWidgetItem *item = m_tables->currentItem()) {
        path = item->text();
    } else {
        return; // entries but none chosen: nothing to check yet
    }
    if (!QFileInfo::exists(path)) {
        message(tr("配置文件不存在"));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        message(tr("配置文件打開失敗"));
}

// Enables the list and its buttons to match the check box. Switching on also goes back to the line
// stored in the block, not the row last clicked, when the list has that many rows; the check then
// runs once, after the signals are back.
void I2C_CvtTabDlg::OnImport()
{
    const bool on = m_import->isChecked();
    m_tables->setEnabled(on);
    m_add->setEnabled(on);
    m_del->setEnabled(on);
    if (!on)
        return;
    const int selected = I2cCvt::TableIndex(Cfg());
    m_tables->blockSignals(true);
    if (selected < m_tables->count())
        m_tables->setCurrentRow(selected);
    m_tables->blockSignals(false);
    checkTable();
}

// Appends the chosen path and selects it. The new row is only in the widget until StoreSettings
// writes the list file.
void I2C_CvtTabDlg::OnAdd()
{
    const QString path = ChoosePluginOpenFile(this, tr("Import .txt file"), tr("I2cCvt Files (*.txt)|*.txt||"));
    if (path.isEmpty())
        return;
    m_tables->blockSignals(true);
    m_tables->addItem(path);
    m_tables->setCurrentRow(m_tables->count() - 1);
    m_tables->blockSignals(false);
    checkTable();
}

void I2C_CvtTabDlg::OnDel()
{
    if (m_tables->count() == 0)
        return;
    m_tables->blockSignals(true);
    // takeItem hands the item over to the caller, hence the delete. Without a current row (-1) the
    // first entry goes.
    delete m_tables->takeItem(m_tables->currentRow() >= 0 ? m_tables->currentRow() : 0);
    if (m_tables->count() > 0)
        m_tables->setCurrentRow(0);
    m_tables->blockSignals(false);
}

// Resets channels, range and colours in the widgets only; the block changes when the settings are
// stored. The import box and the table rows stay as they are.
void I2C_CvtTabDlg::OnDefault()
{
    m_channels->SetValue(0, 0);
    m_channels->SetValue(1, 1);
    m_range->SetIndexes(0, 0);
    for (int i = 0; i < kPickerCount; ++i)
        m_colours->SetIndex(i, kDefaultColours[i]);
    OnImport();
}

bool I2C_CvtTabDlg::StoreSettings(_PLUGINCFG *cfg)
{
    // The list file first: when it cannot be written the dialog stays open and the block keeps
    // what it held.
    const bool import = m_import->isChecked();
    if (import) {
        const QString folder = dataFolder(true);
        if (folder.isEmpty())
            return false;
        QByteArray list;
        // One path per line in UTF-8, each closed by LF. The row number here is the line number
        // that LoadSelected later counts to, so the order must be kept.
        for (int i = 0; i < m_tables->count(); ++i)
            list += m_tables->item(i)->text().toUtf8() + '\n';
        QString why;
        if (!SaveWholeFile(QString::fromStdString(I2cCvtTable::ListPath(folder.toStdString())), list, &why)) {
            message(tr("JxI2C_CvtTab.txt cannot be written: %1").arg(why));
            return false;
        }
    }
    using namespace I2cCvt;
    cfg->wDecoderFlags = uint16_t(kOptionWord.Default());
    m_channels->Store(cfg);
    // Words 0-2 are written whole.
    I2cCvt::Word(cfg, 0) = kMark | kRangeFrom.At(m_range->FromIndex()) | kRangeTo.At(m_range->ToIndex());
    uint32_t w1 = 0;
    for (int i = 0; i < kPickerCount; ++i)
        w1 = kColourSlots[i].Into(w1, uint32_t(m_colours->Index(i)));
    I2cCvt::Word(cfg, 1) = w1;
    uint32_t w2 = 0;
    // As the dialog has always packed it: no selected line (-1) sets every bit above the line's.
    if (import)
        w2 = kTableOn | (uint32_t(m_tables->currentRow()) << kTableIndexField.Shift());
    I2cCvt::Word(cfg, 2) = w2;
    return true;
}
