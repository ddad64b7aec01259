#pragma once
// Base of the operating-mode dialog's pages: each page edits the part of the mode settings of a
// parameter block that belongs to its mode. SettingOK stores the page's controls into the
// block, SettingDefault puts the controls (never the block) to their defaults.

#include <QWidget>

#include <cstdint>

class QSlider;

class cPACfgCommon : public QWidget
{
    Q_OBJECT
public:
    static const char kSliderStyle[];

    explicit cPACfgCommon(uint8_t *block = nullptr, QWidget *parent = nullptr) : QWidget(parent), m_pBlock(block) {}

public slots:
    virtual void SettingOK() = 0;
    virtual void SettingDefault() = 0;

public:
    // The pages that limit the device memory name the device's family on their check box.
    virtual void SetDeviceMemoryText(const char *name);
    // A switched-off limit's slider gets a grey groove; a switched-on one the plain style.
    static void SetSliderStyle(QSlider *slider, bool enabled);

protected:
    uint8_t *m_pBlock;   // the parameter block the page edits (not owned)
};
