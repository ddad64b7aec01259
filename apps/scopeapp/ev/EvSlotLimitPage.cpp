/*
 * Moves limits between the tables of a settings page and the slots of a byte block, and runs the
 * bar that asks whether to overwrite them. Loading goes from slots into copies of the shown rows
 * and on into the tables; storing goes from the tables back into the slots. The bus's subclass
 * supplies the rows and slot positions through virtual calls, and both directions depend on them
 * agreeing. The form must be taken over and the groups added before the page loads, stores or
 * shows its bar.
 */
#include "apps/scopeapp/ev/EvSlotLimitPage.h"

#include "apps/scopeapp/ev/EVTable.h"
#include "apps/scopeapp/ev/VirtualEVStruct.h"

#include <QAbstractButton>

#include <utility>

EvSlotLimitPage::EvSlotLimitPage(VirtualEVStruct *data, QWidget *parent, const QStringList &labels,
                                 EVSpecWorkingTable freq, EVSpecWorkingTable time, EVSpecWorkingTable volt,
                                 BarRule bar)
    : VirtualEVSettings_EV(data, parent), m_labels(labels), m_freq(std::move(freq)), m_time(std::move(time)),
      m_volt(std::move(volt)), m_rule(bar)
{
}

void EvSlotLimitPage::takeForm(QAbstractButton *overwrite, QAbstractButton *cancel, QWidget *notice, QWidget *bar,
                               QAbstractButton *custom)
{
    // The order matters for the last entry: overwriteBarShown() reads index 3 as the bar, while
    // showOverwriteBar() switches all four together.
    m_bar[0] = overwrite;
    m_bar[1] = cancel;
    m_bar[2] = notice;
    m_bar[3] = bar;
    m_custom = custom;
}

void EvSlotLimitPage::addSlotGroup(QAbstractButton *button, QAbstractButton *selectAll, QAbstractButton *deselectAll,
                                   QLayout *tableLayout, const QColor &toolColour, int tableKind, int storedKind)
{
    addLimitGroup(button, selectAll, deselectAll, tableLayout, toolColour);
    // Appended in step with the group, so that m_kinds[g] belongs to groupTable(g).
    m_kinds.append({tableKind, storedKind});
}

bool EvSlotLimitPage::overwriteBarShown() const
{
    // isHidden() tells whether the bar itself was hidden; isVisible() would also be false while
    // the page around it is not on screen.
    return !m_bar[3]->isHidden();
}

void EvSlotLimitPage::showOverwriteBar(bool shown)
{
    for (QWidget *w : m_bar)
        w->setVisible(shown);
}

void EvSlotLimitPage::SetDefaults()
{
    if (m_rule.defaultsHide)
        showOverwriteBar(false);
    // The rows must be adapted first, because the standard texts are taken from them.
    adaptRows();
    setDefaultTexts();
}

void EvSlotLimitPage::on_btnOverwrite_clicked()
{
    showOverwriteBar(false);
    if (m_rule.overwriteAnswers && m_data)
        m_data->fGeneralChanged = 0;
    adaptRows();
    setDefaultLists();
}

void EvSlotLimitPage::on_btnCancel_clicked()
{
    // The bar's question is answered: keep the limits, and ask no more for this change.
    showOverwriteBar(false);
    if (m_data)
        m_data->fGeneralChanged = 0;
}

void EvSlotLimitPage::on_ckCustomEnable_clicked(bool checked)
{
    setGroupTablesEnabled(checked);
}

void EvSlotLimitPage::setDefaultLists()
{
    for (int g = 0; g < groupCount(); ++g)
        groupTable(g)->setItems(m_labels, shownRows(g), m_kinds[g].table);
    fitGroupTables();
}

void EvSlotLimitPage::setDefaultTexts()
{
    for (int g = 0; g < groupCount(); ++g)
        EVSetDefaultTexts(*groupTable(g), shownRows(g));
}

void EvSlotLimitPage::showLimits(bool defaults, bool prompt, const uint8_t *block, bool custom)
{
    // The block is not read on this path, and the rows are shown as they stand, without a call to
    // adaptRows().
    if (defaults) {
        showOverwriteBar(false);
        setDefaultLists();
    } else {
        showOverwriteBar(prompt);
        for (int g = 0; g < groupCount(); ++g) {
            QList<EV_PARAM_SPEC> rows = shownRows(g);
            const int kind = m_kinds[g].stored;
            for (int r = 0; r < rows.size(); ++r) {
                EV_PARAM_SPEC &row = rows[r];
                // These rows are copies, so neither the kind nor the stored limits reach the
                // page's standard rows.
                if (kind >= 0)
                    row.iValueKind = kind;
                EVRowFromSlot(row, block, limitSlot(g, r));
            }
            EVTable *table = groupTable(g);
            table->setItems(m_labels, rows, m_kinds[g].table);
            // A limit shown rounded ("607 ns" for 606.55 ns) keeps its stored value until edited.
            const QList<uint16_t> source = table->sourceRows();
            for (int t = 0; t < source.size(); ++t)
                EVKeepStoredLimits(*table, t, block, limitSlot(g, source[t]));
        }
        fitGroupTables();
    }
    m_custom->setChecked(custom);
    // setChecked() does not emit clicked(), so the slot is called by hand to bring the tables in
    // line with the box.
    on_ckCustomEnable_clicked(custom);
}

void EvSlotLimitPage::storeShownRows(uint8_t *block) const
{
    for (int g = 0; g < groupCount(); ++g) {
        const EVTable *table = groupTable(g);
        // Table row t need not be the group's row t: if source[0] is 3, the first table row goes
        // to the slot of row 3.
        const QList<uint16_t> source = table->sourceRows();
        for (int t = 0; t < source.size(); ++t)
            EVSlotFromTableRow(block, limitSlot(g, source[t]), *table, t);
    }
}

void EvSlotLimitPage::resizeEvent(QResizeEvent *event)
{
    VirtualEVSettings_EV::resizeEvent(event);
    fitGroupTables();
}
