#ifndef MBXMEZZMANUALADDWIDGET_H
#define MBXMEZZMANUALADDWIDGET_H

#include "hl/devui/mbx/mbxmodulemanualaddwidget.h"

class TableParamsModelIface;
class QTableView;

// The manual-add form of a mezzanine carrier: the crate module form ("Module modifications", which the reference
// does not use) with "Mezzanines:" and the slot table inserted above the list. The model's createRef builds the
// module's information from the table. GUI thread only.
class MBXMezzManualAddWidget : public MBXModuleManualAddWidget
{
    Q_OBJECT
public:
    QTableView *mezzaninesView() const { return m_view; }

protected:
    MBXMezzManualAddWidget(QWidget *parent, HLConfig *config, const TypeList &types, HLConfigDevice *changeDev);

    // Shows the model (owned by the deriving form) under the label, with its columns' delegates and widths.
    void addMezzaninesTable(TableParamsModelIface *model, const QString &label);

private:
    QTableView *m_view = nullptr;
};

#endif // MBXMEZZMANUALADDWIDGET_H
