/*
 * Builds and runs one settings page in several shapes: with two thresholds or one, and with or
 * without a start edge choice. The variant given to the constructor decides which widgets exist,
 * and the later methods test m_variant or cbRefEdge before using the optional ones. Levels are
 * stored by fixed index: 0 for high, 1 for low and 2 for the single threshold. Construction runs
 * from widgets to InitControls to ApplyFont, and after that LoadSettings and SaveSettings move
 * values between the entry and the widgets.
 */
#include "libs/scopecalc/dialogs/meas/JxMeasCycle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The new row has no parent until the caller adds it to a layout, which then takes ownership.
QHBoxLayout *Row(const char *name, bool noBottomMargin)
{
    auto *row = new QHBoxLayout();
    row->setObjectName(QString::fromLatin1(name));
    if (noBottomMargin) {
        const QMargins m = row->contentsMargins();
        row->setContentsMargins(m.left(), m.top(), m.right(), 0);
    }
    return row;
}

} // namespace

// className does more than name the object: the exact text "JxMeasFreq" makes ApplyFont include
// the start edge widgets. That page therefore needs a variant other than MidOnly, since MidOnly
// creates none of them.
JxMeasCyclePage::JxMeasCyclePage(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent,
                                 const char *className, Variant variant, QSize size, bool zeroMargins, bool allWaveSlot)
    : VirtualMeasSettings_UI(font, settings, param, parent), m_variant(variant),
      m_frequencyFont(qstrcmp(className, "JxMeasFreq") == 0)
{
    setObjectName(QString::fromLatin1(className));
    resize(size);
    setWindowTitle(tr("Form"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // Without zeroMargins the layout keeps the default margins of the style.
    if (zeroMargins)
        verticalLayout->setContentsMargins(0, 0, 0, 0);
    const MeasForm::SourceGroup source = MeasForm::BuildSource(this, "gbSource_1", tr("Source 1"),
                                                               "verticalLayout_3", "horizontalLayout_3", "cbChannel");
    gbSource_1 = source.group;
    cbChannel = source.channel;
    if (variant == TwoLevels) {
        auto *grid = new QGridLayout();
        grid->setObjectName(QStringLiteral("gridLayout"));
        const QMargins m = grid->contentsMargins();
        // Only the top margin is cleared; the other three keep their defaults.
        grid->setContentsMargins(m.left(), 0, m.right(), m.bottom());
        lbHigh = MeasForm::Label(gbSource_1, "lbHigh", tr("Threshold High:"));
        btnThreshold_High = MeasForm::ThresholdButton(gbSource_1, "btnThreshold_High");
        label = MeasForm::Label(gbSource_1, "label", tr("Threshold Low: "));
        btnThreshold_Low = MeasForm::ThresholdButton(gbSource_1, "btnThreshold_Low");
        grid->addWidget(lbHigh, 0, 0);
        grid->addWidget(btnThreshold_High, 0, 1);
        grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
        grid->addWidget(label, 1, 0);
        grid->addWidget(btnThreshold_Low, 1, 1);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        // The widths follow the 1, 1, 2 split of AddThresholdRow, so both kinds of page line up
        // alike. One spacer in the first row is enough to fill the third column.
        grid->setColumnStretch(2, 2);
        source.layout->addLayout(grid);
    } else {
        const MeasThresholdRow row = MeasForm::AddThresholdRow(gbSource_1, source.layout, "horizontalLayout", "label",
                                                               tr("Threshold: "), "btnThreshold");
        label = row.label;
        btnThreshold = row.button;
    }
    if (variant != MidOnly) {
        // With a single threshold, the name "horizontalLayout" is already used by the threshold
        // row above, so this row takes the next one.
        QHBoxLayout *edgeRow = Row(variant == TwoLevels ? "horizontalLayout" : "horizontalLayout_2", true);
        label_2 = MeasForm::Label(gbSource_1, "label_2", tr("Start Edge"));
        cbRefEdge = new QComboBox(gbSource_1);
        cbRefEdge->setObjectName(QStringLiteral("cbRefEdge"));
        // The item order is fixed: LoadSettings and SaveSettings treat index 0 as rising and index
        // 1 as falling.
        cbRefEdge->addItem(tr("Rising"));
        cbRefEdge->addItem(tr("Falling"));
        edgeRow->addWidget(label_2);
        edgeRow->addWidget(cbRefEdge);
        edgeRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        source.layout->addLayout(edgeRow);
    }
    QHBoxLayout *waveRow = Row(variant == TwoLevels ? "horizontalLayout_2" : "horizontalLayout_5", variant == TwoLevels);
    ckAllWave = MeasForm::AllWaveBox(gbSource_1, tr("Entire Waveform"));
    waveRow->addWidget(ckAllWave);
    source.layout->addLayout(waveRow);
    verticalLayout->addWidget(gbSource_1);
    m_range.build(this, verticalLayout);
    // The connected slot does nothing, so pages with and without this connection behave the same.
    if (allWaveSlot)
        connect(ckAllWave, &QCheckBox::clicked, this, &JxMeasCyclePage::on_ckAllWave_clicked);
    // Has to come before InitControls, which creates a menu only where the pointer is null.
    m_pMenuLow = m_pMenuHigh = m_pThresMenu = nullptr;
    InitControls(param);
    ApplyFont();
}

void JxMeasCyclePage::InitControls(CtrlPanelParam *param)
{
    FillChannelList(cbChannel, param);
    // Each threshold button gets its own menu and its own slot, so a choice can be traced to the
    // right button. The texts "20%", "80%" and "50%" are starting values that LoadSettings
    // replaces.
    if (m_variant == TwoLevels) {
        if (!m_pMenuLow) {
            m_pMenuLow = InitThreshold(btnThreshold_Low, "20%");
            connect(m_pMenuLow, &QMenu::triggered, this, &JxMeasCyclePage::on_StdThresMenuTriggeredLow);
        }
        if (!m_pMenuHigh) {
            m_pMenuHigh = InitThreshold(btnThreshold_High, "80%");
            connect(m_pMenuHigh, &QMenu::triggered, this, &JxMeasCyclePage::on_StdThresMenuTriggeredHigh);
        }
    } else if (!m_pThresMenu) {
        m_pThresMenu = InitThreshold(btnThreshold, "50%");
        connect(m_pThresMenu, &QMenu::triggered, this, &JxMeasCyclePage::on_StdThresMenuTriggered);
    }
}

void JxMeasCyclePage::ApplyFont()
{
    // Lists only widgets that the current variant has created, because the loop below calls
    // setFont on each entry without a null check.
    QList<QWidget *> widgets{gbSource_1, cbChannel, label};
    if (m_variant == TwoLevels)
        widgets << lbHigh << btnThreshold_High << btnThreshold_Low;
    else
        widgets << btnThreshold;
    if (m_frequencyFont)
        widgets << label_2 << cbRefEdge << ckAllWave;
    for (QWidget *w : widgets)
        w->setFont(m_font);
    m_range.applyFont(m_font);
}

bool JxMeasCyclePage::LoadSettings(_OneMeasureSettings *settings)
{
    SelectChannel(cbChannel, settings->source1);
    if (m_variant == TwoLevels) {
        // For example, levels1[1] of 0.2 with mode 0 puts "20%" on the low button, and levels1[0]
        // of 0.8 puts "80%" on the high one.
        btnThreshold_Low->setText(ThresholdText(settings->levels1[1], settings->levelModes1[1]));
        btnThreshold_High->setText(ThresholdText(settings->levels1[0], settings->levelModes1[0]));
    } else {
        btnThreshold->setText(ThresholdText(settings->levels1[2], settings->levelModes1[2]));
    }
    if (cbRefEdge) {
        // The entry codes rising as 2 and falling as 1, the reverse of the list order. With
        // another value the list keeps its current choice, and a later save stores that choice.
        if (settings->edge1 == 2)
            cbRefEdge->setCurrentIndex(0);
        else if (settings->edge1 == 1)
            cbRefEdge->setCurrentIndex(1);
    }
    LoadTimeRange(m_range.gbTimeRange, settings);
    // A value other than 0 or 1 leaves the box as it is; saving then writes 0 or 1 according to
    // the box.
    if (settings->allEdges == 1)
        ckAllWave->setChecked(true);
    else if (settings->allEdges == 0)
        ckAllWave->setChecked(false);
    return true;
}

bool JxMeasCyclePage::SaveSettings(_OneMeasureSettings *settings)
{
    StoreChannel(cbChannel, &settings->source1);
    // Only the levels this variant shows are written, so the entry's remaining levels pass through
    // unchanged. A button text that does not parse also keeps its old level.
    if (m_variant == TwoLevels) {
        StoreThreshold(btnThreshold_Low, &settings->levels1[1], &settings->levelModes1[1]);
        StoreThreshold(btnThreshold_High, &settings->levels1[0], &settings->levelModes1[0]);
    } else {
        StoreThreshold(btnThreshold, &settings->levels1[2], &settings->levelModes1[2]);
    }
    if (cbRefEdge)
        settings->edge1 = cbRefEdge->currentIndex() == 1 ? 1 : 2;
    StoreTimeRange(m_range.gbTimeRange, settings);
    settings->allEdges = ckAllWave->isChecked() ? 1 : 0;
    return true;
}

void JxMeasCyclePage::SetTimeRangeVisible(bool visible)
{
    // Hides or shows the group without clearing it; StoreTimeRange still reads its check mark on
    // saving.
    m_range.gbTimeRange->setVisible(visible);
}

// Runs for the high button's menu only, so the low threshold stays as it is; the two are edited
// independently.
void JxMeasCyclePage::on_StdThresMenuTriggeredHigh(QAction *pAction)
{
    ThresholdTriggered(btnThreshold_High, pAction);
}

void JxMeasCyclePage::on_StdThresMenuTriggeredLow(QAction *pAction)
{
    ThresholdTriggered(btnThreshold_Low, pAction);
}

void JxMeasCyclePage::on_StdThresMenuTriggered(QAction *pAction)
{
    // Serves the variants with a single threshold; with two levels this slot is never connected
    // and btnThreshold is not created.
    ThresholdTriggered(btnThreshold, pAction);
}

void JxMeasCyclePage::on_ckAllWave_clicked()
{
    // The box's own check state is all a click changes.
}
