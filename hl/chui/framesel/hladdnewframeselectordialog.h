#ifndef HLADDNEWFRAMESELECTORDIALOG_H
#define HLADDNEWFRAMESELECTORDIALOG_H

#include "hl/config/proc/hlframeselectorplugin.h"
#include "hl/widgets/hlkindchoicedialog.h"

#include <QMetaType>

Q_DECLARE_METATYPE(const HLFrameSelectorPlugin *)

// "New Frame Selector Addition": every registered frame selector kind, in registry order; 600 x 600 until a size
// is kept.
class HLAddNewFrameSelectorDialog : public HLPluginChoiceDialog<HLFrameSelectorPlugin>
{
    Q_OBJECT
public:
    explicit HLAddNewFrameSelectorDialog(QWidget *parent = nullptr);

    void retranslateUi() override;
};

#endif // HLADDNEWFRAMESELECTORDIALOG_H
