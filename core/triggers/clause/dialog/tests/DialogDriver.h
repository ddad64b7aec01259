#pragma once
// Driving the clause dialog's widgets the way a user does: the pointer enters a box (the
// dialog shows that box's objects), presses and releases on it; and reading the record back.

#include "common/triggers/ClauseTrigRecord.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <cstring>
#include <vector>

class PointerDriver
{
public:
    // The pointer leaves the widget it was over and enters this one.
    void Enter(QWidget *widget)
    {
        if (m_over && m_over != widget) {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(m_over, &leave);
        }
        if (m_over != widget) {
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(widget, &enter);
        }
        m_over = widget;
    }
    void Click(QWidget *widget, QPoint at = QPoint(-1, -1))
    {
        Enter(widget);
        if (at.x() < 0)
            at = QPoint(widget->width() / 3, widget->height() / 2);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    }

private:
    QPointer<QWidget> m_over;
};

inline jx::triggers::ClauseTrigRecord FreshRecord(uint64_t sampleRate)
{
    jx::triggers::ClauseTrigRecord record;
    std::memset(&record, 0x5A, sizeof record);
    record.sampleRate = sampleRate;
    jx::triggers::ResetClauseTrigRecord(record);
    return record;
}

inline std::vector<uint8_t> RecordBytes(const jx::triggers::ClauseTrigRecord &record, size_t offset, size_t count)
{
    const uint8_t *bytes = jx::triggers::RecordBytes(record) + offset;
    return std::vector<uint8_t>(bytes, bytes + count);
}
