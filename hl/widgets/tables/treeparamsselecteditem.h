#ifndef TREEPARAMSSELECTEDITEM_H
#define TREEPARAMSSELECTEDITEM_H

#include "hl/widgets/tables/treeparamsbasemodel.h"

#include <QObject>

// A tree item with a tristate check box whose parents summarise their enabled children.
class TreeParamsSelectedItem : public QObject, public TreeParamsBaseItem
{
    Q_OBJECT
public:
    TreeParamsSelectedItem(Qt::CheckState checkState, bool enabled);

    Qt::CheckState checkState() const { return Qt::CheckState(m_checkState); }

    virtual bool isEnabled() const { return m_enabled; }
    // Derives the state from the enabled children and passes the question up.
    virtual void updateCheckState();
    // Asked in the GUI thread before a state is taken; false keeps the current one.
    virtual bool canSetCheckState(Qt::CheckState state) const
    {
        Q_UNUSED(state)
        return true;
    }

    void setEnabled(bool enabled);
    void setCheckState(Qt::CheckState state, bool toChildren, bool notify);
    void setChecked(bool checked);

signals:
    void checkStateChanged();

private:
    TreeParamsSelectedItem *selectedParent() const;

    int m_checkState;
    bool m_enabled;
};

#endif // TREEPARAMSSELECTEDITEM_H
