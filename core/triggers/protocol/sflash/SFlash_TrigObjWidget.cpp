/*
 * Builds and runs the form in which one serial-flash condition is edited. The widget keeps its own
 * copy of the modes, flags, address width and offset, while the patterns and dummy cycles live in
 * the controls alone. LoadFromObject fills both from the owner; handlers change the copy and end
 * in onUpdateUI, which redraws the form from it. Nothing reaches the owner until SaveToObject is
 * called. Signals of controls that are set from code have to be blocked where a handler would
 * otherwise run on a half-loaded state.
 */
#include "core/triggers/protocol/sflash/SFlash_TrigObjWidget.h"

#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/kit/PatternEntry.h"
#include "core/triggers/protocol/sflash/SFlash_TrigObj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace jx::triggers;
using namespace jx::triggers::sflash;

namespace {

// The In and Out radio buttons in BuildForm repeat these two colours in their style sheets, so a
// change has to be made in both places.
const QColor kSFlashOutColour(204, 255, 204);
const QColor kSFlashInColour(255, 255, 153);

// Sets the colour for the disabled group too, so a heading keeps it when its phase is switched
// off. A child widget does not paint its Window colour by itself, hence the automatic fill for
// that role.
void SFlashFill(QWidget *w, const QColor &colour, QPalette::ColorRole role = QPalette::Window)
{
    QPalette palette = w->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, colour);
    w->setPalette(palette);
    if (role == QPalette::Window)
        w->setAutoFillBackground(true);
}

// Returns the widget in its own type so that creating and naming fit in one expression. The names
// count: connectSlotsByName finds ckDataOfs and spDataOfs by them.
template <typename W>
W *SFlashNamed(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel *SFlashHeading(const QString &text, const char *name, QWidget *parent, const QColor &colour)
{
    auto *label = SFlashNamed(new QLabel(text, parent), name);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedHeight(25);
    SFlashFill(label, colour);
    return label;
}

// The icon, not the checked state, tells equal from not equal: onUpdateUI sets it from the flag,
// and the handler flips the flag without reading the button.
QToolButton *SFlashEqualButton(const char *name, QWidget *parent)
{
    auto *b = SFlashNamed(new QToolButton(parent), name);
    b->setText(QStringLiteral("..."));
    b->setCheckable(true);
    b->setMinimumSize(27, 27);
    b->setIcon(QIcon(QStringLiteral(":/image/res/WZK_EQU.png")));
    b->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid grey; border-radius: 3px; }"));
    return b;
}

// No exclusive group links the four width buttons; onUpdateUI checks one and unchecks the rest
// after each click.
QToolButton *SFlashWidthButton(const char *name, const QString &text, QWidget *parent)
{
    auto *b = SFlashNamed(new QToolButton(parent), name);
    b->setText(text);
    b->setCheckable(true);
    b->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid grey; border-radius: 3px; }"
                                    "QToolButton:pressed, QToolButton:checked { background-color: rgb(255, 204, 153); }"));
    return b;
}

QFrame *SFlashLine(const char *name, QWidget *parent)
{
    auto *line = SFlashNamed(new QFrame(parent), name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QString SFlashModeText(int mode)
{
    static const char *const texts[] = {"", "Single Mode", "Dual Mode", "Quad Mode", "Octal Mode"};
    return mode >= 0 && mode <= 4 ? QString::fromLatin1(texts[mode]) : QString();
}

// The item index is the LineMode value: handlers store the index as it comes, so the items must
// keep the order of the enum.
QComboBox *SFlashModeBox(const char *name, QWidget *parent)
{
    auto *box = SFlashNamed(new QComboBox(parent), name);
    box->addItems({QStringLiteral("---"), QStringLiteral("Single Mode"), QStringLiteral("Dual Mode"),
                   QStringLiteral("Quad Mode"), QStringLiteral("Octal Mode")});
    return box;
}

} // namespace

SFlash_TrigObjWidget::SFlash_TrigObjWidget(SFlash_TrigObj *owner, QWidget *parent)
    : QWidget(parent)
    , m_pChecker(std::make_unique<cEditValueChecker>())
    , m_pOwner(owner)
{
    // Has to come first, since the connections and checks below use the controls it creates.
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    for (QToolButton *b : {tbAddr8, tbAddr16, tbAddr24, tbAddr32})
        connect(b, &QToolButton::clicked, this, &SFlash_TrigObjWidget::onAddrBitModeChanged);
    // currentIndexChanged also fires when code sets the index, unlike clicked, so onUpdateUI,
    // LoadFromObject and ClearFields block it.
    connect(cbCmdMode, qOverload<int>(&QComboBox::currentIndexChanged), this, &SFlash_TrigObjWidget::onCmdLineModeChanged);
    connect(cbAddrMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SFlash_TrigObjWidget::onAddrLineModeChanged);
    connect(cbDataMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SFlash_TrigObjWidget::onDataLineModeChanged);
    connect(ckCompCmd, &QCheckBox::clicked, this, &SFlash_TrigObjWidget::onCmdCompChanged);
    for (QToolButton *b : {tbCmdEqual, tbAddrEqual, tbDataEqual})
        connect(b, &QToolButton::clicked, this, &SFlash_TrigObjWidget::onEqualStateChanged);
    connect(raDataIn, &QRadioButton::clicked, this, &SFlash_TrigObjWidget::onDataDirChanged);
    connect(raDataOut, &QRadioButton::clicked, this, &SFlash_TrigObjWidget::onDataDirChanged);
    connect(cbDDRMode, qOverload<int>(&QComboBox::currentIndexChanged), this, &SFlash_TrigObjWidget::onDataDDRChanged);
    SFlashFill(lbData, m_iDataOut == 1 ? kSFlashOutColour : kSFlashInColour);
    if (m_pOwner)
        connect(m_pChecker.get(), &cEditValueChecker::sig_EditValueErr, m_pOwner, &cTrigObj::on_EditValueErr);
    // Command and data fields stay at 8 bits; the address field's 24 is a start value that
    // onUpdateUI replaces with the current width.
    m_pChecker->AddEdit(edCmdA, 8);
    m_pChecker->AddEdit(edCmdB, 8);
    m_pChecker->AddEdit(edAddr, 24);
    for (QLineEdit *e : edData)
        m_pChecker->AddEdit(e, 8);
    // The oscilloscope program's layout keeps the offset in one byte.
    if (m_pOwner && m_pOwner->Layout() == SFlashLayout::Scope)
        spDataOfs->setRange(0, 99);
    // Connects on_ckDataOfs_clicked and on_spDataOfs_valueChanged by object name, so it needs the
    // finished form, and renaming either control would cut its slot off without a build error.
    QMetaObject::connectSlotsByName(this);
}

SFlash_TrigObjWidget::~SFlash_TrigObjWidget() = default;

// Lays out three rows, for command, address with dummy cycles, and data, each with a mode frame on
// the left and the values on the right. Controls get a parent, which deletes them with the form.
// Signals are not connected yet, so setting items and ranges here runs no handler.
void SFlash_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("SFlash_TrigObjWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(352, 372);
    setFont(QFont(QStringLiteral("Arial"), 9));
    auto *verticalLayout_8 = new QVBoxLayout(this);
    verticalLayout_8->setSpacing(2);
    verticalLayout_8->setContentsMargins(2, 1, 2, 1);

    auto modeFrame = [this](const char *name) {
        auto *frame = SFlashNamed(new QFrame(this), name);
        frame->setFixedWidth(135);
        auto *layout = new QVBoxLayout(frame);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->setSpacing(2);
        return std::make_pair(frame, layout);
    };
    auto valueWidget = [this](const char *name) {
        auto *w = SFlashNamed(new QWidget(this), name);
        w->setMaximumWidth(200);
        auto *layout = new QVBoxLayout(w);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->setSpacing(2);
        return std::make_pair(w, layout);
    };

    // Command.
    auto *horizontalLayout_12 = new QHBoxLayout;
    auto [frCmdMode, cmdModeLayout] = modeFrame("frCmdMode");
    cbCmdMode = SFlashModeBox("cbCmdMode", frCmdMode);
    cbDDRMode = SFlashNamed(new QComboBox(frCmdMode), "cbDDRMode");
    cbDDRMode->addItem(QStringLiteral("STR Mode"));
    cbDDRMode->addItem(QStringLiteral("DTR Mode"));
    cbDDRMode->setItemData(0, QColor(0, 128, 0), Qt::ForegroundRole);
    cbDDRMode->setItemData(1, QColor(0, 0, 255), Qt::ForegroundRole);
    lbCmdMode = SFlashNamed(new QLabel(tr("Single Mode"), frCmdMode), "lbCmdMode");
    lbCmdCycle = SFlashNamed(new QLabel(tr("8 Cycles"), frCmdMode), "lbCmdCycle");
    ckCompCmd = SFlashNamed(new QCheckBox(tr("+1 Mirror Byte"), frCmdMode), "ckCompCmd");
    for (QWidget *w : std::initializer_list<QWidget *>{cbCmdMode, cbDDRMode, lbCmdMode, lbCmdCycle, ckCompCmd})
        cmdModeLayout->addWidget(w);
    cmdModeLayout->addStretch();
    auto [cmdWidget, cmdLayout] = valueWidget("wdCommand");
    // Kept as a member because onUpdateUI enables or disables the phase's values through it; the
    // mode frame is left alone so that a mode can be chosen again.
    wdCommand = cmdWidget;
    lbCommand = SFlashHeading(tr("Command"), "lbCommand", wdCommand, QColor(255, 153, 48));
    cmdLayout->addWidget(lbCommand);
    cmdLayout->addStretch();
    auto *cmdRow = new QHBoxLayout;
    tbCmdEqual = SFlashEqualButton("tbCmdEqual", wdCommand);
    edCmdA = SFlashNamed(new QLineEdit(wdCommand), "edCmdA");
    lbCmdAnd = SFlashNamed(new QLabel(tr("AND"), wdCommand), "lbCmdAnd");
    edCmdB = SFlashNamed(new QLineEdit(wdCommand), "edCmdB");
    for (QWidget *w : std::initializer_list<QWidget *>{tbCmdEqual, edCmdA, lbCmdAnd, edCmdB})
        cmdRow->addWidget(w);
    cmdLayout->addLayout(cmdRow);
    cmdLayout->addStretch();
    horizontalLayout_12->addWidget(frCmdMode);
    horizontalLayout_12->addWidget(wdCommand);
    verticalLayout_8->addLayout(horizontalLayout_12);
    verticalLayout_8->addWidget(SFlashLine("line", this));

    // Address and dummy cycles.
    auto *horizontalLayout_13 = new QHBoxLayout;
    auto [frAddrMode, addrModeLayout] = modeFrame("frAddrMode");
    cbAddrMode = SFlashModeBox("cbAddrMode", frAddrMode);
    addrModeLayout->addWidget(cbAddrMode);
    auto *widthRow = new QHBoxLayout;
    tbAddr8 = SFlashWidthButton("tbAddr8", QStringLiteral("8b"), frAddrMode);
    tbAddr16 = SFlashWidthButton("tbAddr16", QStringLiteral("16b"), frAddrMode);
    tbAddr24 = SFlashWidthButton("tbAddr24", QStringLiteral("24b"), frAddrMode);
    tbAddr32 = SFlashWidthButton("tbAddr32", QStringLiteral("32b"), frAddrMode);
    for (QToolButton *b : {tbAddr8, tbAddr16, tbAddr24, tbAddr32})
        widthRow->addWidget(b);
    addrModeLayout->addLayout(widthRow);
    lbAddrMode = SFlashNamed(new QLabel(tr("Single Mode"), frAddrMode), "lbAddrMode");
    lbAddrCycle = SFlashNamed(new QLabel(tr("8 Cycles"), frAddrMode), "lbAddrCycle");
    addrModeLayout->addWidget(lbAddrMode);
    addrModeLayout->addWidget(lbAddrCycle);
    addrModeLayout->addStretch();
    auto [addrWidget, addrLayout] = valueWidget("wdAddress");
    wdAddress = addrWidget;
    lbAddress = SFlashHeading(tr("Address"), "lbAddress", wdAddress, QColor(255, 204, 153));
    addrLayout->addWidget(lbAddress);
    auto *addrRow = new QHBoxLayout;
    tbAddrEqual = SFlashEqualButton("tbAddrEqual", wdAddress);
    edAddr = SFlashNamed(new QLineEdit(wdAddress), "edAddr");
    addrRow->addWidget(tbAddrEqual);
    addrRow->addWidget(edAddr);
    addrLayout->addLayout(addrRow);
    addrLayout->addStretch();
    lbDummyCycle = SFlashHeading(tr("Dummy cycles"), "lbDummyCycle", wdAddress, QColor(153, 204, 255));
    addrLayout->addWidget(lbDummyCycle);
    auto *dummyRow = new QHBoxLayout;
    spDummyCycle = SFlashNamed(new QSpinBox(wdAddress), "spDummyCycle");
    spDummyCycle->setRange(0, 24);
    // The step concerns the arrows only; an odd count can still be typed.
    spDummyCycle->setSingleStep(2);
    lbDummyCycleNum = SFlashNamed(new QLabel(tr("Dummy cycle(s)"), wdAddress), "lbDummyCycleNum");
    dummyRow->addWidget(spDummyCycle);
    dummyRow->addWidget(lbDummyCycleNum);
    addrLayout->addLayout(dummyRow);
    horizontalLayout_13->addWidget(frAddrMode);
    horizontalLayout_13->addWidget(wdAddress);
    verticalLayout_8->addLayout(horizontalLayout_13);
    verticalLayout_8->addWidget(SFlashLine("line_2", this));

    // Data.
    auto *horizontalLayout_14 = new QHBoxLayout;
    auto [frDataMode, dataModeLayout] = modeFrame("frDataMode");
    cbDataMode = SFlashModeBox("cbDataMode", frDataMode);
    lbDataCycle = SFlashNamed(new QLabel(tr("8 Cycles"), frDataMode), "lbDataCycle");
    lbDataMode = SFlashNamed(new QLabel(tr("Single Mode"), frDataMode), "lbDataMode");
    dataModeLayout->addWidget(cbDataMode);
    dataModeLayout->addWidget(lbDataCycle);
    dataModeLayout->addWidget(lbDataMode);
    auto *dirRow = new QHBoxLayout;
    raDataIn = SFlashNamed(new QRadioButton(tr("In"), frDataMode), "raDataIn");
    raDataIn->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 153);"));
    raDataOut = SFlashNamed(new QRadioButton(tr("Out"), frDataMode), "raDataOut");
    raDataOut->setStyleSheet(QStringLiteral("background-color: rgb(204, 255, 204);"));
    dirRow->addWidget(raDataIn);
    dirRow->addWidget(raDataOut);
    dataModeLayout->addLayout(dirRow);
    dataModeLayout->addStretch();
    auto [dataWidget, dataLayout] = valueWidget("wdData");
    wdData = dataWidget;
    lbData = SFlashHeading(tr("Data"), "lbData", wdData, kSFlashOutColour);
    dataLayout->addWidget(lbData);
    auto *ofsRow = new QHBoxLayout;
    ckDataOfs = SFlashNamed(new QCheckBox(tr("Fix Offset"), wdData), "ckDataOfs");
    spDataOfs = SFlashNamed(new QSpinBox(wdData), "spDataOfs");
    spDataOfs->setRange(0, 4095);
    lbDataOfs = SFlashNamed(new QLabel(tr("byte(s)"), wdData), "lbDataOfs");
    ofsRow->addWidget(ckDataOfs);
    ofsRow->addWidget(spDataOfs);
    ofsRow->addWidget(lbDataOfs);
    dataLayout->addLayout(ofsRow);
    dataLayout->addStretch();
    auto *dataRow = new QHBoxLayout;
    tbDataEqual = SFlashEqualButton("tbDataEqual", wdData);
    dataRow->addWidget(tbDataEqual);
    auto *indexRow = new QHBoxLayout;
    // The indent leaves room for the equal button in the row above, so each index stands under its
    // byte field.
    indexRow->setContentsMargins(29, 0, 0, 0);
    for (int j = 0; j < 4; ++j) {
        edData[j] = new QLineEdit(wdData);
        edData[j]->setObjectName(QStringLiteral("edData%1").arg(j));
        dataRow->addWidget(edData[j]);
        lbDataN[j] = new QLabel(QStringLiteral("0"), wdData);
        lbDataN[j]->setObjectName(QStringLiteral("lbData%1").arg(j));
        lbDataN[j]->setAlignment(Qt::AlignCenter);
        indexRow->addWidget(lbDataN[j]);
    }
    dataLayout->addLayout(dataRow);
    dataLayout->addLayout(indexRow);
    horizontalLayout_14->addWidget(frDataMode);
    horizontalLayout_14->addWidget(wdData);
    verticalLayout_8->addLayout(horizontalLayout_14);
}

// Brings the controls in line with the members. It leaves the pattern texts, the spin box values,
// the chosen direction button and the DTR and mirror settings as they are, so callers set those
// first.
void SFlash_TrigObjWidget::onUpdateUI()
{
    SFlashFill(lbData, m_iDataOut == 1 ? kSFlashOutColour : kSFlashInColour);
    auto outside = [](int mode) { return mode < 0 || mode > 4; };
    // One bad mode resets all three, since the texts and combo indexes below expect 0 to 4: the
    // form falls back to a single-line command without address or data.
    if (outside(m_iCmdMode) || outside(m_iAddrMode) || outside(m_iDataMode)) {
        m_iCmdMode = 1;
        m_iAddrMode = 0;
        m_iDataMode = 0;
    }
    {
        // Showing the state is no change of it.
        const QSignalBlocker b1(cbCmdMode), b2(cbAddrMode), b3(cbDataMode);
        cbCmdMode->setCurrentIndex(m_iCmdMode);
        cbAddrMode->setCurrentIndex(m_iAddrMode);
        cbDataMode->setCurrentIndex(m_iDataMode);
    }
    // A width other than 8, 16 or 32 lights the 24-bit button, but m_iAddrWidth keeps its value,
    // and the cycle count below still uses it.
    const bool known = m_iAddrWidth == 8 || m_iAddrWidth == 16 || m_iAddrWidth == 32;
    tbAddr8->setChecked(m_iAddrWidth == 8);
    tbAddr16->setChecked(m_iAddrWidth == 16);
    tbAddr32->setChecked(m_iAddrWidth == 32);
    tbAddr24->setChecked(!known);
    wdCommand->setEnabled(m_iCmdMode != 0);
    wdAddress->setEnabled(m_iAddrMode != 0);
    for (QToolButton *b : {tbAddr8, tbAddr16, tbAddr24, tbAddr32})
        b->setEnabled(m_iAddrMode != 0);
    wdData->setEnabled(m_iDataMode != 0);
    raDataIn->setEnabled(m_iDataMode != 0);
    raDataOut->setEnabled(m_iDataMode != 0);
    // DTR and the mirror byte belong to the octal command; SaveToObject stores 0 for both in other
    // modes, so a hidden setting does not reach the record.
    cbDDRMode->setVisible(m_iCmdMode == kOctal);
    ckCompCmd->setVisible(m_iCmdMode == kOctal);
    // Octal data forces a fixed offset. m_u8FixedOffset is left alone, so the user's choice
    // returns when another mode is picked; SaveToObject stores the box as shown.
    ckDataOfs->setChecked(m_iDataMode == kOctal ? true : m_u8FixedOffset != 0);
    ckDataOfs->setEnabled(m_iDataMode != kOctal);
    lbCmdMode->setText(SFlashModeText(m_iCmdMode));
    lbAddrMode->setText(SFlashModeText(m_iAddrMode));
    lbDataMode->setText(SFlashModeText(m_iDataMode));
    // A quad command takes 8 / 4 = 2 cycles and a 24-bit quad address 24 / 4 = 6; the command
    // count leaves out the mirror byte.
    lbCmdCycle->setText(m_iCmdMode ? tr("%1 cycles").arg(8 / LineCount(m_iCmdMode)) : QString());
    lbAddrCycle->setText(m_iAddrMode ? tr("%1 cycles").arg(m_iAddrWidth / LineCount(m_iAddrMode)) : QString());
    lbDataCycle->setText(m_iDataMode ? tr("%1 I/O Data").arg(LineCount(m_iDataMode)) : QString());
    auto icon = [](uint8_t notEqual) {
        return QIcon(notEqual ? QStringLiteral(":/image/res/WZK_NEQ.png") : QStringLiteral(":/image/res/WZK_EQU.png"));
    };
    tbCmdEqual->setIcon(icon(m_u8CmdNotEqual));
    tbAddrEqual->setIcon(icon(m_u8AddrNotEqual));
    tbDataEqual->setIcon(icon(m_u8DataNotEqual));
    // The second command takes part only in a not-equal test; otherwise SaveToObject copies the
    // first one over it.
    edCmdB->setEnabled(m_u8CmdNotEqual != 0);
    lbCmdAnd->setEnabled(m_u8CmdNotEqual != 0);
    // Reads the box set above, so it has to come after it. Offset 16 labels the fields 16 to 19;
    // without a fixed offset the labels are empty.
    for (int j = 0; j < 4; ++j)
        lbDataN[j]->setText(ckDataOfs->isChecked() ? QString::number(m_iDataOffset + j) : QString());
    SFlashFill(cbDDRMode, cbDDRMode->currentIndex() != 0 ? QColor(0, 0, 255) : QColor(0, 128, 0), QPalette::Text);
    // The width may have changed, so the field is registered anew with it. The clamp brings a
    // width of 0 or one over 32 from a record within what a 32-bit address can hold.
    m_pChecker->RemoveEdit(edAddr);
    m_pChecker->AddEdit(edAddr, uint8_t(std::clamp(m_iAddrWidth, 1, 32)));
    m_pChecker->CheckAll();
}

// A box without a selection reports -1, which leaves the mode as it was.
void SFlash_TrigObjWidget::onCmdLineModeChanged(int index)
{
    if (index >= 0 && index <= 4)
        m_iCmdMode = index;
    onUpdateUI();
}

void SFlash_TrigObjWidget::onAddrLineModeChanged(int index)
{
    if (index >= 0 && index <= 4)
        m_iAddrMode = index;
    onUpdateUI();
}

void SFlash_TrigObjWidget::onDataLineModeChanged(int index)
{
    if (index >= 0 && index <= 4)
        m_iDataMode = index;
    onUpdateUI();
}

// The box holds its own state, which SaveToObject reads, so there is no member to change.
void SFlash_TrigObjWidget::onCmdCompChanged(bool) { onUpdateUI(); }

void SFlash_TrigObjWidget::onAddrBitModeChanged()
{
    QObject *s = sender();
    if (s == tbAddr8)
        m_iAddrWidth = 8;
    else if (s == tbAddr16)
        m_iAddrWidth = 16;
    else if (s == tbAddr24)
        m_iAddrWidth = 24;
    else if (s == tbAddr32)
        m_iAddrWidth = 32;
    onUpdateUI();
}

void SFlash_TrigObjWidget::onEqualStateChanged()
{
    QObject *s = sender();
    if (s == tbCmdEqual)
        m_u8CmdNotEqual = !m_u8CmdNotEqual;
    else if (s == tbAddrEqual)
        m_u8AddrNotEqual = !m_u8AddrNotEqual;
    else if (s == tbDataEqual)
        m_u8DataNotEqual = !m_u8DataNotEqual;
    onUpdateUI();
}

void SFlash_TrigObjWidget::onDataDirChanged()
{
    // Both radio buttons lead here; they share a parent and exclude each other, so one of them
    // tells the direction.
    m_iDataOut = raDataIn->isChecked() ? 0 : 1;
    onUpdateUI();
}

void SFlash_TrigObjWidget::onDataDDRChanged(int) { onUpdateUI(); }

void SFlash_TrigObjWidget::on_ckDataOfs_clicked()
{
    // Runs for clicks alone, so the check forced by octal data does not change the user's choice.
    m_u8FixedOffset = ckDataOfs->isChecked() ? 1 : 0;
    onUpdateUI();
}

void SFlash_TrigObjWidget::on_spDataOfs_valueChanged(int)
{
    // A setValue from code would arrive here as well, which is why LoadFromObject and ClearFields
    // block the spin box.
    m_iDataOffset = spDataOfs->value();
    onUpdateUI();
}

// The owner's Encode calls this before it writes the record. Modes, not-equal flags, width,
// direction and offset come from the members, the rest from the controls.
void SFlash_TrigObjWidget::SaveToObject()
{
    SFlash_TrigObj *o = m_pOwner;
    if (!o)
        return;
    o->m_u8CmdNotEqual = m_u8CmdNotEqual;
    o->m_u8AddrNotEqual = m_u8AddrNotEqual;
    o->m_u8DataNotEqual = m_u8DataNotEqual;
    o->m_u8CmdMode = uint8_t(m_iCmdMode);
    o->m_u8AddrMode = uint8_t(m_iAddrMode);
    o->m_u8DataMode = uint8_t(m_iDataMode);
    o->m_iAddrWidth = m_iAddrWidth;
    const bool octal = cbCmdMode->currentIndex() == kOctal;
    o->m_u8MirrorByte = ckCompCmd->isChecked() && octal ? 1 : 0;
    o->m_u8DTR = cbDDRMode->currentIndex() != 0 && octal ? 1 : 0;
    uint32_t value = 0, mask = 0;
    kit::ReadPatternEntry(edCmdA, 8, value, mask);
    o->m_u8CmdAValue = uint8_t(value);
    o->m_u8CmdAMask = uint8_t(mask);
    // Both command pairs are filled in either case, so no second command from an earlier not-equal
    // test is left over: with an equal test B is a copy of A.
    if (m_u8CmdNotEqual) {
        kit::ReadPatternEntry(edCmdB, 8, value, mask);
        o->m_u8CmdBValue = uint8_t(value);
        o->m_u8CmdBMask = uint8_t(mask);
    } else {
        o->m_u8CmdBValue = o->m_u8CmdAValue;
        o->m_u8CmdBMask = o->m_u8CmdAMask;
    }
    kit::ReadPatternEntry(edAddr, std::clamp(m_iAddrWidth, 1, 32), value, mask);
    o->m_u32AddrValue = value;
    o->m_u32AddrMask = mask;
    o->m_u8FixedOffset = ckDataOfs->isChecked() ? 1 : 0;
    o->m_u8DataOut = uint8_t(m_iDataOut);
    o->m_u16DataOffset = uint16_t(m_iDataOffset);
    for (int j = 0; j < kDataBytes; ++j) {
        kit::ReadPatternEntry(edData[j], 8, value, mask);
        o->m_DataValue[j] = uint8_t(value);
        o->m_DataMask[j] = uint8_t(mask);
    }
    o->m_iDummyCycles = spDummyCycle->value();
}

// Members and controls are both filled before the closing onUpdateUI, which derives the labels,
// icons and enabled parts from them. With no owner the form stays as it is.
void SFlash_TrigObjWidget::LoadFromObject()
{
    const SFlash_TrigObj *o = m_pOwner;
    if (!o)
        return;
    m_u8CmdNotEqual = o->m_u8CmdNotEqual ? 1 : 0;
    m_u8AddrNotEqual = o->m_u8AddrNotEqual ? 1 : 0;
    m_u8DataNotEqual = o->m_u8DataNotEqual ? 1 : 0;
    m_iCmdMode = o->m_u8CmdMode;
    m_iAddrMode = o->m_u8AddrMode;
    m_iDataMode = o->m_u8DataMode;
    m_iAddrWidth = o->m_iAddrWidth;
    {
        // Otherwise the handler would redraw the form while much of it still holds the previous
        // condition.
        const QSignalBlocker block(cbDDRMode);
        cbDDRMode->setCurrentIndex(o->m_u8DTR ? 1 : 0);
    }
    kit::ShowPatternEntry(edCmdA, o->m_u8CmdAValue, o->m_u8CmdAMask, 8);
    if (m_u8CmdNotEqual)
        kit::ShowPatternEntry(edCmdB, o->m_u8CmdBValue, o->m_u8CmdBMask, 8);
    else
        edCmdB->setText(QStringLiteral("XXh"));
    kit::ShowPatternEntry(edAddr, o->m_u32AddrValue, o->m_u32AddrMask, std::clamp(m_iAddrWidth, 1, 32));
    m_u8FixedOffset = o->m_u8FixedOffset;
    ckDataOfs->setChecked(m_u8FixedOffset != 0);
    m_iDataOut = o->m_u8DataOut ? 1 : 0;
    (m_iDataOut == 0 ? raDataIn : raDataOut)->setChecked(true);
    // SaveToObject stores this member, so an offset over the spin box's range keeps its value
    // until the box is changed; the box itself shows its maximum.
    m_iDataOffset = o->m_u16DataOffset;
    {
        const QSignalBlocker block(spDataOfs);
        spDataOfs->setValue(m_iDataOffset);
    }
    for (int j = 0; j < kDataBytes; ++j)
        kit::ShowPatternEntry(edData[j], o->m_DataValue[j], o->m_DataMask[j], 8);
    // No member backs this box: a count over 24 is cut to 24 here and stored that way by the next
    // SaveToObject.
    spDummyCycle->setValue(o->m_iDummyCycles);
    ckCompCmd->setChecked(o->m_u8MirrorByte != 0);
    onUpdateUI();
}

// Starts a blank condition: single-line command, no address or data, 24-bit width, direction Out.
// The owner keeps its values until SaveToObject runs.
void SFlash_TrigObjWidget::ClearFields()
{
    m_iCmdMode = kSingle;
    m_iAddrMode = kNone;
    m_iDataMode = kNone;
    m_iDataOut = 1;
    m_iAddrWidth = 24;
    m_u8FixedOffset = 0;
    m_iDataOffset = 0;
    m_u8CmdNotEqual = m_u8AddrNotEqual = m_u8DataNotEqual = 0;
    ckCompCmd->setChecked(false);
    edCmdA->setText(QStringLiteral("XXh"));
    edCmdB->setText(QStringLiteral("XXh"));
    // Six hex digits for the 24-bit width set above; another default width needs another text.
    edAddr->setText(QStringLiteral("XXXXXXh"));
    for (QLineEdit *e : edData)
        e->setText(QStringLiteral("XXh"));
    {
        // Keeps on_spDataOfs_valueChanged from redrawing before the remaining fields are reset.
        const QSignalBlocker block(spDataOfs);
        spDataOfs->setValue(0);
    }
    spDummyCycle->setValue(0);
    raDataOut->setChecked(true);
    {
        const QSignalBlocker block(cbDDRMode);
        cbDDRMode->setCurrentIndex(0);
    }
    onUpdateUI();
}
