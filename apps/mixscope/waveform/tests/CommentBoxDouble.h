#pragma once
// A stand-in for the comment boxes: a widget with the signals and slots the view connects, that
// keeps what it was made with and asks its host what the real boxes ask.

#include "apps/mixscope/waveform/view/WaveformCommentBoxes.h"

#include <QWidget>

class CommentBoxDouble : public QWidget
{
    Q_OBJECT
public:
    CommentBoxDouble(LPCOMMENT_INFO record, const QRect &rect, CommentHost &host, QWidget *parent)
        : QWidget(parent), m_record(record), m_host(host)
    {
        setGeometry(rect);
    }
    LPCOMMENT_INFO m_record;
    CommentHost &m_host;
    int m_rangeChanges = 0;
    int m_fontRefreshes = 0;

    // As a box's own close button does.
    void AskToBeRemoved() { emit sig_CommentDelete(this); }
    void ChangeTitle() { emit sig_DataChanged(); }

signals:
    void sig_DataChanged();
    void sig_CommentDelete(QWidget *pWidget);

public slots:
    void onWfmAreaTSChanged() { ++m_rangeChanges; }
    void ApplyUserFont() { ++m_fontRefreshes; }
};
