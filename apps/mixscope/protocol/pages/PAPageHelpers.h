#pragma once
// Small services of the protocol settings and filter pages.

#include <QWidget>

#include <cstdint>

// The mode a protocol's settings page hands its channel picker (cChannelWidget::Init); 0 for an
// id without one.
int PAChannelWidgetMode(uint32_t protocolId);
// Channel ports times channels per port of the page's device (the slot the session stored
// before it created the page); 0 when the run time cannot tell.
int PAPageChannelCount();
// Orders a range: first <= second afterwards.
void PASortPair(int &first, int &second);

// The analyser's configuration pages.
class cPACfgCommon : public QWidget
{
    Q_OBJECT
public:
    explicit cPACfgCommon(QWidget *parent = nullptr) : QWidget(parent) {}
    // The configuration pages' slider groove, or the plain style.
    void SetSliderStyle(bool plain);
    static const char kSliderStyle[];
};
