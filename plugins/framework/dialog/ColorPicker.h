#pragma once
// The 16 record colours of every decoder (COLORREF 0x00BBGGRR) and the combo box that offers
// them in the settings dialogs. The lookups are static: DataConv and the report read them
// without creating a widget.

#include "common/plugin/PluginContract.h"

#include <QComboBox>

#include <cstdint>
#include <string>

class CColorPicker : public QComboBox
{
    Q_OBJECT
public:
    explicit CColorPicker(QWidget *parent = nullptr);

    // Fills the list with the 16 colours and selects the first; returns 1.
    int InitItems();
    static uint32_t GetColor(int index);     // fill colour, 0 outside 0..15
    static uint32_t GetTextColor(int index); // text colour, 0 outside 0..15
    // A COLORREF as a Qt colour.
    static QColor ToQColor(uint32_t colorref);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The label a dialog shows for capture channel n: " A7" port style, " DSO 1" or " CH 0" (from
// _PLUGINCFG offset 156). A string of the caller's: a buffer of the library's own would need
// thread-local storage in every plug-in, one more dynamic TLS module per library loaded.
std::string InputChannelLabel(const _PLUGINCFG *cfg, int32_t channel);
