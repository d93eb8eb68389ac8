#ifndef HLTRANSDUCERTYPEPARAMCONFIGOP_H
#define HLTRANSDUCERTYPEPARAMCONFIGOP_H

#include "hl/conv/dicts/hltransducertypesconfigop.h"
#include "hl/conv/hldataconverterschainconfigsubop.h"
#include "hl/conv/hldatameasmodeconfigwidget.h"
#include "hl/widgets/values/hlunitdisplayvalueconfigwidget.h"

class HLConfigDataSpecMeasMode;
class HLDataSpecMeasModePlugin;

namespace Acq {
class Unit;
}

// Focuses the edited control of a type's parameters widget after an undo or a redo.
using HLTransducerTypeParamOpWgtUpdater = HLTransducerTypesOpWgtUpdater::Focus;
// Base of the typed edits of one transducer type, addressed by its instance reference. Texts are in the context
// HLTransducerTypeParamsWidget; a type is "transducer type '<name>' output interface" ("input interface" for an
// output type) in them.
using HLTransducerTypeParamConfigOp = HLDictionaryItemOp<HLTransducerTypesKind>;
// The edit of one declared property of a transducer type.
template <class T> using HLTransducerTypePropertyOp = HLDictionaryPropertyOp<HLTransducerTypesKind, T>;

class HLTransducerTypeParamConfigOpRename final : public HLDictionaryItemRename<HLTransducerTypesKind>
{
public:
    HLTransducerTypeParamConfigOpRename(const HLConfigTransducerType &type, const QString &newName);
};

class HLTransducerTypeParamConfigOpRangeMin final : public HLTransducerTypePropertyOp<double>
{
public:
    HLTransducerTypeParamConfigOpRangeMin(const HLConfigTransducerType &type, double newValue);
};

class HLTransducerTypeParamConfigOpRangeMax final : public HLTransducerTypePropertyOp<double>
{
public:
    HLTransducerTypeParamConfigOpRangeMax(const HLConfigTransducerType &type, double newValue);
};

class HLTransducerTypeParamConfigOpRangeUnit final : public HLTransducerTypePropertyOp<const Acq::Unit *>
{
public:
    HLTransducerTypeParamConfigOpRangeUnit(const HLConfigTransducerType &type, const Acq::Unit *newUnit);
};

// The special mode switched to another kind (null: none) with its default parameters; undo brings the old mode
// back with its parameters.
class HLTransducerTypeParamConfigOpSpecModeType final : public HLTransducerTypePropertyOp<QJsonObject>
{
public:
    HLTransducerTypeParamConfigOpSpecModeType(const HLConfigTransducerType &type,
                                              const HLDataSpecMeasModePlugin *plugin);
    // The type's mode in its stored form (with its kind's key), empty for none; its choice is made from it.
    static const HLEditProperty<HLConfigTransducerType, QJsonObject> &property();
};

// An edit of the maximum signal frequency made in its value editor.
class HLTransducerTypeParamConfigOpSigFreqParams final
    : public HLDictionaryItemEmbeddedEdit<HLTransducerTypesKind, HLConfigUnitDispValue>
{
public:
    HLTransducerTypeParamConfigOpSigFreqParams(const HLConfigTransducerType &type, HLUnitDisplayValueConfigSubOp edit);
};

// An edit made in the special mode's own parameter editor, addressed to the mode by its key.
class HLTransducerTypeParamConfigOpSpecModeParams final
    : public HLDictionaryItemEmbeddedEdit<HLTransducerTypesKind, HLConfigDataSpecMeasMode>
{
public:
    HLTransducerTypeParamConfigOpSpecModeParams(const HLConfigTransducerType &type,
                                                const HLConfigDataSpecMeasMode &mode,
                                                HLDataSpecMeasModeConfigSubOp edit);
};

// A change of the type's converter chain made in the chain editor; quick mergeable edits of the same type merge.
class HLTransducerTypeParamConfigOpDataConvChain final
    : public HLDictionaryItemEmbeddedEdit<HLTransducerTypesKind, HLConfigChannelDataConvertersChain>
{
public:
    HLTransducerTypeParamConfigOpDataConvChain(const HLConfigTransducerType &type,
                                               HLDataConvertersChainConfigSubOp edit);
};

#endif // HLTRANSDUCERTYPEPARAMCONFIGOP_H
