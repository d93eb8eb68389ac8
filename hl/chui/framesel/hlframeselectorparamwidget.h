#ifndef HLFRAMESELECTORPARAMWIDGET_H
#define HLFRAMESELECTORPARAMWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"

#include <functional>

class HLConfigFrameSelector;
class HLFrameSelectorParamWidget;

// The parameter editor factory of a frame selector kind, attached by type id to
// HLPluginFamily<HLFrameSelectorPlugin> from the registration of the folder that has the editor: a new editor of
// the selector, editable or not, with the given parent (null: the caller places it). A kind without one shows the
// blank page.
struct HLFrameSelectorConfigWidgetHook
{
    using Factory = std::function<HLFrameSelectorParamWidget *(HLConfigFrameSelector *selector, bool editEnabled,
                                                               QWidget *parent)>;
};

// Base of every frame selector's parameter editor, shown by the frame selectors panel beside the selector list
// (one per selector, made on first selection, kept until the selector goes). It is bound to its selector
// (config() is the selector, whose changes run updateFromConfig). GUI thread only.
class HLFrameSelectorParamWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    HLFrameSelectorParamWidget(QWidget *parent, HLConfigFrameSelector *selector, bool editEnabled);
    ~HLFrameSelectorParamWidget() override;

    // The selector kind's editor (HLFrameSelectorConfigWidgetHook), or null when the kind has none.
    static HLFrameSelectorParamWidget *create(HLConfigFrameSelector *selector, bool editEnabled,
                                              QWidget *parent = nullptr);

    HLConfigFrameSelector *selector() const { return m_selector; }

private:
    HLConfigFrameSelector *m_selector;
};

#endif // HLFRAMESELECTORPARAMWIDGET_H
