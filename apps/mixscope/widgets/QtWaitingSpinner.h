#pragma once
// The animated "working" ring: one bright spoke, the ones behind it fading, advancing one spoke
// per tick.

#include <QColor>
#include <QWidget>

class QTimer;

class QtWaitingSpinner : public QWidget
{
    Q_OBJECT
public:
    explicit QtWaitingSpinner(QWidget *parent = nullptr);

    // Counts below 1 are refused (they would divide the tick by zero); the old value stays.
    void setSpokeCount(int count);
    void setTurnsPerSecond(int turns);
    void setSpokeLength(int length);
    void setSpokeWidth(int width);
    void setHubRadius(int radius);
    // Clamped to 0-100 percent.
    void setCornerRoundness(double percent);
    void setTrailFloorOpacity(double percent);
    void setTrailFadePercent(double percent);
    void setSpinnerColor(const QColor &color);

    int spokeCount() const { return m_iSpokeCount; }
    int turnsPerSecond() const { return m_iTurnsPerSecond; }
    double cornerRoundness() const { return m_dbCornerRoundness; }
    int currentSpoke() const { return m_iCurrentSpoke; }
    bool isSpinning() const;
    int tickInterval() const;

    // The colour of the spoke `distance` places behind the bright one.
    static QColor SpokeColor(int distance, int spokes, double trailFadePercent, double floorPercent,
                             const QColor &base);

public slots:
    void start();
    void stop();
    void rotate();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void UpdateInterval();
    void UpdateSize();

    QColor m_Color{0, 0, 0};
    double m_dbCornerRoundness = 70;
    double m_dbTrailFloorOpacity = 15;
    double m_dbTrailFade = 70;
    int m_iTurnsPerSecond = 1;
    int m_iSpokeCount = 12;
    int m_iSpokeLength = 15;
    int m_iSpokeWidth = 5;
    int m_iHubRadius = 10;
    QTimer *m_pTimer;
    int m_iCurrentSpoke = 0;
};
