/*
 * Shows the one channel of an input and turns the user's choices into undoable edits. Binding an
 * input fills the line and, with editing, connects the signals of the input and its reference to
 * the refresh slots. Choosing or clearing does not write to the bound reference directly: a second
 * reference is prepared, its JSON form goes into an edit, and that edit goes to the host or is
 * applied at once. The display then follows from the signals of the input, the reference and the
 * channels, not from the code that made the edit.
 */
#include "hl/widgets/channels/hlinputsinglechrefconfigwidget.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/channels/hlchannelsrefconfigdialog.h"
#include "hl/widgets/edits/hllineedit.h"

#include <QCoreApplication>
#include <QIcon>
#include <QJsonObject>
#include <QToolButton>

#include <memory>

namespace {

// Every input of a derived channel on a line of its own.
QString splitInputs(QString text)
{
    // The separator is kept and starts each new line. The inserted text contains it too, but
    // QString::replace does not scan what it has inserted.
    return text.replace(HLConfigChannel::nameSeparator(), QStringLiteral("\n  ") + HLConfigChannel::nameSeparator());
}

// Loads json into input's reference; one of another kind would read only part of it.
void loadRef(HLConfigInput &input, const QJsonObject &json, AcqError &err)
{
    HLConfigChannelsRef *ref = input.channelsRef();
    if (!ref) {
        err.keepFirst(HLErrors::objectNotFound());
        return;
    }
    // Both checks come before load, so a refused form leaves the reference as it was.
    if (HLConfigChannelsRef::typeKeyFromJson(json) != ref->typeKey()) {
        err.keepFirst(HLErrors::invalidConfigFormat());
        return;
    }
    ref->load(json, err);
}
} // namespace

bool hlInputSingleChSubmit(HLInputSingleChConfigSubOpExecutor *host, HLConfigInput &input,
                           HLInputSingleChConfigSubOp edit)
{
    if (host)
        return host->submit(std::move(edit));
    // An edit that changes nothing counts as done, and the script is not marked unsaved for it.
    if (!edit.changes)
        return true;
    const bool done = hlEmbeddedApplyNow([&](AcqError &err) { edit.apply(input, err); });
    if (done)
        HLConfigModificationTracker::instance()->markUnsaved();
    return done;
}

// ---- edit

HLInputSingleChRefConfigSubOpSetRef::HLInputSingleChRefConfigSubOpSetRef(HLConfigInput *input,
                                                                         HLConfigChannelsRef *newRef)
{
    QJsonObject before;
    QJsonObject after;
    if (HLConfigChannelsRef *ref = input ? input->channelsRef() : nullptr)
        ref->save(before);
    if (newRef)
        newRef->save(after);
    key = QStringLiteral("input_single_ch_change");
    describe = [](const QString &parentName, const std::any &) {
        return QCoreApplication::translate("HLInputSingleChRefConfigWidget", "%1 channel change").arg(parentName);
    };
    // The JSON is captured by value, so the caller may destroy newRef as soon as the edit is
    // built.
    apply = [after](HLConfigInput &in, AcqError &err) { loadRef(in, after, err); };
    record = [](HLConfigInput &in, AcqError &) -> HLEmbeddedPart {
        if (!in.channelsRef())
            return HLEmbeddedPart();
        // The input is captured by reference and must outlive the returned part. Its reference is
        // asked for anew on each call, so a replaced object is not reached through an old pointer.
        return HLEmbeddedPart([&in](QJsonObject &state) { in.channelsRef()->save(state); },
                              [&in](const QJsonObject &state, AcqError &err) { loadRef(in, state, err); });
    };
    show = [](QWidget &picker, const HLConfigModificationOpAction &) { picker.setFocus(Qt::OtherFocusReason); };
    changes = before != after;
}

// ---- picker

HLInputSingleChRefConfigWidget::HLInputSingleChRefConfigWidget(QWidget *parent)
    : HLConfigurableLineEdit(parent, false)
{
    // The focus given to the picker (after an undo, by a label's buddy) goes to its line.
    setFocusProxy(textEdit());
}

HLInputSingleChRefConfigWidget::~HLInputSingleChRefConfigWidget()
{
    // Disconnected while the members still exist; QObject's own destructor would do it only after
    // the connection hash is gone.
    unbind();
}

HLConfigChannelsRef *HLInputSingleChRefConfigWidget::currentRef() const
{
    // The QPointer reads null once the input is destroyed, so callers need just this one null
    // check.
    return m_input ? m_input->channelsRef() : nullptr;
}

// Drops the signal connections and the input, but leaves the text, the button and m_editEnabled to
// setInputConfig. Disconnecting a handle that is empty or already dead does nothing.
void HLInputSingleChRefConfigWidget::unbind()
{
    for (const QMetaObject::Connection &c : qAsConst(m_inputConnections))
        disconnect(c);
    m_inputConnections.clear();
    disconnect(m_refConnection);
    for (const QMetaObject::Connection &c : qAsConst(m_channelConnections))
        disconnect(c);
    m_channelConnections.clear();
    m_input = nullptr;
}

void HLInputSingleChRefConfigWidget::watchRef(HLConfigChannelsRef *ref)
{
    // One reference is watched at a time; null just ends the watching.
    disconnect(m_refConnection);
    if (ref)
        m_refConnection = connect(ref, &HLStoredObject::modified, this, &HLInputSingleChRefConfigWidget::uiStateUpdate);
}

void HLInputSingleChRefConfigWidget::setInputConfig(HLConfigInput *input, bool editEnabled)
{
    // The old connections go first, or channels of the previous input would go on refreshing the
    // line.
    unbind();
    m_input = input;
    m_editEnabled = editEnabled && input;
    setReadOnly(!m_editEnabled);
    if (!m_editEnabled) {
        delete m_clearBtn;
        m_clearBtn = nullptr;
    }
    if (!input) {
        setText(QString(), true);
        setToolTip(QString());
        return;
    }
    if (m_editEnabled) {
        setButtonIcon(QIcon(QStringLiteral(":/hlicons/list-select.png")));
        // A button left from an earlier editable binding is reused, so binding again does not add
        // a second one.
        if (!m_clearBtn) {
            m_clearBtn = new QToolButton(this);
            m_clearBtn->setObjectName(QStringLiteral("clearBtn"));
            m_clearBtn->setIcon(QIcon(QStringLiteral(":/hlicons/clear.png")));
            addWidget(m_clearBtn, 0);
            connect(m_clearBtn, &QToolButton::clicked, this, &HLInputSingleChRefConfigWidget::clearChannel);
        }
        watchRef(input->channelsRef());
        m_inputConnections
            << connect(input, &HLConfigInput::channelsAppend, this, &HLInputSingleChRefConfigWidget::onChannelsAppend)
            << connect(input, &HLConfigInput::channelsRemoved, this, &HLInputSingleChRefConfigWidget::onChannelsRemoved)
            // A plain input may get another reference object; an input of one channel keeps its own.
            << connect(input, &HLConfigInput::channelsRefChanged, this, [this](HLConfigChannelsRef *ref) {
                   watchRef(ref);
                   uiStateUpdate();
               });
    }
    if (HLConfigChannelsRef *ref = input->channelsRef())
        onChannelsAppend(ref->channels());
    else
        uiStateUpdate();
}

bool HLInputSingleChRefConfigWidget::execSubOp(HLInputSingleChConfigSubOp edit)
{
    // Gives false when no input is bound.
    return m_input && hlInputSingleChSubmit(editHost(), *m_input, std::move(edit));
}

void HLInputSingleChRefConfigWidget::textUpdate()
{
    HLConfigChannelsRef *ref = currentRef();
    if (!ref)
        return;
    const QList<HLConfigChannel *> chs = ref->channels();
    if (chs.isEmpty()) {
        setText(QString(), true);
        setToolTip(QString());
        return;
    }
    setText(chs.first()->displayFullName(), true);
    setToolTip(splitInputs(chs.first()->displayNameWithOrigin()));
}

void HLInputSingleChRefConfigWidget::clearStateUpdate()
{
    // The button exists only while editing is enabled.
    if (!m_clearBtn)
        return;
    HLConfigChannelsRef *ref = currentRef();
    m_clearBtn->setEnabled(ref && !ref->channels().isEmpty());
}

void HLInputSingleChRefConfigWidget::uiStateUpdate()
{
    textUpdate();
    clearStateUpdate();
}

void HLInputSingleChRefConfigWidget::onChannelsAppend(const QList<HLConfigChannel *> &channels)
{
    for (HLConfigChannel *ch : channels) {
        // One connection per channel: inserting again would overwrite the stored handle, and the
        // first connection could no longer be removed.
        if (ch && !m_channelConnections.contains(ch))
            m_channelConnections.insert(
                ch, connect(ch, &HLStoredObject::modified, this, &HLInputSingleChRefConfigWidget::textUpdate));
    }
    uiStateUpdate();
}

void HLInputSingleChRefConfigWidget::onChannelsRemoved(const QList<HLConfigChannel *> &channels)
{
    for (HLConfigChannel *ch : channels)
        disconnect(m_channelConnections.take(ch));
    uiStateUpdate();
}

// Clears by the same edit as a choice: a newly created single-channel reference over the same
// candidates supplies the new form. It can be freed on return because the edit holds only its
// JSON.
void HLInputSingleChRefConfigWidget::clearChannel()
{
    HLConfigChannelsRef *ref = currentRef();
    if (!m_editEnabled || !ref || ref->channels().isEmpty())
        return;
    const HLConfigChannelsRefPlugin *single =
        HLConfigChannelsRefPlugins::plugin(HLConfigChannelsRefPlugins::manualSingleId());
    if (!single || !m_input->candidatesRef())
        return;
    const std::unique_ptr<HLConfigChannelsRef> empty(single->createConfig(m_input->candidatesRef()));
    if (empty)
        execSubOp(HLInputSingleChRefConfigSubOpSetRef(m_input, empty.get()));
}

void HLInputSingleChRefConfigWidget::configure()
{
    HLConfigChannelsRef *ref = currentRef();
    if (!m_editEnabled || !ref)
        return;
    // The dialog works on a clone, so cancelling leaves the input's reference untouched.
    const std::unique_ptr<HLConfigChannelsRef> copy(ref->clone());
    if (!copy)
        return;
    HLChannelsRefConfigDialog dialog(this, copy.get(), true);
    // The input may have gone while the dialog was open.
    if (dialog.exec() == QDialog::Accepted && m_input)
        execSubOp(HLInputSingleChRefConfigSubOpSetRef(m_input, copy.get()));
}
