#ifndef AXWTESTCONVSUBOP_H
#define AXWTESTCONVSUBOP_H

// A converter page's edit for tests of the chain editor's owners.

#include "hl/config/converters/hlconfigchanneldataconverter.h"
#include "hl/conv/hldataconverterparamswidget.h"

#include <QString>

// A page edit that renames its converter; quick renames merge, as typing a name would.
class TstRenameOp final : public HLDataConverterConfigSubOp
{
public:
    TstRenameOp(const HLConfigChannelDataConverter &conv, const QString &name)
        : m_old(conv.customName())
        , m_new(name)
    {}
    QString mergeKey() const override { return "tst_rename"; }
    QString description(const QString &parent) const override { return QString("Rename %1").arg(parent); }
    bool hasEffect() const override { return m_old != m_new; }
    void exec(HLConfigChannelDataConverter &conv, AcqError &) override { conv.setCustomName(m_new); }
    void undo(HLConfigChannelDataConverter &conv, AcqError &) override { conv.setCustomName(m_old); }
    const HLDataConverterParamsBgWgtUpdater &wgtUpdater() const override
    {
        class Updater final : public HLDataConverterParamsBgWgtUpdater
        {
        public:
            void update(HLDataConverterParamsWidget &, const HLDataConverterConfigSubOp &,
                        const HLConfigModificationOpAction &) const override
            {}
        };
        static const Updater updater;
        return updater;
    }
    bool isMergeable() const override { return true; }
    bool mergeWith(HLDataConverterConfigSubOp &previous) override
    {
        auto *prev = dynamic_cast<TstRenameOp *>(&previous);
        if (!prev)
            return false;
        m_old = prev->m_old;
        return true;
    }

private:
    QString m_old;
    QString m_new;
};

#endif // AXWTESTCONVSUBOP_H
