#ifndef HLSTORAGEWRITECTRLCONFIGPAGE_H
#define HLSTORAGEWRITECTRLCONFIGPAGE_H

#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/storageui/pages/hlstoragewritectrlconfigop.h"
#include "hl/widgets/values/hltimeoptionallenconfigwidget.h"

#include <QMetaObject>


class HLConfig;
class HLConfigStorageWriteCtrl;
class HLStorageWriteCtrlConfigPage;
class QCheckBox;
class QGroupBox;
class QLabel;

// The "Write control" tab: storage writing with the experiment start and its delay, the maximum lengths of a block
// and of the whole session. Without editing the check box is disabled and the length editors only show. GUI
// thread only.
class HLStorageWriteCtrlConfigPage : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit HLStorageWriteCtrlConfigPage(QWidget *parent = nullptr);
    ~HLStorageWriteCtrlConfigPage() override;

    // config may be null (nothing shown, nothing editable); binding again replaces the previous binding.
    void setConfig(HLConfig *config, bool editEnabled);
    HLConfigStorageWriteCtrl *writeCtrl() const;

    QGroupBox *generalBox() const { return m_groupBox; }
    QCheckBox *writeOnStartEnabledBox() const { return m_writeOnStartEn; }
    HLTimeOptionalLenConfigWidget *startDelayEditor() const { return m_writeOnStartDelay; }
    HLTimeOptionalLenConfigWidget *maxBlockLenEditor() const { return m_maxBlockLen; }
    HLTimeOptionalLenConfigWidget *maxSessionLenEditor() const { return m_maxSessionLen; }

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    void updateUiState();
    void setWriteEnableOnStart();

private:
    QGroupBox *m_groupBox;
    QGroupBox *m_writeOnStartGroup;
    QLabel *m_label;
    QCheckBox *m_writeOnStartEn;
    QLabel *m_label4;
    HLTimeOptionalLenConfigWidget *m_writeOnStartDelay;
    QGroupBox *m_maxLenGroup;
    QLabel *m_label2;
    HLTimeOptionalLenConfigWidget *m_maxBlockLen;
    QLabel *m_label3;
    HLTimeOptionalLenConfigWidget *m_maxSessionLen;

    HLStorageWriteCtrlBlockLenConfigOp m_execBlockLen;
    HLStorageWriteCtrlSessionLenConfigOp m_execSessionLen;
    HLStorageWriteCtrlStartDelayConfigOp m_execStartDelay;
    QList<QMetaObject::Connection> m_connections;
};

#endif // HLSTORAGEWRITECTRLCONFIGPAGE_H
