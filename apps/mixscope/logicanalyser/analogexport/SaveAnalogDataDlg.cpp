/*
 * Moves one flat settings record into a form and back out of it. The constructor builds the
 * controls, loads the record from the settings file or the defaults, and then copies it into the
 * controls; the order matters, because ApplySettings() writes into table rows that BuildForm() has
 * made. From then on the controls hold the current choices and the record lags behind until OK,
 * which collects it again, stores it and accepts. Table row n stands for m_scopeChannels[n]
 * throughout.
 */
#include "apps/mixscope/logicanalyser/analogexport/SaveAnalogDataDlg.h"

#include "common/text/PathText.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/SystemConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

namespace {

const char kSettingsKey[] = "SaveAnalog_Setting";

QFrame *Line(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel *Heading(const QString &text, QWidget *parent, const char *name)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(QFont(QStringLiteral("Arial"), 10));
    return l;
}

// Also the way back for the buffer's edge. Its entry carries -1, which the record keeps as the
// byte 255; 255 matches no entry, so the fallback to index 0 selects Buffer Start or Buffer End. A
// cursor such as 67 ('C') is found as it is.
void SelectByData(QComboBox *box, int value)
{
    const int i = box->findData(value);
    box->setCurrentIndex(i >= 0 ? i : 0);
}

} // namespace

// Returns an empty path when there is no documents folder, which LoadSettings() and
// StoreSettings() take as having no file.
QString SaveAnalogDataDlg::DefaultSettingsPath()
{
    const QString folder = resolveDocumentFolder();
    return folder.isEmpty() ? QString() : PathFolder(folder + QStringLiteral("/Mirel/ZUV/UserEnv_LA.kzr"));
}

SaveAnalogDataDlg::SaveAnalogDataDlg(const QList<int> &externalChannels, const QList<int> &scopeChannels,
                                     QWidget *parent, const QString &settingsPath)
    : QDialog(parent), m_externalChannels(externalChannels), m_scopeChannels(scopeChannels),
      m_settingsPath(settingsPath)
{
    BuildForm();
    LoadSettings();
    ApplySettings();
}

void SaveAnalogDataDlg::BuildForm()
{
    setObjectName(QStringLiteral("SaveAnalogDataDlg"));
    setWindowTitle(tr("Save Analog Data"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/icon/res/ZUV_DS_SIG.png")));
    resize(882, 566);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("Enter a file name or browse"), this));
    left->addWidget(Line(this));
    auto *fileRow = new QHBoxLayout;
    m_pFileDir = new QComboBox(this);
    m_pFileDir->setObjectName(QStringLiteral("cbFileDir"));
    m_pFileDir->setEditable(true);
    m_pFileDir->setStyleSheet(QStringLiteral("font: 9pt \"Arial\";"));
    m_pFileDir->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("bnBrowse"));
    const QIcon open(QStringLiteral(":/icon/res/WZK_Open.png"));
    // An icon that couldn't be loaded has no sizes; the button then shows dots instead of staying
    // blank.
    if (open.availableSizes().isEmpty())
        browse->setText(QStringLiteral("..."));
    else
        browse->setIcon(open);
    fileRow->addWidget(m_pFileDir);
    fileRow->addWidget(browse);
    left->addLayout(fileRow);
    left->addWidget(new QLabel(tr("Select channel and save option"), this));
    left->addWidget(Line(this));
    m_pOneFile = new QRadioButton(tr("Save selected channel data in 1 file"), this);
    m_pOneFile->setObjectName(QStringLiteral("raOneFile"));
    m_pMultiFile = new QRadioButton(tr("Save selected channel data in multiple files"), this);
    m_pMultiFile->setObjectName(QStringLiteral("raMultiFile"));
    m_pIncTime = new QCheckBox(tr("Include Timestamp information"), this);
    m_pIncTime->setObjectName(QStringLiteral("ckIncTimeCol"));
    m_pIncTime->setMinimumWidth(400);
    left->addWidget(m_pOneFile);
    left->addWidget(m_pMultiFile);
    left->addWidget(m_pIncTime);
    m_pChannels = new QTableWidget(0, 3, this);
    m_pChannels->setObjectName(QStringLiteral("twChSel"));
    m_pChannels->setMinimumWidth(400);
    m_pChannels->setHorizontalHeaderLabels({tr("Select"), tr("Channel"), tr("File Name")});
    m_pChannels->verticalHeader()->hide();
    // One row per channel, in list order. All three cells get an item here, because
    // UpdateSummary() and SetAllRows() use them without a null test.
    for (int ch : m_scopeChannels) {
        const int row = m_pChannels->rowCount();
        m_pChannels->insertRow(row);
        auto *check = new QTableWidgetItem;
        // Leaving out the editable and selectable flags makes the tick the one thing a user can
        // change in the table.
        check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        check->setCheckState(Qt::Checked);
        m_pChannels->setItem(row, 0, check);
        auto *name = new QTableWidgetItem(QStringLiteral("DSO CH%1").arg(ch));
        name->setFlags(Qt::ItemIsEnabled);
        m_pChannels->setItem(row, 1, name);
        auto *target = new QTableWidgetItem;
        target->setFlags(Qt::ItemIsEnabled);
        m_pChannels->setItem(row, 2, target);
    }
    left->addWidget(m_pChannels, 1);
    auto *allRow = new QHBoxLayout;
    auto *setAll = new QPushButton(tr("Select All"), this);
    setAll->setObjectName(QStringLiteral("bnSetAll"));
    setAll->setMinimumWidth(80);
    auto *clearAll = new QPushButton(tr("Clear All"), this);
    clearAll->setObjectName(QStringLiteral("bnClearAll"));
    clearAll->setMinimumWidth(80);
    allRow->addWidget(setAll);
    allRow->addWidget(clearAll);
    allRow->addStretch(1);
    left->addLayout(allRow);

    auto *right = new QVBoxLayout;
    right->addWidget(Heading(tr("Save range"), this, "edSaveRangeTxt"));
    right->addWidget(Line(this));
    auto *grid = new QGridLayout;
    m_pRangeStart = new QComboBox(this);
    m_pRangeStart->setObjectName(QStringLiteral("cbRangeStart"));
    m_pRangeEnd = new QComboBox(this);
    m_pRangeEnd->setObjectName(QStringLiteral("cbRangeEnd"));
    // The edge entries must come first in their boxes, since SelectByData() falls back to index 0.
    m_pRangeStart->addItem(tr("Buffer Start"), -1);
    m_pRangeEnd->addItem(tr("Buffer End"), -1);
    for (QComboBox *box : {m_pRangeStart, m_pRangeEnd}) {
        // A cursor is stored as its letter's character code, T or A to E, which fits the record's
        // single byte.
        box->addItem(tr("Cursor T"), int('T'));
        for (char c = 'A'; c <= 'E'; ++c)
            box->addItem(tr("Cursor %1").arg(QChar(c)), int(c));
    }
    QLabel *from = Heading(tr("From"), this, "edRangeStartTxt");
    QLabel *to = Heading(tr("To"), this, "edRangeEndTxt");
    from->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    to->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(from, 0, 0);
    grid->addWidget(m_pRangeStart, 0, 1);
    grid->addWidget(to, 1, 0);
    grid->addWidget(m_pRangeEnd, 1, 1);
    right->addLayout(grid);
    right->addWidget(Heading(tr("Summary"), this, "edSaveRangeTxt_2"));
    right->addWidget(Line(this));
    m_pColCount = new QLabel(tr("Data column count"), this);
    m_pColCount->setObjectName(QStringLiteral("lbColCnt"));
    right->addWidget(m_pColCount);
    right->addWidget(new QLabel(tr("Time unit: s"), this));
    right->addWidget(new QLabel(tr("Voltage unit: V"), this));
    m_pFileSummary = new QLabel(this);
    m_pFileSummary->setObjectName(QStringLiteral("lbFileSummary"));
    right->addWidget(m_pFileSummary);
    right->addStretch(1);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pOk = new QPushButton(tr("OK"), this);
    m_pOk->setObjectName(QStringLiteral("bnOK"));
    m_pOk->setMinimumWidth(80);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("bnCancel"));
    cancel->setMinimumWidth(80);
    buttons->addWidget(m_pOk);
    buttons->addWidget(cancel);
    auto *all = new QVBoxLayout(this);
    all->addLayout(columns, 1);
    all->addLayout(buttons);

    // A refused path leaves the dialog open with the record as it was. The record is complete
    // before accept(), so a caller may read it as soon as the dialog returns.
    connect(m_pOk, &QPushButton::clicked, this, [this] {
        if (!CollectSettings())
            return;
        StoreSettings();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only a click on a check box changes what is selected.
    connect(m_pChannels, &QTableWidget::clicked, this, [this](const QModelIndex &index) {
        if (index.column() != 0)
            return;
        UpdateSummary();
        UpdateOkEnabled();
    });
    // A changed path only decides here whether OK is allowed; the names in the table follow at the
    // next call of UpdateSummary().
    connect(m_pFileDir, &QComboBox::currentTextChanged, this, [this] {
        UpdateOkEnabled();
    });
    // These signals come from clicks and not from setChecked(), so ApplySettings() has to call
    // UpdateSummary() itself.
    connect(m_pOneFile, &QRadioButton::clicked, this, &SaveAnalogDataDlg::UpdateSummary);
    connect(m_pMultiFile, &QRadioButton::clicked, this, &SaveAnalogDataDlg::UpdateSummary);
    connect(m_pIncTime, &QCheckBox::clicked, this, &SaveAnalogDataDlg::UpdateSummary);
    connect(browse, &QToolButton::clicked, this, &SaveAnalogDataDlg::Browse);
    connect(setAll, &QPushButton::clicked, this, [this] { SetAllRows(true); });
    connect(clearAll, &QPushButton::clicked, this, [this] { SetAllRows(false); });
}

// There is no size argument, so the destination must have room for the whole record. Before OK it
// receives what was loaded, not what the controls show.
void *SaveAnalogDataDlg::settings(void *destination) const
{
    std::memcpy(destination, &m_record, sizeof m_record);
    return destination;
}

bool SaveAnalogDataDlg::RowChecked(int row) const
{
    const QTableWidgetItem *item = m_pChannels->item(row, 0);
    return item && item->checkState() == Qt::Checked;
}

void SaveAnalogDataDlg::LoadSettings()
{
    // Zeroed first so that without a usable file fSettingValid stays 0; that byte alone decides
    // between the stored record and the defaults.
    std::memset(&m_record, 0, sizeof m_record);
    EnvSettingsFile file;
    if (!m_settingsPath.isEmpty() && file.preparePath(m_settingsPath, 0) == 0)
        file.readBytes(QLatin1String(kSettingsKey), &m_record, int(sizeof m_record));
    if (!m_record.fSettingValid)
        m_record = jx::files::DefaultSaveAnalogSetting();
    m_record.szFileName[sizeof m_record.szFileName - 1] = 0; // a stored path always ends
}

void SaveAnalogDataDlg::ApplySettings()
{
    for (int row = 0; row < m_scopeChannels.size(); ++row) {
        const int ch = m_scopeChannels[row];
        // Channel n is bit n mod 8 of byte n / 8: channel 10 is bit 2 of byte 1. Numbers outside 0
        // to 159 have no bit and show as unticked.
        const bool on = ch >= 0 && ch < 160 && (m_record.baDsoChMask[ch / 8] >> (ch % 8) & 1);
        m_pChannels->item(row, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    SelectByData(m_pRangeStart, m_record.cStartCursor);
    SelectByData(m_pRangeEnd, m_record.cEndCursor);
    m_pFileDir->setEditText(NativePath(QString::fromUtf8(m_record.szFileName)));
    (m_record.fSingleFile ? m_pOneFile : m_pMultiFile)->setChecked(true);
    m_pIncTime->setChecked(m_record.fIncludeTime != 0);
    UpdateSummary();
    UpdateOkEnabled();
}

bool SaveAnalogDataDlg::CollectSettings()
{
    const QByteArray path = NativePath(m_pFileDir->currentText()).toUtf8();
    // The limit counts UTF-8 bytes, not characters, so 130 letters of two bytes each (260) are
    // already too many. The test comes before the record is cleared, so a refusal loses nothing.
    if (path.size() > kPathBytes) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        tr("The file name is too long: at most %1 bytes are kept.").arg(kPathBytes), QMessageBox::Ok, this);
        modalDialogs().execMessageBox(box);
        return false;
    }
    // The zeros also supply the NUL after the copied path, which is at most 259 bytes, and clear
    // the mask bits of channels that are no longer ticked.
    std::memset(&m_record, 0, sizeof m_record);
    for (int row = 0; row < m_scopeChannels.size(); ++row) {
        const int ch = m_scopeChannels[row];
        // With channels 0, 1 and 2 and only the last two ticked, byte 0 becomes 0x02 | 0x04 =
        // 0x06.
        if (RowChecked(row) && ch >= 0 && ch < 160)
            m_record.baDsoChMask[ch / 8] |= uint8_t(1u << (ch % 8));
    }
    m_record.cStartCursor = uint8_t(m_pRangeStart->currentData().toInt());
    m_record.cEndCursor = uint8_t(m_pRangeEnd->currentData().toInt());
    std::memcpy(m_record.szFileName, path.constData(), size_t(path.size()));
    m_record.fSingleFile = m_pOneFile->isChecked() ? 1 : 0;
    m_record.fIncludeTime = m_pIncTime->isChecked() ? 1 : 0;
    m_record.fSettingValid = 1;
    return true;
}

void SaveAnalogDataDlg::StoreSettings()
{
    EnvSettingsFile file;
    // Without a usable file the choices aren't kept for the next run, but they still hold for this
    // one: the OK handler goes on to accept().
    if (!m_settingsPath.isEmpty() && file.preparePath(m_settingsPath, 0) == 0)
        file.writeBytes(QLatin1String(kSettingsKey), &m_record, int(sizeof m_record));
}

void SaveAnalogDataDlg::UpdateOkEnabled()
{
    bool any = false;
    for (int row = 0; row < m_pChannels->rowCount() && !any; ++row)
        any = RowChecked(row);
    m_pOk->setEnabled(any && !m_pFileDir->currentText().isEmpty());
}

void SaveAnalogDataDlg::SetAllRows(bool checked)
{
    for (int row = 0; row < m_pChannels->rowCount(); ++row)
        m_pChannels->item(row, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    // setCheckState() doesn't emit the table's clicked signal, so the refresh is done here by
    // hand.
    UpdateOkEnabled();
    UpdateSummary();
}

void SaveAnalogDataDlg::Browse()
{
    const QString path = modalDialogs().saveFileName(this, tr("Select Save File Name"), m_pFileDir->currentText(),
                                                     tr("TEXT files (*.TXT);; CSV files (*.CSV)"), nullptr, {});
    // An empty result means that no file was chosen, and the path typed before stays.
    if (!path.isEmpty())
        m_pFileDir->setEditText(NativePath(path));
}

// Recomputes the third column, the column count and the file list from the controls and not from
// the record, so it shows choices that OK hasn't collected yet.
void SaveAnalogDataDlg::UpdateSummary()
{
    const QString text = NativePath(m_pFileDir->currentText());
    // Works without a slash too: lastIndexOf() gives -1, and mid(0) is the whole text.
    // C:/data/run1.csv splits into run1 and csv.
    const QString name = text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot >= 0 ? name.mid(dot + 1) : name;
    const QString base = dot >= 0 ? name.left(dot) : name;
    const bool one = m_pOneFile->isChecked();
    const bool time = m_pIncTime->isChecked();
    // The table owns its header items and deletes the old one when this replaces it.
    m_pChannels->setHorizontalHeaderItem(2, new QTableWidgetItem(one ? tr("Data Column") : tr("File Name")));
    // The timestamp takes column 1, so the first ticked channel gets 2, or 1 without it. Unticked
    // rows take no number: with channel 1 off, channels 0 and 2 get 2 and 3.
    int column = time ? 1 : 0;
    QStringList files;
    for (int row = 0; row < m_pChannels->rowCount(); ++row) {
        QString target;
        if (RowChecked(row)) {
            ++column;
            const QString channel = m_pChannels->item(row, 1)->text();
            if (one) {
                target = QString::number(column);
            } else {
                target = base + QLatin1Char('_') + channel + QLatin1Char('.') + extension;
                files << channel;
            }
        }
        m_pChannels->item(row, 2)->setText(target);
    }
    m_pChannels->resizeColumnsToContents();
    // In one file the last number given is the total; in separate files each holds one channel,
    // plus the timestamp column if chosen.
    const int count = one ? column : 1 + (time ? 1 : 0);
    m_pColCount->setText(tr("Data column count") + QStringLiteral(": ") + QString::number(count));
    QString summary;
    if (!one) {
        // At most five files are described; further ones show only as dots, which keeps the
        // label's height bounded.
        for (int i = 0; i < files.size() && i < 5; ++i) {
            if (i > 0)
                summary += QStringLiteral("\r\n\r\n");
            summary += tr("File") + QLatin1Char(' ') + QString::number(i + 1) + QStringLiteral("\r\n\t") +
                       (time ? QStringLiteral("Timestamp,") : QString()) + files[i] + QLatin1Char(',');
        }
        if (files.size() > 5)
            summary += QStringLiteral("...");
    }
    m_pFileSummary->setText(summary);
    // Fitted to the contents, but never below the size it opened with.
    resize(size().expandedTo(sizeHint()));
}
