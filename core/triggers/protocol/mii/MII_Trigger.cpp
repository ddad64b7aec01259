/*
 * Runs the MII trigger dialog around two channel lists, one per direction, that the rest of the
 * class shares. The picture buttons or the oscilloscope form's boxes show them, the channel
 * dialogs edit them, and a signal map per interface type links each list position to a record
 * slot. Showing the dialog fills the type list and then either loads the stored settings or
 * applies defaults. Choosing a type replaces both lists, so a load must set the type before the
 * channels. The functions at the end work on records and do not read the form.
 */
#include "core/triggers/protocol/mii/MII_Trigger.h"

#include "core/seams/ModalDialogs.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/mii/MII_ChSetting.h"
#include "core/triggers/protocol/mii/MII_ClauseStruct.h"
#include "core/triggers/protocol/mii/MII_Record.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QScrollArea>
#include <QSlider>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace jx::triggers;
using namespace jx::triggers::mii;

namespace {

constexpr int kMiiScopeExtraWidth = 120;
// Thresholds for showEvent: exactly the first rate, with more than 7 channels, closes the TX/RX
// entry, and anything below the second closes RGMII.
constexpr uint64_t kMiiRate2G = 2000000000ull;
constexpr uint64_t kMiiRate1G = 1000000000ull;
// Position of TX/RX in cbTXRX, after TX at 0 and RX at 1. The direction code compares indexes with
// it, so the items must keep this order.
constexpr int kMiiTxRxIndex = 2;
const QColor kMiiTxColour(204, 255, 204);
const QColor kMiiRxColour(204, 255, 255);

// Which of ckErrorPin, ckCollision, ckCarrierExtendError, ckCarrierExtend, ckFalseIndication
// each interface type enables.
const bool kMiiTypeErrorEnable[kInterfaceCount][5] = {
    {true, true, false, false, false},
    {false, false, false, false, false},
    {true, false, true, true, true},
    {true, true, true, true, true},
};

QFont MiiFont9(bool bold = false)
{
    QFont font(QStringLiteral("Arial"), 9);
    font.setBold(bold);
    return font;
}

QCheckBox *MiiCheck(QWidget *parent, QLayout *column, const char *name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setFont(MiiFont9());
    column->addWidget(box);
    return box;
}

QComboBox *MiiCombo(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setFont(MiiFont9());
    return combo;
}

} // namespace

void MII_Trigger::SetChannelPickerFactory(ChannelPickerFactory factory)
{
    // Copied here and moved in the next call; in the opposite order this assignment would receive
    // a moved-from factory.
    FamilyPickerFactory<MII_Trigger>() = factory;
    // The channel settings dialog's boxes are the program's as well.
    MII_ChSetting::SetChannelPickerFactory(std::move(factory));
}

MII_Trigger::MII_Trigger(LPTRIG callerRecord, int, int channelCount, QWidget *parent, ClauseDialogLayout layout)
    : PacketTriggerDialog(callerRecord, parent, layout, kMiiScopeExtraWidth, FamilyPickerFactory<MII_Trigger>())
    , m_iChannelCount(channelCount)
{
    // The widgets must exist before the type handler below runs, since it reads and sets them
    // directly.
    BuildForm();
    SetFamilyClause(std::make_unique<MII_ClauseStruct>(callerRecord, true, layout == ClauseDialogLayout::Scope));
    // Without a caller's record the rate is 0, which showEvent treats as too low for RGMII.
    m_u64SampleRate = callerRecord ? callerRecord->sampleRate : 0;
    ClauseStruct()->m_u64SampleRate = m_u64SampleRate;

    // A starting list only: showEvent refills it according to the window title. The handler is
    // called directly so that the channel lists, check boxes and buttons are set up without
    // relying on the combo box's signal.
    cbMIIType->clear();
    cbMIIType->addItems({QStringLiteral("MII"), QStringLiteral("RMII")});
    on_cbMIIType_currentIndexChanged(0);
    DelaySlider->setValue(0);

    PlaceFamilyDiagram(kEventObjectCount);
    FinishConstruction([this] { return ClauseStruct()->m_fInitialised; });
}

MII_Trigger::~MII_Trigger() = default;

MII_ClauseStruct *MII_Trigger::ClauseStruct() const
{
    // The cast holds because the constructor installs an MII_ClauseStruct as the clause.
    return static_cast<MII_ClauseStruct *>(clause.get());
}

// Gives a valid type at all times: an empty combo box has index -1, and that or an index past the
// last type becomes kMii, so the result can select a signal map or default channels.
int MII_Trigger::CurrentType() const
{
    const int index = cbMIIType ? cbMIIType->currentIndex() : 0;
    return index >= 0 && index < kInterfaceCount ? index : kMii;
}

void MII_Trigger::BuildForm()
{
    const ClauseFormFrame frame = BeginClauseForm(this, staticMetaObject, QStringLiteral("MII_Trigger"));
    setFont(QFont(QStringLiteral("Arial")));
    setFocusPolicy(Qt::NoFocus);
    QVBoxLayout *column = frame.column;
    resize(968, 625);
    const bool scope = Layout() == ClauseDialogLayout::Scope;

    gbTypeTrig = new QGroupBox(tr("Standard Settings"), this);
    gbTypeTrig->setObjectName(QStringLiteral("gbTypeTrig"));
    gbTypeTrig->setFont(MiiFont9());
    auto *formLayout = new QFormLayout(gbTypeTrig);
    formLayout->setObjectName(QStringLiteral("formLayout"));
    formLayout->setLabelAlignment(Qt::AlignCenter);
    formLayout->setFormAlignment(Qt::AlignCenter);
    formLayout->setVerticalSpacing(3);
    formLayout->setContentsMargins(9, 4, 9, 4);
    // Returns the label so that a caller can keep it; label_5 and label are kept because the
    // oscilloscope form hides them together with their combo boxes.
    auto addRow = [&](const char *labelName, const QString &text, QComboBox *combo, bool centred) {
        auto *l = new QLabel(text, gbTypeTrig);
        l->setObjectName(QLatin1String(labelName));
        l->setFont(MiiFont9());
        if (centred)
            l->setAlignment(Qt::AlignCenter);
        formLayout->addRow(l, combo);
        return l;
    };
    cbMIIType = MiiCombo(gbTypeTrig, "cbMIIType");
    addRow("label_TX_CLK_2", tr("Type"), cbMIIType, true);
    cbClkActive = MiiCombo(gbTypeTrig, "cbClkActive");
    // The item order carries meaning: ExchangeSettings stores Falling, index 1, as a set clock
    // latch flag. The same holds for Clk x10 below.
    cbClkActive->addItems({tr("Rising"), tr("Falling")});
    addRow("label_TX_CLK_3", tr("Clk Latch"), cbClkActive, true);
    cbClkFreqCut = MiiCombo(gbTypeTrig, "cbClkFreqCut");
    cbClkFreqCut->addItems({tr("Normal"), tr("Clk x10")});
    label_5 = addRow("label_5", tr("RMII Clk"), cbClkFreqCut, false);
    cbTXRX = new QComboBox(gbTypeTrig);
    cbTXRX->setObjectName(QStringLiteral("cbTXRX"));
    cbTXRX->addItems({tr("TX"), tr("RX"), tr("TX/RX")});
    cbTXRX->setCurrentIndex(kMiiTxRxIndex);
    label = addRow("label", tr("Direction:"), cbTXRX, false);
    label->setFont(font());
    column->addWidget(gbTypeTrig);

    gbChannel = new QGroupBox(tr("Channel"), this);
    gbChannel->setObjectName(QStringLiteral("gbChannel"));
    gbChannel->setFont(MiiFont9());
    auto *verticalLayout = new QVBoxLayout(gbChannel);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(1);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto *horizontalLayout_4 = new QHBoxLayout;
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setContentsMargins(0, 0, 0, 0);
    btnTXCH = new QToolButton(gbChannel);
    btnTXCH->setObjectName(QStringLiteral("btnTXCH"));
    btnTXCH->setText(QStringLiteral("..."));
    btnRXCH = new QToolButton(gbChannel);
    btnRXCH->setObjectName(QStringLiteral("btnRXCH"));
    btnRXCH->setText(QStringLiteral("..."));
    horizontalLayout_4->addWidget(btnTXCH);
    horizontalLayout_4->addWidget(btnRXCH);
    verticalLayout->addLayout(horizontalLayout_4);
    auto *line = new QFrame(gbChannel);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFont(MiiFont9());
    verticalLayout->addWidget(line);
    column->addWidget(gbChannel);

    gbPhaseDelay = new QGroupBox(PhaseDelayTitle(0), this);
    gbPhaseDelay->setObjectName(QStringLiteral("gbPhaseDelay"));
    gbPhaseDelay->setFont(MiiFont9());
    auto *verticalLayout_3 = new QVBoxLayout(gbPhaseDelay);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(9, 0, 9, 0);
    DelaySlider = new QSlider(Qt::Horizontal, gbPhaseDelay);
    DelaySlider->setObjectName(QStringLiteral("DelaySlider"));
    // The load clamps the stored delay to this same range before it reaches the slider.
    DelaySlider->setRange(0, kDelaySteps);
    DelaySlider->setPageStep(1);
    DelaySlider->setTickPosition(QSlider::TicksAbove);
    DelaySlider->setFont(MiiFont9());
    verticalLayout_3->addWidget(DelaySlider);
    column->addWidget(gbPhaseDelay);

    gbSimpleTrig = new QGroupBox(tr("Simple Trigger"), this);
    gbSimpleTrig->setObjectName(QStringLiteral("gbSimpleTrig"));
    gbSimpleTrig->setFont(MiiFont9());
    gbSimpleTrig->setCheckable(false);
    auto *verticalLayout_8 = new QVBoxLayout(gbSimpleTrig);
    verticalLayout_8->setObjectName(QStringLiteral("verticalLayout_8"));
    verticalLayout_8->setSpacing(0);
    verticalLayout_8->setContentsMargins(9, 0, 0, 0);
    auto *scrollArea = new QScrollArea(gbSimpleTrig);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    scrollArea->setFont(MiiFont9());
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 156, 262);
    auto *verticalLayout_6 = new QVBoxLayout(contents);
    verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
    ckStart = MiiCheck(contents, verticalLayout_6, "ckStart", tr("Start of frame"));
    ckEnd = MiiCheck(contents, verticalLayout_6, "ckEnd", tr("End of frame"));
    ckFormatError = MiiCheck(contents, verticalLayout_6, "ckFormatError", tr("Format Error"));
    ckFrameError = MiiCheck(contents, verticalLayout_6, "ckFrameError", tr("Frame Error"));
    ckCRCError = MiiCheck(contents, verticalLayout_6, "ckCRCError", tr("CRC Error"));
    ckErrorPin = MiiCheck(contents, verticalLayout_6, "ckErrorPin", tr("Rising Error Pin"));
    ckCollision = MiiCheck(contents, verticalLayout_6, "ckCollision", tr("Collision"));
    ckCarrierExtendError = MiiCheck(contents, verticalLayout_6, "ckCarrierExtendError", tr("Carrier Extend Error"));
    ckCarrierExtend = MiiCheck(contents, verticalLayout_6, "ckCarrierExtend", tr("Carrier Extend"));
    ckFalseIndication = MiiCheck(contents, verticalLayout_6, "ckFalseIndication", tr("False indication"));
    scrollArea->setWidget(contents);
    verticalLayout_8->addWidget(scrollArea);
    column->addWidget(gbSimpleTrig);
    // Collects the boxes in one array so that ApplyDefaults can clear all ten in a loop.
    QCheckBox *checks[10] = {ckStart,    ckEnd,       ckFormatError,        ckFrameError,    ckCRCError,
                             ckErrorPin, ckCollision, ckCarrierExtendError, ckCarrierExtend, ckFalseIndication};
    std::copy(std::begin(checks), std::end(checks), m_Checks);

    EndFamilyForm(frame);
    gbClauseTrig->setFont(MiiFont9());
    for (QPushButton *button : {bnDefault, bnOK, bnCancel})
        button->setFont(MiiFont9());

    // These widgets are hidden, not left out, because ExchangeSettings and the type handler use
    // the combo boxes, the slider and the buttons in either layout.
    if (scope) {
        // The older form: no direction, RMII clock, phase delay or pictures.
        for (QWidget *w : {static_cast<QWidget *>(label_5), static_cast<QWidget *>(cbClkFreqCut),
                           static_cast<QWidget *>(label), static_cast<QWidget *>(cbTXRX),
                           static_cast<QWidget *>(btnTXCH), static_cast<QWidget *>(btnRXCH),
                           static_cast<QWidget *>(line), static_cast<QWidget *>(gbPhaseDelay)})
            w->hide();
        BuildScopeChannels(gbChannel);
    }
}

// Adds the oscilloscope form's channel grid, with transmit signals in columns 0-1 and receive
// signals in columns 2-3. Only the clock and control signals get boxes of their own; the data
// signals are edited through the button in the last row. The box pointers stay null in the other
// layout, which BoxesFromLists and ListsFromBoxes use as their test.
void MII_Trigger::BuildScopeChannels(QWidget *box)
{
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("glChannel"));
    grid->setContentsMargins(5, 2, 5, 2);
    auto addLabel = [&](const QString &text, int row, int col, int columns = 1) {
        auto *l = new QLabel(text, box);
        l->setFont(MiiFont9());
        grid->addWidget(l, row, col, 1, columns);
    };
    auto addBox = [&](QSpinBox *&spin, const char *name, int row, int col) {
        spin = CreateChannelBox(box, m_iChannelCount);
        spin->setObjectName(QLatin1String(name));
        grid->addWidget(spin, row, col);
    };
    addLabel(tr("TX"), 0, 0);
    addLabel(tr("CLK"), 1, 0);
    addBox(spTX_CLK, "spTX_CLK", 1, 1);
    addLabel(tr("EN"), 2, 0);
    addBox(spTX_EN, "spTX_EN", 2, 1);
    addLabel(tr("ER"), 3, 0);
    addBox(spTX_ER, "spTX_ER", 3, 1);
    addLabel(tr("COL"), 4, 0);
    addBox(spTX_COL, "spTX_COL", 4, 1);
    addLabel(tr("RX"), 0, 2);
    addLabel(tr("CLK"), 1, 2);
    addBox(spRX_CLK, "spRX_CLK", 1, 3);
    addLabel(tr("DV"), 2, 2);
    addBox(spRX_DV, "spRX_DV", 2, 3);
    addLabel(tr("ER"), 3, 2);
    addBox(spRX_ER, "spRX_ER", 3, 3);
    addLabel(tr("Data Settings:"), 5, 0, 3);
    bnDataPin = new QToolButton(box);
    bnDataPin->setObjectName(QStringLiteral("bnDataPin"));
    bnDataPin->setText(QStringLiteral("..."));
    grid->addWidget(bnDataPin, 5, 3);
    connect(bnDataPin, &QToolButton::clicked, this, [this] { EditDataChannels(); });
    // The cast relies on BuildForm having given this group box a QVBoxLayout. Position 0 puts the
    // grid above the hidden buttons and line.
    static_cast<QVBoxLayout *>(box->layout())->insertLayout(0, grid);
}

QString MII_Trigger::PhaseDelayTitle(int value)
{
    return tr("Phase Delay = %1 sample(s)").arg(value);
}

void MII_Trigger::on_DelaySlider_valueChanged(int value)
{
    gbPhaseDelay->setTitle(PhaseDelayTitle(value));
}

// Adapts the form to an interface type. It also discards the current channels and clock latch
// choice, so code that restores stored values has to run it first and set them afterwards.
void MII_Trigger::on_cbMIIType_currentIndexChanged(int index)
{
    // An index of -1, as an emptied combo box gives, uses the MII row and does not read outside
    // the table.
    const int row = index >= 0 && index < kInterfaceCount ? index : 0;
    QCheckBox *const typed[5] = {ckErrorPin, ckCollision, ckCarrierExtendError, ckCarrierExtend, ckFalseIndication};
    for (int k = 0; k < 5; ++k)
        typed[k]->setEnabled(kMiiTypeErrorEnable[row][k]);
    m_TxList = MII_ChSetting::DefaultChannels(false, CurrentType());
    m_RxList = MII_ChSetting::DefaultChannels(true, CurrentType());
    cbClkActive->setCurrentIndex(0);
    const QString text = cbMIIType->currentText();
    // The choice goes by the entry's text: the clock latch is open for every type but RGMII, and
    // the clock setting is open for RMII alone.
    cbClkActive->setEnabled(text != QLatin1String("RGMII"));
    cbClkFreqCut->setEnabled(text == QLatin1String("RMII"));
    UpdateChannelButtons();
}

void MII_Trigger::on_cbTXRX_currentIndexChanged(int index)
{
    // Index 0 leaves only the TX button usable, 1 only the RX button and 2 both. Any other index,
    // such as -1, leaves the buttons as they were.
    if (index == 0 || index == 1 || index == kMiiTxRxIndex) {
        btnTXCH->setEnabled(index != 1);
        btnRXCH->setEnabled(index != 0);
    }
    UpdateChannelButtons();
}

// Edits one direction's list in a modal dialog. List position i corresponds to row i of the
// dialog, and the list is written only after acceptance, so cancelling keeps the old channels.
void MII_Trigger::EditChannels(bool receive)
{
    QList<int> &list = receive ? m_RxList : m_TxList;
    MII_ChSetting settings(receive, m_iChannelCount, CurrentType(), mode, this);
    for (int i = 0; i < list.size(); ++i)
        settings.SetChannel(list[i], i);
    if (modalDialogs().execDialog(settings) == QDialog::Accepted) {
        const int length = list.size();
        for (int i = 0; i < length; ++i)
            list[i] = settings.GetChannel(i);
    }
    UpdateChannelButtons();
}

void MII_Trigger::on_btnTXCH_clicked()
{
    EditChannels(false);
}

void MII_Trigger::on_btnRXCH_clicked()
{
    EditChannels(true);
}

void MII_Trigger::EditDataChannels()
{
    // The data rows of each direction in turn; a cancelled one ends the round.
    ListsFromBoxes();
    // Each accepted direction is written back before the next dialog opens, so accepted TX changes
    // remain when the RX dialog is cancelled.
    for (bool receive : {false, true}) {
        QList<int> &list = receive ? m_RxList : m_TxList;
        const QStringList all = MII_ChSetting::SignalNames(receive, CurrentType());
        // Maps the rows of the data-only dialog to positions in the full signal list. If data
        // signals stood at positions 4 to 7, row 0 would read and write list entry 4, and the
        // control signals before it would stay untouched.
        QList<int> positions;
        for (int i = 0; i < all.size(); ++i)
            if (MII_ChSetting::DataSignalNames(receive, CurrentType()).contains(all[i]))
                positions << i;
        MII_ChSetting settings(receive, m_iChannelCount, CurrentType(), mode, this, true);
        // A position beyond the list reads as 0 here, and the write-back below skips it, so the
        // list never grows.
        for (int k = 0; k < positions.size(); ++k)
            settings.SetChannel(list.value(positions[k]), k);
        if (modalDialogs().execDialog(settings) != QDialog::Accepted)
            break;
        for (int k = 0; k < positions.size(); ++k)
            if (positions[k] < list.size())
                list[positions[k]] = settings.GetChannel(k);
    }
}

void MII_Trigger::MakeChannelTexts(bool receive, int type, const QList<int> &channels, QStringList &names,
                                   QStringList &texts)
{
    names = MII_ChSetting::SignalNames(receive, type);
    texts.clear();
    // Pads to two digits, so channel 7 becomes 07 and 12 stays 12; a three-digit number is shown
    // in full.
    for (int channel : channels)
        texts << QStringLiteral("%1").arg(channel, 2, 10, QLatin1Char('0'));
}

// Draws a direction's signal names and channel numbers as one button icon. An active direction
// gets a filled background and a darker frame; an inactive one keeps a transparent background and
// a frame in the plain colour.
QPixmap MII_Trigger::RenderChannelPicture(const QString &title, const QStringList &names, const QStringList &texts,
                                          const QColor &colour, bool active)
{
    const QFont plain = MiiFont9();
    const QFont bold = MiiFont9(true);
    const int h = QFontMetrics(plain).height();
    // The height allows for the title and 12 signal rows: row i starts at (i + 1) * h, so row 11
    // ends at 13 * h - 1, above the extra 23 pixels. With h at 14 the picture is 205 pixels high.
    QPixmap picture(90, 13 * h + 23);
    picture.fill(active ? colour : QColor(Qt::transparent));
    QPainter painter(&picture);
    // A QRect made from two points includes both corners, so x from 0 to 89 covers the full width
    // of 90 pixels.
    auto box = [](int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QPoint(x2, y2)); };
    painter.setFont(bold);
    painter.drawText(box(0, 3, 89, h + 2), Qt::AlignCenter, title);
    for (int i = 0; i < names.size(); ++i) {
        const QRect row = box(5, (i + 1) * h, 84, (i + 2) * h - 1);
        painter.setFont(bold);
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, names[i]);
        painter.setFont(plain);
        // A list shorter than the names gives an empty text here, not an access past its end.
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, texts.value(i));
    }
    painter.setPen(QPen(active ? colour.darker(200) : colour, 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box(0, 0, 89, picture.height() - 1));
    return picture;
}

// Brings the display in line with the channel lists, so it has to follow any change to them. The
// oscilloscope form refreshes its boxes and needs no pictures.
void MII_Trigger::UpdateChannelButtons()
{
    if (Layout() == ClauseDialogLayout::Scope) {
        BoxesFromLists();
        return;
    }
    const int direction = cbTXRX->currentIndex();
    // TX/RX makes both directions active. The flags only affect the drawing;
    // on_cbTXRX_currentIndexChanged decides which buttons can be pressed.
    m_fTxActive = direction == 0 || direction == kMiiTxRxIndex;
    m_fRxActive = direction == 1 || direction == kMiiTxRxIndex;
    for (bool receive : {false, true}) {
        QStringList names, texts;
        MakeChannelTexts(receive, CurrentType(), receive ? m_RxList : m_TxList, names, texts);
        const QPixmap picture = RenderChannelPicture(receive ? tr("RX") : tr("TX"), names, texts,
                                                     receive ? kMiiRxColour : kMiiTxColour,
                                                     receive ? m_fRxActive : m_fTxActive);
        QToolButton *button = receive ? btnRXCH : btnTXCH;
        button->setIconSize(picture.size());
        button->setIcon(QIcon(picture));
        // Five pixels are added around the icon in each dimension, so a picture 90 wide gives a
        // button 95 wide.
        button->setFixedSize(picture.size() + QSize(5, 5));
    }
}

namespace {

// Ties a box to a signal by direction and name. A pointer to member lets one constant table serve
// every dialog instance, and the name must match an entry of MII_ChSetting::SignalNames or the box
// is treated as absent.
struct MiiScopeBox
{
    QSpinBox *MII_Trigger::*box;
    bool receive;
    const char *name;
};

const MiiScopeBox kMiiScopeBoxes[] = {
    {&MII_Trigger::spTX_CLK, false, "CLK"}, {&MII_Trigger::spTX_EN, false, "EN"},
    {&MII_Trigger::spTX_ER, false, "ER"},   {&MII_Trigger::spTX_COL, false, "COL"},
    {&MII_Trigger::spRX_CLK, true, "CLK"},  {&MII_Trigger::spRX_DV, true, "DV"},
    {&MII_Trigger::spRX_ER, true, "ER"},
};

} // namespace

void MII_Trigger::BoxesFromLists()
{
    // The boxes exist only in the oscilloscope form, so a null pointer here means that there is
    // nothing to fill.
    if (!spTX_CLK)
        return;
    for (const MiiScopeBox &b : kMiiScopeBoxes) {
        // Positions are looked up by name on each call because the signal list depends on the
        // type; -1 means that the type lacks the signal.
        const int position = MII_ChSetting::SignalNames(b.receive, CurrentType()).indexOf(QLatin1String(b.name));
        QSpinBox *spin = this->*b.box;
        // A signal the type has not (RMII's error and collision lines) has no channel to set.
        spin->setEnabled(position >= 0);
        if (position >= 0)
            spin->setValue((b.receive ? m_RxList : m_TxList).value(position));
    }
}

// The counterpart of BoxesFromLists. It does nothing in the standard layout, so ExchangeSettings
// can call it in either one. Positions without a box, such as the data signals, keep their
// channels.
void MII_Trigger::ListsFromBoxes()
{
    if (!spTX_CLK)
        return;
    for (const MiiScopeBox &b : kMiiScopeBoxes) {
        const int position = MII_ChSetting::SignalNames(b.receive, CurrentType()).indexOf(QLatin1String(b.name));
        QList<int> &list = b.receive ? m_RxList : m_TxList;
        if (position >= 0 && position < list.size())
            list[position] = (this->*b.box)->value();
    }
}

// Clearing the item's flags stops the user from choosing it, but a selection already there stays
// and setCurrentIndex can still reach it. Callers therefore move the selection to TX themselves.
void MII_Trigger::SetTxRxEntryEnabled(bool enabled)
{
    if (auto *model = qobject_cast<QStandardItemModel *>(cbTXRX->model()))
        if (QStandardItem *item = model->item(kMiiTxRxIndex))
            item->setFlags(enabled ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags);
}

bool MII_Trigger::TxRxEntryEnabled() const
{
    const auto *model = qobject_cast<QStandardItemModel *>(cbTXRX->model());
    const QStandardItem *item = model ? model->item(kMiiTxRxIndex) : nullptr;
    // When the model or the item cannot be found, the entry counts as enabled.
    return !item || (item->flags() & Qt::ItemIsEnabled);
}

// Replaces the offered types and tries to keep the earlier choice. A remembered index that the new
// list lacks, such as 2 with only two types, falls back to 0.
void MII_Trigger::FillTypeList(const QStringList &types, int remembered)
{
    {
        // Blocking keeps the clear, the refill and the selection from each running the type
        // handler; the single direct call below does that work once for the final index.
        const QSignalBlocker block(cbMIIType);
        cbMIIType->clear();
        cbMIIType->addItems(types);
        cbMIIType->setCurrentIndex(remembered >= 0 && remembered < types.size() ? remembered : 0);
    }
    on_cbMIIType_currentIndexChanged(cbMIIType->currentIndex());
}

// Every showing refills the type list and reloads the settings. The refill comes first because the
// load can select only a type that the list contains.
void MII_Trigger::showEvent(QShowEvent *event)
{
    ProtocolTriggerDialog::showEvent(event);
    const int remembered = cbMIIType->currentIndex();
    const QString title = windowTitle();
    // The longer text is tested first because it contains the shorter one; the other way round,
    // RGMII would never be offered. A title with neither leaves the constructor's list in place.
    if (title.contains(QLatin1String("MII/RMII/RGMII"))) {
        const QStringList types = {QStringLiteral("MII"), QStringLiteral("RMII"), QStringLiteral("RGMII")};
        if (m_u64SampleRate == kMiiRate2G && m_iChannelCount > 7) {
            FillTypeList(types, remembered);
            // TX is selected before the entry is disabled, since disabling an entry does not move
            // the selection away from it.
            if (cbTXRX->currentIndex() == kMiiTxRxIndex)
                cbTXRX->setCurrentIndex(0);
            SetTxRxEntryEnabled(false);
        } else {
            FillTypeList(types, remembered);
            // Either condition alone closes RGMII: 500000000 samples with 16 channels does, and so
            // does 1000000000 with 11. The refill above created new items, so an earlier block
            // does not linger.
            if (m_u64SampleRate < kMiiRate1G || m_iChannelCount < 12)
                if (auto *model = qobject_cast<QStandardItemModel *>(cbMIIType->model()))
                    model->item(kRgmii)->setFlags(Qt::NoItemFlags);
            SetTxRxEntryEnabled(true);
        }
    } else if (title.contains(QLatin1String("MII/RMII"))) {
        FillTypeList({QStringLiteral("MII"), QStringLiteral("RMII")}, remembered);
        SetTxRxEntryEnabled(true);
    }
    if (ClauseStruct()->m_fInitialised)
        ExchangeSettings(false);
    else
        ApplyDefaults();
    // A record saved with both directions does not reopen on the entry this rate has disabled.
    if (cbTXRX->currentIndex() == kMiiTxRxIndex && !TxRxEntryEnabled())
        cbTXRX->setCurrentIndex(0);
}

// Copies the settings from the form to the clause structure and its record when toRecord is true,
// and back to the form when it is false. Both directions return true.
bool MII_Trigger::ExchangeSettings(bool toRecord)
{
    MII_ClauseStruct *family = ClauseStruct();
    if (toRecord) {
        ExchangeClauses(true);
        // Values typed into the oscilloscope form's boxes must reach the lists before the lists
        // are stored below.
        ListsFromBoxes();
        family->m_fStartOfFrame = ckStart->isChecked();
        family->m_fEndOfFrame = ckEnd->isChecked();
        family->m_fFormatErr = ckFormatError->isChecked();
        family->m_fFrameErr = ckFrameError->isChecked();
        family->m_fCrcErr = ckCRCError->isChecked();
        family->m_fRisingErrorPin = ckErrorPin->isChecked();
        family->m_fCollision = ckCollision->isChecked();
        family->m_fCarrierExtendErr = ckCarrierExtendError->isChecked();
        family->m_fCarrierExtend = ckCarrierExtend->isChecked();
        family->m_fFalseCarrier = ckFalseIndication->isChecked();
        family->m_fClockLatch = cbClkActive->currentIndex() != 0;
        family->m_fRmiiClockX10 = cbClkFreqCut->currentIndex() != 0;
        const int direction = cbTXRX->currentIndex();
        // TX/RX sets both flags, and the load turns two set flags back into that entry.
        family->m_fTransmit = direction == 0 || direction == kMiiTxRxIndex;
        family->m_fReceive = direction == 1 || direction == kMiiTxRxIndex;
        const int type = CurrentType();
        // CurrentType returns a single value, so at most one of the four flags is set and an
        // earlier type cannot remain beside it.
        family->m_fMii = type == kMii;
        family->m_fRmii = type == kRmii;
        family->m_fRgmii = type == kRgmii;
        family->m_fGmii = type == kGmii;
        for (bool receive : {false, true}) {
            const QList<int> &list = receive ? m_RxList : m_TxList;
            const auto &map = MiiSignalMap(type, receive);
            // The map turns list position j into the signal slot of this type. Slots that the type
            // does not use are not written here.
            for (int j = 0; j < list.size() && j < kSignalSlots; ++j)
                family->SetSignalChannel(map[size_t(j)], list[j]);
        }
        family->m_i64PhaseDelay = DelaySlider->value();
        family->m_u64SampleRate = m_u64SampleRate;
        // This call receives the filled structure, so every assignment to it has to come earlier.
        StoreEncodedSettings(*this, *family, family->m_fInitialised);
        UpdateChannelButtons();
        return true;
    }
    // Decoding comes first, because everything below copies the structure's members to the form.
    family->EncodeProtocol(false);
    ExchangeClauses(false);
    // Each type bit that is set selects its entry in turn; the last one counts. GMII, which the
    // list never offers, opens as MII with the record's channels of the MII signals.
    const bool typeBits[kInterfaceCount] = {family->m_fMii, family->m_fRmii, family->m_fRgmii, family->m_fGmii};
    for (int t = 0; t < kInterfaceCount; ++t)
        if (typeBits[t] && t < cbMIIType->count()) {
            cbMIIType->setCurrentIndex(t);
            // Called directly because setCurrentIndex emits nothing when the index is already t.
            // It resets the lists and the clock latch, so both are restored only after this loop.
            on_cbMIIType_currentIndexChanged(t);
        }
    cbClkActive->setCurrentIndex(family->m_fClockLatch ? 1 : 0);
    cbClkFreqCut->setCurrentIndex(family->m_fRmiiClockX10 ? 1 : 0);
    for (bool receive : {false, true}) {
        QList<int> &list = receive ? m_RxList : m_TxList;
        list.clear();
        // Lists are rebuilt in map order for the selected type, so that position j means the same
        // signal here as when storing.
        const auto &map = MiiSignalMap(CurrentType(), receive);
        for (int j = 0; j < MiiSignalCount(CurrentType(), receive); ++j)
            list << family->GetSignalChannel(map[size_t(j)]);
    }
    ckStart->setChecked(family->m_fStartOfFrame);
    ckEnd->setChecked(family->m_fEndOfFrame);
    ckFormatError->setChecked(family->m_fFormatErr);
    ckFrameError->setChecked(family->m_fFrameErr);
    ckCRCError->setChecked(family->m_fCrcErr);
    ckErrorPin->setChecked(family->m_fRisingErrorPin);
    ckCollision->setChecked(family->m_fCollision);
    ckCarrierExtendError->setChecked(family->m_fCarrierExtendErr);
    ckCarrierExtend->setChecked(family->m_fCarrierExtend);
    ckFalseIndication->setChecked(family->m_fFalseCarrier);
    // The stored delay has 64 bits, so it is clamped before it is narrowed: a negative value
    // becomes 0 and a large one kDelaySteps.
    DelaySlider->setValue(int(std::clamp<int64_t>(family->m_i64PhaseDelay, 0, kDelaySteps)));
    // Both flags give TX/RX and receive alone gives RX; a record with neither flag opens as TX.
    cbTXRX->setCurrentIndex(family->m_fTransmit && family->m_fReceive ? kMiiTxRxIndex
                            : family->m_fReceive                      ? 1
                                                                      : 0);
    StoreEncodeSampleRate(true, record);
    UpdateChannelButtons();
    return true;
}

// Returns the whole form to its starting state when there are no stored settings to load, or when
// it is asked for again later.
void MII_Trigger::ApplyDefaults()
{
    ResetClauses();
    m_TxList = MII_ChSetting::DefaultChannels(false, CurrentType());
    m_RxList = MII_ChSetting::DefaultChannels(true, CurrentType());
    for (QCheckBox *box : m_Checks)
        box->setChecked(false);
    cbMIIType->setCurrentIndex(0);
    cbClkActive->setCurrentIndex(0);
    // The type may already have been 0, in which case the combo box emits nothing; the direct call
    // reloads the MII defaults in both cases.
    on_cbMIIType_currentIndexChanged(0);
    DelaySlider->setValue(0);
    cbTXRX->setCurrentIndex(kMiiTxRxIndex);
    bnOK->setEnabled(true);
    UpdateChannelButtons();
    // At this rate and channel count showEvent has closed TX/RX, so the default direction becomes
    // TX.
    if (m_u64SampleRate == kMiiRate2G && m_iChannelCount > 7 && cbTXRX->currentIndex() == kMiiTxRxIndex)
        cbTXRX->setCurrentIndex(0);
}

QList<int> MII_Trigger::GetUsedChannels()
{
    if (Layout() != ClauseDialogLayout::Scope)
        return ProtocolTriggerDialog::GetUsedChannels();
    // The oscilloscope program's channels: the type's transmit signals, then its receive ones.
    const ClauseTrigRecord &source = record ? *record : *WorkingRecord();
    // The view takes a non-const record, but this function only reads through it.
    const kit::RecordView view(const_cast<ClauseTrigRecord &>(source));
    int type = kMii;
    // When several type bits are set the last one counts, as in ExchangeSettings; with none set
    // the type stays kMii.
    for (int t = 0; t < kInterfaceCount; ++t)
        if (view.Bit(kModeOffset, InterfaceBit(t)))
            type = t;
    QList<int> channels;
    for (bool receive : {false, true}) {
        const auto &map = MiiSignalMap(type, receive);
        for (int j = 0; j < MiiSignalCount(type, receive); ++j)
            channels << view.I32(kChannelOffset + 4 * map[size_t(j)]);
    }
    return channels;
}

std::unique_ptr<uint8_t[]> MII_Trigger::BuildFwBlock()
{
    // The caller's record is preferred, and the working record stands in when there is none. The
    // form is not read, so unsaved edits do not appear in the block.
    const ClauseTrigRecord &source = record ? *record : *WorkingRecord();
    QList<int> channels;
    auto block = BuildMiiFwBlock(source, mode, channels);
    // Building the block also replaces the dialog's list of used channels, so the two describe the
    // same record.
    usedChannels = channels;
    return block;
}

void MII_Trigger::ResetRecordChannels(ClauseTrigRecord *target, const int *channels, int count)
{
    // A null target is ignored here because the writer takes a reference; a null channel list is
    // passed on and zeroes the slots.
    if (target)
        WriteMiiResetRecordChannels(*target, channels, count);
}

void MII_Trigger::MakeDefaultRecord(ClauseTrigRecord *target, const uint8_t *block, int length)
{
    if (target)
        MakeMiiDefaultRecord(*target, block, length);
}
