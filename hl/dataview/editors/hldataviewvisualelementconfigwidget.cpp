/*
 * Binds a visual element's configuration to its editor during construction and hands it back
 * typed: the cast in elementConfig relies on the constructor taking an
 * HLConfigDataviewVisualElement. This base version of showChildElement opens no nested editor.
 */
#include "hl/dataview/editors/hldataviewvisualelementconfigwidget.h"

#include "hl/dataview/model/hlconfigdataview.h"

HLDataviewVisualElementConfigWidget::HLDataviewVisualElementConfigWidget(QWidget *parent,
                                                                         HLConfigDataviewVisualElement *config,
                                                                         bool editEnabled)
    : HLBaseConfigWidget(parent, true)
{
    setConfig(config, editEnabled, false);
}

HLConfigDataviewVisualElement *HLDataviewVisualElementConfigWidget::elementConfig() const
{
    return static_cast<HLConfigDataviewVisualElement *>(config());
}

HLBaseConfigWidget *HLDataviewVisualElementConfigWidget::showChildElement(HLConfigDataviewLayoutElement *)
{
    return nullptr;
}
