#pragma once
// Screen readers name a control by its accessible name; a glyph-only button or a picture has
// none of its own, so the hint the control shows under the mouse names it.
class QWidget;

namespace platform {

// Names every control of `window` that has a hint and no name yet by that hint.
void NameControlsByHints(QWidget *window);

} // namespace platform
