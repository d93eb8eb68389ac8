#ifndef HLCHANNELSREFPARAMSWIDGET_H
#define HLCHANNELSREFPARAMSWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"

#include <functional>

class HLConfigChannelsRef;
class HLConfigChannelsRefPlugin;

// Base of the parameter editors of the channel-reference kinds the user fills in (the chosen channels). The
// editor changes its reference in place; the owner records the change. GUI thread only.
class HLChannelsRefParamsWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit HLChannelsRefParamsWidget(QWidget *parent = nullptr, bool editEnabled = true);

    // Whether resetConfig can empty the reference; false by default.
    virtual bool canReset() const;

signals:
    // The user has finished (a double click on a channel): the dialog around the editor closes.
    void configFinish();

public slots:
    // Empties the edited reference when canReset(); nothing by default. It hides the base's resetConfig(), which
    // unbinds the editor: call HLBaseConfigWidget::resetConfig() for that.
    virtual void resetConfig();
};

// The parameter editor of a reference kind, attached to the kind's type id by a folder above: a new editor of ref
// (not owned) without parent.
struct HLConfigChannelsRefConfigWidgetHook
{
    using Factory = std::function<HLChannelsRefParamsWidget *(HLConfigChannelsRef *ref, bool editEnabled)>;

    // Whether a parameter editor is attached to the kind.
    static bool hasParamsWidget(const HLConfigChannelsRefPlugin *plugin);
    // A new editor of ref made by the editor attached to its kind, or null when none is.
    static HLChannelsRefParamsWidget *createParamsWidget(HLConfigChannelsRef *ref, bool editEnabled);
};

#endif // HLCHANNELSREFPARAMSWIDGET_H
