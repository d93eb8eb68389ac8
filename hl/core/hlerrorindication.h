#ifndef HLERRORINDICATION_H
#define HLERRORINDICATION_H

#include "hl/core/hlerrortracker.h"

#include <QObject>

// A point where errors are handed to a display; the displays connect to `error`.
class HLErrorIndication : public QObject
{
    Q_OBJECT
public:
    explicit HLErrorIndication(QObject *parent = nullptr);

    // Errors the main window shows in message boxes.
    static HLErrorIndication *msgBoxIndication();
    // Errors of background work, listed by the background-errors view.
    static HLErrorIndication *bgIndication();

signals:
    void error(QSharedPointer<const HLErrorDescription> err);

public slots:
    void showError(QSharedPointer<const HLErrorDescription> err);
    void showErrorMsg(QString msg, AcqError err);
};

#endif // HLERRORINDICATION_H
