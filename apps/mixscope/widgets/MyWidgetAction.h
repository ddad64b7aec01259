#pragma once
// A menu entry drawn by a small widget: a name with a dimmed second text, or a picture of a
// given size. The whole row highlights under the mouse.

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidgetAction>

class QHBoxLayout;
class QLabel;

class MyWidgetAction : public QWidgetAction
{
    Q_OBJECT
public:
    MyWidgetAction(const QString &first, const QString &second, QObject *parent = nullptr);
    MyWidgetAction(const QPixmap &picture, int width, int height, QObject *parent = nullptr);
    ~MyWidgetAction() override;

    int Kind() const { return m_iKind; }

protected:
    QWidget *createWidget(QWidget *parent) override;

private:
    QString m_strFirst;
    QString m_strSecond;
    QPixmap m_Picture;
    QHBoxLayout *m_pLayout = nullptr;
    QPointer<QWidget> m_pContainer;
    QLabel *m_pFirstLabel = nullptr;
    QLabel *m_pSecondLabel = nullptr;
    int m_iPictureHeight = 0;
    int m_iPictureWidth = 0;
    int m_iKind = 0;
};
