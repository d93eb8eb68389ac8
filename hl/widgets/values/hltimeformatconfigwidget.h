#ifndef HLTIMEFORMATCONFIGWIDGET_H
#define HLTIMEFORMATCONFIGWIDGET_H

#include "hl/config/timeformats/hlconfigtimeformat.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlmodificationopobjectprovider.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QMetaType>
#include <QPointer>

#include <functional>
#include <memory>

class HLComboBox;
class QLabel;
class QVBoxLayout;

Q_DECLARE_METATYPE(const HLTimeFormatPlugin *)

// The edited time format, found again in the configuration an operation runs on. The editors that embed the
// time format editor give their own (a time panel names its format "Time panel '%1' time").
class HLTimeFormatConfigOpProvider : public HLModificationOpObjectProvider<HLConfigTimeFormat>
{
public:
    HLTimeFormatConfigOpProvider *clone() const override = 0;
};

// Base of the operations on a time format: runs on the format its provider finds, and fails with "Specified object
// not found in configuration: <description>" when there is none. Never merges.
class HLTimeFormatConfigOp : public HLConfigModificationOp
{
public:
    // Keeps a copy of provider and attaches its finish tracker, if any.
    explicit HLTimeFormatConfigOp(const HLTimeFormatConfigOpProvider &provider);
    ~HLTimeFormatConfigOp() override;

    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;
    void redo(HLConfig *target, AcqError &err) override;

    // Called in the GUI thread by exec, undo and redo with the format the provider found; record failures in err.
    virtual void execFormat(HLConfig *root, HLConfigTimeFormat &format, AcqError &err) = 0;
    virtual void undoFormat(HLConfig *root, HLConfigTimeFormat &format, AcqError &err) = 0;
    // Runs execFormat unless overridden.
    virtual void redoFormat(HLConfig *root, HLConfigTimeFormat &format, AcqError &err);

    const HLTimeFormatConfigOpProvider &provider() const { return *m_provider; }

private:
    HLConfigTimeFormat *findFormat(HLConfig *target, AcqError &err) const;

    std::unique_ptr<HLTimeFormatConfigOpProvider> m_provider;
};

// Another kind for the format: undo loads the whole format as it was, old parameters included.
class HLTimeFormatConfigOpTypeChange final : public HLTimeFormatConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLTimeFormatConfigOpTypeChange)
public:
    HLTimeFormatConfigOpTypeChange(const HLTimeFormatConfigOpProvider &provider, HLConfigTimeFormat &format,
                                   const HLTimeFormatPlugin &newType);

    QString description() const override;
    void execFormat(HLConfig *root, HLConfigTimeFormat &format, AcqError &err) override;
    void undoFormat(HLConfig *root, HLConfigTimeFormat &format, AcqError &err) override;

private:
    QJsonObject m_oldJson;
    const HLTimeFormatPlugin *m_oldType;
    const HLTimeFormatPlugin *m_newType;
};

// Base of the operations on one kind's parameters: they run only while the format still has that kind, else they
// fail with "Invalid time format type". The parameter editors of the kinds derive their operations from it.
class HLTimeFormatConfigParamsOp : public HLTimeFormatConfigOp
{
public:
    // params: the parameters the operation was built for; their kind is kept.
    HLTimeFormatConfigParamsOp(const HLTimeFormatConfigOpProvider &provider, const HLConfigTimeFormatParams &params);

    void execFormat(HLConfig *root, HLConfigTimeFormat &format, AcqError &err) override;
    void undoFormat(HLConfig *root, HLConfigTimeFormat &format, AcqError &err) override;
    void redoFormat(HLConfig *root, HLConfigTimeFormat &format, AcqError &err) override;

    // Called in the GUI thread with the format's current parameters, of the kind the operation was built for.
    virtual void execParams(HLConfig *root, HLConfigTimeFormatParams &params, AcqError &err) = 0;
    virtual void undoParams(HLConfig *root, HLConfigTimeFormatParams &params, AcqError &err) = 0;
    // Runs execParams unless overridden.
    virtual void redoParams(HLConfig *root, HLConfigTimeFormatParams &params, AcqError &err);

    const HLTimeFormatPlugin *plugin() const { return m_plugin; }

private:
    HLConfigTimeFormatParams *paramsOf(HLConfigTimeFormat &format, AcqError &err) const;

    const HLTimeFormatPlugin *m_plugin;
};

// Base of a kind's parameter editor. It edits params (bound as the editor's configuration) and builds its
// operations with provider(); without a provider it may change the parameters directly.
class HLTimeFormatParamsWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    // provider may be null; a copy is kept.
    HLTimeFormatParamsWidget(QWidget *parent, HLConfigTimeFormatParams *params,
                             const HLTimeFormatConfigOpProvider *provider, bool editEnabled);
    ~HLTimeFormatParamsWidget() override;

    HLConfigTimeFormatParams *params() const { return static_cast<HLConfigTimeFormatParams *>(config()); }
    const HLTimeFormatConfigOpProvider *provider() const { return m_provider.get(); }

private:
    std::unique_ptr<HLTimeFormatConfigOpProvider> m_provider;
};

// The parameter editor of a time-format kind, attached by type id to HLPluginFamily<HLTimeFormatPlugin> from the
// registration of the folder that defines it. Called in the GUI thread; provider may be null; the editor is made
// on parent. A kind without a factory has no parameter editor.
struct HLTimeFormatEditorHook
{
    using Factory = std::function<HLTimeFormatParamsWidget *(HLConfigTimeFormatParams *params,
                                                             const HLTimeFormatConfigOpProvider *provider,
                                                             bool editEnabled, QWidget *parent)>;
};

// The kind of a time format in a box, and below it the chosen kind's parameter editor.
class HLTimeFormatConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit HLTimeFormatConfigWidget(QWidget *parent = nullptr);
    ~HLTimeFormatConfigWidget() override;

    // Binds the format provider finds in root; kind changes become undoable operations. Called once.
    void setConfig(HLConfig *root, const HLTimeFormatConfigOpProvider &provider);
    // Binds format without a provider: kind changes apply at once and are not recorded. Called once.
    void setConfig(HLConfigTimeFormat *format);

    HLConfigTimeFormat *timeFormat() const { return m_format; }
    HLComboBox *typeBox() const { return m_type; }
    // The present parameter editor, or null.
    HLTimeFormatParamsWidget *paramsWidget() const { return m_paramsWidget; }
    // The kind selected in the box, or null.
    const HLTimeFormatPlugin *selectedType() const;

    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

private slots:
    void onTypeChanged();

private:
    void bindFormat(HLConfigTimeFormat *format);
    void rebuildParamsWidget();

    QLabel *m_label;
    HLComboBox *m_type;
    QWidget *m_paramsArea;
    QVBoxLayout *m_paramsLayout;
    std::unique_ptr<HLTimeFormatConfigOpProvider> m_provider;
    QPointer<HLConfigTimeFormat> m_format;
    HLTimeFormatParamsWidget *m_paramsWidget = nullptr;
    // The parameters the present editor was made for.
    QPointer<HLConfigTimeFormatParams> m_paramsWidgetFor;
};

#endif // HLTIMEFORMATCONFIGWIDGET_H
