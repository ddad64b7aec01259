/*
 * Builds the save-as form in code, keeps the choices in one SAVEAS_SETTING record and, on OK,
 * checks the file name and stores the choices for the next time. Data runs in a loop: a widget's
 * signal reaches a slot, the slot writes the record, and updateControls or a narrower refresh
 * copies the record back into the widgets. The file type steers the rest, since it picks the
 * option page, the recent-name list and the extension, while a name with a picture extension can
 * change the type in turn. Moving a combo box emits its signal, so a refresh can re-enter the
 * slots; it ends once nothing moves any more.
 */
#include "apps/scopeapp/files/jobs/SaveAsSettingDlg.h"

#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/files/ScopeSettingKeys.h"
#include "apps/scopeapp/files/SettingsFiles.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/format/ScopeFormat.h"
#include "common/pictures/Pictures.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/ScopePaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using dso::keys::kSaveAsKeyCount;
using dso::keys::kSaveAsKeys;

namespace {

QFrame *hLine(QWidget *parent, const char *name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Hands back the pointer with its own type, so a widget can be created, named and stored in a
// member in one expression.
template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    return named(new QLabel(text, parent), name);
}

QCheckBox *check(QWidget *parent, const char *name, const QString &text)
{
    return named(new QCheckBox(text, parent), name);
}

// The extension the record's type writes: the image types each their own.
QString extensionFor(int fileType) { return saveopt::extensionOf(fileType); }

} // namespace

// The order matters: the form exists before its lists are filled, the lists are filled before
// their signals are connected, and the stored settings come last because they select rows in those
// lists. A null window is accepted and counts as one with no channels, decoders or reports.
SaveAsSettingDlg::SaveAsSettingDlg(WfmSubWnd *window, QWidget *parent)
    : QDialog(parent), pWindow(window), pSetting(new SAVEAS_SETTING)
{
    InitPictures();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    buildForm();

    // The row order is a contract: on_cbFileType_currentIndexChanged stores the row number as the
    // file type, and on_bnBrowse_clicked takes the last row to be the pictures. A row inserted in
    // the middle would shift the types of those after it.
    cbFileType->addItem(tr("DSO Files") + QStringLiteral(" (*%1)").arg(QStringLiteral(".MOW")));
    for (const char *entry :
         {"Text Data Files (*.txt)", "CSV (Comma Separated Values) Data Files (*.csv)",
          "CSV (Comma Separated Values) Report Files (*.csv)", "MATLAB Array Data Files (*.m)",
          "Open Document Text Report (*.odt)", "HTML Report (*.html)", "PDF Report (*.pdf)",
          "Waveform Images (*.bmp;*.png;*.jpg)"})
        cbFileType->addItem(QString::fromLatin1(entry));
    // The row number is stored as iRange and passed to sampleRange, and restoreLastSettings
    // accepts 0 to 2 to match these three rows.
    cbRange->addItems({tr("Entire Waveform"), tr("Screen Range"), tr("Cursor Range")});
    const QString mu(QChar(0x03BC));
    // Five time rows and three voltage rows match the limits used in restoreLastSettings; a new
    // row needs a higher limit there, or its stored number falls back to 0.
    cbTimeUnit->addItems({QStringLiteral("ps"), QStringLiteral("ns"), QStringLiteral("%1s").arg(mu),
                          QStringLiteral("ms"), QStringLiteral("s")});
    cbVoltageUnit->addItems({QStringLiteral("%1V").arg(mu), QStringLiteral("mV"), QStringLiteral("V")});

    // Hidden explicitly, so showing the dialog does not bring it back; updateControls changes its
    // checked and enabled state but not its visibility.
    ckInvertBackground->hide();
    const CtrlPanelParam s = pWindow ? pWindow->ctrlParam() : CtrlPanelParam();
    bool mathOn = false;
    for (const MathItem &m : s.listMathItem)
        mathOn = mathOn || m.bOn;
    const bool decoders = !s.listBus.isEmpty();
    ckIncludeMath->setVisible(mathOn);
    ckIncludeDecode->setVisible(decoders);
    // The heading and its rule disappear with the two boxes, so the report page does not show a
    // title over nothing.
    lbIncludeOptionHeader->setVisible(mathOn || decoders);
    line_10->setVisible(mathOn || decoders);

    // The lists were filled above; from here on the slots see every change.
    connect(cbFileType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SaveAsSettingDlg::on_cbFileType_currentIndexChanged);
    connect(cbRange, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SaveAsSettingDlg::on_cbRange_currentIndexChanged);
    connect(cbTimeUnit, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SaveAsSettingDlg::on_cbTimeUnit_currentIndexChanged);
    connect(cbVoltageUnit, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SaveAsSettingDlg::on_cbVoltageUnit_currentIndexChanged);
    connect(cbFileDir, &QComboBox::currentTextChanged, this, &SaveAsSettingDlg::on_cbFileDir_currentTextChanged);

    // The type must be restored before the recent names are loaded, because it selects which list
    // of names is read.
    restoreLastSettings();
    loadRecentFileNames();
    // Has to come before the final updateControls: this call sets the OK button by the report tabs
    // alone, and updateControls then decides again for the current file type. Without that last
    // pass, a window with no reports would leave OK disabled for a waveform file too.
    loadReportList();
    pSetting->fInvertBackground = false;
    updateControls();

    const QFont font = UserFont(-1);
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QLabel *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w) ||
            qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w))
            w->setFont(font);
    cbFileDir->setStyleSheet(QStringLiteral("font: %1pt \"%2\";").arg(font.pointSize()).arg(font.family()));
}

// The dialog owns the record. saveAsSetting returns a copy, so a caller's result outlives the
// dialog.
SaveAsSettingDlg::~SaveAsSettingDlg() { delete pSetting; }

// Creates the widgets and connects the buttons and check boxes; the combo boxes stay empty and
// unconnected until the constructor has filled them. The widget pointers are null before this
// runs.
void SaveAsSettingDlg::buildForm()
{
    setObjectName(QStringLiteral("SaveAsSettingDlg"));
    setWindowTitle(tr("Save As"));
    setWindowIcon(QIcon(QStringLiteral(":/Pic/res/WZK_Saveas.png")));
    resize(545, 696);
    setMinimumWidth(545);
    setMaximumHeight(696);
    setSizeGripEnabled(false);
    auto *top = new QVBoxLayout(this);

    auto *format = named(new QWidget(this), "wdSaveFileFormat");
    auto *fl = new QVBoxLayout(format);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addWidget(label(format, "label", tr("Select a file format")));
    fl->addWidget(hLine(format, "line"));
    cbFileType = named(new QComboBox(format), "cbFileType");
    fl->addWidget(cbFileType);
    auto *est = new QHBoxLayout;
    lbEstSizeTitle = label(format, "lbEstSizeTitle", tr("Estimated file size:"));
    lbEstSize = label(format, "lbEstSize", QStringLiteral("-"));
    lbEstSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    est->addWidget(lbEstSizeTitle);
    est->addWidget(lbEstSize, 1);
    fl->addLayout(est);
    top->addWidget(format);

    auto *name = named(new QWidget(this), "wdSaveFileName");
    auto *nl = new QVBoxLayout(name);
    nl->setContentsMargins(0, 0, 0, 0);
    nl->addWidget(label(name, "label_2", tr("Enter a file name or browse")));
    nl->addWidget(hLine(name, "line_2"));
    auto *row = new QHBoxLayout;
    cbFileDir = named(new QComboBox(name), "cbFileDir");
    cbFileDir->setEditable(true);
    // Pressing Enter in the field does not add the typed text to the drop-down list, which holds
    // the recent files.
    cbFileDir->setInsertPolicy(QComboBox::NoInsert);
    bnBrowse = named(new QToolButton(name), "bnBrowse");
    bnBrowse->setIcon(QIcon(QStringLiteral(":/Pic/res/FileBrowse32.png")));
    row->addWidget(cbFileDir, 1);
    row->addWidget(bnBrowse);
    nl->addLayout(row);
    top->addWidget(name);

    // The order in which pages are added gives their numbers, and updateControls selects them by
    // number, 0 to 5. A new page belongs at the end, or the numbers there must change too.
    swSaveOptions = named(new QStackedWidget(this), "swSaveOptions");
    // Page 0: the waveform file.
    auto *mow = named(new QWidget, "wdSaveMOW");
    auto *ml = new QVBoxLayout(mow);
    ml->addWidget(hLine(mow, "line_6"));
    ckSaveSettingOnly = check(mow, "ckSaveSettingOnly", tr("Save settings only (without waveform data)"));
    ml->addWidget(ckSaveSettingOnly);
    ml->addStretch();
    swSaveOptions->addWidget(mow);
    // Page 1: the data exports.
    auto *data = named(new QWidget, "wdSaveData");
    auto *dl = new QVBoxLayout(data);
    auto *sourceRow = new QHBoxLayout;
    sourceRow->addWidget(label(data, "lbWaveformSource", tr("Waveform source")));
    sourceRow->addStretch();
    bnSelectAll = named(new QPushButton(tr("Select All"), data), "bnSelectAll");
    bnDeselectAll = named(new QPushButton(tr("Deselect All"), data), "bnDeselectAll");
    sourceRow->addWidget(bnSelectAll);
    sourceRow->addWidget(bnDeselectAll);
    dl->addLayout(sourceRow);
    dl->addWidget(hLine(data, "line_8"));
    auto *grid = new QGridLayout;
    for (int k = 0; k < kChannelButtons; ++k) {
        // The label is padded to two digits and the buttons lie four to a row: k = 5 gives "CH 06"
        // with the object name bnCh6, in row 1, column 1, both counted from 0.
        bnCh[k] = new QPushButton(QStringLiteral("CH %1").arg(k + 1, 2, 10, QLatin1Char('0')), data);
        bnCh[k]->setObjectName(QStringLiteral("bnCh%1").arg(k + 1));
        bnCh[k]->setCheckable(true);
        grid->addWidget(bnCh[k], k / 4, k % 4);
        // The index is captured by value because the loop variable is gone when the click arrives.
        // It is also the channel's bit number in uiChSel.
        connect(bnCh[k], &QPushButton::clicked, this, [this, k] { onChannelClicked(k); });
    }
    dl->addLayout(grid);
    dl->addWidget(label(data, "lbSaveRangeHeader", tr("Save range")));
    dl->addWidget(hLine(data, "line_3"));
    cbRange = named(new QComboBox(data), "cbRange");
    dl->addWidget(cbRange);
    dl->addWidget(label(data, "label_6", tr("Save options")));
    dl->addWidget(hLine(data, "line_5"));
    ckIncludeTime = check(data, "ckIncludeTime", tr("Include timestamp"));
    ckIncludeHeader = check(data, "ckIncludeHeader", tr("Include information header"));
    ckIncludeUnit = check(data, "ckIncludeUnit", tr("Include unit text"));
    dl->addWidget(ckIncludeTime);
    dl->addWidget(ckIncludeHeader);
    dl->addWidget(ckIncludeUnit);
    dl->addWidget(label(data, "lbUnitHeader", tr("Units")));
    dl->addWidget(hLine(data, "line_7"));
    auto *units = new QHBoxLayout;
    units->addWidget(label(data, "label_4", tr("Time")));
    cbTimeUnit = named(new QComboBox(data), "cbTimeUnit");
    units->addWidget(cbTimeUnit, 1);
    units->addWidget(label(data, "label_5", tr("Voltage")));
    cbVoltageUnit = named(new QComboBox(data), "cbVoltageUnit");
    units->addWidget(cbVoltageUnit, 1);
    dl->addLayout(units);
    dl->addStretch();
    swSaveOptions->addWidget(data);
    // Page 2: pictures.
    auto *image = named(new QWidget, "wdSaveImage");
    auto *il = new QVBoxLayout(image);
    il->addWidget(label(image, "lbImageOptionHeader", tr("Save options")));
    il->addWidget(hLine(image, "line_9"));
    ckWaveformOnly = check(image, "ckWaveformOnly", tr("Waveforms only"));
    ckInvertBackground = check(image, "ckInvertBackground", tr("Inverted background color"));
    il->addWidget(ckWaveformOnly);
    il->addWidget(ckInvertBackground);
    il->addStretch();
    swSaveOptions->addWidget(image);
    // Page 3: reports.
    auto *report = named(new QWidget, "wdSaveReport");
    auto *rl = new QVBoxLayout(report);
    lbIncludeOptionHeader = label(report, "lbIncludeOptionHeader", tr("Include options"));
    line_10 = hLine(report, "line_10");
    ckIncludeMath = check(report, "ckIncludeMath", tr("Math Channel"));
    ckIncludeDecode = check(report, "ckIncludeDecode", tr("Decode report"));
    rl->addWidget(lbIncludeOptionHeader);
    rl->addWidget(line_10);
    rl->addWidget(ckIncludeMath);
    rl->addWidget(ckIncludeDecode);
    rl->addStretch();
    swSaveOptions->addWidget(report);
    // Page 4: the report-tab CSV.
    auto *csv = named(new QWidget, "wdSaveReportCsv");
    auto *cl = new QVBoxLayout(csv);
    cl->addWidget(label(csv, "lbImageOptionHeader_3", tr("Save options")));
    cl->addWidget(hLine(csv, "line_12"));
    auto *pick = new QHBoxLayout;
    pick->addWidget(label(csv, "lbSelectReport", tr("Select Report:")));
    cbReportIdx = named(new QComboBox(csv), "cbReportIdx");
    pick->addWidget(cbReportIdx, 1);
    cl->addLayout(pick);
    cl->addStretch();
    swSaveOptions->addWidget(csv);
    // Page 5 is empty and serves the file types that the switch in updateControls does not list.
    swSaveOptions->addWidget(named(new QWidget, "wdSaveNone"));
    top->addWidget(swSaveOptions, 1);

    lbWarning = label(this, "lbWarning", QString());
    lbWarning->setStyleSheet(QStringLiteral("QLabel {\n\tcolor:  #ff0000;\n}"));
    top->addWidget(lbWarning);
    top->addWidget(hLine(this, "line_4"));
    auto *buttons = new QHBoxLayout;
    // Makes the three bottom buttons alike. With auto-default off, Enter typed in another field
    // does not press them, and click focus keeps them out of the Tab order.
    auto button = [&](const char *objectName, const QString &text, const char *icon) {
        auto *b = named(new QPushButton(text, this), objectName);
        b->setIcon(QIcon(QLatin1String(icon)));
        b->setMinimumWidth(80);
        b->setFocusPolicy(Qt::ClickFocus);
        b->setAutoDefault(false);
        return b;
    };
    bnLast = button("bnLast", tr("Restore Last Settings"), ":/Pic/res/BtnDefault.png");
    bnOK = button("bnOK", tr("OK"), ":/Pic/res/BtnOK.png");
    bnCancel = button("bnCancel", tr("Cancel"), ":/Pic/res/BtnCancel.png");
    buttons->addWidget(bnLast);
    buttons->addStretch();
    buttons->addWidget(bnOK);
    buttons->addWidget(bnCancel);
    top->addLayout(buttons);

    // The slots are wired by hand although their names follow Qt's on_object_signal pattern.
    // Calling connectSlotsByName as well would connect them a second time and run them twice for
    // one signal.
    connect(bnBrowse, &QToolButton::clicked, this, &SaveAsSettingDlg::on_bnBrowse_clicked);
    connect(bnOK, &QPushButton::clicked, this, &SaveAsSettingDlg::on_bnOK_clicked);
    connect(bnCancel, &QPushButton::clicked, this, &SaveAsSettingDlg::on_bnCancel_clicked);
    connect(bnLast, &QPushButton::clicked, this, &SaveAsSettingDlg::on_bnLast_clicked);
    connect(bnSelectAll, &QPushButton::clicked, this, &SaveAsSettingDlg::on_bnSelectAll_clicked);
    connect(bnDeselectAll, &QPushButton::clicked, this, &SaveAsSettingDlg::on_bnDeselectAll_clicked);
    // Uses clicked rather than toggled, so the setChecked calls in updateControls do not come back
    // here as if the user had made a choice.
    connect(ckSaveSettingOnly, &QCheckBox::clicked, this, &SaveAsSettingDlg::on_ckSaveSettingOnly_clicked);
    connect(ckIncludeHeader, &QCheckBox::clicked, this, &SaveAsSettingDlg::on_ckIncludeHeader_clicked);
    connect(ckIncludeTime, &QCheckBox::clicked, this, &SaveAsSettingDlg::on_ckIncludeTime_clicked);
    connect(ckIncludeUnit, &QCheckBox::clicked, this, &SaveAsSettingDlg::on_ckIncludeUnit_clicked);
    connect(ckWaveformOnly, &QCheckBox::clicked, this, &SaveAsSettingDlg::on_ckWaveformOnly_clicked);
    connect(ckInvertBackground, &QCheckBox::clicked, this, &SaveAsSettingDlg::on_ckInvertBackground_clicked);
    connect(ckIncludeMath, &QCheckBox::clicked, this, &SaveAsSettingDlg::on_ckIncludeMath_clicked);
    connect(ckIncludeDecode, &QCheckBox::clicked, this, &SaveAsSettingDlg::on_ckIncludeDecode_clicked);
}

// Replaces the whole record and then refreshes the form. For auto-save the incoming strFilePath is
// taken as a folder and becomes a full template path in that folder.
void SaveAsSettingDlg::setSaveAsSetting(const SAVEAS_SETTING &setting, bool autoSave)
{
    *pSetting = setting;
    // Must be set before defaultFileName and updateControls run: the first picks the template text
    // by it, and the second can reach loadRecentFileNames, which leaves the name alone in
    // auto-save mode.
    fAutoSave = autoSave;
    if (autoSave) {
        cbFileType->setEnabled(false);
        cbFileDir->setEnabled(false);
        bnLast->hide();
        pSetting->strFilePath = defaultFileName(setting.strFilePath);
        // Without the blocker, clearing the field would send an empty text to
        // on_cbFileDir_currentTextChanged, which would wipe the strFilePath that is about to be
        // shown.
        const QSignalBlocker block(cbFileDir);
        cbFileDir->clear();
        cbFileDir->setEditText(pSetting->strFilePath);
    }
    updateControls();
}

// Joins the folder, the type's prefix, a time part and the type's extension, so the record's type
// must be right before the call. In auto-save mode the time part is the literal pattern text;
// otherwise it is the present moment, for example 20240305_140709 for 5 March 2024 at 14:07:09.
QString SaveAsSettingDlg::defaultFileName(const QString &folder) const
{
    const QString text = fAutoSave ? QStringLiteral("yyyyMMdd_HHmmss")
                                   : QStringLiteral("%1_%2").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")),
                                                                 QTime::currentTime().toString(QStringLiteral("HHmmss")));
    const QString dir = folder.isEmpty() ? resolveDocumentFolder() : folder;
    return dso::PathWithSlash(dir + QLatin1Char('/') + saveopt::namePrefixOf(pSetting->iFileType) + text +
                              extensionFor(pSetting->iFileType));
}

// Reads the stored numbers into the record without touching the widgets, so callers follow with
// loadRecentFileNames and updateControls. The file path and the report index are not among the
// stored values and stay as they are.
void SaveAsSettingDlg::restoreLastSettings()
{
    // The position in kSaveAsKeys gives each number its meaning, and storeLastSettings writes in
    // the same order. The two methods and the key table have to change together.
    int v[kSaveAsKeyCount] = {};
    for (int k = 0; k < kSaveAsKeyCount; ++k)
        LoadUserEnvInt(QLatin1String(kSaveAsKeys[k]), v[k], 0);
    // A file edited by hand may hold values no list has: they fall back to the first entry.
    auto within = [](int value, int count) { return value >= 0 && value < count ? value : 0; };
    SAVEAS_SETTING &s = *pSetting;
    s.iFileType = within(v[0], kSaveFileTypeCount);
    s.iRange = within(v[1], 3);
    const int channels = pWindow ? pWindow->channelCount() : 0;
    uint32_t sel = uint32_t(v[2]);
    // Drops the selection of channels this window does not have, within the 16 button bits. With 4
    // channels a stored 0xF3 becomes 0x03; without a window all 16 bits are cleared.
    for (int b = 0; b < 16; ++b)
        if (b >= channels)
            sel &= ~(1u << b);
    s.uiChSel = sel;
    // The header and time flags are stored inverted, 0 meaning on, so a stored 0 switches these
    // two on and the other flags off. storeLastSettings inverts them in the same way.
    s.fIncludeHeader = v[3] == 0;
    s.fIncludeTime = v[4] == 0;
    s.fIncludeUnit = v[5] != 0;
    s.fSettingOnly = v[6] != 0;
    s.iTimeUnit = within(v[7], 5);
    s.iVoltUnit = within(v[8], 3);
    s.fWaveformOnly = v[9] != 0;
    s.fInvertBackground = v[10] != 0;
    // Taken over whole: the slots and updateControls work on single bits, so bits this dialog does
    // not know survive being loaded and stored.
    s.iReportOption = v[11];
}

// Runs from on_bnOK_clicked after the checks have passed. The type comes from the record and not
// from the list, because one list row stands for the three picture types; the channels and report
// options also come from the record, as bit masks.
void SaveAsSettingDlg::storeLastSettings()
{
    const int v[kSaveAsKeyCount] = {pSetting->iFileType,
                                    cbRange->currentIndex(),
                                    int(pSetting->uiChSel),
                                    ckIncludeHeader->isChecked() ? 0 : 1,
                                    ckIncludeTime->isChecked() ? 0 : 1,
                                    ckIncludeUnit->isChecked() ? 1 : 0,
                                    ckSaveSettingOnly->isChecked() ? 1 : 0,
                                    cbTimeUnit->currentIndex(),
                                    cbVoltageUnit->currentIndex(),
                                    ckWaveformOnly->isChecked() ? 1 : 0,
                                    ckInvertBackground->isChecked() ? 1 : 0,
                                    pSetting->iReportOption};
    for (int k = 0; k < kSaveAsKeyCount; ++k)
        SaveUserEnvInt(QLatin1String(kSaveAsKeys[k]), v[k]);
}

// Refills the name field from the recent files of the type's list row, so the picture types share
// one list. The newest choice of type must already be in the record. Auto-save returns at once,
// since its name is a template and not a recent file.
void SaveAsSettingDlg::loadRecentFileNames()
{
    if (fAutoSave)
        return;
    QStringList files;
    LoadRecentFiles(QLatin1String(RecentFilePrefix(saveopt::listEntryOf(pSetting->iFileType))), files);
    files.removeAll(QString());
    // The first recent file is offered; with no usable entry a fresh default name in the document
    // folder takes its place.
    const QString shown = files.isEmpty() ? defaultFileName(QString()) : files.first();
    {
        // Clearing and refilling would otherwise report passing texts, an empty one among them, to
        // the text slot. The slot is called once by hand below with the final name.
        const QSignalBlocker block(cbFileDir);
        cbFileDir->clear();
        cbFileDir->addItems(files);
        cbFileDir->setCurrentText(shown);
    }
    // Stores the path and can also change the type: a first entry ending in .png makes the record
    // FILE_PNG. It runs updateControls too, so the form is already refreshed when this returns.
    on_cbFileDir_currentTextChanged(shown);
}

// Lists the window's report tabs except "FFT 1" and remembers the tab number behind each row, as
// the two differ once a tab is skipped. With tabs Measurement, FFT 1 and Notes the numbers are 0
// and 2, so row 1 means tab 2. It runs once, from the constructor.
void SaveAsSettingDlg::loadReportList()
{
    QStringList titles;
    QList<int> indices;
    if (QTabWidget *tabs = pWindow ? pWindow->reportTabs() : nullptr)
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).compare(QLatin1String("FFT 1"), Qt::CaseInsensitive) != 0) {
                titles << tabs->tabText(i);
                indices << i;
            }
    cbReportIdx->clear();
    if (!titles.isEmpty()) {
        lstReportIdx = indices;
        cbReportIdx->addItems(titles);
        cbReportIdx->setEnabled(true);
        bnOK->setEnabled(true);
    } else {
        // The empty list, not the placeholder row, is what tells updateControls that there is no
        // report to export.
        lstReportIdx.clear();
        cbReportIdx->addItem(QStringLiteral("Report Not Found!"));
        cbReportIdx->setEnabled(false);
        bnOK->setEnabled(false);
    }
}

// Copies the record into the widgets, picks the option page and decides whether OK is enabled. It
// holds a reference to the record, so changes made by slots that fire on the way are seen by the
// lines that follow.
void SaveAsSettingDlg::updateControls()
{
    SAVEAS_SETTING &s = *pSetting;
    // If the row moves, the signal re-enters through on_cbFileType_currentIndexChanged, which
    // stores the row, loads its recent names and calls this method again. That inner call finds
    // the row in place and emits nothing, which ends the recursion. A type without a row falls to
    // row 0.
    cbFileType->setCurrentIndex(std::max(0, saveopt::listEntryOf(s.iFileType)));
    cbRange->setCurrentIndex(s.iRange);
    ckIncludeHeader->setChecked(s.fIncludeHeader);
    ckIncludeTime->setChecked(s.fIncludeTime);
    ckIncludeUnit->setChecked(s.fIncludeUnit);
    ckSaveSettingOnly->setChecked(s.fSettingOnly);
    ckWaveformOnly->setChecked(s.fWaveformOnly);
    ckInvertBackground->setChecked(s.fInvertBackground);
    ckInvertBackground->setEnabled(s.fWaveformOnly);
    cbTimeUnit->setCurrentIndex(s.iTimeUnit);
    cbVoltageUnit->setCurrentIndex(s.iVoltUnit);
    ckIncludeMath->setChecked(s.iReportOption & REPORT_INC_MATH);
    ckIncludeDecode->setChecked(s.iReportOption & REPORT_INC_DECODE);

    // The starting values describe an unlisted type: the empty page, no size estimate and no
    // channel check. The cases below change just what differs; extra is a further condition for
    // OK, used by the report CSV, which needs at least one report.
    int page = 5;
    bool estimate = false, headerAndUnit = true, channels = false, extra = true;
    switch (s.iFileType) {
    case FILE_WFM: page = 0; break;
    case FILE_TXT:
    case FILE_CSV: page = 1; estimate = true; channels = true; break;
    case FILE_CSV_REPORT: page = 4; extra = !lstReportIdx.isEmpty(); break;
    case FILE_MATLAB: page = 1; estimate = true; headerAndUnit = false; channels = true; break;
    case FILE_ODT:
    case FILE_HTML:
    case FILE_PDF: page = 3; break;
    case FILE_BMP:
    case FILE_PNG:
    case FILE_JPG: page = 2; break;
    default: break;
    }
    swSaveOptions->setCurrentIndex(page);
    lbEstSizeTitle->setVisible(estimate);
    lbEstSize->setVisible(estimate);
    ckIncludeHeader->setVisible(headerAndUnit);
    ckIncludeUnit->setVisible(headerAndUnit);
    // The warning concerns the channel choice, so it must not linger after a change to a type
    // without channels.
    if (!channels) {
        lbWarning->clear();
        lbWarning->hide();
    }
    setOkEnabled(!cbFileDir->currentText().isEmpty() && extra);
    // The buttons are set first because the check reads them rather than the record. The size
    // estimate below counts them as well and so comes last.
    if (page == 1) {
        updateChannelButtons();
        checkChannelSelection();
    }
    updateEstimatedSize();
}

void SaveAsSettingDlg::setOkEnabled(bool enabled) { bnOK->setEnabled(enabled); }

// Shows one button per channel of the window and takes the checks from the record. A channel that
// is switched off gets a disabled button whose check is left as it was, and its bit in the record
// is not changed.
void SaveAsSettingDlg::updateChannelButtons()
{
    const CtrlPanelParam s = pWindow ? pWindow->ctrlParam() : CtrlPanelParam();
    const int channels = pWindow ? pWindow->channelCount() : 0;
    for (int k = 0; k < kChannelButtons; ++k) {
        QPushButton *b = bnCh[k];
        b->setVisible(k < channels);
        if (k >= channels)
            continue;
        if (!s.IsChannelOn(k)) {
            b->setEnabled(false);
            continue;
        }
        b->setEnabled(true);
        b->setChecked(pSetting->selectsChannel(k));
    }
}

// Looks at the buttons, not at uiChSel, so a bit set for a channel whose button is unchecked does
// not count as a source. Call it after updateChannelButtons.
void SaveAsSettingDlg::checkChannelSelection()
{
    bool any = false;
    for (QPushButton *b : bnCh)
        any = any || b->isChecked();
    if (any) {
        lbWarning->clear();
        lbWarning->hide();
        bnOK->setEnabled(true);
    } else {
        lbWarning->setText(QStringLiteral("Select AT LEAST one waveform source."));
        lbWarning->show();
        bnOK->setEnabled(false);
    }
}

// Estimates the size from the sample count N, the number of checked channel buttons C and the time
// flag t. The header flag and the units do not enter the formula, and types other than text, CSV
// and MATLAB give 0, with the label hidden by updateControls.
void SaveAsSettingDlg::updateEstimatedSize()
{
    const SAVEAS_SETTING &s = *pSetting;
    int64_t first = 0, last = 0;
    const int64_t N = pWindow ? pWindow->sampleRange(s.iRange, first, last) : 0;
    int64_t C = 0;
    for (QPushButton *b : bnCh)
        C += b->isChecked() ? 1 : 0;
    const int64_t t = s.fIncludeTime ? 1 : 0;
    // Removes the time share when no channel is checked, so that the estimate is 0 and not a
    // column of times alone.
    const int64_t any = C > 0 ? 1 : 0;
    const int64_t values = int64_t(9.5 * double(C) * double(N));
    int64_t size = 0;
    switch (s.iFileType) {
    case FILE_TXT:
    case FILE_CSV:
        // With N = 1000, two channels and time on: 1000 * (9 + 2 + 4) = 15000, plus 19000 for the
        // values, gives 34000 bytes. The max keeps the middle term from becoming -1 when neither a
        // channel nor the time is chosen.
        size = N * (9 * t * any + std::max<int64_t>(C + t - 1, 0) + 2 * C) + values;
        break;
    case FILE_MATLAB: {
        // Here d is the number of columns, time included, and 0 without a channel. With N = 1000,
        // two channels and time on, d is 3 and the size is 9000 + 19000 + 21 + 3000 + 6 = 31027
        // bytes.
        const int64_t d = C > 0 ? C + t : 0;
        size = 9 * t * any * N + values + 7 * d + d * N + 2 * d;
        break;
    }
    default: break;
    }
    lbEstSize->setText(dso::FormatByteSize(double(size), 2));
    update();
}

// ---- Slots.

void SaveAsSettingDlg::on_ckSaveSettingOnly_clicked() { pSetting->fSettingOnly = ckSaveSettingOnly->isChecked(); }

void SaveAsSettingDlg::on_ckIncludeHeader_clicked()
{
    pSetting->fIncludeHeader = ckIncludeHeader->isChecked();
    updateEstimatedSize();
}

void SaveAsSettingDlg::on_ckIncludeTime_clicked()
{
    pSetting->fIncludeTime = ckIncludeTime->isChecked();
    updateEstimatedSize();
}

void SaveAsSettingDlg::on_ckIncludeUnit_clicked()
{
    pSetting->fIncludeUnit = ckIncludeUnit->isChecked();
    updateEstimatedSize();
}

void SaveAsSettingDlg::on_ckWaveformOnly_clicked()
{
    pSetting->fWaveformOnly = ckWaveformOnly->isChecked();
    // The background choice can be changed only while "Waveforms only" is checked; updateControls
    // applies the same rule.
    ckInvertBackground->setEnabled(pSetting->fWaveformOnly);
    updateEstimatedSize();
}

void SaveAsSettingDlg::on_ckInvertBackground_clicked()
{
    pSetting->fInvertBackground = ckInvertBackground->isChecked();
}

// Changes its own bit of iReportOption and leaves the decode bit and the rest untouched.
void SaveAsSettingDlg::on_ckIncludeMath_clicked()
{
    if (ckIncludeMath->isChecked())
        pSetting->iReportOption |= REPORT_INC_MATH;
    else
        pSetting->iReportOption &= ~REPORT_INC_MATH;
}

void SaveAsSettingDlg::on_ckIncludeDecode_clicked()
{
    if (ckIncludeDecode->isChecked())
        pSetting->iReportOption |= REPORT_INC_DECODE;
    else
        pSetting->iReportOption &= ~REPORT_INC_DECODE;
}

void SaveAsSettingDlg::on_cbFileType_currentIndexChanged(int index)
{
    // Qt reports -1 when a combo box has no current row, which is not a file type.
    if (index < 0)
        return;
    // For the picture row this is a first guess; the name that loadRecentFileNames puts in the
    // field can then refine it by its extension.
    pSetting->iFileType = index;
    loadRecentFileNames();
    // Needed for auto-save, where loadRecentFileNames returns before it refreshes anything;
    // otherwise the form has already been refreshed once.
    updateControls();
}

void SaveAsSettingDlg::on_cbRange_currentIndexChanged(int index)
{
    pSetting->iRange = index;
    updateEstimatedSize();
}

void SaveAsSettingDlg::on_cbTimeUnit_currentIndexChanged(int index)
{
    pSetting->iTimeUnit = index;
    updateEstimatedSize();
}

void SaveAsSettingDlg::on_cbVoltageUnit_currentIndexChanged(int index)
{
    pSetting->iVoltUnit = index;
    updateEstimatedSize();
}

// Stores the name and lets a picture extension choose the type, since the list has a single row
// for the three. Case does not matter, so shot.PNG selects FILE_PNG; a name with another ending,
// .jpeg included, leaves the type as it is.
void SaveAsSettingDlg::on_cbFileDir_currentTextChanged(const QString &strFileDir)
{
    pSetting->strFilePath = strFileDir;
    const QString lower = strFileDir.toLower();
    if (lower.endsWith(QLatin1String(".bmp")))
        pSetting->iFileType = FILE_BMP;
    else if (lower.endsWith(QLatin1String(".png")))
        pSetting->iFileType = FILE_PNG;
    else if (lower.endsWith(QLatin1String(".jpg")))
        pSetting->iFileType = FILE_JPG;
    updateControls();
}

void SaveAsSettingDlg::on_bnLast_clicked()
{
    // Overwrites the choices made since the dialog opened. The type has to be back in the record
    // before the names are loaded for it.
    restoreLastSettings();
    loadRecentFileNames();
    updateControls();
}

// The button has already toggled when clicked arrives, so its new state is copied to the bit:
// checking button 4 sets 0x10. The range check protects the array and the shift, as the slot is
// public.
void SaveAsSettingDlg::onChannelClicked(int button)
{
    if (button < 0 || button >= kChannelButtons)
        return;
    if (bnCh[button]->isChecked())
        pSetting->uiChSel |= 1u << button;
    else
        pSetting->uiChSel &= ~(1u << button);
    checkChannelSelection();
    updateEstimatedSize();
}

// Sets the bits in the record first and lets updateChannelButtons carry them to the buttons of the
// channels that are on.
void SaveAsSettingDlg::on_bnSelectAll_clicked()
{
    int n = 0;
    // isVisibleTo ignores whether the dialog itself is on screen but does respect the page, so the
    // count is 0 while another page is current. updateChannelButtons hides from the channel count
    // upwards, so the n visible buttons are bits 0 to n - 1; four of them give 0x0F.
    for (QPushButton *b : bnCh)
        n += b->isVisibleTo(this) ? 1 : 0;
    for (int k = 0; k < n; ++k)
        pSetting->uiChSel |= 1u << k;
    updateChannelButtons();
    checkChannelSelection();
    updateEstimatedSize();
}

// The counterpart of on_bnSelectAll_clicked: it clears the bits of the visible buttons and leaves
// higher bits alone. If no button remains checked, checkChannelSelection shows the warning and
// disables OK.
void SaveAsSettingDlg::on_bnDeselectAll_clicked()
{
    int n = 0;
    for (QPushButton *b : bnCh)
        n += b->isVisibleTo(this) ? 1 : 0;
    for (int k = 0; k < n; ++k)
        pSetting->uiChSel &= ~(1u << k);
    updateChannelButtons();
    checkChannelSelection();
    updateEstimatedSize();
}

void SaveAsSettingDlg::on_bnCancel_clicked() { reject(); }

void SaveAsSettingDlg::on_bnBrowse_clicked()
{
    const bool images = cbFileType->currentIndex() == kSaveFileListEntries - 1;
    // For the other types the row's text doubles as the filter, so the pattern in its brackets has
    // a second use beyond display.
    const QString filter = images ? QStringLiteral("Bitmap Images (*.bmp);;Portable Network Graphics (*.png);;JPG Images (*.jpg)")
                                  : cbFileType->currentText();
    // With recent files in the list a new time-stamped name is offered, so browsing does not start
    // from an old file; with an empty list the field's own text is used.
    const QString offered = cbFileDir->count() > 0 ? defaultFileName(QString()) : cbFileDir->currentText();
    // Preselects the filter that fits the offered extension. The strings must equal the parts of
    // the filter above for the file dialog to find them.
    QString selected;
    if (images) {
        if (offered.endsWith(QLatin1String(".bmp")))
            selected = QStringLiteral("Bitmap Images (*.bmp)");
        else if (offered.endsWith(QLatin1String(".png")))
            selected = QStringLiteral("Portable Network Graphics (*.png)");
        else if (offered.endsWith(QLatin1String(".jpg")))
            selected = QStringLiteral("JPG Images (*.jpg)");
    }
    // The file dialog's own overwrite question is turned off because on_bnOK_clicked asks it,
    // which also covers names typed by hand.
    const QString chosen = modalDialogs().saveFileName(this, tr("Select Save File Path"), offered, filter, &selected,
                                                       QFileDialog::DontConfirmOverwrite);
    // An empty result means the user cancelled, and the old name stays. Otherwise setting the text
    // runs the text slot, which updates the path and perhaps the picture type.
    if (!chosen.isEmpty())
        cbFileDir->setCurrentText(dso::PathWithSlash(chosen));
}

// Completes and checks the name, and closes the dialog only when the checks pass; an early return
// leaves it open with the user's input intact. No file is created here.
void SaveAsSettingDlg::on_bnOK_clicked()
{
    QString name = cbFileDir->currentText();
    const QString extension = extensionFor(pSetting->iFileType);
    // Adds the extension unless the name ends in it in any case: data.TXT stays as it is for a
    // text file, while run.csv becomes run.csv.txt. This precedes the existence check, so that the
    // question is about the final name.
    if (!name.endsWith(extension, Qt::CaseInsensitive))
        name += extension;
    if (QFile::exists(name)) {
        const QString text = name + QLatin1Char(' ') + tr("already exists.") + QStringLiteral("\r\n") +
                             tr("Do you want to replace it") + QStringLiteral("?");
        // Only the first button, Yes, lets the save go on; other results return to the form.
        if (ShowJxMessageBox(tr("Confirm Save As"), text, 2, tr("Yes"), tr("No"), this) != 1)
            return;
    }
    if (pSetting->iFileType == FILE_CSV_REPORT)
        pSetting->iReportIdx = lstReportIdx.value(cbReportIdx->currentIndex(), 0);
    if (!FolderOfPathExists(name)) {
        ShowJxMessageBox(tr("Save Path Error"), tr("The save path does not exist") + QStringLiteral("!"), 2, tr("OK"),
                         QString(), this);
        return;
    }
    pSetting->strFilePath = name;
    // An auto-save row must not replace the remembered choices of the normal dialog, and its
    // template name must not appear among the recent files.
    if (!fAutoSave) {
        storeLastSettings();
        AddRecentFile(QLatin1String(RecentFilePrefix(saveopt::listEntryOf(pSetting->iFileType))), name);
    }
    accept();
}
