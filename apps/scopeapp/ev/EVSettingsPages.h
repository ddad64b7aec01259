// The four kinds of page the EV settings wizard walks through for a bus (General, Trigger,
// Decode, Validation) and what several buses' pages share: the source-channel entries, the
// channel mark, the probe hint, the packet trigger's channel rule, and the collapsible limit
// groups of the Validation pages. Each bus's pages derive from these; the wizard knows only
// the bases.
#pragma once

#include "common/scope/ev/EvSettings.h"

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <initializer_list>

class EVTable;
class QAbstractButton;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QHBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QScrollArea;
class VirtualEVStruct;

// The start of a page's form: its object name, size, font "Arial" and window title, and the
// top-to-bottom layout the form fills.
QVBoxLayout *EVFormTop(QWidget *page, const char *name, int width, int height, const QString &title);

// The named parts the pages' forms are built of: a label, a list at least the width wide with
// 16-pixel icons, and a pattern entry 80 wide.
QLabel *EVNamedLabel(QWidget *parent, const char *name, const QString &text);
QComboBox *EVNamedCombo(QWidget *parent, const char *name, int width);
QLineEdit *EVNamedPatternEdit(QWidget *parent, const char *name);
// The overwrite row several Decode and Trigger forms carry (wdOverwrite, without margins): the red
// notice lbOverwrite and the buttons btnOverwrite and btnCancel, which no page gives an action,
// then a stretch. Its texts go through the page's translation context.
QWidget *EVOverwriteRow(QWidget *page, const char *context);

// The channel group of a two-line bus's General page, in the order the page's focus walks it: per
// line its name (lbSCL, lbSDA), source list (cbSCL, cbSDA, at least 140 wide), the probe text
// (label_2, label_3) and probe list (cbProbe_SCL, cbProbe_SDA, at least 80 wide) and the probe's
// picture (lbSCLPic, lbSDAPic), on a grid without a bottom margin whose sixth column stretches.
struct EVTwoLineChannels
{
    QGroupBox *group;
    QVBoxLayout *inner;
    QGridLayout *grid;
    QLabel *name[2];
    QComboBox *source[2];
    QComboBox *probe[2];
    QLabel *picture[2];

    // The lists and pictures into the page's members, first line then second.
    void hand(QComboBox *&firstSource, QComboBox *&firstProbe, QLabel *&firstPicture, QComboBox *&secondSource,
              QComboBox *&secondProbe, QLabel *&secondPicture) const;
};
EVTwoLineChannels EVBuildTwoLineChannels(QWidget *page, const QString &title, const QString &firstName,
                                         const QString &secondName, const QString &probeText);

// The working voltage row of a General page (layout margins 9, 0, 0, 0): its label (lbVoltage)
// and spin box (spWorkVoltage: 0.5 to 24 V in steps of 0.1, at least 80 wide), then a stretch.
struct EVVoltageRow
{
    QHBoxLayout *row;
    QDoubleSpinBox *spin;
};
EVVoltageRow EVAddWorkingVoltage(QVBoxLayout *top, QWidget *page, const QString &text, double volts);
// The start of a two-line General page's form under the I2C names (RFFE, SMBus, SPMI): the page's
// top layout "verticalLayout", the channel group EVBuildTwoLineChannels builds (its grid named as
// given) and the working voltage row below it. The texts come translated in the page's own
// context: the form's title, the group's, the two lines' names, the probe text, the voltage label.
struct EVTwoLineForm
{
    QComboBox *cbSCL, *cbSDA, *cbProbe_SCL, *cbProbe_SDA;
    QLabel *lbSCLPic, *lbSDAPic;
    QDoubleSpinBox *spWorkVoltage;

    struct Texts
    {
        QString form, group, scl, sda, probe, voltage;
    };
    struct Parts
    {
        QVBoxLayout *top;
        EVTwoLineChannels channels;
        EVVoltageRow voltage;
    };
    Parts buildTwoLines(QWidget *page, const char *name, int width, int height, const Texts &texts,
                        const char *gridName, double volts);
};

// A spin box's value of two decimals in millionths of its unit (uV of volts, Hz of MHz), in steps
// of its two decimals to the nearest: 2.01 V is 2,010,000 uV, not one less.
int64_t EVMillionths(double value);

class VirtualGeneralSettings_EV : public QWidget
{
    Q_OBJECT
public:
    VirtualGeneralSettings_EV(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent);

    virtual void StoreToStruct(VirtualEVStruct *data) = 0;
    virtual void LoadFromStruct(VirtualEVStruct *data) = 0;
    virtual void SetDefaults() = 0;

    // True when the channel exists (a negative channel, no channel, counts as present);
    // otherwise the combo ends with one disabled red "(Invalid) DSO Channel %1" entry, added
    // when it has none yet, and false is returned: the caller then selects the last entry.
    bool setChannelItems(int channel, QComboBox *combo);
    // Whether a source combo stands on a channel the instrument lacks.
    bool isInvalidChoice(const QComboBox *combo) const;
    static QPixmap channelIcon(bool filled, int channel, const QColor &colour);
    // Probe 0 (x10): the probe picture; 1 (Direct-in): the 50-ohm caution; others: unchanged.
    static void showProbeHint(QLabel *label, int probe);
    // Fills a source combo with one "DSO Channel %1" entry and mark per channel.
    void fillChannelItems(QComboBox *combo) const;

    int channelCount() const { return m_channelCount; }

    // A source list on a line's channel: the channel's entry (none for -1), or the invalid entry
    // setChannelItems appends for a channel the instrument lacks.
    void showSource(QComboBox *list, int source);
    // The lines as a load shows them: each source list as showSource sets it, then its probe list
    // on the line's probe kind and, where pictures are given, that kind's hint shown.
    void showLines(const EV_SETTINGS_LINE *lines, QComboBox *const *sources, QComboBox *const *probes, int count,
                   QLabel *const *pictures = nullptr);
    // The number of source lists on entry N, the place of a channel the instrument lacks.
    int missingChannels(std::initializer_list<const QComboBox *> sources) const;

    // What a line takes from a probe list without a current entry: x10, or the index -1 as its byte.
    enum class NoProbe { X10, AsIndex };
    // The lines as a store takes them: flag byte 0, the source list's index (-1: none), the
    // threshold in uV, hysteresis 50, the probe list's index and its attenuation (10 for x10).
    static void takeLines(EV_SETTINGS_LINE *lines, const QComboBox *const *sources, const QComboBox *const *probes,
                          int count, int64_t threshold, NoProbe none = NoProbe::X10);
    // The probe kinds "x10" and "Direct-in" into each probe list.
    static void addProbeKinds(std::initializer_list<QComboBox *> probes);
    // The lists of a two-line page once its slots are bound: each source list's channel entries,
    // the probe kinds with x10 chosen on both, the first line on channel 1 and the second on
    // channel 2 (channel 1 on an instrument of one).
    void startTwoLines(QComboBox *first, QComboBox *second, QComboBox *firstProbe, QComboBox *secondProbe);

signals:
    void sig_Valid(int iErrorCnt);

public slots:
    // The defaults button: the page's defaults.
    virtual void on_DefaultClicked();

private:
    int m_channelCount;
    int m_reserved;
};

// The General page of a two-line bus whose lists keep the I2C names (cbSCL, cbSDA, cbProbe_SCL,
// cbProbe_SDA; RFFE, SMBus, SPMI): a probe list shows its kind's hint on its line's picture, and
// either source list reports the page's line errors through sig_Valid; the defaults button sets
// the defaults. The bus hands its lists over once its form is set up.
class EVTwoLineGeneral : public VirtualGeneralSettings_EV
{
    Q_OBJECT
public:
    using VirtualGeneralSettings_EV::VirtualGeneralSettings_EV;

public slots:
    void on_cbProbe_SCL_currentIndexChanged(int iIndex);
    void on_cbProbe_SDA_currentIndexChanged(int iIndex);
    void on_cbSCL_currentIndexChanged(int index);
    void on_cbSDA_currentIndexChanged(int index);

protected:
    // The form's lists and pictures taken, then the slots bound to the form's widgets by name.
    void bindLines(const EVTwoLineForm &form);
    // The lines' errors: the source lists on a channel the instrument lacks.
    virtual int lineErrors() const;

    QComboBox *m_source[2] = {};
    QLabel *m_picture[2] = {};
};

class VirtualTriggerSettings_EV : public QWidget
{
    Q_OBJECT
public:
    VirtualTriggerSettings_EV(VirtualEVStruct *data, QWidget *parent);

    virtual void StoreToStruct(VirtualEVStruct *data) = 0;
    virtual void LoadFromStruct(VirtualEVStruct *data) = 0;
    virtual void SetDefaults() = 0;

    // The hardware packet trigger sees only the main instrument's first four channels.
    static bool validCodes(const EV_SETTINGS_LINE *lines, int count);

    // A bit-pattern text (10X1b, 3Xh, 13; all bits don't care before it is read) of `width`
    // bits as value and mask, most significant bit first; and the base-16 text of value and
    // mask bits.
    static void patternBits(const QString &text, int width, uint32_t &value, uint32_t &mask);
    static QString patternText(uint32_t value, uint32_t mask, int width);

public slots:
    // The defaults button: the page's defaults.
    virtual void on_DefaultClicked();
};

class VirtualDecodeSettings_EV : public QWidget
{
    Q_OBJECT
public:
    VirtualDecodeSettings_EV(VirtualEVStruct *data, QWidget *parent);

    virtual void StoreToStruct(VirtualEVStruct *data) = 0;
    virtual void LoadFromStruct(VirtualEVStruct *data) = 0;
    virtual void SetDefaults() = 0;

public slots:
    // The defaults button: the page's defaults.
    virtual void on_DefaultClicked();
};

// A Decode page whose form starts with the overwrite row (I2S, PDM, SMBus): the row has no action
// and the page's load hides it; the defaults button sets the defaults.
class EVPromptedDecode : public VirtualDecodeSettings_EV
{
    Q_OBJECT
public:
    using VirtualDecodeSettings_EV::VirtualDecodeSettings_EV;

protected:
    // The row at the top of the page's layout.
    void addPrompt(QVBoxLayout *top, QWidget *row);

    QWidget *m_prompt = nullptr;
};

class VirtualEVSettings_EV : public QWidget
{
    Q_OBJECT
public:
    VirtualEVSettings_EV(VirtualEVStruct *data, QWidget *parent);

    virtual void StoreToStruct(VirtualEVStruct *data) = 0;
    virtual void LoadFromStruct(VirtualEVStruct *data) = 0;
    virtual void SetDefaults() = 0;

    // A table sized to its content: vertical header and columns wide, header, rows and 4 high.
    static void fitTable(EVTable *table);
    // The table as wide as the page's scroll area "TableArea" allows.
    void fitTableToArea(EVTable *table);

    int groupCount() const { return m_groups.size(); }
    EVTable *groupTable(int group) const { return m_groups.value(group).table; }
    bool isGroupExpanded(int group) const { return m_groups.value(group).expanded; }
    // The page's error total: the sum of its tables' latest counts.
    int errorTotal() const;

signals:
    void sig_Valid(int iErrorCnt);

public slots:
    // The defaults button: the page's defaults.
    virtual void on_DefaultClicked();

protected:
    // One collapsible limit group: its button shows or hides the table below it, the two tool
    // buttons check or uncheck all its rows. The page owns the widgets (its form); the table is
    // created here, hidden, in the layout, and reports its errors to the page's total.
    int addLimitGroup(QAbstractButton *button, QAbstractButton *selectAll, QAbstractButton *deselectAll,
                      QLayout *tableLayout, const QColor &toolColour);
    void toggleGroup(int group);
    void setGroupExpanded(int group, bool expanded);
    void selectGroup(int group, bool checked);
    void setGroupTablesEnabled(bool enabled);
    // A group hidden with all its widgets (and the separator given) or shown again.
    void setGroupPresent(int group, bool present, QWidget *separator);
    // Every table fitted to its content and to the area, the description column stretched.
    void fitGroupTables();

private:
    struct Group
    {
        QAbstractButton *button = nullptr;
        QAbstractButton *selectAll = nullptr;
        QAbstractButton *deselectAll = nullptr;
        EVTable *table = nullptr;
        bool expanded = false;
        bool present = true;
        int errors = 0;
    };
    void tableErrorChanged(int group, int count);

    QList<Group> m_groups;
};

// The show and hide pictures of a limit group's button, loaded once.
QIcon ToolboxShowIcon();
QIcon ToolboxHideIcon();
