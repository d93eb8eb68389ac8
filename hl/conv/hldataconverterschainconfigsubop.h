#ifndef HLDATACONVERTERSCHAINCONFIGSUBOP_H
#define HLDATACONVERTERSCHAINCONFIGSUBOP_H

#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/conv/hldataconverterparamswidget.h"
#include "hl/edit/hlembeddededit.h"

class HLDataConverterPlugin;

// A change of a converter chain made in the chain editor: an embedded edit of the chain, which the owner of the
// editor runs inside its own operation (HLEmbeddedEditRun). Adding and removing restore the converter's place
// (hlListPlacePart); a converter page's edit is lifted to the chain with the converter's index as its item, so that
// edits of two converters never merge. After undo and redo the edit shows itself on the chain editor. Texts are in
// the translation context HLDataConvertersChainConfigWidget.
using HLDataConvertersChainConfigSubOp = HLEmbeddedEdit<HLConfigChannelDataConvertersChain>;

// A converter of a kind added at a requested position; the kind's place rule may move it (first or last).
struct HLDataConvertersChainConfigSubOpAddConv : HLDataConvertersChainConfigSubOp
{
    HLDataConvertersChainConfigSubOpAddConv(const HLDataConverterPlugin *plugin, int position);
};

// The converter at a position removed; undo brings it back from its stored form, also one of a kind not registered
// (one whose kind is gone fails, naming the converter).
struct HLDataConvertersChainConfigSubOpRemoveConv : HLDataConvertersChainConfigSubOp
{
    HLDataConvertersChainConfigSubOpRemoveConv(const HLConfigChannelDataConvertersChain &chain, int position);
};

// A converter page's edit, addressed to the converter by its index in the chain; after undo and redo the converter
// is selected, then the edit's own show runs on its page.
struct HLDataConvertersChainConfigSubOpConverterParamsOp : HLDataConvertersChainConfigSubOp
{
    HLDataConvertersChainConfigSubOpConverterParamsOp(const HLConfigChannelDataConvertersChain &chain,
                                                      const HLConfigChannelDataConverter &conv,
                                                      HLDataConverterConfigSubOp edit);
    // -1 when the converter was not in the chain.
    int position() const { return item.toInt(); }
};

// The executor an owner of a chain editor installs: chain edits go to the owner's execChainSubOp, edits of a
// converter's page are lifted to the chain the editor shows and go the same way. GUI thread only.
class HLDataConvertersChainConfigExecutor : public HLDataConverterConfigSubOpExecutor
{
public:
    // Set by the chain editor; not owned, null when it shows none.
    void setChain(HLConfigChannelDataConvertersChain *chain) { m_chain = chain; }
    HLConfigChannelDataConvertersChain *chain() const { return m_chain; }

    // True unless the edit failed.
    bool exec(HLConfigChannelDataConvertersChain &chain, HLDataConvertersChainConfigSubOp edit)
    {
        return execChainSubOp(chain, std::move(edit));
    }
    // Without a chain the edit is dropped.
    bool exec(HLConfigChannelDataConverter &conv, HLDataConverterConfigSubOp edit) final;

protected:
    // The owner's part: makes the edit undoable in the owner's terms; true unless it failed.
    virtual bool execChainSubOp(HLConfigChannelDataConvertersChain &chain, HLDataConvertersChainConfigSubOp edit) = 0;

private:
    HLConfigChannelDataConvertersChain *m_chain = nullptr;
};

#endif // HLDATACONVERTERSCHAINCONFIGSUBOP_H
