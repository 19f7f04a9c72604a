#pragma once
// Lists whose items have the designed height, whatever their font and the style would give them.
class QAbstractItemView;

void SetItemHeight(QAbstractItemView *list, int height);
