/*
 * Declares the description that an event and its channel share, with a fixed type and a severity
 * that can change and is announced by signal.
 */
#ifndef HLCONFIGEVENTDESCR_H
#define HLCONFIGEVENTDESCR_H

#include "hl/config/hlconfigref.h"

#include <QObject>

class HLConfigEventType;

// Type and severity of the events a channel delivers.
class HLConfigEventDescr : public QObject, public HLConfigRef
{
    Q_OBJECT
public:
    HLConfigEventDescr(HLConfig *root, const HLConfigEventType &type, int severity = 0, QObject *parent = nullptr);
    ~HLConfigEventDescr() override;

    const HLConfigEventType &type() const { return *m_type; }
    int severity() const { return m_severity; }

signals:
    void severityChanged(int value);

public slots:
    void setSeverity(int severity);

private:
    // Not owned and set only in the constructor; the type object must outlive this one.
    const HLConfigEventType *m_type;
    int m_severity;
};

#endif // HLCONFIGEVENTDESCR_H
