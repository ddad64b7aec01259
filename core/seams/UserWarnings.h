#pragma once
// Warnings that the services below the windows put before the user (a configured folder that
// cannot be reached, a folder that cannot be made). They are Qt Core code and cannot show a box
// themselves: the program's GUI installs its presenter at start-up (InstallWarningBoxes, in the
// analyser's shell), and until one is installed a warning goes to the log. Tests install a
// recording one (testing/RecordedUserWarnings.h).

#include <QString>

#include <functional>

using UserWarningPresenter = std::function<void(const QString &title, const QString &text)>;

// Puts the warning before the user through the installed presenter.
void WarnUser(const QString &title, const QString &text);

// Installs a presenter; an empty one restores the log. Returns the previous one.
UserWarningPresenter SetUserWarningPresenter(UserWarningPresenter presenter);
