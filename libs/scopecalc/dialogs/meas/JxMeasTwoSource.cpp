/*
 * Builds and runs a page for measurements between two sources, each with its own channel and its
 * own high and low threshold. m_delay splits it into two layouts: the delay page has an edge
 * choice for each source, a direction and an edge count, while the other page has one start edge
 * box for both. BuildSource creates the widgets of one source, and m_src keeps them, index 0 for
 * source1 and levels1, index 1 for source2 and levels2. The constructor must build both sources
 * before it attaches menus and applies fonts, and loading and saving rely on the same pairing.
 */
#include "libs/scopecalc/dialogs/meas/JxMeasTwoSource.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

// Leaves the entry's values to LoadSettings; until that runs, the page shows its built-in
// defaults, such as a pass count of 1.
JxMeasTwoSourcePage::JxMeasTwoSourcePage(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param,
                                         QWidget *parent, const char *className, bool delay)
    : VirtualMeasSettings_UI(font, settings, param, parent), m_delay(delay)
{
    setObjectName(QString::fromLatin1(className));
    if (delay) {
        resize(542, 319);
    } else {
        resize(434, 215);
        setFont(MeasForm::ArialPt(0));
    }
    setWindowTitle(tr("Form"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // The other page keeps the default margins of the style.
    if (delay)
        verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto *horizontalLayout_6 = new QHBoxLayout();
    horizontalLayout_6->setObjectName(QStringLiteral("horizontalLayout_6"));
    // BuildSource reads m_delay, which the initializer list has already set by now.
    m_src[0] = BuildSource(0);
    m_src[1] = BuildSource(1);
    horizontalLayout_6->addWidget(m_src[0].group);
    horizontalLayout_6->addWidget(m_src[1].group);
    if (delay) {
        // Equal factors keep the two source boxes the same width on the delay page as it is
        // resized.
        horizontalLayout_6->setStretch(0, 1);
        horizontalLayout_6->setStretch(1, 1);
    }
    verticalLayout->addLayout(horizontalLayout_6);
    if (delay) {
        gbEdgePassCnt = new QGroupBox(tr("Edge Pass Count"), this);
        gbEdgePassCnt->setObjectName(QStringLiteral("gbEdgePassCnt"));
        gbEdgePassCnt->setFont(MeasForm::ArialPt(9));
        auto *passLayout = new QHBoxLayout(gbEdgePassCnt);
        passLayout->setObjectName(QStringLiteral("horizontalLayout_7"));
        passLayout->setContentsMargins(6, 6, 0, 6);
        // Next and Previous have this box as parent, so they exclude each other without affecting
        // the edge buttons of the sources.
        rbNextPt = MeasForm::Radio(gbEdgePassCnt, "rbNextPt", tr("Next"));
        rbPreviousPt = MeasForm::Radio(gbEdgePassCnt, "rbPreviousPt", tr("Previous"));
        edPassCnt = new QLineEdit(QStringLiteral("1"), gbEdgePassCnt);
        edPassCnt->setObjectName(QStringLiteral("edPassCnt"));
        edPassCnt->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // This is only a hint for on-screen keyboards and does not restrict what can be typed, so
        // SaveSettings has to parse and check the text.
        edPassCnt->setInputMethodHints(Qt::ImhDigitsOnly);
        passLayout->addWidget(rbNextPt);
        passLayout->addWidget(rbPreviousPt);
        passLayout->addWidget(edPassCnt);
        passLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addWidget(gbEdgePassCnt);
    } else {
        auto *edgeRow = new QHBoxLayout();
        edgeRow->setObjectName(QStringLiteral("horizontalLayout"));
        // Keeps the left, top and right margins as they are and sets only the bottom one to zero.
        const QMargins m = edgeRow->contentsMargins();
        edgeRow->setContentsMargins(m.left(), m.top(), m.right(), 0);
        edgeRow->addWidget(MeasForm::Label(this, "label_5", tr("Start Edge")));
        cbRefEdge = new QComboBox(this);
        cbRefEdge->setObjectName(QStringLiteral("cbRefEdge"));
        // Rising must stay at index 0 and Falling at index 1, because loading and saving translate
        // these positions to the edge codes 2 and 1.
        cbRefEdge->addItem(tr("Rising"));
        cbRefEdge->addItem(tr("Falling"));
        edgeRow->addWidget(cbRefEdge);
        edgeRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(edgeRow);
    }
    m_range.build(this, verticalLayout);
    // InitControls creates a menu only for a null pointer, so all four are cleared first.
    m_pMenuLow1 = m_pMenuLow2 = m_pMenuHigh1 = m_pMenuHigh2 = nullptr;
    InitControls(param);
    ApplyFont();
}

// Takes 0 for the first source and 1 for the second and returns the widget pointers by value; the
// widgets themselves belong to their Qt parents. The group is not yet in a layout, so the
// constructor has to add it.
JxMeasTwoSourcePage::Source JxMeasTwoSourcePage::BuildSource(int n)
{
    const bool second = n == 1;
    // The two pages use these names the other way round: source 1 gets verticalLayout_3 on the
    // delay page and verticalLayout_5 on the other. Only object names depend on this, not the
    // arrangement.
    const char *layoutName = m_delay ? (second ? "verticalLayout_5" : "verticalLayout_3")
                                     : (second ? "verticalLayout_3" : "verticalLayout_5");
    const MeasForm::SourceGroup group = MeasForm::BuildSource(
        this, second ? "gbSource_2" : "gbSource_1", second ? tr("Source 2") : tr("Source 1"), layoutName,
        second ? "horizontalLayout_5" : "horizontalLayout_3", second ? "cbChannel_2" : "cbChannel", m_delay ? 250 : 180);
    Source source;
    source.group = group.group;
    source.channel = group.channel;
    auto *grid = new QGridLayout();
    grid->setObjectName(QString::fromLatin1(second ? "gridLayout_2" : "gridLayout"));
    const QMargins m = grid->contentsMargins();
    // Drops the top margin only, so the thresholds follow the channel row closely.
    grid->setContentsMargins(m.left(), 0, m.right(), m.bottom());
    source.lbHigh = MeasForm::Label(source.group, second ? "lbHigh_2" : "lbHigh", tr("Threshold High:"));
    source.high = MeasForm::ThresholdButton(source.group, second ? "btnThreshold_High_2" : "btnThreshold_High_1");
    source.lbLow = MeasForm::Label(source.group, second ? "label_2" : "label", tr("Threshold Low: "));
    source.low = MeasForm::ThresholdButton(source.group, second ? "btnThreshold_Low_2" : "btnThreshold_Low_1");
    grid->addWidget(source.lbHigh, 0, 0);
    grid->addWidget(source.high, 0, 1);
    grid->addWidget(source.lbLow, 1, 0);
    grid->addWidget(source.low, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    group.layout->addLayout(grid);
    // The edge widgets are set on the delay page only, so code that reads them must check m_delay
    // first.
    if (m_delay) {
        // Each source has its own box as parent of its radio buttons, so a choice for source 1
        // does not clear the one for source 2.
        source.edgeGroup = new QGroupBox(tr("Edge Type:"), source.group);
        source.edgeGroup->setObjectName(QString::fromLatin1(second ? "gbEdgeType_2" : "gbEdgeType_1"));
        auto *v = new QVBoxLayout(source.edgeGroup);
        v->setObjectName(QString::fromLatin1(second ? "verticalLayout_6" : "verticalLayout_2"));
        v->setContentsMargins(6, 0, 0, 0);
        auto *h = new QHBoxLayout();
        h->setObjectName(QString::fromLatin1(second ? "horizontalLayout_8" : "horizontalLayout_11"));
        source.both = MeasForm::Radio(source.edgeGroup, second ? "rbBoth_2" : "rbBoth_1", tr("Both"));
        source.rise = MeasForm::Radio(source.edgeGroup, second ? "rbRise_2" : "rbRise_1", tr("Rising"));
        source.fall = MeasForm::Radio(source.edgeGroup, second ? "rbFall_2" : "rbFall_1", tr("Falling"));
        h->addWidget(source.both);
        h->addWidget(source.rise);
        h->addWidget(source.fall);
        h->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        v->addLayout(h);
        group.layout->addWidget(source.edgeGroup);
    }
    return source;
}

// Fills both channel lists and gives each of the four threshold buttons its own menu and slot, as
// each slot has to know its button. The low buttons start from 20% and the high ones from 80%. The
// null checks prevent second menus and double connections if this runs again.
void JxMeasTwoSourcePage::InitControls(CtrlPanelParam *param)
{
    FillChannelList(m_src[0].channel, param);
    FillChannelList(m_src[1].channel, param);
    if (!m_pMenuLow1) {
        m_pMenuLow1 = InitThreshold(m_src[0].low, "20%");
        connect(m_pMenuLow1, &QMenu::triggered, this, &JxMeasTwoSourcePage::on_StdThresMenuTriggeredLow1);
    }
    if (!m_pMenuLow2) {
        m_pMenuLow2 = InitThreshold(m_src[1].low, "20%");
        connect(m_pMenuLow2, &QMenu::triggered, this, &JxMeasTwoSourcePage::on_StdThresMenuTriggeredLow2);
    }
    if (!m_pMenuHigh1) {
        m_pMenuHigh1 = InitThreshold(m_src[0].high, "80%");
        connect(m_pMenuHigh1, &QMenu::triggered, this, &JxMeasTwoSourcePage::on_StdThresMenuTriggeredHigh1);
    }
    if (!m_pMenuHigh2) {
        m_pMenuHigh2 = InitThreshold(m_src[1].high, "80%");
        connect(m_pMenuHigh2, &QMenu::triggered, this, &JxMeasTwoSourcePage::on_StdThresMenuTriggeredHigh2);
    }
}

void JxMeasTwoSourcePage::ApplyFont()
{
    // The first six widgets exist for both pages; the edge widgets are added only where
    // BuildSource made them.
    for (const Source &source : m_src) {
        QList<QWidget *> widgets{source.group, source.channel, source.lbHigh, source.high, source.lbLow, source.low};
        if (m_delay)
            widgets << source.edgeGroup << source.both << source.rise << source.fall;
        for (QWidget *w : widgets)
            w->setFont(m_font);
    }
    if (m_delay)
        for (QWidget *w : {static_cast<QWidget *>(rbNextPt), static_cast<QWidget *>(rbPreviousPt),
                           static_cast<QWidget *>(edPassCnt)})
            w->setFont(m_font);
    m_range.applyFont(m_font);
}

// Translates the stored edge code to a button: 0 is both, 2 rising and 1 falling. Another code
// passes null to CheckRadio.
void JxMeasTwoSourcePage::LoadEdge(const Source &source, int edge)
{
    MeasForm::CheckRadio({source.both, source.rise, source.fall},
                         edge == 0 ? source.both : edge == 2 ? source.rise : edge == 1 ? source.fall : nullptr);
}

// The inverse of LoadEdge. If no button is checked, the stored edge stays unchanged.
void JxMeasTwoSourcePage::StoreEdge(const Source &source, int32_t *edge)
{
    if (source.both->isChecked())
        *edge = 0;
    else if (source.rise->isChecked())
        *edge = 2;
    else if (source.fall->isChecked())
        *edge = 1;
}

// Fills the widgets from the entry and returns true in every case. It can also change the entry,
// since a negative pass count is corrected in place.
bool JxMeasTwoSourcePage::LoadSettings(_OneMeasureSettings *settings)
{
    SelectChannel(m_src[0].channel, settings->source1);
    m_src[0].high->setText(ThresholdText(settings->levels1[0], settings->levelModes1[0]));
    m_src[0].low->setText(ThresholdText(settings->levels1[1], settings->levelModes1[1]));
    if (m_delay)
        LoadEdge(m_src[0], settings->edge1);
    SelectChannel(m_src[1].channel, settings->source2);
    m_src[1].high->setText(ThresholdText(settings->levels2[0], settings->levelModes2[0]));
    m_src[1].low->setText(ThresholdText(settings->levels2[1], settings->levelModes2[1]));
    if (m_delay) {
        LoadEdge(m_src[1], settings->edge2);
        // Direction 1 means Previous and 0 means Next; another value selects neither.
        MeasForm::CheckRadio({rbNextPt, rbPreviousPt}, settings->direction == 1   ? rbPreviousPt
                                                       : settings->direction == 0 ? rbNextPt
                                                                                  : nullptr);
        // A stored count of -3 becomes 0 in the entry itself and is shown as 0.
        if (settings->edgePassCount < 0)
            settings->edgePassCount = 0;
        edPassCnt->setText(QString::number(settings->edgePassCount));
    } else if (settings->edge1 == 2) {
        cbRefEdge->setCurrentIndex(0);
    } else if (settings->edge1 == 1) {
        cbRefEdge->setCurrentIndex(1);
    }
    LoadTimeRange(m_range.gbTimeRange, settings);
    return true;
}

// Mirrors LoadSettings field by field, so a new control needs a line in both.
bool JxMeasTwoSourcePage::SaveSettings(_OneMeasureSettings *settings)
{
    StoreChannel(m_src[0].channel, &settings->source1);
    StoreThreshold(m_src[0].high, &settings->levels1[0], &settings->levelModes1[0]);
    StoreThreshold(m_src[0].low, &settings->levels1[1], &settings->levelModes1[1]);
    if (m_delay)
        StoreEdge(m_src[0], &settings->edge1);
    else
        settings->edge1 = cbRefEdge->currentIndex() == 1 ? 1 : 2;
    StoreChannel(m_src[1].channel, &settings->source2);
    // Set on each save whatever the channels are, so an entry saved here is marked as using its
    // second source.
    settings->twoSources = true;
    StoreThreshold(m_src[1].high, &settings->levels2[0], &settings->levelModes2[0]);
    StoreThreshold(m_src[1].low, &settings->levels2[1], &settings->levelModes2[1]);
    if (m_delay) {
        StoreEdge(m_src[1], &settings->edge2);
        // With neither button checked, direction keeps its old value.
        if (rbPreviousPt->isChecked())
            settings->direction = 1;
        else if (rbNextPt->isChecked())
            settings->direction = 0;
        bool ok = false;
        const int count = edPassCnt->text().toInt(&ok);
        // Only a positive whole number is kept: "3" gives 3, while "-2", "abc", an empty field and
        // a number too large for int all give 0.
        settings->edgePassCount = ok && count > 0 ? count : 0;
    }
    StoreTimeRange(m_range.gbTimeRange, settings);
    return true;
}

// Hides or shows the time range box alone; both sources stay visible.
void JxMeasTwoSourcePage::SetTimeRangeVisible(bool visible)
{
    m_range.gbTimeRange->setVisible(visible);
}

// This slot and the three below differ only in the button they pass on, and each must match the
// menu it is connected to in InitControls. A mix-up would apply a choice to the wrong threshold.
void JxMeasTwoSourcePage::on_StdThresMenuTriggeredHigh1(QAction *pAction)
{
    ThresholdTriggered(m_src[0].high, pAction);
}

void JxMeasTwoSourcePage::on_StdThresMenuTriggeredHigh2(QAction *pAction)
{
    ThresholdTriggered(m_src[1].high, pAction);
}

void JxMeasTwoSourcePage::on_StdThresMenuTriggeredLow1(QAction *pAction)
{
    ThresholdTriggered(m_src[0].low, pAction);
}

void JxMeasTwoSourcePage::on_StdThresMenuTriggeredLow2(QAction *pAction)
{
    ThresholdTriggered(m_src[1].low, pAction);
}
