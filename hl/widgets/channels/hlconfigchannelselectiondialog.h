#ifndef HLCONFIGCHANNELSELECTIONDIALOG_H
#define HLCONFIGCHANNELSELECTIONDIALOG_H

#include "hl/widgets/hldialog.h"

class HLConfigChannel;
class HLConfigChannelSelectionWidget;
class HLConfigChannelsRef;
class QDialogButtonBox;

// "Channel Selection": the modal choice of one channel of a reference. A double click on a channel accepts, Reset
// leaves no channel chosen. Its size is kept in the group "HLConfigChannelSelectionDialog".
class HLConfigChannelSelectionDialog : public HLDialog
{
    Q_OBJECT
public:
    // ref (not owned, may be null) offers the channels; current is preselected when ref holds it.
    HLConfigChannelSelectionDialog(QWidget *parent, const HLConfigChannelsRef *ref, HLConfigChannel *current);
    ~HLConfigChannelSelectionDialog() override;

    // Null when nothing is chosen.
    HLConfigChannel *selectedChannel() const;

    HLConfigChannelSelectionWidget *channelWidget() const { return m_channelWgt; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

    void retranslateUi() override;

private:
    HLConfigChannelSelectionWidget *m_channelWgt;
    QDialogButtonBox *m_buttonBox;
};

#endif // HLCONFIGCHANNELSELECTIONDIALOG_H
