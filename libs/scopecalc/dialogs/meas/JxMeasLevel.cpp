/*
 * Runs the simplest measurement page: a source channel and a time range, with no threshold or
 * edge. The constructor builds both groups, fills the channel list and then applies the font.
 * LoadSettings and SaveSettings carry the two values between the widgets and the entry through
 * base class helpers, and leave the entry's level and edge fields untouched.
 */
#include "libs/scopecalc/dialogs/meas/JxMeasLevel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

JxMeasLevelPage::JxMeasLevelPage(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent,
                                 const char *className, int width)
    : VirtualMeasSettings_UI(font, settings, param, parent)
{
    setObjectName(QString::fromLatin1(className));
    resize(width, 129);
    setWindowTitle(tr("Form"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    const MeasForm::SourceGroup source = MeasForm::BuildSource(this, "gbSource_1", tr("Source 1"),
                                                               "verticalLayout_3", "horizontalLayout_3", "cbChannel");
    gbSource_1 = source.group;
    cbChannel = source.channel;
    verticalLayout->addWidget(gbSource_1);
    m_range.build(this, verticalLayout);
    // Both calls use widgets created above, so they must stay after the building steps.
    InitControls(param);
    ApplyFont();
}

void JxMeasLevelPage::InitControls(CtrlPanelParam *param)
{
    FillChannelList(cbChannel, param);
}

void JxMeasLevelPage::ApplyFont()
{
    cbChannel->setFont(m_font);
    gbSource_1->setFont(m_font);
    m_range.applyFont(m_font);
}

bool JxMeasLevelPage::LoadSettings(_OneMeasureSettings *settings)
{
    SelectChannel(cbChannel, settings->source1);
    LoadTimeRange(m_range.gbTimeRange, settings);
    return true;
}

// Writes source1 and the time range and returns true without checking either.
bool JxMeasLevelPage::SaveSettings(_OneMeasureSettings *settings)
{
    StoreChannel(cbChannel, &settings->source1);
    StoreTimeRange(m_range.gbTimeRange, settings);
    return true;
}

void JxMeasLevelPage::SetTimeRangeVisible(bool visible)
{
    m_range.gbTimeRange->setVisible(visible);
}
