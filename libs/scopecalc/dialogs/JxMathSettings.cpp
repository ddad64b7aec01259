/*
 * Lets the user edit one math trace (on/off state, name, operation, sources, volts per division
 * and vertical position) and hands over the settings as soon as something changes. The dialog
 * works on its own copies, m_param and m_settings. A slot first changes the widgets or m_settings,
 * then ApplyItem gathers the widget state into the entry and calls the apply callback, followed by
 * the changed callback. The flags m_initialised and m_loading hold ApplyItem back while code is
 * filling the widgets. Menu and button texts are derived from the stored entry, the operation and
 * the Source 1 channel.
 */
#include "libs/scopecalc/dialogs/JxMathSettings.h"

#include "libs/scopecalc/dialogs/DialogStyle.h"
#include "libs/scopecalc/dialogs/JxInputDialog.h"
#include "libs/scopecalc/dialogs/VirtualMeasSettings_UI.h"

#include "libs/scopecalc/AnalysisNames.h"

#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "core/seams/ProgramClock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

// The wheel accumulator, one for the library (GUI thread only).
int g_wheelDelta = 0;
// Time in milliseconds of the last wheel event that went into the accumulator. A whole-notch step
// after a pause does not update it.
qint64 g_wheelTime = 0;

} // namespace

// Appends one item per channel, up to the smaller of kChannels and the channel count. Channels
// that are off stay in the list, greyed out, so in a box that starts empty row n is channel n;
// IsCurrent relies on that. A null param adds nothing, and a box left empty is disabled.
void FillAnalysisChannelList(QComboBox *box, const CtrlPanelParam *param)
{
    const int count = param ? param->iChannelCount : 0;
    for (int n = 0; n < CtrlPanelParam::kChannels && n < count; ++n) {
        // A set kChannelOff bit means off, so the channel counts as on when the masked word is
        // zero.
        const bool on = (uint64_t(param->i64ChannelWord[n]) & CtrlPanelParam::kChannelOff) == 0;
        const QColor color = on ? dso::ChannelColor(n) : QColor(Qt::white);
        box->addItem(QIcon(VirtualMeasSettings_UI::CreateChannelPixmap(on, color)),
                     QStringLiteral("Channel %1").arg(n + 1));
        // The item just added is the last one, hence count() - 1. Clearing both flags keeps the
        // user from picking it, while setCurrentIndex can still show it for an entry that already
        // uses this channel.
        if (!on)
            if (auto *model = qobject_cast<QStandardItemModel *>(box->model()))
                if (QStandardItem *item = model->item(box->count() - 1))
                    item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    }
    box->setIconSize(QSize(16, 16));
    if (box->count() == 0)
        box->setEnabled(false);
}

// Sources count from 0 and labels from 1, so source 2 looks for "Channel 3". The match covers the
// whole text, which keeps "Channel 1" from finding "Channel 10". The result is -1 when there is no
// such item.
int FindChannelItem(const QComboBox *box, int source)
{
    return box->findText(QStringLiteral("Channel %1").arg(source + 1), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// Reverses the label: "Channel 3" splits at the space, value(1) is "3" and the result is 2. An
// empty box gives -1, because the missing part converts to 0.
int ChannelOfItem(const QComboBox *box)
{
    return box->currentText().split(QLatin1Char(' ')).value(1).toInt() - 1;
}

// param is dereferenced at once and must not be null; either callback may be null, as ApplyItem
// tests them. The order below matters: widgets first, then the operation tables, then the controls
// and menus that read them, and last the signals.
JxMathSettings::JxMathSettings(QFont font, CtrlPanelParam *param, void (*apply)(const _MATH_SETTINGS &),
                               void (*changed)(), QWidget *parent)
    : QDialog(parent, Qt::WindowFlags()), m_param(*param)
{
    SetupForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Stays false until the end of the constructor, so that signals raised by the setup do not
    // reach the callbacks.
    m_initialised = false;
    m_settings.listMathCh = param->listMathItem;
    // An empty list: the dialog edits a new entry and hands over a list holding it.
    if (m_settings.listMathCh.isEmpty())
        m_settings.listMathCh.append(MathItem());
    m_loading = false;
    btnOK->hide();
    m_font = font;
    cbMathIndex->setEnabled(false);
    // The name table ends with a null string. The four lists grow together, so an operation number
    // is a valid index into each of them and also the row in ItemList.
    for (int op = 0; !AnalysisNames::MathOperationNames[op].isNull(); ++op) {
        m_names << AnalysisNames::MathOperationNames[op];
        m_listIcons << AnalysisNames::MathLargeIconPaths[op];
        m_pictures << AnalysisNames::MathIconPaths[op];
        m_twoSources << (AnalysisNames::MathTwoSources[op] != 0);
    }
    m_apply = apply;
    m_changed = changed;
    InitControls(&m_param);
    // The window takes the layout's size hint from here on and the user cannot resize it, so the
    // size given in SetupForm does not last.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    CreateMenus();
    UpdateButtonTexts();
    bnVoltDiv->installEventFilter(this);
    bnVoltOfs->installEventFilter(this);
    cbMathIndex->setCurrentIndex(0);
    edDisplayName->setText(m_settings.listMathCh.at(0).strName);
    // LoadItem below already triggers the combo box slots, but ApplyItem returns early because
    // m_initialised is still false.
    ConnectSlots();
    LoadItem(0);
    // The box is hidden and disabled at row 0, so EntryIndex gives 0. Code that uses entry 0
    // directly (FillMenus, UpdateButtonTexts, SetVoltDivIndex) agrees with code that uses
    // EntryIndex because of this.
    cbMathIndex->hide();
    // The selection model belongs to the current item model, so it can be fetched only after
    // InitControls has called setModel. Connecting after LoadItem keeps the initial row change
    // from arriving as a user's choice.
    m_selection = ItemList->selectionModel();
    connect(m_selection, &QItemSelectionModel::currentChanged, this, &JxMathSettings::handleItemSelectionChanged);
    m_initialised = true;
    ApplyFont();
}

// m_model has no parent and must be deleted here; after Close it is already null, which delete
// accepts. The menus are children of the dialog, and deleting them first takes them off its child
// list, so they are not deleted twice.
JxMathSettings::~JxMathSettings()
{
    delete m_voltDivMenu;
    delete m_voltOfsMenu;
    delete m_model;
}

// Builds widgets and layouts without connecting signals. Texts that depend on the settings are
// placeholders here, and the constructor's later steps fill them in.
void JxMathSettings::SetupForm()
{
    setObjectName(QStringLiteral("JxMathSettings"));
    resize(400, 530);
    setWindowIcon(QIcon(QStringLiteral(":/Pic/res/Math.png")));
    setWindowTitle(tr("Math"));
    setStyleSheet(DialogStyleSheet(DialogSheet::WithoutComboBox));
    setFont(MeasForm::ArialPt(10));

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // Makes a row layout; noBottom clears the bottom margin and keeps the other three as the style
    // gave them.
    auto row = [](const char *name, bool noBottom) {
        auto *h = new QHBoxLayout();
        h->setObjectName(QString::fromLatin1(name));
        if (noBottom) {
            const QMargins m = h->contentsMargins();
            h->setContentsMargins(m.left(), m.top(), m.right(), 0);
        }
        return h;
    };
    auto *horizontalLayout_8 = row("horizontalLayout_8", true);
    cbMathIndex = new QComboBox(this);
    cbMathIndex->setObjectName(QStringLiteral("cbMathIndex"));
    cbMathIndex->addItems({QStringLiteral("Math 1"), QStringLiteral("Math 2"), QStringLiteral("Math 3"),
                           QStringLiteral("Math 4")});
    cbMathIndex->setFont(MeasForm::ArialPt(10));
    ckOnOff = new QCheckBox(tr("ON / OFF"), this);
    ckOnOff->setObjectName(QStringLiteral("ckOnOff"));
    horizontalLayout_8->addWidget(cbMathIndex);
    horizontalLayout_8->addWidget(ckOnOff);
    horizontalLayout_8->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // The three items are the combo box, the check box and the spacer; equal stretch gives them
    // equal shares of the width.
    for (int i = 0; i < 3; ++i)
        horizontalLayout_8->setStretch(i, 1);
    verticalLayout->addLayout(horizontalLayout_8);

    auto *horizontalLayout_9 = row("horizontalLayout_9", true);
    lbDisplayName = new QLabel(tr("Display Name:"), this);
    lbDisplayName->setObjectName(QStringLiteral("lbDisplayName"));
    lbDisplayName->setFont(MeasForm::ArialPt(0));
    edDisplayName = new QLineEdit(this);
    edDisplayName->setObjectName(QStringLiteral("edDisplayName"));
    edDisplayName->setFont(MeasForm::ArialPt(0));
    horizontalLayout_9->addWidget(lbDisplayName);
    horizontalLayout_9->addWidget(edDisplayName);
    horizontalLayout_9->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout_9);

    auto *horizontalLayout = row("horizontalLayout", false);
    gbMath = new QGroupBox(tr("Math"), this);
    gbMath->setObjectName(QStringLiteral("gbMath"));
    gbMath->setMaximumHeight(200);
    auto *horizontalLayout_6 = new QHBoxLayout(gbMath);
    horizontalLayout_6->setObjectName(QStringLiteral("horizontalLayout_6"));
    ItemList = new QListView(gbMath);
    ItemList->setObjectName(QStringLiteral("ItemList"));
    ItemList->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ItemList->setMaximumSize(150, 200);
    // Standard items are editable by default, so without this a double click would let the user
    // rename an operation.
    ItemList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalLayout_6->addWidget(ItemList);
    horizontalLayout->addWidget(gbMath);
    gbInfo = new QGroupBox(tr("Description"), this);
    gbInfo->setObjectName(QStringLiteral("gbInfo"));
    gbInfo->setMaximumHeight(200);
    gbInfo->setFont(MeasForm::ArialPt(9));
    gbInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *verticalLayout_4 = new QVBoxLayout(gbInfo);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    auto *horizontalLayout_4 = row("horizontalLayout_4", false);
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    lbPic = new QLabel(tr("TextLabel"), gbInfo);
    lbPic->setObjectName(QStringLiteral("lbPic"));
    lbPic->setFixedSize(128, 128);
    lbPic->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalLayout_4->addWidget(lbPic);
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_4->addLayout(horizontalLayout_4);
    horizontalLayout->addWidget(gbInfo);
    verticalLayout->addLayout(horizontalLayout);

    gbSettings = new QGroupBox(tr("Settings"), this);
    gbSettings->setObjectName(QStringLiteral("gbSettings"));
    gbSettings->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *gridLayout = new QGridLayout(gbSettings);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    auto *horizontalLayout_2 = row("horizontalLayout_2", false);
    // Builds a titled group holding one combo box and returns the group, while the box goes out
    // through combo. Groups join horizontalLayout_2 in call order, which the stretch indexes 0 and
    // 1 below depend on.
    auto source = [&](const char *group, const char *title, const char *v, const char *h, const char *box,
                      QComboBox **combo) {
        auto *g = new QGroupBox(tr(title), gbSettings);
        g->setObjectName(QString::fromLatin1(group));
        auto *vl = new QVBoxLayout(g);
        vl->setObjectName(QString::fromLatin1(v));
        auto *hl = new QHBoxLayout();
        hl->setObjectName(QString::fromLatin1(h));
        *combo = new QComboBox(g);
        (*combo)->setObjectName(QString::fromLatin1(box));
        hl->addWidget(*combo);
        vl->addLayout(hl);
        horizontalLayout_2->addWidget(g);
        return g;
    };
    gbSource_1 = source("gbSource_1", "Source 1", "verticalLayout_2", "horizontalLayout_5", "cbSource_1", &cbSource_1);
    gbSource_2 = source("gbSource_2", "Source 2", "verticalLayout_3", "horizontalLayout_7", "cbSource_2", &cbSource_2);
    horizontalLayout_2->setStretch(0, 1);
    horizontalLayout_2->setStretch(1, 1);
    gridLayout->addLayout(horizontalLayout_2, 0, 0);

    gbStretch = new QGroupBox(tr(" Stretch"), gbSettings);
    gbStretch->setObjectName(QStringLiteral("gbStretch"));
    auto *verticalLayout_5 = new QVBoxLayout(gbStretch);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    auto *gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setHorizontalSpacing(50);
    gridLayout_2->setVerticalSpacing(0);
    // Only the left and right margins change; the top and bottom are read back and set again
    // because the call takes all four.
    gridLayout_2->setContentsMargins(15, gridLayout_2->contentsMargins().top(), 15, gridLayout_2->contentsMargins().bottom());
    lbScale = new QLabel(tr("SCALE"), gbStretch);
    lbScale->setObjectName(QStringLiteral("lbScale"));
    lbScale->setAlignment(Qt::AlignCenter);
    lbPosition = new QLabel(tr("POSITION"), gbStretch);
    lbPosition->setObjectName(QStringLiteral("lbPosition"));
    lbPosition->setAlignment(Qt::AlignCenter);
    gridLayout_2->addWidget(lbScale, 0, 0);
    gridLayout_2->addWidget(lbPosition, 0, 1);
    auto *gridLayout_3 = new QGridLayout();
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_3->setSpacing(2);
    auto spinButton = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text, gbStretch);
        b->setObjectName(QString::fromLatin1(name));
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        QFont f = MeasForm::ArialPt(10);
        f.setBold(false);
        f.setKerning(false);
        b->setFont(f);
        b->setFocusPolicy(Qt::WheelFocus);
        b->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnSpinIcon.png")));
        b->setIconSize(QSize(18, 15));
        return b;
    };
    // Left empty because UpdateButtonTexts writes the V/div value once an entry is loaded.
    bnVoltDiv = spinButton("bnVoltDiv", QString());
    auto stepButton = [&](const char *name, const char *icon) {
        auto *b = new QToolButton(gbStretch);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(QIcon(QString::fromLatin1(icon)));
        // Without focus, a click on a step button leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        return b;
    };
    bnVDivS = stepButton("bnVDivS", ":/Pic/res/SineS.png");
    bnVDivL = stepButton("bnVDivL", ":/Pic/res/SineL.png");
    gridLayout_3->addWidget(bnVoltDiv, 0, 0, 1, 2);
    gridLayout_3->addWidget(bnVDivS, 1, 0);
    gridLayout_3->addWidget(bnVDivL, 1, 1);
    gridLayout_2->addLayout(gridLayout_3, 1, 0);
    bnVoltOfs = spinButton("bnVoltOfs", tr("+1.00 Scale"));
    gridLayout_2->addWidget(bnVoltOfs, 1, 1);
    gridLayout_2->setColumnStretch(0, 1);
    gridLayout_2->setColumnStretch(1, 1);
    verticalLayout_5->addLayout(gridLayout_2);
    gridLayout->addWidget(gbStretch, 1, 0);
    verticalLayout->addWidget(gbSettings);

    auto *horizontalLayout_3 = row("horizontalLayout_3", true);
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto push = [&](const char *name, const QString &text, const char *icon) {
        auto *b = new QPushButton(QIcon(QString::fromLatin1(icon)), text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumWidth(80);
        b->setFocusPolicy(Qt::ClickFocus);
        horizontalLayout_3->addWidget(b);
        return b;
    };
    btnOK = push("btnOK", tr("OK"), ":/Pic/res/BtnOK.png");
    btnClose = push("btnClose", tr("Close"), ":/Pic/res/BtnCancel.png");
    verticalLayout->addLayout(horizontalLayout_3);
}

// Bound as the form would bind them by name; the menus' slots are bound by CreateMenus.
void JxMathSettings::ConnectSlots()
{
    connect(btnClose, &QPushButton::clicked, this, &JxMathSettings::on_btnClose_clicked);
    connect(btnOK, &QPushButton::clicked, this, &JxMathSettings::on_btnOK_clicked);
    connect(ItemList, &QListView::clicked, this, &JxMathSettings::on_ItemList_clicked);
    // clicked and, below, textEdited fire for user input but not for setChecked or setText, so
    // LoadItem and SelectOperation can fill these widgets without causing an apply. The combo
    // boxes' currentIndexChanged fires in both cases, which is why m_loading is needed.
    connect(ckOnOff, &QCheckBox::clicked, this, &JxMathSettings::on_ckOnOff_clicked);
    connect(cbMathIndex, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &JxMathSettings::on_cbMathIndex_currentIndexChanged);
    connect(cbSource_1, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &JxMathSettings::on_cbSource_1_currentIndexChanged);
    connect(cbSource_2, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &JxMathSettings::on_cbSource_2_currentIndexChanged);
    connect(edDisplayName, &QLineEdit::textEdited, this, &JxMathSettings::on_edDisplayName_textEdited);
    connect(bnVDivL, &QToolButton::clicked, this, &JxMathSettings::on_bnVDivL_clicked);
    connect(bnVDivS, &QToolButton::clicked, this, &JxMathSettings::on_bnVDivS_clicked);
}

// Needs m_names, m_listIcons and m_pictures filled beforehand. Rows are appended in operation
// order, so a row number in ItemList can be stored directly as the operation.
void JxMathSettings::InitControls(CtrlPanelParam *param)
{
    FillAnalysisChannelList(cbSource_1, param);
    FillAnalysisChannelList(cbSource_2, param);
    m_model = new QStandardItemModel();
    for (int op = 0; op < m_names.size(); ++op)
        m_model->appendRow(new QStandardItem(QIcon(m_listIcons.at(op)), m_names.at(op)));
    ItemList->setModel(m_model);
    ItemList->setCurrentIndex(m_model->index(0, 0));
    if (!m_pictures.isEmpty())
        lbPic->setPixmap(QPixmap(m_pictures.at(0)));
}

// Sets the font widget by widget because several of them got a font of their own in SetupForm and
// would no longer inherit one from the dialog. The display name label and edit are not in the list
// and keep theirs.
void JxMathSettings::ApplyFont()
{
    for (QWidget *w : std::initializer_list<QWidget *>{cbMathIndex, cbSource_1, cbSource_2, gbSource_1, gbSource_2,
                                                       ItemList, bnVoltDiv, bnVoltOfs, lbPosition, lbScale, gbInfo,
                                                       gbMath, gbSettings, gbStretch, ckOnOff, btnClose})
        w->setFont(m_font);
}

int JxMathSettings::EntryIndex() const
{
    return cbMathIndex->currentIndex();
}

// Decides between amperes and volts from Source 1 alone, taking its row as the channel number.
// With no row selected the answer is false, so texts fall back to volts.
bool JxMathSettings::IsCurrent() const
{
    const int ch = cbSource_1->currentIndex();
    return ch >= 0 && ch < CtrlPanelParam::kChannels && m_param.iProbeType[ch] == 1;
}

QString JxMathSettings::ValueText(double value) const
{
    return IsCurrent() ? dso::FormatCurrent(value, 0, true) : dso::FormatVoltage(value, 0, true);
}

// Stands in for ValueText when a value is exactly zero, so zero reads "0 V" or "0 A" whatever the
// formatter would print.
QString JxMathSettings::ZeroText() const
{
    return IsCurrent() ? QStringLiteral("0 A") : QStringLiteral("0 V");
}

// Adapts a value text to the unit of the operation's result. Operation 2 turns "1 V" into "1 V²",
// 6 puts a root sign in front, 7 to 10 drop the V, and -1 (no row selected) is treated as 0. A
// number outside the cases gives an empty text.
QString JxMathSettings::OperationUnitText(int operation, QString text) const
{
    if (operation == -1)
        operation = 0;
    switch (operation) {
    case 0:
    case 1:
    case 3:
    case 4:
    case 5:
        return text;
    case 2:
        return text + QChar(0x00B2);
    case 6:
        return QChar(0x221A) + text;
    case 7:
    case 8:
    case 9:
    case 10:
        return text.remove(QLatin1Char('V'));
    default:
        return QString();
    }
}

// The null checks let repeated calls reuse the menus; creating them again would replace the ones
// on the buttons. The dialog is the menus' parent because setMenu does not take ownership.
void JxMathSettings::CreateMenus()
{
    if (!m_voltDivMenu) {
        m_voltDivMenu = new QMenu(this);
        connect(m_voltDivMenu, &QMenu::triggered, this, &JxMathSettings::on_VoltDivMenuTriggered);
        bnVoltDiv->setMenu(m_voltDivMenu);
    }
    if (!m_voltOfsMenu) {
        m_voltOfsMenu = new QMenu(this);
        connect(m_voltOfsMenu, &QMenu::triggered, this, &JxMathSettings::on_VoltOfsMenuTriggered);
        bnVoltOfs->setMenu(m_voltOfsMenu);
    }
    FillMenus();
    ApplyFont();
}

// Rebuilds both menus from m_param and entry 0. Each action carries what its handler needs: an
// index into listVoltDiv, or a whole number of divisions. clear() deletes the old actions, so a
// handler must read its action's data before calling this.
void JxMathSettings::FillMenus()
{
    m_voltDivMenu->clear();
    for (int i = 0; i < m_param.listVoltDiv.size(); ++i)
        m_voltDivMenu->addAction(OperationUnitText(m_operation, ValueText(double(m_param.listVoltDiv.at(i)))))
            ->setData(i);
    m_voltOfsMenu->clear();
    const int64_t voltDiv = m_settings.listMathCh.isEmpty() ? 0 : m_settings.listMathCh.at(0).i64VoltDiv;
    // Runs from +4 down to -4 divisions. With 500 per division, n = -3 gives -1500; negative
    // numbers bring their own sign, so plus is empty for them. On a voltage channel with operation
    // 0 the middle row reads "+0 Div (+0 V)".
    for (int n = 4; n >= -4; --n) {
        const QString plus = n >= 0 ? QStringLiteral("+") : QString();
        const int64_t value = int64_t(n) * voltDiv;
        const QString text = plus + QString::number(n) + QLatin1Char(' ') + tr("Div") + QStringLiteral(" (") + plus +
                             OperationUnitText(m_operation, value == 0 ? ZeroText() : ValueText(double(value))) +
                             QLatin1Char(')');
        m_voltOfsMenu->addAction(text)->setData(n);
    }
    m_voltOfsMenu->addSeparator();
    // This action gets no data, and that is how on_VoltOfsMenuTriggered tells it from the "+0"
    // row, whose data is a valid 0.
    m_voltOfsMenu->addAction(tr("Customize") + QStringLiteral("..."));
    ApplyFont();
}

// Writes the V/div button and the two-line position button from entry 0. When the entry's V/div is
// not in the list, both keep the text they had.
void JxMathSettings::UpdateButtonTexts()
{
    if (m_settings.listMathCh.isEmpty())
        return;
    const MathItem &entry = m_settings.listMathCh.at(0);
    if (!m_param.listVoltDiv.contains(entry.i64VoltDiv))
        return;
    bnVoltDiv->setText(OperationUnitText(m_operation, ValueText(double(entry.i64VoltDiv))));
    // The position is kept in divisions, so the offset is a product cut toward zero: 500 per
    // division at -1.5 gives -750. A tiny position can come out as 0 and then shows ZeroText.
    const int64_t offset = int64_t(double(entry.i64VoltDiv) * entry.dbPosition);
    const QString plus = entry.dbPosition >= 0 ? QStringLiteral("+") : QString();
    bnVoltOfs->setText(plus + QString::number(entry.dbPosition, 'f', 2) + QLatin1Char(' ') + tr("Div") +
                       QStringLiteral("\r\n") + plus +
                       OperationUnitText(m_operation, offset == 0 ? ZeroText() : ValueText(double(offset))));
    ApplyFont();
}

// Brings the list row, picture, second source and name in line with an operation but stores
// nothing in the entry; callers follow with ApplyItem when the choice is the user's.
void JxMathSettings::SelectOperation(int operation)
{
    m_operation = operation;
    // Once m_selection is connected, a real row change here calls handleItemSelectionChanged,
    // which comes back with the same row. That row is then already current, so the recursion ends
    // there.
    if (m_model && operation >= 0 && operation < m_model->rowCount())
        ItemList->setCurrentIndex(m_model->index(operation, 0));
    if (operation >= 0 && operation < m_pictures.size())
        lbPic->setPixmap(QPixmap(m_pictures.at(operation)));
    // Hiding the group affects only the display; ApplyItem stores the second source even for an
    // operation that takes one.
    gbSource_2->setVisible(operation >= 0 && operation < m_twoSources.size() && m_twoSources.at(operation));
    if (!m_settings.listMathCh.isEmpty())
        edDisplayName->setText(m_settings.listMathCh.at(0).strName);
    ApplyFont();
}

// Copies an entry into the widgets; an index outside the list, such as -1, leaves the form as it
// is.
void JxMathSettings::LoadItem(int index)
{
    if (index < 0 || index >= m_settings.listMathCh.size())
        return;
    m_loading = true;
    // The reference stays usable through the calls below because m_loading stops ApplyItem from
    // writing to the list while the combo boxes change.
    const MathItem &entry = m_settings.listMathCh.at(index);
    m_operation = entry.iOperation;
    const int first = FindChannelItem(cbSource_1, entry.iSource1);
    cbSource_1->setCurrentIndex(first >= 0 ? first : 0);
    const int second = FindChannelItem(cbSource_2, entry.iSource2);
    // A source that is not listed shows the second channel (the first when there is only one).
    cbSource_2->setCurrentIndex(second >= 0 ? second : qMin(1, cbSource_2->count() - 1));
    SelectOperation(entry.iOperation);
    ckOnOff->setChecked(entry.bOn);
    // The texts depend on Source 1 and m_operation, so both have to be set before the menus and
    // buttons are filled.
    FillMenus();
    UpdateButtonTexts();
    m_loading = false;
    ApplyFont();
}

// Volts per division and position are not read from widgets: the slots write them into m_settings
// beforehand, and they survive here because the entry starts as a copy of the stored one.
void JxMathSettings::ApplyItem()
{
    if (!m_initialised || m_loading)
        return;
    const int index = EntryIndex();
    if (index < 0 || index >= m_settings.listMathCh.size())
        return;
    MathItem entry = m_settings.listMathCh.at(index);
    // With no channels listed, ChannelOfItem would give -1, so nothing is stored or handed over.
    // Both boxes are tested, whatever the operation needs.
    if (cbSource_1->currentText().isEmpty() || cbSource_2->currentText().isEmpty())
        return;
    entry.iSource1 = ChannelOfItem(cbSource_1);
    entry.iSource2 = ChannelOfItem(cbSource_2);
    entry.iOperation = ItemList->currentIndex().row();
    entry.bOn = ckOnOff->isChecked();
    entry.strName = edDisplayName->text();
    m_settings.listMathCh[index] = entry;
    // The callback receives the whole settings, not just the edited entry, and runs before
    // m_changed, so the new values are already handed over when the change is announced.
    if (m_apply)
        m_apply(m_settings);
    if (m_changed)
        m_changed();
}

// Selects a V/div by its index in listVoltDiv for entry 0 and returns 1 if it changed, 0 if it was
// refused or already set. The position stays the same in divisions, so the absolute offset grows
// or shrinks with the V/div and has to be checked against the limits again.
int JxMathSettings::SetVoltDivIndex(int index, int entry)
{
    if (entry != 0 || index < 0 || index >= m_param.listVoltDiv.size() || m_settings.listMathCh.isEmpty()) {
        ApplyFont();
        return 0;
    }
    MathItem &item = m_settings.listMathCh[0];
    const int64_t value = m_param.listVoltDiv.at(index);
    if (value == item.i64VoltDiv)
        return 0;
    item.i64VoltDiv = value;
    // Offset lists shorter than the V/div list set no limit beyond their end.
    const int64_t t = int64_t(double(value) * item.dbPosition);
    // The limit lists share their index with listVoltDiv. Example: position 4 at a new V/div of
    // 1000 gives 4000; with a maximum of 2000 the position becomes 2000 / 1000 = 2 divisions.
    if (index < m_param.listOffsetMax.size() && t > m_param.listOffsetMax.at(index))
        item.dbPosition = double(m_param.listOffsetMax.at(index)) / double(value);
    else if (index < m_param.listOffsetMin.size() && t < m_param.listOffsetMin.at(index))
        item.dbPosition = double(m_param.listOffsetMin.at(index)) / double(value);
    return 1;
}

// Moves one place along listVoltDiv. There is no wrap: at either end the index falls outside the
// list and SetVoltDivIndex refuses it. A V/div that is not in the list cannot be stepped.
void JxMathSettings::StepVoltDiv(int direction, int entry)
{
    if (m_settings.listMathCh.isEmpty())
        return;
    const int found = m_param.listVoltDiv.indexOf(m_settings.listMathCh.at(0).i64VoltDiv);
    if (found < 0)
        return;
    ApplyFont();
    SetVoltDivIndex(direction > 0 ? found + 1 : found - 1, entry);
}

// Limits the position to the offset range of the current V/div and stores it. At 500 per division
// with a maximum of 2000, a request for 4.1 is about 2050 and becomes 4.0. If the V/div is zero or
// not in the list, the value is stored unlimited.
int JxMathSettings::SetPosition(double divisions)
{
    if (m_settings.listMathCh.isEmpty())
        return 0;
    const int64_t voltDiv = m_settings.listMathCh.at(0).i64VoltDiv;
    const int j = m_param.listVoltDiv.indexOf(voltDiv);
    if (j >= 0 && voltDiv != 0) {
        const int64_t t = int64_t(double(voltDiv) * divisions);
        if (j < m_param.listOffsetMax.size() && t > m_param.listOffsetMax.at(j))
            divisions = double(m_param.listOffsetMax.at(j)) / double(voltDiv);
        else if (j < m_param.listOffsetMin.size() && t < m_param.listOffsetMin.at(j))
            divisions = double(m_param.listOffsetMin.at(j)) / double(voltDiv);
    }
    ApplyFont();
    const int index = EntryIndex();
    if (index >= 0 && index < m_settings.listMathCh.size())
        m_settings.listMathCh[index].dbPosition = divisions;
    return 1;
}

void JxMathSettings::StepPosition(int direction, int)
{
    if (m_settings.listMathCh.isEmpty())
        return;
    // Works in whole tenths, cut toward zero, so an odd position lands on the grid with its first
    // step: 1.25 becomes 12 tenths, then 1.3 going up or 1.1 going down.
    const int64_t tenths = int64_t(m_settings.listMathCh.at(0).dbPosition * 10.0);
    SetPosition(direction >= 1 ? double(tenths + 1) / 10.0 : double(tenths - 1) / 10.0);
    ApplyFont();
}

// Takes new panel parameters and refreshes the texts made from them. It does not call ApplyItem,
// so the callbacks do not run because of it.
void JxMathSettings::UpdateCtrlParam(CtrlPanelParam param)
{
    m_param = param;
    FillMenus();
    UpdateButtonTexts();
    ApplyFont();
}

// Turns the wheel over the two value buttons into steps, for both notched wheels and devices that
// send small deltas. Other events go straight to the base class.
bool JxMathSettings::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && (watched == bnVoltDiv || watched == bnVoltOfs)) {
        const int d = static_cast<QWheelEvent *>(event)->angleDelta().y();
        const qint64 now = programClock().currentDateTime().toMSecsSinceEpoch();
        // More than 100 ms since the last accumulated event starts a new gesture, so leftovers of
        // an earlier one are dropped.
        const bool paused = now - g_wheelTime > 100;
        if (paused)
            g_wheelDelta = 0;
        int direction = 0;
        // A delta in whole multiples of 120 after a pause is a notched wheel and steps at once, by
        // one step whatever the multiple. g_wheelTime is not touched, so the next notch also
        // counts as coming after a pause.
        if (d != 0 && d % 120 == 0 && paused) {
            direction = d > 0 ? 1 : -1;
        } else {
            g_wheelTime = now;
            // The sum is tested before the new delta is added. With deltas of 30 in quick
            // succession, three events bring it to 90 and are swallowed; the fourth finds 90,
            // steps once and resets the sum without adding its own 30.
            if (g_wheelDelta >= -89 && g_wheelDelta <= 89) {
                g_wheelDelta += d;
                return true;
            }
            direction = g_wheelDelta > 0 ? 1 : -1;
            g_wheelDelta = 0;
        }
        if (watched == bnVoltDiv)
            StepVoltDiv(direction, EntryIndex());
        else
            StepPosition(direction, EntryIndex());
        // The step functions change only m_settings, so the texts and the caller still have to be
        // brought up to date.
        FillMenus();
        UpdateButtonTexts();
        ApplyItem();
    }
    return QDialog::eventFilter(watched, event);
}

// Detaches the view before the model is emptied and deleted, so the view is not left working on a
// dying model. The operation list is built only in the constructor, so it stays empty after this.
void JxMathSettings::on_btnClose_clicked()
{
    ItemList->setModel(nullptr);
    if (m_model)
        m_model->clear();
    delete m_model;
    m_model = nullptr;
    close();
}

void JxMathSettings::on_btnOK_clicked()
{
    // The OK button stays hidden: every change is applied as it is made.
}

// Covers a click on the row that is already current, which raises no currentChanged; a move by
// keyboard arrives through handleItemSelectionChanged instead.
void JxMathSettings::on_ItemList_clicked(const QModelIndex &index)
{
    SelectOperation(index.row());
    ApplyItem();
    ApplyFont();
}

void JxMathSettings::handleItemSelectionChanged(const QModelIndex &current, const QModelIndex &)
{
    // The current index becomes invalid when no row is current, and there is then no operation to
    // select.
    if (!current.isValid())
        return;
    SelectOperation(current.row());
    ApplyItem();
    ApplyFont();
}

// The argument is ignored because ApplyItem reads the state from the check box itself.
void JxMathSettings::on_ckOnOff_clicked(bool)
{
    ApplyItem();
    ApplyFont();
}

void JxMathSettings::on_cbMathIndex_currentIndexChanged(int index)
{
    LoadItem(index);
    ApplyFont();
}

void JxMathSettings::on_cbSource_1_currentIndexChanged(int)
{
    if (m_initialised)
        ApplyItem();
    ApplyFont();
}

void JxMathSettings::on_cbSource_2_currentIndexChanged(int)
{
    if (m_initialised)
        ApplyItem();
    ApplyFont();
}

void JxMathSettings::on_edDisplayName_textEdited(const QString &)
{
    ApplyItem();
}

// The action's data is its index in listVoltDiv. It is read first, since FillMenus deletes the
// menu's actions.
void JxMathSettings::on_VoltDivMenuTriggered(QAction *pAction)
{
    if (!pAction)
        return;
    SetVoltDivIndex(pAction->data().toInt(), EntryIndex());
    ApplyItem();
    FillMenus();
    UpdateButtonTexts();
    ApplyFont();
}

void JxMathSettings::on_VoltOfsMenuTriggered(QAction *pAction)
{
    if (!pAction)
        return;
    const int index = EntryIndex();
    if (index < 0 || index >= m_settings.listMathCh.size())
        return;
    // Valid data is a fixed number of divisions, 0 included; the entry without data opens the
    // number dialog instead.
    if (pAction->data().isValid()) {
        m_settings.listMathCh[index].dbPosition = pAction->data().toInt();
    } else {
        // getDouble writes ok only on confirmation and returns 0 on cancel, so starting with false
        // is what keeps a cancelled dialog from setting the position to 0.
        bool ok = false;
        const double value = dso::JxInputDialog::getDouble(
            this, tr("Voltage Offset") + QLatin1Char(' ') + tr("Settings"), tr("Input voltage offset value"),
            QPixmap(), m_settings.listMathCh.at(index).dbPosition, -150, 150, 1, &ok);
        if (!ok)
            return;
        m_settings.listMathCh[index].dbPosition = value;
    }
    ApplyItem();
    FillMenus();
    UpdateButtonTexts();
    ApplyFont();
}

// Moves to the next entry of listVoltDiv, and on_bnVDivS_clicked to the previous one. Whether that
// is a larger value depends on the order of the list. The settings are handed over even when the
// end of the list stops the step.
void JxMathSettings::on_bnVDivL_clicked()
{
    StepVoltDiv(1, EntryIndex());
    ApplyItem();
    FillMenus();
    UpdateButtonTexts();
    ApplyFont();
}

void JxMathSettings::on_bnVDivS_clicked()
{
    StepVoltDiv(-1, EntryIndex());
    ApplyItem();
    FillMenus();
    UpdateButtonTexts();
    ApplyFont();
}
