#ifndef HLPROCCHMODULEOUTPUTCHANNELSMODEL_H
#define HLPROCCHMODULEOUTPUTCHANNELSMODEL_H

#include "hl/widgets/channels/hlchannelsmodel.h"

// The output channels of a module: the input they are computed from, the parameter, the custom name (editable:
// committing submits HLProcChModuleOutputChannelOpRename), then data type, frequency, range and unit. A read-only
// model takes no edit and builds no operation. GUI thread only.
class HLProcChModuleOutputChannelsModel : public HLChannelsModel
{
    Q_OBJECT
public:
    explicit HLProcChModuleOutputChannelsModel(QObject *parent = nullptr);
    ~HLProcChModuleOutputChannelsModel() override;

    void setReadOnly(bool on) { Helper::readOnly = on; }
    bool isReadOnly() const { return Helper::readOnly; }
    // The first row showing a channel with that configuration key, -1 when none.
    int rowByConfigKey(const QString &key) const;
};

#endif // HLPROCCHMODULEOUTPUTCHANNELSMODEL_H
