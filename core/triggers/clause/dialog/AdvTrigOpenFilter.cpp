#include "core/triggers/clause/dialog/AdvTrigOpenFilter.h"

#include "core/seams/ModalDialogs.h"
#include "core/triggers/clause/dialog/AdvTrigSetting.h"

#include <QMouseEvent>
#include <QWidget>

AdvTrigOpenFilter::AdvTrigOpenFilter(QWidget *aboutBox, QObject *logo)
    : QObject(aboutBox)
    , m_pAboutBox(aboutBox)
    , m_pLogo(logo)
{
}

bool AdvTrigOpenFilter::ServesLogicAnalyser() const
{
    // Only a toolbar can say which window it serves; any other parent is not asked.
    const auto *toolbar = dynamic_cast<const ToolbarArrangement *>(m_pAboutBox->parentWidget());
    return toolbar && !toolbar->IsProtocolAnalyserArrangement();
}

bool AdvTrigOpenFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_pLogo || event->type() != QEvent::MouseButtonPress)
        return QObject::eventFilter(watched, event);
    const auto *press = static_cast<QMouseEvent *>(event);
    if (press->button() != Qt::RightButton || !(press->modifiers() & Qt::ControlModifier) || !ServesLogicAnalyser())
        return QObject::eventFilter(watched, event);
    AdvTrigSetting settings(m_pAboutBox);
    modalDialogs().execDialog(settings);
    ++m_iOpened;
    return true;
}
