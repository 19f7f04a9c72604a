#pragma once
// A list whose current entry a program moves while the user is elsewhere (typing in a search
// field beside it). Qt's list tells a screen reader that the new current entry has the focus,
// focused or not, and the reader leaves the field being typed in for the list; this one tells
// that only while it has the focus.
#include <QListView>

namespace platform {

class FollowedList : public QListView {
    Q_OBJECT
public:
    using QListView::QListView;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
};

} // namespace platform
