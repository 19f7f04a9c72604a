#include "ui/RadioGroup.h"

#include <QGroupBox>
#include <QRadioButton>

namespace {
QList<QRadioButton *> itemsOf(const QGroupBox *group)
{
    return group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
}
} // namespace

int ItemIndex(const QGroupBox *group)
{
    const QList<QRadioButton *> items = itemsOf(group);
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i]->isChecked())
            return int(i);
    return -1;
}

void SetItemIndex(QGroupBox *group, int index)
{
    // Radio buttons of one parent are exclusive: unchecking the last checked one needs that off.
    const QList<QRadioButton *> items = itemsOf(group);
    for (QRadioButton *item : items)
        item->setAutoExclusive(false);
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i]->setChecked(i == index);
    for (QRadioButton *item : items)
        item->setAutoExclusive(true);
    // Only one item of the group takes the focus from Tab: Qt would leave it with the item that
    // had the focus last. Arrows move the focus and the check together, so the two stay one.
    const qsizetype tabbed = index >= 0 && index < items.size() ? index : 0;
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i]->setFocusPolicy(i == tabbed ? Qt::StrongFocus : Qt::ClickFocus);
}
