#pragma once
// The BiSS-C page of the record filter: register addresses (hexadecimal, blank-separated) with
// "Not", the status of register accesses and the two kinds of command, each hiding what it names.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <QString>

#include <memory>

class cBissCFilter;
namespace Ui {
class BissCFilterWidget;
}

class BissCFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit BissCFilterWidget(cBissCFilter *filter, QWidget *parent = nullptr);
    // The form's texts again after a language change.
    void RetranslateForm() override;
    ~BissCFilterWidget() override;

    Ui::BissCFilterWidget *Form() const { return ui.get(); }

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;
    // Up to eight two-digit hexadecimal fields of the text into the values (room for eight);
    // a single character left open at the end is no address. The type is not used.
    void UIUpdate2Param(QString Qstr, quint32 *pQui32Buf, quint32 *pQui32Size, int i32Type);
    // The values as "%02X " in a row.
    QString ParamUpdate2UI(quint32 *pQui32Buf, quint32 *pQui32Size);

private:
    std::unique_ptr<Ui::BissCFilterWidget> ui;
    cBissCFilter *m_pFilter;
};
