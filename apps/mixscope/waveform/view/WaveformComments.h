#pragma once
// The user comments of one waveform view: adding a text or picture comment, its box, menu,
// colours, showing, going to and deleting, and their markers over the waveform. The view owns it
// and keeps the comment records and boxes.

#include "apps/mixscope/waveform/view/WaveformPart.h"

class WaveformComments : public WaveformPart
{
public:
    using WaveformPart::WaveformPart;

    int64_t CommentTimeAtX(int x) const;
    int CommentXAtTime(int64_t t) const;
    void CommentRepaint();
    QWidget * CommentParent();
    void DrawComments(QPainter *p, int x, int y, int w, int h, quint64 viewStart, quint64 viewEnd, int yOffset);
    void ConnectCommentBox(QWidget *box);
    void RefreshCommentFonts();
    void onCommentAdd();
    void onFinishAddComment();
    void MakeCommentBox(LPCOMMENT_INFO pCmt, QRect rect, int iCmtIdx, const char *title);
    void onFinishAddCommentText(LPCOMMENT_INFO pCmt, QRect rect, int iCmtIdx);
    void onFinishAddCommentPic(LPCOMMENT_INFO pCmt, QRect rect, int iCmtIdx);
    void onReloadUserCommentMenu();
    void onCreateCommentColorSelector(QMenu *pMenu, int iIndex);
    int SenderCommentIndex() const;
    void onCommentColorChange(QAction *pAction);
    void onCommentShowHide();
    void onCommentGoto();
    void onCommentDelete();
    void onDelUserComment(QWidget *pWidget);
    void onDelAllUserComment();
    void FreeAllComments();
};
