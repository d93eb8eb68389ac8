#ifndef HLINPUTCONNECTIONCONFIGWIDGET_H
#define HLINPUTCONNECTIONCONFIGWIDGET_H

#include <QWidget>

class HLChannelsDefaultDisplayModel;
class HLConfigInput;
class HLInputChannelRefConfigWidget;
class HLInputConfigRefChangeOpExecutor;
class QGroupBox;
class QLabel;
class TableParamsView;

// "Input channels connection": the input reference editor above the read-only table of the connected channels,
// which always lists the current reference's channels. The table's header is kept in the group
// "HLInputConnectionConfigWidget". GUI thread only.
class HLInputConnectionConfigWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLInputConnectionConfigWidget(QWidget *parent = nullptr);
    ~HLInputConnectionConfigWidget() override;

    void setInputConfig(HLConfigInput *input, HLInputConfigRefChangeOpExecutor *executor, bool editEnabled);

    HLInputChannelRefConfigWidget *refEditor() const { return m_refCfg; }
    TableParamsView *channelsView() const { return m_view; }
    HLChannelsDefaultDisplayModel *model() const { return m_model; }

public slots:
    void onInputRefChanged();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    HLChannelsDefaultDisplayModel *m_model;
    QGroupBox *m_group;
    HLInputChannelRefConfigWidget *m_refCfg;
    QLabel *m_label;
    TableParamsView *m_view;
};

#endif // HLINPUTCONNECTIONCONFIGWIDGET_H
