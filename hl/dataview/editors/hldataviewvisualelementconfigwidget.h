#ifndef HLDATAVIEWVISUALELEMENTCONFIGWIDGET_H
#define HLDATAVIEWVISUALELEMENTCONFIGWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"

class HLConfigDataviewLayoutElement;
class HLConfigDataviewVisualElement;

// Base of the editor of one kind of visual element, made by the kind's createConfigWidget and kept by the element
// editor stack while its element lives. The configuration is bound at construction without a refresh: the derived
// editor builds its controls, and the stack refreshes it once before showing it. Its operations derive
// HLDataviewElementConfigOp. GUI thread only.
class HLDataviewVisualElementConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    HLDataviewVisualElementConfigWidget(QWidget *parent, HLConfigDataviewVisualElement *config, bool editEnabled);

    HLConfigDataviewVisualElement *elementConfig() const;

    // The editor of an element of a layout nested in this element, shown; null here. A group element's editor
    // switches to its layout, selects element there (null: only shows the layout) and returns the nested element's
    // editor. Called in the GUI thread by the "Visualization" page after it selected this editor's element.
    virtual HLBaseConfigWidget *showChildElement(HLConfigDataviewLayoutElement *element);
};

#endif // HLDATAVIEWVISUALELEMENTCONFIGWIDGET_H
