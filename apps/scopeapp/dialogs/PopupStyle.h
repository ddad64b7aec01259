#pragma once
// The look the channel, demo-generator and reference pop-ups share, the half-second close test
// they run while the mouse is away, and the label field they write.

#include <QObject>

#include <functional>
#include <QString>

class QWidget;

QString PopupStyleSheet();

// Writes text as zero-terminated UTF-8 into a field of size bytes, cut at the last whole
// character that fits; nothing is written past the field.
void WriteUtf8Field(char *field, int size, const QString &text);

// Repeating 500 ms close test through the program's clock: while started, each tick asks the
// pop-up whether it may close. Stopping drops the ticks still pending.
class PopupCloseTimer
{
public:
    static constexpr int kIntervalMs = 500;
    PopupCloseTimer(QObject *owner, std::function<void()> tick);
    void start();
    void stop();
    bool isActive() const { return m_active; }

private:
    void arm();
    QObject *m_owner;
    std::function<void()> m_tick;
    quint64 m_generation = 0;
    bool m_active = false;
};

// True when the widget under the mouse cursor, or one of its parents, carries the accessible name
// (the pop-up itself, or one of its menus).
bool MouseOverAccessibleName(const QString &name);
