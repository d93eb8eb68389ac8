/*
 * Builds translated wording for operation descriptions, picking set, clear or change by which of
 * the two values is empty.
 */
#include "hl/edit/hlconfigmodificationopstexthelpers.h"

QString HLConfigModificationOpsTextHelpers::enableText(bool on)
{
    return on ? tr("Enable") : tr("Disable");
}

QString HLConfigModificationOpsTextHelpers::changeText(const QString &owner, const QString &property,
                                                       const QString &oldText, const QString &newText)
{
    // The old value is tested first, so two empty values still give the "Set" wording.
    if (oldText.isEmpty())
        return tr("Set %1 %2 to '%3'").arg(owner, property, newText);
    if (newText.isEmpty())
        return tr("Clear %1 %2").arg(owner, property);
    return tr("Change %1 %2 from '%3' to '%4'").arg(owner, property, oldText, newText);
}
