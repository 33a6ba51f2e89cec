// The link's own windows, behind one small interface: the connection wait
// box, the communication-error box and the progress window. The GUI installs
// the real ones; until then a silent default does nothing, and tests install
// a recording double. Core code never touches a widget.
#pragma once

#include <string>

class LinkWindows {
public:
    virtual ~LinkWindows() = default;
    // Shows the wait box "Conexion" without blocking; the caller then lets
    // window events run so that it is painted.
    virtual void showConnectionWait() = 0;
    // Unloads "Conexion" and shows the active child form again.
    virtual void closeConnectionWait() = 0;
    // Shows "CommError" modally with `text` in its label (centred).
    virtual void showCommError(const std::string& text) = 0;
    // Repaints the progress window "BarraProgreso" if it is shown.
    virtual void refreshProgress() = 0;
};

LinkWindows& currentLinkWindows();
void installLinkWindows(LinkWindows* windows);  // nullptr puts the silent default back
