#ifndef HLADCDATACONVERTERCONFIGDELEGATE_H
#define HLADCDATACONVERTERCONFIGDELEGATE_H

#include "hl/widgets/delegates/dialogdelegate.h"

#include <QMetaType>

class HLConfigChannelAdc;

// The "Data conversion" cell's editor: opens the channel's converter chain dialog, whose every change is already an
// operation of its own, so nothing is written back when it closes. The cell's edit role holds a Params; a cell
// without one, or whose channel is not available, opens nothing. On a table that takes no edits the dialog still
// opens, with editing off. GUI thread only.
class HLAdcDataConverterConfigDelegate : public DialogDelegate
{
    Q_OBJECT
public:
    struct Params
    {
        // Not owned.
        HLConfigChannelAdc *channel = nullptr;

        // The meta-type id of the name "HLAdcDataConverterConfigDelegate::Params", registered on first use.
        static int metaTypeId();
    };

    explicit HLAdcDataConverterConfigDelegate(QObject *parent);

    bool opensOnReadOnlyView() const override { return true; }

protected:
    QDialog *createDialog(QWidget *dialogParent, QAbstractItemModel *model, const QModelIndex &index) override;
    void applyDialog(QDialog *dialog, QAbstractItemModel *model, const QModelIndex &index) override;

private:
    // Whether the view the delegate serves takes edits.
    bool viewEditable() const;
};

Q_DECLARE_METATYPE(HLAdcDataConverterConfigDelegate::Params)

#endif // HLADCDATACONVERTERCONFIGDELEGATE_H
