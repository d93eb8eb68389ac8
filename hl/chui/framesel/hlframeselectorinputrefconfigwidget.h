#ifndef HLFRAMESELECTORINPUTREFCONFIGWIDGET_H
#define HLFRAMESELECTORINPUTREFCONFIGWIDGET_H

#include "hl/chui/hlinputrefconfigwidget.h"

#include <QPointer>

class HLConfigFrameSelector;

// The input channels of a frame selector: the input reference editor with the connected channels, whose changes
// become undoable operations on the selector. GUI thread only.
class HLFrameSelectorInputRefConfigWidget : public HLInputRefConfigWidget
{
    Q_OBJECT
public:
    explicit HLFrameSelectorInputRefConfigWidget(QWidget *parent = nullptr);
    ~HLFrameSelectorInputRefConfigWidget() override;

    // Binds the selector (not owned) once.
    void setSelectorConfig(HLConfigFrameSelector *selector, bool editEnabled);
    HLConfigFrameSelector *selector() const { return m_selector; }

protected:
    // Changes go as HLFrameSelectorChangeInputRefOp.
    HLConfigInput *boundInput() const override;
    HLConfigModificationOp *makeChangeOp(HLChannelsRefChangeJson *change) const override;

private:
    QPointer<HLConfigFrameSelector> m_selector;
};

#endif // HLFRAMESELECTORINPUTREFCONFIGWIDGET_H
