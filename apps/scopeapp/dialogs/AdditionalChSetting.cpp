/*
 * Builds the dialog's two tabs in code and keeps them in step with m_param, which holds everything
 * the user edits. The constructor lays out the widgets, sets the ranges, fills the menus and
 * creates the two models before the first table updates, because those updates write to them. From
 * then on the list, check box and menu slots change m_param and redraw from it through
 * UpdateDigitalTable or UpdateDecodeTable. The sliders and spin boxes instead write the record and
 * each other directly, with m_fUpdating stopping the echo. Row buttons carry no row number, so
 * RowOfSender finds it at click time.
 */
#include "apps/scopeapp/dialogs/AdditionalChSetting.h"

#include "apps/scopeapp/dialogs/CtrlIndexWidget.h"
#include "apps/scopeapp/dialogs/DecodeSetting.h"
#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/dialogs/LaChSetting.h"
#include "apps/scopeapp/dialogs/MySeparateAction.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "core/seams/ModalDialogs.h"
#include "libs/scopecalc/DsoAnalysis.h"
#include "libs/scopecalc/LaDecodeInfoLoader.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Menu data for the group bus entry. It must stay outside 1 to 16, because on_AddChMenuClicked
// reads those values as a number of single channels to add.
constexpr int kBusData = 5000;
// The last column of each table holds the edit and delete buttons. The handlers pass that column
// to RowOfSender as a plain 3 or 6, so a change here has to be made there and in the header labels
// and width arrays too.
constexpr int kLaColumns = 4, kDecodeColumns = 7;

// Draws a 30 by 20 block centred in a transparent 60 by 20 picture. A negative colour, which new
// entries start with, is drawn white and never reaches ChannelColor.
QPixmap ColourSwatch(int colour)
{
    QPixmap picture(60, 20);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QColor fill = colour < 0 ? QColor(Qt::white) : dso::ChannelColor(colour);
    painter.fillRect(QRect(QPoint(15, 0), QPoint(44, 19)), fill);
    painter.setPen(Qt::black);
    // A QRect made from two points includes both, while drawRect with a one pixel pen reaches one
    // pixel further right and down. Shrinking the rectangle by one puts the right border on column
    // 44, the last filled one.
    painter.drawRect(QRect(QPoint(15, 0), QPoint(44, 18)).adjusted(0, 0, -1, -1));
    return picture;
}

// The channel after the last entry's highest one, or 0.
int NextChannel(const QList<LA_CH_SETTING> &list)
{
    // Numbering starts at channel 0 when there is nothing to continue from. The same result is
    // used below for a last entry that is of another kind or has no channels.
    if (list.isEmpty())
        return 0;
    const LA_CH_SETTING &last = list.last();
    if (last.kind > 1 || last.width <= 0)
        return 0;
    int highest = 0;
    // The width comes from the record, so it is capped at the size of the channels array to keep
    // the loop inside it.
    for (int i = 0; i < std::min<int>(last.width, int(sizeof last.channels)); ++i)
        highest = std::max<int>(highest, last.channels[i]);
    // Channels run from 0 to 15 and wrap. A last entry on channels 0 to 7 gives 8, while one that
    // contains channel 15 gives 0, even if it is a bus that had already wrapped.
    return highest >= 15 ? 0 : highest + 1;
}

// Stores text in a fixed char field of the record. At most size - 1 bytes are copied over a zeroed
// field, so the result is always terminated and no bytes of an older, longer name remain. The size
// must be at least 1.
void WriteLatin1(char *field, int size, const QString &text)
{
    const QByteArray bytes = text.toLatin1().left(size - 1);
    std::memset(field, 0, size_t(size));
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

// Counterpart of WriteLatin1. The bounded length means that a field filled to its last byte, with
// no terminator, is still read without running past its end.
QString FieldText(const char *field, int size)
{
    return QString::fromLatin1(field, int(qstrnlen(field, uint(size))));
}

// Decode thresholds are kept in millivolts, a thousand times coarser than the digital bank levels.
// The value is scaled up before formatting, so 1600 is passed on as 1600000.
QString ThresholdText(int millivolts)
{
    return dso::FormatVoltage(double(millivolts) * 1000.0, 1000, true);
}

} // namespace

// Serves both tables: the radix of a digital entry and the format of a decode. The number is the
// index into the list, so 3 gives DEC, and the order of the names must not change.
QString DisplayFormatName(int format)
{
    static const char *const names[8] = {"HEX", "BIN", "OCT", "DEC", "ASCII", "Analog", "Analog 2's", "Value 2's"};
    return QString::fromLatin1(format >= 0 && format < 8 ? names[format] : names[0]);
}

// Takes a full copy of param, so nothing the user does here reaches the caller's record. The
// analysis pointer is kept but not owned, and must outlive the dialog when it is not null.
AdditionalChSetting::AdditionalChSetting(const CtrlPanelParam &param, DsoAnalysis *analysis, int tab,
                                         bool digitalDecodes, bool analogDecodes, QWidget *parent)
    : QDialog(parent), m_param(std::make_unique<CtrlPanelParam>(param)), m_pAnalysis(analysis),
      m_fDigitalDecodes(digitalDecodes), m_fAnalogDecodes(analogDecodes)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    BuildForm();
    tabPage->setCurrentIndex(tab == 1 ? 1 : 0);
    // The ranges must be in place before UpdateDigitalTable sets the values. With Qt's default
    // slider maximum of 99, a 1.6 V level, which is slider position 160, would be clamped. Both
    // ranges mean -30 V to 30 V, as one slider step is 10 mV.
    for (QDoubleSpinBox *s : {spThresD0D7, spThresD8D15})
        s->setRange(-30.0, 30.0);
    for (QSlider *s : {slThresD0D7, slThresD8D15})
        s->setRange(-3000, 3000);
    BuildMenus();
    bnAddLaDecode->setEnabled(m_fDigitalDecodes);
    // This test needs the filled menu, so BuildMenus has to run first. Without an analysis object
    // or a loader the menu is empty and the button stays disabled.
    bnAddDsDecode->setEnabled(m_fAnalogDecodes && !dsDecodeMenu->actions().isEmpty());
    laModel = new QStandardItemModel(0, kLaColumns, this);
    laModel->setHorizontalHeaderLabels({tr("Signal"), tr("Color"), tr("Type"), QString()});
    tvLaChSetup->setModel(laModel);
    decodeModel = new QStandardItemModel(0, kDecodeColumns, this);
    decodeModel->setHorizontalHeaderLabels(
        {tr("Name"), tr("Protocol"), tr("Source"), tr("Threshold"), tr("Color"), tr("Type"), QString()});
    tvDecodeSetup->setModel(decodeModel);
    UpdateDigitalTable();
    UpdateDecodeTable();
    // More than 12 ADC bits, or this mode flag, blocks the whole digital group. The entries are
    // still loaded and shown, and the Decode tab stays open with a label giving the reason.
    if (m_param->iAdcBits > 12 || (m_param->uModeFlags & 0x400u)) {
        gbLaCh->setEnabled(false);
        gbLaCh->setToolTip(tr("Digital Channels are disabled when ADC resolution set to 8 or 12") + QStringLiteral("!"));
        gbLaCh->setTitle(tr("Digital Channels") + QStringLiteral("(") + tr("Disabled in 14~16bit mode") +
                         QStringLiteral(")"));
        lbDigiChDisable->show();
    } else {
        lbDigiChDisable->hide();
    }
    // Return in a threshold field must not press a menu button and pop its menu.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    // Done last so that it also reaches the swatches and button widgets which the two table
    // updates have just placed in the rows. The menus are children of their buttons, so
    // findChildren returns them as well and they have to be skipped by type.
    const QFont font = UserFont(-1);
    for (QWidget *w : findChildren<QWidget *>())
        if (w != bnAdjColor && !qobject_cast<QMenu *>(w))
            w->setFont(font);
}

AdditionalChSetting::~AdditionalChSetting() = default;

// Creates the widgets and connects them, but gives them no values from the record. Parents and
// layouts own everything made here; the two tab pages start without a parent and get one from
// addTab.
void AdditionalChSetting::BuildForm()
{
    setObjectName(QStringLiteral("AdditionalChSetting"));
    resize(600, 600);
    setFont(QFont(QStringLiteral("Arial")));
    setWindowIcon(QIcon(QStringLiteral(":/Pic/res/Decode.png")));
    setWindowTitle(tr("Additional Channel Settings"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    tabPage = new QTabWidget(this);
    tabPage->setObjectName(QStringLiteral("tabPage"));
    tabPage->setFont(QFont(QStringLiteral("Arial"), 10));
    outer->addWidget(tabPage);

    auto *tabLaCh = new QWidget();
    tabLaCh->setObjectName(QStringLiteral("tabLaCh"));
    auto *laLayout = new QVBoxLayout(tabLaCh);
    laLayout->setContentsMargins(5, 5, 5, 5);
    laLayout->setSpacing(2);
    gbLaCh = new QGroupBox(tr("Enable Digital Channels"), tabLaCh);
    gbLaCh->setObjectName(QStringLiteral("gbLaCh"));
    gbLaCh->setCheckable(true);
    laLayout->addWidget(gbLaCh);
    auto *gbLayout = new QVBoxLayout(gbLaCh);
    gbLayout->setContentsMargins(2, 2, 2, 2);
    gbLayout->setSpacing(1);
    auto *groupBox = new QGroupBox(tr("Threshold Level"), gbLaCh);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    gbLayout->addWidget(groupBox);
    auto *grid = new QGridLayout(groupBox);
    grid->setSpacing(2);
    grid->setContentsMargins(5, 5, 5, 5);
    // Builds one threshold row and hands the three widgets back through references to the member
    // pointers, so both banks get the same step, suffix and precision. Two decimals match the 10
    // mV step of the slider.
    auto row = [&](int r, const char *label, const char *slider, const char *spin, const QString &text, QLabel *&lb,
                   QSlider *&sl, QDoubleSpinBox *&sp) {
        lb = new QLabel(text, groupBox);
        lb->setObjectName(QLatin1String(label));
        sl = new QSlider(Qt::Horizontal, groupBox);
        sl->setObjectName(QLatin1String(slider));
        sp = new QDoubleSpinBox(groupBox);
        sp->setObjectName(QLatin1String(spin));
        sp->setSuffix(QStringLiteral(" V"));
        sp->setSingleStep(0.01);
        sp->setDecimals(2);
        grid->addWidget(lb, r, 0);
        grid->addWidget(sl, r, 1);
        grid->addWidget(sp, r, 2);
    };
    row(0, "lbThresD0D7", "slThresD0D7", "spThresD0D7", tr("D0 - D7"), lbThresD0D7, slThresD0D7, spThresD0D7);
    row(1, "lbThresD8D15", "slThresD8D15", "spThresD8D15", tr("D8 - D15"), lbThresD8D15, slThresD8D15, spThresD8D15);
    ckSchmitt = new QCheckBox(tr("Enable Schmitt Circuit"), groupBox);
    ckSchmitt->setObjectName(QStringLiteral("ckSchmitt"));
    grid->addWidget(ckSchmitt, 2, 0, 1, 3);
    auto table = [](QWidget *parent, const char *name, bool solidGrid) {
        auto *view = new QTableView(parent);
        view->setObjectName(QLatin1String(name));
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setAlternatingRowColors(true);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        if (solidGrid)
            view->setGridStyle(Qt::SolidLine);
        view->horizontalHeader()->setStretchLastSection(true);
        view->verticalHeader()->hide();
        return view;
    };
    tvLaChSetup = table(gbLaCh, "tvLaChSetup", true);
    gbLayout->addWidget(tvLaChSetup);
    auto *laButtons = new QHBoxLayout();
    laButtons->setSpacing(10);
    auto addButton = [](QWidget *parent, const char *name, const QString &text) {
        auto *b = new QPushButton(QIcon(QStringLiteral(":/Pic/res/BtnAdd.png")), text, parent);
        b->setObjectName(QLatin1String(name));
        b->setIconSize(QSize(12, 12));
        b->setMinimumWidth(100);
        // Keeps the add buttons out of the keyboard tab order and stops a click on them from
        // taking the focus away from a field.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    bnAddLaCh = addButton(gbLaCh, "bnAddLaCh", tr("Add"));
    laButtons->addWidget(bnAddLaCh);
    laButtons->addStretch(1);
    bnAdjColor = new QPushButton(tr("Adjust Color"), gbLaCh);
    bnAdjColor->setObjectName(QStringLiteral("bnAdjColor"));
    laButtons->addWidget(bnAdjColor);
    gbLayout->addLayout(laButtons);
    tabPage->addTab(tabLaCh, tr("Digital"));

    auto *tabDecode = new QWidget();
    tabDecode->setObjectName(QStringLiteral("tabDecode"));
    auto *decLayout = new QVBoxLayout(tabDecode);
    decLayout->setContentsMargins(5, 5, 5, 5);
    auto *groupBox_2 = new QGroupBox(tr("Protocol Decode"), tabDecode);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    decLayout->addWidget(groupBox_2);
    decLayout->addStretch(1);
    auto *gb2Layout = new QVBoxLayout(groupBox_2);
    gb2Layout->setContentsMargins(2, 2, 2, 2);
    tvDecodeSetup = table(groupBox_2, "tvDecodeSetup", false);
    gb2Layout->addWidget(tvDecodeSetup);
    auto *decGrid = new QGridLayout();
    bnAddDsDecode = addButton(groupBox_2, "bnAddDsDecode", tr("Add Analog Decode"));
    bnAddLaDecode = addButton(groupBox_2, "bnAddLaDecode", tr("Add Digital Decode"));
    decGrid->addWidget(bnAddDsDecode, 0, 0);
    decGrid->addWidget(bnAddLaDecode, 1, 0);
    lbDigiChDisable = new QLabel(tr("Digital Channels are disabled when ADC resolution set to 8 or 12"), groupBox_2);
    lbDigiChDisable->setObjectName(QStringLiteral("lbDigiChDisable"));
    lbDigiChDisable->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    decGrid->addWidget(lbDigiChDisable, 2, 0, 1, 2);
    gb2Layout->addLayout(decGrid);
    tabPage->addTab(tabDecode, tr("Decode"));

    auto *bottom = new QHBoxLayout();
    bottom->addStretch(1);
    bnOK = new QPushButton(QIcon(QStringLiteral(":/Pic/res/BtnOK.png")), tr("OK"), this);
    bnOK->setObjectName(QStringLiteral("bnOK"));
    bnCancel = new QPushButton(QIcon(QStringLiteral(":/Pic/res/BtnCancel.png")), tr("Cancel"), this);
    bnCancel->setObjectName(QStringLiteral("bnCancel"));
    for (QPushButton *b : {bnOK, bnCancel}) {
        b->setMinimumWidth(80);
        b->setFocusPolicy(Qt::ClickFocus);
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    outer->addLayout(bottom);

    // The group box and the check box use clicked, which Qt emits for user action only, so
    // setChecked in UpdateDigitalTable does not come back into these slots. The valueChanged
    // signals below also fire on setValue, which is why they need the m_fUpdating guard.
    connect(gbLaCh, &QGroupBox::clicked, this, &AdditionalChSetting::on_gbLaCh_clicked);
    connect(ckSchmitt, &QCheckBox::clicked, this, &AdditionalChSetting::on_ckSchmitt_clicked);
    connect(slThresD0D7, &QSlider::valueChanged, this, &AdditionalChSetting::on_slThresD0D7_valueChanged);
    connect(slThresD8D15, &QSlider::valueChanged, this, &AdditionalChSetting::on_slThresD8D15_valueChanged);
    connect(spThresD0D7, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &AdditionalChSetting::on_spThresD0D7_valueChanged);
    connect(spThresD8D15, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &AdditionalChSetting::on_spThresD8D15_valueChanged);
    connect(bnOK, &QPushButton::clicked, this, &AdditionalChSetting::on_bnOK_clicked);
    connect(bnCancel, &QPushButton::clicked, this, &AdditionalChSetting::on_bnCancel_clicked);
    connect(tvLaChSetup, &QTableView::doubleClicked, this, &AdditionalChSetting::on_tvLaChSetup_doubleClicked);
}

// Each action carries its meaning in its data: a channel count, the bus marker, the colour mode,
// or the analog flag of a decoder. The handlers rely on this data and, for decoders, on the action
// text as the decoder name.
void AdditionalChSetting::BuildMenus()
{
    addChMenu = new QMenu(bnAddLaCh);
    for (int n : {1, 2, 4, 8, 16})
        addChMenu->addAction(tr("Add Channel") + QStringLiteral(" x%1").arg(n))->setData(n);
    addChMenu->addAction(tr("Add Group Bus"))->setData(kBusData);
    bnAddLaCh->setMenu(addChMenu);
    connect(addChMenu, &QMenu::triggered, this, &AdditionalChSetting::on_AddChMenuClicked);
    adjColorMenu = new QMenu(bnAdjColor);
    adjColorMenu->addAction(QStringLiteral("Adjust All Labels to the Same Color"))->setData(0);
    adjColorMenu->addAction(QStringLiteral("Adjust All Labels to Different Colors"))->setData(1);
    bnAdjColor->setMenu(adjColorMenu);
    connect(adjColorMenu, &QMenu::triggered, this, &AdditionalChSetting::on_AdjColorMenuClicked);
    dsDecodeMenu = new QMenu(bnAddDsDecode);
    laDecodeMenu = new QMenu(bnAddLaDecode);
    if (LaDecodeInfoLoader *loader = m_pAnalysis ? m_pAnalysis->GetLaDecodeInfoLoader() : nullptr) {
        const QStringList dso = *loader->GetDsoDecodeDisplayNameLists();
        FillDecodeMenu(dsDecodeMenu, dso, true, dso.isEmpty() || dso.first().isEmpty() ? QChar() : dso.first().at(0));
        // 0x40 is the character just before A, so here the first name starting with A or later
        // does get a heading. Names that start with a digit lie below it and stand at the top
        // without one.
        FillDecodeMenu(laDecodeMenu, *loader->GetDecodeDisplayNameLists(), false, QChar(0x40));
    }
    bnAddDsDecode->setMenu(dsDecodeMenu);
    bnAddLaDecode->setMenu(laDecodeMenu);
}

// Adds the names in the order given and puts a letter heading in front of each new initial. It
// expects sorted names: a heading is added only when the letter rises, so one that falls back
// joins the group above it.
void AdditionalChSetting::FillDecodeMenu(QMenu *menu, const QStringList &names, bool analog, QChar lastHeading)
{
    for (const QString &name : names) {
        const QChar letter = name.isEmpty() ? QChar() : name.at(0).toUpper();
        if (letter > lastHeading) {
            // The menu is passed as parent because QWidget::addAction does not take ownership of
            // an action handed to it.
            menu->addAction(new MySeparateAction(QString(letter), menu));
            lastHeading = letter;
        }
        QAction *action = menu->addAction(name);
        action->setData(analog);
    }
    // Headings are actions too and can trigger the menu's signal. They are filtered out here, as
    // otherwise a single letter would be taken for a decoder name.
    connect(menu, &QMenu::triggered, this, [this](QAction *a) {
        if (!qobject_cast<MySeparateAction *>(a))
            on_AddDecodeMenuClicked(a);
    });
}

// Redraws the whole Digital tab from m_param and writes nothing back. It can be called after any
// change to the record.
void AdditionalChSetting::UpdateDigitalTable()
{
    gbLaCh->setChecked(m_param->bDigitalOn != 0);
    ckSchmitt->setChecked(m_param->bDigitalMode != 0);
    const QList<LA_CH_SETTING> &list = m_param->listDigitalLine;
    // Shrinking drops rows at the end, whichever entry was deleted, and the loop then rewrites the
    // rest. Swatches and buttons therefore belong to a row position and are reused, while the text
    // items are replaced.
    laModel->setRowCount(list.size());
    for (int i = 0; i < list.size(); ++i) {
        const LA_CH_SETTING &e = list.at(i);
        // Digital entry names are read as UTF-8, unlike the bus names in the decode table, which
        // go through Latin-1. The length is bounded by the field, so a missing terminator does no
        // harm.
        laModel->setItem(i, 0, new QStandardItem(QString::fromUtf8(e.name, int(qstrnlen(e.name, sizeof e.name)))));
        laModel->setItem(i, 2, new QStandardItem(DisplayFormatName(e.radix)));
        auto *swatch = qobject_cast<QLabel *>(tvLaChSetup->indexWidget(laModel->index(i, 1)));
        if (!swatch) {
            swatch = new QLabel();
            tvLaChSetup->setIndexWidget(laModel->index(i, 1), swatch);
        }
        swatch->setPixmap(ColourSwatch(e.colorIndex));
        if (!tvLaChSetup->indexWidget(laModel->index(i, 3))) {
            auto *buttons = new CtrlIndexWidget();
            connect(buttons, &CtrlIndexWidget::sig_EditBtnClicked, this, &AdditionalChSetting::on_EditLaCh);
            connect(buttons, &CtrlIndexWidget::sig_DelBtnClicked, this, &AdditionalChSetting::on_DelLaCh);
            tvLaChSetup->setIndexWidget(laModel->index(i, 3), buttons);
        }
    }
    const int widths[kLaColumns] = {160, 107, 107, 53};
    for (int c = 0; c < kLaColumns; ++c)
        tvLaChSetup->setColumnWidth(c, widths[c]);
    // Without the guard, setValue would call the threshold slots and write rounded values into the
    // record. A level of 1234567 gives slider position 123, which would come back as 1230000 just
    // because the table was redrawn.
    m_fUpdating = true;
    // Levels are in microvolts and the slider counts steps of 10 mV, so 1600000 becomes 160 on the
    // slider and 1.6 in the spin box.
    slThresD0D7->setValue(int(m_param->i64DigitalLevel1 / 1000 / 10));
    spThresD0D7->setValue(double(m_param->i64DigitalLevel1) / 1000000.0);
    slThresD8D15->setValue(int(m_param->i64DigitalLevel2 / 1000 / 10));
    spThresD8D15->setValue(double(m_param->i64DigitalLevel2) / 1000000.0);
    m_fUpdating = false;
    // With the Schmitt input on, the two levels act as a high and a low threshold instead of one
    // for each bank, so the row labels change while the widgets and record fields stay the same.
    const bool schmitt = m_param->bDigitalMode != 0;
    lbThresD0D7->setText(schmitt ? tr("D0 - D7 (High)") : tr("D0 - D7"));
    lbThresD8D15->setText(schmitt ? tr("D0 - D7 (Low)") : tr("D8 - D15"));
}

// Redraws the decode list from m_param, reusing swatches and buttons by row position as the
// digital table does.
void AdditionalChSetting::UpdateDecodeTable()
{
    const QList<_BUS_DECODE_CFG> &list = m_param->listBus;
    decodeModel->setRowCount(list.size());
    for (int i = 0; i < list.size(); ++i) {
        const _BUS_DECODE_CFG &d = list.at(i);
        decodeModel->setItem(i, 0, new QStandardItem(FieldText(d.szBusName, sizeof d.szBusName)));
        decodeModel->setItem(i, 1, new QStandardItem(FieldText(d.szDecodeName, sizeof d.szDecodeName)));
        decodeModel->setItem(i, 5, new QStandardItem(DisplayFormatName(d.byFormat)));
        decodeModel->setItem(i, 2, new QStandardItem(d.fAnalog ? tr("DSO") : tr("LA")));
        QString threshold = QStringLiteral("---");
        if (d.fAnalog) {
            // At most 16 thresholds are read, whatever channel count the record gives. When all
            // are equal, or the count is 0, the first one stands for all: 1600 and 1600 show one
            // voltage, 1600 and 2500 show both in brackets. Digital decodes keep the dashes, as
            // they have no thresholds of their own here.
            const int n = std::min<int>(d.wChCount, 16);
            const bool same = n == 0 || std::all_of(d.iThreshold, d.iThreshold + n,
                                                    [&](int32_t t) { return t == d.iThreshold[0]; });
            if (same) {
                threshold = ThresholdText(d.iThreshold[0]);
            } else {
                QStringList parts;
                for (int k = 0; k < n; ++k)
                    parts << ThresholdText(d.iThreshold[k]);
                threshold = QStringLiteral("(") + parts.join(QStringLiteral(",")) + QStringLiteral(")");
            }
        }
        decodeModel->setItem(i, 3, new QStandardItem(threshold));
        auto *swatch = qobject_cast<QLabel *>(tvDecodeSetup->indexWidget(decodeModel->index(i, 4)));
        if (!swatch) {
            swatch = new QLabel();
            tvDecodeSetup->setIndexWidget(decodeModel->index(i, 4), swatch);
        }
        swatch->setPixmap(ColourSwatch(d.cColor));
        if (!tvDecodeSetup->indexWidget(decodeModel->index(i, 6))) {
            auto *buttons = new CtrlIndexWidget();
            connect(buttons, &CtrlIndexWidget::sig_EditBtnClicked, this, &AdditionalChSetting::on_EditDecode);
            connect(buttons, &CtrlIndexWidget::sig_DelBtnClicked, this, &AdditionalChSetting::on_DelDecode);
            tvDecodeSetup->setIndexWidget(decodeModel->index(i, 6), buttons);
        }
    }
    const int widths[kDecodeColumns] = {142, 120, 67, 82, 52, 52, 30};
    for (int c = 0; c < kDecodeColumns; ++c)
        tvDecodeSetup->setColumnWidth(c, widths[c]);
}

// Finds the row whose widget in the given column sent the current signal. It works only while a
// slot is running for such a signal; on a direct call sender() is null and the result is -1, which
// the callers' range checks reject.
int AdditionalChSetting::RowOfSender(QTableView *view, int column) const
{
    const QObject *from = sender();
    const auto *model = view->model();
    for (int r = 0; from && r < model->rowCount(); ++r)
        if (view->indexWidget(model->index(r, column)) == from)
            return r;
    return -1;
}

void AdditionalChSetting::on_DelLaCh()
{
    const int row = RowOfSender(tvLaChSetup, 3);
    if (row < 0 || row >= m_param->listDigitalLine.size())
        return;
    // The entry index equals the table row, because the update fills the rows in list order. That
    // holds only if each change to the list is followed by an update.
    m_param->listDigitalLine.removeAt(row);
    UpdateDigitalTable();
}

void AdditionalChSetting::on_EditLaCh()
{
    EditLaCh(RowOfSender(tvLaChSetup, 3));
}

void AdditionalChSetting::on_tvLaChSetup_doubleClicked(const QModelIndex &index)
{
    EditLaCh(index.row());
}

// Shared by the edit button and the double click. The row may be -1 from either of them, so it is
// checked here and not by the callers.
void AdditionalChSetting::EditLaCh(int row)
{
    if (row < 0 || row >= m_param->listDigitalLine.size())
        return;
    LaChSetting dialog(m_param->listDigitalLine.at(row), this);
    // The entry is replaced only when the dialog is accepted. The redraw after it runs in both
    // cases and shows the unchanged entry after a cancel.
    if (modalDialogs().execDialog(dialog) == QDialog::Accepted)
        m_param->listDigitalLine[row] = dialog.record();
    UpdateDigitalTable();
}

void AdditionalChSetting::on_DelDecode()
{
    const int row = RowOfSender(tvDecodeSetup, 6);
    if (row < 0 || row >= m_param->listBus.size())
        return;
    m_param->listBus.removeAt(row);
    UpdateDecodeTable();
}

void AdditionalChSetting::on_EditDecode()
{
    const int row = RowOfSender(tvDecodeSetup, 6);
    if (row < 0 || row >= m_param->listBus.size())
        return;
    // The dialog is given this dialog's working record, not the caller's, so it sees channel
    // changes that have not been confirmed with OK yet.
    DecodeSetting dialog(m_param.get(), m_param->listBus.at(row), m_pAnalysis, this);
    if (modalDialogs().execDialog(dialog) == QDialog::Accepted)
        m_param->listBus[row] = dialog.decodeConfig();
    UpdateDecodeTable();
}

void AdditionalChSetting::on_gbLaCh_clicked()
{
    // The switch goes through the record's own setter, and the tab is then read back, so the check
    // mark shows what the record holds rather than what was clicked.
    m_param->SetDigitalChOn(gbLaCh->isChecked());
    UpdateDigitalTable();
}

void AdditionalChSetting::on_ckSchmitt_clicked()
{
    m_param->bDigitalMode = ckSchmitt->isChecked() ? 1 : 0;
    // Two equal levels would leave no gap between high and low. If both are still at 1.6 V, the
    // high one is raised to 2.0 V; any other pair is left as the user set it. Switching the option
    // off does not lower the level again.
    if (m_param->bDigitalMode && m_param->i64DigitalLevel1 == 1600000 && m_param->i64DigitalLevel2 == 1600000)
        m_param->i64DigitalLevel1 = 2000000;
    UpdateDigitalTable();
}

// Bank 0 is the first level, any other value the second. Position 160 is stored as 1600000
// microvolts and shown as 1.6 V.
void AdditionalChSetting::SetThresholdFromSlider(int bank, int value)
{
    if (m_fUpdating)
        return;
    (bank == 0 ? m_param->i64DigitalLevel1 : m_param->i64DigitalLevel2) = int64_t(value) * 10 * 1000;
    // Setting the spin box emits its own valueChanged. The flag makes that call return at once, so
    // the level just stored is not written a second time from the rounded display value.
    m_fUpdating = true;
    (bank == 0 ? spThresD0D7 : spThresD8D15)->setValue(value * 10 / 1000.0);
    m_fUpdating = false;
}

// Mirror of SetThresholdFromSlider. Both conversions cut towards zero, so 1.6 V is stored as
// 1600000 and moves the slider to 160, and -1.6 V moves it to -160.
void AdditionalChSetting::SetThresholdFromSpin(int bank, double volts)
{
    if (m_fUpdating)
        return;
    (bank == 0 ? m_param->i64DigitalLevel1 : m_param->i64DigitalLevel2) = int64_t(std::trunc(volts * 1000000.0));
    m_fUpdating = true;
    (bank == 0 ? slThresD0D7 : slThresD8D15)->setValue(int(std::trunc(volts * 1000 / 10)));
    m_fUpdating = false;
}

void AdditionalChSetting::on_slThresD0D7_valueChanged(int value) { SetThresholdFromSlider(0, value); }
void AdditionalChSetting::on_slThresD8D15_valueChanged(int value) { SetThresholdFromSlider(1, value); }
void AdditionalChSetting::on_spThresD0D7_valueChanged(double value) { SetThresholdFromSpin(0, value); }
void AdditionalChSetting::on_spThresD8D15_valueChanged(double value) { SetThresholdFromSpin(1, value); }

void AdditionalChSetting::on_AddChMenuClicked(QAction *pAction)
{
    if (!pAction)
        return;
    const int data = pAction->data().toInt();
    // Also rejects an action without data, since toInt gives 0 for it.
    if ((data < 1 || data > 16) && data != kBusData)
        return;
    QList<LA_CH_SETTING> &list = m_param->listDigitalLine;
    if (data == kBusData) {
        LA_CH_SETTING e{};
        e.kind = LA_CH_SETTING::kKindBus;
        e.colorIndex = -1;
        e.width = 8;
        // The bus takes eight channels in a row after the last entry, wrapping from 15 to 0. After
        // D3 it covers 4 to 11 and is named Bus[11:4]; after D11 it covers 12 to 15 and then 0 to
        // 3, and is named Bus[3:12].
        int channel = NextChannel(list);
        for (int k = 0; k < 8; ++k) {
            e.channels[k] = uint8_t(channel);
            channel = channel >= 15 ? 0 : channel + 1;
        }
        std::snprintf(e.name, sizeof e.name, "Bus[%d:%d]", e.channels[7], e.channels[0]);
        list.append(e);
    } else {
        for (int n = 0; n < data; ++n) {
            LA_CH_SETTING e{};
            // Asked again on each pass, and it counts on the entry appended in the pass before.
            // Adding four channels after D14 therefore gives D15, D0, D1 and D2.
            const int channel = NextChannel(list);
            std::snprintf(e.name, sizeof e.name, "D%d", channel);
            e.kind = LA_CH_SETTING::kKindChannel;
            e.colorIndex = -1;
            e.width = 1;
            e.channels[0] = uint8_t(channel);
            list.append(e);
        }
    }
    UpdateDigitalTable();
}

// Recolours all entries starting from the colour of the first one, which itself changes only if it
// is 16 or higher.
void AdditionalChSetting::on_AdjColorMenuClicked(QAction *pAction)
{
    QList<LA_CH_SETTING> &list = m_param->listDigitalLine;
    if (!pAction || list.isEmpty())
        return;
    const bool different = pAction->data().toInt() == 1;
    int colour = list.first().colorIndex;
    for (LA_CH_SETTING &e : list) {
        // The wrap comes before the assignment, so 16 is never stored by counting up. In the
        // different colours mode a first colour of 14 gives 14, 15, 0, 1, and a first colour of -1
        // gives -1, 0, 1. After 15 the colours repeat.
        if (colour >= 16)
            colour = 0;
        e.colorIndex = int8_t(colour);
        if (different)
            colour = colour < 0 ? 0 : colour + 1;
    }
    UpdateDigitalTable();
}

QString AdditionalChSetting::UniqueBusName(const QString &displayName) const
{
    auto taken = [this](const QString &name) {
        for (const _BUS_DECODE_CFG &d : m_param->listBus)
            if (FieldText(d.szBusName, sizeof d.szBusName) == name)
                return true;
        return false;
    };
    const QString plain = QStringLiteral("Bus_") + displayName;
    if (!taken(plain))
        return plain;
    // The loop has no upper limit but must end, because each decode in the list can block only one
    // of the numbers.
    for (int n = 1;; ++n) {
        const QString numbered = plain + QStringLiteral("(%1)").arg(n);
        if (!taken(numbered))
            return numbered;
    }
}

// Prepares a decode with default values and lets the analysis object's dialog complete it. The
// list is touched only after that dialog has succeeded, so a cancelled one leaves no half-made
// row.
void AdditionalChSetting::on_AddDecodeMenuClicked(QAction *pAction)
{
    if (!pAction || !m_pAnalysis)
        return;
    const QString displayName = pAction->text();
    _BUS_DECODE_CFG cfg{};
    WriteLatin1(cfg.szBusName, sizeof cfg.szBusName, UniqueBusName(displayName));
    WriteLatin1(cfg.szDecodeName, sizeof cfg.szDecodeName, displayName);
    // These are millivolts, so every channel starts at 1.6 V. As all are equal, the table shows a
    // single voltage until one of them is changed.
    std::fill(std::begin(cfg.iThreshold), std::end(cfg.iThreshold), 1600);
    cfg.cColor = -1;
    cfg.byRowFlags = 0;
    cfg.fAnalog = pAction->data().toBool() ? 1 : 0;
    if (!m_pAnalysis->OpenDecodeSettingDlg(m_param.get(), &cfg))
        return;
    m_param->listBus.append(cfg);
    UpdateDecodeTable();
}

void AdditionalChSetting::on_bnOK_clicked()
{
    // Digital decodes need the digital channels, so the question is asked only if such a decode is
    // in the list while the channels are off. Analog decodes alone never cause it.
    const bool digitalDecode = std::any_of(m_param->listBus.begin(), m_param->listBus.end(),
                                           [](const _BUS_DECODE_CFG &d) { return !d.fAnalog; });
    if (!m_param->bDigitalOn && digitalDecode) {
        const QString text = tr("The digital channels must be enabled in order to do Digital Protocol Decode") +
                             QStringLiteral("! ") +
                             tr("Do you wish to enable the digital channels and switch to ZUV mode") +
                             QStringLiteral("?");
        // Only the answer 1 switches the channels on. Any other answer leaves them off, and the
        // dialog still closes as accepted with the decodes kept.
        if (ShowJxMessageBox(tr("Decode"), text, 4, tr("Yes"), tr("No"), this) == 1)
            m_param->bDigitalOn = 1;
    }
    accept();
}

void AdditionalChSetting::on_bnCancel_clicked()
{
    // The edits are not undone in m_param. They are dropped because the caller reads the record
    // only after an accepted dialog.
    reject();
}
