#ifndef HLTIMEGRAPHGROUPMARKERPARAMSDIALOG_H
#define HLTIMEGRAPHGROUPMARKERPARAMSDIALOG_H

#include "hl/dataview/timegraph/hltimegraphgroupmarkersctl.h"
#include "hl/widgets/hldialog.h"

#include <QGroupBox>
#include <QPointer>
#include <QWidget>

class HLDoubleSpinBox;
class HLLineEdit;
class HLTextEdit;
class HLTimeEditWidget;
class HLTimeFormat;
class QCheckBox;
class QLabel;
class QSplitter;

// The "Configuration" group of a marker's or measurement's parameters: "Name", "Persistent" (a check box
// without text) and "Description".
class HLTimeGraphGroupItemConfigGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit HLTimeGraphGroupItemConfigGroup(QWidget *parent);
    ~HLTimeGraphGroupItemConfigGroup() override;

    HLLineEdit *name() const { return m_name; }
    QCheckBox *persistent() const { return m_persistent; }
    HLTextEdit *description() const { return m_description; }
    // Fills the fields (the caller mutes its edit slots).
    void fill(const HLGraphItemTextConfig *config, bool persistent);
    void retranslateUi();

private:
    QLabel *m_nameLabel;
    HLLineEdit *m_name;
    QLabel *m_persistentLabel;
    QCheckBox *m_persistent;
    QLabel *m_descriptionLabel;
    HLTextEdit *m_description;
};

// Lays out a parameters dialog: params over OK / Cancel, and restores its size from the UI state group of the
// dialog's object name ("DialogSize", 800 x 500 by default).
void hlTimeGraphSetupParamsDialog(QDialog *dialog, QWidget *params);
// Saves the size again.
void hlTimeGraphSaveParamsDialog(QDialog *dialog);

// Name, persistence, description, time and height of one marker state (not owned), edited through the state's
// own setters.
class HLTimeGraphGroupMarkerParamsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLTimeGraphGroupMarkerParamsWidget(QWidget *parent = nullptr);
    ~HLTimeGraphGroupMarkerParamsWidget() override;

    void setState(HLTimeGraphGroupMarkerState *state, const HLTimeFormat *format);

public slots:
    void setName();
    void setDescription();
    void setPersistent();
    void setTimePos();
    void setVerticalPos();
    void updateUi();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QPointer<HLTimeGraphGroupMarkerState> m_state;
    bool m_updating = false;
    QSplitter *m_splitter;
    HLTimeGraphGroupItemConfigGroup *m_configGroup;
    QGroupBox *m_positionGroup;
    QLabel *m_timeLabel;
    HLTimeEditWidget *m_timePos;
    QLabel *m_verticalLabel;
    HLDoubleSpinBox *m_verticalPos;
};

// "Plot marker parameters": edits its own copy of a marker state; the caller applies state() on OK.
class HLTimeGraphGroupMarkerParamsDialog : public HLDialog
{
    Q_OBJECT
public:
    HLTimeGraphGroupMarkerParamsDialog(QWidget *parent, const HLTimeGraphGroupMarkerState &source,
                                       const HLTimeFormat *format);
    ~HLTimeGraphGroupMarkerParamsDialog() override;

    HLTimeGraphGroupMarkerState *state() { return &m_state; }
    HLTimeGraphGroupMarkerParamsWidget *params() const { return m_params; }
    void retranslateUi() override;

private:
    HLTimeGraphGroupMarkerState m_state;
    HLTimeGraphGroupMarkerParamsWidget *m_params;
};

#endif // HLTIMEGRAPHGROUPMARKERPARAMSDIALOG_H
