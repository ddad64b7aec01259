#pragma once
// The base of the channel-trigger dialogs that watch one label (timeout, pulse width): the
// record copied in and out whole, the label list filled from the waveform view's labels, the
// value the label's channels must hold (a 0/1 list for one channel, hexadecimal for more), the
// type's settings block read and edited in place, and OK's end once a record is built.

#include "core/triggers/channel/VirtualMultiTrig_UI.h"

#include <QString>

#include <cstring>
#include <vector>

class LaLabelTrigDlg : public VirtualMultiTrig_UI
{
public:
    using VirtualMultiTrig_UI::VirtualMultiTrig_UI;

    void SetTrigRecord(const jx::triggers::LaTrigRecord *record) override;
    jx::triggers::LaTrigRecord *GetTrigRecord(jx::triggers::LaTrigRecord *out) override;
    void SetLabelSource(LaLabelSource *labels) override;

    int64_t Value() const { return m_i64Value; }

protected:
    // The form's label row; bound once the form is built, and the value list given its 0 and 1.
    void BindLabelRow(QComboBox *labels, QComboBox *valueList, QLineEdit *valueEdit);
    // Whether the label list holds name, exactly and case-sensitive.
    bool HasLabel(const QString &name) const;
    // Selects the kept label where the list holds it and shows the kept value at its width;
    // false (the width 1, no value shown) while the dialog has no labels.
    bool LoadLabelRow();
    // Takes the label and the value from the form, with the value list or edit the width asks.
    void ReadLabelRow();
    // The value the form holds, read at the width last taken.
    int64_t FormValue() const;
    // For OK: the selected label's width taken, the value the form holds, and the masks of the
    // label's channels holding it.
    int64_t ReadLabelPattern(jx::triggers::ChannelMask128 &valueMask, jx::triggers::ChannelMask128 &careMask);
    // OK's end: the built record kept, the pass count stored, the channels listed, the dialog closed.
    void AcceptBuilt(const jx::triggers::LaTrigRecord &built, uint32_t passCount,
                     const std::vector<int32_t> &channels);

    // The type's settings block is lent as bytes: it is read and written whole.
    template <typename Setting>
    static Setting ReadSetting(const void *block)
    {
        Setting s;
        std::memcpy(&s, block, sizeof s);
        return s;
    }
    template <typename Setting, typename Edit>
    void EditTypeSetting(Edit &&edit)
    {
        if (!m_pTypeSetting)
            return;
        Setting s = ReadSetting<Setting>(m_pTypeSetting);
        edit(s);
        std::memcpy(m_pTypeSetting, &s, sizeof s);
    }

    QString m_strLabel;
    int64_t m_i64Value = 0;
    int m_iLabelWidth = 1;

private:
    QComboBox *m_pLabelList = nullptr;
    QComboBox *m_pValueList = nullptr;
    QLineEdit *m_pValueEdit = nullptr;
};
