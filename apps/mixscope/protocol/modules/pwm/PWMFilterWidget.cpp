/*
 * Sets up an empty filter page with a fixed starting size and title, keeping a plain pointer to
 * the filter it stands for.
 */
#include "apps/mixscope/protocol/modules/pwm/PWMFilterWidget.h"

PWMFilterWidget::PWMFilterWidget(cPWMFilter *filter, QWidget *parent) : m_pFilter(filter)
{
    setParent(parent);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PWMFilterWidget"));
    resize(285, 381);
    setWindowTitle(tr("Form"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    WatchChildWidgets(this);
}

PWMFilterWidget::~PWMFilterWidget() = default;
