#ifndef HLSIGNALCONFIGEDIT_H
#define HLSIGNALCONFIGEDIT_H

#include "hl/config/signals/hlsignalplugin.h"
#include "hl/widgets/edits/hlconfigurablelineedit.h"

#include <QSharedPointer>

class HLConfigChannel;
class HLConfigChannelDataDescr;
class HLConfigSignal;

// A nested signal (the frequency or amplitude of a modulated sine, ...) shown as its one-line text; the text
// cannot be typed into, the "..." button opens the signal dialog. The owner reads signal() when
// signalConfigChanged arrives and turns it into an operation of its own. GUI thread only.
class HLSignalConfigEdit : public HLConfigurableLineEdit
{
    Q_OBJECT
public:
    // parent is also the parent of the signal dialog.
    explicit HLSignalConfigEdit(QWidget *parent = nullptr);

    // What the dialog gets: the channel (context) and value descriptor (both not owned, may be null) and the
    // kinds the user may choose, in the order offered.
    void setSignalTypes(const HLConfigChannel *context, const HLConfigChannelDataDescr *valueDescr,
                        const HLSignalPlugin::Family::List &signalTypes);
    // Holds a copy of signal (none for null), shows it and emits signalConfigChanged.
    void setSignal(const HLConfigSignal *signal);
    // Null before the first setSignal and after a dialog accepted without a kind.
    QSharedPointer<HLConfigSignal> signal() const { return m_signal; }

signals:
    void signalConfigChanged();

public slots:
    // Opens the dialog; an accept takes its signal (also an unchanged one) and emits signalConfigChanged once,
    // a cancel changes nothing.
    void configure() override;

private:
    void updateText();

    QWidget *m_dialogParent;
    const HLConfigChannel *m_context = nullptr;
    const HLConfigChannelDataDescr *m_valueDescr = nullptr;
    HLSignalPlugin::Family::List m_signalTypes;
    QSharedPointer<HLConfigSignal> m_signal;
};

#endif // HLSIGNALCONFIGEDIT_H
