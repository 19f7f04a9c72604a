#pragma once
// The style's standard icons, read when first drawn. Qt's style reads the picture files of a
// standard icon as soon as a widget asks for it, and reads them by guessing their format, which
// loads every image plugin (the SVG one and its library among them): the tool bar's extension
// button and the month calendar's arrows ask while their windows are built, so a log-on that
// shows neither would pay for them. Here the style hands out icons that ask the style for the
// real one only when it is first drawn or measured; what is drawn is Qt's own icon.
namespace platform {

// Called once by the application object, before it sets any font: setting the style resets the
// fonts set per widget class.
void InstallDeferredStandardIcons();

} // namespace platform
