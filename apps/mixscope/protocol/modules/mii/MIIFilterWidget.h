#pragma once
// The MII page of the record filter: destination, source, EtherType/length and data-prefix
// conditions with their "Not" boxes, and the two direction boxes, edited in the module's filter
// block.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <QString>

#include <memory>

class cMIIFilter;
namespace Ui {
class MIIFilterWidget;
}

class MIIFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit MIIFilterWidget(cMIIFilter *filter, QWidget *parent = nullptr);
    // The form's texts again after a language change.
    void RetranslateForm() override;
    ~MIIFilterWidget() override;

    Ui::MIIFilterWidget *Form() const { return ui.get(); }

    // An address or EtherType text: blanks, commas and dashes removed, the rest one hexadecimal
    // number of up to 64 bits; 0 when it is not one.
    static uint64_t ReadHexText(const QString &text);

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;
    // A data text into at most eight byte values of the block (its data count set); the values
    // back as text, each followed by a blank.
    void QStr2QUI32Buf(QString Qstr, quint32 *pQui32);
    QString QUI32Buf2QStr(quint32 *pQui32);

private:
    std::unique_ptr<Ui::MIIFilterWidget> ui;
    cMIIFilter *m_pFilter;
};
