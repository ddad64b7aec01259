/*
 * Lets the user edit an FFT entry and passes accepted changes straight to the host. LoadItem
 * copies an entry into the controls; a control's signal or a step then leads to ApplyItem, which
 * reads the controls back into the entry and hands over the whole list. Since filling a control
 * can raise the same signals as the user does, m_initialised and m_loading make ApplyItem return
 * early meanwhile. The text boxes are the working state: a step parses a box, computes a number
 * and formats it back. Frequencies are handled in Hz here but stored multiplied by 1000.
 */
#include "libs/scopecalc/dialogs/JxFFTSettings.h"

#include "libs/scopecalc/dialogs/DialogStyle.h"
#include "libs/scopecalc/dialogs/JxMathSettings.h"
#include "libs/scopecalc/dialogs/VirtualMeasSettings_UI.h"

#include "libs/scopecalc/AnalysisNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr int64_t kMaxFrequency = 4000000000;    // Hz
constexpr int64_t kVertLimit = 1000000000000;     // stored units
// The scale unit whose one text is the degree sign and whose values are whole degrees. Codes 0 to
// 2 instead take a list of texts from UnitTexts, each worth 1000 times the one before.
constexpr int kDegree = 3;

// Gives 1000 to the power k in integers, so 3 gives 1000000000 and 0 gives 1. The result fits 64
// bits up to k = 6.
int64_t Power1000(int k)
{
    int64_t p = 1;
    for (int i = 0; i < k; ++i)
        p *= 1000;
    return p;
}

// The leading number of a blank-free text: digits and one point, a leading minus where allowed.
// Answers false for a second point, a minus the number cannot take, or no digit at all.
bool ScanNumber(const QString &text, bool minusAllowed, QString *number)
{
    QString collected;
    bool digit = false;
    bool point = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // isDigit accepts digits of other scripts too; the limit of 128 keeps the plain 0 to 9.
        if (c.isDigit() && c.unicode() < 128) {
            collected += c;
            digit = true;
        } else if (c == QLatin1Char('.')) {
            if (point)
                return false;
            point = true;
            collected += c;
        } else if (c == QLatin1Char('-') && i == 0 && minusAllowed) {
            collected += c;
        } else {
            // A second minus makes the text invalid, as in --5, while a letter just ends the
            // number: 12.5MHz gives 12.5 and leaves MHz to the caller.
            if (c == QLatin1Char('-') && collected.startsWith(QLatin1Char('-')))
                return false;
            break;
        }
    }
    if (!digit)
        return false;
    *number = collected;
    return true;
}

} // namespace

JxFFTSettings::JxFFTSettings(QFont font, CtrlPanelParam *param, void (*apply)(const _FFT_SETTINGS &),
                             void (*changed)(), QWidget *parent)
    : QDialog(parent, Qt::WindowFlags()), m_param(*param)
{
    SetupForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    cbFFTIndex->hide();
    // Off until the end of the constructor, so the signals sent while the controls are filled do
    // not reach the host with half-read values.
    m_initialised = false;
    // The entries must be in m_settings before the slots are connected, because filling the combo
    // boxes in InitControls already fires on_cbScaleUnit_currentIndexChanged, which reads the
    // current entry.
    m_settings.listFftCh = param->listFftItem;
    // An empty list: the dialog edits a new entry and hands over a list holding it.
    if (m_settings.listFftCh.isEmpty())
        m_settings.listFftCh.append(CtrlPanelSubItem());
    m_loading = false;
    ConnectSlots();
    InitControls(&m_param);
    cbFFTIndex->setEnabled(false);
    m_current = 0;
    m_apply = apply;
    m_changed = changed;
    m_font = font;
    // From here the layout fixes the dialog at its size hint, so it shrinks when the widgets below
    // are hidden and the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    cbFFTIndex->setCurrentIndex(0);
    // cbFFTIndex already stands at 0 since SetupForm filled it, so setting it again sends no
    // signal and the first load has to be asked for.
    LoadItem(0);
    m_initialised = true;
    // OK has no work to do, as changes are applied while they are made; the centre frequency is
    // not editable and ApplyItem stores it as 0.
    for (QWidget *w : std::initializer_list<QWidget *>{btnOK, btnCenter_L, btnCenter_R, edCenterFreq, lbCenter})
        w->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{edEnd, edStart, edRefLevel, edScale})
        w->installEventFilter(this);
    ApplyFont();
}

JxFFTSettings::~JxFFTSettings() = default;

// Builds the widget tree by hand and gives the widgets their object names. Runs before
// ConnectSlots, so the values set here send nothing to the slots. The small lambdas create one
// named widget or row per call, and most leave it to the caller to place it in a layout.
void JxFFTSettings::SetupForm()
{
    setObjectName(QStringLiteral("JxFFTSettings"));
    resize(510, 480);
    setFont(MeasForm::ArialPt(10));
    setWindowIcon(QIcon(QStringLiteral(":/Pic/res/FFT.png")));
    setWindowTitle(tr("FFT"));
    setStyleSheet(DialogStyleSheet(DialogSheet::Plain));

    auto row = [](const char *name, bool noBottom) {
        auto *h = new QHBoxLayout();
        h->setObjectName(QString::fromLatin1(name));
        if (noBottom) {
            const QMargins m = h->contentsMargins();
            h->setContentsMargins(m.left(), m.top(), m.right(), 0);
        }
        return h;
    };
    auto tool = [](QWidget *parent, const char *name, const char *icon) {
        auto *b = new QToolButton(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(QIcon(QString::fromLatin1(icon)));
        b->setMaximumSize(24, 24);
        b->setIconSize(QSize(20, 20));
        return b;
    };
    auto edit = [](QWidget *parent, const char *name) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    auto label = [](QWidget *parent, const char *name, const QString &text) {
        auto *l = new QLabel(text, parent);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto group = [](QWidget *parent, const char *name, const QString &title) {
        auto *g = new QGroupBox(title, parent);
        g->setObjectName(QString::fromLatin1(name));
        return g;
    };

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *horizontalLayout_8 = row("horizontalLayout_8", true);
    cbFFTIndex = new QComboBox(this);
    cbFFTIndex->setObjectName(QStringLiteral("cbFFTIndex"));
    cbFFTIndex->addItems({QStringLiteral("FFT 1"), QStringLiteral("FFT 2"), QStringLiteral("FFT 3"),
                          QStringLiteral("FFT 4")});
    cbFFTIndex->setFont(MeasForm::ArialPt(0));
    ckOnOff = new QCheckBox(tr("ON / OFF"), this);
    ckOnOff->setObjectName(QStringLiteral("ckOnOff"));
    ckOnOff->setFont(MeasForm::ArialPt(9));
    horizontalLayout_8->addWidget(cbFFTIndex);
    horizontalLayout_8->addWidget(ckOnOff);
    horizontalLayout_8->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    for (int i = 0; i < 3; ++i)
        horizontalLayout_8->setStretch(i, 1);
    verticalLayout->addLayout(horizontalLayout_8);

    auto *horizontalLayout_14 = row("horizontalLayout_14", true);
    lbDisplayName = label(this, "lbDisplayName", tr("Display Name:"));
    lbDisplayName->setFont(MeasForm::ArialPt(0));
    edDisplayName = edit(this, "edDisplayName");
    edDisplayName->setFont(MeasForm::ArialPt(0));
    horizontalLayout_14->addWidget(lbDisplayName);
    horizontalLayout_14->addWidget(edDisplayName);
    horizontalLayout_14->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout_14);

    gbSettings = group(this, "gbSettings", tr("Settings"));
    gbSettings->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    gbSettings->setMinimumSize(0, 0);
    auto *gridLayout = new QGridLayout(gbSettings);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    auto *horizontalLayout_11 = row("horizontalLayout_11", true);
    horizontalLayout_11->setSpacing(12);

    // Left column.
    auto *verticalLayout_7 = new QVBoxLayout();
    verticalLayout_7->setObjectName(QStringLiteral("verticalLayout_7"));
    gbSource_1 = group(gbSettings, "gbSource_1", tr("Source 1"));
    auto *verticalLayout_2 = new QVBoxLayout(gbSource_1);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(9, 2, 2, 2);
    auto *horizontalLayout_5 = row("horizontalLayout_5", false);
    cbSource_1 = new QComboBox(gbSource_1);
    cbSource_1->setObjectName(QStringLiteral("cbSource_1"));
    cbSource_1->setMinimumSize(20, 23);
    horizontalLayout_5->addWidget(cbSource_1);
    verticalLayout_2->addLayout(horizontalLayout_5);
    verticalLayout_7->addWidget(gbSource_1);
    verticalLayout_7->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    gbWindow = group(gbSettings, "gbWindow", tr("Window"));
    auto *verticalLayout_3 = new QVBoxLayout(gbWindow);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setContentsMargins(9, 2, 2, 2);
    auto *horizontalLayout_10 = row("horizontalLayout_10", true);
    cbWindow = new QComboBox(gbWindow);
    cbWindow->setObjectName(QStringLiteral("cbWindow"));
    horizontalLayout_10->addWidget(cbWindow);
    horizontalLayout_10->setStretch(0, 1);
    verticalLayout_3->addLayout(horizontalLayout_10);
    verticalLayout_7->addWidget(gbWindow);
    gbPeak = group(gbSettings, "gbPeak", tr("Enable Peak Annotation"));
    gbPeak->setCheckable(true);
    gbPeak->setChecked(false);
    auto *horizontalLayout_2 = new QHBoxLayout(gbPeak);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(9, 2, 2, 2);
    auto *verticalLayout_8 = new QVBoxLayout();
    verticalLayout_8->setObjectName(QStringLiteral("verticalLayout_8"));
    auto *horizontalLayout_9 = row("horizontalLayout_9", true);
    horizontalLayout_9->setSpacing(1);
    // Inside this method the lambda label hides the member of that name, so the member needs
    // this->.
    this->label = label(gbPeak, "label", tr("Max Peak Count:"));
    spPeak = new QSpinBox(gbPeak);
    spPeak->setObjectName(QStringLiteral("spPeak"));
    // setValue clamps to this range, so an entry with a count of 0 is shown as 1 and one of 40 as
    // 25.
    spPeak->setRange(1, 25);
    spPeak->setValue(5);
    spPeak->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    horizontalLayout_9->addWidget(this->label);
    horizontalLayout_9->addWidget(spPeak);
    verticalLayout_8->addLayout(horizontalLayout_9);
    auto *horizontalLayout_13 = row("horizontalLayout_13", true);
    label_7 = label(gbPeak, "label_7", tr("Vertical Unit For Peak:"));
    cbPeakUnit = new QComboBox(gbPeak);
    cbPeakUnit->setObjectName(QStringLiteral("cbPeakUnit"));
    // Settles the number of items; UpdatePeakUnitItems later changes just their texts, so the
    // selected index survives a change of unit.
    cbPeakUnit->addItems(AnalysisNames::FftScaleTexts(0));
    horizontalLayout_13->addWidget(label_7);
    horizontalLayout_13->addWidget(cbPeakUnit);
    verticalLayout_8->addLayout(horizontalLayout_13);
    horizontalLayout_2->addLayout(verticalLayout_8);
    verticalLayout_7->addWidget(gbPeak);
    horizontalLayout_11->addLayout(verticalLayout_7);

    // Right column.
    auto *verticalLayout_5 = new QVBoxLayout();
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    gbVertical = group(gbSettings, "gbVertical", tr("Vertical"));
    auto *verticalLayout_4 = new QVBoxLayout(gbVertical);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(3);
    verticalLayout_4->setContentsMargins(9, 2, 2, 2);
    label_2 = label(gbVertical, "label_2", tr("Scale"));
    verticalLayout_4->addWidget(label_2);
    auto *horizontalLayout = row("horizontalLayout", true);
    horizontalLayout->setSpacing(2);
    edScale = edit(gbVertical, "edScale");
    bnScaleUp = tool(gbVertical, "bnScaleUp", ":/Pic/res/SineL.png");
    bnScaleDown = tool(gbVertical, "bnScaleDown", ":/Pic/res/SineS.png");
    for (QToolButton *b : {bnScaleUp, bnScaleDown})
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    horizontalLayout->addWidget(edScale);
    horizontalLayout->addItem(new QSpacerItem(4, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    horizontalLayout->addWidget(bnScaleUp);
    horizontalLayout->addWidget(bnScaleDown);
    verticalLayout_4->addLayout(horizontalLayout);
    label_6 = label(gbVertical, "label_6", tr("Reference Level"));
    verticalLayout_4->addWidget(label_6);
    auto *horizontalLayout_12 = row("horizontalLayout_12", true);
    horizontalLayout_12->setSpacing(2);
    edRefLevel = edit(gbVertical, "edRefLevel");
    btnRefLevel_L = tool(gbVertical, "btnRefLevel_L", ":/Pic/res/Arrow_Left.png");
    btnRefLevel_Zero = tool(gbVertical, "btnRefLevel_Zero", ":/Pic/res/Zero.png");
    btnRefLevel_R = tool(gbVertical, "btnRefLevel_R", ":/Pic/res/Arrow_Right.png");
    horizontalLayout_12->addWidget(edRefLevel);
    horizontalLayout_12->addItem(new QSpacerItem(4, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    horizontalLayout_12->addWidget(btnRefLevel_L);
    horizontalLayout_12->addWidget(btnRefLevel_Zero);
    horizontalLayout_12->addWidget(btnRefLevel_R);
    verticalLayout_4->addLayout(horizontalLayout_12);
    label_3 = label(gbVertical, "label_3", tr("Scale Unit"));
    verticalLayout_4->addWidget(label_3);
    auto *horizontalLayout_4 = row("horizontalLayout_4", true);
    cbScaleUnit = new QComboBox(gbVertical);
    cbScaleUnit->setObjectName(QStringLiteral("cbScaleUnit"));
    horizontalLayout_4->addWidget(cbScaleUnit);
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_4->setStretch(0, 1);
    horizontalLayout_4->setStretch(1, 1);
    verticalLayout_4->addLayout(horizontalLayout_4);
    verticalLayout_5->addWidget(gbVertical);

    gbHorizontal = group(gbSettings, "gbHorizontal", tr("Horizontal"));
    auto *verticalLayout_6 = new QVBoxLayout(gbHorizontal);
    verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
    verticalLayout_6->setSpacing(2);
    verticalLayout_6->setContentsMargins(9, 2, 2, 2);
    // Adds a caption and, below it, a box with two step buttons to gbHorizontal, and hands the
    // four widgets back through the pointers to the members. The rows appear in the order of the
    // calls.
    auto freqRow = [&](const char *labelName, const QString &text, QLabel **lb, const char *rowName,
                       const char *editName, QLineEdit **ed, const char *left, QToolButton **l, const char *right,
                       QToolButton **r) {
        *lb = label(gbHorizontal, labelName, text);
        verticalLayout_6->addWidget(*lb);
        auto *h = row(rowName, true);
        h->setSpacing(2);
        *ed = edit(gbHorizontal, editName);
        *l = tool(gbHorizontal, left, ":/Pic/res/Arrow_Left.png");
        *r = tool(gbHorizontal, right, ":/Pic/res/Arrow_Right.png");
        h->addWidget(*ed);
        h->addItem(new QSpacerItem(4, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
        h->addWidget(*l);
        h->addWidget(*r);
        verticalLayout_6->addLayout(h);
    };
    freqRow("label_4", tr("Start"), &label_4, "horizontalLayout_6", "edStart", &edStart, "btnStart_L", &btnStart_L,
            "btnStart_R", &btnStart_R);
    freqRow("lbCenter", tr("Center Freq"), &lbCenter, "horizontalLayout_Center", "edCenterFreq", &edCenterFreq,
            "btnCenter_L", &btnCenter_L, "btnCenter_R", &btnCenter_R);
    freqRow("label_5", tr("End"), &label_5, "horizontalLayout_7", "edEnd", &edEnd, "btnEnd_L", &btnEnd_L, "btnEnd_R",
            &btnEnd_R);
    verticalLayout_5->addWidget(gbHorizontal);
    horizontalLayout_11->addLayout(verticalLayout_5);
    horizontalLayout_11->setStretch(0, 1);
    horizontalLayout_11->setStretch(1, 1);
    gridLayout->addLayout(horizontalLayout_11, 0, 0);
    verticalLayout->addWidget(gbSettings);

    auto *horizontalLayout_3 = row("horizontalLayout_3", true);
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto push = [&](const char *name, const QString &text, const char *icon) {
        auto *b = new QPushButton(QIcon(QString::fromLatin1(icon)), text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumWidth(80);
        horizontalLayout_3->addWidget(b);
        return b;
    };
    btnOK = push("btnOK", tr("OK"), ":/Pic/res/BtnOK.png");
    btnClose = push("btnClose", tr("Close"), ":/Pic/res/BtnCancel.png");
    verticalLayout->addLayout(horizontalLayout_3);
}

// Bound as the form would bind them by name, before the lists are filled.
void JxFFTSettings::ConnectSlots()
{
    connect(btnClose, &QPushButton::clicked, this, &JxFFTSettings::on_btnClose_clicked);
    // clicked is sent for a user's click and not by setChecked, so loading an entry does not
    // trigger this slot.
    connect(ckOnOff, &QCheckBox::clicked, this, &JxFFTSettings::on_ckOnOff_clicked);
    auto index = qOverload<int>(&QComboBox::currentIndexChanged);
    connect(cbFFTIndex, index, this, &JxFFTSettings::on_cbFFTIndex_currentIndexChanged);
    connect(cbSource_1, index, this, &JxFFTSettings::on_cbSource_1_currentIndexChanged);
    connect(cbWindow, index, this, &JxFFTSettings::on_cbWindow_currentIndexChanged);
    connect(cbPeakUnit, index, this, &JxFFTSettings::on_cbPeakUnit_currentIndexChanged);
    connect(cbScaleUnit, index, this, &JxFFTSettings::on_cbScaleUnit_currentIndexChanged);
    connect(gbPeak, &QGroupBox::clicked, this, &JxFFTSettings::on_gbPeak_clicked);
    // Unlike clicked, this signal and textChanged below also fire when LoadItemValues sets the
    // control; m_loading keeps those calls from applying.
    connect(spPeak, qOverload<int>(&QSpinBox::valueChanged), this, &JxFFTSettings::on_spPeak_valueChanged);
    connect(edDisplayName, &QLineEdit::textChanged, this, &JxFFTSettings::on_edDisplayName_textChanged);
    connect(bnScaleUp, &QToolButton::clicked, this, &JxFFTSettings::on_bnScaleUp_clicked);
    connect(bnScaleDown, &QToolButton::clicked, this, &JxFFTSettings::on_bnScaleDown_clicked);
    connect(btnRefLevel_L, &QToolButton::clicked, this, &JxFFTSettings::on_btnRefLevel_L_clicked);
    connect(btnRefLevel_R, &QToolButton::clicked, this, &JxFFTSettings::on_btnRefLevel_R_clicked);
    connect(btnRefLevel_Zero, &QToolButton::clicked, this, &JxFFTSettings::on_btnRefLevel_Zero_clicked);
    connect(btnStart_L, &QToolButton::clicked, this, &JxFFTSettings::on_btnStart_L_clicked);
    connect(btnStart_R, &QToolButton::clicked, this, &JxFFTSettings::on_btnStart_R_clicked);
    connect(btnEnd_L, &QToolButton::clicked, this, &JxFFTSettings::on_btnEnd_L_clicked);
    connect(btnEnd_R, &QToolButton::clicked, this, &JxFFTSettings::on_btnEnd_R_clicked);
    // textEdited fires for typing and not for setText. The step methods set the text themselves
    // and therefore have to call ApplyItem on their own, and a loaded text is not checked or
    // coloured.
    connect(edStart, &QLineEdit::textEdited, this, &JxFFTSettings::on_edStart_textEdited);
    connect(edEnd, &QLineEdit::textEdited, this, &JxFFTSettings::on_edEnd_textEdited);
    connect(edRefLevel, &QLineEdit::textEdited, this, &JxFFTSettings::on_edRefLevel_textEdited);
    connect(edScale, &QLineEdit::textEdited, this, &JxFFTSettings::on_edScale_textEdited);
}

void JxFFTSettings::InitControls(CtrlPanelParam *param)
{
    FillAnalysisChannelList(cbSource_1, param);
    // The name tables end at a null string. An item's position is what the entry stores as iWindow
    // or iVertUnit, so the tables' order must match the stored values.
    for (int w = 0; !AnalysisNames::FftWindowNames[w].isNull(); ++w)
        cbWindow->addItem(AnalysisNames::FftWindowNames[w]);
    for (int u = 0; !AnalysisNames::FftUnitNames[u].isNull(); ++u)
        cbScaleUnit->addItem(AnalysisNames::FftUnitNames[u]);
}

void JxFFTSettings::ApplyFont()
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             btnClose, cbFFTIndex, cbPeakUnit, cbScaleUnit, cbSource_1, cbWindow, ckOnOff, edCenterFreq, edEnd,
             edRefLevel, edScale, edStart, gbHorizontal, gbPeak, gbSettings, gbSource_1, gbVertical, gbWindow, label,
             label_2, label_3, label_4, label_5, label_6, label_7, lbCenter, spPeak})
        w->setFont(m_font);
}

// Null when m_current is outside the list. The pointer leads into the list itself, so it must not
// be used after ApplyItem, whose write may move the entries.
const CtrlPanelSubItem *JxFFTSettings::Current() const
{
    return m_current >= 0 && m_current < m_settings.listFftCh.size() ? &m_settings.listFftCh.at(m_current) : nullptr;
}

QStringList JxFFTSettings::UnitTexts(int unit) const
{
    return AnalysisNames::FftScaleTexts(unit);
}

// ---- Readers and writers.

bool JxFFTSettings::ParseFreqText(const QString &text, int64_t *hz, int *unit) const
{
    // Blanks are dropped first, so 1.5 MHz and 1.5MHz read the same. A minus is not accepted for a
    // frequency.
    QString plain = text;
    plain.remove(QLatin1Char(' '));
    QString number;
    if (!ScanNumber(plain, false, &number))
        return false;
    // What is left beside the number must equal one of the four unit names, in upper or lower
    // case; its index k gives the factor 1000 to the power k. With k = 2, 1.5 becomes 1500000 Hz.
    const QString unitText = QString(plain).remove(number);
    int k = -1;
    for (int i = 0; i < 4; ++i)
        if (unitText.compare(AnalysisNames::FrequencyUnits[i], Qt::CaseInsensitive) == 0) {
            k = i;
            break;
        }
    // Set to -1 if the unit is not recognised; hz is not written on failure, so a caller's earlier
    // value stays.
    if (unit)
        *unit = k;
    if (k < 0)
        return false;
    if (hz)
        *hz = int64_t(std::trunc(number.toDouble() * double(Power1000(k))));
    return true;
}

// Reads a scale or reference level as a whole number of the first unit text. The unit comes from
// cbScaleUnit and not from the entry, so the combo box must be set before the text is read. A text
// of -20.5 with the second unit text gives -20500, and what is smaller than the first unit is cut:
// 45.7 degrees gives 45.
bool JxFFTSettings::ParseVertText(const QString &text, bool minusAllowed, int64_t *value, int *unit) const
{
    QString plain = text;
    plain.remove(QLatin1Char(' '));
    QString number;
    if (!ScanNumber(plain, minusAllowed, &number))
        return false;
    const QString unitText = QString(plain).remove(number);
    const int code = cbScaleUnit->currentIndex();
    if (code < 0 || code > kDegree)
        return false;
    const QStringList texts = code == kDegree ? QStringList{QString(QChar(0x00B0))} : UnitTexts(code);
    int k = -1;
    for (int i = 0; i < texts.size(); ++i)
        if (unitText.compare(texts.at(i), Qt::CaseInsensitive) == 0) {
            k = i;
            break;
        }
    if (unit)
        *unit = k;
    if (k < 0)
        return false;
    if (value)
        *value = int64_t(std::trunc(number.toDouble() * double(Power1000(k))));
    return true;
}

// Divides by 1000 until the size is below 1000 and uses the count as index into the unit texts:
// 2500000 gives 2.500 with the third text. Sizes from 10 to the power 15 on fail and leave text
// untouched. Like ParseVertText it takes the unit from cbScaleUnit.
bool JxFFTSettings::FormatVertText(int64_t value, QString *text) const
{
    double v = double(value);
    int k = 0;
    while (std::fabs(v) >= 1000.0 && k < 5) {
        v /= 1000.0;
        ++k;
    }
    if (k == 5)
        return false;
    const int code = cbScaleUnit->currentIndex();
    QString unit;
    if (code == kDegree)
        unit = QString(QChar(0x00B0));
    else if (code >= 0 && code < kDegree)
        unit = UnitTexts(code).value(k);
    *text = unit.isEmpty() && (code < 0 || code > kDegree) ? QString::asprintf("%.3f", v)
                                                            : QString::asprintf("%.3f ", v) + unit;
    return true;
}

// Same as FormatVertText except for zero, which outside degrees is shown with the second unit text
// instead of the first; both read back as 0.
bool JxFFTSettings::FormatVertLoadText(int64_t value, QString *text) const
{
    if (value != 0)
        return FormatVertText(value, text);
    const int code = cbScaleUnit->currentIndex();
    if (code == kDegree)
        *text = QStringLiteral("0.000 ") + QChar(0x00B0);
    else if (code >= 0 && code < kDegree)
        *text = QStringLiteral("0.000 ") + UnitTexts(code).value(1);
    else
        *text = QStringLiteral("0.000");
    return true;
}

// Expects hz not to be negative, since a negative one is not scaled. From 10 to the power 12 on it
// fails, which also keeps k within the four unit names. 2500 gives 2.500 and the unit with index
// 1.
bool JxFFTSettings::FormatFreqText(int64_t hz, QString *text)
{
    double v = double(hz);
    int k = 0;
    while (v >= 1000.0 && k < 4) {
        v /= 1000.0;
        ++k;
    }
    if (k == 4)
        return false;
    *text = QString::asprintf("%.3f ", v) + AnalysisNames::FrequencyUnits[k];
    return true;
}

// Zero gets a fixed text in KHz, and a negative frequency fails, which leaves the box empty in
// LoadItemValues.
bool JxFFTSettings::FormatFreqLoadText(int64_t hz, QString *text)
{
    if (hz == 0) {
        *text = QStringLiteral("0.000 KHz");
        return true;
    }
    if (hz < 0)
        return false;
    return FormatFreqText(hz, text);
}

// ---- Loading and applying.

void JxFFTSettings::UpdatePeakUnitItems(int unit)
{
    if (unit < 0 || unit > kDegree)
        return;
    // Renames the items in place and leaves the selection alone. The shorter of the two lengths
    // limits the loop, so surplus texts are ignored and surplus items keep their old text.
    const QStringList texts = UnitTexts(unit);
    for (int i = 0; i < texts.size() && i < cbPeakUnit->count(); ++i)
        cbPeakUnit->setItemText(i, texts.at(i));
}

void JxFFTSettings::LoadItem(int index)
{
    if (index < 0 || index >= m_settings.listFftCh.size())
        return;
    // Without this, setting the source would make ApplyItem write the controls, still holding the
    // previous values, over the entry being loaded.
    m_loading = true;
    const int item = FindChannelItem(cbSource_1, m_settings.listFftCh.at(index).iSource);
    // A source missing from the list shows as the first item, and the next ApplyItem then stores
    // that item's channel.
    cbSource_1->setCurrentIndex(item >= 0 ? item : 0);
    LoadItemValues(index);
    ckOnOff->setChecked(m_settings.listFftCh.at(index).bOn);
    m_loading = false;
    ApplyFont();
}

void JxFFTSettings::LoadItemValues(int index)
{
    const CtrlPanelSubItem entry = m_settings.listFftCh.at(index);
    const int u = entry.iVertUnit;
    // Must come before the vertical texts are formatted, as those take their unit from this combo
    // box. If the index changes, the slot also renames the peak units.
    cbScaleUnit->setCurrentIndex(u);
    QString text;
    // The entry keeps frequencies in thousandths of a hertz while the format methods take whole
    // hertz, so a stored 1500000 stands for 1500 Hz. A value that cannot be formatted leaves the
    // box empty.
    edEnd->setText(FormatFreqLoadText(entry.i64EndFreq / 1000, &text) ? text : QString());
    edStart->setText(FormatFreqLoadText(entry.i64StartFreq / 1000, &text) ? text : QString());
    // i64Scale and i64RefLevel are indexed by the unit, so an unknown unit must not reach them.
    const bool known = u >= 0 && u <= kDegree;
    edScale->setText(known && FormatVertLoadText(entry.i64Scale[u], &text) ? text : QString());
    edRefLevel->setText(known && FormatVertLoadText(entry.i64RefLevel[u], &text) ? text : QString());
    cbWindow->setCurrentIndex(entry.iWindow);
    gbPeak->setChecked(entry.bPeakOn);
    spPeak->setValue(entry.iPeakCount);
    edDisplayName->setText(entry.strName);
    cbPeakUnit->setCurrentIndex(entry.iPeakUnit);
    // Comes after gbPeak->setChecked, because a checkable group box enables or disables its
    // children itself. Degrees have a single unit text, so there is no peak unit to choose.
    if (u == kDegree)
        cbPeakUnit->setEnabled(false);
    else if (gbPeak->isChecked())
        cbPeakUnit->setEnabled(true);
}

void JxFFTSettings::ApplyItem()
{
    if (!m_initialised || m_loading)
        return;
    const int index = cbFFTIndex->currentIndex();
    if (index < 0 || index >= m_settings.listFftCh.size())
        return;
    // Works on a copy, so fields without a control keep their values and the list changes in one
    // assignment at the end.
    CtrlPanelSubItem entry = m_settings.listFftCh.at(index);
    if (cbSource_1->currentText().isEmpty())
        return;
    entry.iSource = ChannelOfItem(cbSource_1);
    entry.strName = edDisplayName->text();
    entry.iWindow = cbWindow->currentIndex();
    const int u = cbScaleUnit->currentIndex();
    entry.iVertUnit = u;
    entry.iPeakCount = spPeak->value();
    entry.bPeakOn = gbPeak->isChecked();
    entry.iPeakUnit = cbPeakUnit->currentIndex();
    // A box whose text does not read keeps the value stored last, so that a change made with
    // another control never wipes it.
    int64_t value = 0;
    // Scale and reference level are stored per unit, so values entered for one unit survive a
    // switch to another and back.
    if (u >= 0 && u <= kDegree) {
        if (ParseVertText(edScale->text(), true, &value, nullptr))
            entry.i64Scale[u] = value;
        if (ParseVertText(edRefLevel->text(), true, &value, nullptr))
            entry.i64RefLevel[u] = value;
    }
    int64_t s = entry.i64StartFreq / 1000;
    int64_t e = entry.i64EndFreq / 1000;
    if (ParseFreqText(edStart->text(), &value, nullptr))
        s = value;
    if (ParseFreqText(edEnd->text(), &value, nullptr))
        e = value;
    entry.i64StartFreq = s * 1000;
    entry.i64EndFreq = e * 1000;
    entry.i64CenterFreq = 0;
    // One tenth of the range, cut to whole hertz before it is scaled: 0 to 1005 Hz gives 100 Hz,
    // stored as 100000.
    entry.i64SpanPerDiv = ((e - s) / 10) * 1000;
    entry.bOn = ckOnOff->isChecked();
    m_settings.listFftCh[index] = entry;
    // The host gets the complete settings first and is told of the change second. Either callback
    // may be null.
    if (m_apply)
        m_apply(m_settings);
    if (m_changed)
        m_changed();
    ApplyFont();
}

// ---- Steps.

void JxFFTSettings::StepScale(bool up)
{
    const CtrlPanelSubItem *entry = Current();
    if (!entry)
        return;
    int64_t v = 0;
    int k = 0;
    const bool reads = ParseVertText(edScale->text(), true, &v, &k);
    int64_t next = 0;
    if (entry->iVertUnit != kDegree) {
        if (!reads || v < 1 || v > kVertLimit || k < 0)
            return;
        // Steps by 5 in the unit the text shows: 20.000 with the second unit text goes from 20000
        // to 25000 or 15000.
        next = up ? v + 5 * Power1000(k) : v - 5 * Power1000(k);
    } else if (up) {
        // A text that does not read falls back on the stored angle, which then counts just when a
        // limit is reached: a result above 90 gives 90, one of 0 or less gives 5. So 88 steps up
        // to 90.
        const int64_t base = reads ? v : entry->i64Scale[kDegree];
        const int64_t r = base + 5;
        if (r > 90)
            next = 90;
        else if (r <= 0)
            next = 5;
        else if (reads)
            next = r;
        else
            return;
    } else {
        // Stepping down works from 6 to 95 degrees, so the smallest result is 1.
        if (!reads || v < 6 || v > 95)
            return;
        next = v - 5;
    }
    QString text;
    if (!FormatVertText(next, &text))
        return;
    edScale->setText(text);
    ApplyItem();
}

void JxFFTSettings::StepRefLevel(bool up)
{
    const CtrlPanelSubItem *entry = Current();
    if (!entry)
        return;
    int64_t v = 0;
    const bool reads = ParseVertText(edRefLevel->text(), true, &v, nullptr);
    int64_t next = 0;
    if (entry->iVertUnit != kDegree) {
        const int u = entry->iVertUnit;
        if (!reads || u < 0 || u > kDegree)
            return;
        // The step is five times the stored scale of the same unit: with a scale of 20000 a level
        // of 0 moves up to 100000. A result beyond the limit is dropped rather than clamped.
        const int64_t scale = entry->i64Scale[u];
        next = up ? v + 5 * scale : v - 5 * scale;
        if (next < -kVertLimit || next > kVertLimit)
            return;
    } else {
        // Angles stay between -90 and 270 by clamping: 268 goes up to 270 and -88 down to -90. As
        // in StepScale, the stored angle stands in for an unreadable text and counts just when a
        // limit is reached.
        const int64_t base = reads ? v : entry->i64RefLevel[kDegree];
        const int64_t r = up ? base + 5 : base - 5;
        if (r > 270)
            next = 270;
        else if (r <= -90)
            next = -90;
        else if (reads)
            next = r;
        else
            return;
    }
    QString text;
    if (!FormatVertText(next, &text))
        return;
    edRefLevel->setText(text);
    ApplyItem();
}

void JxFFTSettings::StepStart(bool doubled)
{
    const CtrlPanelSubItem *entry = Current();
    int64_t v = 0;
    if (!entry || !ParseFreqText(edStart->text(), &v, nullptr))
        return;
    // Doubling 0 would stay at 0, so it jumps to 2 Hz; halving cuts, so 1 Hz becomes 0.
    const int64_t next = doubled ? (v == 0 ? 2 : 2 * v) : v / 2;
    // The start has to stay below the stored end: with an end of 500 Hz, 300 Hz is not doubled.
    if (next < 0 || next > kMaxFrequency || next >= entry->i64EndFreq / 1000)
        return;
    QString text;
    if (!FormatFreqText(next, &text))
        return;
    edStart->setText(text);
    ApplyItem();
}

void JxFFTSettings::StepEnd(bool doubled)
{
    const CtrlPanelSubItem *entry = Current();
    int64_t v = 0;
    if (!entry || !ParseFreqText(edEnd->text(), &v, nullptr))
        return;
    const int64_t next = doubled ? 2 * v : v / 2;
    // Mirror of the test in StepStart: the end must stay above the stored start, so halving 500 Hz
    // is refused with a start of 250 Hz or more.
    if (next < 0 || next > kMaxFrequency || next <= entry->i64StartFreq / 1000)
        return;
    QString text;
    if (!FormatFreqText(next, &text))
        return;
    edEnd->setText(text);
    ApplyItem();
}

// ---- Checks of typed texts.

bool JxFFTSettings::StartValid(const QString &text) const
{
    // Compares with the stored end and not with the text in the other box, which may be half
    // typed.
    const CtrlPanelSubItem *entry = Current();
    int64_t v = 0;
    return entry && ParseFreqText(text, &v, nullptr) && v >= 0 && v <= kMaxFrequency && v < entry->i64EndFreq / 1000;
}

bool JxFFTSettings::EndValid(const QString &text) const
{
    const CtrlPanelSubItem *entry = Current();
    int64_t v = 0;
    return entry && ParseFreqText(text, &v, nullptr) && v >= 0 && v <= kMaxFrequency &&
           v > entry->i64StartFreq / 1000;
}

bool JxFFTSettings::VertValid(const QString &text) const
{
    int64_t v = 0;
    return ParseVertText(text, true, &v, nullptr) && v >= -kVertLimit && v <= kVertLimit;
}

// Shows the verdict as text colour and applies just a valid text, so while the box is red, typing
// in it leaves the entry as it was.
void JxFFTSettings::SetChecked(QLineEdit *box, bool valid)
{
    box->setStyleSheet(valid ? QStringLiteral("color: black;") : QStringLiteral("color: red;"));
    if (valid)
        ApplyItem();
}

bool JxFFTSettings::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel &&
        (watched == edRefLevel || watched == edScale || watched == edStart || watched == edEnd)) {
        const int d = static_cast<QWheelEvent *>(event)->angleDelta().y();
        // A purely sideways scroll has a y of 0 and steps nothing. Otherwise one event makes one
        // step, however large the delta; wheel up raises or doubles.
        if (d != 0) {
            const bool up = d >= 1;
            if (watched == edRefLevel)
                StepRefLevel(up);
            else if (watched == edScale)
                StepScale(up);
            else if (watched == edStart)
                StepStart(up);
            else
                StepEnd(up);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Slots.

void JxFFTSettings::on_btnClose_clicked() { close(); }
void JxFFTSettings::on_ckOnOff_clicked(bool) { ApplyItem(); }
void JxFFTSettings::on_cbFFTIndex_currentIndexChanged(int index) { LoadItem(index); }

void JxFFTSettings::on_cbSource_1_currentIndexChanged(int)
{
    if (m_initialised)
        ApplyItem();
}

void JxFFTSettings::on_cbWindow_currentIndexChanged(int) { ApplyItem(); }
void JxFFTSettings::on_gbPeak_clicked() { ApplyItem(); }
void JxFFTSettings::on_spPeak_valueChanged(int) { ApplyItem(); }
void JxFFTSettings::on_cbPeakUnit_currentIndexChanged(int) { ApplyItem(); }
void JxFFTSettings::on_edDisplayName_textChanged(const QString &) { ApplyItem(); }

void JxFFTSettings::on_cbScaleUnit_currentIndexChanged(int index)
{
    const int entryIndex = cbFFTIndex->currentIndex();
    if (entryIndex < 0 || entryIndex >= m_settings.listFftCh.size())
        return;
    const CtrlPanelSubItem &entry = m_settings.listFftCh.at(entryIndex);
    const bool known = index >= 0 && index <= kDegree;
    QString text;
    // Shows what is stored for the new unit before ApplyItem runs; the old texts carry the old
    // unit and would be read against the new one.
    edRefLevel->setText(known && FormatVertLoadText(entry.i64RefLevel[index], &text) ? text : QString());
    edScale->setText(known && FormatVertLoadText(entry.i64Scale[index], &text) ? text : QString());
    UpdatePeakUnitItems(index);
    ApplyItem();
}

void JxFFTSettings::on_bnScaleUp_clicked() { StepScale(true); }
void JxFFTSettings::on_bnScaleDown_clicked() { StepScale(false); }
// The left arrow raises the level and the right one lowers it.
void JxFFTSettings::on_btnRefLevel_L_clicked() { StepRefLevel(true); }
void JxFFTSettings::on_btnRefLevel_R_clicked() { StepRefLevel(false); }

void JxFFTSettings::on_btnRefLevel_Zero_clicked()
{
    QString text;
    if (FormatVertText(0, &text))
        edRefLevel->setText(text);
    ApplyItem();
}

// As with the reference level, the left arrow is the upward step: it doubles the frequency and the
// right one halves it.
void JxFFTSettings::on_btnStart_L_clicked() { StepStart(true); }
void JxFFTSettings::on_btnStart_R_clicked() { StepStart(false); }
void JxFFTSettings::on_btnEnd_L_clicked() { StepEnd(true); }
void JxFFTSettings::on_btnEnd_R_clicked() { StepEnd(false); }
void JxFFTSettings::on_edStart_textEdited(const QString &text) { SetChecked(edStart, StartValid(text)); }
void JxFFTSettings::on_edEnd_textEdited(const QString &text) { SetChecked(edEnd, EndValid(text)); }
void JxFFTSettings::on_edRefLevel_textEdited(const QString &text) { SetChecked(edRefLevel, VertValid(text)); }
void JxFFTSettings::on_edScale_textEdited(const QString &text) { SetChecked(edScale, VertValid(text)); }
