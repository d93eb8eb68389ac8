#ifndef HLSTORAGEWRITECTRLCONFIGOP_H
#define HLSTORAGEWRITECTRLCONFIGOP_H

#include "hl/storage/hlconfigstoragewritectrl.h"
#include "hl/storageui/pages/hlstorageconfigop.h"
#include "hl/widgets/values/hltimeoptionallenconfigwidget.h"

class HLStorageWriteCtrlConfigPage;

// "Write on experiment start" on or off; undo and redo show the "Write control" tab and focus its check box.
class HLStorageConfigOpWriteEnableOnStart : public HLStoragePropertyOp<HLConfigStorageWriteCtrl, bool>
{
public:
    HLStorageConfigOpWriteEnableOnStart(const HLConfigStorageWriteCtrl *writeCtrl, bool enable);

    static HLConfigStorageWriteCtrl *writeCtrlOf(HLConfig *root);
    static const Property &writeOnStart();
};

// The host of one of the three length editors: each edit becomes a snapshot edit of its length, merged as the edit
// says under a key of its own length; undo and redo show the "Write control" tab, focus that editor and run the
// edit's show on it.
class HLStorageWriteCtrlLenConfigOp : public HLEmbeddedEditPage<HLConfigTimeOptionalLen>
{
public:
    enum class Length { Block, Session, StartDelay };

    explicit HLStorageWriteCtrlLenConfigOp(Length length)
        : m_length(length)
    {}

    Length length() const { return m_length; }
    // Binds the length's editor on page to the length of the page's write control and sets this host on it.
    void attach(HLStorageWriteCtrlConfigPage *page, bool editEnabled);

protected:
    FindValue valueFinder() const override;
    FindEditor editorFinder() const override;
    QString valueName() const override;
    HLEditFocusKey focusKey() const override;

private:
    Length m_length;
};

// One length's host.
template <HLStorageWriteCtrlLenConfigOp::Length which>
class HLStorageWriteCtrlLengthOp final : public HLStorageWriteCtrlLenConfigOp
{
public:
    HLStorageWriteCtrlLengthOp()
        : HLStorageWriteCtrlLenConfigOp(which)
    {}
};

// The maximum block length, the maximum session length and the delay of the write on experiment start.
using HLStorageWriteCtrlBlockLenConfigOp = HLStorageWriteCtrlLengthOp<HLStorageWriteCtrlLenConfigOp::Length::Block>;
using HLStorageWriteCtrlSessionLenConfigOp = HLStorageWriteCtrlLengthOp<HLStorageWriteCtrlLenConfigOp::Length::Session>;
using HLStorageWriteCtrlStartDelayConfigOp =
    HLStorageWriteCtrlLengthOp<HLStorageWriteCtrlLenConfigOp::Length::StartDelay>;
using HLStorageWriteCtrlConfigOpExec = HLStorageWriteCtrlLenConfigOp;
using HLStorageWriteCtrlConfigOpExecBlockLen = HLStorageWriteCtrlBlockLenConfigOp;
using HLStorageWriteCtrlConfigOpExecSessionLen = HLStorageWriteCtrlSessionLenConfigOp;
using HLStorageWriteCtrlConfigOpExecStartDelay = HLStorageWriteCtrlStartDelayConfigOp;

#endif // HLSTORAGEWRITECTRLCONFIGOP_H
