#ifndef HLDATACONVERTERSCHAINCONFIGSUBOP_H
#define HLDATACONVERTERSCHAINCONFIGSUBOP_H

#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/conv/hldataconverterparamswidget.h"
#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlembeddededit.h"

#include <QJsonObject>
#include <QString>

#include <memory>

class HLDataConverterPlugin;
class HLDataConvertersChainConfigWidget;

// An undoable change of a converter chain made in the chain editor; the owner of the editor runs it inside its own
// operation. Adding and removing converters are list edits, so the family stays typed; a converter page's edits run
// inside it as embedded edits. Descriptions are in the translation context HLDataConvertersChainConfigWidget.
class HLDataConvertersChainConfigSubOp
{
public:
    using ConfigType = HLConfigChannelDataConvertersChain;
    using EditorType = HLDataConvertersChainConfigWidget;

    HLDataConvertersChainConfigSubOp() = default;
    HLDataConvertersChainConfigSubOp(const HLDataConvertersChainConfigSubOp &) = delete;
    HLDataConvertersChainConfigSubOp &operator=(const HLDataConvertersChainConfigSubOp &) = delete;
    virtual ~HLDataConvertersChainConfigSubOp() = default;

    virtual QString mergeKey() const = 0;
    // parentName: the chain as the owner calls it.
    virtual QString description(const QString &parentName) const = 0;
    virtual bool hasEffect() const = 0;
    virtual void exec(HLConfigChannelDataConvertersChain &chain, AcqError &err) = 0;
    virtual void undo(HLConfigChannelDataConvertersChain &chain, AcqError &err) = 0;
    // Brings the change into view in the chain editor after an undo or a redo: the list gets the focus.
    virtual void show(HLDataConvertersChainConfigWidget &editor, const HLConfigModificationOpAction &action) const;
    // Takes over previous's state before; true when merged.
    virtual bool mergeWith(HLDataConvertersChainConfigSubOp &) { return false; }
    virtual bool isMergeable() const { return false; }
    // Both mergeable with the same key.
    virtual bool canMergeWith(const HLDataConvertersChainConfigSubOp &previous) const;
};

// A converter of a kind added at a requested position; the kind's place rule may move it (first or last).
class HLDataConvertersChainConfigSubOpAddConv final : public HLDataConvertersChainConfigSubOp
{
public:
    HLDataConvertersChainConfigSubOpAddConv(const HLDataConverterPlugin *plugin, int position);

    QString mergeKey() const override { return QStringLiteral("add_conv"); }
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return true; }
    void exec(HLConfigChannelDataConvertersChain &chain, AcqError &err) override;
    void undo(HLConfigChannelDataConvertersChain &chain, AcqError &err) override;

    // Requested before exec, the one used after.
    int position() const { return m_position; }

private:
    const HLDataConverterPlugin *m_plugin;
    int m_position;
};

// The converter at a position removed; undo brings back one of its kind with its stored parameters and name.
class HLDataConvertersChainConfigSubOpRemoveConv final : public HLDataConvertersChainConfigSubOp
{
public:
    HLDataConvertersChainConfigSubOpRemoveConv(const HLConfigChannelDataConvertersChain &chain, int position);

    QString mergeKey() const override { return QStringLiteral("remove_conv"); }
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return true; }
    void exec(HLConfigChannelDataConvertersChain &chain, AcqError &err) override;
    void undo(HLConfigChannelDataConvertersChain &chain, AcqError &err) override;

private:
    int m_position;
    const HLDataConverterPlugin *m_plugin = nullptr;
    QJsonObject m_params;
    // For a converter whose kind is not registered (no plugin).
    QString m_name;
};

// An edit made in a converter's parameter page, addressed to the converter by its position in the chain: its setter
// calls run inside the owner's operation (HLEmbeddedEditRun).
class HLDataConvertersChainConfigSubOpConverterParamsOp final : public HLDataConvertersChainConfigSubOp
{
public:
    HLDataConvertersChainConfigSubOpConverterParamsOp(const HLConfigChannelDataConvertersChain &chain,
                                                      const HLConfigChannelDataConverter &conv,
                                                      HLDataConverterConfigSubOp edit);

    QString mergeKey() const override;
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return m_run.edit().changes; }
    void exec(HLConfigChannelDataConvertersChain &chain, AcqError &err) override;
    void undo(HLConfigChannelDataConvertersChain &chain, AcqError &err) override;
    // Selects the edited converter, which shows its page, and runs the edit's show on the page.
    void show(HLDataConvertersChainConfigWidget &editor, const HLConfigModificationOpAction &action) const override;
    bool mergeWith(HLDataConvertersChainConfigSubOp &previous) override;
    bool isMergeable() const override { return m_run.edit().mergeable; }
    bool canMergeWith(const HLDataConvertersChainConfigSubOp &previous) const override;

    // -1 when the converter was not in the chain.
    int position() const { return m_position; }
    const HLEmbeddedEditRun<HLConfigChannelDataConverter> &run() const { return m_run; }

private:
    HLConfigChannelDataConverter *converterAt(HLConfigChannelDataConvertersChain &chain, AcqError &err) const;

    HLEmbeddedEditRun<HLConfigChannelDataConverter> m_run;
    int m_position;
    QString m_name;
};

// The executor an owner of a chain editor installs: chain sub-operations go to the owner's execChainSubOp, edits of
// a converter's page are wrapped into a converter-parameters sub-op of the chain the editor shows and go the same
// way. GUI thread only.
class HLDataConvertersChainConfigExecutor : public HLDataConverterConfigSubOpExecutor
{
public:
    // Set by the chain editor; not owned, null when it shows none.
    void setChain(HLConfigChannelDataConvertersChain *chain) { m_chain = chain; }
    HLConfigChannelDataConvertersChain *chain() const { return m_chain; }

    // Takes ownership of subOp; true unless it failed.
    bool exec(HLConfigChannelDataConvertersChain &chain, HLDataConvertersChainConfigSubOp *subOp)
    {
        return execChainSubOp(chain, subOp);
    }
    // Without a chain the edit is dropped.
    bool exec(HLConfigChannelDataConverter &conv, HLDataConverterConfigSubOp edit) final;

protected:
    // The owner's part: takes ownership of subOp and makes it undoable in the owner's terms; true unless it failed.
    virtual bool execChainSubOp(HLConfigChannelDataConvertersChain &chain, HLDataConvertersChainConfigSubOp *subOp) = 0;

private:
    HLConfigChannelDataConvertersChain *m_chain = nullptr;
};

#endif // HLDATACONVERTERSCHAINCONFIGSUBOP_H
