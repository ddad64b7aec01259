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

class EVTable;
class QAbstractButton;
class QComboBox;
class QLabel;
class QScrollArea;
class VirtualEVStruct;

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

signals:
    void sig_Valid(int iErrorCnt);

public slots:
    virtual void on_DefaultClicked() = 0;

private:
    int m_channelCount;
    int m_reserved;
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
    virtual void on_DefaultClicked() = 0;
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
    virtual void on_DefaultClicked() = 0;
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
    virtual void on_DefaultClicked() = 0;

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
