#pragma once
// The diagram's "Trigger" target: an icon, a caption and a close cross that clears every
// trigger mark.

#include <QPushButton>

struct ClauseDialogLook;

class cJxClosableBtn : public QPushButton
{
    Q_OBJECT

public:
    cJxClosableBtn(const QString &iconPath, int iconWidth, int iconHeight, QWidget *parent = nullptr);

    // The square from (width - 10, 2) to (width - 4, 8), both ends included.
    bool HitCloseCross(const QPoint &point) const;
    // Where the last release happened, so that the clicked() handler can tell the cross apart.
    QPoint LastReleasePos() const { return m_lastRelease; }
    // Whether the pointer is over the button (hover fill, also under the offscreen platform).
    bool IsPointerInside() const { return m_fInside; }
    // The colours it paints with; the analyser's when none is set. Not owned.
    void SetLook(const ClauseDialogLook *look) { m_pLook = look; }

    QString m_strIcon;
    int m_iIconWidth;
    int m_iIconHeight;

signals:
    void sig_Touched(QWidget *pWidget);
    void sig_CloseClicked(QWidget *pWidget);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint m_lastRelease{-1, -1};
    bool m_fInside = false;
    const ClauseDialogLook *m_pLook = nullptr;
};
