/*
 * Draws a sample line over a read-only line edit, with a pen taken from the stored parameters at
 * each paint.
 */
#include "hl/dataview/values/hlpenparamsviewwidget.h"

#include <QPainter>

HLPenParamsViewWidget::HLPenParamsViewWidget(QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("HLPenParamsViewWidget"));
    setReadOnly(true);
    setMinimumWidth(40);
    setMaximumWidth(60);
}

void HLPenParamsViewWidget::setPenParams(const HLConfigPenParams &params)
{
    m_params.setColor(params.color());
    m_params.setLineStyle(params.lineStyle());
    m_params.setLineWidth(params.lineWidth());
    update();
}

void HLPenParamsViewWidget::paintEvent(QPaintEvent *event)
{
    // The base paints the field first; painted after the line, its background would cover it.
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    painter.setPen(m_params.qtPen());
    const int y = height() / 2;
    painter.drawLine(5, y, width() - 5, y);
}
