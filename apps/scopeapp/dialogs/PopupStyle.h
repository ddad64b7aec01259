#pragma once
// The look the channel, demo-generator and reference pop-ups share, the half-second close test
// they run while the mouse is away, and the label field they write.

#include <QObject>

#include <functional>
#include <QString>

#include <cstdint>

class QToolButton;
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
    // Starts with another interval (the 3 s wait after a menu closes); start() returns to 500 ms.
    void start(int intervalMs);
    void stop();
    bool isActive() const { return m_active; }

private:
    void arm();
    QObject *m_owner;
    std::function<void()> m_tick;
    quint64 m_generation = 0;
    bool m_active = false;
    int m_intervalMs = kIntervalMs;
};

// True when the widget under the mouse cursor, or one of its parents, carries the accessible name
// (the pop-up itself, or one of its menus).
bool MouseOverAccessibleName(const QString &name);

// The display-position row of the channel and reference pop-ups for a window layout 0-7 (any
// other counts as 0): which of the six buttons show, their pictures, and the one checked for each
// window whose bit is set in mask. The label and the line above show with more than one window.
struct DisplayPositionRow
{
    QWidget *label;
    QWidget *line;
    QToolButton *pos1, *pos2, *pos3, *pos4, *pos3_2, *pos4_2;
};
void ShowDisplayPositions(const DisplayPositionRow &row, int layout, uint32_t mask);
// Hides the whole row (a reference without a waveform).
void HideDisplayPositions(const DisplayPositionRow &row);
