#ifndef HLPENPARAMSVIEWWIDGET_H
#define HLPENPARAMSVIEWWIDGET_H

#include "hl/dataview/model/hlconfigappearvalues.h"

#include <QLineEdit>

// Shows a pen as a horizontal line drawn across a small read-only field.
class HLPenParamsViewWidget : public QLineEdit
{
    Q_OBJECT
public:
    explicit HLPenParamsViewWidget(QWidget *parent = nullptr);

    // Copies colour, line style and width.
    void setPenParams(const HLConfigPenParams &params);
    const HLConfigPenParams &penParams() const { return m_params; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    HLConfigPenParams m_params;
};

#endif // HLPENPARAMSVIEWWIDGET_H
