#pragma once
// The floating boxes of waveform comments: a note (title and text) and a picture (title and
// image), over a COMMENT_INFO record the waveform area owns. A box is pinned to its time (it
// follows zoom and scroll) or unpinned (it keeps its place and its time follows it), and draws
// the marker of its range while the area paints. Edits reach the record 500 ms after the last
// key, or at once on Return; texts are UTF-8, cut by bytes on a character boundary.

#include "apps/mixscope/waveform/view/WaveformCommentBoxes.h"

#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <cstdint>

class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QSizeGrip;
class QToolButton;
class QVBoxLayout;

// Marker colours by colour index (the label palette).
QColor CommentColor(int index);

// The first bytes of utf8 that fit maxBytes without splitting a character.
QByteArray CutUtf8(const QByteArray &utf8, int maxBytes);

class LaUserComment : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kEditDelayMs = 500;

    LaUserComment(LPCOMMENT_INFO pCmt, const QRect &rect, CommentHost &host, QWidget *pParent);

    LPCOMMENT_INFO Record() const { return m_pCmt; }
    // The record's range over rcData of the area (view times u64ViewStart..u64ViewEnd, content
    // offset iYOffset) and, while the box is shown, the arrow from the range to the box.
    void DrawMarker(QPainter *pPainter, LPCOMMENT_INFO pCmt, quint64 u64ViewStart, quint64 u64ViewEnd, int iYOffset,
                    QRect rcData, QWidget *pArea);
    // Writes the edits into the record now (the timer's end, Return, leaving the title).
    virtual void Commit();

signals:
    void sig_DataChanged();
    void sig_CommentDelete(QWidget *pWidget);

public slots:
    void onWfmAreaTSChanged();
    // Re-applies the environment font to the box's text widgets.
    virtual void ApplyUserFont() = 0;
    // (Re)starts the edit delay: Commit runs kEditDelayMs after the last call.
    void RestartEditTimer();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void enterEvent(QEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void PaintFrame(QPainter &p);

    // The title bar and title edit both boxes share; the derived form adds below.
    void BuildForm(int spacing, const char *objectName);
    void StoreGeometry(bool fUpdateTime);
    void TogglePin();
    void UpdatePinIcon();
    void HideBox();
    // A small button of the box with its picture, or the fallback text without one.
    static QToolButton *TitleButton(QWidget *parent, const char *name, const char *icon, const QString &fallback);
    static void DrawCommentArrow(QPainter *p, const QPoint &a, const QPoint &b);
    QWidget *AreaWidget() const;

    LPCOMMENT_INFO m_pCmt;
    QPoint m_ptPress;
    bool m_fDragging = false;
    CommentHost &m_host;
    QVBoxLayout *m_pLayout = nullptr;
    QToolButton *m_pDock = nullptr;
    QLineEdit *m_pTitle = nullptr;
    QSizeGrip *m_pGrip = nullptr;
    quint64 m_u64EditGeneration = 0;
};

class LaUserComment_Text : public LaUserComment
{
    Q_OBJECT
public:
    LaUserComment_Text(LPCOMMENT_INFO pCmt, const QRect &rect, CommentHost &host, QWidget *pParent);
    void ApplyUserFont() override;
    void Commit() override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QPlainTextEdit *m_pDescription = nullptr;
};

class LaUserComment_Pic : public LaUserComment
{
    Q_OBJECT
public:
    LaUserComment_Pic(LPCOMMENT_INFO pCmt, const QRect &rect, CommentHost &host, QWidget *pParent);
    void ApplyUserFont() override;
    bool HasPicture() const { return !m_fNoPicture; }
    const QPixmap &Picture() const { return m_Picture; }
    // Asks for a picture through the file-dialog seam and keeps it as PNG.
    void ChoosePicture();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    void LoadPicture();

    QWidget *m_pDraw = nullptr;
    QPixmap m_Picture;
    bool m_fNoPicture = true;
};

// Registers both boxes' makers with the waveform view.
void RegisterCommentBoxes();
