/*
 * Builds and runs a page with one source channel, one threshold and an entire waveform box. The
 * number in m_level picks which element of levels1 and levelModes1 the threshold button stands
 * for, so the same code serves the high and the low level. The constructor builds the widgets
 * before it attaches the menu and applies the font; loading and saving then go through the same
 * index.
 */
#include "libs/scopecalc/dialogs/meas/JxMeasShoot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

JxMeasShootPage::JxMeasShootPage(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent,
                                 const char *className, int level, bool formFont, int sourceMinWidth)
    : VirtualMeasSettings_UI(font, settings, param, parent), m_level(level)
{
    setObjectName(QString::fromLatin1(className));
    resize(379, 166);
    // With formFont the whole page gets this font before any child exists; without it, only the
    // threshold button gets it further down.
    if (formFont)
        setFont(MeasForm::ArialPt(0));
    setWindowTitle(tr("Form"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    const MeasForm::SourceGroup source = MeasForm::BuildSource(this, "gbSource_1", tr("Source 1"),
                                                               "verticalLayout_3", "horizontalLayout_3", "cbChannel");
    gbSource_1 = source.group;
    // Zero means that no minimum width is set.
    if (sourceMinWidth > 0)
        gbSource_1->setMinimumWidth(sourceMinWidth);
    cbChannel = source.channel;
    const MeasThresholdRow row = MeasForm::AddThresholdRow(gbSource_1, source.layout, "horizontalLayout", "label",
                                                           tr("Threshold: "), "btnThreshold");
    label = row.label;
    btnThreshold = row.button;
    if (!formFont)
        btnThreshold->setFont(MeasForm::ArialPt(0));
    auto *horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    ckAllWave = MeasForm::AllWaveBox(gbSource_1, tr("Entire Waveform"));
    horizontalLayout_2->addWidget(ckAllWave);
    source.layout->addLayout(horizontalLayout_2);
    verticalLayout->addWidget(gbSource_1);
    m_range.build(this, verticalLayout);
    // Must be null here, or InitControls would skip creating and connecting the menu.
    m_pThresMenu = nullptr;
    InitControls(param);
    ApplyFont();
}

void JxMeasShootPage::InitControls(CtrlPanelParam *param)
{
    FillChannelList(cbChannel, param);
    if (!m_pThresMenu) {
        m_pThresMenu = InitThreshold(btnThreshold, "50%");
        connect(m_pThresMenu, &QMenu::triggered, this, &JxMeasShootPage::on_StdThresMenuTriggered);
    }
}

void JxMeasShootPage::ApplyFont()
{
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QWidget *w : {static_cast<QWidget *>(cbChannel), static_cast<QWidget *>(gbSource_1),
                       static_cast<QWidget *>(btnThreshold), static_cast<QWidget *>(label)})
        w->setFont(m_font);
    m_range.applyFont(m_font);
}

bool JxMeasShootPage::LoadSettings(_OneMeasureSettings *settings)
{
    SelectChannel(cbChannel, settings->source1);
    // With m_level 1, as for JxMeasNOvershoot, this shows levels1[1], the low level; with 0 it
    // shows levels1[0].
    btnThreshold->setText(ThresholdText(settings->levels1[m_level], settings->levelModes1[m_level]));
    LoadTimeRange(m_range.gbTimeRange, settings);
    // A value other than 0 or 1 leaves the box as it was.
    if (settings->allEdges == 1)
        ckAllWave->setChecked(true);
    else if (settings->allEdges == 0)
        ckAllWave->setChecked(false);
    return true;
}

bool JxMeasShootPage::SaveSettings(_OneMeasureSettings *settings)
{
    StoreChannel(cbChannel, &settings->source1);
    // Must use the same index as LoadSettings, or the threshold would land in the other level.
    StoreThreshold(btnThreshold, &settings->levels1[m_level], &settings->levelModes1[m_level]);
    StoreTimeRange(m_range.gbTimeRange, settings);
    settings->allEdges = ckAllWave->isChecked() ? 1 : 0;
    return true;
}

void JxMeasShootPage::SetTimeRangeVisible(bool visible)
{
    m_range.gbTimeRange->setVisible(visible);
}

void JxMeasShootPage::on_StdThresMenuTriggered(QAction *pAction)
{
    ThresholdTriggered(btnThreshold, pAction);
}
