#ifndef HLADDNEWPROCESSCHANNELSMODULEDIALOG_H
#define HLADDNEWPROCESSCHANNELSMODULEDIALOG_H

#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/widgets/hlkindchoicedialog.h"

#include <QMetaType>

Q_DECLARE_METATYPE(const HLProcChModulePlugin *)

// "New Process Module Addition": every registered module kind, in registry order; 600 x 600 until a size is kept.
class HLAddNewProcessChannelsModuleDialog : public HLPluginChoiceDialog<HLProcChModulePlugin>
{
    Q_OBJECT
public:
    explicit HLAddNewProcessChannelsModuleDialog(QWidget *parent = nullptr);

    void retranslateUi() override;
};

#endif // HLADDNEWPROCESSCHANNELSMODULEDIALOG_H
