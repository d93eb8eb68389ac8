/*
 * Implements the page title edit: the constructor binds a page and its new title to one shared
 * property, which also words the history entry.
 */
#include "hl/dataview/editors/hldataviewpageops.h"

#include "hl/dataview/editors/hldataviewpageslistconfigwidget.h"

// The page must belong to a window, whose title becomes the text's first argument. The static
// title() is qualified because the parameter hides it.
HLDataviewOpPageChangeTitle::HLDataviewOpPageChangeTitle(HLConfigDataviewPage *page, const QString &title)
    : HLDataviewPropertyOp(page, HLDataviewOpPageChangeTitle::title(), title, page->window()->title(), true)
{}

const HLEditProperty<HLConfigDataviewPage, QString> &HLDataviewOpPageChangeTitle::title()
{
    using Page = HLConfigDataviewPage;
    static const HLEditProperty<Page, QString> p =
        HLEditProperty<Page, QString>(QStringLiteral("Title"), &Page::title, &Page::setTitle)
            .withText([](const QString &window, const QString &from, const QString &to) {
                return HLDataviewPagesListConfigWidget::tr(
                           "Change page of dataview window '%1' title from '%2' to '%3'")
                    .arg(window, from, to);
            });
    return p;
}
