#ifndef HLTIMEEDITWIDGET_H
#define HLTIMEEDITWIDGET_H

#include "hl/core/hlreltime.h"

#include <QStyledItemDelegate>
#include <QWidget>

class HLTimeFormat;
class HLTimeFormatSpecEditWidget;
class QVBoxLayout;

Q_DECLARE_METATYPE(const HLTimeFormat *)

// Edits one time the way a time format shows it, through the format's own editor; without a format (or one that
// has no editor) it only keeps the time it is given.
class HLTimeEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLTimeEditWidget(QWidget *parent = nullptr);
    ~HLTimeEditWidget() override;

    // Replaces the format's editor; format (not owned) may be null.
    void setTimeFormat(const HLTimeFormat *format);
    void clearFormat();

    HLTimeFormatSpecEditWidget *specEditor() const { return m_spec; }
    HLRelTime relTime() const { return m_time; }
    HLRelTime maxTime() const { return m_maxTime; }
    // The format editor's own limit before any setMaxTime; invalid without an editor or without a limit.
    HLRelTime initialMaxTime() const;
    bool isReadOnly() const { return m_readOnly; }
    bool resolveAfterMode() const { return m_resolveAfter; }

    void setMaxTime(HLRelTime time);
    void setReadOnly(bool readOnly);
    void setResolveAfterMode(bool en);

signals:
    void relTimeChanged(HLRelTime time);

public slots:
    void setRelTime(HLRelTime time);
    // Shows the time again (a new interval began, the resolver changed).
    void updateTime();
    // From the format's editor: keeps a new time and emits relTimeChanged.
    void updateRelTime(HLRelTime time);

private:
    QVBoxLayout *m_layout;
    HLTimeFormatSpecEditWidget *m_spec = nullptr;
    HLRelTime m_time = HLRelTime::invalid();
    HLRelTime m_maxTime = HLRelTime::invalid();
    bool m_readOnly = false;
    bool m_resolveAfter = false;
};

// Table cells of times: the edit role holds an HLRelTime, the role Qt::UserRole + 1 the format to edit it in
// (a "const HLTimeFormat *").
class HLTimeEditDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int timeFormatRole = Qt::UserRole + 1;

    explicit HLTimeEditDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

#endif // HLTIMEEDITWIDGET_H
