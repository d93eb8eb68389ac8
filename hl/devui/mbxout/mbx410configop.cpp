/*
 * Describes the output item's editable settings as property objects with a key, a getter, a setter
 * and a text for the operation. Each accessor builds its object on the first call and returns the
 * same one afterwards. The keys also name the page's widgets.
 */
#include "hl/devui/mbxout/mbx410configop.h"

#include "acq/core/acqfuzzycompare.h"

using Out = Acq::MBX410OutConfig;

namespace {
// Must equal the literal in each QT_TRANSLATE_NOOP below: lupdate files the texts under the
// literal, the lookup uses this.
const char context[] = "MBX410OutConfigPage";
} // namespace

const HLEditProperty<Out, int> &MBX410ConfigOp::genMode()
{
    static const HLEditProperty<Out, int> p =
        genModeProperty(context, QT_TRANSLATE_NOOP("MBX410OutConfigPage", "Change device '%1' generation mode"));
    return p;
}

// The getter gives the requested frequency, not the achieved one, so an undo brings back what was
// asked for.
const HLEditProperty<Out, double> &MBX410ConfigOp::genFreq()
{
    static const HLEditProperty<Out, double> p =
        HLEditProperty<Out, double>(QStringLiteral("genFreq"), &Out::reqFreq, &Out::outSetFreq)
            .withEqual([](const double &a, const double &b) { return Acq::fuzzyEqual(a, b); })
            .withNameText(context,
                          QT_TRANSLATE_NOOP("MBX410OutConfigPage", "Change device '%1' dac generation frequency"));
    return p;
}

const HLEditProperty<Out, bool> &MBX410ConfigOp::externalStart()
{
    static const HLEditProperty<Out, bool> p =
        HLEditProperty<Out, bool>(QStringLiteral("externalStart"), &Out::extStartEnabled, &Out::outSetExtStartEnabled)
            .withSwitchText(context, QT_TRANSLATE_NOOP("MBX410OutConfigPage", "%1 device '%2' external start"));
    return p;
}

const HLEditProperty<Out, bool> &MBX410ConfigOp::echo()
{
    static const HLEditProperty<Out, bool> p =
        HLEditProperty<Out, bool>(QStringLiteral("echo"), &Out::outSyncEchoEnabled, &Out::outSetEchoEnabled)
            .withSwitchText(context, QT_TRANSLATE_NOOP("MBX410OutConfigPage", "%1 device '%2' echo signal"));
    return p;
}
