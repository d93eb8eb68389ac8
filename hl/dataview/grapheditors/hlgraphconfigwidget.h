#ifndef HLGRAPHCONFIGWIDGET_H
#define HLGRAPHCONFIGWIDGET_H

#include "hl/dataview/editors/hldataviewvisualelementconfigwidget.h"

#include <QString>

// Base of the graph elements' editors (time graph, spectrum graph). GUI thread only.
class HLGraphConfigWidget : public HLDataviewVisualElementConfigWidget
{
    Q_OBJECT
public:
    HLGraphConfigWidget(QWidget *parent, HLConfigDataviewVisualElement *config, bool editEnabled);

    // Called after undo and redo of a channel edit (HLGraphChannelConfigOpBgFinishTracker): shows the channels page
    // and selects the row of the channel with this configuration key (instance 0), giving the table the focus; no
    // such row (or an empty key) clears the selection. Must not change the configuration.
    virtual void showChannel(const QString &channelKey) = 0;
};

#endif // HLGRAPHCONFIGWIDGET_H
