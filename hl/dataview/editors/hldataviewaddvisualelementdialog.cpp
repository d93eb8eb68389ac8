/*
 * Filters the registered visual element plugins once, at construction, and offers those that fit
 * the requested kind of layout.
 */
#include "hl/dataview/editors/hldataviewaddvisualelementdialog.h"

HLDataviewAddVisualElementDialog::HLDataviewAddVisualElementDialog(QWidget *parent, bool pageLayout)
    : HLPluginChoiceDialog(parent, QStringLiteral("typelist"), QStringLiteral("descr"))
{
    retranslateUi();
    List kinds;
    for (const HLVisualElementPlugin *plugin : HLDataviewPlugins::instance().elementPlugins()) {
        // The layout kind selects which flag is asked; a plugin for which both flags are true
        // appears in both dialogs.
        if (!plugin->isFixed() && (pageLayout ? plugin->isPageElement() : plugin->isGroupElement()))
            kinds.append(plugin);
    }
    offer(kinds, QSize(600, 400),
          pageLayout ? QStringLiteral("HLDataviewAddVisualElementDialog")
                     : QStringLiteral("HLDataviewAddVisualPanelElementDialog"));
}

void HLDataviewAddVisualElementDialog::retranslateUi()
{
    setTexts(tr("Visual Element Addition"), tr("Visual element types"), tr("Description"));
}
