/*
 * Builds and runs the settings page for one source channel and one threshold, shared by two types
 * that differ in class name, size, size policy and a few object names. The constructor creates the
 * widgets, then InitControls fills them and connects the menu, then ApplyFont sets the page font.
 * LoadSettings copies an entry into the widgets and SaveSettings copies them back; edits made in
 * between live only in the widgets.
 */
#include "libs/scopecalc/dialogs/meas/JxMeasCount.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

JxMeasCountPage::JxMeasCountPage(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent,
                                 const char *className, bool low)
    : VirtualMeasSettings_UI(font, settings, param, parent)
{
    setObjectName(QString::fromLatin1(className));
    resize(low ? 419 : 379, 159);
    if (low)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setWindowTitle(tr("Form"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    // BuildSource leaves the group outside the page layout, so it is added below, ahead of the
    // time range that sits under it.
    const MeasForm::SourceGroup source = MeasForm::BuildSource(this, "gbSource_1", tr("Source 1"),
                                                               "verticalLayout_3", "horizontalLayout_3", "cbChannel");
    gbSource_1 = source.group;
    cbChannel = source.channel;
    const MeasThresholdRow row = MeasForm::AddThresholdRow(gbSource_1, source.layout,
                                                           low ? "horizontalLayout" : "horizontalLayout_2",
                                                           low ? "label_2" : "label", tr("Threshold: "), "btnThreshold");
    lbThreshold = row.label;
    btnThreshold = row.button;
    verticalLayout->addWidget(gbSource_1);
    m_range.build(this, verticalLayout);
    m_font = font;
    m_pThresMenu = nullptr;
    // Needs cbChannel and btnThreshold, so it can run only after the form is built.
    InitControls(param);
    ApplyFont();
}

void JxMeasCountPage::InitControls(CtrlPanelParam *param)
{
    FillChannelList(cbChannel, param);
    // The guard prevents a second menu and a second connection. "50%" is just the starting text
    // until LoadSettings replaces it.
    if (!m_pThresMenu) {
        m_pThresMenu = InitThreshold(btnThreshold, "50%");
        connect(m_pThresMenu, &QMenu::triggered, this, &JxMeasCountPage::on_StdThresMenuTriggered);
    }
}

void JxMeasCountPage::ApplyFont()
{
    // Replaces the 9-point Arial that the MeasForm builders set on the group and the channel box.
    for (QWidget *w : {static_cast<QWidget *>(cbChannel), static_cast<QWidget *>(gbSource_1),
                       static_cast<QWidget *>(btnThreshold), static_cast<QWidget *>(lbThreshold)})
        w->setFont(m_font);
    m_range.applyFont(m_font);
}

bool JxMeasCountPage::LoadSettings(_OneMeasureSettings *settings)
{
    SelectChannel(cbChannel, settings->source1);
    // Level index 2 holds this threshold: 0.5 with mode 0 shows as "50%", and 1.5 with a nonzero
    // mode as "1.5V".
    btnThreshold->setText(ThresholdText(settings->levels1[2], settings->levelModes1[2]));
    LoadTimeRange(m_range.gbTimeRange, settings);
    return true;
}

bool JxMeasCountPage::SaveSettings(_OneMeasureSettings *settings)
{
    // A channel or threshold that cannot be read keeps the entry's old value, and the method still
    // returns true.
    StoreChannel(cbChannel, &settings->source1);
    StoreThreshold(btnThreshold, &settings->levels1[2], &settings->levelModes1[2]);
    StoreTimeRange(m_range.gbTimeRange, settings);
    return true;
}

void JxMeasCountPage::SetTimeRangeVisible(bool visible)
{
    // Visibility does not affect saving: StoreTimeRange reads the check mark even when the group
    // is hidden.
    m_range.gbTimeRange->setVisible(visible);
}

void JxMeasCountPage::on_StdThresMenuTriggered(QAction *pAction)
{
    ThresholdTriggered(btnThreshold, pAction);
}

JxMeasHighCount::JxMeasHighCount(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent)
    : JxMeasCountPage(font, settings, param, parent, "JxMeasHighCount", false)
{
}

JxMeasLowCount::JxMeasLowCount(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent)
    : JxMeasCountPage(font, settings, param, parent, "JxMeasLowCount", true)
{
}
