/*
 * Sets up a limit page with one frequency, one time and one voltage table, and answers which rows
 * and which value kind belong to each. The forms, the Table values and the two lookups all rely on
 * the same table order.
 */
#include "apps/scopeapp/ev/EvThreeGroupLimitPage.h"

#include <QColor>

#include <utility>

// The group titles go through the page's own translation context (its object name); each page
// marks them under that context for the translation tools.
const QVector<EvLimitPage::GroupForm> &EvThreeGroupLimitPage::threeGroupForms()
{
    // The entries stand in the order of the Table values: frequency 0, time 1, voltage 2.
    static const QVector<EvLimitPage::GroupForm> groups = {
        {"verticalLayout_Freq", "horizontalLayout_2", "btnFreq", "Frequency", "bnSelectAllFreq", "bnDeselectAllFreq",
         "horizontalLayout_Freq", "line_2", false},
        {"verticalLayout_Time", "horizontalLayout_4", "btnTime", "Time", "bnSelectAllTime", "bnDeselectAllTime",
         "horizontalLayout_Time", "line", true},
        {"verticalLayout_Volt", "horizontalLayout_5", "btnVolt", "Voltage", "bnSelectAllVolt", "bnDeselectAllVolt",
         "horizontalLayout_Volt", nullptr, false},
    };
    return groups;
}

EvThreeGroupLimitPage::EvThreeGroupLimitPage(VirtualEVStruct *data, QWidget *parent, const char *objectName,
                                             EVSpecWorkingTable freq, EVSpecWorkingTable time,
                                             EVSpecWorkingTable volt, const QVector<GroupForm> &forms)
    : EvLimitPage(data, parent, objectName, forms, QColor(0, 200, 200)), m_freq(std::move(freq)),
      m_time(std::move(time)), m_volt(std::move(volt))
{
    // The second arguments are the kinds storedKind() returns, not table numbers: time is table 1
    // with kind 2, voltage table 2 with kind 1. Change both places together.
    addTable(kTableFreq, 0);
    addTable(kTableTime, 2);
    addTable(kTableVolt, 1);
}

QList<EV_PARAM_SPEC> EvThreeGroupLimitPage::specRows(int table) const
{
    switch (table) {
    case kTableFreq: return frequencyRows();
    case kTableTime: return timingRows();
    default: return voltageRows();
    }
}

int EvThreeGroupLimitPage::storedKind(int table, const EV_PARAM_SPEC &) const
{
    // The table alone decides the kind; the row is not looked at.
    return table == kTableFreq ? 0 : table == kTableTime ? 2 : 1;
}
