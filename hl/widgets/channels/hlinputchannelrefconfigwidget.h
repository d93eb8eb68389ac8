#ifndef HLINPUTCHANNELREFCONFIGWIDGET_H
#define HLINPUTCHANNELREFCONFIGWIDGET_H

#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/edit/hlbaseconfigwidget.h"

#include <QMetaType>

class HLComboBox;
class HLConfigInput;
class HLInputConfigRefChangeOpExecutor;
class QLabel;
class QPushButton;

Q_DECLARE_METATYPE(const HLConfigChannelsRefPlugin *)

// The one-line editor of an input's channel reference: the kind ("Not connected" or a reference kind) and
// "Configure..." for the chosen channels. Every change goes to the owner's executor as one before/after record;
// without an executor the input is changed at once, not undoably. GUI thread only.
class HLInputChannelRefConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit HLInputChannelRefConfigWidget(QWidget *parent = nullptr);
    ~HLInputChannelRefConfigWidget() override;

    // Binds input (not owned) with the owner's executor (not owned, may be null). A read-only editor shows the
    // reference of binding time and follows no later change.
    void setInputConfig(HLConfigInput *input, HLInputConfigRefChangeOpExecutor *executor, bool editEnabled);
    void clearInputConfig();
    HLConfigInput *input() const;
    // The bound input's reference, or null.
    HLConfigChannelsRef *currentRef() const;

    HLComboBox *refTypeBox() const { return m_typeBox; }
    QPushButton *configButton() const { return m_configBtn; }

    void retranslateUi() override;

signals:
    // After binding and after every change of the input's reference.
    void inputRefChanged();

public slots:
    void updateRef();
    void setRefType();
    void onInputRefChanged();
    void changeRefConfig();

private:
    const HLConfigChannelsRefPlugin *itemPlugin(int index) const;
    // Hands ref (kept by the caller, may be null) to the owner, or sets a copy on the input without one.
    void apply(HLConfigChannelsRef *ref);
    void follow(bool on);

    QLabel *m_title;
    HLComboBox *m_typeBox;
    QPushButton *m_configBtn;
    HLConfigChannelsRef *m_refSource = nullptr;
    HLInputConfigRefChangeOpExecutor *m_executor = nullptr;
    bool m_updating = false;
    bool m_following = false;
};

#endif // HLINPUTCHANNELREFCONFIGWIDGET_H
