#ifndef MBX360INFOWIDGET_H
#define MBX360INFOWIDGET_H

#include "hl/devui/hldevicestdinfowidget.h"

class QTableWidget;

// What is known of a detected MBX360: the standard rows, "MCU Version", "PLD Version", then its mezzanines, slots
// numbered from 1 (type and serial number; a slot lacking the type or the record is greyed). GUI thread only.
class MBX360InfoWidget : public HLDeviceStdInfoWidget
{
    Q_OBJECT
public:
    // info may be null or of another model: versions empty, eight empty slots.
    MBX360InfoWidget(QWidget *parent, const Acq::DeviceInfo *info);

    QTableWidget *mezzaninesTable() const { return m_table; }

private:
    QTableWidget *m_table;
};

#endif // MBX360INFOWIDGET_H
