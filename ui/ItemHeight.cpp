/*
 * Replaces a list's delegate with one that answers every size request with the given height, in
 * pixels, and leaves the width to the standard delegate.
 */
#include "ui/ItemHeight.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>

namespace {

class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(int height, QObject *parent) : QStyledItemDelegate(parent), m_height(height) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
    }

private:
    int m_height;
};

} // namespace

void SetItemHeight(QAbstractItemView *list, int height)
{
    // The list does not own its delegate, so it is made the parent.
    list->setItemDelegate(new FixedHeightDelegate(height, list));
}
