#ifndef HLCHANNELSSELECTIONDIALOG_H
#define HLCHANNELSSELECTIONDIALOG_H

#include "hl/widgets/hldialog.h"

#include <QList>

class HLChannelsDefaultDisplayModel;
class HLConfigChannel;
class HLConfigChannelsRef;
class QDialogButtonBox;
class QLabel;
class TableParamsView;

// "Channels Addition": the modal choice of several channels of a candidate reference. OK is enabled while a row is
// selected; a double click on a row accepts. Size and columns are kept in the group "HLChannelsSelectionDialog".
class HLChannelsSelectionDialog : public HLDialog
{
    Q_OBJECT
public:
    // candidates: not owned, may be null.
    HLChannelsSelectionDialog(QWidget *parent, const HLConfigChannelsRef *candidates);
    ~HLChannelsSelectionDialog() override;

    // The channels of the selected rows, in ascending row order.
    QList<HLConfigChannel *> selectedChannels() const;

    TableParamsView *channelsView() const { return m_view; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

    void retranslateUi() override;

public slots:
    void updateActionsState();

private:
    HLChannelsDefaultDisplayModel *m_model;
    QLabel *m_label;
    TableParamsView *m_view;
    QDialogButtonBox *m_buttonBox;
};

#endif // HLCHANNELSSELECTIONDIALOG_H
