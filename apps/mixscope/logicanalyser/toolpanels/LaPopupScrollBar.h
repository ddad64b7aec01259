#pragma once
// The toolbar's threshold pop-up: two sliders, one per group of eight logic channels, each
// with a read-only field showing its value, and a note on the ports whose thresholds the
// protocols fix.

#include "apps/mixscope/subwindow/toolbar/ToolBarPanels.h"

#include <QString>

class QLabel;
class QLineEdit;
class QSlider;

class LaPopupScrollBar : public ToolBarThresholdPopup
{
    Q_OBJECT
public:
    explicit LaPopupScrollBar(QWidget *parent = nullptr);

    // The scale of both sliders: a position p stands for p * step + offset, never above
    // maximum. format is filled with the value ("%1 V"); empty shows the bare number.
    void SetScale(double maximum, double offset, double step, int decimals, const QString &format);

    void ShowSecondRow(bool show);
    double GetValue1() const;
    double GetValue2() const;

    double GetGroupValue(int group) const override { return group == 0 ? GetValue1() : GetValue2(); }
    void SetSecondGroupVisible(bool visible) override { ShowSecondRow(visible); }

public slots:
    void on_slSlider_sliderMoved(int position);
    void on_slSlider_valueChanged(int value);
    void on_slSlider2_sliderMoved(int position);
    void on_slSlider2_valueChanged(int value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void BuildForm();
    void ApplyRoundMask();
    double ValueAt(int position) const;
    QString ValueText(double value) const;
    void ShowPosition(QLineEdit *field, int position);

    QLabel *labelPod1 = nullptr;
    QSlider *slSlider = nullptr;
    QLineEdit *edValue = nullptr;
    QLabel *lbUnit = nullptr;
    QLabel *labelPod2 = nullptr;
    QSlider *slSlider2 = nullptr;
    QLineEdit *edValue2 = nullptr;
    QLabel *lbUnit2 = nullptr;
    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;

    double m_dMax = 0.0;
    double m_dOffset = 0.0;
    double m_dStep = 0.0;
    int m_nDecimals = 0;
    QString m_strValueFormat;
    QString m_strUnused;
};
