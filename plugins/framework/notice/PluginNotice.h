#pragma once
// A message for the user that arises on a decode thread while the GUI thread may be waiting for
// that decode (a modal box there would never be answered). It is posted to the GUI thread as a
// box that does not block when a Qt application runs, and written to the error stream
// otherwise. A test installs its own sink and receives the notices instead.

#include <QString>

namespace PluginNotice {

struct Notice {
    QString title;
    QString text;
};

class Sink
{
public:
    virtual ~Sink() = default;
    // Called on the thread that posts; returns at once.
    virtual void Post(const Notice &notice) = 0;
};

// Hands the notice to the installed sink, or to the default one.
void Post(const QString &title, const QString &text);
// Installs a sink (null: the default again) and returns the one it replaces.
Sink *Install(Sink *sink);

} // namespace PluginNotice
