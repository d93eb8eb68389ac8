#ifndef HLERRORMSGBOXINDICATOR_H
#define HLERRORMSGBOXINDICATOR_H

#include "acq/core/acqerror.h"
#include "hl/core/hlerrortracker.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

class HLErrorIndication;

// Shows every error of the given indications at once in a critical message box over the top window.
class HLErrorMsgBoxIndicator : public QObject
{
    Q_OBJECT
public:
    explicit HLErrorMsgBoxIndicator(const QList<HLErrorIndication *> &indications, QObject *parent = nullptr);

public slots:
    void showError(QSharedPointer<const HLErrorDescription> errDescr);
    void showErrorMsg(QString msg, AcqError err);
    void showCaptionError(QString text, QString caption);
    void showCaptionError(QString text);
};

#endif // HLERRORMSGBOXINDICATOR_H
