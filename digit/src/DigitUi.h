#pragma once
// The library's texts and boxes, and the waits of the user-interface thread.

#include <platform/Sync.h>

#include <string>

class GModule;
class GThread;
class GWnd;

namespace digit_ui {

// Registers the library's dialog templates with its module.
void addDialogTemplates(platform::HINSTANCE instance);
// The library's module object.
GModule* module();
// The parent's thread state, or the library's own (made on first use) without one.
GThread* threadOf(GWnd* parent);
// A text read as one whole number, with blanks around; false for any other.
bool readInt(const std::string& text, int& value);
bool readDouble(const std::string& text, double& value);

// The text of the library's string table under that id (through the library's
// module object); empty when it has none.
std::string loadText(unsigned id);
// A message box owned by the window (none when null); answers the button.
int messageBox(GWnd* owner, const std::string& text, const std::string& caption, unsigned type);
void beep(unsigned type);
// Waits for a handle while serving the messages sent to this thread; a
// failed wait (a bad handle) ends it as well.
platform::DWORD waitServing(platform::HANDLE handle, platform::DWORD milliseconds);

}  // namespace digit_ui
