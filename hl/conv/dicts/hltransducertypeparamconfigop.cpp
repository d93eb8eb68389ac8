#include "hl/conv/dicts/hltransducertypeparamconfigop.h"

#include "acq/core/acqunit.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigdatameasmode.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/dicts/hlconfigdictionariesctl.h"
#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/config/values/hlconfigfrequnitvalue.h"
#include "hl/conv/dicts/hltransducertypeparamswidget.h"
#include "hl/conv/dicts/hltransducertypesconfigpage.h"
#include "hl/conv/dicts/hltransducertypespecialmodeconfigwidget.h"
#include "hl/conv/hldatarangeconfigwidget.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/edit/hlpropertysubop.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/panels/hldictionariesconfigpanel.h"
#include "hl/widgets/units/hlunitselectionwidget.h"

#include <QtMath>

namespace {
QString paramTr(const char *text)
{
    return QCoreApplication::translate("HLTransducerTypeParamsWidget", text);
}

QString number(double value)
{
    // As QString::arg(double) writes it: 'g' with six significant digits.
    return QString::number(value, 'g', 6);
}

// Focus to one control of the parameters widget.
template <class Get> class HLTransducerTypeParamOpWgtFocus final : public HLTransducerTypeParamOpWgtUpdater
{
public:
    explicit HLTransducerTypeParamOpWgtFocus(Get get)
        : m_get(get)
    {}
    void updateParamsWidget(HLConfigTransducerTypes *, HLTransducerTypeParamsWidget *widget, HLConfigModificationOp *,
                            const HLConfigModificationOpAction &) const override
    {
        if (QWidget *control = m_get(*widget))
            control->setFocus(Qt::OtherFocusReason);
    }

private:
    Get m_get;
};

template <class Get> HLTransducerTypeParamOpWgtFocus<Get> focusUpdater(Get get)
{
    return HLTransducerTypeParamOpWgtFocus<Get>(get);
}

const HLTransducerTypeParamOpWgtUpdater &rangeMaxUpdater()
{
    static const auto updater =
        focusUpdater([](HLTransducerTypeParamsWidget &w) -> QWidget * { return w.manualRange()->maxBox(); });
    return updater;
}

const HLTransducerTypeParamOpWgtUpdater &rangeMinUpdater()
{
    static const auto updater =
        focusUpdater([](HLTransducerTypeParamsWidget &w) -> QWidget * { return w.manualRange()->minBox(); });
    return updater;
}

const HLTransducerTypeParamOpWgtUpdater &rangeUnitUpdater()
{
    static const auto updater = focusUpdater([](HLTransducerTypeParamsWidget &w) -> QWidget * {
        w.manualRange()->unitBox()->setFocusToEditor();
        return nullptr;
    });
    return updater;
}

const HLTransducerTypeParamOpWgtUpdater &specModeTypeUpdater()
{
    static const auto updater =
        focusUpdater([](HLTransducerTypeParamsWidget &w) -> QWidget * { return w.specModes()->modeBox(); });
    return updater;
}

// The sub-operation's own updater on the embedded editor.
class HLTransducerTypeParamOpWgtUpdateSpecModeParams final : public HLTransducerTypeParamOpWgtUpdater
{
public:
    void updateParamsWidget(HLConfigTransducerTypes *, HLTransducerTypeParamsWidget *widget, HLConfigModificationOp *op,
                            const HLConfigModificationOpAction &action) const override
    {
        auto *paramsOp = dynamic_cast<HLTransducerTypeParamConfigOpSpecModeParams *>(op);
        HLDataSpecMeasModeConfigWidget *editor = widget->specModes()->modeParamsWidget();
        if (paramsOp && editor)
            paramsOp->subOp()->wgtUpdater().update(*editor, *paramsOp->subOp(), action);
    }
};

class HLTransducerTypeParamOpWgtUpdateMaxSigFreq final : public HLTransducerTypeParamOpWgtUpdater
{
public:
    void updateParamsWidget(HLConfigTransducerTypes *, HLTransducerTypeParamsWidget *widget, HLConfigModificationOp *op,
                            const HLConfigModificationOpAction &action) const override
    {
        if (auto *freqOp = dynamic_cast<HLTransducerTypeParamConfigOpSigFreqParams *>(op))
            freqOp->subOp()->wgtUpdater().update(*widget->maxSignalFreq(), *freqOp->subOp(), action);
    }
};

class HLTransducerTypeParamOpWgtUpdateDataConv final : public HLTransducerTypeParamOpWgtUpdater
{
public:
    void updateParamsWidget(HLConfigTransducerTypes *, HLTransducerTypeParamsWidget *widget, HLConfigModificationOp *op,
                            const HLConfigModificationOpAction &action) const override
    {
        if (auto *chainOp = dynamic_cast<HLTransducerTypeParamConfigOpDataConvChain *>(op))
            chainOp->subOp()->wgtUpdater().update(*widget->dataConversion(), *chainOp->subOp(), action);
    }
};
} // namespace

// ---- updater

void HLTransducerTypeParamOpWgtUpdater::updatePage(HLConfigTransducerTypes *types, HLTransducerTypesConfigPage *page,
                                                   HLConfigModificationOp *op,
                                                   const HLConfigModificationOpAction &action) const
{
    if (auto *paramOp = dynamic_cast<HLTransducerTypeParamConfigOp *>(op))
        showType(types, page, paramOp->typeRef(), op, action);
}

void HLTransducerTypeParamOpWgtUpdater::showType(HLConfigTransducerTypes *types, HLTransducerTypesConfigPage *page,
                                                 const HLObjectInstanceRef &ref, HLConfigModificationOp *op,
                                                 const HLConfigModificationOpAction &action) const
{
    if (!page)
        return;
    page->selectTypeByRef(ref);
    HLTransducerTypeParamsWidget *widget = page->shownParamsWidget();
    if (widget && widget->type() && widget->type()->instanceRef() == ref)
        updateParamsWidget(types, widget, op, action);
}

void HLTransducerTypeParamOpWgtUpdater::updateParamsWidget(HLConfigTransducerTypes *, HLTransducerTypeParamsWidget *,
                                                           HLConfigModificationOp *,
                                                           const HLConfigModificationOpAction &) const
{}

HLDictionariesBgFinishTracker HLTransducerTypeParamOpWgtUpdater::finishTracker(const HLObjectInstanceRef &ref) const
{
    return HLDictionariesBgFinishTracker([this, ref](HLConfigDictionariesCtl *dicts, QWidget *page,
                                                     HLConfigModificationOp *op,
                                                     const HLConfigModificationOpAction &action) {
        HLTransducerTypesConfigPage *types = showPage(qobject_cast<HLDictionariesConfigPanel *>(page));
        if (types && dicts)
            showType(dicts->transducerTypes(), types, ref, op, action);
    });
}

const HLTransducerTypeParamOpWgtUpdater &HLTransducerTypeParamOpWgtUpdater::instance()
{
    static const HLTransducerTypeParamOpWgtUpdater updater;
    return updater;
}

// ---- base

HLTransducerTypeParamConfigOp::HLTransducerTypeParamConfigOp(const HLConfigTransducerType &type,
                                                             const HLTransducerTypeParamOpWgtUpdater &updater)
    : HLTransducerTypesConfigOp(updater)
    , m_direction(&type.direction())
    , m_record(type)
{}

QString HLTransducerTypeParamConfigOp::subjectText() const
{
    return subjectText(m_direction, typeName());
}

QString HLTransducerTypeParamConfigOp::subjectText(const HLConfigChannelDirection *direction, const QString &typeName)
{
    const QString side = direction == &HLConfigChannelDirections::input()
                             ? paramTr(QT_TRANSLATE_NOOP("HLTransducerTypeParamsWidget", "output interface"))
                             : paramTr(QT_TRANSLATE_NOOP("HLTransducerTypeParamsWidget", "input interface"));
    return paramTr(QT_TRANSLATE_NOOP("HLTransducerTypeParamsWidget", "transducer type '%1' %2")).arg(typeName, side);
}

void HLTransducerTypeParamConfigOp::execTypes(HLConfigTransducerTypes *types, AcqError &err)
{
    if (auto *type = static_cast<HLConfigTransducerType *>(m_record.find(types, err, &typeNotFound)))
        execType(*type, err);
}

void HLTransducerTypeParamConfigOp::undoTypes(HLConfigTransducerTypes *types, AcqError &err)
{
    if (auto *type = static_cast<HLConfigTransducerType *>(m_record.find(types, err, &typeNotFound)))
        undoType(*type, err);
}

// ---- rename

HLTransducerTypeParamConfigOpRename::HLTransducerTypeParamConfigOpRename(const HLConfigTransducerType &type,
                                                                         const QString &newName)
    : HLTransducerTypeParamConfigOp(type, HLTransducerTypeParamOpWgtUpdater::instance())
    , m_old(type.customName())
    , m_new(newName)
{}

QString HLTransducerTypeParamConfigOpRename::description() const
{
    return paramTr(QT_TRANSLATE_NOOP("HLTransducerTypeParamsWidget", "Rename transducer type from '%1' to '%2'"))
        .arg(m_old, m_new);
}

void HLTransducerTypeParamConfigOpRename::execType(HLConfigTransducerType &type, AcqError &err)
{
    type.types()->renameObject(&type, m_new, err);
}

void HLTransducerTypeParamConfigOpRename::undoType(HLConfigTransducerType &type, AcqError &err)
{
    type.types()->renameObject(&type, m_old, err);
}

// ---- range

namespace {
using Type = HLConfigTransducerType;

HLConfigDataManualValueRange &rangeOf(const Type &type)
{
    return *type.electricalIface()->manualRange();
}

// False when both are within 1e-12 of zero or differ by less than 1e-12 of the smaller magnitude.
bool valuesDiffer(double oldValue, double newValue)
{
    const double zero = 1e-12;
    if (qAbs(oldValue) <= zero && qAbs(newValue) <= zero)
        return false;
    return qMin(qAbs(oldValue), qAbs(newValue)) < qAbs(oldValue - newValue) * 1e12;
}

// A range value's text: %1 the subject, %2 and %3 the numbers; %4, the unit, is left to the operation.
HLEditProperty<Type, double> rangeValue(const char *key, double (HLConfigDataManualValueRange::*get)() const,
                                        void (HLConfigDataManualValueRange::*set)(double), const char *text)
{
    return HLEditProperty<Type, double>(
               QLatin1String(key), [get](const Type &type) { return (rangeOf(type).*get)(); },
               [set](Type &type, double value) { (rangeOf(type).*set)(value); })
        .withEqual([](double a, double b) { return !valuesDiffer(a, b); })
        .withText([text](const QString &name, double from, double to) {
            return paramTr(text).arg(name, number(from), number(to));
        });
}

const HLEditProperty<Type, double> &rangeMax()
{
    static const HLEditProperty<Type, double> p =
        rangeValue("max", &HLConfigDataManualValueRange::maxValue, &HLConfigDataManualValueRange::setMaxValue,
                   QT_TRANSLATE_NOOP("HLTransducerTypeParamsWidget", "Change %1 range maximum value from %2 to %3 %4"));
    return p;
}

const HLEditProperty<Type, double> &rangeMin()
{
    static const HLEditProperty<Type, double> p =
        rangeValue("min", &HLConfigDataManualValueRange::minValue, &HLConfigDataManualValueRange::setMinValue,
                   QT_TRANSLATE_NOOP("HLTransducerTypeParamsWidget", "Change %1 range minimum value from %2 to %3 %4"));
    return p;
}

const HLEditProperty<Type, const Acq::Unit *> &rangeUnit()
{
    static const HLEditProperty<Type, const Acq::Unit *> p =
        HLEditProperty<Type, const Acq::Unit *>(
            QStringLiteral("unit"), [](const Type &type) { return rangeOf(type).unit(); },
            [](Type &type, const Acq::Unit *unit) { rangeOf(type).setUnit(unit); })
            .withText([](const QString &name, const Acq::Unit *from, const Acq::Unit *to) {
                return paramTr(
                           QT_TRANSLATE_NOOP("HLTransducerTypeParamsWidget", "Change %1 range units from '%2' to '%3'"))
                    .arg(name, from ? from->pluralName() : QString(), to ? to->pluralName() : QString());
            });
    return p;
}

QString unitSymbol(const Type &type)
{
    return type.electricalIface()->dataDescr()->valueUnit().symbol();
}
} // namespace

template <class T>
HLTransducerTypePropertyOp<T>::HLTransducerTypePropertyOp(const HLConfigTransducerType &type,
                                                          const HLEditProperty<HLConfigTransducerType, T> &p,
                                                          const T &value,
                                                          const HLTransducerTypeParamOpWgtUpdater &updater,
                                                          const QString &unit)
    : HLPropertySnapshotOp<HLConfigTransducerType, T>(
          [record = HLDictionaryItemRecord(type)](HLConfig *root, AcqError &err) -> HLConfigTransducerType * {
              HLConfigDictionariesCtl *dicts = HLConfigDictionariesCtl::fromRoot(root);
              return dicts ? static_cast<HLConfigTransducerType *>(
                                 record.find(dicts->transducerTypes(), err, &HLTransducerTypesConfigOp::typeNotFound))
                           : nullptr;
          },
          &type, p, value, QStringLiteral("transducerTypes"), type.instanceId().text())
    , m_subject(HLTransducerTypeParamConfigOp::subjectText(&type.direction(), type.displayName()))
{
    const T old = p.get(type);
    this->setDescribe([this, &p, old, value, unit] {
        return unit.isEmpty() ? p.text(m_subject, old, value) : hlPropertyText(p, m_subject, old, value, unit);
    });
    this->addFinishTracker(updater.finishTracker(type.instanceRef()));
}

HLTransducerTypeParamConfigOpRangeMin::HLTransducerTypeParamConfigOpRangeMin(const HLConfigTransducerType &type,
                                                                             double newValue)
    : HLTransducerTypePropertyOp(type, rangeMin(), newValue, rangeMinUpdater(), unitSymbol(type))
{}

HLTransducerTypeParamConfigOpRangeMax::HLTransducerTypeParamConfigOpRangeMax(const HLConfigTransducerType &type,
                                                                             double newValue)
    : HLTransducerTypePropertyOp(type, rangeMax(), newValue, rangeMaxUpdater(), unitSymbol(type))
{}

HLTransducerTypeParamConfigOpRangeUnit::HLTransducerTypeParamConfigOpRangeUnit(const HLConfigTransducerType &type,
                                                                               const Acq::Unit *newUnit)
    : HLTransducerTypePropertyOp(type, rangeUnit(), newUnit, rangeUnitUpdater())
{}

// ---- maximum signal frequency

HLTransducerTypeParamConfigOpSigFreqParams::HLTransducerTypeParamConfigOpSigFreqParams(
    const HLConfigTransducerType &type, HLUnitDisplayValueConfigSubOp *subOp)
    : HLTransducerTypeParamConfigOp(type,
                                    []() -> const HLTransducerTypeParamOpWgtUpdater & {
                                        static const HLTransducerTypeParamOpWgtUpdateMaxSigFreq updater;
                                        return updater;
                                    }())
    , m_subOp(subOp)
{}

QString HLTransducerTypeParamConfigOpSigFreqParams::mergeKey() const
{
    return QStringLiteral("dict_transtype_sigfreq_") + m_subOp->mergeKey();
}

QString HLTransducerTypeParamConfigOpSigFreqParams::description() const
{
    return m_subOp->description(
        paramTr(QT_TRANSLATE_NOOP("HLTransducerTypeParamsWidget", "transducer type '%1' maximum signal frequency"))
            .arg(typeName()));
}

void HLTransducerTypeParamConfigOpSigFreqParams::execType(HLConfigTransducerType &type, AcqError &err)
{
    m_subOp->exec(*type.electricalIface()->maxSigFreq(), err);
}

void HLTransducerTypeParamConfigOpSigFreqParams::undoType(HLConfigTransducerType &type, AcqError &err)
{
    m_subOp->undo(*type.electricalIface()->maxSigFreq(), err);
}

// ---- special mode kind

HLTransducerTypeParamConfigOpSpecModeType::HLTransducerTypeParamConfigOpSpecModeType(
    const HLConfigTransducerType &type, const HLDataSpecMeasModePlugin *plugin)
    : HLTransducerTypeParamConfigOp(type, specModeTypeUpdater())
    , m_old(nullptr)
    , m_new(plugin)
{
    const QList<HLConfigDataSpecMeasMode *> &modes = type.electricalIface()->specModes();
    if (!modes.isEmpty()) {
        m_old = &modes.first()->plugin();
        modes.first()->save(m_oldJson);
    }
}

QString HLTransducerTypeParamConfigOpSpecModeType::description() const
{
    return HLConfigModificationOpsTextHelpers::changeText(
        subjectText(), paramTr(QT_TRANSLATE_NOOP("HLTransducerTypeParamsWidget", "special mode")),
        m_old ? m_old->name() : QString(), m_new ? m_new->name() : QString());
}

void HLTransducerTypeParamConfigOpSpecModeType::switchModes(HLConfigTransducerType &type,
                                                            const HLDataSpecMeasModePlugin *remove,
                                                            const HLDataSpecMeasModePlugin *add,
                                                            const QJsonObject &json, AcqError &err)
{
    HLConfigTransducerElectricalIface *iface = type.electricalIface();
    if (remove) {
        if (HLConfigDataSpecMeasMode *old = iface->findSpecMode(remove->id()))
            iface->removeSpecMode(old);
        else
            err.keepFirst(HLErrors::objectNotFound(remove->name()));
    }
    if (!add)
        return;
    std::unique_ptr<HLConfigDataSpecMeasMode> mode(add->createModeConfig(type.root()));
    if (!mode) {
        err.keepFirst(HLErrors::objectNotFound(add->name()));
        return;
    }
    if (!json.isEmpty())
        mode->load(json, err);
    if (err.isSuccess())
        iface->addSpecMode(mode.release());
}

void HLTransducerTypeParamConfigOpSpecModeType::execType(HLConfigTransducerType &type, AcqError &err)
{
    switchModes(type, m_old, m_new, QJsonObject(), err);
}

void HLTransducerTypeParamConfigOpSpecModeType::undoType(HLConfigTransducerType &type, AcqError &err)
{
    switchModes(type, m_new, m_old, m_oldJson, err);
}

// ---- special mode parameters

HLTransducerTypeParamConfigOpSpecModeParams::HLTransducerTypeParamConfigOpSpecModeParams(
    const HLConfigTransducerType &type, const HLConfigDataSpecMeasMode &mode, HLDataSpecMeasModeConfigSubOp *subOp)
    : HLTransducerTypeParamConfigOp(type,
                                    []() -> const HLTransducerTypeParamOpWgtUpdater & {
                                        static const HLTransducerTypeParamOpWgtUpdateSpecModeParams updater;
                                        return updater;
                                    }())
    , m_key(mode.plugin().id())
    , m_subOp(subOp)
{}

QString HLTransducerTypeParamConfigOpSpecModeParams::mergeKey() const
{
    return QStringLiteral("dict_transtype_spec_mode_param_") + m_subOp->mergeKey();
}

QString HLTransducerTypeParamConfigOpSpecModeParams::description() const
{
    return m_subOp->description(subjectText());
}

HLConfigDataSpecMeasMode *HLTransducerTypeParamConfigOpSpecModeParams::findMode(HLConfigTransducerType &type,
                                                                                AcqError &err) const
{
    HLConfigDataSpecMeasMode *mode = type.electricalIface()->findSpecMode(m_key);
    if (!mode)
        err.keepFirst(
            HLErrors::objectNotFound(paramTr(QT_TRANSLATE_NOOP("HLTransducerTypeParamsWidget", "%1 special mode '%2'"))
                                         .arg(subjectText(), m_key)));
    return mode;
}

void HLTransducerTypeParamConfigOpSpecModeParams::execType(HLConfigTransducerType &type, AcqError &err)
{
    if (HLConfigDataSpecMeasMode *mode = findMode(type, err))
        m_subOp->exec(*mode, err);
}

void HLTransducerTypeParamConfigOpSpecModeParams::undoType(HLConfigTransducerType &type, AcqError &err)
{
    if (HLConfigDataSpecMeasMode *mode = findMode(type, err))
        m_subOp->undo(*mode, err);
}

// ---- converter chain

HLTransducerTypeParamConfigOpDataConvChain::HLTransducerTypeParamConfigOpDataConvChain(
    const HLConfigTransducerType &type, HLDataConvertersChainConfigSubOp *subOp)
    : HLTransducerTypeParamConfigOp(type,
                                    []() -> const HLTransducerTypeParamOpWgtUpdater & {
                                        static const HLTransducerTypeParamOpWgtUpdateDataConv updater;
                                        return updater;
                                    }())
    , m_chain(subOp)
{}

QString HLTransducerTypeParamConfigOpDataConvChain::mergeKey() const
{
    return m_chain.mergeKey(QStringLiteral("dict_transtype_dataconv_"));
}

QString HLTransducerTypeParamConfigOpDataConvChain::description() const
{
    return m_chain.description(
        paramTr(QT_TRANSLATE_NOOP("HLTransducerTypeParamsWidget", "transducer type '%1' data conversion formula"))
            .arg(typeName()));
}

bool HLTransducerTypeParamConfigOpDataConvChain::canMergeWith(const HLConfigModificationOp *previous) const
{
    const auto *prev = dynamic_cast<const HLTransducerTypeParamConfigOpDataConvChain *>(previous);
    if (!prev || !isMergeable())
        return false;
    const QString key = mergeKey();
    return !key.isEmpty() && key == prev->mergeKey() && typeRef() == prev->typeRef() &&
           m_chain.canMergeWith(prev->m_chain);
}

bool HLTransducerTypeParamConfigOpDataConvChain::mergeWith(HLConfigModificationOp *previous)
{
    auto *prev = dynamic_cast<HLTransducerTypeParamConfigOpDataConvChain *>(previous);
    return prev && m_chain.mergeWith(prev->m_chain);
}

void HLTransducerTypeParamConfigOpDataConvChain::execType(HLConfigTransducerType &type, AcqError &err)
{
    m_chain.exec(*type.converterChain(), err);
}

void HLTransducerTypeParamConfigOpDataConvChain::undoType(HLConfigTransducerType &type, AcqError &err)
{
    m_chain.undo(*type.converterChain(), err);
}
