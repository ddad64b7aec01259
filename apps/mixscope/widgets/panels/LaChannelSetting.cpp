/*
 * Lets the user edit one channel label in a frameless pop-up: name, colour, value format, source
 * kind and, for scope channels, volts per division and position. The work is done on m_ChInfo, a
 * working copy filled by LoadRecord; a slot changes a field there, updates the widget and calls
 * Report, which hands the owner a pointer to the copy. Setup order matters: widgets first, then
 * the menus that hang on them, then binding by name, then the record. The panel closes and deletes
 * itself when the pointer or the focus leaves, on an outside click or on Escape. Three flags steer
 * this: m_fInside and m_fBusy hold it open, and m_fClosing suppresses the final report.
 */
#include "apps/mixscope/widgets/panels/LaChannelSetting.h"

#include "apps/mixscope/widgets/panels/LaBusSetting.h"
#include "apps/mixscope/widgets/panels/PanelPictures.h"
#include "common/pictures/Pictures.h"
#include "apps/mixscope/widgets/FlagGuard.h"
#include "apps/mixscope/widgets/JxInputDialog.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/format/DataValueFormat.h"
#include "core/format/UnitFormat.h"
#include "core/seams/ModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

// Serves both as object name and accessible name. on_CloseTimer looks for this accessible name
// among the parents of the focused widget, so changing it in one place only would let the panel
// close while it is being edited.
const char *const kAccessibleName = "LaChannelSetting";

// A record stores its colour as an index into this table, and the colour menu is filled in the
// same order. Reordering entries would therefore recolour existing labels.
const QRgb kColors[LaChannelSetting::kColorCount] = {
    qRgb(255, 255, 255), qRgb(155, 155, 155), qRgb(237, 28, 36),   qRgb(255, 127, 39),
    qRgb(255, 242, 0),   qRgb(24, 234, 2),    qRgb(0, 162, 232),   qRgb(255, 60, 151),
    qRgb(163, 73, 164),  qRgb(255, 174, 201), qRgb(255, 201, 14),  qRgb(239, 228, 176),
    qRgb(181, 230, 29),  qRgb(153, 217, 234), qRgb(112, 146, 190), qRgb(200, 191, 231)};

// Volts per division, microvolts, 1 mV to 5 kV.
const int64_t kVoltDivSteps[] = {1000,       2000,       5000,       10000,      20000,     50000,     100000,
                                 200000,     500000,     1000000,    2000000,    5000000,   10000000,  20000000,
                                 50000000,   100000000,  200000000,  500000000,  1000000000, 2000000000, 5000000000};

// Limits for a typed value, in microvolts: 1 mV to 1 kV. The menu steps are not bound by them and
// go up to 5 kV.
constexpr int64_t kCustomVoltDivMin = 1000;
constexpr int64_t kCustomVoltDivMax = 1000000000;
// In divisions, either way. Stored offsets are tenths of a division, so a typed 100 becomes 1000
// in the record.
constexpr double kCustomOffsetLimit = 100.0;
constexpr int64_t kScopeDefaultVoltDiv = 1000000; // 1 V
constexpr int kMenuOffsetDivs = 10;
constexpr int kExtScopeMenuChannels = 4;
constexpr int kNewGroupSize = 8;
constexpr int kNoListChannel = 7;
constexpr int kPortOffsetChannels = 32;

// One row per entry of the value type menu: the text goes on the action and the code is its data,
// later stored in uiValueType.
struct ValueTypeName
{
    const char *text;
    uint32_t code;
};
const ValueTypeName kValueTypes[] = {{"Hex", kValueHex},
                                     {"Dec", kValueDec},
                                     {"Oct", kValueOct},
                                     {"Bin", kValueBin},
                                     {"ASCII", kValueAscii},
                                     {"Analog", kValueAnalog},
                                     {"Analog(2' Comp.)", kValueAnalog2sComp},
                                     {"Value(2' Comp.)", kValue2sComp}};

// Searches the table for the code. An unknown code is shown as the first row, "Hex", so that row
// has to stay a sensible default.
QString ValueTypeText(uint32_t code)
{
    for (const ValueTypeName &type : kValueTypes)
        if (type.code == code)
            return QLatin1String(type.text);
    return QLatin1String(kValueTypes[0].text);
}


// The label kind a channel number stands for.
int KindOfChannel(int32_t channel)
{
    // The channel menu adds a base to the plain index to mark scope channels, so the kind can be
    // read back from a bit in the number. A plain logic channel carries neither bit and falls
    // through to kLabelSignal.
    if (channel & kExtScopeChannelBase)
        return kLabelExtScope;
    if (channel & kScopeChannelBase)
        return kLabelScope;
    return kLabelSignal;
}

// These are the three kinds that the single "Signal" radio button covers; group and decode labels
// have radio buttons of their own.
bool IsSignalKind(int kind)
{
    return kind == kLabelSignal || kind == kLabelExtScope || kind == kLabelScope;
}

bool IsScopeKind(int kind)
{
    return kind == kLabelExtScope || kind == kLabelScope;
}

// Clears the whole array before copying, so no bytes of a longer old text remain and the last byte
// is always NUL. A 32-byte field keeps at most 31 characters; longer text is cut silently, and
// characters outside Latin-1 do not survive the conversion.
template <size_t N>
void PutLatin1(char (&field)[N], const QString &text)
{
    const QByteArray bytes = text.toLatin1().left(int(N) - 1);
    std::memset(field, 0, N);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

// strnlen stops at the array's end, so a field filled to the last byte without a NUL is not read
// beyond its bounds.
template <size_t N>
QString FieldText(const char (&field)[N])
{
    return QString::fromUtf8(field, int(strnlen(field, N)));
}

// A one-pixel outline drawn by Qt extends one pixel beyond the given width and height, so 79 by 19
// puts the right and bottom edges on the last column and row of the 80 by 20 picture.
QIcon ColorIcon(QColor colour)
{
    QPixmap picture(80, 20);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, 79, 19);
    return QIcon(picture);
}

} // namespace

// An index outside the table gives an invalid QColor instead of reading past it; callers can test
// for that with isValid().
QColor LaChannelSetting::LabelColor(int index)
{
    return index >= 0 && index < kColorCount ? QColor(kColors[index]) : QColor();
}

// Takes tenths of a division: 12 gives "+1.20 Div", -5 gives "-0.50 Div" and 0 gives "0.00 Div".
// The plus sign is added by hand because number formatting supplies just the minus.
QString LaChannelSetting::OffsetText(int tenths)
{
    const double divisions = tenths / 10.0;
    return (divisions > 0 ? QStringLiteral("+") : QString()) + QStringLiteral("%1 Div").arg(divisions, 0, 'f', 2);
}

// The stored pointer is kept, not copied, so what it points to must outlive the panel; null is
// accepted and means there are no earlier states to return to. A negative channel count is treated
// as zero. Without a record the form is built but m_ChInfo keeps its initial state.
LaChannelSetting::LaChannelSetting(LPCHINFO record, LPCHINFO stored, int channelCount, int podCount, bool portOffset,
                                   bool mixedSignal, QWidget *parent)
    : QWidget(parent), m_pStored(stored), m_iChCount(std::max(channelCount, 0)), m_iPodCount(podCount),
      m_fPortOffset(portOffset), m_fMixedSignal(mixedSignal), m_pCloseTimer(std::make_unique<QTimer>())
{
    InitPictures();
    // The splash screen type makes this a window of its own even though it has a parent. The
    // parent is still needed: it receives the Delete key and becomes the parent of the bus dialog.
    setWindowFlags((windowFlags() | Qt::SplashScreen | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint) &
                   ~Qt::WindowContextHelpButtonHint);
    BuildForm();
    BuildMenus();
    // Binds slots called on_<object>_<signal> to children with that object name, so it has to
    // follow BuildForm, and renaming a widget there silently disconnects its slot. The menus have
    // no parent and are not found this way; BuildMenus connects them explicitly.
    QMetaObject::connectSlotsByName(this);
    m_pCloseTimer->setInterval(kCloseIntervalMs);
    connect(m_pCloseTimer.get(), &QTimer::timeout, this, &LaChannelSetting::on_CloseTimer);
    // The wheel over these two buttons steps their value, which eventFilter handles. The filter is
    // set here because the application-wide one is installed only after the panel has been shown.
    bnVoltDiv->installEventFilter(this);
    bnVoltOfs->installEventFilter(this);
    if (record)
        LoadRecord(record);
}

// Destroying the unique_ptr members needs the complete QMenu and QTimer types, which are available
// here.
LaChannelSetting::~LaChannelSetting() = default;

// Creates the widgets and layouts with their object names but leaves the translatable texts to
// RetranslateUi, called at the end, so that a language change can repeat that part alone.
void LaChannelSetting::BuildForm()
{
    setObjectName(QLatin1String(kAccessibleName));
    setAccessibleName(QLatin1String(kAccessibleName));
    resize(296, 320);
    setFont(ArialFont());
    setAutoFillBackground(false);
    setStyleSheet(QStringLiteral(
        "QPushButton, QToolButton { background-color: white; padding: 2px; border-radius: 3px;"
        " border: 1px solid rgb(160, 160, 160); selection-color: black;"
        " selection-background-color: rgb(160, 160, 160); }"
        "QPushButton:hover, QToolButton:hover { background-color: rgb(180, 180, 180); }"));

    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(3);
    verticalLayout->setContentsMargins(2, 2, 2, 2);
    // Ties the window's limits to what the layout needs, so that adjustSize can shrink the panel
    // again after the scope block has been hidden.
    verticalLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);

    auto makeLabel = [this](const char *name, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setFont(ArialFont(9));
        l->setAlignment(align);
        return l;
    };
    auto makeButton = [this](const char *name) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    auto makeTool = [this](const char *name) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setFont(ArialFont(10));
        b->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BN_ADV.png")));
        b->setIconSize(QSize(16, 16));
        return b;
    };
    // The radio buttons share the panel as parent, which makes them mutually exclusive in Qt
    // without a button group.
    auto makeRadio = [this](const char *name) {
        auto *r = new QRadioButton(this);
        r->setObjectName(QLatin1String(name));
        r->setFont(ArialFont(9));
        return r;
    };

    glLabel = new QGridLayout;
    glLabel->setObjectName(QStringLiteral("glLabel"));
    lbLabelName = makeLabel("lbLabelName", Qt::AlignCenter);
    glLabel->addWidget(lbLabelName, 0, 0);
    enLabelName = new QLineEdit(this);
    enLabelName->setObjectName(QStringLiteral("enLabelName"));
    enLabelName->setFont(ArialFont(9));
    enLabelName->setMinimumSize(20, 24);
    // Counts characters, not bytes. A name with non-ASCII characters can still be too long for the
    // record and is cut in onLabelNameChanged.
    enLabelName->setMaxLength(31);
    enLabelName->setAlignment(Qt::AlignCenter);
    glLabel->addWidget(enLabelName, 0, 1);
    lbLabelColor = makeLabel("lbLabelColor");
    glLabel->addWidget(lbLabelColor, 1, 0);
    bnLabelColor = makeButton("bnLabelColor");
    bnLabelColor->setFont(ArialFont(10));
    bnLabelColor->setIconSize(QSize(80, 20));
    glLabel->addWidget(bnLabelColor, 1, 1);
    label_3 = makeLabel("label_3");
    glLabel->addWidget(label_3, 2, 0);
    bnValueType = makeButton("bnValueType");
    glLabel->addWidget(bnValueType, 2, 1);
    lbInverse = makeLabel("lbInverse");
    glLabel->addWidget(lbInverse, 3, 0);
    auto *inverseRow = new QHBoxLayout;
    ckInverseDisplay = new QCheckBox(this);
    ckInverseDisplay->setObjectName(QStringLiteral("ckInverseDisplay"));
    ckInverseDisplay->setFont(ArialFont(10));
    inverseRow->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    inverseRow->addWidget(ckInverseDisplay);
    inverseRow->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    glLabel->addLayout(inverseRow, 3, 1);
    verticalLayout->addLayout(glLabel);

    line_2 = new QFrame(this);
    line_2->setObjectName(QStringLiteral("line_2"));
    line_2->setFrameShape(QFrame::HLine);
    line_2->setFrameShadow(QFrame::Sunken);
    verticalLayout->addWidget(line_2);

    glKind = new QGridLayout;
    glKind->setObjectName(QStringLiteral("glKind"));
    glKind->setHorizontalSpacing(5);
    glKind->setVerticalSpacing(1);
    raSignal = makeRadio("raSignal");
    glKind->addWidget(raSignal, 0, 0);
    bnSignalChannel = makeButton("bnSignalChannel");
    glKind->addWidget(bnSignalChannel, 0, 1);
    raParaBus = makeRadio("raParaBus");
    glKind->addWidget(raParaBus, 1, 0);
    bnBusSetting = makeTool("bnBusSetting");
    glKind->addWidget(bnBusSetting, 1, 2);
    raDecode = makeRadio("raDecode");
    glKind->addWidget(raDecode, 2, 0);
    cbDecode = new QComboBox(this);
    cbDecode->setObjectName(QStringLiteral("cbDecode"));
    cbDecode->setFont(ArialFont(9));
    cbDecode->setEditable(false);
    cbDecode->setMaxVisibleItems(80);
    cbDecode->setMinimumContentsLength(10);
    glKind->addWidget(cbDecode, 2, 1);
    bnProtocolSetting = makeTool("bnProtocolSetting");
    glKind->addWidget(bnProtocolSetting, 2, 2);
    ckSuspendDecode = new QCheckBox(this);
    ckSuspendDecode->setObjectName(QStringLiteral("ckSuspendDecode"));
    glKind->addWidget(ckSuspendDecode, 3, 1);
    verticalLayout->addLayout(glKind);

    // A widget of its own, so that ShowScopeBlock can hide or show the voltage controls in one
    // step, and paintEvent can choose the background by its visibility.
    wdDSOCtrl = new QWidget(this);
    wdDSOCtrl->setObjectName(QStringLiteral("wdDSOCtrl"));
    glDSO = new QGridLayout(wdDSOCtrl);
    glDSO->setObjectName(QStringLiteral("glDSO"));
    glDSO->setHorizontalSpacing(2);
    glDSO->setVerticalSpacing(5);
    glDSO->setContentsMargins(0, 0, 0, 0);
    lineDsoDisplay = new QFrame(wdDSOCtrl);
    lineDsoDisplay->setObjectName(QStringLiteral("lineDsoDisplay"));
    lineDsoDisplay->setFrameShape(QFrame::HLine);
    lineDsoDisplay->setFrameShadow(QFrame::Sunken);
    glDSO->addWidget(lineDsoDisplay, 0, 0, 1, 2);
    wdSyncHwSetting = new QWidget(wdDSOCtrl);
    wdSyncHwSetting->setObjectName(QStringLiteral("wdSyncHwSetting"));
    auto *syncRow = new QHBoxLayout(wdSyncHwSetting);
    syncRow->setContentsMargins(0, 0, 0, 0);
    ckSyncHwSetting = new QCheckBox(wdSyncHwSetting);
    ckSyncHwSetting->setObjectName(QStringLiteral("ckSyncHwSetting"));
    ckSyncHwSetting->setChecked(true);
    syncRow->addWidget(ckSyncHwSetting);
    glDSO->addWidget(wdSyncHwSetting, 1, 0, 1, 2);
    label = new QLabel(wdDSOCtrl);
    label->setObjectName(QStringLiteral("label"));
    label->setFont(ArialFont(9));
    label->setAlignment(Qt::AlignCenter);
    glDSO->addWidget(label, 3, 0);
    label_2 = new QLabel(wdDSOCtrl);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setFont(ArialFont(9));
    label_2->setAlignment(Qt::AlignCenter);
    glDSO->addWidget(label_2, 3, 1);
    auto *voltColumn = new QVBoxLayout;
    bnVoltDiv = new QPushButton(wdDSOCtrl);
    bnVoltDiv->setObjectName(QStringLiteral("bnVoltDiv"));
    bnVoltDiv->setIcon(QIcon(QStringLiteral(":/icon/res/ZUV/BtnSpinIcon.png")));
    bnVoltDiv->setIconSize(QSize(18, 15));
    voltColumn->addWidget(bnVoltDiv);
    auto *stepRow = new QHBoxLayout;
    // The picture names run opposite to the button names: bnVDivL selects more volts per division,
    // which draws the waveform smaller, and bnVDivS the reverse.
    bnVDivL = new QPushButton(wdDSOCtrl);
    bnVDivL->setObjectName(QStringLiteral("bnVDivL"));
    bnVDivL->setIcon(QIcon(QStringLiteral(":/icon/res/ZUV/SineS.png")));
    bnVDivS = new QPushButton(wdDSOCtrl);
    bnVDivS->setObjectName(QStringLiteral("bnVDivS"));
    bnVDivS->setIcon(QIcon(QStringLiteral(":/icon/res/ZUV/SineL.png")));
    stepRow->addWidget(bnVDivL);
    stepRow->addWidget(bnVDivS);
    voltColumn->addLayout(stepRow);
    glDSO->addLayout(voltColumn, 4, 0);
    bnVoltOfs = new QPushButton(wdDSOCtrl);
    bnVoltOfs->setObjectName(QStringLiteral("bnVoltOfs"));
    bnVoltOfs->setIcon(QIcon(QStringLiteral(":/icon/res/ZUV/BtnSpinIcon.png")));
    bnVoltOfs->setIconSize(QSize(18, 15));
    glDSO->addWidget(bnVoltOfs, 4, 1, Qt::AlignTop);
    verticalLayout->addWidget(wdDSOCtrl);
    RetranslateUi();
}

void LaChannelSetting::RetranslateUi()
{
    lbLabelName->setText(tr("Label Name"));
    lbLabelColor->setText(tr("Color"));
    label_3->setText(tr("Value Display Type"));
    lbInverse->setText(tr("Inverse Display"));
    raSignal->setText(tr("Signal"));
    raParaBus->setText(tr("Group (Bus)"));
    raDecode->setText(tr("Bus Decode"));
    ckSuspendDecode->setText(tr("Suspend Decode"));
    ckSyncHwSetting->setText(tr("Sync. with capture settings"));
    label->setText(tr("VOLT DIV"));
    label_2->setText(tr("POSITION"));
    // This button and the two voltage buttons display values of the record. Their placeholder
    // texts are set just while they are empty; otherwise a language change would overwrite the
    // current channel, scale and position.
    if (bnSignalChannel->text().isEmpty())
        bnSignalChannel->setText(QStringLiteral("CH 0"));
    if (bnVoltDiv->text().isEmpty())
        bnVoltDiv->setText(QStringLiteral("500mV"));
    if (bnVoltOfs->text().isEmpty())
        bnVoltOfs->setText(QStringLiteral("+1.00 Scale"));
}

void LaChannelSetting::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

// Needs the buttons from BuildForm, since each menu is attached to one. setMenu does not take
// ownership, so the unique_ptr members keep the menus alive. Apart from the colour menu, which
// works by position, an action carries its value as data.
void LaChannelSetting::BuildMenus()
{
    m_pColorMenu = std::make_unique<QMenu>();
    m_pColorMenu->setObjectName(QStringLiteral("menuColor"));
    for (QRgb colour : kColors)
        m_pColorMenu->addAction(ColorIcon(QColor(colour)), QString());
    m_pColorMenu->setStyleSheet(QStringLiteral("icon-size: 80px 20px;height: %1px; width: %2px;").arg(432).arg(84));
    connect(m_pColorMenu.get(), &QMenu::triggered, this, &LaChannelSetting::onbnColorMenu_clicked);
    bnLabelColor->setMenu(m_pColorMenu.get());

    m_pChannelMenu = std::make_unique<QMenu>();
    m_pChannelMenu->setObjectName(QStringLiteral("menuChannel"));
    m_pChannelSubMenu = m_pChannelMenu->addMenu(tr("Channel"));
    // Entries are added in channel order, so an action's position equals its channel number.
    // LoadRecord relies on that when it looks up an entry by number.
    for (int i = 0; i < m_iChCount; ++i)
        m_pChannelSubMenu->addAction(QStringLiteral("CH %1").arg(i))->setData(i);
    QMenu *scope = m_pChannelMenu->addMenu(tr("DSO"));
    // The text may count from 1, but the data stays zero-based: on a mixed-signal device "DSO CH
    // 1" carries kScopeChannelBase + 0.
    for (int i = 0; i < m_iChCount; ++i)
        scope->addAction(QStringLiteral("DSO CH %1").arg(m_fMixedSignal ? i + 1 : i))->setData(kScopeChannelBase + i);
    QMenu *external = m_pChannelMenu->addMenu(tr("EXT DSO"));
    for (int i = 0; i < kExtScopeMenuChannels; ++i)
        external->addAction(QStringLiteral("EXT DSO CH %1").arg(i + 1))->setData(kExtScopeChannelBase + i);
    // One connection is enough, as Qt also emits a menu's triggered signal for actions chosen in
    // its submenus.
    connect(m_pChannelMenu.get(), &QMenu::triggered, this, &LaChannelSetting::onbnChannelMenu_clicked);
    bnSignalChannel->setMenu(m_pChannelMenu.get());

    m_pValueTypeMenu = std::make_unique<QMenu>();
    m_pValueTypeMenu->setObjectName(QStringLiteral("menuValueType"));
    m_pValueTypeMenu->setFont(bnValueType->font());
    for (const ValueTypeName &type : kValueTypes)
        m_pValueTypeMenu->addAction(QLatin1String(type.text))->setData(type.code);
    connect(m_pValueTypeMenu.get(), &QMenu::triggered, this, &LaChannelSetting::on_ValueTypeChanged);
    bnValueType->setMenu(m_pValueTypeMenu.get());

    m_pVoltDivMenu = std::make_unique<QMenu>();
    m_pVoltDivMenu->setObjectName(QStringLiteral("menuVoltDiv"));
    // Runs through the ascending table backwards, so the largest step is on top. The cast to
    // qint64 matters where int64_t is long, a type from which QVariant cannot be built
    // unambiguously.
    for (auto step = std::rbegin(kVoltDivSteps); step != std::rend(kVoltDivSteps); ++step)
        m_pVoltDivMenu->addAction(FormatVoltage(double(*step), 1000))->setData(qint64(*step));
    m_pVoltDivMenu->addSeparator();
    // Has no data on purpose: onbnVoltDivMenu_clicked recognises the entry by its invalid data and
    // opens the input dialog. The last entry of the position menu works the same way.
    m_pVoltDivMenu->addAction(tr("Customize") + QStringLiteral("..."));
    connect(m_pVoltDivMenu.get(), &QMenu::triggered, this, &LaChannelSetting::onbnVoltDivMenu_clicked);
    bnVoltDiv->setMenu(m_pVoltDivMenu.get());

    m_pVoltOfsMenu = std::make_unique<QMenu>();
    m_pVoltOfsMenu->setObjectName(QStringLiteral("menuVoltOfs"));
    // Labels show whole divisions while the data is in tenths, so "+3 Div" carries 30.
    for (int divs = kMenuOffsetDivs; divs >= -kMenuOffsetDivs; --divs)
        m_pVoltOfsMenu->addAction((divs > 0 ? QStringLiteral("+") : QString()) + QStringLiteral("%1 Div").arg(divs))
            ->setData(divs * 10);
    m_pVoltOfsMenu->addSeparator();
    m_pVoltOfsMenu->addAction(tr("Customize") + QStringLiteral("..."));
    connect(m_pVoltOfsMenu.get(), &QMenu::triggered, this, &LaChannelSetting::onbnVoltOfsMenu_clicked);
    bnVoltOfs->setMenu(m_pVoltOfsMenu.get());

    // Filled before the record is loaded, quietly: the first item is no choice of the user's.
    const QSignalBlocker quiet(cbDecode);
    // This extra first item shifts the box by one against the decoder list: item 0 means no
    // decoder, and iDecodeIndex is the box index minus 1, hence -1 for none.
    cbDecode->addItem(QStringLiteral("---"));
    cbDecode->addItems(DisplayNames());
}

// Copies the record and brings each widget in line with it. The buttons and check boxes react to
// clicked, which setChecked does not emit, so loading them triggers no slot. The decoder box
// differs, see below.
void LaChannelSetting::LoadRecord(LPCHINFO record)
{
    m_ChInfo = *record;
    m_fDecodersAvailable = !DisplayNames().isEmpty();
    raDecode->setEnabled(m_fDecodersAvailable);
    bnValueType->setText(ValueTypeText(m_ChInfo.uiValueType));

    // A decode label with no decoder to offer opens as a group. The working copy follows too, so
    // that what the panel reports is what it shows.
    if (record->iType == kLabelDecode && !m_fDecodersAvailable) {
        record->iType = kLabelGroup;
        m_ChInfo.iType = kLabelGroup;
    }
    const int kind = m_ChInfo.iType;

    enLabelName->setText(FieldText(m_ChInfo.szName));
    raDecode->setChecked(kind == kLabelDecode);
    raParaBus->setChecked(kind == kLabelGroup);
    raSignal->setChecked(IsSignalKind(kind));
    ckInverseDisplay->setChecked((m_ChInfo.uiFlags & kChFlagInverse) && kind == kLabelSignal);
    ckSyncHwSetting->setChecked(m_ChInfo.uiFlags & kChFlagSyncHw);

    // Limiting the index to kColorCount makes an out-of-range colour point one past the last
    // action. value() then returns null and the button stays as it is, and the conversion to int
    // cannot turn negative.
    if (QAction *colour = m_pColorMenu->actions().value(int(std::min<uint32_t>(m_ChInfo.uiColor, kColorCount)))) {
        bnLabelColor->setIcon(colour->icon());
        bnLabelColor->setText(colour->text() + QStringLiteral("  "));
    }

    if (IsSignalKind(kind)) {
        ShowSignalChannel();
    } else {
        // The channel the label had as a signal, as the disabled button's text.
        QString text;
        const CHINFO *signal = m_pStored ? &m_pStored[0] : nullptr;
        if (signal && signal->iType == kLabelSignal && signal->iChCount >= 1 && signal->piChannel) {
            int channel = signal->piChannel[0];
            // With a port offset, channels from 32 up are named from zero again: channel 35 looks
            // up the entry for 3. A number without an entry leaves the text empty.
            if (m_fPortOffset && channel >= kPortOffsetChannels)
                channel -= kPortOffsetChannels;
            if (QAction *entry = m_pChannelSubMenu->actions().value(channel))
                text = entry->text();
        }
        bnSignalChannel->setText(text);
    }

    bnSignalChannel->setEnabled(IsSignalKind(kind));
    bnBusSetting->setEnabled(kind == kLabelGroup);
    // Uses the decoder index as stored in the record. If selecting the text in the decoder box
    // below changes its index, on_cbDecode_currentIndexChanged sets this button again.
    bnProtocolSetting->setEnabled(m_fDecodersAvailable && kind == kLabelDecode && m_ChInfo.iDecodeIndex != -1);
    cbDecode->setEnabled(kind == kLabelDecode && m_fDecodersAvailable);
    ckInverseDisplay->setEnabled(kind == kLabelSignal);
    lbInverse->setEnabled(kind == kLabelSignal);
    ckSuspendDecode->setEnabled(kind == kLabelDecode);
    ckSuspendDecode->setChecked(kind == kLabelDecode && (m_ChInfo.uiFlags & kChFlagSuspendDecode));

    // The box is not editable, so setCurrentText selects the item with that text and does nothing
    // if there is none. A changed index runs on_cbDecode_currentIndexChanged, which updates
    // iDecodeIndex and, for a decode label, reports the record.
    if (kind == kLabelDecode)
        cbDecode->setCurrentText(GetDisplayNameFromDecodeName(FieldText(m_ChInfo.szDecodeName)));
    else
        cbDecode->setCurrentText(cbDecode->itemText(0));

    ShowScopeBlock(IsScopeKind(kind));
    wdSyncHwSetting->setVisible(kind == kLabelScope && m_fMixedSignal);
    adjustSize();
}

// Counts from 1 on mixed-signal devices and otherwise from 0, in line with the scope entries of
// the channel menu.
QString LaChannelSetting::ChannelName(int channel) const
{
    return m_fMixedSignal ? ChannelNumberTextFrom1(channel) : ChannelNumberText(channel);
}

void LaChannelSetting::ShowSignalChannel()
{
    bnSignalChannel->setText(m_ChInfo.iChCount >= 1 ? ChannelName(m_ChInfo.Channel(0)) : QString());
}

// The texts are refreshed only when the block appears, so m_ChInfo must already hold the voltage
// values. Callers follow up with adjustSize, since the panel's height changes.
void LaChannelSetting::ShowScopeBlock(bool shown)
{
    if (shown) {
        ShowVoltDiv();
        bnVoltOfs->setText(OffsetText(m_ChInfo.iOffset));
    }
    wdDSOCtrl->setVisible(shown);
    lineDsoDisplay->setVisible(shown);
}

void LaChannelSetting::ShowVoltDiv()
{
    bnVoltDiv->setText(FormatVoltage(double(m_ChInfo.i64VoltDiv), 0));
}

// Receivers get the address of the working copy itself, not a snapshot. It changes with the next
// edit and goes away with the panel, so anything to be kept has to be copied.
void LaChannelSetting::Report()
{
    emit sig_OnChInfoChanged(&m_ChInfo);
}

// For reports during which the owner may open a dialog: m_fBusy keeps the loss of focus or the
// timer from closing the panel in the meantime.
void LaChannelSetting::ReportBusy()
{
    FlagGuard busy(m_fBusy);
    Report();
}

void LaChannelSetting::SetDecoderName(const QString &name)
{
    PutLatin1(m_ChInfo.szDecodeName, name);
}

void LaChannelSetting::SetDisplayName(const QString &name)
{
    PutLatin1(m_ChInfo.szDisplayName, name);
}

void LaChannelSetting::SetMappingPort(bool mapping, const QStringList &portNames, int firstMappedChannel)
{
    m_fMapping = mapping;
    m_strMapPorts = portNames;
    m_iMapBegin = firstMappedChannel;
}

// Switches the label to another kind and finds a channel list for it: the list stored for that
// kind if there is one, otherwise one derived from the current list. Choosing the present kind
// does nothing, not even a report. The kind asked for is not always the result, so callers read
// m_ChInfo.iType afterwards.
void LaChannelSetting::SelectKind(int kind)
{
    if (kind == m_ChInfo.iType)
        return;
    FollowCheckBox(ckSuspendDecode, kChFlagSuspendDecode);

    bool restored = false;
    if (m_pStored) {
        // The owner's array has a fixed layout: 0 for signal kinds, 1 for group, 2 for decode.
        // When stored is not null it must have all three entries.
        const CHINFO &stored = m_pStored[IsSignalKind(kind) ? 0 : kind == kLabelGroup ? 1 : 2];
        // The signal entry may hold a scope channel. Asking for a plain signal accepts that too,
        // and kind is then replaced by the stored kind so that it agrees with the restored
        // channel.
        const bool usable = stored.iType == kind || (kind == kLabelSignal && IsScopeKind(stored.iType));
        if (usable) {
            kind = stored.iType;
            // An entry without channels still fixes the kind, but leaves restored false, so that
            // the list is derived below.
            if (stored.iChCount >= 1 && stored.piChannel) {
                m_ChInfo.SetChannels(stored.piChannel, stored.iChCount);
                m_ChInfo.uiFlags = stored.uiFlags;
                restored = true;
            }
        }
    }
    if (!restored) {
        const bool wasGroup = m_ChInfo.iType == kLabelGroup;
        if (kind == kLabelGroup && !wasGroup) {
            // Eight channels upwards from the last one, wrapping at the device's channel count.
            int32_t list[kNewGroupSize];
            int32_t channel = m_ChInfo.Channel(m_ChInfo.iChCount - 1, kNoListChannel);
            // On a 16-channel device a last channel of 5 gives 5 to 12, and a last channel of 12
            // gives 12, 13, 14, 15, 0, 1, 2, 3.
            for (int32_t &entry : list) {
                entry = channel;
                channel = channel + 1 >= m_iChCount ? 0 : channel + 1;
            }
            m_ChInfo.SetChannels(list, kNewGroupSize);
        } else if (wasGroup && kind != kLabelGroup) {
            const int32_t first = m_ChInfo.Channel(0, kNoListChannel);
            m_ChInfo.SetChannels(&first, 1);
        }
    }
    m_ChInfo.iType = kind;
    // The record holds two names: the text shown in the box and the decoder's own name from
    // DecodeNames(). If the lookup finds nothing, the shown text is stored for both. Other kinds
    // clear the decoder name, so no old decoder stays attached.
    if (kind == kLabelDecode) {
        const QString display = cbDecode->currentText();
        SetDisplayName(display);
        const int at = GetDecodeIndexFromDecodeName(display);
        SetDecoderName(at >= 0 ? DecodeNames().value(at) : display);
    } else {
        SetDecoderName(QString());
    }
    Report();
}

void LaChannelSetting::on_raSignal_clicked()
{
    ShowSignalChannel();
    SelectKind(KindOfChannel(m_ChInfo.Channel(0, 0)));
    // Read after SelectKind, because the restored entry may turn out to be a scope channel.
    // Inversion is offered for plain logic signals alone, and its tick comes from the flags
    // SelectKind may just have restored.
    const bool plain = m_ChInfo.iType == kLabelSignal;
    bnSignalChannel->setEnabled(true);
    bnBusSetting->setEnabled(false);
    bnProtocolSetting->setEnabled(false);
    cbDecode->setEnabled(false);
    ckInverseDisplay->setEnabled(plain);
    lbInverse->setEnabled(plain);
    ckInverseDisplay->setChecked(plain && (m_ChInfo.uiFlags & kChFlagInverse));
    ckSuspendDecode->setChecked(false);
    ckSuspendDecode->setEnabled(false);
}

void LaChannelSetting::on_raParaBus_clicked()
{
    bnSignalChannel->setEnabled(false);
    bnBusSetting->setEnabled(true);
    bnProtocolSetting->setEnabled(false);
    cbDecode->setEnabled(false);
    ckInverseDisplay->setChecked(false);
    ckInverseDisplay->setEnabled(false);
    lbInverse->setEnabled(false);
    ckSuspendDecode->setChecked(false);
    ckSuspendDecode->setEnabled(false);
    SelectKind(kLabelGroup);
}

// iDecodeIndex is set before SelectKind, whose report would otherwise carry the old index. With
// "---" selected it is -1 and the settings button stays disabled.
void LaChannelSetting::on_raDecode_clicked()
{
    m_ChInfo.iDecodeIndex = cbDecode->currentIndex() - 1;
    cbDecode->setEnabled(true);
    bnProtocolSetting->setEnabled(m_ChInfo.iDecodeIndex != -1);
    bnSignalChannel->setEnabled(false);
    bnBusSetting->setEnabled(false);
    ckInverseDisplay->setChecked(false);
    ckInverseDisplay->setEnabled(false);
    lbInverse->setEnabled(false);
    ckSuspendDecode->setEnabled(true);
    SelectKind(kLabelDecode);
}

// Changes the source within the signal kinds without going through SelectKind, so nothing is
// restored from the stored entries. An existing list is changed in its first element; without one,
// a list of one channel is created.
void LaChannelSetting::onbnChannelMenu_clicked(QAction *pAction)
{
    if (!pAction || !pAction->data().isValid())
        return;
    const int32_t channel = pAction->data().toInt();
    if (m_ChInfo.iChCount >= 1 && m_ChInfo.piChannel)
        m_ChInfo.piChannel[0] = channel;
    else
        m_ChInfo.SetChannels(&channel, 1);
    m_ChInfo.iType = KindOfChannel(channel);
    const bool scope = IsScopeKind(m_ChInfo.iType);
    // A label that was never a scope channel has a scale of zero. It gets 1 V per division before
    // the report, so that neither the owner nor the button sees a zero scale.
    if (scope && m_ChInfo.i64VoltDiv == 0)
        m_ChInfo.i64VoltDiv = kScopeDefaultVoltDiv;
    Report();
    bnSignalChannel->setText(ChannelName(channel));
    ShowScopeBlock(scope);
    adjustSize();
}

void LaChannelSetting::SetVoltDiv(int64_t microvolts)
{
    m_ChInfo.i64VoltDiv = microvolts;
    ShowVoltDiv();
    Report();
}

void LaChannelSetting::onbnVoltDivMenu_clicked(QAction *pAction)
{
    if (!pAction)
        return;
    if (pAction->data().isValid()) {
        SetVoltDiv(pAction->data().toLongLong());
        return;
    }
    bool ok = false;
    qint64 value = 0;
    {
        // The input dialog takes the focus while it runs. Without the busy flag focusOutEvent or
        // the timer would close the panel underneath it.
        FlagGuard busy(m_fBusy);
        const QPixmap none;
        value = JxInputDialog::getVoltage(this, tr("VOLT Div"), tr("Input VOLT Div Value"), &none,
                                          m_ChInfo.i64VoltDiv, kCustomVoltDivMin, kCustomVoltDivMax, &ok);
    }
    if (ok)
        SetVoltDiv(value);
}

// upper_bound finds the first step above the current value, so values between steps work too: 300
// mV goes to 500 mV and 500 mV to 1 V. At 5 kV there is no larger step and nothing is reported.
// The table must stay in ascending order.
void LaChannelSetting::on_bnVDivL_clicked()
{
    const auto *step = std::upper_bound(std::begin(kVoltDivSteps), std::end(kVoltDivSteps), m_ChInfo.i64VoltDiv);
    if (step != std::end(kVoltDivSteps))
        SetVoltDiv(*step);
}

// lower_bound finds the first step not below the current value, and the one before it is the next
// smaller: 300 mV and 500 mV both go to 200 mV. At 1 mV or less nothing happens.
void LaChannelSetting::on_bnVDivS_clicked()
{
    const auto *step = std::lower_bound(std::begin(kVoltDivSteps), std::end(kVoltDivSteps), m_ChInfo.i64VoltDiv);
    if (step != std::begin(kVoltDivSteps))
        SetVoltDiv(*(step - 1));
}

// The argument is the new offset itself in tenths of a division, not a step to add; the wheel
// handler passes the current offset plus or minus 1.
void LaChannelSetting::ShiftOffset(int tenths)
{
    m_ChInfo.iOffset = tenths;
    bnVoltOfs->setText(OffsetText(m_ChInfo.iOffset));
    Report();
}

void LaChannelSetting::onbnVoltOfsMenu_clicked(QAction *pAction)
{
    if (!pAction)
        return;
    if (pAction->data().isValid()) {
        ShiftOffset(pAction->data().toInt());
        return;
    }
    bool ok = false;
    double divisions = 0;
    {
        FlagGuard busy(m_fBusy);
        const QPixmap none;
        divisions = JxInputDialog::getDouble(this, tr("Voltage Offset"), tr("Input Voltage Offset Value"), &none,
                                             m_ChInfo.iOffset / 10.0, -kCustomOffsetLimit, kCustomOffsetLimit, 1, &ok);
    }
    // Rounds instead of truncating, since multiplying a decimal fraction by 10 can land just below
    // the whole number and would lose a tenth.
    if (ok)
        ShiftOffset(int(std::lround(divisions * 10)));
}

// Climbs the parent chain, which continues across window borders, so a dialog whose parent is this
// panel also counts as its own. Null gives false.
bool LaChannelSetting::Owns(const QWidget *w) const
{
    for (; w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

// Decides for presses and keys seen application-wide whether they end the panel. True means the
// event is consumed. An outside click returns false and so still reaches its target, while Escape
// is swallowed and, with m_fClosing set first, closes without a report.
bool LaChannelSetting::WatchOutside(QObject *watched, QEvent *event)
{
    if (m_fBusy || m_fClosing || !isVisible())
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    // A pop-up (one of the panel's menus, a combo box's list) or a dialog the panel runs is
    // still the panel's business.
    if (!w || Owns(w) || w->window()->windowType() == Qt::Popup || QApplication::activeModalWidget())
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        // As when the focus leaves it: the edited record is reported once more.
        CloseAndDelete();
        return false;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        m_fClosing = true;
        CloseAndDelete();
        return true;
    }
    return false;
}

void LaChannelSetting::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The panel takes the keyboard, so that Escape reaches it, and from the next turn of the
    // event loop on (not the click that opened it) a press anywhere else closes it.
    activateWindow();
    // The panel can be shown more than once, but the filter is installed once. The queued call is
    // dropped if the panel is destroyed first, and Qt removes the filter with the object.
    if (!m_fWatching) {
        m_fWatching = true;
        QMetaObject::invokeMethod(
            this, [this] { QCoreApplication::instance()->installEventFilter(this); }, Qt::QueuedConnection);
    }
}

// Serves both the application-wide filter and the one on the two voltage buttons. The application
// filter runs first, and returning true ends delivery, so one wheel notch is not counted twice.
bool LaChannelSetting::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) && WatchOutside(watched, event))
        return true;
    if (event->type() == QEvent::Wheel && (watched == bnVoltDiv || watched == bnVoltOfs)) {
        const bool up = static_cast<QWheelEvent *>(event)->angleDelta().y() > 0;
        if (watched == bnVoltDiv) {
            if (up)
                on_bnVDivL_clicked();
            else
                on_bnVDivS_clicked();
        } else {
            ShiftOffset(m_ChInfo.iOffset + (up ? 1 : -1));
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LaChannelSetting::on_enLabelName_editingFinished()
{
    onLabelNameChanged();
}

void LaChannelSetting::on_enLabelName_returnPressed()
{
    onLabelNameChanged();
}

// Return makes the line edit emit both returnPressed and editingFinished, so this runs twice; the
// second time the name already matches and nothing is reported. An emptied field is put back to
// the current name.
void LaChannelSetting::onLabelNameChanged()
{
    const QString current = FieldText(m_ChInfo.szName);
    const QString typed = enLabelName->text();
    if (typed.isEmpty()) {
        enLabelName->setText(current);
        return;
    }
    // Whole characters from the end until the UTF-8 form fits the 32-byte field with its NUL.
    const QByteArray bytes = Utf8Cut(typed, int(sizeof m_ChInfo.szName) - 1);
    if (QString::fromUtf8(bytes) == current)
        return;
    std::memset(m_ChInfo.szName, 0, sizeof m_ChInfo.szName);
    std::memcpy(m_ChInfo.szName, bytes.constData(), size_t(bytes.size()));
    Report();
}

void LaChannelSetting::onbnColorMenu_clicked(QAction *pAction)
{
    // An action from elsewhere has no colour; taking it would leave the table's range.
    const int index = m_pColorMenu->actions().indexOf(pAction);
    if (index < 0)
        return;
    m_ChInfo.uiColor = uint32_t(index);
    Report();
    bnLabelColor->setIcon(pAction->icon());
    bnLabelColor->setText(pAction->text() + QStringLiteral("  "));
}

void LaChannelSetting::on_ValueTypeChanged(QAction *pAction)
{
    if (!pAction)
        return;
    m_ChInfo.uiValueType = pAction->data().toUInt();
    bnValueType->setText(pAction->text());
    Report();
}

// Copies the box's state into one flag and leaves the others alone. Existing state is overwritten
// rather than toggled, so repeated calls do no harm.
void LaChannelSetting::FollowCheckBox(const QCheckBox *box, uint32_t bit)
{
    if (box->isChecked())
        m_ChInfo.uiFlags |= bit;
    else
        m_ChInfo.uiFlags &= ~bit;
}

void LaChannelSetting::on_ckInverseDisplay_clicked()
{
    FollowCheckBox(ckInverseDisplay, kChFlagInverse);
    Report();
}

void LaChannelSetting::on_ckSyncHwSetting_clicked()
{
    FollowCheckBox(ckSyncHwSetting, kChFlagSyncHw);
    Report();
}

void LaChannelSetting::on_ckSuspendDecode_clicked()
{
    FollowCheckBox(ckSuspendDecode, kChFlagSuspendDecode);
    // Reported before the signal below, so the owner already has the cleared suspend flag when it
    // starts decoding.
    Report();
    if (ckSuspendDecode->isChecked())
        return;
    // Decoding resumes: the owner runs the decoder's settings and decodes again.
    FlagGuard busy(m_fBusy);
    emit sig_bnLaProtocolSetting_clicked();
}

void LaChannelSetting::on_bnProtocolSetting_clicked()
{
    FlagGuard busy(m_fBusy);
    emit sig_bnLaProtocolSetting_clicked();
}

// The index follows the box for any kind of label, but names are written and reported only for a
// decode label. An entry the lookup does not know is stored as "---", unlike in SelectKind.
void LaChannelSetting::on_cbDecode_currentIndexChanged(int index)
{
    m_ChInfo.iDecodeIndex = index - 1;
    if (m_ChInfo.iType == kLabelDecode) {
        const QString display = cbDecode->itemText(index);
        SetDisplayName(display);
        const int at = GetDecodeIndexFromDecodeName(display);
        SetDecoderName(at >= 0 ? DecodeNames().value(at) : QStringLiteral("---"));
        ReportBusy();
    }
    bnProtocolSetting->setEnabled(m_ChInfo.iDecodeIndex != -1);
}

void LaChannelSetting::on_bnBusSetting_clicked()
{
    // Busy from here on: the hidden panel stays until its owner closes it.
    m_fBusy = true;
    m_pCloseTimer->stop();
    // Hiding can move the focus away, which is why m_fBusy is set first: otherwise focusOutEvent
    // would schedule the panel's deletion before the dialog opens.
    hide();
    // The dialog edits the working copy in place, so after OK the new members are already in
    // m_ChInfo and just need reporting. It hangs on the panel's parent because the panel itself is
    // hidden.
    auto dialog = std::make_unique<LaBusSetting>(&m_ChInfo, m_iChCount, m_iPodCount, m_fPortOffset, parentWidget());
    if (modalDialogs().execDialog(*dialog) == QDialog::Accepted)
        Report();
    dialog.reset();
    m_pCloseTimer->start();
}

void LaChannelSetting::enterEvent(QEvent *event)
{
    m_fInside = true;
    m_pCloseTimer->stop();
    QWidget::enterEvent(event);
}

// Starts the countdown instead of closing at once, so the pointer may briefly leave; enterEvent
// stops it again.
void LaChannelSetting::leaveEvent(QEvent *event)
{
    m_fInside = false;
    m_pCloseTimer->start();
    QWidget::leaveEvent(event);
}

// Called from the panel's own event handlers, where an immediate delete would pull the object away
// from running code; deleteLater waits for the event loop. It is requested whether or not
// closeEvent accepts the close.
void LaChannelSetting::CloseAndDelete()
{
    m_pCloseTimer->stop();
    close();
    deleteLater();
}

// The timer repeats, so a check that finds the panel still in use is simply made again after the
// next interval. Focus in one of the panel's widgets counts as use, even with the pointer outside.
void LaChannelSetting::on_CloseTimer()
{
    if (m_fInside || m_fBusy)
        return;
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w->accessibleName() == QLatin1String(kAccessibleName))
            return;
    CloseAndDelete();
}

// Reached when the panel itself loses the focus, not one of its child widgets. With the pointer
// inside, the focus has usually gone to one of the panel's own controls, so it stays open.
void LaChannelSetting::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // Not while busy: the focus went to a dialog that a slot of this panel is still running.
    if (!m_fInside && !m_fBusy)
        CloseAndDelete();
}

// Handles Escape for the panel's own widgets, which WatchOutside passes over. Here too m_fClosing
// is set first, so closing sends no report.
void LaChannelSetting::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_fClosing = true;
        CloseAndDelete();
        return;
    }
    if (event->key() == Qt::Key_Delete && parentWidget()) {
        // The waveform view takes it as its own Delete key.
        QKeyEvent forwarded(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                            ushort(event->count()));
        QCoreApplication::sendEvent(parentWidget(), &forwarded);
        return;
    }
    event->ignore();
}

// For the owner: closes without a last report. Because deletion does not depend on closeEvent,
// this also removes a panel that is still busy.
void LaChannelSetting::on_ForceClose()
{
    m_fClosing = true;
    CloseAndDelete();
}

// Sends the final report unless m_fClosing says otherwise. This comes before the busy check, so
// even a refused close passes on the current record.
void LaChannelSetting::closeEvent(QCloseEvent *event)
{
    if (!m_fClosing)
        Report();
    if (m_fBusy) {
        event->ignore();
        return;
    }
    // Closed once: a later close (the focus leaving the hidden panel) reports nothing more.
    m_fClosing = true;
    event->accept();
}

void LaChannelSetting::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The background comes in a long and a short version, depending on the scope block.
    // isVisibleTo asks whether the block is shown relative to the panel, whatever the state of the
    // panel's own window. The outermost pixel of the picture is left out before scaling.
    const QPixmap background(wdDSOCtrl->isVisibleTo(this) ? QStringLiteral(":/image/res/LaChSetBG_l.png")
                                                          : QStringLiteral(":/image/res/LaChSetBG_s.png"));
    painter.drawPixmap(rect(), background, background.rect().adjusted(1, 1, -1, -1));
}
