#ifndef HLGROUPFRAME_H
#define HLGROUPFRAME_H

#include <QGroupBox>

// Lays owner out as a frame filled by group: owner's Layout (layoutName, no margins) holds only group, named
// groupName; returns group's own Layout (groupLayoutName) for its contents.
template <class Layout>
Layout *hlGroupFrame(QWidget *owner, QGroupBox *group, const char *layoutName, const char *groupLayoutName,
                     const char *groupName = "groupBox")
{
    auto *layout = new Layout(owner);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setContentsMargins(0, 0, 0, 0);
    group->setObjectName(QLatin1String(groupName));
    layout->addWidget(group);
    auto *inner = new Layout(group);
    inner->setObjectName(QLatin1String(groupLayoutName));
    return inner;
}

#endif // HLGROUPFRAME_H
