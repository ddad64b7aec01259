/*
 * Asks for the settings of a pattern-generator export on two pages, the first for model, file and
 * range, the second for clock and conversion. The chosen model row drives the rest: which clocks
 * are listed, which idle options show and which file extension applies. The constructor sets the
 * defaults before it connects the signals and then calls the refresh methods itself. Nothing is
 * exported here; the caller reads the choices through the getters at the end once the dialog is
 * accepted.
 */
#include "apps/mixscope/files/pattern/PGVExpWizard.h"

#include "apps/mixscope/services/project/RecentFileList.h"
#include "core/format/TimeFormat.h"
#include "core/format/UnitFormat.h"
#include "core/seams/ModalDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Codes the data-generator writers record; the two formats of one generator share one.
constexpr GeneratorModel kModels[kGeneratorModels] = {
    {"LX-A1", 100000000, 64000, 16, 0, 0},
    {"LX-A2", 100000000, 512000, 16, 0, 0},
    {"LX-A2+", 200000000, 512000, 16, 0, 0},
    {"QM-7 (64k)", 100000000, 64000, 50, 0, 0},
    {"QM-7 (512k)", 100000000, 512000, 50, 0, 0},
    {"VR-9/VR-6 (256M,  DGV Format)", 2400000000ull, 256000000, 128, 1, 0x5609},
    {"VR-9/VR-6 (256M,  DGW Format)", 2400000000ull, 256000000, 128, 1, 0x5609},
    {"ZN-1(512k,  DGW Format)", 100000000, 512000, 8, 6, 0x7A01},
    {"ZN-2(1024k, DGW Format)", 200000000, 1024000, 16, 6, 0x7A02},
    {"ZN-3(256M,  DGW Format)", 200000000, 256000000, 16, 6, 0x7A03},
};

// Ordered from fast to slow, so the first entry a model accepts is its fastest clock, which
// fillWorkFrequencies uses as its fallback.
constexpr qint64 kWorkFrequencies[] = {4800000000, 4000000000, 2400000000, 2000000000, 1000000000, 500000000,
                                       250000000, 200000000, 100000000, 50000000, 20000000, 10000000,
                                       5000000, 2000000, 1000000, 500000, 200000, 100000,
                                       50000, 20000, 10000};
constexpr qint64 kOneDecimalClock = 2400000000;
constexpr qint64 kIdleOptionsLimit = 300000000;
constexpr int kDefaultRow = 2;
// Index of "Device Limitation" in the end list, after "Buffer End" and six cursors. It must move
// if fillRangeLists gains or loses an item.
constexpr int kDeviceLimitItem = 7;
const char kRecentList[] = "ExportPGV";

// The models stop at 2.4 GHz, so of the clocks shown this is the one that needs a decimal.
QString ClockText(double hz)
{
    return FormatFrequency(hz, qint64(hz) == kOneDecimalClock ? 1 : 0);
}

// The label has no parent yet; the layout it is added to gives it one.
QLabel *Heading(const QString &text)
{
    auto *label = new QLabel(text);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

// A row out of range, such as the -1 of a combo box without a selection, falls back to the first
// model, so the reference is always valid.
const GeneratorModel &GeneratorModelRow(int row)
{
    return kModels[row >= 0 && row < kGeneratorModels ? row : 0];
}

PGVExpWizard::PGVExpWizard(qint64 sampleRate, const CURSOR_INFO *cursors, QWidget *parent)
    : QDialog(parent), m_i64SampleRate(sampleRate)
{
    // The positions are copied, so later cursor moves do not change an open dialog.
    if (cursors)
        m_cursors = *cursors;
    buildWidgets();
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    stackedWidget->setCurrentIndex(0);
    lbSampleRate->setText(FormatFrequency(double(sampleRate), 1));
    fillModelList();
    raUseIdleCmp->setChecked(true);
    spIdleConv->setValue(10);
    raTimestamp->setVisible(false);
    raRealSample->setChecked(true);
    ckRepeat->setChecked(true);
    cbModel->setCurrentIndex(kDefaultRow);
    fillRangeLists();
    // A negative row means the model selected in cbModel, which therefore has to be set first.
    fillWorkFrequencies(-1);
    hideChannelRemapping();
    // Connected after the defaults are in place, so the handlers do not run for the preset above;
    // the calls below do their work once.
    connect(cbModel, qOverload<int>(&QComboBox::currentIndexChanged), this, &PGVExpWizard::on_PGModelSelChanged);
    // clicked is sent for the user's choice but not for setChecked, so code that checks these
    // buttons must refresh the text itself.
    connect(raRealSample, &QRadioButton::clicked, this, &PGVExpWizard::on_ConvertMethodChanged);
    connect(raSlowerSig, &QRadioButton::clicked, this, &PGVExpWizard::on_ConvertMethodChanged);
    connect(cbWorkFreq, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PGVExpWizard::on_cbWorkFreq_currentIndexChanged);
    connect(bnNext, &QPushButton::clicked, this, &PGVExpWizard::on_bnNext_clicked);
    connect(bnPrevious, &QPushButton::clicked, this, &PGVExpWizard::on_bnPrevious_clicked);
    connect(bnCancel, &QPushButton::clicked, this, &PGVExpWizard::on_bnCancel_clicked);
    connect(bnBrowse, &QPushButton::clicked, this, &PGVExpWizard::on_bnBrowse_clicked);
    showModelInfo(-1);
    // The options follow the preselected clock from the start, not only after a change.
    updateConvertOptions();
    // Comes after the options, which may switch back to raRealSample, and the text depends on that
    // button.
    showConvertInfo();
    updateButtons();
    QStringList recent;
    LoadRecentFileList(QString::fromLatin1(kRecentList), recent);
    for (const QString &path : recent)
        cbFileDir->addItem(path);
    if (!recent.isEmpty())
        cbFileDir->setEditText(recent.first());
}

// Creates the widgets and layouts without reading any setting; the widgets get their parents when
// the layouts are installed. It must run before anything else touches a member widget.
void PGVExpWizard::buildWidgets()
{
    setWindowTitle(tr("DG/PG File Export Setting Wizard"));
    setWindowIcon(QIcon(QStringLiteral(":/icon/res/CVT_DG.png")));
    resize(486, 477);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    auto *p1 = new QVBoxLayout(page);
    p1->addWidget(Heading(tr("Select DG/PG Model")));
    cbModel = new QComboBox;
    lbModelInfo = new QLabel;
    p1->addWidget(cbModel);
    p1->addWidget(lbModelInfo);
    p1->addWidget(Heading(tr("Enter a file name or browse")));
    auto *fileRow = new QHBoxLayout;
    cbFileDir = new QComboBox;
    cbFileDir->setEditable(true);
    cbFileDir->setFont(QFont(QStringLiteral("Arial"), 9));
    cbFileDir->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bnBrowse = new QPushButton;
    bnBrowse->setIcon(QIcon(QStringLiteral(":/icon/res/FileBrowse32.png")));
    bnBrowse->setText(QStringLiteral("..."));
    fileRow->addWidget(cbFileDir);
    fileRow->addWidget(bnBrowse);
    p1->addLayout(fileRow);
    p1->addWidget(Heading(tr("Save range")));
    auto *range = new QGridLayout;
    cbRangeStart = new QComboBox;
    cbRangeEnd = new QComboBox;
    range->addWidget(new QLabel(tr("From")), 0, 0);
    range->addWidget(cbRangeStart, 0, 1);
    range->addWidget(new QLabel(tr("To")), 1, 0);
    range->addWidget(cbRangeEnd, 1, 1);
    p1->addLayout(range);
    auto *remap = new QHBoxLayout;
    lbChRemap = new QLabel(tr("Channel Remapping"));
    lineChRemap = new QLineEdit;
    cbChRemapping = new QComboBox;
    wdChRemap = new QWidget;
    remap->addWidget(lbChRemap);
    remap->addWidget(lineChRemap);
    remap->addWidget(cbChRemapping);
    remap->addWidget(wdChRemap);
    p1->addLayout(remap);
    ckRepeat = new QCheckBox(tr("Repeat output"));
    p1->addWidget(ckRepeat);
    p1->addStretch();
    stackedWidget->addWidget(page);

    auto *page2 = new QWidget;
    page2->setObjectName(QStringLiteral("page_2"));
    auto *p2 = new QVBoxLayout(page2);
    lbModelSelected = new QLabel;
    p2->addWidget(lbModelSelected);
    p2->addWidget(Heading(tr("DG/PG Working Frequency")));
    auto *freq = new QGridLayout;
    lbSampleRate = new QLabel;
    cbWorkFreq = new QComboBox;
    freq->addWidget(new QLabel(tr("Current LA Sampling Rate")), 0, 0);
    freq->addWidget(lbSampleRate, 0, 1);
    freq->addWidget(new QLabel(tr("DG/PG Working Frequency")), 1, 0);
    freq->addWidget(cbWorkFreq, 1, 1);
    p2->addLayout(freq);
    p2->addWidget(Heading(tr("Idle Convert Method")));
    // Radio buttons exclude each other within one parent, so each of the two sets needs a
    // container of its own. Otherwise choosing an idle method would clear the waveform method.
    auto *idleGroup = new QWidget;
    auto *idle = new QVBoxLayout(idleGroup);
    idle->setContentsMargins(0, 0, 0, 0);
    raNoIdleCmp = new QRadioButton(tr("Conventional format"));
    raTimestamp = new QRadioButton(tr("Timestamped format"));
    raUseIdleCmp = new QRadioButton(tr("Convert to LOOP when idle time >="));
    spIdleConv = new QSpinBox;
    spIdleConv->setRange(0, 1000000);
    lbIdleCvt = new QLabel(tr("us"));
    // A nested layout does not change the parent: this button still belongs to idleGroup and
    // excludes the other two.
    auto *loopRow = new QHBoxLayout;
    loopRow->addWidget(raUseIdleCmp);
    loopRow->addWidget(spIdleConv);
    loopRow->addWidget(lbIdleCvt);
    loopRow->addStretch();
    idle->addWidget(raNoIdleCmp);
    idle->addWidget(raTimestamp);
    idle->addLayout(loopRow);
    lbCmdResource = new QLabel(tr("Command resource limitation: 8000 resources"));
    idle->addWidget(lbCmdResource);
    p2->addWidget(idleGroup);
    p2->addWidget(Heading(tr("Waveform Convert Method")));
    auto *convertGroup = new QWidget;
    auto *convert = new QVBoxLayout(convertGroup);
    convert->setContentsMargins(0, 0, 0, 0);
    raRealSample = new QRadioButton(tr("Real time sampling by Working Frequency"));
    raSlowerSig = new QRadioButton(tr("Convert waveform to slower speed"));
    lbConvertInfo = new QLabel;
    lbConvertInfo->setWordWrap(true);
    convert->addWidget(raRealSample);
    convert->addWidget(raSlowerSig);
    convert->addWidget(lbConvertInfo);
    p2->addWidget(convertGroup);
    p2->addStretch();
    stackedWidget->addWidget(page2);

    bnPrevious = new QPushButton;
    bnNext = new QPushButton;
    bnCancel = new QPushButton(tr("Cancel"));
    bnNext->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnPrevious);
    buttons->addWidget(bnNext);
    buttons->addWidget(bnCancel);
    auto *top = new QVBoxLayout(this);
    top->addWidget(stackedWidget);
    top->addLayout(buttons);
    const QList<QWidget *> named = {bnPrevious, bnNext, bnCancel, bnBrowse, cbModel, cbFileDir, cbRangeStart,
                                    cbRangeEnd, cbWorkFreq, cbChRemapping, lbModelInfo, lbModelSelected,
                                    lbSampleRate, lbIdleCvt, lbCmdResource, lbConvertInfo, lbChRemap, lineChRemap,
                                    wdChRemap, ckRepeat, raNoIdleCmp, raTimestamp, raUseIdleCmp, raRealSample,
                                    raSlowerSig, spIdleConv};
    // Paired with the list above by position, so a widget added to one must be added at the same
    // place in the other.
    const char *const names[] = {"bnPrevious", "bnNext", "bnCancel", "bnBrowse", "cbModel", "cbFileDir",
                                 "cbRangeStart", "cbRangeEnd", "cbWorkFreq", "cbChRemapping", "lbModelInfo",
                                 "lbModelSelected", "lbSampleRate", "lbIdleCvt", "lbCmdResource", "lbConvertInfo",
                                 "lbChRemap", "lineChRemap", "wdChRemap", "ckRepeat", "raNoIdleCmp", "raTimestamp",
                                 "raUseIdleCmp", "raRealSample", "raSlowerSig", "spIdleConv"};
    for (int i = 0; i < named.size(); ++i)
        named[i]->setObjectName(QLatin1String(names[i]));
}

// Each item carries its table row as data, which modelRow returns. Rows 5 and 6 onwards also
// decide the file format, so reordering kModels means changing those checks too.
void PGVExpWizard::fillModelList()
{
    cbModel->clear();
    for (int i = 0; i < kGeneratorModels; ++i)
        cbModel->addItem(QString::fromLatin1(kModels[i].name), i);
}

// Both lists put the cursors at items 1 to 6, the numbering cursorPosition expects. The end list
// has one more item, which is preselected.
void PGVExpWizard::fillRangeLists()
{
    const QStringList cursors = {tr("Cursor T"), tr("Cursor A"), tr("Cursor B"), tr("Cursor C"), tr("Cursor D"),
                                 tr("Cursor E")};
    cbRangeStart->clear();
    cbRangeStart->addItem(tr("Buffer Start"));
    cbRangeStart->addItems(cursors);
    cbRangeEnd->clear();
    cbRangeEnd->addItem(tr("Buffer End"));
    cbRangeEnd->addItems(cursors);
    cbRangeEnd->addItem(tr("Device Limitation"));
    cbRangeEnd->setCurrentIndex(kDeviceLimitItem);
}

// Lists the clocks the model can reach and preselects the sample rate if it is among them. With a
// 200 MHz model and a 100 MHz capture the list starts 200, 100 and item 1 is chosen; for a 500 MHz
// capture nothing matches and item 0, 200 MHz, stays.
void PGVExpWizard::fillWorkFrequencies(int row)
{
    const GeneratorModel &m = GeneratorModelRow(row < 0 ? cbModel->currentIndex() : row);
    // Keeps the change handler from running while the list is empty or half filled. Callers must
    // therefore refresh the options and the text afterwards.
    const QSignalBlocker hold(cbWorkFreq);
    cbWorkFreq->clear();
    int current = 0;
    for (qint64 f : kWorkFrequencies) {
        if (uint64_t(f) > m.maxClock)
            continue;
        if (m.maxClock >= uint64_t(m_i64SampleRate) && f == m_i64SampleRate)
            current = cbWorkFreq->count();
        // The clock is stored as a 64-bit number, since 2400000000 does not fit a signed 32-bit
        // one.
        cbWorkFreq->addItem(ClockText(double(f)), f);
    }
    cbWorkFreq->setCurrentIndex(current);
}

void PGVExpWizard::showModelInfo(int row)
{
    const GeneratorModel &m = GeneratorModelRow(row < 0 ? cbModel->currentIndex() : row);
    lbModelInfo->setText(tr("Max. Operating Clock: %1\nMemory Depth: %2k")
                             .arg(ClockText(double(m.maxClock)))
                             .arg(m.depth / 1000));
    lbModelSelected->setText(QString::fromLatin1(m.name));
    hideChannelRemapping();
    // kind is a set of bits: 4 selects the Hold wording and 2 shows the command limit. The models
    // of kind 6 have both, those of kind 0 or 1 neither.
    raUseIdleCmp->setText((m.kind & 4) ? tr("Convert to Hold Command when idle time >=")
                                       : tr("Convert to Loop when idle time >="));
    lbCmdResource->setVisible((m.kind & 2) != 0);
}

// The clock list is refilled first, because the options and the text below are worked out from the
// selected clock.
void PGVExpWizard::on_PGModelSelChanged(int iCurIdx)
{
    fillWorkFrequencies(iCurIdx);
    showModelInfo(iCurIdx);
    const bool dataGenerator = (GeneratorModelRow(iCurIdx).kind & 1) != 0;
    // The method must move before its button is hidden, as a hidden button can stay checked and
    // the getters would still report it. A data generator always gets the timestamped form here;
    // leaving one changes to the idle conversion, and other choices are kept.
    if (raTimestamp->isChecked() || dataGenerator)
        (dataGenerator ? raTimestamp : raUseIdleCmp)->setChecked(true);
    raUseIdleCmp->setVisible(!dataGenerator);
    spIdleConv->setVisible(!dataGenerator);
    lbIdleCvt->setVisible(!dataGenerator);
    raTimestamp->setVisible(dataGenerator);
    // May override the method just set: a 2.4 GHz clock is above the 300 MHz limit, so the
    // conventional form is checked instead.
    updateConvertOptions();
    showConvertInfo();
}

// Applies the limits of the selected clock. Above 300 MHz only the conventional idle form is left,
// and it stays selected when a slower clock is chosen later. The waveform method is a choice only
// when the clock is below the sample rate, for example 200 MHz for a 500 MHz capture.
void PGVExpWizard::updateConvertOptions()
{
    const qint64 f = workFrequency();
    const bool fast = f > kIdleOptionsLimit;
    if (fast)
        raNoIdleCmp->setChecked(true);
    raTimestamp->setEnabled(!fast);
    raUseIdleCmp->setEnabled(!fast);
    const bool slower = f < m_i64SampleRate;
    lbConvertInfo->setVisible(slower);
    raRealSample->setEnabled(slower);
    raSlowerSig->setEnabled(slower);
    // Without this, isSlowerSpeed could go on returning true from a disabled button.
    if (!slower)
        raRealSample->setChecked(true);
}

void PGVExpWizard::showConvertInfo()
{
    const qint64 f = workFrequency();
    // With no clock selected the value is 0, and both branches divide by it.
    if (f <= 0)
        return;
    if (raSlowerSig->isChecked()) {
        // A 500 MHz capture put out at 100 MHz gives 1/5; the division is in whole numbers.
        lbConvertInfo->setText(tr("Convert ratio:    1/%1 speed to origin signals").arg(m_i64SampleRate / f));
        lbConvertInfo->setStyleSheet(QString());
    } else {
        // The clock's period in picoseconds: 1000000000000 / 200000000 gives 5000 for 200 MHz.
        lbConvertInfo->setText(tr("Signals smaller than %1 might be lost during the convertion!")
                                   .arg(FormatTimeValue(double(1000000000000LL / f), 3, false)));
        lbConvertInfo->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    }
}

void PGVExpWizard::on_ConvertMethodChanged()
{
    showConvertInfo();
}

// The text may be set before the options, because updateConvertOptions changes the waveform method
// only when it also hides this text.
void PGVExpWizard::on_cbWorkFreq_currentIndexChanged(int)
{
    showConvertInfo();
    updateConvertOptions();
}

// Offers the file type that belongs to the model row: PGV for rows 0 to 4, DGV for row 5 and DGW
// from row 6. A path typed straight into the field does not pass through here, so fileName returns
// it as it stands.
void PGVExpWizard::on_bnBrowse_clicked()
{
    const int id = modelRow();
    QString initial = QStringLiteral("*.PGV"), filter = tr("PG Vector Files(.PGV)"), ext = QStringLiteral(".PGV");
    if (id == 5) {
        initial = QStringLiteral("*.DGV");
        filter = tr("DG Vector Files(.DGV)");
        ext = QStringLiteral(".DGV");
    } else if (id >= 6) {
        initial = QStringLiteral("*.DGW");
        filter = tr("DG Waveform Files(.DGW)");
        ext = QStringLiteral(".DGW");
    }
    QString name = modalDialogs().saveFileName(this, tr("Save file"), initial, filter);
    // An empty name means the user cancelled, and the path already entered is kept.
    if (name.isEmpty())
        return;
    if (!name.endsWith(ext))
        name += ext;
    cbFileDir->setEditText(name);
}

// Works from the current page alone, so it has to be called after each page change.
void PGVExpWizard::updateButtons()
{
    const int page = stackedWidget->currentIndex();
    const bool last = page == stackedWidget->count() - 1;
    bnNext->setText(last ? tr("Finish") : tr("Next") + QStringLiteral(" >"));
    bnPrevious->setText(QStringLiteral("< ") + tr("Previous"));
    bnPrevious->setEnabled(page > 0);
}

// Moves to the next page or, on the last one, finishes. An empty path brings a warning and leaves
// the dialog open on that page.
void PGVExpWizard::on_bnNext_clicked()
{
    const int page = stackedWidget->currentIndex();
    if (page < stackedWidget->count() - 1) {
        stackedWidget->setCurrentIndex(page + 1);
    } else if (cbFileDir->currentText().isEmpty()) {
        QMessageBox box(QMessageBox::Warning, tr("Error"), tr("File directory is empty!"), QMessageBox::Ok, this);
        modalDialogs().execMessageBox(box);
    } else {
        // Saved only on the way to accept, so a cancelled dialog leaves the recent list unchanged.
        SaveRecentFileList(QString::fromLatin1(kRecentList), cbFileDir->currentText());
        accept();
    }
    updateButtons();
}

void PGVExpWizard::on_bnPrevious_clicked()
{
    if (stackedWidget->currentIndex() > 0)
        stackedWidget->setCurrentIndex(stackedWidget->currentIndex() - 1);
    updateButtons();
}

void PGVExpWizard::on_bnCancel_clicked()
{
    reject();
}

// The remapping row is built but kept out of sight; showModelInfo calls this again for each model
// change.
void PGVExpWizard::hideChannelRemapping()
{
    for (QWidget *w : {static_cast<QWidget *>(lbChRemap), static_cast<QWidget *>(lineChRemap),
                       static_cast<QWidget *>(cbChRemapping), wdChRemap})
        w->setVisible(false);
}

// item must be from 1 to 6, because item - 1 indexes the table; rangeStart and rangeEnd handle
// other values before they call. Item 2, Cursor A, reads slot 0, and item 1, Cursor T, reads slot
// 19.
quint64 PGVExpWizard::cursorPosition(int item) const
{
    // Items 1 to 6: T, A, B, C, D, E.
    static const int kCursor[] = {19, 0, 1, 2, 3, 4};
    return quint64(m_cursors.i64Position[kCursor[item - 1]]);
}

QString PGVExpWizard::fileName() const { return cbFileDir->currentText(); }
int PGVExpWizard::modelRow() const { return cbModel->currentData().toInt(); }
// Gives the model's memory depth only for "Device Limitation" and 0 for other ends. rangeEnd
// leaves the end open for that item, so the two have to be read together.
int PGVExpWizard::deviceLimit() const
{
    return cbRangeEnd->currentIndex() == kDeviceLimitItem ? GeneratorModelRow(modelRow()).depth : 0;
}
qint64 PGVExpWizard::workFrequency() const { return cbWorkFreq->currentData().toLongLong(); }
int PGVExpWizard::modelChannels() const { return GeneratorModelRow(modelRow()).channels; }
quint64 PGVExpWizard::rangeStart() const
{
    const int i = cbRangeStart->currentIndex();
    return i <= 0 ? 0 : cursorPosition(i);
}
// The largest 64-bit value stands for an open end, both for "Buffer End" and for the device limit.
quint64 PGVExpWizard::rangeEnd() const
{
    const int i = cbRangeEnd->currentIndex();
    return i <= 0 || i >= kDeviceLimitItem ? ~0ull : cursorPosition(i);
}
bool PGVExpWizard::isSlowerSpeed() const { return raSlowerSig->isChecked(); }
// -1 means that long idle stretches are not converted. The spin box value is returned for the
// timestamped form too, so isTimestamped must be checked as well.
int PGVExpWizard::idleThreshold() const { return raNoIdleCmp->isChecked() ? -1 : spIdleConv->value(); }
bool PGVExpWizard::isTimestamped() const { return raTimestamp->isChecked(); }
bool PGVExpWizard::isRepeat() const { return ckRepeat->isChecked(); }
bool PGVExpWizard::isVectorFormat() const { return modelRow() == 5; }
bool PGVExpWizard::isWaveformFormat() const { return modelRow() >= 6; }
int PGVExpWizard::modelCode() const { return GeneratorModelRow(modelRow()).modelCode; }
