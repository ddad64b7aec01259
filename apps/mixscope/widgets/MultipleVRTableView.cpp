/*
 * Supplies a fixed two-column table in which the model itself provides only the address texts and
 * headers, while the regulator choice lives in combo boxes laid over column 1. CreateEditors has
 * to run before SetVRType and GetVRType have anything to work on.
 */
#include "apps/mixscope/widgets/MultipleVRTableView.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFont>

MultipleVRTableView::MultipleVRTableView(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// A text's position is the type number that SetVRType and GetVRType exchange, so entries must not
// be reordered or merged. Positions 14 and 17 carry the same text, so a text alone does not
// identify a type.
QStringList MultipleVRTableView::RegulatorTypes()
{
    // The list as the regulators' firmware numbers them: "IMVP9.2 10mV" stands at two places.
    return {"VR12.0 IMVP7",        "VR12.5",        "VR12.6",        "VR13(.HC), 10mV",     "IMVP8;VR12.1",
            "VR13, 5mV",           "IMVP9 VR or Psys dev", "VR14 5mV", "VR14 10mV",         "VR14 Custom",
            "VR14 Psys dev",       "Reserved",      "IMVP9.1 or Psys dev", "IMVP9.2 PSys dev", "IMVP9.2 10mV",
            "IMVP9.2 5mV",         "IMVP9.3 5mV",   "IMVP9.2 10mV",  "IMVP9.3 PSys dev"};
}

int MultipleVRTableView::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kRows;
}

int MultipleVRTableView::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant MultipleVRTableView::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole && index.isValid() && index.column() == 0)
        return QString("VR%1").arg(index.row());
    return QVariant();
}

QVariant MultipleVRTableView::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (section == 0)
            return tr("Address");
        if (section == 1)
            return tr("PWM Spec.");
    }
    if (role == Qt::FontRole)
        return QFont("Arial", 10);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void MultipleVRTableView::CreateEditors(QAbstractItemView *view)
{
    if (!view)
        return;
    const QStringList types = RegulatorTypes();
    for (int row = 0; row < kRows; ++row) {
        auto *combo = new QComboBox(view);
        combo->setFont(view->font());
        combo->addItems(types);
        // The view must already show this model, because it ignores an index of another one. It
        // takes ownership of the combo box, and the QPointer in m_pCombo turns null when the box
        // is destroyed.
        view->setIndexWidget(index(row, 1), combo);
        m_pCombo[row] = combo;
    }
}

void MultipleVRTableView::SetVRType(int row, int index)
{
    if (row < 0 || row >= kRows || !m_pCombo[row])
        return;
    m_pCombo[row]->setCurrentIndex(index);
}

int MultipleVRTableView::GetVRType(int row) const
{
    if (row < 0 || row >= kRows || !m_pCombo[row])
        return 0;
    return m_pCombo[row]->currentIndex();
}
