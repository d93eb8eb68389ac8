/*
 * Shows a held colour as the background of a narrow edit field and lets the user change it in a
 * dialog. setColorConfig() stores and paints a copy without a signal, while configure() emits
 * colorConfigChanged() after a real change.
 */
#include "hl/dataview/values/hlcolorconfigwidget.h"

#include "hl/dataview/model/hlconfigappearvalues.h"
#include "hl/widgets/edits/hllineedit.h"

#include <QColorDialog>

HLColorConfigWidget::HLColorConfigWidget(QWidget *parent)
    : HLConfigurableLineEdit(parent, false)
{
    setObjectName(QStringLiteral("HLColorConfigWidget"));
    setConfigurable(false);
    setConfigureOnClick(true);
    textEdit()->setMaximumWidth(40);
}

HLColorConfigWidget::~HLColorConfigWidget() = default;

void HLColorConfigWidget::setColorConfig(const HLConfigColor &color)
{
    m_color.reset(new HLConfigColor(color));
    textEdit()->setStyleSheet(QStringLiteral("background: %1").arg(m_color->colorName()));
}

void HLColorConfigWidget::configure()
{
    if (!m_color || isReadOnly())
        return;
    const QColor selected = selectColor(m_color->color());
    // A cancelled dialog gives an invalid colour; that and picking the same colour again both end
    // without a signal.
    if (!selected.isValid() || selected == m_color->color())
        return;
    // The copy is updated before the signal because listeners read colorConfig() in response.
    m_color->setColor(selected);
    textEdit()->setStyleSheet(QStringLiteral("background: %1").arg(m_color->colorName()));
    emit colorConfigChanged();
}

QColor HLColorConfigWidget::selectColor(const QColor &current)
{
    return QColorDialog::getColor(current, this, tr("Color selection"));
}
