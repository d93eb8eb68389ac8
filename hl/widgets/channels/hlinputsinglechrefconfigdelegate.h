#ifndef HLINPUTSINGLECHREFCONFIGDELEGATE_H
#define HLINPUTSINGLECHREFCONFIGDELEGATE_H

#include "hl/widgets/channels/hlinputsinglechrefconfigwidget.h"
#include "hl/widgets/delegates/dialogdelegate.h"

#include <QMetaType>
#include <QPointer>

class HLConfigChannelsRef;

// The single channel picker in a table cell: a double click or a key press opens the reference dialog on a copy
// of the input's reference; accepting it hands one HLInputSingleChRefConfigSubOpSetRef to the host that the cell
// names (without one the change is applied at once). The change reaches the configuration through the host, never
// through setData. GUI thread only.
class HLInputSingleChRefConfigDelegate : public DialogDelegate
{
    Q_OBJECT
public:
    // The cell's edit-role value.
    struct Params
    {
        HLConfigInput *input = nullptr;
        // Receives the edit (not owned); null: applied at once.
        HLInputSingleChConfigSubOpExecutor *executor = nullptr;
    };

    explicit HLInputSingleChRefConfigDelegate(QObject *parent);
    ~HLInputSingleChRefConfigDelegate() override;

protected:
    QDialog *createDialog(QWidget *dialogParent, QAbstractItemModel *model, const QModelIndex &index) override;
    void applyDialog(QDialog *dialog, QAbstractItemModel *model, const QModelIndex &index) override;

private:
    // The copy of the reference that the open dialog edits; deleted after its dialog.
    QPointer<HLConfigChannelsRef> m_copy;
};

Q_DECLARE_METATYPE(HLInputSingleChRefConfigDelegate::Params)

#endif // HLINPUTSINGLECHREFCONFIGDELEGATE_H
