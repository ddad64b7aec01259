/*
 * Lays a picture and a caption over each other in a translucent window whose size is fixed in the
 * constructor, while the view inside takes its size from the loaded picture. The caller passes
 * progress lines to ShowStartupText, which paints at once and holds the calling thread, so the
 * lines appear without an event loop running between them.
 */
#include "apps/mixscope/protocol/PAInitDlg.h"

#include "common/pictures/Pictures.h"
#include "core/seams/ProgramClock.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>

PAInitDlg::PAInitDlg(QWidget *parent)
    : QDialog(parent), m_StartupImg(new QGraphicsView(this)), m_StartupMsg(new QLabel(this))
{
    InitPictures();
    setObjectName(QStringLiteral("PAInitDlg"));
    setWindowTitle(tr("VKR Startup "));
    resize(638, 419);
    setFont(QFont(QStringLiteral("Arial")));
    setWindowOpacity(1.0);
    setWindowIcon(QIcon(QStringLiteral(":/icon/res/ZUV_AP.png")));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    m_StartupImg->setObjectName(QStringLiteral("m_StartupImg"));
    m_StartupImg->setGeometry(0, 0, 621, 361);
    QFont viewFont = m_StartupImg->font();
    viewFont.setPointSize(10);
    m_StartupImg->setFont(viewFont);
    m_StartupImg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_StartupImg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_StartupImg->setStyleSheet(QStringLiteral("background: transparent"));
    m_StartupImg->setFrameShape(QFrame::NoFrame);
    auto *scene = new QGraphicsScene(m_StartupImg);
    const QPixmap picture(QStringLiteral(":/image/res/Startup_ZUV.png"));
    scene->addPixmap(picture);
    m_StartupImg->setScene(scene);
    // This replaces the size set by setGeometry above, and the caption's place below is worked out
    // from it, so it must come first.
    m_StartupImg->resize(picture.width() + 10, picture.height() + 10);

    m_StartupMsg->setObjectName(QStringLiteral("m_StartupMsg"));
    m_StartupMsg->setFont(QFont(QStringLiteral("Arial"), 10));
    QPalette black = m_StartupMsg->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        black.setColor(g, QPalette::WindowText, Qt::black);
    m_StartupMsg->setPalette(black);
    const int w = m_StartupImg->width(), h = m_StartupImg->height();
    // A QRect built from two points includes both corners: the caption is w wide and 25 high, from
    // h - 40 to h - 16.
    m_StartupMsg->setGeometry(QRect(QPoint(10, h - 40), QPoint(w + 9, h - 16)));
    m_StartupMsg->setText(tr("Initialize..."));
}

QString PAInitDlg::startupText() const
{
    return m_StartupMsg->text();
}

int PAInitDlg::exec()
{
    return QDialog::exec();
}

void PAInitDlg::ShowStartupText(QString text)
{
    m_StartupMsg->setText(text);
    // setText only schedules a paint, which the sleep below would hold back.
    m_StartupMsg->repaint();
    programClock().sleepMs(kLineShownMs);
}

void PAInitDlg::keyPressEvent(QKeyEvent *event)
{
    // QDialog answers Escape with reject(), so the key must not reach it.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
