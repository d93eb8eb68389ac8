#ifndef HLFRAMESELECTORINPUTREFCONFIGWIDGET_H
#define HLFRAMESELECTORINPUTREFCONFIGWIDGET_H

#include "hl/widgets/channels/hlchannelsrefchangejson.h"

#include <QPointer>
#include <QWidget>

class HLConfigFrameSelector;
class HLInputConnectionConfigWidget;

// The input channels of a frame selector: the input reference editor with the connected channels, whose changes
// become undoable operations on the selector. GUI thread only.
class HLFrameSelectorInputRefConfigWidget : public QWidget, public HLInputConfigRefChangeOpExecutor
{
    Q_OBJECT
public:
    explicit HLFrameSelectorInputRefConfigWidget(QWidget *parent = nullptr);
    ~HLFrameSelectorInputRefConfigWidget() override;

    // Binds the selector (not owned) once; the editor reports its reference changes here.
    void setSelectorConfig(HLConfigFrameSelector *selector, bool editEnabled);
    HLConfigFrameSelector *selector() const { return m_selector; }
    HLInputConnectionConfigWidget *inputWidget() const { return m_input; }

    // Submits the change as HLFrameSelectorChangeInputRefOp. A change for another input than the bound selector's,
    // one made before a selector was bound or one made without edit rights is dropped.
    bool execRefChange(HLConfigInput *input, HLChannelsRefChangeJson *change) override;

private:
    QPointer<HLConfigFrameSelector> m_selector;
    bool m_editEnabled = false;
    HLInputConnectionConfigWidget *m_input;
};

#endif // HLFRAMESELECTORINPUTREFCONFIGWIDGET_H
