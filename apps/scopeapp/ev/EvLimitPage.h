// The parameter-limit page that the SPI, UART and MIPI RFFE buses (and the buses after them)
// share: the overwrite prompt, the "Customized EV Parameter:" box and a scroll area of
// collapsible groups, each with its select-all and deselect-all buttons over one or more limit
// tables. The page keeps its own copy of the bus's standard limit rows, adapts the defaults to
// the bus parameters through its bus's adaptSpecTables, moves limits between its tables and the
// bus's limit block through the bus's slot map, and reports the sum of its tables' invalid edits.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"
#include "apps/scopeapp/ev/EvLimitGroups.h"
#include "common/tables/ev/EvParamSpec.h"

#include <QList>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <memory>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QPushButton;
class QResizeEvent;
class QToolButton;
class QVBoxLayout;

// Where one limit lies in a bus's limit block: its pair and its bit in the three masks.
struct EvLimitSlot
{
    int64_t *minimum = nullptr;
    int64_t *maximum = nullptr;
    uint8_t *noMinimum = nullptr; // masks of maskBytes little-endian bytes
    uint8_t *noMaximum = nullptr;
    uint8_t *enable = nullptr;
    int maskBytes = 1;
    int bit = 0;
};

// The slot of row `slot` of a limit group (EVLimitRows); false for a row outside the group.
template <class G>
bool EVLimitSlotOf(const G &g, int slot, EvLimitSlot &out)
{
    out.bit = slot;
    if (slot < 0 || size_t(slot) >= g.rows)
        return false;
    out.minimum = &g.limit[slot][0], out.maximum = &g.limit[slot][1];
    out.noMinimum = reinterpret_cast<uint8_t *>(&g.minUnlimited);
    out.noMaximum = reinterpret_cast<uint8_t *>(&g.maxUnlimited);
    out.enable = reinterpret_cast<uint8_t *>(&g.enabled);
    out.maskBytes = int(sizeof g.enabled);
    return true;
}

class EvLimitPage : public VirtualEVSettings_EV
{
    Q_OBJECT
public:
    // One collapsible group of the form under its object names.
    struct GroupForm
    {
        const char *layout;      // "verticalLayout_Freq"
        const char *titleRow;    // "horizontalLayout_2"
        const char *button;      // "btnFreq"
        const char *text;        // "Frequency"
        const char *selectAll;   // "bnSelectAllFreq"
        const char *deselectAll; // "bnDeselectAllFreq"
        const char *tableRow;    // "horizontalLayout_Freq"
        const char *lineAfter;   // the separator below the group, or null
        bool expandingButton;
    };

    ~EvLimitPage() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

    int tableCount() const { return m_tables.size(); }
    EVTable *limitTable(int table) const;
    int limitGroupCount() const { return m_groups.size(); }
    bool isLimitGroupShown(int group) const;
    bool overwritePromptShown() const;
    QCheckBox *customBox() const { return m_custom; }
    // The page's sum of its tables' latest invalid-edit counts.
    int errorSum() const;

public slots:
    // A table's count of invalid edits: kept per reporting table (two tables may share a type);
    // a report of a type no table has changes nothing. Emits the sum.
    void on_EVItemsValid(int iEVType, int iErrorFlag);
    virtual void on_btnOverwrite_clicked();
    virtual void on_btnCancel_clicked();
    void on_ckCustomEnable_clicked(bool fChecked);

protected:
    EvLimitPage(VirtualEVStruct *data, QWidget *parent, const char *objectName, const QVector<GroupForm> &groups,
                const QColor &toolColour);

    // A table of the group reporting its errors with the type; its rows go into the group's
    // table row, or into the layout given. Returns the table's index.
    int addTable(int group, int type, QBoxLayout *layout = nullptr);
    QVBoxLayout *groupLayout(int group) const;

    // The bus's parameters from the data (mode, voltages, clock); called first by LoadFromStruct.
    virtual void readBusParameters(VirtualEVStruct *data) = 0;
    // The bus's adapt-defaults rule, over the parameters readBusParameters took.
    virtual void adaptSpecTables() = 0;
    // Whether LoadFromStruct adapts the defaults on the load path as well (the default path
    // always does).
    virtual bool adaptOnLoad() const { return false; }
    // The rows of the page's own copy of the standard limits that a table shows, for the current mode.
    virtual QList<EV_PARAM_SPEC> specRows(int table) const = 0;
    // The slot of a table's list position in its group of the limit block.
    virtual int slotOf(int /*table*/, int position) const { return position; }
    virtual bool limitSlot(VirtualEVStruct *data, int table, int slot, EvLimitSlot &out) const = 0;
    // The value kind a stored limit is shown with.
    virtual int storedKind(int table, const EV_PARAM_SPEC &row) const { (void)table; return row.iValueKind; }
    virtual bool customSpec(VirtualEVStruct *data) const = 0;
    virtual void setCustomSpec(VirtualEVStruct *data, bool custom) = 0;
    // The rows a table shows on the load path: the standard limit rows with enable state and
    // texts from the stored limits.
    virtual QList<EV_PARAM_SPEC> storedRows(VirtualEVStruct *data, int table) const;
    // Whether a table's limits shown on the load path are the stored ones (their values kept
    // behind texts shown rounded).
    virtual bool showsStoredLimits(VirtualEVStruct *data, int table) const { (void)data, (void)table; return true; }
    // Called after the tables got their rows (the UART page numbers its measured-baud row).
    virtual void tablesFilled() {}
    // Called at the end of resizeEvent.
    virtual void tablesFitted() {}
    // Whether a store clears every mask of the groups first, so that rows the tables do not show
    // end with all their bits cleared (the I2S family); otherwise they keep their no-limit bits.
    virtual bool storeClearsAllMasks() const { return false; }
    // Whether the prompt is shown on the load path: the modified flag.
    virtual bool promptOnLoad(VirtualEVStruct *data) const;

    void showOverwritePrompt(bool shown);
    // Every shown row's limit edits get the texts of its standard limit row.
    void applyDefaultTexts();
    // Every table gets its standard limit rows, every field copied.
    void fillDefaultTables();
    void fillTables(const QList<QList<EV_PARAM_SPEC>> &rows, VirtualEVStruct *stored);
    // One table's rows; with stored data, the limits shown rounded keep their stored values.
    void setTableRows(int table, const QList<EV_PARAM_SPEC> &rows, VirtualEVStruct *stored);
    // After tables got rows: the bus's finishing touch, the groups' visibility and the sizes.
    void tablesChanged();
    void toggleLimitGroup(int group);
    void selectLimitGroup(int group, bool checked);

    void resizeEvent(QResizeEvent *event) override;

    // The modified flag of the data last loaded, cleared by Overwrite and Cancel.
    uint8_t *pfModified = nullptr;
    QStringList lstHeader;

private:
    struct Group
    {
        QPushButton *button = nullptr;
        QToolButton *selectAll = nullptr;
        QToolButton *deselectAll = nullptr;
        QVBoxLayout *layout = nullptr;
        QBoxLayout *tableRow = nullptr;
        QList<int> tables;
        bool shown = false;
    };
    struct Table
    {
        EVTable *table = nullptr;
        int group = 0;
        int type = 0;
        int errors = 0;
    };
    void setGroupShown(int group, bool shown);

    QWidget *m_prompt = nullptr;
    QLabel *m_promptText = nullptr;
    QPushButton *m_overwrite = nullptr;
    QPushButton *m_cancel = nullptr;
    QCheckBox *m_custom = nullptr;
    QList<Group> m_groups;
    QList<Table> m_tables;
};

// The bits of a little-endian mask of 1 to 8 bytes.
uint64_t EvLimitMask(const uint8_t *mask, int bytes);
void EvLimitSetMask(uint8_t *mask, int bytes, uint64_t value);
