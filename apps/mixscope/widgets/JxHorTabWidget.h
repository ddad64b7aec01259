#pragma once
// A tab widget whose titles stand one above the other in a column on its left, 30 pixels a row.

#include <QColor>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class JxHorTabWidget : public QWidget
{
    Q_OBJECT
public:
    explicit JxHorTabWidget(QWidget *parent = nullptr);

    // Appends a titled page (the widget takes it as a child) and returns its index.
    int addTab(const QString &title, QWidget *page);
    // Width of the title column in pixels.
    void setTabColumnWidth(int width);
    void setColorScheme(bool alternate);
    // An index past the last page changes nothing.
    void setCurrentIndex(int index);
    int currentIndex() const { return m_iCurrent; }
    int count() const { return m_Pages.size(); }
    QColor backgroundColor() const { return m_Background; }
    QColor columnColor() const { return m_Column; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static constexpr int kRowHeight = 30;

    QStringList m_Titles;
    QList<QPointer<QWidget>> m_Pages;
    int m_iCurrent = 0;
    int m_iColumnWidth = 0;
    QColor m_Background{Qt::white};
    QColor m_Column{Qt::lightGray};
};
