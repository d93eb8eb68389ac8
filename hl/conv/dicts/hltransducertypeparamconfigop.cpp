/*
 * Builds the undoable operations that change one transducer type. The helpers at the top describe
 * the range values, the unit and the special mode as properties: how to read one from a type, how
 * to write it back and how a change reads in the undo text. The constructors hand the base
 * operation such a property with its new value or, for edits made in an embedded editor, functions
 * that find the edited object and its widget. Range, unit, special mode and frequency are reached
 * through the type's electrical interface, the converter chain through the type itself.
 */
#include "hl/conv/dicts/hltransducertypeparamconfigop.h"

#include "acq/core/acqunit.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigdatameasmode.h"
#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/config/values/hlconfigfrequnitvalue.h"
#include "hl/conv/dicts/hltransducertypeparamswidget.h"
#include "hl/conv/dicts/hltransducertypespecialmodeconfigwidget.h"
#include "hl/conv/hldataconverterschainconfigwidget.h"
#include "hl/conv/hldatarangeconfigwidget.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/units/hlunitselectionwidget.h"

#include <QtMath>

namespace {
using Type = HLConfigTransducerType;
using Params = HLTransducerTypeParamsWidget;
using Updater = HLTransducerTypesOpWgtUpdater;

// Looks the text up at the moment of the call, so the result follows the current language. The
// translation tools cannot see through the pointer, so a literal passed here has to be marked with
// QT_TRANSLATE_NOOP in this same context.
QString paramTr(const char *text)
{
    return QCoreApplication::translate("HLTransducerTypeParamsWidget", text);
}

// Values that valuesDiffer tells apart can still read alike: 0.1234561 and 0.1234562 both give
// 0.123456. Large ones switch to an exponent, 1234567 giving 1.23457e+06.
QString number(double value)
{
    // As QString::arg(double) writes it: 'g' with six significant digits.
    return QString::number(value, 'g', 6);
}

// "transducer type '<name>' output interface" ("input interface" for an output type).
QString subject(const HLConfigChannelDirection *direction, const QString &typeName)
{
    // Directions are compared by address, not by content: just the shared input() object yields
    // "output interface", and any other object yields "input interface".
    const QString side = direction == &HLConfigChannelDirections::input()
                             ? paramTr(QT_TRANSLATE_NOOP("HLTransducerTypeParamsWidget", "output interface"))
                             : paramTr(QT_TRANSLATE_NOOP("HLTransducerTypeParamsWidget", "input interface"));
    // One arg call with both values fills the places in a single pass, so a type name that happens
    // to contain "%2" is not taken for a placeholder.
    return paramTr(QT_TRANSLATE_NOOP("HLTransducerTypeParamsWidget", "transducer type '%1' %2")).arg(typeName, side);
}

// Gives a finished string: an operation built with it keeps the type name and language of that
// moment, whereas partName translates again on each call.
QString subject(const Type &type)
{
    return subject(&type.direction(), type.displayName());
}

// The text of the type's part, in the language shown.
std::function<QString()> partName(const Type &type, const char *text)
{
    // The name is copied, so the function does not depend on the type staying alive. The text is
    // kept as a bare pointer and must therefore be a string literal.
    return [text, name = type.displayName()] { return paramTr(text).arg(name); };
}

// Gives write access even through a const type, which lets the getters and setters below share it.
// Neither pointer is checked, so the type must have an electrical interface with a manual range.
HLConfigDataManualValueRange &rangeOf(const Type &type)
{
    return *type.electricalIface()->manualRange();
}

// False when both are within 1e-12 of zero or differ by less than 1e-12 of the smaller magnitude.
bool valuesDiffer(double oldValue, double newValue)
{
    const double zero = 1e-12;
    // Needed because the relative test below has no tolerance around zero: for 0 and 5e-13 it
    // would compare 0 < 0.5 and report a difference.
    if (qAbs(oldValue) <= zero && qAbs(newValue) <= zero)
        return false;
    // For 10 and 10.001 this is 10 < 1e9, a difference; for 10 and 10 + 1e-12 it is about 10 < 1,
    // none. Multiplying instead of dividing keeps a zero operand harmless.
    return qMin(qAbs(oldValue), qAbs(newValue)) < qAbs(oldValue - newValue) * 1e12;
}

// A range value's text: %1 the subject, %2 and %3 the numbers; %4, the unit, is left to the operation.
HLEditProperty<Type, double> rangeValue(const char *key, double (HLConfigDataManualValueRange::*get)() const,
                                        void (HLConfigDataManualValueRange::*set)(double), const char *text)
{
    // The functions capture the member pointers but no type; they work on whichever type they are
    // given, so one property serves all transducer types.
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
    // Built on first use and kept until the program ends, so the reference returned here stays
    // valid for operations that live long in the undo history.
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
    // The value is the unit's pointer, not a copy, so a unit must outlive the operations that may
    // set it again.
    static const HLEditProperty<Type, const Acq::Unit *> p =
        HLEditProperty<Type, const Acq::Unit *>(
            QStringLiteral("unit"), [](const Type &type) { return rangeOf(type).unit(); },
            [](Type &type, const Acq::Unit *unit) { rangeOf(type).setUnit(unit); })
            .withText([](const QString &name, const Acq::Unit *from, const Acq::Unit *to) {
                // Either unit may be null; it then appears as an empty name between the quotes.
                return paramTr(
                           QT_TRANSLATE_NOOP("HLTransducerTypeParamsWidget", "Change %1 range units from '%2' to '%3'"))
                    .arg(name, from ? from->pluralName() : QString(), to ? to->pluralName() : QString());
            });
    return p;
}

QString unitSymbol(const Type &type)
{
    // Read from the data descriptor, the source the parameters widget shows its unit from, and not
    // from the manual range.
    return type.electricalIface()->dataDescr()->valueUnit().symbol();
}

// The name of the mode kind stored in json; empty for none.
QString modeName(const QJsonObject &json)
{
    const QString key = HLConfigDataSpecMeasMode::typeKeyFromJson(json);
    for (const HLDataSpecMeasModePlugin *plugin : HLDataSpecMeasModePlugin::plugins()) {
        // An empty key means no mode and must not match a plugin, whatever its id. A key that no
        // plugin has also ends in an empty name.
        if (!key.isEmpty() && plugin->id() == key)
            return plugin->name();
    }
    return QString();
}

// The stored form of a new mode of plugin, with its defaults; empty for none.
QJsonObject newMode(const Type &type, const HLDataSpecMeasModePlugin *plugin)
{
    QJsonObject json;
    // The mode exists just long enough to write its defaults into the json and is destroyed on
    // return. With a null plugin the json stays empty, which the property's setter reads as "no
    // mode".
    std::unique_ptr<HLConfigDataSpecMeasMode> mode(plugin ? plugin->createModeConfig(type.root()) : nullptr);
    if (mode)
        mode->save(json);
    return json;
}
} // namespace

HLTransducerTypeParamConfigOpRename::HLTransducerTypeParamConfigOpRename(const HLConfigTransducerType &type,
                                                                         const QString &newName)
    : HLDictionaryItemRename(
          type, newName, "HLTransducerTypeParamsWidget",
          QT_TRANSLATE_NOOP("HLTransducerTypeParamsWidget", "Rename transducer type from '%1' to '%2'"),
          QStringLiteral("dict_transtype_rename"))
{}

// The symbol passed last is for the %4 of the text. For an input type "T" in V, going from 0 to 5
// reads "Change transducer type 'T' output interface range minimum value from 0 to 5 V".
HLTransducerTypeParamConfigOpRangeMin::HLTransducerTypeParamConfigOpRangeMin(const HLConfigTransducerType &type,
                                                                             double newValue)
    : HLDictionaryPropertyOp(type, rangeMin(), newValue, subject(type),
                             Updater::focusOn([](Params &w) { return w.manualRange()->minBox(); }), unitSymbol(type))
{}

HLTransducerTypeParamConfigOpRangeMax::HLTransducerTypeParamConfigOpRangeMax(const HLConfigTransducerType &type,
                                                                             double newValue)
    : HLDictionaryPropertyOp(type, rangeMax(), newValue, subject(type),
                             Updater::focusOn([](Params &w) { return w.manualRange()->maxBox(); }), unitSymbol(type))
{}

// No unit symbol is passed here, unlike for the range values, because the text already names both
// units.
HLTransducerTypeParamConfigOpRangeUnit::HLTransducerTypeParamConfigOpRangeUnit(const HLConfigTransducerType &type,
                                                                               const Acq::Unit *newUnit)
    : HLDictionaryPropertyOp(type, rangeUnit(), newUnit, subject(type),
                             [](Params &w, HLConfigModificationOp *, const HLConfigModificationOpAction &) {
                                 // Focus goes through the unit box's own method to its inner
                                 // editor, so a complete updater is written out instead of using
                                 // focusOn.
                                 w.manualRange()->unitBox()->setFocusToEditor();
                             })
{}

const HLEditProperty<Type, QJsonObject> &HLTransducerTypeParamConfigOpSpecModeType::property()
{
    static const HLEditProperty<Type, QJsonObject> p =
        HLEditProperty<Type, QJsonObject>(
            QStringLiteral("specialModeType"),
            [](const Type &type) {
                QJsonObject json;
                // The property covers the first special mode alone. Its parameters are saved along
                // with its kind, which is what lets undo restore them.
                const QList<HLConfigDataSpecMeasMode *> &modes = type.electricalIface()->specModes();
                if (!modes.isEmpty())
                    modes.first()->save(json);
                return json;
            },
            [](Type &type, const QJsonObject &json) {
                HLConfigTransducerElectricalIface *iface = type.electricalIface();
                // The old mode goes first, and also when json is empty: that is how the choice
                // "none" is carried out. Adding before removing would leave two modes for a
                // moment, with the old one still in first place.
                if (!iface->specModes().isEmpty())
                    iface->removeSpecMode(iface->specModes().first());
                AcqError err = AcqError::success();
                std::unique_ptr<HLConfigDataSpecMeasMode> mode(
                    json.isEmpty() ? nullptr : HLDataSpecMeasModePlugin::createConfig(json, type.root(), err));
                // release() gives up the pointer just when the mode was created without error;
                // otherwise the unique_ptr destroys it.
                if (mode && err.isSuccess())
                    iface->addSpecMode(mode.release());
            })
            .withLabel("HLTransducerTypeSpecialModeConfigWidget",
                       QT_TRANSLATE_NOOP("HLTransducerTypeSpecialModeConfigWidget", "Mode"))
            .withEqual([](const QJsonObject &a, const QJsonObject &b) {
                // Only the kind counts. Two modes of one kind with different parameters are equal,
                // so choosing the current kind again is no change and does not stand for a reset
                // to defaults.
                return HLConfigDataSpecMeasMode::typeKeyFromJson(a) == HLConfigDataSpecMeasMode::typeKeyFromJson(b);
            })
            .withText([](const QString &name, const QJsonObject &from, const QJsonObject &to) {
                return HLConfigModificationOpsTextHelpers::changeText(
                    name, paramTr(QT_TRANSLATE_NOOP("HLTransducerTypeParamsWidget", "special mode")), modeName(from),
                    modeName(to));
            });
    return p;
}

// The defaults are taken once, here, and stored as json, so the operation holds a value and not a
// live mode object.
HLTransducerTypeParamConfigOpSpecModeType::HLTransducerTypeParamConfigOpSpecModeType(
    const HLConfigTransducerType &type, const HLDataSpecMeasModePlugin *plugin)
    : HLDictionaryPropertyOp(type, property(), newMode(type, plugin), subject(type),
                             Updater::focusOn([](Params &w) { return w.specModes()->modeBox(); }))
{}

// The frequency value is found through a function of the type instead of a stored pointer, so the
// edit can be applied to the type object at hand.
HLTransducerTypeParamConfigOpSigFreqParams::HLTransducerTypeParamConfigOpSigFreqParams(
    const HLConfigTransducerType &type, HLUnitDisplayValueConfigSubOp edit)
    : HLDictionaryItemEmbeddedEdit(
          type, std::move(edit),
          {QStringLiteral("dict_transtype_sigfreq_"),
           partName(type,
                    QT_TRANSLATE_NOOP("HLTransducerTypeParamsWidget", "transducer type '%1' maximum signal frequency")),
           [](Type &t, AcqError &) -> HLConfigUnitDispValue * { return t.electricalIface()->maxSigFreq(); },
           [](Params &w) -> QWidget * { return w.maxSignalFreq(); }, false})
{}

// Captures the mode's key, not the mode: switching the kind and undoing it destroys the mode
// object and creates another, so a pointer would dangle. The key still finds the recreated mode.
HLTransducerTypeParamConfigOpSpecModeParams::HLTransducerTypeParamConfigOpSpecModeParams(
    const HLConfigTransducerType &type, const HLConfigDataSpecMeasMode &mode, HLDataSpecMeasModeConfigSubOp edit)
    : HLDictionaryItemEmbeddedEdit(
          type, std::move(edit),
          {QStringLiteral("dict_transtype_spec_mode_param_"),
           [direction = &type.direction(), name = type.displayName()] { return subject(direction, name); },
           [key = mode.plugin().id(), direction = &type.direction(), name = type.displayName()](Type &t,
                                                                                                AcqError &err) {
               // When the type has no mode of this kind at the time, the result is null and err
               // names the type and the key that was looked for.
               HLConfigDataSpecMeasMode *found = t.electricalIface()->findSpecMode(key);
               if (!found)
                   err.keepFirst(HLErrors::objectNotFound(
                       paramTr(QT_TRANSLATE_NOOP("HLTransducerTypeParamsWidget", "%1 special mode '%2'"))
                           .arg(subject(direction, name), key)));
               return found;
           },
           [](Params &w) -> QWidget * { return w.specModes()->modeParamsWidget(); }, false})
{}

// No not-found case is needed as for the special mode: the chain is asked for directly from the
// type, not searched by a key.
HLTransducerTypeParamConfigOpDataConvChain::HLTransducerTypeParamConfigOpDataConvChain(
    const HLConfigTransducerType &type, HLDataConvertersChainConfigSubOp edit)
    : HLDictionaryItemEmbeddedEdit(type, std::move(edit),
                                   {QStringLiteral("dict_transtype_dataconv_"),
                                    partName(type, QT_TRANSLATE_NOOP("HLTransducerTypeParamsWidget",
                                                                     "transducer type '%1' data conversion formula")),
                                    [](Type &t, AcqError &) { return t.converterChain(); },
                                    [](Params &w) -> QWidget * { return w.dataConversion(); }, true})
{}
