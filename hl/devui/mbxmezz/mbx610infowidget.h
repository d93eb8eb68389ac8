#ifndef MBX610INFOWIDGET_H
#define MBX610INFOWIDGET_H

#include "hl/devui/hldevicestdinfowidget.h"

class QTableWidget;

// What is known of a detected MBX610: the standard rows, "MCU Version", "FPGA Version", then its mezzanines, slots
// numbered from 1 (an empty slot greyed). GUI thread only.
class MBX610InfoWidget : public HLDeviceStdInfoWidget
{
    Q_OBJECT
public:
    // info may be null or of another model: versions empty, eight empty slots.
    MBX610InfoWidget(QWidget *parent, const Acq::DeviceInfo *info);

    QTableWidget *mezzaninesTable() const { return m_table; }

private:
    QTableWidget *m_table;
};

#endif // MBX610INFOWIDGET_H
