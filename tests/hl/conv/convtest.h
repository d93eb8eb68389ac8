#ifndef CONVTEST_H
#define CONVTEST_H

// Helpers of the converter editor tests.

#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrortracker.h"
#include "hl/edit/hluistatesettings.h"
#include "tests/common/axwtestconvsubop.h"

#include <QSharedPointer>
#include <QSignalSpy>
#include <QString>

// Forgets the saved view state of a widget class.
inline void clearUiState(const QString &group)
{
    HLUiStateWidgetSettings settings(group);
    settings.settings()->remove(QString());
}

// The i-th error a spy on HLErrorIndication::msgBoxIndication()'s error signal saw.
inline QSharedPointer<const HLErrorDescription> shownError(const QSignalSpy &spy, int i)
{
    return spy.at(i).at(0).value<QSharedPointer<const HLErrorDescription>>();
}

#endif // CONVTEST_H
