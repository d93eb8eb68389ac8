/*
 * Feeds a multi-line edit's text and cursor signals to the change tracker and builds its context
 * menu from the shared edit actions. QTextEdit's cursor signal carries no positions, so the edit
 * keeps the last two itself and hands them over with each text change.
 */
#include "hl/widgets/edits/hltextedit.h"

#include "hl/widgets/hlshortcuteventfilter.h"
#include "hl/widgets/edits/hltextchangetracker.h"
#include "hl/widgets/edits/hltexteditactionsfabric.h"

#include <QAction>
#include <QMenu>
#include <QTextCursor>

HLTextEdit::HLTextEdit(QWidget *parent)
    : QTextEdit(parent)
    , m_tracker(new HLTextChangeTracker(this))
{
    installEventFilter(new HLShortcutEventFilter(this));
    connect(this, &QTextEdit::textChanged, this, &HLTextEdit::onTextChanged);
    connect(this, &QTextEdit::cursorPositionChanged, this, &HLTextEdit::onCursorPosChanged);
}

void HLTextEdit::removeSelectedText()
{
    // textCursor() returns a copy, so it is set back to make the edit's own cursor follow.
    QTextCursor cursor = textCursor();
    cursor.removeSelectedText();
    setTextCursor(cursor);
}

void HLTextEdit::onCursorPosChanged()
{
    const int p = textCursor().position();
    // Only a real move shifts the pair; a repeated signal would make both positions equal and lose
    // the earlier one.
    if (p != m_curPos) {
        m_prevPos = m_curPos;
        m_curPos = p;
    }
}

void HLTextEdit::onTextChanged()
{
    // The text goes first because the tracker reports a position only while a change is pending.
    // With m_prevPos 4 and m_curPos 5 the record then says before 4, after 5.
    m_tracker->onWidgetTextChanged(toPlainText());
    m_tracker->onWidgetPosChanged(m_prevPos, m_curPos);
}

void HLTextEdit::contextMenuEvent(QContextMenuEvent *event)
{
    const Qt::TextInteractionFlags flags = textInteractionFlags();
    HLTextEditActionsFabric::EditState state;
    state.readOnly = !(flags & Qt::TextEditable);
    state.copyAllowed = true;
    state.selectable = flags & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable);
    state.hasSelection = textCursor().hasSelection();
    // Whether all is selected is not worked out here, so Select All stays enabled.
    state.allSelected = false;
    HLTextEditActionsFabric::MenuActions actions;
    QMenu *menu = HLTextEditActionsFabric::instance()->createContextMenu(this, state, actions);
    // The pointers of entries the menu leaves out are null, as cut, paste and delete are in a
    // read-only edit.
    if (actions.cut)
        connect(actions.cut, &QAction::triggered, this, &QTextEdit::cut);
    if (actions.copy)
        connect(actions.copy, &QAction::triggered, this, &QTextEdit::copy);
    if (actions.paste)
        connect(actions.paste, &QAction::triggered, this, &QTextEdit::paste);
    if (actions.del)
        connect(actions.del, &QAction::triggered, this, &HLTextEdit::removeSelectedText);
    if (actions.selectAll)
        connect(actions.selectAll, &QAction::triggered, this, &QTextEdit::selectAll);
    HLTextEditActionsFabric::instance()->showContextMenu(menu, event);
}
