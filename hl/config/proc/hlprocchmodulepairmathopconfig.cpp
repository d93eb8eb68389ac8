/*
 * Sets up a module that adds, subtracts, multiplies or divides the samples of two analog input
 * channels, and works out the range and unit its outputs report. Each operation has a plugin that
 * creates a param, which in turn creates the operation object and the output channel with its data
 * description. Multiplication and division outputs use the param's manual range. Addition and
 * subtraction can instead derive the range from both channels, recomputing it when either channel,
 * the pairing or the param signals a change. Their description is ready only after the leaf
 * constructor has called init().
 */
#include "hl/config/proc/hlprocchmodulepairmathopconfig.h"

#include "acq/core/acqunits.h"
#include "acq/core/acqunitsstorage.h"
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsfilter.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/proc/hlconfigprocintervalparam.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"

#include <QCoreApplication>
#include <QJsonObject>

HLProcChPairMathOp::~HLProcChPairMathOp() = default;

// Plain loops the compiler may vectorise: each element is one IEEE operation either way.
void HLProcChPairMathOpAddition::calc(const double *first, const double *second, int n, double *out) const
{
    // A count of zero or less writes nothing. Each element is read before it is written, so out
    // may be the same array as first or second.
    for (int i = 0; i < n; ++i)
        out[i] = first[i] + second[i];
}

void HLProcChPairMathOpSub::calc(const double *first, const double *second, int n, double *out) const
{
    for (int i = 0; i < n; ++i)
        out[i] = first[i] - second[i];
}

void HLProcChPairMathOpMul::calc(const double *first, const double *second, int n, double *out) const
{
    for (int i = 0; i < n; ++i)
        out[i] = first[i] * second[i];
}

void HLProcChPairMathOpDiv::calc(const double *first, const double *second, int n, double *out) const
{
    // Zero divisors are not filtered out: under IEEE rules 1/0 gives infinity and 0/0 gives NaN,
    // and those values go into out as they are.
    for (int i = 0; i < n; ++i)
        out[i] = first[i] / second[i];
}

HLProcChModulePairMathOpParam::HLProcChModulePairMathOpParam(HLConfigProcChModule *module)
    : HLConfigProcChModuleInstPerChCalcParam(module)
    , m_range(new HLConfigDataManualValueRange(module->root(), Acq::UnitsStorage::valueUnits(), -10.0, 10.0))
{
    // The param owns the range object and deletes it with itself.
    m_range->setParent(this);
    // A range edit counts as a change of the param. The addition and subtraction descriptions
    // listen to the param, not to the range, so they learn of new limits through this link.
    connect(m_range, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_range, &HLStoredObject::modified, this, &HLConfigProcChModuleCalcParam::displayTextChanged);
}

HLProcChModulePairMathOpParam::~HLProcChModulePairMathOpParam() = default;

void HLProcChModulePairMathOpParam::loadConfig(const QJsonObject &json, AcqError &err)
{
    HLConfigProcChModuleInstPerChCalcParam::loadConfig(json, err);
    HLStoredItem::loadChild(json, *m_range, HLConfigKeys::manualRange(), err);
    // Emitted last, so that listeners that recompute on it read the loaded limits.
    emit rangeSettingsLoaded();
}

void HLProcChModulePairMathOpParam::saveConfig(QJsonObject &json)
{
    HLConfigProcChModuleInstPerChCalcParam::saveConfig(json);
    HLStoredItem::saveChild(json, *m_range, HLConfigKeys::manualRange());
}

QString HLProcChModulePairMathOpParam::displayText() const
{
    return m_range->displayText();
}

bool HLProcChModulePairMathOpParam::isEqual(const HLConfigProcChModuleCalcParam *other) const
{
    auto *o = qobject_cast<const HLProcChModulePairMathOpParam *>(other);
    // qobject_cast gives null both for a null other and for a param of another kind, so the first
    // test must come before o is used.
    return o && HLConfigProcChModuleInstPerChCalcParam::isEqual(other) && m_range->isEqual(*o->m_range);
}

// The output always reports the manual range here. Multiplication and division use this version,
// and addition and subtraction fall back to it when the owner is not a pair module.
HLConfigChannel *HLProcChModulePairMathOpParam::createOutChannel(HLConfigChannel *inChannel)
{
    auto *pair = qobject_cast<HLProcChModulePairConfig *>(module());
    return new HLConfigProcChannelPairIn(this, inChannel, pair ? pair->secondChannelPtr(inChannel) : nullptr,
                                         new HLConfigChannelDataDescrInChannelManualRange(inChannel, m_range));
}

void HLProcChModulePairMathOpParamOptRange::loadConfig(const QJsonObject &json, AcqError &err)
{
    // Calls the common base directly and skips the parent's loadConfig, because flag and limits
    // share one JSON object and rangeSettingsLoaded should go out once, after both are read.
    HLConfigProcChModuleInstPerChCalcParam::loadConfig(json, err);
    const QJsonObject range = json.value(HLConfigKeys::manualRange()).toObject();
    // Without a stored flag the param falls back to autorange. The member is set directly, so
    // loading does not go through the modified notice of setManualRangeEnabled.
    m_manualEnabled = range.value(HLConfigKeys::enabled()).toBool(false);
    m_range->load(range, err);
    emit rangeSettingsLoaded();
}

void HLProcChModulePairMathOpParamOptRange::saveConfig(QJsonObject &json)
{
    QJsonObject range;
    range.insert(HLConfigKeys::enabled(), m_manualEnabled);
    // The limits are written even with autorange on, so they are still there when the manual range
    // is switched back on after a load.
    m_range->save(range);
    // QJsonObject is a value type: the insert stores a copy, so range has to be complete by now.
    json.insert(HLConfigKeys::manualRange(), range);
    HLConfigProcChModuleInstPerChCalcParam::saveConfig(json);
}

QString HLProcChModulePairMathOpParamOptRange::displayText() const
{
    return m_manualEnabled ? m_range->displayText()
                           : QCoreApplication::translate("HLProcChModulePairMathOpParamOptRange", "autorange");
}

bool HLProcChModulePairMathOpParamOptRange::isEqual(const HLConfigProcChModuleCalcParam *other) const
{
    auto *o = qobject_cast<const HLProcChModulePairMathOpParamOptRange *>(other);
    // The parent also compares the stored limits, whatever the flag says. Two autorange params
    // with limits of -10 to 10 and -5 to 5 are therefore unequal.
    return o && HLProcChModulePairMathOpParam::isEqual(other) && m_manualEnabled == o->m_manualEnabled;
}

void HLProcChModulePairMathOpParamOptRange::setManualRangeEnabled(bool en)
{
    if (en == m_manualEnabled)
        return;
    // The flag changes before the notices go out, because updateRange and displayText read it in
    // response.
    m_manualEnabled = en;
    setModified();
    emit displayTextChanged();
}

HLProcChModulePairMathOpParamOptRangeData::HLProcChModulePairMathOpParamOptRangeData(
    HLConfigChannel *first, HLProcChModulePairConfig *module, HLProcChModulePairMathOpParamOptRange *param)
    : HLConfigChannelDataDescrInChannelCopy(first)
    , m_first(first)
    , m_module(module)
    , m_param(param)
{
    // The copy base forwards the first channel's range and unit notices; the range here is computed.
    disconnect(first->dataDescr(), &HLConfigChannelDataDescr::valueUnitChanged, this, nullptr);
    disconnect(first->dataDescr(), &HLConfigChannelDataDescr::valueRangeChanged, this, nullptr);
    // These links must follow the disconnects above, which drop every link of these two signals to
    // this object, including ones made here.
    connect(first->dataDescr(), &HLConfigChannelDataDescr::valueUnitChanged, this,
            &HLProcChModulePairMathOpParamOptRangeData::updateRange);
    connect(first->dataDescr(), &HLConfigChannelDataDescr::valueRangeChanged, this,
            &HLProcChModulePairMathOpParamOptRangeData::updateRange);
    // Covers switching between manual range and autorange as well as edits of the limits; the
    // loaded signal covers values read from JSON.
    connect(param, &HLStoredObject::modified, this, &HLProcChModulePairMathOpParamOptRangeData::updateRange);
    connect(param, &HLProcChModulePairMathOpParam::rangeSettingsLoaded, this,
            &HLProcChModulePairMathOpParamOptRangeData::updateRange);
    // The pair's settings are rebuilt on a load: follow them by the channels list, not by one pointer.
    HLProcChModulePairChannelsConfig *chs = module->channelsConfig();
    // Matches by first channel, so notices about other pairs are ignored and a rebuilt settings
    // object is still recognised.
    auto follow = [this](HLProcChModulePairChannelConfig *c) {
        if (c->channel() == m_first)
            secondChannelUpdate();
    };
    connect(chs, &HLProcChModulePairChannelsConfig::secondChannelAppend, this, follow);
    connect(chs, &HLProcChModulePairChannelsConfig::secondChannelConfigChanged, this, follow);
}

HLProcChModulePairMathOpParamOptRangeData::~HLProcChModulePairMathOpParamOptRangeData() = default;

// Has to be called from the leaf constructor. updateRange calls pairMaxValue and pairMinValue, and
// while the base constructor runs these would not reach the leaf's versions. The explicit
// updateRange is needed because secondChannelUpdate returns early when the second channel is
// unchanged, as with a pair that has none yet.
void HLProcChModulePairMathOpParamOptRangeData::init()
{
    secondChannelUpdate();
    updateRange();
}

const Acq::Unit &HLProcChModulePairMathOpParamOptRangeData::valueUnit() const
{
    // Until updateRange has stored a unit, the unknown unit is reported instead of dereferencing
    // null.
    return m_unit ? *m_unit : Acq::Units::Special::unknown();
}

const Acq::Unit *HLProcChModulePairMathOpParamOptRangeData::pairValueUnit(const HLConfigChannelDataDescr *first,
                                                                         const HLConfigChannelDataDescr *) const
{
    // The result keeps the first channel's unit. updateRange stores this address in m_unit, so the
    // unit object must outlive the description.
    return &first->valueUnit();
}

// Picks the source of the range in a fixed order: manual limits, then both channels, then the
// first channel alone. For an addition with a first channel of -10 to 10 and a second of -5 to 5,
// autorange gives -15 to 15; manual limits of -2 to 2 replace that, and without a second channel
// the result is -10 to 10.
void HLProcChModulePairMathOpParamOptRangeData::updateRange()
{
    const HLConfigChannelDataDescr *first = m_first->dataDescr();
    const HLConfigChannelDataDescr *second = m_second ? m_second->dataDescr() : nullptr;
    double max, min;
    const Acq::Unit *unit;
    if (m_param->isManualRangeEnabled()) {
        max = m_param->manualRange()->maxValue();
        min = m_param->manualRange()->minValue();
        unit = m_param->manualRange()->unit();
    } else if (second) {
        max = pairMaxValue(first, second);
        min = pairMinValue(first, second);
        unit = pairValueUnit(first, second);
    } else {
        max = first->maxValue();
        min = first->minValue();
        unit = &first->valueUnit();
    }
    // The comparison has a tolerance, so rounding noise causes no notice. Both limits are stored
    // before the notice, so a listener does not see a new maximum beside an old minimum.
    if (!HLConfigProcIntervalParam::fuzzyEqual(max, m_max) || !HLConfigProcIntervalParam::fuzzyEqual(min, m_min)) {
        m_max = max;
        m_min = min;
        notifyValueRangeChange();
    }
    // Units are compared by address, not by content.
    if (unit != m_unit) {
        m_unit = unit;
        notifyValueUnitChange();
    }
}

void HLProcChModulePairMathOpParamOptRangeData::secondChannelUpdate()
{
    // Looked up again on each call, since a load may have replaced the settings and the pointer in
    // them.
    HLConfigChannelPtr *ptr = m_module->secondChannelPtr(m_first);
    HLConfigChannel *second = ptr ? ptr->channel() : nullptr;
    if (ptr) {
        // Connected once per pointer (a unique connection of a member slot).
        connect(ptr, &HLConfigChannelPtr::channelAppend, this, &HLProcChModulePairMathOpParamOptRangeData::secondChannelUpdate,
                Qt::UniqueConnection);
        connect(ptr, &HLConfigChannelPtr::channelRemoved, this,
                &HLProcChModulePairMathOpParamOptRangeData::secondChannelUpdate, Qt::UniqueConnection);
    }
    // Several signals can report the same assignment; only a real change of channel goes on to
    // rewire and recompute.
    if (second == m_second)
        return;
    // Drops every link from the old description to this object. That leaves the first channel's
    // links alone only because the second-channel candidates exclude the first channel.
    if (m_second && m_second->dataDescr())
        disconnect(m_second->dataDescr(), nullptr, this, nullptr);
    m_second = second;
    if (second && second->dataDescr()) {
        connect(second->dataDescr(), &HLConfigChannelDataDescr::valueUnitChanged, this,
                &HLProcChModulePairMathOpParamOptRangeData::updateRange);
        connect(second->dataDescr(), &HLConfigChannelDataDescr::valueRangeChanged, this,
                &HLProcChModulePairMathOpParamOptRangeData::updateRange);
    }
    // Needed even when the second channel became null, to return to the first channel's own range.
    updateRange();
}

HLProcChModulePairMathOpParamAddData::HLProcChModulePairMathOpParamAddData(
    HLConfigChannel *first, HLProcChModulePairConfig *module, HLProcChModulePairMathOpParamOptRange *param)
    : HLProcChModulePairMathOpParamOptRangeData(first, module, param)
{
    // Last step of the leaf constructor, when virtual calls reach this class's range functions.
    init();
}

double HLProcChModulePairMathOpParamAddData::pairMaxValue(const HLConfigChannelDataDescr *first,
                                                          const HLConfigChannelDataDescr *second) const
{
    // The sum is largest when both channels are at their maximum: 0 to 10 plus -2 to 3 gives at
    // most 13 and at least -2.
    return first->maxValue() + second->maxValue();
}

double HLProcChModulePairMathOpParamAddData::pairMinValue(const HLConfigChannelDataDescr *first,
                                                          const HLConfigChannelDataDescr *second) const
{
    return first->minValue() + second->minValue();
}

HLProcChModulePairMathOpParamSubData::HLProcChModulePairMathOpParamSubData(
    HLConfigChannel *first, HLProcChModulePairConfig *module, HLProcChModulePairMathOpParamOptRange *param)
    : HLProcChModulePairMathOpParamOptRangeData(first, module, param)
{
    init();
}

double HLProcChModulePairMathOpParamSubData::pairMaxValue(const HLConfigChannelDataDescr *first,
                                                          const HLConfigChannelDataDescr *second) const
{
    // The limits cross over, as a difference is largest when the second channel is at its minimum.
    // For 0 to 10 minus -2 to 3 the maximum is 10 - (-2) = 12 and the minimum is 0 - 3 = -3.
    return first->maxValue() - second->minValue();
}

double HLProcChModulePairMathOpParamSubData::pairMinValue(const HLConfigChannelDataDescr *first,
                                                          const HLConfigChannelDataDescr *second) const
{
    return first->minValue() - second->maxValue();
}

namespace {
// The order is fixed by the text tables of PairMathOpParamPlugin, which are indexed by the
// enumerator: Sub is 1 and selects "pair_sub". A new operation needs an entry at the same position
// in each table.
enum class MathOp { Add, Sub, Mul, Div };

template <MathOp Op> class PairMathOpParamPlugin;

// Base decides the range handling and is chosen in createParam: the variant with optional manual
// range for Add and Sub, the plain one for Mul and Div.
template <MathOp Op, class Base> class PairMathOpParam final : public Base
{
public:
    explicit PairMathOpParam(HLConfigProcChModule *module)
        : Base(module)
    {}
    const HLConfigProcChModuleCalcParamPlugin *plugin() const override
    {
        return &PairMathOpParamPlugin<Op>::instance();
    }
    HLProcChPairMathOp *createOp() const override
    {
        switch (Op) {
        case MathOp::Add:
            return new HLProcChPairMathOpAddition;
        case MathOp::Sub:
            return new HLProcChPairMathOpSub;
        case MathOp::Mul:
            return new HLProcChPairMathOpMul;
        case MathOp::Div:
            // Division leaves the switch and is created by the final return, so every path returns
            // an object.
            break;
        }
        return new HLProcChPairMathOpDiv;
    }
    HLConfigChannel *createOutChannel(HLConfigChannel *inChannel) override
    {
        // module() comes from a base that depends on a template parameter, so it is found only
        // through this->.
        auto *pair = qobject_cast<HLProcChModulePairConfig *>(this->module());
        // A run-time cast, because this body is compiled for both bases. It gives null for the
        // plain base, which sends Mul and Div to the manual-range output.
        auto *opt = qobject_cast<HLProcChModulePairMathOpParamOptRange *>(this);
        if (!pair || !opt)
            return HLProcChModulePairMathOpParam::createOutChannel(inChannel);
        HLConfigChannelDataDescr *descr;
        // Only Add and Sub params are created with the optional-range base, so the else branch
        // stands for Sub.
        if (Op == MathOp::Add)
            descr = new HLProcChModulePairMathOpParamAddData(inChannel, pair, opt);
        else
            descr = new HLProcChModulePairMathOpParamSubData(inChannel, pair, opt);
        return new HLConfigProcChannelPairIn(this, inChannel, pair->secondChannelPtr(inChannel), descr);
    }
};

QString tr_(const char *text)
{
    // The context has to equal the one in the QT_TRANSLATE_NOOP entries below.
    return QCoreApplication::translate("HLProcChModulePairMathOpParam", text);
}

template <MathOp Op> class PairMathOpParamPlugin final : public HLConfigProcChModuleCalcParamPlugin
{
public:
    static const PairMathOpParamPlugin &instance()
    {
        static const PairMathOpParamPlugin plugin;
        return plugin;
    }
    QString paramId() const override
    {
        static const char *const ids[] = {"pair_add", "pair_sub", "pair_mul", "pair_div"};
        return QString::fromLatin1(ids[int(Op)]);
    }
    QString displayName() const override
    {
        static const char *const names[] = {
            QT_TRANSLATE_NOOP("HLProcChModulePairMathOpParam", "Addition"),
            QT_TRANSLATE_NOOP("HLProcChModulePairMathOpParam", "Subtraction"),
            QT_TRANSLATE_NOOP("HLProcChModulePairMathOpParam", "Multiplication"),
            QT_TRANSLATE_NOOP("HLProcChModulePairMathOpParam", "Division")};
        return tr_(names[int(Op)]);
    }
    QString description() const override
    {
        static const char *const texts[] = {
            QT_TRANSLATE_NOOP("HLProcChModulePairMathOpParam", "Result of channel piar samples addition"),
            QT_TRANSLATE_NOOP("HLProcChModulePairMathOpParam", "Result of channel piar samples substraction"),
            QT_TRANSLATE_NOOP("HLProcChModulePairMathOpParam", "Result of channel piar samples multiplication"),
            QT_TRANSLATE_NOOP("HLProcChModulePairMathOpParam", "Result of channel piar samples division")};
        return tr_(texts[int(Op)]);
    }
    bool isDefaultEnabled() const override { return false; }
    bool isOptional() const override { return true; }
    int maxParamCount() const override { return 1; }
    // Unlike the logical operations, each math param has a range to edit.
    bool hasParamConfigWidget() const override { return true; }
    HLConfigProcChModuleCalcParam *createParam(HLConfigProcChModule *module) const override
    {
        // An ordinary if, so both instantiations must compile for every operation although only
        // one is ever created for a given Op.
        if (Op == MathOp::Add || Op == MathOp::Sub)
            return new PairMathOpParam<Op, HLProcChModulePairMathOpParamOptRange>(module);
        return new PairMathOpParam<Op, HLProcChModulePairMathOpParam>(module);
    }

private:
    PairMathOpParamPlugin() = default;
};
} // namespace

HLProcChModulePairMathOpConfig::HLProcChModulePairMathOpConfig(HLConfig *root, const HLProcChModulePlugin &plugin)
    : HLProcChModulePairConfig(root, plugin)
{
    // If there is no channels controller, the input is built over a null list instead of failing
    // here.
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(root);
    // Given no parent, as setPairInput takes ownership. It runs in this constructor, where virtual
    // calls reach this class's createSecondChannelsRef, and before the params are created.
    setPairInput(new HLConfigProcChModuleInChannelParentRef(this, ctl ? ctl->analogInChannelsRef() : nullptr));
    createDefaultCalcParams();
}

HLProcChModulePairMathOpConfig::~HLProcChModulePairMathOpConfig() = default;

QList<const HLConfigProcChModuleCalcParamPlugin *> HLProcChModulePairMathOpConfig::calcParamPlugins() const
{
    return {&addPlugin(), &subPlugin(), &mulPlugin(), &divPlugin()};
}

HLConfigChannelsRef *HLProcChModulePairMathOpConfig::createSecondChannelsRef(HLProcChModulePairChannelConfig *settings)
{
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(root());
    // The same analog inputs as the module's input, less the pair's own first channel. Settings is
    // the parent, so the list lives as long as the pair's settings do.
    return new HLConfigProcChModuleInChannelParentRef(
        this, ctl ? ctl->analogInChannelsRef() : nullptr,
        {new HLConfigChannelsFilterExcludeChannel(*settings->mappedPtr().channelPtr())}, settings);
}

const HLConfigProcChModuleCalcParamPlugin &HLProcChModulePairMathOpConfig::addPlugin()
{
    return PairMathOpParamPlugin<MathOp::Add>::instance();
}

const HLConfigProcChModuleCalcParamPlugin &HLProcChModulePairMathOpConfig::subPlugin()
{
    return PairMathOpParamPlugin<MathOp::Sub>::instance();
}

const HLConfigProcChModuleCalcParamPlugin &HLProcChModulePairMathOpConfig::mulPlugin()
{
    return PairMathOpParamPlugin<MathOp::Mul>::instance();
}

const HLConfigProcChModuleCalcParamPlugin &HLProcChModulePairMathOpConfig::divPlugin()
{
    return PairMathOpParamPlugin<MathOp::Div>::instance();
}
