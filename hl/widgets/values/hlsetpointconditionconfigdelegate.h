#ifndef HLSETPOINTCONDITIONCONFIGDELEGATE_H
#define HLSETPOINTCONDITIONCONFIGDELEGATE_H

#include "hl/widgets/delegates/dialogdelegate.h"

#include <QMetaType>
#include <QSharedPointer>

class HLConfigChannelDataDescr;
class HLConfigSetpointCondition;

// A table cell of a setpoint condition, edited in HLSetpointConditionConfigDialog. The model gives the condition
// in the cell's edit-role data as Params and receives the accepted result as Result in the same role.
class HLSetpointConditionConfigDelegate : public DialogDelegate
{
    Q_OBJECT
public:
    struct Params
    {
        // Not owned; no condition: no dialog.
        HLConfigSetpointCondition *condition = nullptr;
        // The watched channel's descriptor, not owned; may be null.
        const HLConfigChannelDataDescr *dataDescr = nullptr;
    };
    // A new condition without QObject parent holding the accepted edit.
    using Result = QSharedPointer<HLConfigSetpointCondition>;

    explicit HLSetpointConditionConfigDelegate(QObject *parent);

protected:
    QDialog *createDialog(QWidget *dialogParent, QAbstractItemModel *model, const QModelIndex &index) override;
    void applyDialog(QDialog *dialog, QAbstractItemModel *model, const QModelIndex &index) override;
};

Q_DECLARE_METATYPE(HLSetpointConditionConfigDelegate::Params)

#endif // HLSETPOINTCONDITIONCONFIGDELEGATE_H
