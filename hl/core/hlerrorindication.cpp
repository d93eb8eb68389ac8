#include "hlerrorindication.h"

HLErrorIndication::HLErrorIndication(QObject *parent)
    : QObject(parent)
{
    static const bool registered = [] {
        qRegisterMetaType<QSharedPointer<const HLErrorDescription>>("QSharedPointer<const HLErrorDescription>");
        qRegisterMetaType<AcqError>("AcqError");
        return true;
    }();
    Q_UNUSED(registered)
}

HLErrorIndication *HLErrorIndication::msgBoxIndication()
{
    static HLErrorIndication indication;
    return &indication;
}

HLErrorIndication *HLErrorIndication::bgIndication()
{
    static HLErrorIndication indication;
    return &indication;
}

void HLErrorIndication::showError(QSharedPointer<const HLErrorDescription> err)
{
    emit error(err);
}

void HLErrorIndication::showErrorMsg(QString msg, AcqError err)
{
    emit error(QSharedPointer<const HLErrorDescription>::create(msg, err));
}
