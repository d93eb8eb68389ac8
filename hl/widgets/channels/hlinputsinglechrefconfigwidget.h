#ifndef HLINPUTSINGLECHREFCONFIGWIDGET_H
#define HLINPUTSINGLECHREFCONFIGWIDGET_H

#include "hl/config/channels/hlconfiginput.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/widgets/edits/hlconfigurablelineedit.h"

#include <QHash>
#include <QList>
#include <QPointer>

class HLConfigChannel;
class HLConfigChannelsRef;
class QToolButton;

// An undoable change of an input with one chosen channel, made by the single channel picker, and where it goes.
using HLInputSingleChConfigSubOp = HLEmbeddedEdit<HLConfigInput>;
using HLInputSingleChConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigInput>;

// Points an input's reference at another selection: the reference object stays, it loads the stored form of the
// new reference; undo loads the one it had. Key "input_single_ch_change", not mergeable, no change when both forms
// are equal; the picker gets the focus after undo and redo. An input without a reference, or whose reference is of
// another kind than the form loaded, fails and stays as it is. Saving clears the modified flag of both references.
struct HLInputSingleChRefConfigSubOpSetRef final : HLInputSingleChConfigSubOp
{
    // newRef may be null (an empty selection); no pointer to either reference is kept.
    HLInputSingleChRefConfigSubOpSetRef(HLConfigInput *input, HLConfigChannelsRef *newRef);
};

// Hands edit of input to host; without a host an edit with a change is applied at once (a failure shows "Cannot
// execute operation") outside the history, so the script then counts as changed until it is saved. True unless it
// failed.
bool hlInputSingleChSubmit(HLInputSingleChConfigSubOpExecutor *host, HLConfigInput &input,
                           HLInputSingleChConfigSubOp edit);

// The compact picker of an input of exactly one channel: a read-only line with the channel's name, a button
// that opens the reference dialog on a copy of the reference and, when editing, a button that clears the
// choice. Every change goes to the owner's host as one HLInputSingleChRefConfigSubOpSetRef. GUI thread only.
class HLInputSingleChRefConfigWidget : public HLConfigurableLineEdit, public HLEmbeddedEditor<HLConfigInput>
{
    Q_OBJECT
public:
    explicit HLInputSingleChRefConfigWidget(QWidget *parent = nullptr);
    ~HLInputSingleChRefConfigWidget() override;

    // Binds input (not owned; null unbinds). Without editEnabled the picker only shows the channel and follows
    // its name. Binding again replaces the previous binding.
    void setInputConfig(HLConfigInput *input, bool editEnabled);
    HLConfigInput *input() const { return m_input; }

    // Hands edit of the bound input to the owner's host (setEditHost; none: applied at once, hlInputSingleChSubmit);
    // dropped without an input.
    bool execSubOp(HLInputSingleChConfigSubOp edit);

    // Null unless bound with editing enabled.
    QToolButton *clearButton() const { return m_clearBtn; }

public slots:
    void textUpdate();
    void clearStateUpdate();
    void uiStateUpdate();
    void onChannelsAppend(const QList<HLConfigChannel *> &channels);
    void onChannelsRemoved(const QList<HLConfigChannel *> &channels);
    void clearChannel();
    void configure() override;

protected:
    HLConfigInput *editedValue() const override { return m_input; }

private:
    void unbind();
    void watchRef(HLConfigChannelsRef *ref);
    HLConfigChannelsRef *currentRef() const;

    QPointer<HLConfigInput> m_input;
    bool m_editEnabled = false;
    QToolButton *m_clearBtn = nullptr;
    QList<QMetaObject::Connection> m_inputConnections;
    QMetaObject::Connection m_refConnection;
    QHash<HLConfigChannel *, QMetaObject::Connection> m_channelConnections;
};

#endif // HLINPUTSINGLECHREFCONFIGWIDGET_H
