#ifndef HLINPUTREFCONFIGWIDGET_H
#define HLINPUTREFCONFIGWIDGET_H

#include "hl/widgets/channels/hlchannelsrefchangejson.h"

#include <QWidget>

class HLConfigModificationOp;
class HLInputConnectionConfigWidget;

// The input channels of a configuration object with one input (a frame selector, a per-channel module): the
// input reference editor with the connected channels, whose changes become undoable operations on the object. The
// object's kind derives it. GUI thread only.
class HLInputRefConfigWidget : public QWidget, public HLInputConfigRefChangeOpExecutor
{
    Q_OBJECT
public:
    ~HLInputRefConfigWidget() override;

    HLInputConnectionConfigWidget *inputWidget() const { return m_input; }

    // Submits the change as the kind's operation. A change for another input than the bound object's, one made
    // before an object was bound or one made without edit rights is dropped.
    bool execRefChange(HLConfigInput *input, HLChannelsRefChangeJson *change) override;

protected:
    // objectName is set when the widget has none.
    HLInputRefConfigWidget(QWidget *parent, const QString &objectName, const QSize &size);

    // From the kind's binding: shows input (null: none); the editor reports its reference changes here.
    void showInput(HLConfigInput *input, bool editEnabled);
    // The bound object's input, null while none is bound.
    virtual HLConfigInput *boundInput() const = 0;
    // The operation setting the bound object's input reference by change (taking ownership).
    virtual HLConfigModificationOp *makeChangeOp(HLChannelsRefChangeJson *change) const = 0;

private:
    bool m_editEnabled = false;
    HLInputConnectionConfigWidget *m_input;
};

#endif // HLINPUTREFCONFIGWIDGET_H
