#include "acq/mbx/acqmbxadctareop.h"

#include <QCoreApplication>

namespace Acq {

QString MBXAdcTareOp::displayName() const
{
    return QCoreApplication::translate(m_context, m_name);
}

QString MBXAdcTareCoefType::displayName() const
{
    return QCoreApplication::translate(m_context, m_name);
}

} // namespace Acq
