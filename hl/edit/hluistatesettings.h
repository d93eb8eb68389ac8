#ifndef HLUISTATESETTINGS_H
#define HLUISTATESETTINGS_H

#include <QList>
#include <QSettings>
#include <QString>
#include <QVariant>

class QSplitter;

// Access to one scope of the saved view state.
class HLUiStateSettingsStoreIface
{
public:
    virtual ~HLUiStateSettingsStoreIface() = default;
    virtual void setValue(const QString &key, const QVariant &value) = 0;
    virtual QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const = 0;
    virtual bool contains(const QString &key) const = 0;
    // The settings object positioned in this scope's group, for routines that take a QSettings pointer.
    virtual QSettings *settings() = 0;
    virtual const QSettings *settings() const = 0;
};

class HLUiStateWidgetSettings;

// The program settings below the group "HLUiState"; one per process, GUI thread only. One widget's
// sub-group is open at a time: each access through a widget handle switches to that handle's group.
class HLUiStateSettings : public QSettings, public HLUiStateSettingsStoreIface
{
public:
    static HLUiStateSettings &instance();

    void openGroup(const HLUiStateWidgetSettings *w);
    void closeGroup(const HLUiStateWidgetSettings *w);

    void setValue(const QString &key, const QVariant &value) override { QSettings::setValue(key, value); }
    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const override
    {
        return QSettings::value(key, defaultValue);
    }
    bool contains(const QString &key) const override { return QSettings::contains(key); }
    QSettings *settings() override { return this; }
    const QSettings *settings() const override { return this; }

private:
    HLUiStateSettings();
    ~HLUiStateSettings() override;

    const HLUiStateWidgetSettings *m_groupOwner = nullptr;
};

// A short-lived handle on one widget's group (by convention its class name) below "HLUiState".
class HLUiStateWidgetSettings : public HLUiStateSettingsStoreIface
{
public:
    explicit HLUiStateWidgetSettings(const QString &group);
    ~HLUiStateWidgetSettings() override;
    HLUiStateWidgetSettings(const HLUiStateWidgetSettings &) = delete;
    HLUiStateWidgetSettings &operator=(const HLUiStateWidgetSettings &) = delete;

    const QString &group() const { return m_group; }

    void setValue(const QString &key, const QVariant &value) override;
    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const override;
    bool contains(const QString &key) const override;
    QSettings *settings() override;
    const QSettings *settings() const override;

private:
    QString m_group;
    HLUiStateSettings *m_store;
};

// The group shared by the processing-module and frame-selector configuration widgets: the splitters of their
// input part ("InChSplitterState", default sizes 400, 500) and output part ("OutChSplitterState", 200, 400).
// An editor restores both at the end of its constructor and saves them in its destructor.
class HLProcModuleConfigWidgetStateSettings : public HLUiStateWidgetSettings
{
public:
    HLProcModuleConfigWidgetStateSettings()
        : HLUiStateWidgetSettings(QStringLiteral("HLProcModuleConfigWidgetStateSettings"))
    {}

    // A stored, non-empty state, else the default sizes.
    void restoreInChSplitter(QSplitter *splitter);
    void saveInChSplitter(const QSplitter *splitter);
    void restoreOutChSplitter(QSplitter *splitter);
    void saveOutChSplitter(const QSplitter *splitter);

private:
    void restoreSplitter(QSplitter *splitter, const QString &key, const QList<int> &defaultSizes);
    void saveSplitter(const QSplitter *splitter, const QString &key);
};

#endif // HLUISTATESETTINGS_H
