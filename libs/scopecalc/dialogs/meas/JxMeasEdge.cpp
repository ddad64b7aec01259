/*
 * Builds one settings page whose controls depend on m_kind, and moves values between those
 * controls and a _OneMeasureSettings entry. The constructor creates the widgets, then fills the
 * channel list and attaches the threshold menus, and applies the font last. In levels1 and
 * levelModes1, index 0 is the high level, 1 the low level and 2 the mid level; the count page uses
 * only the mid one, the other kinds the first two. Controls that belong to another kind stay null,
 * so each method must branch on m_kind before it touches them.
 */
#include "libs/scopecalc/dialogs/meas/JxMeasEdge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

// Does not call LoadSettings, so the widgets show an entry's values only after a caller has loaded
// it.
JxMeasEdgePage::JxMeasEdgePage(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent,
                               const char *className, Kind kind)
    : VirtualMeasSettings_UI(font, settings, param, parent), m_kind(kind)
{
    setObjectName(QString::fromLatin1(className));
    // Rise and Fall start at 379 by 193 pixels, Slew at 379 by 222 and Count at 382 by 222. Slew
    // needs the extra height for its unit row, Count for its edge type box.
    resize(kind == Count ? 382 : 379, kind == Rise || kind == Fall ? 193 : 222);
    setWindowTitle(tr("Form"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    const MeasForm::SourceGroup source = MeasForm::BuildSource(this, "gbSource_1", tr("Source 1"),
                                                               "verticalLayout_3", "horizontalLayout_3", "cbChannel");
    gbSource_1 = source.group;
    cbChannel = source.channel;
    verticalLayout->addWidget(gbSource_1);
    if (kind == Count) {
        const MeasThresholdRow row = MeasForm::AddThresholdRow(gbSource_1, source.layout, "horizontalLayout", "label",
                                                               tr("Threshold: "), "btnThreshold");
        label = row.label;
        btnThreshold = row.button;
        // The three radio buttons share this box as parent, which makes Qt treat them as one
        // exclusive set, apart from radio buttons elsewhere on the page.
        gbEdgeType = new QGroupBox(tr("Edge Type"), this);
        gbEdgeType->setObjectName(QStringLiteral("gbEdgeType"));
        gbEdgeType->setFont(MeasForm::ArialPt(9));
        auto *edgeLayout = new QHBoxLayout(gbEdgeType);
        edgeLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
        edgeLayout->setContentsMargins(6, 6, 0, 6);
        rbBoth = MeasForm::Radio(gbEdgeType, "rbBoth", tr("Both"));
        rbRise = MeasForm::Radio(gbEdgeType, "rbRise", tr("Rising"));
        rbFall = MeasForm::Radio(gbEdgeType, "rbFall", tr("Falling"));
        edgeLayout->addWidget(rbBoth);
        edgeLayout->addWidget(rbRise);
        edgeLayout->addWidget(rbFall);
        edgeLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addWidget(gbEdgeType);
    } else {
        auto *grid = new QGridLayout();
        grid->setObjectName(QStringLiteral("gridLayout"));
        lbHigh = MeasForm::Label(gbSource_1, "lbHigh", tr("Threshold High:"));
        btnThreshold_High = MeasForm::ThresholdButton(gbSource_1, "btnThreshold_High");
        label = MeasForm::Label(gbSource_1, "label", tr("Threshold Low: "));
        btnThreshold_Low = MeasForm::ThresholdButton(gbSource_1, "btnThreshold_Low");
        grid->addWidget(lbHigh, 0, 0);
        grid->addWidget(btnThreshold_High, 0, 1);
        grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
        grid->addWidget(label, 1, 0);
        grid->addWidget(btnThreshold_Low, 1, 1);
        // With stretch 1:1:2 the label and button columns each get about a quarter of the width
        // and the empty spacer column half, as far as minimum sizes allow: roughly 90, 90 and 180
        // of 360 pixels.
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(2, 2);
        source.layout->addLayout(grid);
        auto *waveRow = new QHBoxLayout();
        waveRow->setObjectName(QStringLiteral("horizontalLayout"));
        ckAllWave = MeasForm::AllWaveBox(gbSource_1, tr("Entire Waveform"));
        waveRow->addWidget(ckAllWave);
        source.layout->addLayout(waveRow);
        if (kind == Slew) {
            auto *unitRow = new QHBoxLayout();
            unitRow->setObjectName(QStringLiteral("horizontalLayout_2"));
            unitRow->addWidget(MeasForm::Label(gbSource_1, "lbUnit", tr("Unit:")));
            cbUnitVolt = new QComboBox(gbSource_1);
            cbUnitVolt->setObjectName(QStringLiteral("cbUnitVolt"));
            // The position in this list is the value stored in slewVoltUnit: 0 is V, 1 is mV and 2
            // is uV. Reordering the items would change the meaning of existing entries.
            cbUnitVolt->addItems({QStringLiteral("V"), QStringLiteral("mV"), QStringLiteral("uV")});
            unitRow->addWidget(cbUnitVolt);
            unitRow->addWidget(MeasForm::Label(gbSource_1, "label_2", QStringLiteral("/")));
            cbUnitTime = new QComboBox(gbSource_1);
            cbUnitTime->setObjectName(QStringLiteral("cbUnitTime"));
            // Stored by position in slewTimeUnit in the same way, from 0 for s to 3 for ns.
            cbUnitTime->addItems({QStringLiteral("s"), QStringLiteral("ms"), QStringLiteral("us"), QStringLiteral("ns")});
            unitRow->addWidget(cbUnitTime);
            unitRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
            // One factor for each of the row's five items in the order they were added: label,
            // volt box, slash, time box, spacer. The factors add up to 6, so the spacer takes
            // about half the row. Adding an item means extending both the array and the loop
            // bound.
            for (int i = 0, stretch[] = {1, 1, 0, 1, 3}; i < 5; ++i)
                unitRow->setStretch(i, stretch[i]);
            source.layout->addLayout(unitRow);
        }
    }
    // Built after the controls of the kind, so the time range comes at the bottom of the page.
    m_range.build(this, verticalLayout);
    // InitControls creates a menu only while its pointer is null, so these must be null before
    // that call.
    m_pMenuLow = m_pMenuHigh = m_pThresMenu = nullptr;
    InitControls(param);
    // Comes last because it visits widgets created above and replaces fonts set while building,
    // such as the 9 point Arial of gbEdgeType.
    ApplyFont();
}

// The null checks let this run more than once without attaching a second menu or connecting a slot
// twice.
void JxMeasEdgePage::InitControls(CtrlPanelParam *param)
{
    FillChannelList(cbChannel, param);
    if (m_kind == Count) {
        if (!m_pThresMenu) {
            m_pThresMenu = InitThreshold(btnThreshold, "50%");
            connect(m_pThresMenu, &QMenu::triggered, this, &JxMeasEdgePage::on_StdThresMenuTriggered);
        }
        // The low and high buttons do not exist on the count page, so the code below must not be
        // reached for it.
        return;
    }
    if (!m_pMenuLow) {
        m_pMenuLow = InitThreshold(btnThreshold_Low, "20%");
        connect(m_pMenuLow, &QMenu::triggered, this, &JxMeasEdgePage::on_StdThresMenuTriggeredLow);
    }
    if (!m_pMenuHigh) {
        m_pMenuHigh = InitThreshold(btnThreshold_High, "80%");
        connect(m_pMenuHigh, &QMenu::triggered, this, &JxMeasEdgePage::on_StdThresMenuTriggeredHigh);
    }
}

void JxMeasEdgePage::ApplyFont()
{
    // These three exist for every kind; label is the caption of the mid threshold on the count
    // page and of the low threshold on the others.
    QList<QWidget *> widgets{cbChannel, gbSource_1, label};
    // The list is put together by kind because the loop below calls setFont on each entry without
    // a null check.
    if (m_kind == Count)
        widgets << btnThreshold << gbEdgeType << rbBoth << rbRise << rbFall;
    else
        widgets << lbHigh << btnThreshold_High << btnThreshold_Low;
    if (m_kind == Slew)
        widgets << cbUnitVolt << cbUnitTime;
    for (QWidget *w : widgets)
        w->setFont(m_font);
    m_range.applyFont(m_font);
}

// Copies the entry into the widgets and returns true in every case.
bool JxMeasEdgePage::LoadSettings(_OneMeasureSettings *settings)
{
    SelectChannel(cbChannel, settings->source1);
    if (m_kind == Slew) {
        // The units are used as list positions without conversion, so the valid range is 0 to 3
        // for time and 0 to 2 for volts.
        cbUnitTime->setCurrentIndex(settings->slewTimeUnit);
        cbUnitVolt->setCurrentIndex(settings->slewVoltUnit);
    }
    if (m_kind == Count) {
        btnThreshold->setText(ThresholdText(settings->levels1[2], settings->levelModes1[2]));
    } else {
        btnThreshold_Low->setText(ThresholdText(settings->levels1[1], settings->levelModes1[1]));
        btnThreshold_High->setText(ThresholdText(settings->levels1[0], settings->levelModes1[0]));
    }
    LoadTimeRange(m_range.gbTimeRange, settings);
    if (m_kind == Count) {
        // edge1 is coded 0 for both, 1 for falling and 2 for rising, which is not the order of the
        // buttons on screen. Another value selects no button here and passes null to CheckRadio.
        QRadioButton *which = settings->edge1 == 0 ? rbBoth : settings->edge1 == 2 ? rbRise
                                                            : settings->edge1 == 1 ? rbFall
                                                                                   : nullptr;
        MeasForm::CheckRadio({rbBoth, rbRise, rbFall}, which);
    } else if (settings->allEdges == 1) {
        ckAllWave->setChecked(true);
    } else if (settings->allEdges == 0) {
        ckAllWave->setChecked(false);
    }
    return true;
}

// Mirrors LoadSettings, using the same level indexes and edge codes; fields that the kind does not
// show are left alone, except edge1, which is set for every kind.
bool JxMeasEdgePage::SaveSettings(_OneMeasureSettings *settings)
{
    StoreChannel(cbChannel, &settings->source1);
    if (m_kind == Count) {
        StoreThreshold(btnThreshold, &settings->levels1[2], &settings->levelModes1[2]);
    } else {
        StoreThreshold(btnThreshold_Low, &settings->levels1[1], &settings->levelModes1[1]);
        StoreThreshold(btnThreshold_High, &settings->levels1[0], &settings->levelModes1[0]);
    }
    StoreTimeRange(m_range.gbTimeRange, settings);
    switch (m_kind) {
    case Count:
        // If no button is checked, edge1 keeps its previous value.
        if (rbBoth->isChecked())
            settings->edge1 = 0;
        else if (rbRise->isChecked())
            settings->edge1 = 2;
        else if (rbFall->isChecked())
            settings->edge1 = 1;
        break;
    case Fall:
        settings->allEdges = ckAllWave->isChecked() ? 1 : 0;
        // The page has no edge control, so the kind itself decides the edge: 1 for falling here, 2
        // for rising in the Rise case.
        settings->edge1 = 1;
        break;
    case Rise:
        settings->allEdges = ckAllWave->isChecked() ? 1 : 0;
        settings->edge1 = 2;
        break;
    case Slew:
        settings->allEdges = ckAllWave->isChecked() ? 1 : 0;
        // The slew rate is stored with the rising edge, as on the rise time page.
        settings->edge1 = 2;
        settings->slewTimeUnit = cbUnitTime->currentIndex();
        settings->slewVoltUnit = cbUnitVolt->currentIndex();
        break;
    }
    return true;
}

void JxMeasEdgePage::SetTimeRangeVisible(bool visible)
{
    m_range.gbTimeRange->setVisible(visible);
}

// Connected to m_pMenuHigh, which exists only where the high button does, so the pointer is valid
// here. The low and mid slots below rely on the same pairing of menu and button.
void JxMeasEdgePage::on_StdThresMenuTriggeredHigh(QAction *pAction)
{
    ThresholdTriggered(btnThreshold_High, pAction);
}

void JxMeasEdgePage::on_StdThresMenuTriggeredLow(QAction *pAction)
{
    ThresholdTriggered(btnThreshold_Low, pAction);
}

void JxMeasEdgePage::on_StdThresMenuTriggered(QAction *pAction)
{
    ThresholdTriggered(btnThreshold, pAction);
}
