#ifndef HLDACSYNCSIGNALDELEGATE_H
#define HLDACSYNCSIGNALDELEGATE_H

#include "hl/config/signals/hlsignalplugin.h"
#include "hl/widgets/delegates/dialogdelegate.h"

#include <QDialog>
#include <QMetaType>
#include <QSharedPointer>

class HLConfigChannel;
class HLConfigChannelDataDescr;
class HLConfigSignal;

// What a signal cell hands its dialog, and gets back (then only the signal counts).
struct HLSyncSignalDelegateParams
{
    // A copy of the channel's signal; null for none.
    QSharedPointer<HLConfigSignal> signal;
    // The output channel (not owned).
    const HLConfigChannel *channel = nullptr;
    // The channel's data descriptor; null: the channel's own.
    const HLConfigChannelDataDescr *dataDescr = nullptr;
    // The signal kinds the dialog offers.
    HLSignalPlugin::Family::List plugins;
};

// Edits a synchronous DAC output's signal in the "Signal Parameters" dialog. The cell's edit role holds a Params;
// an accepted dialog writes back a Params with the chosen signal (null for none), and the cell's column makes the
// operation. A cell without a valid edit value opens nothing.
class HLDacSyncSignalDelegate : public DialogDelegate
{
    Q_OBJECT
public:
    struct Params : HLSyncSignalDelegateParams
    {
    };

    // allowNoSignal: the dialog offers a reset to no signal.
    HLDacSyncSignalDelegate(QObject *parent, bool allowNoSignal);

    bool allowsNoSignal() const { return m_allowNoSignal; }

protected:
    QDialog *createDialog(QWidget *dialogParent, QAbstractItemModel *model, const QModelIndex &index) override;
    void applyDialog(QDialog *dialog, QAbstractItemModel *model, const QModelIndex &index) override;

private:
    bool m_allowNoSignal;
};

// The same for a digital output; it always offers no signal.
class HLDigOutSyncSignalDelegate : public DialogDelegate
{
    Q_OBJECT
public:
    struct Params : HLSyncSignalDelegateParams
    {
    };

    explicit HLDigOutSyncSignalDelegate(QObject *parent);

protected:
    QDialog *createDialog(QWidget *dialogParent, QAbstractItemModel *model, const QModelIndex &index) override;
    void applyDialog(QDialog *dialog, QAbstractItemModel *model, const QModelIndex &index) override;
};

Q_DECLARE_METATYPE(HLDacSyncSignalDelegate::Params)
Q_DECLARE_METATYPE(HLDigOutSyncSignalDelegate::Params)

#endif // HLDACSYNCSIGNALDELEGATE_H
