#pragma once
// The Modbus page of the record filter: an address and a function code, each at most two
// hexadecimal digits; a record whose cell holds the value is hidden with its frame's data rows.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <memory>

class cMODBUSFilter;
namespace Ui {
class MODBUSFilterWidget;
}

class MODBUSFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit MODBUSFilterWidget(cMODBUSFilter *filter, QWidget *parent = nullptr);
    // The form's texts again after a language change.
    void RetranslateForm() override;
    ~MODBUSFilterWidget() override;

    Ui::MODBUSFilterWidget *Form() const { return ui.get(); }

    // The bytes of an entered value: hex digits of its first 8 characters paired high nibble
    // first, an "x" cancelling the nibble before it, an unpaired last nibble dropped.
    static QList<int> ParseHexBytes(const QString &text);

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;
    void on_m_edAddrValue_textChanged(const QString &text);
    void on_m_edFuncValue_textChanged(const QString &text);

private:
    std::unique_ptr<Ui::MODBUSFilterWidget> ui;
    cMODBUSFilter *m_pFilter;
};
