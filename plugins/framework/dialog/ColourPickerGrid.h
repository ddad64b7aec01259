#pragma once
// The record colours of a settings dialog: a named colour picker per record kind, in rows of
// `columns` label-and-picker pairs. Hidden pickers after the named ones keep colour fields that
// the dialog stores but does not show.

#include <QStringList>
#include <QWidget>

#include <vector>

class CColorPicker;
class QLabel;

class ColourPickerGrid : public QWidget
{
    Q_OBJECT
public:
    // names: the dialog's own (translated) texts.
    ColourPickerGrid(const QStringList &names, int columns, int hidden = 0, QWidget *parent = nullptr);

    int Count() const { return int(m_pickers.size()); }
    CColorPicker *Picker(int index) const { return m_pickers[size_t(index)]; }
    // The name beside a shown picker; null for a hidden one.
    QLabel *Label(int index) const
    {
        return index >= 0 && size_t(index) < m_labels.size() ? m_labels[size_t(index)] : nullptr;
    }
    // Fills every picker with the 16 colours.
    void InitItems();
    void SetIndex(int picker, int colour);
    // The selected colour of a picker, 0 when none is selected.
    int Index(int picker) const;

private:
    std::vector<CColorPicker *> m_pickers;
    std::vector<QLabel *> m_labels;
};
