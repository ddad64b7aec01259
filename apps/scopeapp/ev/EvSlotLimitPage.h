// The Validation page of the buses whose limits block is kept as bytes (I2C and MIPI I3C): a form
// of collapsible limit groups with its overwrite bar and "Customized EV Parameter:" box, the
// page's own copies of the standard's frequency, timing and voltage rows, and the moves between
// the groups' tables and the block's limit slots (EvLimitSlots). A bus sets its form up, adds its
// groups and names the rows each group shows and where each row's slot lies.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"
#include "apps/scopeapp/ev/EvLimitSlots.h"
#include "common/tables/ev/EvParamSpec.h"

#include <QList>
#include <QStringList>

#include <cstdint>

class QAbstractButton;
class QColor;
class QLayout;
class QResizeEvent;

class EvSlotLimitPage : public VirtualEVSettings_EV
{
    Q_OBJECT
public:
    // The rows adapted to the bus parameters, their standard texts into the shown rows.
    void SetDefaults() override;
    bool overwriteBarShown() const;

public slots:
    // The rows adapted and every table given them again.
    void on_btnOverwrite_clicked();
    void on_btnCancel_clicked();
    void on_ckCustomEnable_clicked(bool checked);

protected:
    // What the overwrite bar does besides the bus's own choices: whether the defaults button hides
    // it, and whether Overwrite, as Cancel does, answers it for the change (no more asking).
    struct BarRule
    {
        bool defaultsHide;
        bool overwriteAnswers;
    };

    // The tables are the page's own: adapting the defaults never writes the standard's. The
    // column labels come translated in the bus page's own context.
    EvSlotLimitPage(VirtualEVStruct *data, QWidget *parent, const QStringList &labels, EVSpecWorkingTable freq,
                    EVSpecWorkingTable time, EVSpecWorkingTable volt, BarRule bar);

    // The form's overwrite bar (its buttons, its notice, the bar) and custom box, once set up.
    void takeForm(QAbstractButton *overwrite, QAbstractButton *cancel, QWidget *notice, QWidget *bar,
                  QAbstractButton *custom);
    void showOverwriteBar(bool shown);

    // The page's own rows adapted to the bus parameters the last load took.
    virtual void adaptRows() = 0;
    // The rows a group's table shows for the current bus parameters.
    virtual QList<EV_PARAM_SPEC> shownRows(int group) const = 0;
    // A group's row in the limits block.
    virtual EVLimitSlot limitSlot(int group, int row) const = 0;

    // A limit group (addLimitGroup) whose table checks its edits as tableKind and shows its stored
    // limits with the value kind storedKind (-1: each row's own).
    void addSlotGroup(QAbstractButton *button, QAbstractButton *selectAll, QAbstractButton *deselectAll,
                      QLayout *tableLayout, const QColor &toolColour, int tableKind, int storedKind);

    // Every group's table given its rows, every field copied, and fitted.
    void setDefaultLists();
    // Every group's rows given their standard texts.
    void setDefaultTexts();
    // The limits a load shows: the standard rows with the prompt hidden, or else the stored limits
    // with the prompt as asked; then the custom box as stored.
    void showLimits(bool defaults, bool prompt, const uint8_t *block, bool custom);
    // Every table's shown rows into their slots (the caller clears the bit sets first).
    void storeShownRows(uint8_t *block) const;

    void resizeEvent(QResizeEvent *event) override;

    QStringList m_labels;
    EVSpecWorkingTable m_freq;
    EVSpecWorkingTable m_time;
    EVSpecWorkingTable m_volt;
    VirtualEVStruct *m_data = nullptr;

private:
    struct Kinds
    {
        int table, stored;
    };

    BarRule m_rule;
    QList<Kinds> m_kinds;
    QWidget *m_bar[4] = {};
    QAbstractButton *m_custom = nullptr;
};
