// The quick-set menu: ready-made capture set-ups, either one per installed decoder or one per
// bus of a fixed table (some buses with a choice between their own port and the LA inputs).
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"

#include "apps/mixscope/subwindow/VirtualSubWindow.h"
#include "apps/mixscope/subwindow/toolbar/QuickSetBusTable.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "apps/mixscope/widgets/MySeparateAction.h"
#include "core/decode/DecoderCatalogue.h"

#include <QMenu>

namespace {

// An entry's data packs several fields into one int: the low byte is the row id, bit 8 marks a
// port entry, bit 9 a decoder entry, and the bits from 16 up hold the sub-option. Row ids must
// stay below 0x100 or they would run into the flag bits.
constexpr int kDecoderEntry = 0x200;
constexpr int kPortEntry = 0x100;
// The port bits are tested against the value of GetModelFlags(0).
constexpr int kPortRs485 = 0x01;
constexpr int kPortCan = 0x02;
constexpr int kPortI2c = 0x04;
constexpr int kPortAux = 0x40;   // the port of DP_AuxCh and 10BASE-T1S

bool DecoderForm()
{
    const int family = AnalyserPort::modelFamily();
    return family == 2 || family == 3 || family == 4;
}

// The row with id -1 ends the table, so an unknown id runs to the end and yields -1, which
// UpdateQuickSetMenu turns into a disabled entry.
int TrigTypeOfRow(int id)
{
    for (const QuickSetBusRow *row = QuickSetBusTable; row->id != -1; ++row)
        if (row->id == id)
            return row->trigType;
    return -1;
}

// Collects every action of the menu and of its submenus.
void AllActions(QMenu *menu, QList<QAction *> &out)
{
    for (QAction *a : menu->actions()) {
        // An action that opens a submenu is not collected itself, so a bus stays openable even
        // when the entries inside it are disabled.
        if (a->menu())
            AllActions(a->menu(), out);
        else if (!a->isSeparator())
            out.append(a);
    }
}

} // namespace

void LaToolBar::BuildQuickSetMenu()
{
    if (!m_pQuickSetMenu)
        return;
    m_pQuickSetMenu->clear();
    if (DecoderForm()) {
        // Data 0 lacks the decoder bit, so this entry takes the row-id signal with row 0 and
        // option 0 even in the decoder form.
        m_pQuickSetMenu->addAction(tr("Default (LA)"))->setData(0);
        ushort last = 64;   // just below 'A': names that start lower get no heading
        const QStringList names = DecodeNames();
        for (int i = 0; i < names.size(); ++i) {
            const QString &name = names[i];
            // A skipped name still uses up its index, so i remains the position in DecodeNames().
            if (name.isEmpty())
                continue;
            const QChar f = name.at(0).toUpper();
            // A heading appears when the initial rises above the last one: CAN, I2C, I2S give one
            // C and one I. A lower initial later in the list gets no heading.
            if (f.unicode() > last) {
                m_pQuickSetMenu->addAction(new MySeparateAction(QString(f), m_pQuickSetMenu));
                last = f.unicode();
            }
            m_pQuickSetMenu->addAction(name)->setData(kDecoderEntry + i);
        }
        return;
    }
    for (const QuickSetBusRow *row = QuickSetBusTable; row->id != -1; ++row) {
        const QString name = QString::fromLatin1(row->name);
        // A port of its own takes precedence over sub-options: a row with both gets just the port
        // and LA entries.
        if (row->portFlags != 0) {
            QMenu *sub = m_pQuickSetMenu->addMenu(name);
            const bool rs485 = row->trigType == 15 || row->trigType == 31 || row->trigType == 33;
            sub->addAction(rs485 ? QStringLiteral("RS485 Port") : name + QStringLiteral(" Port"))
                ->setData(row->id + kPortEntry);
            sub->addAction(QStringLiteral("LA Port"))->setData(row->id);
        } else if (row->subOptions) {
            QMenu *sub = m_pQuickSetMenu->addMenu(name);
            // Option 1 of row 12 is stored as 0x1000C.
            for (int k = 0; row->subOptions[k]; ++k)
                sub->addAction(QString::fromLatin1(row->subOptions[k]))->setData((k << 16) + row->id);
        } else if (!name.isEmpty()) {
            m_pQuickSetMenu->addAction(name)->setData(row->id);
        } else {
            m_pQuickSetMenu->addAction(tr("Default (LA)"))->setData(row->id);
        }
    }
}

// Enables or disables the bus entries for the current device and page. The decoder form is left
// alone, since its data holds no row ids to look up.
void LaToolBar::UpdateQuickSetMenu()
{
    VirtualSubWindow *owner = Owner();
    if (!m_pQuickSetMenu || DecoderForm() || !owner)
        return;
    const QList<int> protocols = owner->ReadProtocolList(m_fPaWindow, 0);
    const int ports = owner->GetModelFlags(0);
    const int modelFlags = ports;
    QList<QAction *> actions;
    AllActions(m_pQuickSetMenu, actions);
    for (QAction *a : actions) {
        const int v = a->data().toInt();
        const int t = TrigTypeOfRow(v & 0xFF);
        const bool portEntry = v & kPortEntry;
        bool usable;
        switch (t) {
        case 8:
            usable = ports & kPortCan;
            break;
        // The LA entry of these types is usable without a port; just the port entry depends on the
        // port bit.
        case 9: case 27: case 28: case 29: case 32: case 49: case 50:
            usable = !portEntry || (ports & kPortI2c);
            break;
        case 13: case 15: case 33:
            usable = !portEntry || (ports & kPortRs485);
            break;
        case -1:
            usable = false;
            break;
        default:
            usable = VirtualSubWindow::IsTriggerTypeSupported(protocols, t, modelFlags);
            break;
        }
        // For these two types the port bit is enough, even when the protocol list rejected them
        // above.
        if ((t == 34 || t == 48) && (ports & kPortAux))
            usable = true;
        a->setEnabled(usable);
    }
}

void LaToolBar::on_QuickSetSelected(QAction *pAction)
{
    if (!pAction)
        return;
    const int v = pAction->data().toInt();
    // Decoder entries are reported by their text, bus entries by numbers: 0x1000C is sent as row
    // 12, option 1.
    if (v & kDecoderEntry)
        emit sig_QuickEnvSelectLA(pAction->text());
    else
        emit sig_QuickEnvSelectQNP(v & 0xFF, (v >> 16) & 0xFF);
}
