#ifndef MBXCHANNELROWOP_H
#define MBXCHANNELROWOP_H

#include "acq/core/acqstderrors.h"
#include "hl/devui/channels/hldevchannelconfigop.h"

#include <functional>

// A change of one channel made through its model's row Row; undo and redo load the whole device. Always one history
// entry, also for the value the channel has already. A row of another model, or a value the row refuses (apply
// returns false), fails with Acq::StdErrors::featureNotSupported.
template <class Row> class MBXChannelRowOp : public HLDevChannelOpFullRestore
{
public:
    using Apply = std::function<bool(Row *row)>;

    bool hasEffect() const override { return true; }

protected:
    MBXChannelRowOp(Row *row, Text text, Apply apply)
        : HLDevChannelOpFullRestore(row, std::move(text))
        , m_apply(std::move(apply))
    {}

    void applyToChannelUI(HLDevChannelConfigUI *row, AcqError &err) override
    {
        auto *typed = qobject_cast<Row *>(row);
        if (!typed || !m_apply(typed))
            err.keepFirst(Acq::StdErrors::featureNotSupported());
    }

private:
    Apply m_apply;
};

#endif // MBXCHANNELROWOP_H
