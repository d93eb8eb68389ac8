#ifndef HLALIGNMENTCONFIGWIDGET_H
#define HLALIGNMENTCONFIGWIDGET_H

#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"

#include <QList>

class HLHorizontalAlignmentBox;
class HLVerticalAlignmentBox;
class QLabel;

// The alignment editor's edits, handed to its host.
using HLAlignmentConfigSubOp = HLEmbeddedEdit<HLConfigAlignment>;
using HLAlignmentConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigAlignment>;
using HLAlignmentConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigAlignment>;
using HLAlignmentConfigWidgetOpFinishUpdater = HLAlignmentConfigSubOp::Show;

// Key "align_h", "Change %1 horizontal alignment from '%2' to '%3'"; never merges.
struct HLAlignmentConfigSubOpSetHAlignment : HLAlignmentConfigSubOp
{
    HLAlignmentConfigSubOpSetHAlignment(const HLConfigHorizontalAlignment &oldValue,
                                        const HLConfigHorizontalAlignment &newValue);
};

// Key "align_v", "Change %1 vertical alignment from '%2' to '%3'"; never merges.
struct HLAlignmentConfigSubOpSetVAlignment : HLAlignmentConfigSubOp
{
    HLAlignmentConfigSubOpSetVAlignment(const HLConfigVerticalAlignment &oldValue,
                                        const HLConfigVerticalAlignment &newValue);
};

// The horizontal and the vertical alignment of an element's content. Changes go to the owner's host. Disabled and
// connected to nothing while editing is disabled. GUI thread only.
class HLAlignmentConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigAlignment>
{
    Q_OBJECT
public:
    explicit HLAlignmentConfigWidget(QWidget *parent = nullptr);

    // config is not owned and may be null.
    void init(HLConfigAlignment *config, bool editEnabled);
    HLConfigAlignment *alignmentConfig() const { return static_cast<HLConfigAlignment *>(config()); }
    HLHorizontalAlignmentBox *horizontalBox() const { return m_h; }
    HLVerticalAlignmentBox *verticalBox() const { return m_v; }

    void updateFromConfig() override;
    void editEnabledChanged(bool editable) override;
    void retranslateUi() override;

public slots:
    // Build the change from the box's value; nothing unless modifyAllowed().
    void setPanelHorizontalAlignment();
    void setPanelVerticalAlignment();

protected:
    HLConfigAlignment *editedValue() const override { return alignmentConfig(); }

private:
    HLHorizontalAlignmentBox *m_h;
    HLVerticalAlignmentBox *m_v;
    QList<QLabel *> m_labels;
    QList<QMetaObject::Connection> m_connections;
};

#endif // HLALIGNMENTCONFIGWIDGET_H
