#ifndef HLINPUTSINGLECHREFCONFIGWIDGET_H
#define HLINPUTSINGLECHREFCONFIGWIDGET_H

#include "hl/config/channels/hlconfiginput.h"
#include "hl/edit/hlconfigmodificationsubop.h"
#include "hl/widgets/edits/hlconfigurablelineedit.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>

class HLConfigChannel;
class HLConfigChannelsRef;
class HLInputSingleChConfigSubOp;
class QToolButton;

// Focuses the picker (the QWidget that made the change) after an undo or a redo.
using HLInputSingleChConfigWidgetOpFinishUpdater = HLConfigModificationSubOpWgtUpdater<HLInputSingleChConfigSubOp, QWidget>;

// An undoable change of an input with one chosen channel, made by the single channel picker.
class HLInputSingleChConfigSubOp
    : public HLConfigModificationSubOp<HLConfigInput, HLInputSingleChConfigWidgetOpFinishUpdater,
                                       HLInputSingleChConfigSubOp>
{};

using HLInputSingleChConfigSubOpExecutor = HLConfigModificationSubOpExecutor<HLInputSingleChConfigSubOp, HLConfigInput>;

// Where the picker's sub-operations go. Without an installed executor a change with an effect is applied to the
// input at once (a failure shows "Cannot execute operation"); it is not in the history, so the script then counts
// as changed until it is saved.
class HLInputSingleChConfigSubOpExecutorPtr
    : public HLConfigModificationSubOpExecutorPtr<HLInputSingleChConfigSubOp, HLConfigInput>
{
public:
    // Takes ownership of subOp.
    bool exec(HLConfigInput &input, HLInputSingleChConfigSubOp *subOp) override;
};

// Points an input's reference at another selection: the reference object stays, it loads the JSON of the new
// reference (exec) or of the old one (undo). It keeps no pointer to either reference.
class HLInputSingleChRefConfigSubOpSetRef final : public HLInputSingleChConfigSubOp
{
    Q_DECLARE_TR_FUNCTIONS(HLInputSingleChRefConfigWidget)
public:
    // before: input's current reference, after: newRef (may be null: an empty selection). Saving clears the
    // modified flag of both.
    HLInputSingleChRefConfigSubOpSetRef(HLConfigInput *input, HLConfigChannelsRef *newRef);

    QString mergeKey() const override;
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return m_before != m_after; }
    // An input without a reference, or whose reference is of another kind than the stored side, fails and
    // stays as it is.
    void exec(HLConfigInput &input, AcqError &err) override;
    void undo(HLConfigInput &input, AcqError &err) override;
    const HLInputSingleChConfigWidgetOpFinishUpdater &wgtUpdater() const override;

    const QJsonObject &before() const { return m_before; }
    const QJsonObject &after() const { return m_after; }

private:
    static void load(HLConfigInput &input, const QJsonObject &json, AcqError &err);

    QJsonObject m_before;
    QJsonObject m_after;
};

// The compact picker of an input of exactly one channel: a read-only line with the channel's name, a button
// that opens the reference dialog on a copy of the reference and, when editing, a button that clears the
// choice. Every change goes to the owner's executor as one HLInputSingleChRefConfigSubOpSetRef. GUI thread only.
class HLInputSingleChRefConfigWidget : public HLConfigurableLineEdit
{
    Q_OBJECT
public:
    explicit HLInputSingleChRefConfigWidget(QWidget *parent = nullptr);
    ~HLInputSingleChRefConfigWidget() override;

    // Binds input (not owned; null unbinds). Without editEnabled the picker only shows the channel and follows
    // its name. Binding again replaces the previous binding.
    void setInputConfig(HLConfigInput *input, bool editEnabled);
    HLConfigInput *input() const { return m_input; }

    // The owner's executor (not owned); none: changes are applied at once.
    void setSubOpExecutor(HLInputSingleChConfigSubOpExecutor *executor) { m_executorPtr.setExecutor(executor); }
    HLInputSingleChConfigSubOpExecutor *subOpExecutor() const { return m_executorPtr.executor(); }
    // Hands subOp (owned from now) with the bound input to the executor; dropped without an input.
    bool execSubOp(HLInputSingleChConfigSubOp *subOp);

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

private:
    void unbind();
    void watchRef(HLConfigChannelsRef *ref);
    HLConfigChannelsRef *currentRef() const;

    QPointer<HLConfigInput> m_input;
    bool m_editEnabled = false;
    QToolButton *m_clearBtn = nullptr;
    HLInputSingleChConfigSubOpExecutorPtr m_executorPtr;
    QList<QMetaObject::Connection> m_inputConnections;
    QMetaObject::Connection m_refConnection;
    QHash<HLConfigChannel *, QMetaObject::Connection> m_channelConnections;
};

#endif // HLINPUTSINGLECHREFCONFIGWIDGET_H
