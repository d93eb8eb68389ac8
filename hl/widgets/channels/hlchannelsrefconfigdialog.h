#ifndef HLCHANNELSREFCONFIGDIALOG_H
#define HLCHANNELSREFCONFIGDIALOG_H

#include "hl/widgets/hldialog.h"

class HLChannelsRefParamsWidget;
class HLConfigChannelsRef;
class QDialogButtonBox;
class QVBoxLayout;

// The modal dialog around the parameter editor of a reference kind. It edits the reference in place; the caller
// keeps it and decides what becomes of it after exec(). Its size is kept in the group "HLChannelsRefConfigDialog".
class HLChannelsRefConfigDialog : public HLDialog
{
    Q_OBJECT
public:
    // Without cancelAllowed the dialog has no Cancel button.
    HLChannelsRefConfigDialog(QWidget *parent, HLConfigChannelsRef *ref, bool cancelAllowed);
    ~HLChannelsRefConfigDialog() override;

    // The edited reference.
    HLConfigChannelsRef *ref() const { return m_ref; }
    // The kind's editor, or null when its kind has none.
    HLChannelsRefParamsWidget *paramsWidget() const { return m_paramsWidget; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

    void retranslateUi() override;

private:
    HLConfigChannelsRef *m_ref;
    HLChannelsRefParamsWidget *m_paramsWidget = nullptr;
    QVBoxLayout *m_layout;
    QDialogButtonBox *m_buttonBox;
};

#endif // HLCHANNELSREFCONFIGDIALOG_H
