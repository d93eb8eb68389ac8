#ifndef HLFRAMESELECTORSLISTWIDGET_H
#define HLFRAMESELECTORSLISTWIDGET_H

#include "hl/chui/hlconfiglistwidget.h"

class HLConfigFrameSelector;
class HLConfigFrameSelectorsCtl;
class HLFrameSelectorsListModel;

// The frame selectors of a script as a table; its header is kept in the group "HLFrameSelectorsListWidget".
class HLFrameSelectorsListWidget : public HLConfigListWidget
{
    Q_OBJECT
public:
    explicit HLFrameSelectorsListWidget(QWidget *parent = nullptr);
    ~HLFrameSelectorsListWidget() override;

    // Shows the list's selectors (not owned; null shows none); without edit rights the names are read-only.
    void setSelectorList(HLConfigFrameSelectorsCtl *selectors, bool editEnabled);

    // The selector of the first selected row, null when none is selected.
    HLConfigFrameSelector *currentSelector() const;
    // Nothing for a selector not listed.
    void selectSelector(HLConfigFrameSelector *selector);

    HLFrameSelectorsListModel *model() const { return m_model; }

protected:
    QObject *currentItem() const override;

private:
    HLFrameSelectorsListModel *m_model;
};

#endif // HLFRAMESELECTORSLISTWIDGET_H
