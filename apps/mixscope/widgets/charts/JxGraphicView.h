#pragma once
// One chart panel of the protocol-analyser window's graph display: up to eight series against a
// shared x axis in picoseconds, a row of hide buttons in the series' colours, and a settings
// button. Four view modes (all, newest points, newest period, a window of the user's), a
// repaint every refresh interval while data streams in, panning with a fling that coasts on a
// 50 ms timer, and wheel zoom about the mouse.

#include "apps/mixscope/widgets/charts/GraphLineSetting.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>

class GraphSeries;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
struct GraphLineRecord;
struct GraphViewRecord;

class JxGraphicView : public QWidget
{
    Q_OBJECT

public:
    explicit JxGraphicView(QWidget *parent = nullptr);
    ~JxGraphicView() override;

    void SetUnitTexts(const QString &yUnit, const QString &xUnit);
    void SetRefreshInterval(int ms);
    // False when the series is attached already. The series stays the caller's.
    bool AttachSeries(GraphSeries *series);
    bool SetLineSetting(int index, const QColor &color, int width, int flag);
    // The user range is on exactly when the two values differ.
    void SetYRange(double yMin, double yMax);
    void ShowLastPoints(quint64 n);
    // Newest period of the span now shown; the refresh starts again.
    void ShowLatestPeriod();

    // The view's part of the saved chart data.
    void FillStateRecord(GraphViewRecord &record) const;
    void FillLineRecord(int index, GraphLineRecord &record) const;
    // lines: one record per attached series, in attach order (fewer leave the rest alone).
    void RestoreState(const GraphViewRecord &record, const GraphLineRecord *lines, int count);

    int ViewMode() const { return m_iViewMode; }
    quint64 PointCount() const { return m_u64Points; }
    quint64 Period() const { return m_u64Period; }
    quint64 XStart() const { return m_u64XStart; }
    quint64 XEnd() const { return m_u64XEnd; }
    bool IsUserRange() const { return m_fUserRange; }
    double UserYMin() const { return m_dbYMin; }
    double UserYMax() const { return m_dbYMax; }
    // The y range of the last paint.
    double ShownYMin() const { return m_dbShownYMin; }
    double ShownYMax() const { return m_dbShownYMax; }
    QString YUnit() const { return m_strYUnit; }
    QString XUnit() const { return m_strXUnit; }
    int SeriesCount() const { return m_series.size(); }
    GraphSeries *Series(int index) const { return m_series.value(index); }
    GraphLineSetting LineSetting(int index) const { return m_lines.value(index); }
    QPushButton *HideButton(int index) const { return m_hideButtons.value(index); }
    bool IsRefreshing() const { return m_refreshTimer.isActive(); }
    bool IsFlinging() const { return m_flingTimer.isActive(); }
    // The plot area, in this view's coordinates, for painting and mouse hit tests.
    QRect PlotRect() const;

public slots:
    void on_bnSettingClicked();
    void onNewtonTimer();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void BuildForm();
    bool IsShown(int index) const;
    // The x window and the y range of the mode, before the steps all modes share.
    void ModeWindow(quint64 &xStart, quint64 &xEnd, double &yMin, double &yMax);
    // Smallest first x and largest last x over all series.
    void DataExtent(qint64 &lowest, qint64 &highest) const;
    void SetCentre(qint64 centre, qint64 half);
    qint32 Elapsed() const;
    void RenewIcons();

    // Form
    QVBoxLayout *verticalLayout = nullptr;
    QFrame *frame = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QHBoxLayout *hboxHeader = nullptr;
    QHBoxLayout *hboxCheckBox = nullptr;
    QToolButton *pbSetting = nullptr;
    QGridLayout *gridLayout = nullptr;
    QWidget *wdGraphic = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QLabel *lbYAxisUnit_Max = nullptr;
    QLabel *lbYAxisUnit_Min = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *lbXAxisUnit_Min = nullptr;
    QLabel *lbXAxisUnit_Max = nullptr;
    QWidget *wdZoomWindow = nullptr;

    qint32 m_iViewMode = 0;
    quint64 m_u64Points = 1;
    quint64 m_u64Period = 1;
    quint64 m_u64XStart = 0;
    quint64 m_u64XEnd = 0;
    double m_dbYMin = 0.0;
    double m_dbYMax = 0.0;
    bool m_fUserRange = false;
    double m_dbShownYMin = 0.0;
    double m_dbShownYMax = 0.0;

    QList<GraphSeries *> m_series;
    QList<QPushButton *> m_hideButtons;
    QList<GraphLineSetting> m_lines;
    QString m_strXUnit;
    QString m_strYUnit;

    QTimer m_refreshTimer;
    QTimer m_flingTimer;

    bool m_fDragging = false;
    qint64 m_i64ClockStart = 0; // the program clock at the press
    qint32 m_iPressTime = 0;
    qint32 m_iReleaseTime = 0;
    qint32 m_iLastMoveTime = 0;
    QPoint m_pressPos;
    QPoint m_releasePos;
    QPoint m_currentPos;
    QPoint m_previousPos;
    double m_dbFlingSpeed = 0.0;     // pixels per millisecond
    double m_dbFlingDirection = 0.0; // 1.0 when the drag went leftwards
    double m_dbFlingTerm = 0.0;
    double m_dbFlingDecrement = 0.0005;
};
