/*
 * Builds the widget for a menu entry in one of two layouts, chosen by which constructor ran:
 * m_iKind 0 for two texts, 1 for a picture. The constructors only store the content; the labels
 * come into being when createWidget is called.
 */
#include "apps/mixscope/widgets/MyWidgetAction.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
const char kHoverStyle[] = "QWidget:hover{background:rgb(154, 182, 205);}";
}

MyWidgetAction::MyWidgetAction(const QString &first, const QString &second, QObject *parent)
    : QWidgetAction(parent), m_strFirst(first), m_strSecond(second), m_iKind(0)
{
}

MyWidgetAction::MyWidgetAction(const QPixmap &picture, int width, int height, QObject *parent)
    : QWidgetAction(parent), m_Picture(picture), m_iPictureHeight(height), m_iPictureWidth(width), m_iKind(1)
{
}

MyWidgetAction::~MyWidgetAction()
{
    // The container may already have gone with its parent; the QPointer is then null and the
    // delete does nothing.
    delete m_pContainer.data();
}

QWidget *MyWidgetAction::createWidget(QWidget *parent)
{
    // A null result tells QWidgetAction that there is no custom widget.
    if (m_iKind != 0 && m_iKind != 1)
        return nullptr;
    // Each menu that shows the action gets its own container; the action deletes them all.
    m_pContainer = new QWidget(parent);
    m_pLayout = new QHBoxLayout(m_pContainer);
    if (m_iKind == 0) {
        m_pFirstLabel = new QLabel(m_strFirst, m_pContainer);
        m_pFirstLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_pFirstLabel->setFont(QFont("Arial", 9));
        m_pFirstLabel->setMinimumWidth(60);
        // Lets mouse events pass through the label to the container, so that the row reacts as one
        // piece.
        m_pFirstLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_pSecondLabel = new QLabel(m_strSecond, m_pContainer);
        m_pSecondLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        m_pSecondLabel->setFont(QFont("Arial", 7));
        m_pSecondLabel->setStyleSheet("color: gray;");
        m_pSecondLabel->setMinimumWidth(40);
        m_pSecondLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_pLayout->addWidget(m_pFirstLabel);
        m_pLayout->addWidget(m_pSecondLabel);
    } else {
        m_pLayout->setContentsMargins(2, 2, 2, 2);
        m_pFirstLabel = new QLabel(m_pContainer);
        m_pFirstLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The label takes the requested size, but the pixmap is not scaled to it.
        m_pFirstLabel->setFixedSize(m_iPictureWidth, m_iPictureHeight);
        m_pFirstLabel->setPixmap(m_Picture);
        m_pFirstLabel->resize(m_pFirstLabel->sizeHint());
        m_pLayout->addWidget(m_pFirstLabel);
    }
    m_pContainer->setStyleSheet(kHoverStyle);
    return m_pContainer;
}
