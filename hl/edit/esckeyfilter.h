#ifndef ESCKEYFILTER_H
#define ESCKEYFILTER_H

#include <QObject>

// An event filter that swallows the Escape key press and lets everything else through.
class EscKeyFilter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override;
};

#endif // ESCKEYFILTER_H
