#ifndef HLFRAMESELECTORSLISTMODEL_H
#define HLFRAMESELECTORSLISTMODEL_H

#include "hl/config/proc/hlconfigframeselectorsctl.h"
#include "hl/edit/tableparamsmodel.h"

#include <QPointer>

// One row per frame selector, in the list's order, following its signals: the selector kind ("Type") and the
// custom name ("Custom name"; committing an edit submits HLFrameSelectorRenameOp). A read-only model takes no
// edit and builds no operation. GUI thread only.
class HLFrameSelectorsListModel : public TableParamsModel<HLConfigFrameSelector>
{
    Q_OBJECT
public:
    explicit HLFrameSelectorsListModel(QObject *parent = nullptr);
    ~HLFrameSelectorsListModel() override;

    // Not owned; null empties the model.
    void setSelectorList(HLConfigFrameSelectorsCtl *selectors);
    HLConfigFrameSelectorsCtl *selectorList() const { return m_selectors; }
    // Null outside the rows.
    HLConfigFrameSelector *selectorAt(int row) const;
    // -1 when no row shows a selector with that reference.
    int rowByInstanceRef(const HLObjectInstanceRef &ref) const;
    void setReadOnly(bool on) { Helper::readOnly = on; }
    bool isReadOnly() const { return Helper::readOnly; }

public slots:
    void onAppend(HLConfigFrameSelector &fs, int pos);
    void onRemoved(HLConfigFrameSelector &fs);

protected:
    void itemAdded(int row, HLConfigFrameSelector *item) override;
    void itemRemoved(int row, HLConfigFrameSelector *item) override;

private:
    void onSelectorTextChanged();

    QPointer<HLConfigFrameSelectorsCtl> m_selectors;
};

#endif // HLFRAMESELECTORSLISTMODEL_H
