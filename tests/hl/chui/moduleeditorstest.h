#ifndef MODULEEDITORSTEST_H
#define MODULEEDITORSTEST_H

// Real processing chains for the editors of the module kinds: a periodic selector over the fixture's channels X
// and Y, frame modules over its frames, a Spectral Parameters module over the spectra of a spectrum module.

#include "hl/config/proc/hlprocchmodulespectralfreqconfig.h"
#include "tests/common/axwtestframes.h"
#include "tests/hl/chui/chuitestfixture.h"

#include <QAction>

namespace ChuiTest {

// A module of kind typeId over what it can take, named so; frame modules get a selector first, Spectral
// Parameters a spectrum module as well.
inline HLConfigProcChModuleInstPerCh *addKindModule(Fixture &f, const QString &typeId, const QString &name)
{
    if (f.selectors()->selectors().isEmpty())
        tstPeriodicSelector(f.g.cfg);
    if (typeId == HLProcChModulePlugin::spectralFreqId())
        tstFrameModule(f.g.cfg, HLProcChModulePlugin::fftId())->setCustomName(QStringLiteral("Spectrum"));
    HLConfigProcChModuleInstPerCh *m = tstFrameModule(f.g.cfg, typeId);
    m->setCustomName(name);
    return m;
}

inline HLProcChModuleSpectralFreqConfig *addSpectral(Fixture &f, const QString &name = QStringLiteral("Spectral"))
{
    return qobject_cast<HLProcChModuleSpectralFreqConfig *>(
        addKindModule(f, HLProcChModulePlugin::spectralFreqId(), name));
}

// The description of the operation Undo would undo now.
inline QString undoText()
{
    const QString text = tracker()->undoAction()->text();
    const QString prefix = QStringLiteral("Undo: ");
    return text.startsWith(prefix) ? text.mid(prefix.size()) : QString();
}

} // namespace ChuiTest

#endif // MODULEEDITORSTEST_H
