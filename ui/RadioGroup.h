#pragma once
// A radio group as the dialogs use it: a group box whose radio buttons are its items, in the
// order they were created; the selection is an item index.
class QGroupBox;

// The index of the checked item, or -1.
int ItemIndex(const QGroupBox *group);

// Checks item `index`; any other index leaves no item checked. Tab into the group then lands on
// the checked item (on the first when none is).
void SetItemIndex(QGroupBox *group, int index);
