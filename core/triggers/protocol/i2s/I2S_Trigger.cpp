/*
 * Runs the dialog that edits an I2S trigger, working on its own copy of the caller's record. The
 * constructor builds the widgets, takes the copy and fills the widgets from it, or from the
 * defaults if the copy was never written. A change of method, unit, comparison or preset leads to
 * UpdateControls, which decides what is visible and enabled and starts a timer that settles the
 * window size. The widgets reach the copy only through WriteRecord, when OK is pressed, and the
 * copy then overwrites the caller's record. The firmware block is built from the copy, not from
 * the widgets.
 */
#include "core/triggers/protocol/i2s/I2S_Trigger.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/clause/PatternWord.h"
#include "core/triggers/protocol/kit/RecordView.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::i2s;

namespace {

// Returns the widget it was given, so creating and naming fit in one expression. The names matter:
// connectSlotsByName ties pbOK to on_pbOK_clicked by name, and a mismatch breaks the connection
// without a compile error.
template <typename W>
W *I2SNamed(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel *I2SLabel(const char *name, const QString &text, QWidget *parent)
{
    return I2SNamed(new QLabel(text, parent), name);
}

QPushButton *I2SButton(const char *name, const char *icon, const QString &text, QWidget *parent)
{
    auto *button = I2SNamed(new QPushButton(QIcon(QLatin1String(icon)), text, parent), name);
    button->setMinimumWidth(100);
    button->setIconSize(QSize(12, 12));
    return button;
}

} // namespace

ChannelPickerFactory &I2S_Trigger::PickerFactory() { return FamilyPickerFactory<I2S_Trigger>(); }

// BuildForm uses the factory while the dialog is constructed, so a new factory must be set before
// the dialog is created; pickers already built stay as they are.
void I2S_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory) { PickerFactory() = std::move(factory); }

I2S_Trigger::I2S_Trigger(LPTRIG record, int, int channelCount, QWidget *parent)
    : VirtualSimpleTrig_UI(parent)
{
    InitPictures();
    // Comes first because the slot connection and ReadRecord below both need the widgets to exist.
    BuildForm(channelCount);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    TakeRecordCopy(record);
    // Kept for on_pbOK_clicked, which writes through it, so the caller's record must outlive the
    // dialog's use. A null pointer is allowed there.
    m_pCallerRecord = record;
    // Fires once per start; onResizeTimer starts it again itself while the size is still wrong.
    m_ResizeTimer.setSingleShot(true);
    connect(&m_ResizeTimer, &QTimer::timeout, this, &I2S_Trigger::onResizeTimer);
    // Finds children by object name, so it must follow BuildForm. From here on, a combo box
    // changed by code also runs UpdateControls.
    QMetaObject::connectSlotsByName(this);
    ReadRecord();
    // An unwritten record has just been read into the widgets, and the defaults replace what it
    // showed.
    if (RecordBytes(*m_pRecord)[off::kWritten] == 0)
        ApplyDefaults();
}

I2S_Trigger::~I2S_Trigger() = default;

void I2S_Trigger::BuildForm(int channelCount)
{
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(425, 544);
    auto *top = new QVBoxLayout(this);
    // Holds the window at the layout's size hint, so the user cannot resize it and it follows the
    // widgets that UpdateControls shows or hides.
    top->setSizeConstraint(QLayout::SetFixedSize);

    auto *groupBox = I2SNamed(new QGroupBox(tr("Channel"), this), "groupBox");
    auto *channelRow = new QHBoxLayout(groupBox);
    channelRow->setSpacing(30);
    // Channels count from 0, so 16 channels give the range 0..15. A count of 0 or less leaves
    // channel 0 as the one choice.
    const int last = channelCount > 0 ? channelCount - 1 : 0;
    // Addresses of the members, so that the loop can store each picker it makes in the right one.
    QSpinBox **boxes[3] = {&m_pSCK, &m_pWS, &m_pSD};
    const char *names[3] = {"SCK", "WS", "SD"};
    for (int i = 0; i < 3; ++i) {
        auto *pair = new QHBoxLayout;
        pair->addWidget(new QLabel(QLatin1String(names[i]), groupBox));
        *boxes[i] = MakeChannelPicker(PickerFactory(), groupBox);
        (*boxes[i])->setRange(0, last);
        pair->addWidget(*boxes[i]);
        channelRow->addLayout(pair);
    }
    // Kept from the form for the slot order of the older dialog; they take no part.
    spSCK = I2SNamed(new QSpinBox(groupBox), "spSCK");
    spWS = I2SNamed(new QSpinBox(groupBox), "spWS");
    spSD = I2SNamed(new QSpinBox(groupBox), "spSD");
    for (QSpinBox *hidden : {spSCK, spWS, spSD}) {
        hidden->setRange(0, channelCount);
        hidden->hide();
    }
    top->addWidget(groupBox);

    auto *grid = new QGridLayout;
    grid->addWidget(I2SLabel("label_4", tr("Data Bits"), this), 0, 0);
    cbDataBit = I2SNamed(new QComboBox(this), "cbDataBit");
    // WriteRecord parses the chosen text as the width and ReadRecord searches for it, so the items
    // must stay plain numbers.
    cbDataBit->addItems({QStringLiteral("8"), QStringLiteral("16"), QStringLiteral("24"), QStringLiteral("32")});
    cbDataBit->setMaxCount(32);
    cbDataBit->setMinimumContentsLength(12);
    grid->addWidget(cbDataBit, 0, 1);
    grid->addWidget(I2SLabel("label_5", tr("Bits"), this), 0, 2);
    lbFSVoltage = I2SLabel("lbFSVoltage", tr("Full Scale Voltage"), this);
    edFSVoltage = I2SNamed(new QLineEdit(this), "edFSVoltage");
    lbFSVoltUnit = I2SLabel("lbFSVoltUnit", QStringLiteral("mV"), this);
    grid->addWidget(lbFSVoltage, 1, 0);
    grid->addWidget(edFSVoltage, 1, 1);
    grid->addWidget(lbFSVoltUnit, 1, 2);
    grid->addWidget(I2SLabel("label_7", tr("Method"), this), 2, 0);
    cbMethod = I2SNamed(new QComboBox(this), "cbMethod");
    // The item order must follow I2SMethod, because the index itself is stored as the method.
    cbMethod->addItems({tr("Data Match"), tr("Rising Edge"), tr("Falling Edge"), tr("Glitch"), tr("Mute"), tr("Clip"),
                        tr("Timing Violation")});
    grid->addWidget(cbMethod, 2, 1);
    top->addLayout(grid);

    gbDataTrigger = I2SNamed(new QGroupBox(tr("Data Trigger"), this), "gbDataTrigger");
    auto *data = new QGridLayout(gbDataTrigger);
    data->addWidget(I2SLabel("label_8", tr("Channel"), gbDataTrigger), 0, 0);
    raChBoth = I2SNamed(new QRadioButton(tr("Both"), gbDataTrigger), "raChBoth");
    raChLeft = I2SNamed(new QRadioButton(tr("Left"), gbDataTrigger), "raChLeft");
    raChRight = I2SNamed(new QRadioButton(tr("Right"), gbDataTrigger), "raChRight");
    // Radio buttons with the same parent exclude one another by default. Separate groups let the
    // audio channel and the pattern unit, which share this box, each keep a checked button.
    auto *audio = new QButtonGroup(gbDataTrigger);
    for (QRadioButton *b : {raChBoth, raChLeft, raChRight})
        audio->addButton(b);
    data->addWidget(raChBoth, 0, 1);
    data->addWidget(raChLeft, 0, 2);
    data->addWidget(raChRight, 0, 3);
    data->addWidget(I2SLabel("label_9", tr("Pattern Unit"), gbDataTrigger), 1, 0);
    raPUValue = I2SNamed(new QRadioButton(tr("Value"), gbDataTrigger), "raPUValue");
    raPUVoltage = I2SNamed(new QRadioButton(tr("Voltage"), gbDataTrigger), "raPUVoltage");
    raPUdB = I2SNamed(new QRadioButton(tr("dB"), gbDataTrigger), "raPUdB");
    auto *units = new QButtonGroup(gbDataTrigger);
    for (QRadioButton *b : {raPUValue, raPUVoltage, raPUdB})
        units->addButton(b);
    data->addWidget(raPUValue, 1, 1);
    data->addWidget(raPUVoltage, 1, 2);
    data->addWidget(raPUdB, 1, 3);
    lbValueTitle = I2SLabel("lbValueTitle", tr("Pattern"), gbDataTrigger);
    cbCompare = I2SNamed(new QComboBox(gbDataTrigger), "cbCompare");
    // The item order must follow I2SCompare, because the index is stored as the comparison.
    cbCompare->addItems({QStringLiteral("="), QStringLiteral("!="), QStringLiteral(">="), QStringLiteral("<="),
                         tr("In Range"), tr("Not In Range")});
    lbPtnEqual = I2SLabel("lbPtnEqual", QStringLiteral("="), gbDataTrigger);
    data->addWidget(lbValueTitle, 2, 0);
    data->addWidget(cbCompare, 2, 1);
    data->addWidget(lbPtnEqual, 2, 2);
    auto *row = new QHBoxLayout;
    lbPatternA = I2SLabel("lbPatternA", QString(), gbDataTrigger);
    edPatternA = I2SNamed(new QLineEdit(gbDataTrigger), "edPatternA");
    lbPtnAUnit = I2SLabel("lbPtnAUnit", QStringLiteral("mV"), gbDataTrigger);
    lbPatternB = I2SLabel("lbPatternB", QString(), gbDataTrigger);
    edPatternB = I2SNamed(new QLineEdit(gbDataTrigger), "edPatternB");
    lbPtnBUnit = I2SLabel("lbPtnBUnit", QStringLiteral("mV"), gbDataTrigger);
    for (QWidget *w : std::initializer_list<QWidget *>{lbPatternA, edPatternA, lbPtnAUnit, lbPatternB, edPatternB,
                                                       lbPtnBUnit})
        row->addWidget(w);
    data->addLayout(row, 3, 0, 1, 4);
    lbDuration = I2SLabel("lbDuration", tr("Duration (# of frames)"), gbDataTrigger);
    edDuration = I2SNamed(new QLineEdit(gbDataTrigger), "edDuration");
    data->addWidget(lbDuration, 4, 0, 1, 2);
    data->addWidget(edDuration, 4, 2, 1, 2);
    top->addWidget(gbDataTrigger);

    gbTimeViolation = I2SNamed(new QGroupBox(tr("Timing Violation Check"), this), "gbTimeViolation");
    auto *timing = new QGridLayout(gbTimeViolation);
    timing->addWidget(new QLabel(tr("Default Settings"), gbTimeViolation), 0, 0);
    raMaster = I2SNamed(new QRadioButton(tr("Master"), gbTimeViolation), "raMaster");
    raSlave = I2SNamed(new QRadioButton(tr("Slave"), gbTimeViolation), "raSlave");
    raCustom = I2SNamed(new QRadioButton(tr("Custom"), gbTimeViolation), "raCustom");
    auto *presets = new QButtonGroup(gbTimeViolation);
    for (QRadioButton *b : {raMaster, raSlave, raCustom})
        presets->addButton(b);
    timing->addWidget(raMaster, 0, 1);
    timing->addWidget(raSlave, 0, 2);
    timing->addWidget(raCustom, 0, 3);
    // One validator serves all six entries and is owned by the group box. It limits typing only:
    // setText bypasses it, so preset times such as 360 can still be shown.
    auto *custom = new QIntValidator(0, kCustomTimingMaxNs, gbTimeViolation);
    struct TimingCell
    {
        const char *name;
        QString label;
        QLineEdit **edit;
    };
    // This is the screen order, with the high duty entry ahead of the low one. The record has them
    // the other way round, and TimingEdit does the mapping. Note that edDutyMin holds the high
    // duty time and edDutyMax the low one.
    const TimingCell cells[6] = {
        {"edPeriodMin", tr("SCK Period Min."), &edPeriodMin}, {"edPeriodMax", tr("SCK Period Max."), &edPeriodMax},
        {"edDutyMin", tr("SCK High Duty Min."), &edDutyMin},  {"edDutyMax", tr("SCK Low Duty Min."), &edDutyMax},
        {"edSetupTime", tr("Setup Time"), &edSetupTime},      {"edHoldTime", tr("Hold Time"), &edHoldTime},
    };
    for (int i = 0; i < 6; ++i) {
        // Two entries per row, each three columns wide for label, edit and unit: i = 3 lands in
        // row 2, starting at column 3.
        const int r = 1 + i / 2, c = (i % 2) * 3;
        timing->addWidget(new QLabel(cells[i].label, gbTimeViolation), r, c);
        *cells[i].edit = I2SNamed(new QLineEdit(gbTimeViolation), cells[i].name);
        (*cells[i].edit)->setValidator(custom);
        timing->addWidget(*cells[i].edit, r, c + 1);
        timing->addWidget(new QLabel(QStringLiteral("ns"), gbTimeViolation), r, c + 2);
    }
    top->addWidget(gbTimeViolation);

    lbPassCount = I2SLabel("lbPassCount", tr("Pass Count: "), this);
    spPassCount = I2SNamed(new QSpinBox(this), "spPassCount");
    spPassCount->setRange(0, 16777215);
    lbPassCount->hide();
    spPassCount->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(I2SButton("pbDefault", ":/icon/res/WZK_BTN_DEFAULT.png", tr("Default"), this));
    buttons->addWidget(I2SButton("pbOK", ":/icon/res/WZK_BTN_OK.png", tr("OK"), this));
    buttons->addWidget(I2SButton("pbCancel", ":/icon/res/WZK_BTN_CANCEL.png", tr("Cancel"), this));
    top->addLayout(buttons);
}

// Maps a TimingEntry to its widget so that loops over the record's bytes reach the right edit. The
// index is not checked: it must lie in 0..kTimingCount - 1, and BuildForm must have run.
QLineEdit *I2S_Trigger::TimingEdit(int entry) const
{
    // In the order of the display bytes: period min, period max, low duty, high duty, setup, hold.
    QLineEdit *const edits[kTimingCount] = {edPeriodMin, edPeriodMax, edDutyMax, edDutyMin, edSetupTime, edHoldTime};
    return edits[entry];
}

// Changes the texts only; the caller has to set the matching radio button.
void I2S_Trigger::ShowTimingTexts(const std::array<const char *, kTimingCount> &texts)
{
    for (int e = 0; e < kTimingCount; ++e)
        TimingEdit(e)->setText(QLatin1String(texts[size_t(e)]));
}

// The same constant sizes the buffer in BuildI2SBlock, so the reported size and the allocation
// agree.
int I2S_Trigger::GetFwBlockSize() { return kI2SBlockSize; }

std::unique_ptr<uint8_t[]> I2S_Trigger::BuildFwBlock()
{
    kit::RecordView r(*m_pRecord);
    // Replaces the whole list with the channel numbers as the record holds them; the bytes in the
    // block go through RemapTrigChannel instead.
    TriggerChannelList = {int(r.U32(off::kSck)), int(r.U32(off::kWs)), int(r.U32(off::kSd))};
    return BuildI2SBlock(*m_pRecord);
}

bool I2S_Trigger::StoreRecord(ClauseTrigRecord &target) { return StoreRecordCopy(target); }

// Does nothing if either pointer is null. Otherwise channels must point to three entries, in the
// order SCK, WS, SD.
void I2S_Trigger::MakeDefaultRecord(ClauseTrigRecord *record, const uint16_t *channels)
{
    if (record && channels)
        MakeI2SDefaultRecord(*record, channels);
}

// Resets the widgets and leaves the record copy alone, so the defaults are stored only if OK
// follows.
void I2S_Trigger::ApplyDefaults()
{
    cbCompare->setCurrentIndex(kEqual);
    cbDataBit->setCurrentIndex(0);
    cbMethod->setCurrentIndex(kDataMatch);
    edDuration->setText(QStringLiteral("1"));
    edFSVoltage->setText(QStringLiteral("2000"));
    edPatternA->setText(QStringLiteral("00h"));
    edPatternB->setText(QStringLiteral("00h"));
    ShowTimingTexts(PresetTimingTexts(kMaster));
    raChBoth->setChecked(true);
    raPUValue->setChecked(true);
    raMaster->setChecked(true);
    spPassCount->setValue(0);
    // The spin boxes clamp to their range, so with only two channels SD ends up on channel 1.
    m_pSCK->setValue(0);
    m_pWS->setValue(1);
    m_pSD->setValue(2);
    // Needed because setChecked does not emit clicked, so the radio button slots have not run.
    UpdateControls();
}

// The reverse of WriteRecord: decodes the record copy into the widgets. Stored numbers that match
// no choice are skipped or fall back to a default button, so an odd record still gives a usable
// form.
void I2S_Trigger::ReadRecord()
{
    kit::RecordView r(*m_pRecord);
    m_pSCK->setValue(int(r.U32(off::kSck)));
    m_pWS->setValue(int(r.U32(off::kWs)));
    m_pSD->setValue(int(r.U32(off::kSd)));
    // The field holds the width less one: 7 means 8 bits. A width that is not in the list, such as
    // 1, leaves the combo box as it was.
    const int n = r.Bits(off::kDataBits, 0, 5) + 1;
    const int bitsItem = cbDataBit->findText(QString::number(n));
    if (bitsItem >= 0)
        cbDataBit->setCurrentIndex(bitsItem);
    if (r.U8(off::kMethod) < kMethodCount)
        cbMethod->setCurrentIndex(r.U8(off::kMethod));
    if (r.U8(off::kCompare) < kCompareCount)
        cbCompare->setCurrentIndex(r.U8(off::kCompare));
    // Undoes the coding in WriteI2SRecord: 0 is left, 2 is both, and the remaining codes show as
    // right.
    const int audio = r.Bits(off::kLevel, 4, 2);
    (audio == 0 ? raChLeft : audio == 2 ? raChBoth : raChRight)->setChecked(true);
    edFSVoltage->setText(QString::number(r.I32(off::kFullScale)));
    const int unit = r.U8(off::kUnit);
    if (unit == kUnitVoltage || unit == kUnitDb) {
        (unit == kUnitVoltage ? raPUVoltage : raPUdB)->setChecked(true);
        double a = 0, b = 0;
        std::memcpy(&a, r.Bytes() + off::kNumberA, 8);
        std::memcpy(&b, r.Bytes() + off::kNumberB, 8);
        // Shows six significant digits, so 1234.567 appears as 1234.57.
        edPatternA->setText(QString::number(a, 'g', 6));
        edPatternB->setText(QString::number(b, 'g', 6));
    } else {
        raPUValue->setChecked(true);
        // Uses the width from the record rather than the combo box, because the stored pattern was
        // written for that width.
        edPatternA->setText(PatternText(r.U32(off::kPatternA), r.U32(off::kCareA), n));
        edPatternB->setText(PatternText(r.U32(off::kPatternB), r.U32(off::kCareB), n));
    }
    // The count is stored less one: 9 shows as 10 frames.
    edDuration->setText(QString::number(r.U16(off::kDuration) + 1));
    const int preset = r.U8(off::kPreset);
    (preset == kSlave ? raSlave : preset == kCustom ? raCustom : raMaster)->setChecked(true);
    if (preset == kCustom) {
        // Custom display bytes are nanoseconds already, so they are shown without conversion.
        for (int e = 0; e < kTimingCount; ++e)
            TimingEdit(e)->setText(QString::number(r.U8(off::kTimingShown + e)));
    } else {
        // A preset's display bytes hold its counts; the entries show the preset's times.
        ShowTimingTexts(PresetTimingTexts(preset == kSlave ? kSlave : kMaster));
    }
    // The radio buttons were set by code, which does not run their clicked slots.
    UpdateControls();
}

// Gathers every setting into an I2SForm, including entries that are hidden at the moment.
// WriteI2SRecord clears the record before encoding, so a setting left out of the form would not
// survive from the earlier contents.
void I2S_Trigger::WriteRecord()
{
    I2SForm form;
    form.sck = m_pSCK->value();
    form.ws = m_pWS->value();
    form.sd = m_pSD->value();
    form.dataBits = cbDataBit->currentText().toInt();
    form.method = cbMethod->currentIndex();
    form.compare = cbCompare->currentIndex();
    form.audio = raChLeft->isChecked() ? kLeft : raChRight->isChecked() ? kRight : kBoth;
    form.unit = raPUdB->isChecked() ? kUnitDb : raPUVoltage->isChecked() ? kUnitVoltage : kUnitValue;
    form.preset = raCustom->isChecked() ? kCustom : raSlave->isChecked() ? kSlave : kMaster;
    form.fullScale = edFSVoltage->text();
    // The texts go over unparsed, since their meaning depends on the unit, which WriteI2SRecord
    // resolves.
    form.entryA = edPatternA->text();
    form.entryB = edPatternB->text();
    form.duration = edDuration->text();
    for (int e = 0; e < kTimingCount; ++e)
        form.timing[size_t(e)] = TimingEdit(e)->text();
    WriteI2SRecord(form, *m_pRecord);
}

// Works from the current widget states alone, so it can be called again at any time after
// BuildForm and gives the same result for the same choices.
void I2S_Trigger::UpdateControls()
{
    const int m = cbMethod->currentIndex();
    const int k = cbCompare->currentIndex();
    const bool range = m == kDataMatch && (k == kInRange || k == kNotInRange);
    // Wider than the flag of the same name in WriteI2SRecord: here mute and clip count as well,
    // because they also accept dB.
    const bool level = m >= kRisingEdge && m <= kClip;
    lbValueTitle->setText(m == kDataMatch || m == kTimingViolation ? tr("Pattern")
                          : m == kMute                            ? tr("Noise Floor")
                          : m == kClip                            ? tr("Clip Level")
                                                                  : tr("Delta Threshold"));
    // A checked dB button counts only for the methods that accept it; for the others no unit is
    // shown.
    const QString unit = raPUdB->isChecked() && level ? QStringLiteral("dB")
                         : raPUVoltage->isChecked()    ? QStringLiteral("mV")
                                                       : QString();
    lbPtnAUnit->setText(unit);
    lbPtnAUnit->setVisible(!unit.isEmpty());
    lbPtnBUnit->setText(unit);
    lbPtnBUnit->setVisible(!unit.isEmpty() && range);
    cbCompare->setVisible(m == kDataMatch);
    cbCompare->setEnabled(m == kDataMatch);
    lbPtnEqual->setVisible(m != kDataMatch);
    edPatternB->setVisible(range);
    // The row reads "A < Value < B" for in range and "Value > A OR Value < B" for not in range.
    // WriteI2SRecord sorts the two values, so either entry may hold the smaller one.
    lbPatternA->setText(range && k == kNotInRange ? QStringLiteral(" Value > ") : QString());
    lbPatternB->setText(!range ? QString() : k == kInRange ? QStringLiteral(" < Value < ") : QStringLiteral(" OR Value < "));
    lbPatternA->setVisible(!lbPatternA->text().isEmpty());
    lbPatternB->setVisible(!lbPatternB->text().isEmpty());
    // The edge and glitch methods hide the frame count, but its text is still written to the
    // record.
    const bool duration = m == kDataMatch || m == kMute || m == kClip;
    lbDuration->setVisible(duration);
    edDuration->setVisible(duration);
    raPUdB->setEnabled(level);
    // Exactly one of the two group boxes is visible, depending on whether the method is a timing
    // violation.
    gbDataTrigger->setVisible(m != kTimingViolation);
    gbTimeViolation->setVisible(m == kTimingViolation);
    // Full scale matters only for turning millivolts into a code; LevelToCode ignores it for dB.
    const bool voltage = raPUVoltage->isChecked();
    lbFSVoltage->setVisible(voltage);
    edFSVoltage->setVisible(voltage);
    lbFSVoltUnit->setVisible(voltage);
    // Presets have fixed times, so their entries are for reading only.
    const bool custom = raCustom->isChecked() && m == kTimingViolation;
    for (int e = 0; e < kTimingCount; ++e)
        TimingEdit(e)->setEnabled(custom);
    resize(sizeHint());
    // The size hint may not yet reflect widgets just shown or hidden, so the size is checked again
    // after the event loop has run.
    m_ResizeTimer.start(1);
}

// Starts itself again until the window matches its size hint, then stops.
void I2S_Trigger::onResizeTimer()
{
    m_ResizeTimer.stop();
    if (sizeHint() != size()) {
        resize(sizeHint());
        m_ResizeTimer.start(1);
    }
}

// The combo box slots run on changes made by code as well as by the user; the clicked slots run
// only on a click.
void I2S_Trigger::on_cbMethod_currentIndexChanged(int) { UpdateControls(); }
void I2S_Trigger::on_raPUValue_clicked() { UpdateControls(); }
void I2S_Trigger::on_raPUVoltage_clicked() { UpdateControls(); }
void I2S_Trigger::on_raPUdB_clicked() { UpdateControls(); }
void I2S_Trigger::on_cbCompare_currentIndexChanged(int) { UpdateControls(); }
// Leaves the texts alone, so the times last shown become the starting point for editing.
void I2S_Trigger::on_raCustom_clicked() { UpdateControls(); }

void I2S_Trigger::on_raMaster_clicked()
{
    // Overwrites whatever custom times were typed.
    ShowTimingTexts(PresetTimingTexts(kMaster));
    UpdateControls();
}

void I2S_Trigger::on_raSlave_clicked()
{
    ShowTimingTexts(PresetTimingTexts(kSlave));
    UpdateControls();
}

void I2S_Trigger::on_pbOK_clicked()
{
    // Must come before the copy below, or the caller would receive the settings as they were when
    // the dialog opened.
    WriteRecord();
    if (m_pCallerRecord)
        std::memcpy(m_pCallerRecord, m_pRecord.get(), sizeof(ClauseTrigRecord));
    accept();
}

// Neither the copy nor the caller's record has been written at this point, so closing discards the
// edits.
void I2S_Trigger::on_pbCancel_clicked() { reject(); }

void I2S_Trigger::on_pbDefault_clicked() { ApplyDefaults(); }
