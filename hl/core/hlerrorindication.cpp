/*
 * Relays error descriptions to the displays connected to the error signal; nothing is stored here.
 * The two shared indications are built on first use and moved to the application's thread.
 */
#include "hl/core/hlerrorindication.h"

#include <QCoreApplication>

HLErrorIndication::HLErrorIndication(QObject *parent)
    : QObject(parent)
{
    // Queued connections copy their arguments by meta type name, so both types are registered
    // before an indication can receive anything.
    static const bool registered = [] {
        qRegisterMetaType<QSharedPointer<const HLErrorDescription>>("QSharedPointer<const HLErrorDescription>");
        qRegisterMetaType<AcqError>("AcqError");
        return true;
    }();
    Q_UNUSED(registered)
}

namespace {
// The global indications receive errors queued: they belong to the main thread, whichever thread asks first.
HLErrorIndication *inMainThread(HLErrorIndication *indication)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        indication->moveToThread(app->thread());
    return indication;
}
} // namespace

HLErrorIndication *HLErrorIndication::msgBoxIndication()
{
    static HLErrorIndication indication;
    // A second static makes the move run once, while the calling thread still owns the object; Qt
    // refuses moveToThread from a foreign thread.
    static HLErrorIndication *const global = inMainThread(&indication);
    return global;
}

HLErrorIndication *HLErrorIndication::bgIndication()
{
    static HLErrorIndication indication;
    static HLErrorIndication *const global = inMainThread(&indication);
    return global;
}

void HLErrorIndication::showError(QSharedPointer<const HLErrorDescription> err)
{
    emit error(err);
}

void HLErrorIndication::showErrorMsg(QString msg, AcqError err)
{
    emit error(QSharedPointer<const HLErrorDescription>::create(msg, err));
}
