#ifndef STOREDSTATEWIDGETSSTACKTEMPLATE_H
#define STOREDSTATEWIDGETSSTACKTEMPLATE_H

#include "hl/widgets/widgetsstacktemplate.h"

// A page stack whose pages keep their view state (splitters, columns) across hiding: Widget has restoreUiState()
// and saveUiState(), as every HLBaseConfigWidget does.
template <class Object, class Widget>
class StoredStateWidgetsStackTemplate : public WidgetsStackTemplate<Object, Widget>
{
public:
    using WidgetsStackTemplate<Object, Widget>::WidgetsStackTemplate;

protected:
    void widgetShown(Widget *widget) override { widget->restoreUiState(); }
    void widgetHidden(Widget *widget) override { widget->saveUiState(); }
};

#endif // STOREDSTATEWIDGETSSTACKTEMPLATE_H
