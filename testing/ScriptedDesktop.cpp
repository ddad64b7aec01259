/*
 * Answers desktop calls from plain fields: the two link and file calls append their argument and
 * return m_handlerPresent, so a refused call is recorded too, and the geometry calls ignore which
 * widget asks.
 */
#include "testing/ScriptedDesktop.h"

ScriptedDesktop::ScriptedDesktop()
{
    setDesktop(this);
}

ScriptedDesktop::~ScriptedDesktop()
{
    setDesktop(nullptr);
}

void ScriptedDesktop::setScreen(const QRect &geometry, const QRect &available)
{
    m_geometry = geometry;
    m_available = available;
}

bool ScriptedDesktop::openUrl(const QUrl &url)
{
    m_urls.append(url);
    return m_handlerPresent;
}

bool ScriptedDesktop::showInFolder(const QString &filePath)
{
    m_shownInFolder.append(filePath);
    return m_handlerPresent;
}

QRect ScriptedDesktop::screenGeometry(const QWidget *)
{
    return m_geometry;
}

QRect ScriptedDesktop::availableGeometry(const QWidget *)
{
    return m_available;
}
