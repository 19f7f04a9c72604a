#include "platform/widgets/FollowedList.h"

namespace platform {

// QListView adds nothing to its base here but the telling of the focus.
void FollowedList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (hasFocus())
        QListView::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

} // namespace platform
