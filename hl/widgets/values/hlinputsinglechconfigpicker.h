#ifndef HLINPUTSINGLECHCONFIGPICKER_H
#define HLINPUTSINGLECHCONFIGPICKER_H

#include "hl/config/channels/hlconfiginput.h"
#include "hl/edit/hlconfigmodificationsubop.h"

#include <functional>

class QWidget;
class HLInputSingleChConfigSubOp;

// Focuses the picker (the QWidget that made the change) after an undo or a redo.
using HLInputSingleChConfigWidgetOpFinishUpdater = HLConfigModificationSubOpWgtUpdater<HLInputSingleChConfigSubOp, QWidget>;

// An undoable change of an input with one chosen channel, made by the single channel picker.
class HLInputSingleChConfigSubOp
    : public HLConfigModificationSubOp<HLConfigInput, HLInputSingleChConfigWidgetOpFinishUpdater,
                                       HLInputSingleChConfigSubOp>
{};

using HLInputSingleChConfigSubOpExecutor = HLConfigModificationSubOpExecutor<HLInputSingleChConfigSubOp, HLConfigInput>;
using HLInputSingleChConfigSubOpExecutorPtr =
    HLConfigModificationSubOpExecutorPtr<HLInputSingleChConfigSubOp, HLConfigInput>;

// The picker of one input channel as the editors of this folder embed it. The picker itself lives in a higher
// folder, which sets the factory from its registration function; without a factory an editor leaves the place
// empty. GUI thread only.
class HLInputSingleChConfigPicker
{
public:
    // A new picker whose widget is a child of parent (the widget owns the picker).
    using Factory = std::function<HLInputSingleChConfigPicker *(QWidget *parent)>;

    virtual ~HLInputSingleChConfigPicker();

    virtual QWidget *pickerWidget() = 0;
    // Binds the picker to input (not owned, outlives the picker) once; without editEnabled it only shows.
    virtual void setInputConfig(HLConfigInput *input, bool editEnabled) = 0;
    // Where the picker's sub-operations go (not owned); none: they are applied at once, not undoable.
    virtual void setSubOpExecutor(HLInputSingleChConfigSubOpExecutor *executor) = 0;
    // Shows the input's current channel again.
    virtual void refresh() = 0;

    // Sets the factory (empty: none); returns the previous one.
    static Factory setFactory(Factory factory);
    // A new picker, or null without a factory.
    static HLInputSingleChConfigPicker *create(QWidget *parent);
};

#endif // HLINPUTSINGLECHCONFIGPICKER_H
