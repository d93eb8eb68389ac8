/*
 * Shows a script's GUID, name and description and turns typing into undoable operations. A field's
 * change tracker calls setName or setDescription, which builds an operation from the old text in
 * the information object and the new text of the change, and the modification tracker executes it.
 * Changes made elsewhere reach the fields through the modified signal and uiUpdate, while
 * m_updating keeps the two directions from feeding each other. After an undo or a redo, the
 * operation's finish tracker finds the configurator, shows the page and puts the cursor back.
 */
#include "app/configurator/axwscriptinfoconfigpage.h"

#include "app/axwdbexperimentscript.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "app/configurator/axwconfiguratorwidget.h"
#include "hl/config/hlconfig.h"
#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlconfiguratorpagescontrol.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/edits/hltextchangetracker.h"
#include "hl/widgets/edits/hltextedit.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextCursor>

namespace {
class AXWScriptInfoConfigOp;

// Brings the edited field of the Information page back after an undo or a redo.
class AXWScriptInfoConfigOpPageUpdater
{
public:
    virtual ~AXWScriptInfoConfigOpPageUpdater() = default;
    virtual void update(AXWScriptInfoConfigPage &page, const AXWScriptInfoConfigOp &op,
                        const HLConfigModificationOpAction &action) const = 0;
};

// After an undo or a redo: the configurator shows its Information page and the updater puts the cursor back.
class AXWScriptInfoConfigOpBgTracker final : public HLModificationOpBgFinishTracker
{
public:
    explicit AXWScriptInfoConfigOpBgTracker(const AXWScriptInfoConfigOpPageUpdater *updater)
        : m_updater(updater)
    {}
    // The clone shares the updater and neither copy owns it. The updaters passed in are static
    // members of the operation classes, so the bare pointer stays valid.
    HLModificationOpBgFinishTracker *clone() const override { return new AXWScriptInfoConfigOpBgTracker(m_updater); }
    void opFinished(HLConfig *target, HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override;

private:
    const AXWScriptInfoConfigOpPageUpdater *m_updater;
};

// One change of a text of the script information, with the cursor before and after it. Quick changes of the same
// text merge into one step that keeps the first old text and cursor.
class AXWScriptInfoConfigOp : public HLConfigModificationOp
{
public:
    // The caller reads oldText from the information before the operation runs; the change brings
    // the new text and both cursor positions.
    AXWScriptInfoConfigOp(const QString &oldText, const HLTextChangeInfo &change,
                          const AXWScriptInfoConfigOpPageUpdater *updater)
        : m_oldText(oldText)
        , m_newText(change.text)
        , m_cursorBefore(change.posBefore)
        , m_cursorAfter(change.posAfter)
    {
        addFinishTracker(AXWScriptInfoConfigOpBgTracker(updater));
    }

    // A text that came back to the old one still counts while the cursor moved.
    bool hasEffect() const override { return m_oldText != m_newText || m_cursorBefore != m_cursorAfter; }
    bool isMergeable() const override { return true; }
    // Called on the newer operation, which takes over the start of the older one and keeps its own
    // end. With "A" to "AB" (cursor 1 to 2) followed by "AB" to "ABC" (cursor 2 to 3), the merged
    // step goes from "A" to "ABC" with the cursor from 1 to 3, so one undo takes back both.
    bool mergeWith(HLConfigModificationOp *previous) override
    {
        auto *older = dynamic_cast<AXWScriptInfoConfigOp *>(previous);
        // Name and description operations share this base class, so the cast alone would accept a
        // mixed pair. Comparing the keys keeps the old name from becoming the old description.
        if (!older || older->mergeKey() != mergeKey())
            return false;
        m_oldText = older->m_oldText;
        m_cursorBefore = older->m_cursorBefore;
        return true;
    }
    // Without the information extension in the target nothing changes and nothing is reported.
    void exec(HLConfig *target, AcqError &err) override
    {
        if (AXWExperimentInfoConfig *info = findInfo(target))
            execInfo(info, err);
    }
    void undo(HLConfig *target, AcqError &err) override
    {
        if (AXWExperimentInfoConfig *info = findInfo(target))
            undoInfo(info, err);
    }

    // exec and undo look the information up first, so info is not null when they call these two.
    virtual void execInfo(AXWExperimentInfoConfig *info, AcqError &err) = 0;
    virtual void undoInfo(AXWExperimentInfoConfig *info, AcqError &err) = 0;

    int cursorBefore() const { return m_cursorBefore; }
    int cursorAfter() const { return m_cursorAfter; }

protected:
    // Looks the information up in the target at each run instead of keeping the pointer given at
    // construction, so an undo does not depend on that object still being alive. Gives null for a
    // null target and for an extension that is missing or of another type.
    static AXWExperimentInfoConfig *findInfo(HLConfig *target)
    {
        return target ? qobject_cast<AXWExperimentInfoConfig *>(
                            target->extension(AXWExperimentInfoConfig::extensionKey()))
                      : nullptr;
    }

    QString m_oldText;
    QString m_newText;
    int m_cursorBefore;
    int m_cursorAfter;
};

class AXWScriptInfoConfigOpPageUpdaterName final : public AXWScriptInfoConfigOpPageUpdater
{
public:
    void update(AXWScriptInfoConfigPage &page, const AXWScriptInfoConfigOp &op,
                const HLConfigModificationOpAction &action) const override
    {
        // Undo brings the old text back, so the cursor goes where it stood before the change;
        // otherwise the position after the change fits the new text.
        page.focusName(action.isUndo() ? op.cursorBefore() : op.cursorAfter());
    }
};

class AXWScriptInfoConfigOpPageUpdaterDescr final : public AXWScriptInfoConfigOpPageUpdater
{
public:
    void update(AXWScriptInfoConfigPage &page, const AXWScriptInfoConfigOp &op,
                const HLConfigModificationOpAction &action) const override
    {
        page.focusDescription(action.isUndo() ? op.cursorBefore() : op.cursorAfter());
    }
};

class AXWScriptInfoConfigOpSetName final : public AXWScriptInfoConfigOp
{
public:
    // info->name() still holds the old name at this point. If the operation were built after the
    // write, old and new text would be equal and an undo would change nothing.
    AXWScriptInfoConfigOpSetName(AXWExperimentInfoConfig *info, const HLTextChangeInfo &change)
        : AXWScriptInfoConfigOp(info->name(), change, &pageUpdater)
    {}

    QString mergeKey() const override { return QStringLiteral("expr_script_name"); }
    QString description() const override
    {
        // Both texts go into one arg call, which replaces the markers in a single pass; with two
        // chained calls a "%2" inside the old name would be replaced too.
        return AXWScriptInfoConfigPage::tr("Change experiment script name from '%1' to '%2'").arg(m_oldText, m_newText);
    }
    void execInfo(AXWExperimentInfoConfig *info, AcqError &) override { info->setName(m_newText); }
    void undoInfo(AXWExperimentInfoConfig *info, AcqError &) override { info->setName(m_oldText); }

    // One updater serves all name operations. It has no state, and it must be static because the
    // finish trackers keep a bare pointer to it.
    static const AXWScriptInfoConfigOpPageUpdaterName pageUpdater;
};

const AXWScriptInfoConfigOpPageUpdaterName AXWScriptInfoConfigOpSetName::pageUpdater;

class AXWScriptInfoConfigOpSetDescription final : public AXWScriptInfoConfigOp
{
public:
    AXWScriptInfoConfigOpSetDescription(AXWExperimentInfoConfig *info, const HLTextChangeInfo &change)
        : AXWScriptInfoConfigOp(info->description(), change, &pageUpdater)
    {}

    // Differs from the key of the name operation, so that typing in one field after the other
    // gives separate steps.
    QString mergeKey() const override { return QStringLiteral("expr_script_descr"); }
    QString description() const override
    {
        return AXWScriptInfoConfigPage::tr("Change expriment script description");
    }
    void execInfo(AXWExperimentInfoConfig *info, AcqError &) override { info->setDescription(m_newText); }
    void undoInfo(AXWExperimentInfoConfig *info, AcqError &) override { info->setDescription(m_oldText); }

    static const AXWScriptInfoConfigOpPageUpdaterDescr pageUpdater;
};

const AXWScriptInfoConfigOpPageUpdaterDescr AXWScriptInfoConfigOpSetDescription::pageUpdater;

void AXWScriptInfoConfigOpBgTracker::opFinished(HLConfig *, HLConfigModificationOp *op,
                                                const HLConfigModificationOpAction &action)
{
    // The page is found through the current pages control and not through a stored pointer, since
    // an operation can outlive the widget it came from. Without a configurator the text is still
    // changed, just no page is shown.
    auto *widget = dynamic_cast<AXWConfiguratorWidget *>(HLConfiguratorPagesControl::instance());
    if (!widget)
        return;
    AXWScriptInfoConfigPage *page = widget->scriptInfoPage();
    auto *infoOp = dynamic_cast<AXWScriptInfoConfigOp *>(op);
    if (!page || !infoOp)
        return;
    // The page comes to the front first, because a field on a hidden tab cannot take the keyboard
    // focus at once.
    widget->showPage(page);
    m_updater->update(*page, *infoOp, action);
}
} // namespace

AXWScriptInfoConfigPage::AXWScriptInfoConfigPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AXWScriptInfoConfigPage"));
    resize(557, 415);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("widget"));
    layout->addWidget(body);
    auto *form = new QFormLayout(body);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);

    m_guidLabel = new QLabel(body);
    m_guidLabel->setObjectName(QStringLiteral("label_3"));
    m_guid = new QLineEdit(body);
    m_guid->setObjectName(QStringLiteral("guid"));
    m_guid->setEnabled(false);
    m_guid->setReadOnly(true);
    form->addRow(m_guidLabel, m_guid);

    m_nameLabel = new QLabel(body);
    m_nameLabel->setObjectName(QStringLiteral("label"));
    m_name = new HLLineEdit(body);
    m_name->setObjectName(QStringLiteral("name"));
    // Limits typing to the longest name the script record class states.
    m_name->setMaxLength(AXWDbExperimentScript::maxNameLength());
    form->addRow(m_nameLabel, m_name);

    m_descriptionLabel = new QLabel(body);
    m_descriptionLabel->setObjectName(QStringLiteral("label_2"));
    m_description = new HLTextEdit(body);
    m_description->setObjectName(QStringLiteral("description"));
    // The description is kept as a plain string and read with toPlainText, so formatting in pasted
    // text is not taken over.
    m_description->setAcceptRichText(false);
    form->addRow(m_descriptionLabel, m_description);

    // There is nothing to edit until setConfig provides the information, so both fields start
    // read-only.
    m_name->setReadOnly(true);
    m_description->setReadOnly(true);
    retranslateUi();
}

AXWScriptInfoConfigPage::~AXWScriptInfoConfigPage()
{
    disconnectAll();
}

// May be called again for another document. The old connections go first; otherwise the former
// information would still refresh the page, and each typed change would arrive twice.
void AXWScriptInfoConfigPage::setConfig(AXWExperimentConfig *document, bool editEnabled)
{
    disconnectAll();
    m_info = document ? document->info() : nullptr;
    // Editing needs an information object as well as permission, so a null document gives
    // read-only fields whatever the caller asked for.
    m_editEnabled = editEnabled && m_info;
    m_name->setReadOnly(!m_editEnabled);
    m_description->setReadOnly(!m_editEnabled);
    // Fills the fields before the connections are made, so that the first text does not come in as
    // an edit. A read-only page stops after this and shows later changes only at the next
    // setConfig or uiUpdate call.
    uiUpdate();
    if (!m_editEnabled)
        return;
    m_connections << connect(m_info.data(), &HLStoredObject::modified, this, &AXWScriptInfoConfigPage::uiUpdate);
    m_connections << connect(m_name->tracker(), &HLTextChangeTracker::textChanged, this,
                             &AXWScriptInfoConfigPage::setName);
    m_connections << connect(m_description->tracker(), &HLTextChangeTracker::textChanged, this,
                             &AXWScriptInfoConfigPage::setDescription);
}

// Turns one change in the name field into an operation. The guard drops changes that uiUpdate
// causes by writing the field itself; without it a refresh after an undo could enter the history
// as a new edit.
void AXWScriptInfoConfigPage::setName(const HLTextChangeInfo &change)
{
    if (m_updating || !m_info || !m_editEnabled)
        return;
    // Held while the operation writes the name: a modified signal raised by that write then finds
    // uiUpdate closed, and the field being typed in is not rewritten under the user's cursor.
    m_updating = true;
    HLConfigModificationTracker::instance()->execute(new AXWScriptInfoConfigOpSetName(m_info, change));
    m_updating = false;
}

// Works like setName, with the same guard, for the description. As the flag is shared, an
// operation on one field also holds back a refresh of the other.
void AXWScriptInfoConfigPage::setDescription(const HLTextChangeInfo &change)
{
    if (m_updating || !m_info || !m_editEnabled)
        return;
    m_updating = true;
    HLConfigModificationTracker::instance()->execute(new AXWScriptInfoConfigOpSetDescription(m_info, change));
    m_updating = false;
}

// Copies the information into the fields, or empties them when there is none. Returns at once
// while the page itself is writing, which ends the loop from field to information and back.
void AXWScriptInfoConfigPage::uiUpdate()
{
    if (m_updating)
        return;
    m_updating = true;
    const QString name = m_info ? m_info->name() : QString();
    const QString description = m_info ? m_info->description() : QString();
    // Only a field whose text differs is written, so that a refresh leaves the cursor of the others alone.
    if (m_name->text() != name) {
        // A textChanged raised by this write is dropped in setName because m_updating is set. The
        // tracker is reset afterwards, once the new text is in place.
        m_name->setText(name);
        m_name->tracker()->reset();
    }
    if (m_description->toPlainText() != description) {
        m_description->setPlainText(description);
        m_description->tracker()->reset();
    }
    // Written without a comparison: the field is disabled, so there is no cursor to preserve.
    m_guid->setText(m_info ? m_info->guid() : QString());
    m_updating = false;
}

void AXWScriptInfoConfigPage::focusName(int position)
{
    m_name->setFocus(Qt::OtherFocusReason);
    m_name->setCursorPosition(position);
}

void AXWScriptInfoConfigPage::focusDescription(int position)
{
    m_description->setFocus(Qt::OtherFocusReason);
    QTextCursor cursor = m_description->textCursor();
    // QTextCursor does not move to a position outside the text, so the position is brought into
    // range first: in a text of 5 characters 12 becomes 5, and -1 becomes 0.
    const int length = m_description->toPlainText().size();
    cursor.setPosition(qBound(0, position, length));
    // textCursor() returned a copy; moving it has no effect on the field until it is set back
    // here.
    m_description->setTextCursor(cursor);
}

void AXWScriptInfoConfigPage::changeEvent(QEvent *event)
{
    // Qt sends this event when a translator is installed or removed. The base class still gets it
    // afterwards.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void AXWScriptInfoConfigPage::retranslateUi()
{
    m_guidLabel->setText(tr("Identificator"));
    m_nameLabel->setText(tr("Script Name"));
    m_descriptionLabel->setText(tr("Description"));
}

// Cuts just the connections made in setConfig, by their handles, and leaves others on the same
// objects alone. Clearing the list makes a second call harmless.
void AXWScriptInfoConfigPage::disconnectAll()
{
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
}
