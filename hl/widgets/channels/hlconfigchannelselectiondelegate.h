#ifndef HLCONFIGCHANNELSELECTIONDELEGATE_H
#define HLCONFIGCHANNELSELECTIONDELEGATE_H

#include "hl/widgets/delegates/dialogdelegate.h"

#include <QMetaType>

class HLConfigChannel;
class HLConfigChannelsRef;

// A table cell whose value is one channel, edited in the "Channel Selection" dialog. The cell's column answers
// the edit role with a Params value and takes a Result value in setData; a cell without Params opens nothing.
// GUI thread only.
class HLConfigChannelSelectionDelegate : public DialogDelegate
{
    Q_OBJECT
public:
    struct Params
    {
        // Offers its channels (not owned).
        const HLConfigChannelsRef *ref = nullptr;
        // Preselected, or null.
        HLConfigChannel *current = nullptr;
    };
    struct Result
    {
        // The chosen channel, or null when the dialog was accepted with none.
        HLConfigChannel *channel = nullptr;
    };

    explicit HLConfigChannelSelectionDelegate(QObject *parent);

protected:
    QDialog *createDialog(QWidget *dialogParent, QAbstractItemModel *model, const QModelIndex &index) override;
    void applyDialog(QDialog *dialog, QAbstractItemModel *model, const QModelIndex &index) override;
};

Q_DECLARE_METATYPE(HLConfigChannelSelectionDelegate::Params)
Q_DECLARE_METATYPE(HLConfigChannelSelectionDelegate::Result)

#endif // HLCONFIGCHANNELSELECTIONDELEGATE_H
