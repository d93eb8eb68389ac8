#ifndef HLADDNEWFRAMESELECTORDIALOG_H
#define HLADDNEWFRAMESELECTORDIALOG_H

#include "hl/chui/hlkindchoicedialog.h"
#include "hl/config/proc/hlframeselectorplugin.h"

#include <QMetaType>

Q_DECLARE_METATYPE(const HLFrameSelectorPlugin *)

// "New Frame Selector Addition": every registered frame selector kind, in registry order, with the description of
// the selected one. Opens on the kind chosen last (else the first); a double click accepts; OK is disabled when no
// kind is offered. Size, splitter and the last choice are kept in the group "HLAddNewFrameSelectorDialog". GUI
// thread only.
class HLAddNewFrameSelectorDialog : public HLKindChoiceDialog
{
    Q_OBJECT
public:
    explicit HLAddNewFrameSelectorDialog(QWidget *parent = nullptr);
    ~HLAddNewFrameSelectorDialog() override;

    // The kind of the first selected row; null when none is selected.
    const HLFrameSelectorPlugin *selectedPlugin() const;

    void retranslateUi() override;
};

#endif // HLADDNEWFRAMESELECTORDIALOG_H
