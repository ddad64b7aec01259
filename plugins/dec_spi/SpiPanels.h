#pragma once
// The four panels of the SPI settings dialog, one per mode, and their timing picture. The main
// dialog talks to them through CSpiVFunction.

#include "common/plugin/PluginContract.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class CSpiVFunction
{
public:
    virtual ~CSpiVFunction() = default;
    virtual void LoadFromBlock() = 0;             // controls from the settings block
    virtual void WriteDefaults() = 0;             // the panel's default controls
    virtual void StoreToBlock(_PLUGINCFG *cfg) = 0; // controls into a settings block (OK)
    virtual void SetExternalClock(bool on) = 0;
    virtual void SetDataValid(int delay) = 0;     // redraws the timing picture
};

// The timing picture of a panel: CS, SCK and the data rows with the sampling point.
class SpiTimingPicture : public QWidget
{
    Q_OBJECT
public:
    enum Rows { kOneLine, kCycle, kTwoLines };
    explicit SpiTimingPicture(QWidget *parent = nullptr);
    void Set(bool chipSelect, bool csActiveLow, Rows rows, bool dataFalling, bool sdoFalling, int delay);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_chipSelect = false, m_csActiveLow = true, m_dataFalling = false, m_sdoFalling = false;
    Rows m_rows = kOneLine;
    int m_delay = 0;
};

// Shared parts of the panels: channel spins with their labels, edge combos, the length and
// guard-time edits and the unit button.
class SpiPanelBase : public QWidget, public CSpiVFunction
{
    Q_OBJECT
public:
    SpiPanelBase(const _PLUGINCFG *cfg, QWidget *parent);
    void SetExternalClock(bool on) override;
    void SetDataValid(int delay) override;

    QSpinBox *Spin(int id) const;
    QComboBox *Combo(int id) const;
    QLineEdit *Edit(int id) const;
    QCheckBox *Check(int id) const;
    QPushButton *UnitButton() const { return m_unit; }
    SpiTimingPicture *Picture() const { return m_picture; }
    int UnitIndex() const { return m_unitIndex; }

protected:
    QSpinBox *addSpin(int id, const QString &title);
    QComboBox *addCombo(int id, const QString &title, const QStringList &items);
    QLineEdit *addEdit(int id, const QString &title);
    QCheckBox *addCheck(int id, const QString &title);
    void addGuard();
    void finish();
    void setUnit(int index);
    virtual void redraw() = 0;
    // Enables the three length edits while the cycle check is on.
    void updateCycle(QCheckBox *check, const QList<int> &edits);

    const _PLUGINCFG *m_cfg;
    bool m_external = false;
    int m_delay = 0;
    int m_unitIndex = 0;
    QPushButton *m_unit = nullptr;
    SpiTimingPicture *m_picture;
    class QGridLayout *m_grid;
    int m_row = 0;
};

class cJxDlgSPI4Wire : public SpiPanelBase
{
    Q_OBJECT
public:
    explicit cJxDlgSPI4Wire(const _PLUGINCFG *cfg, QWidget *parent = nullptr);
    void LoadFromBlock() override;
    void WriteDefaults() override;
    void StoreToBlock(_PLUGINCFG *cfg) override;
    void SetExternalClock(bool on) override;

protected:
    void redraw() override;
};

class cJxDlgSPI3WireSS : public SpiPanelBase
{
    Q_OBJECT
public:
    explicit cJxDlgSPI3WireSS(const _PLUGINCFG *cfg, QWidget *parent = nullptr);
    void LoadFromBlock() override;
    void WriteDefaults() override;
    void StoreToBlock(_PLUGINCFG *cfg) override;

protected:
    void redraw() override;
};

class cJxDlgSPI3Wire : public SpiPanelBase
{
    Q_OBJECT
public:
    explicit cJxDlgSPI3Wire(const _PLUGINCFG *cfg, QWidget *parent = nullptr);
    void LoadFromBlock() override;
    void WriteDefaults() override;
    void StoreToBlock(_PLUGINCFG *cfg) override;
    void SetExternalClock(bool on) override;

protected:
    void redraw() override;
};

class cJxDlgSPI2Wire : public SpiPanelBase
{
    Q_OBJECT
public:
    explicit cJxDlgSPI2Wire(const _PLUGINCFG *cfg, QWidget *parent = nullptr);
    void LoadFromBlock() override;
    void WriteDefaults() override;
    void StoreToBlock(_PLUGINCFG *cfg) override;

protected:
    void redraw() override;
};
