#ifndef AXWCONFIGURATORMODE_H
#define AXWCONFIGURATORMODE_H

#include "app/axwmodeexecution.h"
#include "app/configurator/axwconfiguratorwidget.h"

#include <QMetaObject>
#include <QPointer>
#include <QSharedPointer>

class AXWDbControl;
class QAction;

// The program mode that edits the configuration document of one script: loads it from the record, shows the
// configurator as the main window's central widget, files its actions, binds the modification tracker to the
// document and asks about unsaved changes before it is left (it refuses while a save waits for the database).
// GUI thread only.
class AXWConfiguratorMode : public AXWModeExecution
{
    Q_OBJECT
public:
    AXWConfiguratorMode(AXWMainWindow *mainWindow, AXWDbControl *db, AXWDbExperimentScript *script);
    ~AXWConfiguratorMode() override;

    QString modeId() const override;
    bool start() override;
    bool close() override;
    void stop() override;
    void retranslate() override;
    AXWDbExperimentScript *script() const override { return m_script; }
    AXWExperimentConfig *config() const override { return m_document.data(); }

    AXWDbControl *dbControl() const { return m_db; }
    AXWConfiguratorWidget *widget() const { return m_widget; }
    QAction *executeAction() const { return m_executeAction; }
    // The script was made by the browser and never written to the database.
    bool isScriptNew() const;
    // Leaving now would lose something: the script was never stored or the document differs from the saved one.
    bool hasUnsavedChanges() const;

public slots:
    void experimentExecute();
    void updateTitle();
    void updateActions();
    void onScriptRemoved(AXWDbExperimentScript *script);

private:
    void cleanup();

    AXWDbControl *m_db;
    AXWDbExperimentScript *m_script;
    QSharedPointer<AXWExperimentConfig> m_document;
    QPointer<AXWConfiguratorWidget> m_widget;
    QAction *m_executeAction;
    QMetaObject::Connection m_titleConnection;
};

#endif // AXWCONFIGURATORMODE_H
