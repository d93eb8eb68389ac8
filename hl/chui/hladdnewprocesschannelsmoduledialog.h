#ifndef HLADDNEWPROCESSCHANNELSMODULEDIALOG_H
#define HLADDNEWPROCESSCHANNELSMODULEDIALOG_H

#include "hl/chui/hlkindchoicedialog.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"

#include <QMetaType>

Q_DECLARE_METATYPE(const HLProcChModulePlugin *)

// "New Process Module Addition": every registered module kind, in registry order, with the description of the
// selected one. Opens on the kind chosen last (else the first); a double click accepts; OK is disabled when no kind
// is offered. Size, splitter and the last choice are kept in the group "HLAddNewProcessChannelsModuleDialog". GUI
// thread only.
class HLAddNewProcessChannelsModuleDialog : public HLKindChoiceDialog
{
    Q_OBJECT
public:
    explicit HLAddNewProcessChannelsModuleDialog(QWidget *parent = nullptr);
    ~HLAddNewProcessChannelsModuleDialog() override;

    // The kind of the first selected row; null when none is selected.
    const HLProcChModulePlugin *selectedPlugin() const;

    void retranslateUi() override;
};

#endif // HLADDNEWPROCESSCHANNELSMODULEDIALOG_H
