#ifndef HLDATAVIEWADDVISUALELEMENTDIALOG_H
#define HLDATAVIEWADDVISUALELEMENTDIALOG_H

#include "hl/dataview/hldataviewplugins.h"
#include "hl/widgets/hlkindchoicedialog.h"

#include <QMetaType>

Q_DECLARE_METATYPE(const HLVisualElementPlugin *)

// "Visual Element Addition": the element kinds a layout may take, in registry order (a page's layout: the page
// kinds; a group element's: the group kinds; fixed kinds never); 600 x 400 until a size is kept. Size, splitter
// and last choice are kept apart for page and group layouts.
class HLDataviewAddVisualElementDialog : public HLPluginChoiceDialog<HLVisualElementPlugin>
{
    Q_OBJECT
public:
    HLDataviewAddVisualElementDialog(QWidget *parent, bool pageLayout);

    const HLVisualElementPlugin *currentPlugin() const { return selectedPlugin(); }
    QListWidget *typeList() const { return list(); }

    void retranslateUi() override;
};

#endif // HLDATAVIEWADDVISUALELEMENTDIALOG_H
