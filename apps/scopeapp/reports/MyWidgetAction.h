#pragma once
// A menu entry that shows a picture instead of a text (the language menu's flags): the picture
// sits in a label that lets the mouse through, so a click anywhere on the entry triggers it,
// inside a small container that the hover highlights.

#include <QPixmap>
#include <QPointer>
#include <QWidgetAction>

class QHBoxLayout;
class QLabel;

class MyWidgetAction : public QWidgetAction
{
    Q_OBJECT
public:
    MyWidgetAction(const QPixmap &picture, int width, int height, QObject *parent = nullptr);

    // The container last made for a menu, null before.
    QWidget *container() const { return m_container; }
    QLabel *pictureLabel() const { return m_label; }

protected:
    QWidget *createWidget(QWidget *parent) override;

private:
    QPixmap m_picture;
    int32_t m_width, m_height;
    QPointer<QWidget> m_container;
    QHBoxLayout *m_layout = nullptr;
    QLabel *m_label = nullptr;
};
