#ifndef HLBASECONFIGWIDGET_H
#define HLBASECONFIGWIDGET_H

#include <QMetaObject>
#include <QWidget>

class HLStoredObject;

// Sets a flag for the lifetime of the guard; clears it also when the scope is left by an exception.
class HLConfigWidgetUpdateGuard
{
public:
    explicit HLConfigWidgetUpdateGuard(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~HLConfigWidgetUpdateGuard() { m_flag = false; }
    HLConfigWidgetUpdateGuard(const HLConfigWidgetUpdateGuard &) = delete;
    HLConfigWidgetUpdateGuard &operator=(const HLConfigWidgetUpdateGuard &) = delete;

private:
    bool &m_flag;
};

// Base of the configuration editors: keeps the edited object, refreshes the editor whenever the object reports a
// change and tells whether the editor's controls may produce operations.
class HLBaseConfigWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLBaseConfigWidget(QWidget *parent = nullptr, bool editEnabled = true);

    // All hooks run in the GUI thread. saveUiState / restoreUiState: the editor's own view state (splitters,
    // columns), kept by whoever shows the editor; they must not touch the configuration.
    virtual void saveUiState() {}
    virtual void restoreUiState() {}
    // Shows the object's current values; run through uiUpdate, which guards it: on every `modified` of the
    // object, on setConfig with updateNow and on resetConfig. isUpdating() is true meanwhile, so control signals
    // raised by filling the controls make no operations; it must not modify the configuration.
    virtual void updateFromConfig() {}
    // Called by setEditEnabled and setConfig when the flag changes.
    virtual void editEnabledChanged(bool) {}
    // Called on QEvent::LanguageChange.
    virtual void retranslateUi() {}

    // A configuration is set, no refresh runs and editing is enabled.
    bool modifyAllowed() const;
    bool isEditEnabled() const { return m_editEnabled; }
    bool isUpdating() const { return m_updating; }
    HLStoredObject *config() const { return m_config; }

    void setConfig(HLStoredObject *config, bool editEnabled, bool updateNow);
    void setConfig(HLStoredObject *config, bool updateNow);
    void resetConfig();
    void setEditEnabled(bool enabled);

public slots:
    void uiUpdate();

protected:
    void changeEvent(QEvent *event) override;

private:
    void bindConfig(HLStoredObject *config, bool updateNow);
    void runUpdate();

    bool m_editEnabled;
    bool m_updating = false;
    HLStoredObject *m_config = nullptr;
    QMetaObject::Connection m_configConnection;
};

#endif // HLBASECONFIGWIDGET_H
