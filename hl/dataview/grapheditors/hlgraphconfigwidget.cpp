/*
 * Passes parent, configuration and edit permission straight to the base editor.
 */
#include "hl/dataview/grapheditors/hlgraphconfigwidget.h"

HLGraphConfigWidget::HLGraphConfigWidget(QWidget *parent, HLConfigDataviewVisualElement *config, bool editEnabled)
    : HLDataviewVisualElementConfigWidget(parent, config, editEnabled)
{}
