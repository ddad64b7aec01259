#pragma once
// Test stand-in for the user-warning seam: records each warning instead of showing it.

#include "core/seams/UserWarnings.h"

#include <QList>
#include <QString>

struct RecordedUserWarning
{
    QString title;
    QString text;
};

class RecordedUserWarnings
{
public:
    // Installs itself for the life of the object.
    RecordedUserWarnings()
        : m_previous(SetUserWarningPresenter([this](const QString &title, const QString &text) {
              m_shown.append({title, text});
          }))
    {
    }
    ~RecordedUserWarnings() { SetUserWarningPresenter(std::move(m_previous)); }
    RecordedUserWarnings(const RecordedUserWarnings &) = delete;
    RecordedUserWarnings &operator=(const RecordedUserWarnings &) = delete;

    const QList<RecordedUserWarning> &shown() const { return m_shown; }

private:
    QList<RecordedUserWarning> m_shown;
    UserWarningPresenter m_previous;
};
