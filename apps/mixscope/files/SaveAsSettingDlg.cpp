/*
 * Asks for the format, name, range and options of a save and leaves the answers in the dialog's
 * result fields for the caller to read after it is accepted. It has two forms, one constructor
 * each: a waveform save with a range between cursors, and a protocol save with a range of record
 * numbers. Both build the same widgets, hide what they do not use, fill the rest and only then
 * connect the signals. From there every change of format, range or name ends in refreshOptions.
 * Recent names are kept by format, the last settings in one file for each form.
 */
#include "apps/mixscope/files/SaveAsSettingDlg.h"

#include "apps/mixscope/services/project/RecentFileList.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/Folders.h"
#include "core/settings/SystemConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// One save format, as a row of the table that the list box, the file name and the recent lists are
// all driven by.
struct FileType
{
    const char *text;
    // Tells TypeText whether to look the text up in the translations or to show it as it stands.
    bool translated;
    const char *extension;
    // Formats with the same key share one list of recent names, as rows 0 and 5 do.
    const char *recentKey;
    // Whether the panel with the header and time options is shown for this format.
    bool options;
};

// The row number is the format's identity: it is the list index, the fileType result and the
// number kept in the settings file. New rows belong at the end; moving one would change what saved
// settings mean and break the literal numbers in refreshOptions and on_bnBrowse_clicked.
const FileType kTypes[SaveAsSettingDlg::kFileTypes] = {
    {QT_TRANSLATE_NOOP("SaveAsSettingDlg", "ZUV files (*.MSW)"), true, ".MSW", "WFM_FILE", false},
    {"Transitional Text File (*.txt)", false, ".txt", "TRANS_TXT", true},
    {"Text File (*.txt)", false, ".txt", "TXT_FILE", true},
    {"Matlab Array File (*.m)", false, ".m", "MATLAB_FILE", false},
    {"Binary Data File (*.bin)", false, ".bin", "BIN_FILE", false},
    {QT_TRANSLATE_NOOP("SaveAsSettingDlg", "ZUV files + Report file (*.MSW + *.TXT)"), true, ".MSW", "WFM_FILE", true},
    {"Value Change Dump (*.vcd)", false, ".vcd", "VCD_FILE", false},
    {"Timestamp Binary File (.bin [64b time + 16b data])", false, ".bin", "TR16_BIN_FILE", false},
    {"Timestamp Binary File (.bin [64b time + 32b data])", false, ".bin", "TR32_BIN_FILE", false},
    {"Timestamp Binary File (.bin [64b time + 64b data])", false, ".bin", "TR64_BIN_FILE", false},
    {"Timestamp Binary File (.bin [64b time + 128b data])", false, ".bin", "TR128_BIN_FILE", false},
};

// Serves as the limit and as the divisor: an estimate up to 1 GiB stays hidden, and one of
// 1610612736 bytes is shown as 1.5GB.
constexpr qint64 kEstimateShownAbove = 1073741824;
// The order must match the value arrays in saveLastSettings and restoreLastSettings, which address
// the keys by position.
const char *const kLastKeys[] = {"SAVEAS_FILESEL",     "SAVEAS_RANGESTART", "SAVEAS_RANGEEND",  "SAVEAS_NINCHEADER",
                                 "SAVEAS_NINCTIMECOL", "SAVEAS_TIMEUNITS",  "SAVEAS_UNITTEXT", "SAVEAS_SETTINGONLY"};

// An index outside the table, such as the -1 of a list without a selection, counts as format 0.
const FileType &TypeOf(int index)
{
    return kTypes[index >= 0 && index < SaveAsSettingDlg::kFileTypes ? index : 0];
}

// The lookup happens here and not in the table, which is built before a translator can be
// installed. The context string has to be the one the table's texts are marked with.
QString TypeText(int index)
{
    const FileType &t = TypeOf(index);
    return t.translated ? QCoreApplication::translate("SaveAsSettingDlg", t.text) : QString::fromLatin1(t.text);
}

// Made without a parent; the layout it is added to hands it to the form, which then owns it.
QFrame *Line()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

QString SaveAsSettingDlg::Extension(int fileType)
{
    return QString::fromLatin1(TypeOf(fileType).extension);
}

QString SaveAsSettingDlg::RecentKey(int fileType)
{
    return QString::fromLatin1(TypeOf(fileType).recentKey);
}

SaveAsSettingDlg::SaveAsSettingDlg(const uint8_t cursorTable[26], const QString &path, QWidget *parent,
                                   Estimator estimate)
    : QDialog(parent), m_strInitialPath(path), m_estimate(std::move(estimate))
{
    buildForm();
    const QString docs = resolveDocumentFolder();
    // With no documents folder the path stays empty, and both saving and restoring the last
    // settings then do nothing.
    if (!docs.isEmpty())
        m_strSettingsFile = docs + QStringLiteral("/Mirel/ZUV/UserEnv_LA.kzr");
    for (int i = 0; i < kFileTypes; ++i)
        cbFileType->addItem(TypeText(i));
    edRangeStart->hide();
    edRangeEnd->hide();
    cbRangeStart->addItem(tr("Buffer Start"), 0);
    cbRangeEnd->addItem(tr("Buffer End"), 0);
    // A null table leaves just the two buffer ends. Otherwise each entry that is not 0 adds its
    // cursor to both lists, with the letter's code as item data: entry 2 becomes Cursor C with 67,
    // while 0 stands for the buffer's start or end.
    for (int c = 0; c < 26 && cursorTable; ++c)
        if (cursorTable[c]) {
            const QChar letter(char16_t(u'A' + c));
            cbRangeStart->addItem(tr("Cursor") + QLatin1Char(' ') + letter, int(letter.unicode()));
            cbRangeEnd->addItem(tr("Cursor") + QLatin1Char(' ') + letter, int(letter.unicode()));
        }
    ckIncludeHeader->setChecked(true);
    ckIncludeTime->setChecked(true);
    ckUseTimeS->setChecked(false);
    ckSaveSettingOnly->setChecked(false);
    loadRecentFileNames(true);
    // Connected only after the lists are filled, so that filling them does not trigger a refresh
    // for each item; the one call below sets the first state.
    connectForm();
    refreshOptions();
    bnOK->setFocus();
}

SaveAsSettingDlg::SaveAsSettingDlg(int recordCount, const QString &path, QWidget *parent)
    : QDialog(parent), m_fProtocol(true), m_iRecordCount(recordCount), m_strInitialPath(path)
{
    buildForm();
    const QString docs = resolveDocumentFolder();
    if (!docs.isEmpty())
        m_strSettingsFile = docs + QStringLiteral("/Mirel/ZUV/UserEnv_PA.kzr");
    // The only format here, so the index stays 0 and names, extension and recent list are those of
    // the MSW format.
    cbFileType->addItem(TypeText(0));
    // Records are numbered from 1, so 250 records offer 1 to 250. With none, the range fields are
    // disabled and stay blank, and both ends are read as 0 on OK.
    if (recordCount != 0) {
        edRangeStart->setText(QStringLiteral("1"));
        edRangeEnd->setText(QString::number(recordCount));
    } else {
        for (QWidget *w : {static_cast<QWidget *>(edRangeStart), static_cast<QWidget *>(edRangeEnd),
                           static_cast<QWidget *>(edRangeStartTxt), static_cast<QWidget *>(edRangeEndTxt),
                           static_cast<QWidget *>(edSaveRangeTxt)})
            w->setEnabled(false);
    }
    // The cursor lists and the options belong to the waveform form. The box for saving the
    // settings only is left visible in this one.
    for (QWidget *w : {static_cast<QWidget *>(cbRangeStart), static_cast<QWidget *>(cbRangeEnd), wdSaveOption,
                       static_cast<QWidget *>(ckUseTimeS), static_cast<QWidget *>(bnLast)})
        w->hide();
    loadRecentFileNames(true);
    connectForm();
    refreshOptions();
    bnOK->setFocus();
}

// Creates and lays out the widgets of both forms without filling the lists or connecting anything;
// the constructors do that afterwards in the order they need.
void SaveAsSettingDlg::buildForm()
{
    setWindowTitle(tr("Save Waveform"));
    setWindowIcon(QIcon(QStringLiteral(":/icon/res/WZK_Saveas.png")));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(499, 600);
    setFont(QFont(QStringLiteral("Arial"), 10));
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(15, 15, 15, 15);
    top->addWidget(new QLabel(tr("Select a file format")));
    top->addWidget(Line());
    cbFileType = new QComboBox;
    top->addWidget(cbFileType);
    auto *estimate = new QHBoxLayout;
    estimate->addSpacing(40);
    lbEstSizeTitle = new QLabel(tr("Estimate File Size:"));
    // A placeholder that is never seen: refreshOptions hides the label or writes a real size into
    // it.
    lbEstSize = new QLabel(QStringLiteral("128 kB"));
    lbEstSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    estimate->addWidget(lbEstSizeTitle);
    estimate->addWidget(lbEstSize);
    top->addLayout(estimate);
    top->addWidget(new QLabel(tr("Enter a file name or browse")));
    top->addWidget(Line());
    auto *file = new QHBoxLayout;
    cbFileDir = new QComboBox;
    cbFileDir->setEditable(true);
    cbFileDir->setStyleSheet(QStringLiteral("font: 10pt \"Arial\";"));
    cbFileDir->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bnBrowse = new QPushButton;
    bnBrowse->setIcon(QIcon(QStringLiteral(":/icon/res/FileBrowse32.png")));
    file->addWidget(cbFileDir);
    file->addWidget(bnBrowse);
    top->addLayout(file);
    edSaveRangeTxt = new QLabel(tr("Save range"));
    top->addWidget(edSaveRangeTxt);
    top->addWidget(Line());
    // The edit fields and the lists sit side by side in the same rows, and each form hides one of
    // the two columns.
    auto *range = new QGridLayout;
    edRangeStartTxt = new QLabel(tr("From"));
    edRangeStartTxt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edRangeEndTxt = new QLabel(tr("To"));
    edRangeEndTxt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edRangeStart = new QLineEdit;
    edRangeEnd = new QLineEdit;
    cbRangeStart = new QComboBox;
    cbRangeEnd = new QComboBox;
    range->addWidget(edRangeStartTxt, 0, 0);
    range->addWidget(edRangeStart, 0, 1);
    range->addWidget(cbRangeStart, 0, 2);
    range->addWidget(edRangeEndTxt, 1, 0);
    range->addWidget(edRangeEnd, 1, 1);
    range->addWidget(cbRangeEnd, 1, 2);
    top->addLayout(range);
    // The heading and the four boxes live in one widget so that they can be hidden in one go. The
    // box for saving the settings only stays outside, as it is shown for a format that has no
    // options.
    wdSaveOption = new QWidget;
    auto *options = new QVBoxLayout(wdSaveOption);
    options->setContentsMargins(0, 0, 0, 0);
    options->addWidget(new QLabel(tr("Save option")));
    options->addWidget(Line());
    ckIncludeHeader = new QCheckBox(tr("Include information header"));
    ckIncludeTime = new QCheckBox(tr("Include timestamp column"));
    ckUseTimeS = new QCheckBox(tr("Use S as time unit"));
    ckIncludeTimeUnit = new QCheckBox(tr("Include time unit text"));
    for (QCheckBox *box : {ckIncludeHeader, ckIncludeTime, ckUseTimeS, ckIncludeTimeUnit}) {
        auto *row = new QHBoxLayout;
        row->addSpacing(20);
        row->addWidget(box);
        options->addLayout(row);
    }
    top->addWidget(wdSaveOption);
    ckSaveSettingOnly = new QCheckBox(tr("Save settings only (without waveform data)"));
    top->addWidget(ckSaveSettingOnly);
    top->addStretch();
    auto *buttons = new QHBoxLayout;
    bnLast = new QPushButton(QIcon(QStringLiteral(":/image/res/LoadLastEnv.png")), tr("Restore Last Settings"));
    bnOK = new QPushButton(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")), tr("OK"));
    bnCancel = new QPushButton(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")), tr("Cancel"));
    for (QPushButton *b : {bnLast, bnOK, bnCancel})
        b->setMinimumWidth(80);
    bnOK->setDefault(true);
    buttons->addWidget(bnLast);
    buttons->addStretch();
    buttons->addWidget(bnOK);
    buttons->addWidget(bnCancel);
    top->addLayout(buttons);
    const std::pair<QWidget *, const char *> names[] = {
        {cbFileType, "cbFileType"}, {cbFileDir, "cbFileDir"}, {cbRangeStart, "cbRangeStart"},
        {cbRangeEnd, "cbRangeEnd"}, {lbEstSizeTitle, "lbEstSizeTitle"}, {lbEstSize, "lbEstSize"},
        {edSaveRangeTxt, "edSaveRangeTxt"}, {edRangeStartTxt, "edRangeStartTxt"}, {edRangeEndTxt, "edRangeEndTxt"},
        {edRangeStart, "edRangeStart"}, {edRangeEnd, "edRangeEnd"}, {wdSaveOption, "wdSaveOption"},
        {ckIncludeHeader, "ckIncludeHeader"}, {ckIncludeTime, "ckIncludeTime"}, {ckUseTimeS, "ckUseTimeS"},
        {ckIncludeTimeUnit, "ckIncludeTimeUnit"}, {ckSaveSettingOnly, "ckSaveSettingOnly"}, {bnBrowse, "bnBrowse"},
        {bnLast, "bnLast"}, {bnOK, "bnOK"}, {bnCancel, "bnCancel"}};
    // The object names equal the member names, so the widgets can be found by name from outside.
    for (const auto &n : names)
        n.first->setObjectName(QLatin1String(n.second));
}

// To be called once, after the lists have their first contents. The handler for the format also
// reloads the recent names; range and name changes need the refresh alone.
void SaveAsSettingDlg::connectForm()
{
    connect(cbFileType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SaveAsSettingDlg::on_cbFileType_currentIndexChanged);
    connect(cbRangeStart, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { refreshOptions(); });
    connect(cbRangeEnd, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { refreshOptions(); });
    // This signal covers typing as well as picking a recent name, and so keeps the OK button in
    // step with the field.
    connect(cbFileDir, &QComboBox::currentTextChanged, this, [this] { refreshOptions(); });
    connect(bnBrowse, &QPushButton::clicked, this, &SaveAsSettingDlg::on_bnBrowse_clicked);
    connect(bnOK, &QPushButton::clicked, this, &SaveAsSettingDlg::on_bnOK_clicked);
    connect(bnCancel, &QPushButton::clicked, this, &SaveAsSettingDlg::on_bnCancel_clicked);
    connect(bnLast, &QPushButton::clicked, this, &SaveAsSettingDlg::on_bnLast_clicked);
}

void SaveAsSettingDlg::refreshOptions()
{
    // Stays 0 for a protocol save or without an estimator, which keeps the size line hidden.
    qint64 bytes = 0;
    if (!m_fProtocol) {
        const int type = cbFileType->currentIndex();
        const int start = cbRangeStart->currentData().toInt(), end = cbRangeEnd->currentData().toInt();
        wdSaveOption->setVisible(TypeOf(type).options);
        if (m_estimate)
            bytes = m_estimate(type, start, end);
        // The unit text applies only to the waveform with report, and saving the settings alone
        // only to the plain waveform file.
        ckIncludeTimeUnit->setVisible(type == 5);
        ckSaveSettingOnly->setVisible(type == 0);
    }
    const bool show = bytes > kEstimateShownAbove;
    lbEstSizeTitle->setVisible(show);
    lbEstSize->setVisible(show);
    if (show)
        lbEstSize->setText(QString::number(double(bytes) / double(kEstimateShownAbove), 'g', 3) + QStringLiteral("GB"));
    // Only an empty name is stopped here; whether the folder exists is checked on OK.
    bnOK->setEnabled(!cbFileDir->currentText().isEmpty());
}

// Refills the name list for the current format and chooses the text to show. A path given to the
// constructor wins each time; otherwise it is the newest name when the dialog opens, and the name
// already in the field when the format changes.
void SaveAsSettingDlg::loadRecentFileNames(bool newestFirst)
{
    QStringList recent;
    LoadRecentFileList(RecentKey(cbFileType->currentIndex()), recent);
    // Read before the list is cleared, as clearing it also empties the field.
    const QString candidate = newestFirst && !recent.isEmpty() ? recent.first() : cbFileDir->currentText();
    // Keeps the clearing and refilling from starting a refresh at every step; the callers refresh
    // once afterwards.
    const QSignalBlocker hold(cbFileDir);
    cbFileDir->clear();
    cbFileDir->addItems(recent);
    cbFileDir->setEditText(m_strInitialPath.isEmpty() ? candidate : m_strInitialPath);
}

void SaveAsSettingDlg::on_cbFileType_currentIndexChanged(int)
{
    loadRecentFileNames(false);
    refreshOptions();
}

void SaveAsSettingDlg::on_bnBrowse_clicked()
{
    const int type = cbFileType->currentIndex();
    QString start = m_strInitialPath, filter = tr("ZUV files (*.MSW)");
    // Swaps the ending of the initial path for that of the format, or adds one where there is no
    // dot: run.MSW becomes run.vcd for format 6, and run becomes run.vcd as well.
    auto withExtension = [this](const char *ext) {
        const int dot = m_strInitialPath.lastIndexOf(QLatin1Char('.'));
        return (dot < 0 ? m_strInitialPath + QLatin1Char('.') : m_strInitialPath.left(dot + 1)) + QLatin1String(ext);
    };
    // Formats 0 and 5 and the protocol save keep the initial path and the MSW filter set above.
    if (!m_fProtocol && type != 0 && type != 5) {
        if (type == 1 || type == 2 || type == 3 || type == 6) {
            start = withExtension(type == 3 ? "m" : type == 6 ? "vcd" : "txt");
            filter = TypeText(type);
        } else {
            start = withExtension("bin");
            filter = QStringLiteral("Binary Data File (*.bin)");
        }
    }
    const QString name = modalDialogs().saveFileName(this, tr("Save file"), start, filter);
    // No name comes back when the user cancels, and the field then keeps its text.
    if (!name.isEmpty())
        cbFileDir->setEditText(name);
    refreshOptions();
}

// Fills the result fields first and checks the path afterwards, so they are written even when the
// path is refused; they count only once the dialog is accepted.
void SaveAsSettingDlg::on_bnOK_clicked()
{
    fileType = cbFileType->currentIndex();
    if (m_fProtocol) {
        rangeStart = edRangeStart->text().toInt();
        rangeEnd = edRangeEnd->text().toInt();
        // Record numbers can be put in order here, so 9 to 4 is returned as 4 to 9. Cursor choices
        // are returned as chosen, since the dialog knows the cursors' letters but not their
        // positions.
        if (rangeEnd < rangeStart)
            std::swap(rangeStart, rangeEnd);
    } else {
        rangeStart = cbRangeStart->currentData().toInt();
        rangeEnd = cbRangeEnd->currentData().toInt();
    }
    includeHeader = ckIncludeHeader->isChecked();
    includeTime = ckIncludeTime->isChecked();
    useSeconds = ckUseTimeS->isChecked();
    includeTimeUnit = ckIncludeTimeUnit->isChecked();
    settingsOnly = ckSaveSettingOnly->isChecked();
    fileName = cbFileDir->currentText();
    const QString ext = Extension(fileType);
    // A name typed as run is returned as run.MSW for format 0.
    if (!fileName.endsWith(ext))
        fileName += ext;
    // A bare name is refused too, since it does not say which folder it is meant for.
    const bool hasFolder = fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'));
    if (hasFolder && FolderOfPathExists(fileName)) {
        // Last settings and recent names are written only on this path, so a refused or cancelled
        // dialog leaves both as they were.
        saveLastSettings();
        saveRecentFileName();
        accept();
        return;
    }
    // After the warning the dialog stays open with everything entered, so the path can be
    // corrected. The box starts without standard buttons because its OK button is added by hand,
    // with its own icon and font.
    QMessageBox box(QMessageBox::Warning, tr("Save path not exist"), tr("The save path does not exist!"),
                    QMessageBox::NoButton, this);
    QPushButton *ok = box.addButton(tr("OK"), QMessageBox::AcceptRole);
    ok->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")));
    ok->setFont(QFont(QStringLiteral("Arial"), 9));
    modalDialogs().execMessageBox(box);
}

void SaveAsSettingDlg::on_bnCancel_clicked()
{
    reject();
}

// Writes the eight values under the keys of kLastKeys. It gives up silently when there is no
// settings file path or the file cannot be prepared, and the save itself goes on.
void SaveAsSettingDlg::saveLastSettings()
{
    if (m_strSettingsFile.isEmpty())
        return;
    EnvSettingsFile file;
    if (file.preparePath(m_strSettingsFile, 0) != 0)
        return;
    // The header and time column are stored reversed, 0 for checked, so that zeros stand for the
    // state in which the dialog opens. The ranges are stored as list positions, not as cursor
    // letters.
    const int values[] = {cbFileType->currentIndex(), cbRangeStart->currentIndex(), cbRangeEnd->currentIndex(),
                          ckIncludeHeader->isChecked() ? 0 : 1, ckIncludeTime->isChecked() ? 0 : 1,
                          ckUseTimeS->isChecked() ? 1 : 0, ckIncludeTimeUnit->isChecked() ? 1 : 0,
                          ckSaveSettingOnly->isChecked() ? 1 : 0};
    for (int i = 0; i < 8; ++i)
        file.writeInt(QLatin1String(kLastKeys[i]), values[i]);
}

void SaveAsSettingDlg::restoreLastSettings()
{
    if (m_strSettingsFile.isEmpty())
        return;
    EnvSettingsFile file;
    if (file.preparePath(m_strSettingsFile, 1) != 0)
        return;
    // The values start at zero, which stands for the first format, the whole buffer and the header
    // and time column included.
    int v[8] = {};
    for (int i = 0; i < 8; ++i)
        file.readInt(QLatin1String(kLastKeys[i]), v[i], 0);
    // These calls send the change signals, so the recent names, the visible options and the
    // estimate follow without a further call.
    cbFileType->setCurrentIndex(v[0]);
    // A stored position past the end of the present list leaves no selection; its data then reads
    // as 0, the same as the buffer's start or end.
    cbRangeStart->setCurrentIndex(v[1]);
    cbRangeEnd->setCurrentIndex(v[2]);
    ckIncludeHeader->setChecked(v[3] == 0);
    ckIncludeTime->setChecked(v[4] == 0);
    ckUseTimeS->setChecked(v[5] != 0);
    ckIncludeTimeUnit->setChecked(v[6] != 0);
    ckSaveSettingOnly->setChecked(v[7] != 0);
}

void SaveAsSettingDlg::on_bnLast_clicked()
{
    restoreLastSettings();
}

// Files the name under the current format's key. It runs only after the folder check, so names in
// folders that do not exist stay out of the list.
void SaveAsSettingDlg::saveRecentFileName()
{
    SaveRecentFileList(RecentKey(cbFileType->currentIndex()), cbFileDir->currentText());
}
