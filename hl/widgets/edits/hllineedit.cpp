/*
 * Extends QLineEdit with a change tracker, a shortcut filter and a context menu built elsewhere.
 * Text and cursor signals both feed the tracker, and the filter sees the edit's events before the
 * edit does. For the menu, the edit describes its current state, receives the actions and connects
 * them to its own editing slots.
 */
#include "hl/widgets/edits/hllineedit.h"

#include "hl/widgets/hlshortcuteventfilter.h"
#include "hl/widgets/edits/hltextchangetracker.h"
#include "hl/widgets/edits/hltexteditactionsfabric.h"

#include <QAction>
#include <QMenu>

HLLineEdit::HLLineEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_tracker(new HLTextChangeTracker(this))
    , m_shortcutFilter(new HLShortcutEventFilter(this))
{
    installEventFilter(m_shortcutFilter);
    connect(this, &QLineEdit::textChanged, m_tracker, &HLTextChangeTracker::onWidgetTextChanged);
    connect(this, &QLineEdit::cursorPositionChanged, m_tracker, &HLTextChangeTracker::onWidgetPosChanged);
}

void HLLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    HLTextEditActionsFabric::EditState state;
    state.readOnly = isReadOnly();
    // In the password modes the text must not leave through the clipboard.
    state.copyAllowed = echoMode() == QLineEdit::Normal;
    state.selectable = true;
    state.hasSelection = hasSelectedText();
    // A selection is one unbroken stretch, so equal lengths mean that all is selected; an empty
    // text counts as all selected, 0 being equal to 0.
    state.allSelected = text().length() == selectedText().length();
    HLTextEditActionsFabric::MenuActions actions;
    QMenu *menu = HLTextEditActionsFabric::instance()->createContextMenu(this, state, actions);
    // An action may be null when the menu does not offer it, so each one is tested before
    // connecting.
    if (actions.cut)
        connect(actions.cut, &QAction::triggered, this, &QLineEdit::cut);
    if (actions.copy)
        connect(actions.copy, &QAction::triggered, this, &QLineEdit::copy);
    if (actions.paste)
        connect(actions.paste, &QAction::triggered, this, &QLineEdit::paste);
    if (actions.del)
        connect(actions.del, &QAction::triggered, this, &QLineEdit::del);
    if (actions.selectAll)
        connect(actions.selectAll, &QAction::triggered, this, &QLineEdit::selectAll);
    HLTextEditActionsFabric::instance()->showContextMenu(menu, event);
}
