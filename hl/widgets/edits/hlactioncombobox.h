#ifndef HLACTIONCOMBOBOX_H
#define HLACTIONCOMBOBOX_H

#include "hl/widgets/edits/hlcombobox.h"

class QAction;
class QActionGroup;

// A combo box with one item per action of a group: choosing an item checks and triggers its action, and
// triggering an action elsewhere moves the selection. The group must outlive the box.
class HLActionComboBox : public HLComboBox
{
    Q_OBJECT
public:
    explicit HLActionComboBox(QWidget *parent = nullptr);

    // Called once.
    void setActionGroup(QActionGroup *group);
    // Item texts from the actions' current texts, after they were retranslated.
    void updateItems();

private slots:
    void onSelectionChanged();
    void onActionChanged(QAction *action);

private:
    QActionGroup *m_group = nullptr;
    bool m_updating = false;
};

#endif // HLACTIONCOMBOBOX_H
