#pragma once
// The settings dialog of the X-Y view: the mode (XY or IQ), the bits per axis with the channels
// they take, the alpha value and the colour of the figure. It has no Default button.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QComboBox;
class QLabel;
class QSpinBox;
class CColorPicker;

class XyDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit XyDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QComboBox *Mode() const { return m_mode; }
    QSpinBox *BitsBox() const { return m_bits; }
    QLabel *XText() const { return m_x; }
    QLabel *YText() const { return m_y; }
    QComboBox *Alpha() const { return m_alpha; }
    CColorPicker *Colour() const { return m_colour; }

public slots:
    void OnDefault() override {}

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void updateTexts();
    int maxBits() const;

    QComboBox *m_mode;
    QSpinBox *m_bits;
    QLabel *m_x, *m_y;
    QComboBox *m_alpha;
    CColorPicker *m_colour;
};
