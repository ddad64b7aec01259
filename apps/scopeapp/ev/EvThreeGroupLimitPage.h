// The limit page of the buses whose limit block holds one frequency, one time and one voltage
// group under the usual member names (I2S, PDM, MIPI SPMI): three collapsible groups of one table
// each over the page's own copies of the bus's standard rows, the value kind each group stores
// with, and a store that clears every mask of the groups first. A bus adds its adapt-defaults rule,
// the row set its parameters choose and where its custom-limits flag lies (SMBus also its own
// title-row names).
#pragma once

#include "apps/scopeapp/ev/EvLimitPage.h"
#include "common/tables/ev/EvParamSpec.h"

class EvThreeGroupLimitPage : public EvLimitPage
{
    Q_OBJECT
public:
    enum Table { kTableFreq, kTableTime, kTableVolt };

    QList<EV_PARAM_SPEC> frequencyRows() const { return m_freq.block(rowSet(kTableFreq)); }
    QList<EV_PARAM_SPEC> timingRows() const { return m_time.block(rowSet(kTableTime)); }
    QList<EV_PARAM_SPEC> voltageRows() const { return m_volt.block(rowSet(kTableVolt)); }

protected:
    // The three groups' forms under the names most buses' forms use.
    static const QVector<GroupForm> &threeGroupForms();

    // The tables are the page's own: the adapt rules never write the standard's.
    EvThreeGroupLimitPage(VirtualEVStruct *data, QWidget *parent, const char *objectName, EVSpecWorkingTable freq,
                          EVSpecWorkingTable time, EVSpecWorkingTable volt,
                          const QVector<GroupForm> &forms = threeGroupForms());

    // The block of a table's rows that the current bus parameters show.
    virtual int rowSet(int table) const { (void)table; return 0; }
    QList<EV_PARAM_SPEC> specRows(int table) const override;
    int storedKind(int table, const EV_PARAM_SPEC &row) const override;
    bool storeClearsAllMasks() const override { return true; }

    // The limit slot of a table's row in a limits block with the usual member names.
    template <class L>
    static bool groupSlot(L &l, int table, int slot, EvLimitSlot &out)
    {
        return table == kTableFreq   ? EVLimitSlotOf(EVFreqRows(l), slot, out)
               : table == kTableTime ? EVLimitSlotOf(EVTimeRows(l), slot, out)
                                     : EVLimitSlotOf(EVVoltRows(l), slot, out);
    }

    EVSpecWorkingTable m_freq;
    EVSpecWorkingTable m_time;
    EVSpecWorkingTable m_volt;
};
