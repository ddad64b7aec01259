#pragma once
// Test stand-in for the desktop seam: records every link handed to the URL handler (which takes
// it, unless told otherwise) and gives a fixed screen.

#include "core/seams/Desktop.h"

#include <QList>
#include <QStringList>

class ScriptedDesktop final : public Desktop
{
public:
    // Installs itself for the life of the object.
    ScriptedDesktop();
    ~ScriptedDesktop() override;
    ScriptedDesktop(const ScriptedDesktop &) = delete;
    ScriptedDesktop &operator=(const ScriptedDesktop &) = delete;

    // What openUrl answers from now on (true: a handler took the link).
    void setHandlerPresent(bool present) { m_handlerPresent = present; }
    // The screen every widget is on: whole, and without the panels.
    void setScreen(const QRect &geometry, const QRect &available);

    const QList<QUrl> &openedUrls() const { return m_urls; }
    // The files handed to showInFolder, in order.
    const QStringList &shownInFolder() const { return m_shownInFolder; }

    bool openUrl(const QUrl &url) override;
    bool showInFolder(const QString &filePath) override;
    QRect screenGeometry(const QWidget *widget) override;
    QRect availableGeometry(const QWidget *widget) override;

private:
    bool m_handlerPresent = true;
    QRect m_geometry{0, 0, 1920, 1080};
    QRect m_available{0, 0, 1920, 1040};
    QList<QUrl> m_urls;
    QStringList m_shownInFolder;
};
