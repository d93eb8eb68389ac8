#ifndef HLCONFIGMODIFICATIONOPSTEXTHELPERS_H
#define HLCONFIGMODIFICATIONOPSTEXTHELPERS_H

#include <QCoreApplication>
#include <QString>

// Shared wording of operation descriptions.
class HLConfigModificationOpsTextHelpers
{
    Q_DECLARE_TR_FUNCTIONS(HLConfigModificationOpsTextHelpers)
public:
    static QString enableText(bool on);
    // owner names the edited object, property the edited field.
    static QString changeText(const QString &owner, const QString &property, const QString &oldText,
                              const QString &newText);
};

#endif // HLCONFIGMODIFICATIONOPSTEXTHELPERS_H
