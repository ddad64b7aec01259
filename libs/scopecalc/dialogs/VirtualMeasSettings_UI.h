// The base of the 29 per-type measurement settings pages that the picker and the edit dialog
// embed: the three operations the hosts call, the threshold texts and menu, the channel icons,
// and the steps every page repeats (channel lists, loading and storing a source, a threshold
// button's menu slot, the hidden time-range group).
#pragma once

#include "common/scope/AnalysisItems.h"
#include "common/scope/CtrlPanelParam.h"

#include <QCoreApplication>
#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <initializer_list>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QSpinBox;
class QToolButton;
class QVBoxLayout;

class VirtualMeasSettings_UI : public QWidget
{
    Q_OBJECT
public:
    VirtualMeasSettings_UI(QFont font, _OneMeasureSettings *settings, CtrlPanelParam *param, QWidget *parent);

    virtual bool LoadSettings(_OneMeasureSettings *settings) = 0;
    virtual bool SaveSettings(_OneMeasureSettings *settings) = 0;
    virtual void SetTimeRangeVisible(bool visible) = 0;

    // Validates a threshold text ("50%", "1.25V", "250mV", "2KV"); stores where the pointers are set.
    static bool ParseThreshold(const QString &text, double *value, int *inVolts);
    // The button text of a stored level: "1.5V" in volts, else whole percent ("29%").
    static QString ThresholdText(double value, int inVolts);
    QMenu *CreateStdThresMenu(QToolButton *button);
    static QString StdThresText(int data);
    static QPixmap CreateChannelPixmap(bool on, const QColor &color);

protected:
    // "Channel %1" per channel of the record, with its icon.
    static void FillChannelList(QComboBox *box, const CtrlPanelParam *param);
    static void SelectChannel(QComboBox *box, int source);
    // An empty list keeps the source as the entry held it.
    static void StoreChannel(const QComboBox *box, int32_t *source);
    static void StoreThreshold(const QToolButton *button, double *value, int32_t *inVolts);
    // The threshold menu on a button with its starting text; the slot is the page's own.
    QMenu *InitThreshold(QToolButton *button, const char *startText);
    // The threshold slot's work on its own button.
    void ThresholdTriggered(QToolButton *button, QAction *action);
    // Time range: disabled, unchecked when the entry's is off; stored off with both ends -1.
    static void LoadTimeRange(QGroupBox *group, const _OneMeasureSettings *settings);
    static void StoreTimeRange(const QGroupBox *group, _OneMeasureSettings *settings);

    QFont m_font;
};

// The widgets of the form parts the pages share.
struct MeasTimeRangeForm
{
    Q_DECLARE_TR_FUNCTIONS(MeasTimeRangeForm)
public:
    QGroupBox *gbTimeRange = nullptr;
    QLabel *label_3 = nullptr;
    QSpinBox *spStart = nullptr;
    QLabel *label_4 = nullptr;
    QSpinBox *spEnd = nullptr;
    QLabel *lbTimeUnit = nullptr;
    void build(QWidget *page, QVBoxLayout *outer);
    void applyFont(const QFont &font);
};

// A threshold row: label, tool button with instant pop-up, spacer.
struct MeasThresholdRow
{
    QLabel *label = nullptr;
    QToolButton *button = nullptr;
};

class QCheckBox;
class QRadioButton;

namespace MeasForm {
QFont ArialPt(int points);
QComboBox *ChannelBox(QWidget *parent, const char *name, int minWidth = 250);
QToolButton *ThresholdButton(QWidget *parent, const char *name);
QLabel *Label(QWidget *parent, const char *name, const QString &text);
QCheckBox *AllWaveBox(QWidget *parent, const QString &text);
QRadioButton *Radio(QWidget *parent, const char *name, const QString &text);
// A source group: the titled box, its layout (margins 6, 6, 0, 6) and the channel row.
struct SourceGroup
{
    QGroupBox *group = nullptr;
    QVBoxLayout *layout = nullptr;
    QComboBox *channel = nullptr;
};
SourceGroup BuildSource(QWidget *page, const char *groupName, const QString &title, const char *layoutName,
                        const char *rowName, const char *channelName, int minWidth = 250);
// A row of a label, a threshold button and a spacer (stretch 1, 1, 2), added to the layout.
MeasThresholdRow AddThresholdRow(QWidget *parent, QVBoxLayout *layout, const char *rowName, const char *labelName,
                                 const QString &text, const char *buttonName);
// Checks `which` among the group's buttons, or none when it is null.
void CheckRadio(std::initializer_list<QRadioButton *> group, QRadioButton *which);
} // namespace MeasForm
