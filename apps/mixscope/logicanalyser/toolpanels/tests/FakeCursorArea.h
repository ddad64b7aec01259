#pragma once
// A waveform view's cursor searches as the cursor-move panel reaches them, in place of the real
// view: each request is recorded and moves the requested cursors to the successive hits of a
// fixed list of times, from the reference cursor's position in the requested direction.

#include "common/labels/CHINFO.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <array>
#include <vector>

class FakeCursorArea : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QString kind;
        int ref, cursor, count;
        bool right;
        QVariantList args;   // the request's own arguments, in order
    };

    std::vector<quint64> hits;   // ascending
    std::array<quint64, 26> pos{};
    std::array<bool, 26> exists{};
    std::vector<Request> requests;

    void DragCursor(int cursor, quint64 t)
    {
        pos[size_t(cursor)] = t;
        exists[size_t(cursor)] = true;
        emit sig_CursorMoved_WithIdx(cursor);
    }
    void ChangeLabels() { emit sig_LabelUpdate(nullptr, 0, nullptr); }

signals:
    void sig_LabelUpdate(LPCHINFO lpChInfo, int iLabelCount, LPCHINFO lpBackup);
    void sig_CursorMoved_WithIdx(int iCursorIdx);

public slots:
    void onCursorMoveByEdge(int ref, int cursor, int count, bool right, int channel, int edgeCount, int edgeType)
    {
        Take("edge", ref, cursor, count, right, {channel, edgeCount, edgeType});
    }
    void onCursorMoveByTime(int ref, int cursor, int count, bool right, qulonglong step)
    {
        Take("time", ref, cursor, count, right, {step});
    }
    void onCursorMoveByValueMatch(int ref, int cursor, int count, bool right, int label, qulonglong value,
                                  qulonglong mask)
    {
        Take("value", ref, cursor, count, right, {label, value, mask});
    }
    void onCursorMoveByTextMatch(int ref, int cursor, int count, bool right, int label, QString text)
    {
        Take("text", ref, cursor, count, right, {label, text});
    }
    void onCursorMoveByPulseWidth(int ref, int cursor, int count, bool right, int label, int type, int condition,
                                  qlonglong t1, qlonglong t2)
    {
        Take("pulse", ref, cursor, count, right, {label, type, condition, t1, t2});
    }

private:
    void Take(const char *kind, int ref, int cursor, int count, bool right, QVariantList args)
    {
        requests.push_back({QString::fromLatin1(kind), ref, cursor, count, right, args});
        quint64 at = ref >= 0 && ref < 26 && exists[size_t(ref)] ? pos[size_t(ref)] : 0;
        for (int k = 0; k < count && cursor + k < 26; ++k) {
            bool found = false;
            if (right) {
                for (quint64 h : hits)
                    if (h > at) {
                        at = h;
                        found = true;
                        break;
                    }
            } else {
                for (auto it = hits.rbegin(); it != hits.rend(); ++it)
                    if (*it < at) {
                        at = *it;
                        found = true;
                        break;
                    }
            }
            if (!found)
                return;   // the view would say the search reached the end
            pos[size_t(cursor + k)] = at;
            exists[size_t(cursor + k)] = true;
        }
    }
};
