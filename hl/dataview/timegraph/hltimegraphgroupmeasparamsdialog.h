#ifndef HLTIMEGRAPHGROUPMEASPARAMSDIALOG_H
#define HLTIMEGRAPHGROUPMEASPARAMSDIALOG_H

#include "hl/dataview/timegraph/hltimegraphgroupmeasctl.h"
#include "hl/exec/views/hltimeformat.h"
#include "hl/widgets/delegates/dialogdelegate.h"
#include "hl/widgets/edits/hlconfigurablelineedit.h"
#include "hl/widgets/hldialog.h"

#include <QMetaType>
#include <QPointer>
#include <QWidget>

#include <functional>

class HLDoubleSpinBox;
class HLLineEdit;
class HLTextEdit;
class HLTimeFormat;
class HLTimeGraphGroupItemConfigGroup;
class HLTimeGraphGroupMarkersListWidget;
class QCheckBox;
class QGroupBox;
class QLabel;
class QSplitter;

// "Plot marker selection": the markers of a control, read-only; a double click accepts.
class HLTimeGraphGroupMarkerSelectionDialog : public HLDialog
{
    Q_OBJECT
public:
    HLTimeGraphGroupMarkerSelectionDialog(QWidget *parent, HLTimeGraphGroupMarkersCtl *ctl,
                                          const HLTimeFormat *format, HLTimeGraphGroupMarker *current);
    ~HLTimeGraphGroupMarkerSelectionDialog() override;

    // The marker of the first selected row, or null.
    HLTimeGraphGroupMarker *selectedMarker() const;
    HLTimeGraphGroupMarkersListWidget *markers() const { return m_markers; }
    void retranslateUi() override;

private:
    HLTimeGraphGroupMarkersListWidget *m_markers;
};

// A read-only line with the name of a reference's marker and a button that selects the marker.
class HLTimeGraphGroupMarkerRefConfigWidget : public HLConfigurableLineEdit
{
    Q_OBJECT
public:
    explicit HLTimeGraphGroupMarkerRefConfigWidget(QWidget *parent = nullptr);
    ~HLTimeGraphGroupMarkerRefConfigWidget() override;

    void setRef(HLTimeGraphGroupMarkerRef *ref, const HLTimeFormat *format);
    HLTimeGraphGroupMarkerRef *ref() const { return m_ref.data(); }

    // Runs the selection dialog; tests answer it here. Default: exec() == Accepted.
    std::function<bool(HLTimeGraphGroupMarkerSelectionDialog &)> runDialog;

public slots:
    void configure() override;
    void uiDataUpdate();

private:
    QPointer<HLTimeGraphGroupMarkerRef> m_ref;
    const HLTimeFormat *m_format = nullptr;
};

// Table cells that choose a marker in the selection dialog; the edit role holds a Params.
class HLTimeGraphGroupMarkerSelectionDelegate : public DialogDelegate
{
    Q_OBJECT
public:
    struct Params
    {
        HLTimeGraphGroupMarkersCtl *ctl = nullptr;
        const HLTimeFormat *format = nullptr;
        HLTimeGraphGroupMarker *marker = nullptr;
    };

    explicit HLTimeGraphGroupMarkerSelectionDelegate(QObject *parent);
    ~HLTimeGraphGroupMarkerSelectionDelegate() override;

protected:
    QDialog *createDialog(QWidget *dialogParent, QAbstractItemModel *model, const QModelIndex &index) override;
    void applyDialog(QDialog *dialog, QAbstractItemModel *model, const QModelIndex &index) override;
};

Q_DECLARE_METATYPE(HLTimeGraphGroupMarkerSelectionDelegate::Params)

// Name, persistence, description, the two markers and the place of the values box of one measurement state (not
// owned), edited through the state's own setters.
class HLTimeGraphGroupMeasParamsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLTimeGraphGroupMeasParamsWidget(QWidget *parent = nullptr);
    ~HLTimeGraphGroupMeasParamsWidget() override;

    void setState(HLTimeGraphGroupMeasState *state, const HLTimeFormat *format);
    HLTimeGraphGroupMarkerRefConfigWidget *marker(int i) const { return i == 0 ? m_marker1 : m_marker2; }

public slots:
    void setName();
    void setDescription();
    void setPersistent();
    void setHorizontalPos();
    void setVerticalPos();
    void updateUi();
    void updatePersistenAvailability();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QPointer<HLTimeGraphGroupMeasState> m_state;
    bool m_updating = false;
    QSplitter *m_splitter;
    HLTimeGraphGroupItemConfigGroup *m_configGroup;
    QGroupBox *m_positionGroup;
    QLabel *m_marker1Label;
    HLTimeGraphGroupMarkerRefConfigWidget *m_marker1;
    QLabel *m_marker2Label;
    HLTimeGraphGroupMarkerRefConfigWidget *m_marker2;
    QGroupBox *m_frameGroup;
    QLabel *m_horizontalLabel;
    HLDoubleSpinBox *m_horizontalPos;
    QLabel *m_verticalLabel;
    HLDoubleSpinBox *m_verticalPos;
};

// "Plot measurement configuration": edits its own copy of a measurement state; the caller applies state() on OK.
class HLTimeGraphGroupMeasParamsDialog : public HLDialog
{
    Q_OBJECT
public:
    HLTimeGraphGroupMeasParamsDialog(QWidget *parent, const HLTimeGraphGroupMeasState &source,
                                     const HLTimeFormat *format);
    ~HLTimeGraphGroupMeasParamsDialog() override;

    HLTimeGraphGroupMeasState *state() { return &m_state; }
    HLTimeGraphGroupMeasParamsWidget *params() const { return m_params; }
    void retranslateUi() override;

private:
    HLTimeGraphGroupMeasState m_state;
    HLTimeGraphGroupMeasParamsWidget *m_params;
};

#endif // HLTIMEGRAPHGROUPMEASPARAMSDIALOG_H
